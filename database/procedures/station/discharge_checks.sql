-- What the discharge from the chart asks before it discharges: the
-- admission's discharge-order notice and its requests not acted on yet.

-- The admission's discharge-order notices, the latest first; RecordStatus
-- "P" once Billing has printed the processing sheet.
CREATE OR REPLACE FUNCTION station.nurse_checkdischargenotice(p_idnum code)
    RETURNS TABLE (idnum code, "RecordStatus" code, noticedate timestamp)
    LANGUAGE plpgsql STABLE AS
$$
BEGIN
    RETURN QUERY
    SELECT n.idnum, n.recordstatus, n.noticedate
    FROM station.tbnursedischargenotice n
    WHERE n.idnum = btrim(p_idnum)::code
    ORDER BY n.noticeid DESC;
END
$$;

-- The admission's pending log-book rows (no status yet), from the partial
-- index that holds only those.
CREATE OR REPLACE FUNCTION station.list_pendingrequest(p_idnum code)
    RETURNS TABLE (requestnum code, revenueid code, itemid code, description varchar, requestdate timestamp)
    LANGUAGE plpgsql STABLE AS
$$
BEGIN
    RETURN QUERY
    SELECT l.requestnum, l.revenueid, l.itemid, l.description, l.requestdate
    FROM station.tbnurselogbook l
    WHERE l.idnum = btrim(p_idnum)::code AND coalesce(l.recordstatus, '') = ''
    ORDER BY l.requestdate, l.logid;
END
$$;
