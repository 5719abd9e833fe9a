-- The station's receipt of a laboratory result released to it: admission,
-- hospital number, laboratory id, department ("LB"), the release row (the
-- ninth column of station.nurse_get_labresult) and the validated employee.
-- Both records of the receipt are written together: the release row, which
-- the monitor and the release lists read, and the admission's result rows of
-- that laboratory request at the station, which the receiving report reads.
-- A result received already keeps its first receipt; nothing new is written.
CREATE OR REPLACE FUNCTION station.savelabresultacknowledgement(
    p_idnum text, p_hospnum text, p_labid text, p_department text, p_releaseid text, p_userid text)
    RETURNS void
    LANGUAGE plpgsql AS
$$
-- p_hospnum keeps the callers' argument order; the release row names the patient.
-- @plpgsql_check_options: extra_warnings = false
DECLARE
    v_release station.tbnurselabrelease%ROWTYPE;
    v_when timestamp := station.getdate();
BEGIN
    PERFORM station.nurse_require_session_employee(
        p_userid, 'Laboratory results are received only for an employee validated at this workstation.');
    IF coalesce(upper(btrim(p_department)), '') <> 'LB' THEN
        RAISE EXCEPTION 'Only laboratory results ("LB") are received here, not "%".', p_department;
    END IF;
    IF coalesce(btrim(p_releaseid), '') !~ '^[0-9]{1,18}$' THEN
        RAISE EXCEPTION 'The released result "%" is not known.', p_releaseid;
    END IF;
    -- The row is locked: a second workstation receiving it at the same time
    -- waits here and then finds it received.
    SELECT * INTO v_release FROM station.tbnurselabrelease r
     WHERE r.releaseid = btrim(p_releaseid)::bigint
       AND r.idnum = btrim(p_idnum)::code AND r.labid = btrim(p_labid)::code
       FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'The released result % of laboratory id % is not on admission %.',
            p_releaseid, p_labid, p_idnum;
    END IF;
    IF v_release.receiveddate IS NOT NULL THEN
        RETURN;
    END IF;
    UPDATE station.tbnurselabrelease
       SET receiveddate = v_when, receivedby = btrim(p_userid)
     WHERE releaseid = v_release.releaseid;
    UPDATE laboratory.tblabresult
       SET receivedate = v_when, receivedby = btrim(p_userid)
     WHERE idnum = v_release.idnum AND requestnum = v_release.labid AND stationid = v_release.stationid
       AND receivedate IS NULL;
END
$$;
