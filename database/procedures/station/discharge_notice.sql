-- The admission's discharge notice as the discharge order windows read it;
-- no row when none was sent.
CREATE OR REPLACE FUNCTION station.nurse_checkdcrnotice(p_idnum text)
    RETURNS TABLE (recordstatus text, ordereddate timestamp, billupto timestamp, operationdate timestamp,
                   procedures text, finaldiagnosis text, medicalfees text, remarks text, noticedate timestamp)
    LANGUAGE sql STABLE AS
$$
    SELECT n.recordstatus::text, n.ordereddate, n.billupto, n.operationdate, n.procedures, n.finaldiagnosis,
           n.medicalfees, n.remarks, n.noticedate
      FROM station.tbnursedischargenotice n
     WHERE n.idnum = btrim(coalesce(p_idnum, ''))::code
$$;

-- Writes the admission's discharge notice, new or in place of the one kept.
-- Dates come as "mm/dd/yyyy hh:mm:ss AM/PM". Without a procedure no operation
-- date is kept, so a re-opened notice never shows an operation that did not
-- happen. With p_servertime '1' the order's date and time are the server's.
-- A notice billing holds or has processed ('P', 'R', 'Y') is not written
-- over; a save ('S') over a sent notice ('F') changes the order's contents
-- but leaves it sent, with its sending date and user. The patient type and
-- the station are kept as given (a Null station stays Null). The user must
-- be the one signed on or one validated in this session.
CREATE OR REPLACE FUNCTION station.nurse_senddcrnotice(p_idnum text, p_userid text, p_noticedate text,
                                                       p_ordereddate text, p_billupto text, p_operationdate text,
                                                       p_finaldiagnosis text, p_procedures text,
                                                       p_medicalfees text, p_remarks text, p_status text,
                                                       p_patientname text, p_patienttype text, p_stationid text,
                                                       p_servertime text DEFAULT '0')
    RETURNS void
    LANGUAGE plpgsql VOLATILE AS
$$
DECLARE
    v_idnum code := btrim(coalesce(p_idnum, ''))::code;
    v_user code := btrim(coalesce(p_userid, ''))::code;
    v_status code;
    v_ordered timestamp;
    v_operation timestamp;
    v_keepsent boolean := false;
BEGIN
    IF v_idnum = '' THEN
        RAISE EXCEPTION 'No admission number was given for the discharge notice.';
    END IF;
    IF NOT station.nurse_is_session_employee(v_user) THEN
        RAISE EXCEPTION 'The user % is not validated on this workstation.', v_user;
    END IF;
    SELECT n.recordstatus INTO v_status FROM station.tbnursedischargenotice n WHERE n.idnum = v_idnum FOR UPDATE;
    IF FOUND AND btrim(v_status) IN ('P', 'R', 'Y') THEN
        RAISE EXCEPTION 'Sorry, patient''s discharge order was already processed by Billing department.';
    END IF;
    IF FOUND AND btrim(v_status) = 'F' AND btrim(coalesce(p_status, '')) = 'S' THEN
        v_keepsent := true;
    END IF;
    v_ordered := CASE WHEN btrim(coalesce(p_servertime, '')) = '1' THEN date_trunc('second', station.getdate())
                      ELSE station.nurse_parse_datetime(p_ordereddate) END;
    IF btrim(coalesce(p_procedures, '')) <> '' THEN
        v_operation := station.nurse_parse_datetime(p_operationdate);
    END IF;
    INSERT INTO station.tbnursedischargenotice AS n
        (idnum, recordstatus, noticedate, userid, remarks, ordereddate, billupto, operationdate, procedures,
         finaldiagnosis, medicalfees, patientname, patienttype, stationid)
    VALUES (v_idnum, btrim(coalesce(p_status, '')), station.nurse_parse_datetime(p_noticedate), v_user, p_remarks,
            v_ordered, station.nurse_parse_datetime(p_billupto), v_operation, p_procedures, p_finaldiagnosis,
            p_medicalfees, btrim(coalesce(p_patientname, '')), btrim(p_patienttype), btrim(p_stationid))
    ON CONFLICT (idnum) DO UPDATE
       SET recordstatus = CASE WHEN v_keepsent THEN n.recordstatus ELSE excluded.recordstatus END,
           noticedate = CASE WHEN v_keepsent THEN n.noticedate ELSE excluded.noticedate END,
           userid = CASE WHEN v_keepsent THEN n.userid ELSE excluded.userid END,
           remarks = excluded.remarks, ordereddate = excluded.ordereddate, billupto = excluded.billupto,
           operationdate = excluded.operationdate, procedures = excluded.procedures,
           finaldiagnosis = excluded.finaldiagnosis, medicalfees = excluded.medicalfees,
           patientname = excluded.patientname, patienttype = excluded.patienttype, stationid = excluded.stationid;
END
$$;
