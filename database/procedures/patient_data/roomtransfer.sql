-- The direct room transfer. It runs inside the caller's transaction and
-- never commits.

-- Moves the admission into the room (and to the room's station) at the date
-- and time given as "mm/dd/yyyy hh:mm:ss AM/PM", and records the move as a
-- carried-out ('X') row of the room transfers with the room left, the acting
-- user, the rate of the move, the notice flag and the station that moved the
-- patient. Refuses an unknown room, an unknown or discharged admission and a
-- move into the room the patient is in. Two workstations at once: the
-- second waits for the first and moves the patient from the room the first
-- left it in.
CREATE OR REPLACE FUNCTION patient_data.sp_adm_roomtransfer(
    p_idnum text, p_roomid text, p_transferdate text, p_userid text, p_roomrate numeric, p_noticeflag text,
    p_stationid text)
    RETURNS void
    LANGUAGE plpgsql AS
$$
DECLARE
    v_when timestamp;
    v_idnum code;
    v_fromroom code;
    v_discharged timestamp;
    v_room build_file.tbcoroom%ROWTYPE;
BEGIN
    PERFORM station.nurse_require_session_employee(
        p_userid, 'The user is neither signed on nor validated at this workstation.');
    v_when := station.nurse_parse_datetime(p_transferdate);
    SELECT * INTO v_room FROM build_file.tbcoroom r WHERE r.roomid = btrim(coalesce(p_roomid, ''))::code;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'The room % does not exist.', btrim(coalesce(p_roomid, ''))
            USING ERRCODE = 'no_data_found';
    END IF;
    SELECT p.idnum, p.roomid, p.dcrdate INTO v_idnum, v_fromroom, v_discharged
      FROM patient_data.tbpatient p WHERE p.idnum = btrim(coalesce(p_idnum, ''))::code FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'The admission % does not exist.', btrim(coalesce(p_idnum, ''))
            USING ERRCODE = 'no_data_found';
    END IF;
    IF v_discharged IS NOT NULL THEN
        RAISE EXCEPTION 'The patient has already been discharged.' USING ERRCODE = 'check_violation';
    END IF;
    IF v_fromroom IS NOT DISTINCT FROM v_room.roomid THEN
        RAISE EXCEPTION 'The patient is already in room %.', v_room.roomid USING ERRCODE = 'check_violation';
    END IF;
    UPDATE patient_data.tbpatient SET roomid = v_room.roomid, stationid = v_room.stationid WHERE idnum = v_idnum;
    INSERT INTO station.tbroomtransferrequest (idnum, fromroomid, roomid, recordstatus, requestdate, transferdate,
                                               userid, roomrate, noticeflag, stationid)
    VALUES (v_idnum, v_fromroom, v_room.roomid, 'X', v_when, v_when, btrim(p_userid), p_roomrate,
            nullif(btrim(coalesce(p_noticeflag, '')), ''), nullif(btrim(coalesce(p_stationid, '')), ''));
END
$$;
