-- The discharge of an admission. It runs inside the caller's transaction and
-- never commits.

-- Discharges the admission at the date and time given as
-- "mm/dd/yyyy hh:mm:ss AM/PM", with its result and disposition codes, the
-- acting user, the room and the attending doctor, and marks its open
-- discharge slip used. False when the admission is gone or already
-- discharged (by another workstation, say): nothing is changed then. Two
-- workstations at once: the second waits for the first and finds the
-- admission discharged.
CREATE OR REPLACE FUNCTION patient_data.sp_adm_dischargepatient(
    p_idnum text, p_dcrdate text, p_resultid text, p_dispositionid text, p_userid text, p_roomid text,
    p_doctorid text)
    RETURNS boolean
    LANGUAGE plpgsql AS
$$
DECLARE
    v_when timestamp;
BEGIN
    PERFORM station.nurse_require_session_employee(
        p_userid, 'The user is neither signed on nor validated at this workstation.');
    v_when := station.nurse_parse_datetime(p_dcrdate);
    UPDATE patient_data.tbpatient
       SET dcrdate = v_when, resultid = nullif(btrim(p_resultid), ''),
           dispositionid = nullif(btrim(p_dispositionid), ''), dischargedby = btrim(p_userid),
           dcrroomid = nullif(btrim(p_roomid), ''), dcrdoctorid = nullif(btrim(p_doctorid), '')
     WHERE idnum = btrim(p_idnum)::code AND dcrdate IS NULL;
    IF NOT FOUND THEN
        RETURN false;
    END IF;
    UPDATE billing.tbbilldischargeslip SET status = 'D' WHERE idnum = btrim(p_idnum)::code AND status = '';
    RETURN true;
END
$$;
