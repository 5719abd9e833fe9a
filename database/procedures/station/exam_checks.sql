-- Checks of the ordering windows before an exam, item or medicine is ordered.

-- The pending request of the same exam for the admission, latest first.
CREATE OR REPLACE FUNCTION station.nurse_checkexamstatus(p_idnum code, p_examid code, p_deptcode code)
    RETURNS TABLE (requestdate timestamp)
    LANGUAGE plpgsql STABLE AS
$$
BEGIN
    RETURN QUERY
    SELECT l.requestdate
    FROM station.tbnurselogbook l
    WHERE l.idnum = p_idnum AND l.itemid = p_examid AND l.revenueid = p_deptcode AND l.recordstatus = ''
    ORDER BY l.requestdate DESC;
END
$$;

-- When the exam or item was processed (requested and done) or posted to the
-- bill today, by the server's date; latest first.
CREATE OR REPLACE FUNCTION station.nurse_checkexam_posted(p_idnum code, p_itemid code, p_deptcode code)
    RETURNS TABLE (processdate timestamp)
    LANGUAGE plpgsql STABLE AS
$$
DECLARE
    today date := station.getdate()::date;
BEGIN
    RETURN QUERY
    SELECT x.processdate FROM (
        SELECT l.processdate
        FROM station.tbnurselogbook l
        WHERE l.idnum = p_idnum AND l.itemid = p_itemid AND l.revenueid = p_deptcode
          AND l.recordstatus = 'X' AND l.processdate >= today AND l.processdate < today + 1
        UNION ALL
        SELECT b.transdate
        FROM billing.tbbilldailybill b
        WHERE b.idnum = p_idnum AND b.itemid = p_itemid AND b.revenueid = p_deptcode
          AND b.transdate >= today AND b.transdate < today + 1
        UNION ALL
        SELECT o.transdate
        FROM billing.tbbillopdailyout o
        WHERE o.idnum = p_idnum AND o.itemid = p_itemid AND o.revenueid = p_deptcode
          AND o.transdate >= today AND o.transdate < today + 1
    ) x
    ORDER BY x.processdate DESC;
END
$$;

-- The specimens a laboratory exam may be taken from.
CREATE OR REPLACE FUNCTION station.sp_nurse_getlabexam_specimen(p_examid code)
    RETURNS TABLE (code code, description varchar)
    LANGUAGE plpgsql STABLE AS
$$
BEGIN
    RETURN QUERY
    SELECT s.specimencode, s.description
    FROM build_file.tbcolabexamspecimen e
    JOIN build_file.tbcospecimen s ON s.specimencode = e.specimencode
    WHERE e.labexamid = p_examid
    ORDER BY s.description;
END
$$;

-- The exams of a laboratory profile; no row when the exam is not a profile.
CREATE OR REPLACE FUNCTION station.sp_nurse_get_profilelist(p_examid code)
    RETURNS TABLE (examid code, examname varchar, profileid code, profilename varchar)
    LANGUAGE plpgsql STABLE AS
$$
BEGIN
    RETURN QUERY
    SELECT e.labexamid, e.description, p.labexamid, p.description
    FROM build_file.tbcolabprofileexam pe
    JOIN build_file.tbcolabexam p ON p.labexamid = pe.profileid
    JOIN build_file.tbcolabexam e ON e.labexamid = pe.labexamid
    WHERE pe.profileid = p_examid
    ORDER BY pe.sortorder, e.labexamid;
END
$$;

-- The state of a request: a processed line first, then a revoked one, then
-- the first pending line, so a request that is partly done reads as done.
CREATE OR REPLACE FUNCTION station.sp_nurse_check_request(p_requestnum code)
    RETURNS TABLE (stationid code, recordstatus code, revokeby code, revokedate timestamp,
                   processby code, processdate timestamp)
    LANGUAGE plpgsql STABLE AS
$$
BEGIN
    RETURN QUERY
    SELECT l.stationid, l.recordstatus, l.revokeby, l.revokedate, l.processby, l.processdate
    FROM station.tbnurselogbook l
    WHERE l.requestnum = p_requestnum
    ORDER BY CASE l.recordstatus WHEN 'X' THEN 0 WHEN 'R' THEN 1 ELSE 2 END, l.logid
    LIMIT 1;
END
$$;

-- Units of an item requested for the admission and not yet administered.
-- Mode 2 counts the pharmacy's requests (medicines), any other mode every
-- department's. Revoked requests do not count.
CREATE OR REPLACE FUNCTION station.check_notadministeredmeds(p_idnum code, p_itemid code, p_mode integer)
    RETURNS TABLE (unused numeric)
    LANGUAGE plpgsql STABLE AS
$$
BEGIN
    RETURN QUERY
    SELECT coalesce(sum(greatest(l.quantity - l.qtyadministered, 0)), 0)
    FROM station.tbnurselogbook l
    WHERE l.idnum = p_idnum AND l.itemid = p_itemid
      AND coalesce(l.recordstatus, '') <> 'R'
      AND (p_mode <> 2 OR l.revenueid = 'PH');
END
$$;
