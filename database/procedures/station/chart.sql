-- Procedures the patient chart reads: the request lists, the assessments
-- entered and the PhilHealth membership of its header.

-- The admission's requests of one kind, as the chart's request lists show
-- them: '1' processed, '2' pending, '3' exams with a released result. Revoked
-- requests are never listed. The pending rows end with the request number,
-- which the cancellation takes from the grid's last column. The employees'
-- names are read through their key row by row: a join would hash the whole
-- employee list under its case-blind collation, the dearest part of a long
-- chart's lists.
CREATE OR REPLACE FUNCTION station.sp_nurse_get_requests(p_idnum code, p_kind text)
RETURNS TABLE ("ITEM DESCRIPTION" text, "QTY" text, "DEPT" text, "Request Date/Time" text, "Code" text,
               "REQUESTED BY" text, "PROCESS DATE/TIME" text, "PROCESSED BY" text,
               "RESULT DATE/TIME" text, "RESULT BY" text, "Remarks" text, "RequestNum" text)
LANGUAGE plpgsql STABLE
-- One plan for every kind, kept by the session: making it anew at each call
-- cost more than reading an ordinary chart's lists.
SET plan_cache_mode = force_generic_plan AS
$$
BEGIN
    -- One branch a kind, each read from its own index; the others are skipped.
    RETURN QUERY
    WITH picked AS (
        SELECT l.* FROM station.tbnurselogbook l
         WHERE p_kind = '1' AND l.idnum = p_idnum AND l.recordstatus = 'X'
        UNION ALL
        SELECT l.* FROM station.tbnurselogbook l
         WHERE p_kind = '2' AND l.idnum = p_idnum AND coalesce(l.recordstatus, '') = ''
        UNION ALL
        SELECT l.* FROM station.tbnurselogbook l
         WHERE p_kind = '3' AND l.idnum = p_idnum AND l.recordstatus = 'X' AND l.resultdate IS NOT NULL
    )
    SELECT coalesce(l.description::text, l.itemid::text),
           trim(to_char(l.quantity, 'FM999999990.####'), '.'),
           l.revenueid::text,
           to_char(l.requestdate, 'MM/DD/YYYY HH12:MI:SS AM'),
           l.itemid::text,
           coalesce((SELECT nullif(trim(e.lastname || ', ' || e.firstname), ',')
                       FROM build_file.tbcoemployee e WHERE e.employeeid = l.userid), l.userid::text),
           to_char(l.processdate, 'MM/DD/YYYY HH12:MI:SS AM'),
           coalesce((SELECT nullif(trim(e.lastname || ', ' || e.firstname), ',')
                       FROM build_file.tbcoemployee e WHERE e.employeeid = l.processby), l.processby::text),
           to_char(l.resultdate, 'MM/DD/YYYY HH12:MI:SS AM'),
           coalesce((SELECT nullif(trim(e.lastname || ', ' || e.firstname), ',')
                       FROM build_file.tbcoemployee e WHERE e.employeeid = l.resultby), l.resultby::text),
           l.remarks,
           l.requestnum::text
      FROM picked l
     ORDER BY l.requestdate, l.logid;
END
$$;

-- The cash assessments entered for the admission, newest first. Columns 3,
-- 5, 8, 9 and 11 are the ones the chart shows.
CREATE OR REPLACE FUNCTION station.sp_nurse_clinical_assessmentstatus(p_idnum code)
RETURNS TABLE (idnum text, id bigint, refnum text, revenueid text, amount numeric, itemid text,
               ornumber text, status text, transdate text, recordstatus text, paid text)
LANGUAGE sql STABLE AS
$$
    SELECT a.idnum::text, a.id, a.refnum::text, a.revenueid::text, a.amount, a.itemid::text,
           a.ornumber::text,
           CASE WHEN a.recordstatus = 'C' THEN 'CANCELLED'
                WHEN coalesce(a.ornumber, '') <> '' THEN 'PAID' ELSE 'UNPAID' END,
           to_char(a.transdate, 'MM/DD/YYYY'),
           a.recordstatus::text,
           CASE WHEN coalesce(a.ornumber, '') <> '' THEN a.ornumber::text ELSE '' END
      FROM billing.tbcashassessment a
     WHERE a.idnum = p_idnum
     ORDER BY a.transdate DESC, a.id DESC
$$;

-- The admission's PhilHealth membership and admission type; no row when the
-- admission has no PhilHealth record.
CREATE OR REPLACE FUNCTION station.sp_get_patient_admtypemembership(p_idnum code)
RETURNS TABLE (membership text, admtype text)
LANGUAGE sql STABLE AS
$$
    SELECT p.membertype::text, a.admissiontypeid::text
      FROM patient_data.tbpatientphic p
      LEFT JOIN patient_data.tbpatient a ON a.idnum = p.idnum
     WHERE p.idnum = p_idnum
$$;
