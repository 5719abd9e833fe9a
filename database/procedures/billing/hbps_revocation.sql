-- Revokes the admission's discharge order: the notice is copied with the user,
-- the reason and the server time into the revocations and deleted, so that a
-- new order can be sent. A notice billing has processed stays. Both refusals
-- carry their own state, for the window to tell the nurse rather than report
-- an error.
CREATE OR REPLACE FUNCTION billing.sp_billing_revokehbps(p_idnum text, p_userid text, p_reason text)
    RETURNS void
    LANGUAGE plpgsql VOLATILE AS
$$
DECLARE
    n station.tbnursedischargenotice%ROWTYPE;
BEGIN
    SELECT * INTO n FROM station.tbnursedischargenotice
     WHERE idnum = btrim(coalesce(p_idnum, ''))::code
     FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'No discharge order was sent for this patient.' USING ERRCODE = 'no_data_found';
    END IF;
    IF btrim(n.recordstatus) IN ('P', 'Y') THEN
        RAISE EXCEPTION 'Sorry, patient''s discharge order was already processed by Billing department.'
            USING ERRCODE = 'check_violation';
    END IF;
    INSERT INTO billing.tbbillhbpsrevocation
        (noticeid, idnum, recordstatus, noticedate, userid, remarks, ordereddate, billupto, operationdate,
         procedures, finaldiagnosis, medicalfees, patientname, patienttype, stationid, revokedby, reason, revokedate)
    VALUES (n.noticeid, n.idnum, n.recordstatus, n.noticedate, n.userid, n.remarks, n.ordereddate, n.billupto,
            n.operationdate, n.procedures, n.finaldiagnosis, n.medicalfees, n.patientname, n.patienttype,
            n.stationid, btrim(coalesce(p_userid, '')), p_reason, station.getdate());
    DELETE FROM station.tbnursedischargenotice WHERE noticeid = n.noticeid;
END
$$;
