-- The direct room transfer and what it shares with the transfer request. Both
-- run inside the caller's transaction and never commit.

-- The admission a move or a request is for, the room it is in and the room
-- it is to go to, with that room's station. Refuses a user who is neither
-- signed on nor validated at this workstation, an unknown room and an
-- unknown or discharged admission. The admission's row stays locked until
-- the caller's transaction ends, so two workstations move a patient one
-- after the other.
CREATE OR REPLACE FUNCTION patient_data.nurse_roomtransfer_target(
    p_idnum text, p_roomid text, p_userid text,
    OUT target_idnum code, OUT target_fromroomid code, OUT target_roomid code, OUT target_stationid code)
    LANGUAGE plpgsql AS
$$
DECLARE
    v_discharged timestamp;
BEGIN
    PERFORM station.nurse_require_session_employee(
        p_userid, 'The user is neither signed on nor validated at this workstation.');
    SELECT r.roomid, r.stationid INTO target_roomid, target_stationid
      FROM build_file.tbcoroom r WHERE r.roomid = btrim(coalesce(p_roomid, ''))::code;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'The room % does not exist.', btrim(coalesce(p_roomid, ''))
            USING ERRCODE = 'no_data_found';
    END IF;
    SELECT p.idnum, p.roomid, p.dcrdate INTO target_idnum, target_fromroomid, v_discharged
      FROM patient_data.tbpatient p WHERE p.idnum = btrim(coalesce(p_idnum, ''))::code FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'The admission % does not exist.', btrim(coalesce(p_idnum, ''))
            USING ERRCODE = 'no_data_found';
    END IF;
    IF v_discharged IS NOT NULL THEN
        RAISE EXCEPTION 'The patient has already been discharged.' USING ERRCODE = 'check_violation';
    END IF;
END
$$;

-- Moves the admission into the room (and to the room's station) at the date
-- and time given as "mm/dd/yyyy hh:mm:ss AM/PM", and records the move as a
-- carried-out ('X') row of the room transfers with the room left, the acting
-- user, the rate of the move, the notice flag and the station that moved the
-- patient. Refuses, besides what the target refuses, a move into the room
-- the patient is in.
CREATE OR REPLACE FUNCTION patient_data.sp_adm_roomtransfer(
    p_idnum text, p_roomid text, p_transferdate text, p_userid text, p_roomrate numeric, p_noticeflag text,
    p_stationid text)
    RETURNS void
    LANGUAGE plpgsql AS
$$
DECLARE
    v_when timestamp := station.nurse_parse_datetime(p_transferdate);
    t record;
BEGIN
    SELECT * INTO t FROM patient_data.nurse_roomtransfer_target(p_idnum, p_roomid, p_userid);
    IF t.target_fromroomid IS NOT DISTINCT FROM t.target_roomid THEN
        RAISE EXCEPTION 'The patient is already in room %.', t.target_roomid USING ERRCODE = 'check_violation';
    END IF;
    UPDATE patient_data.tbpatient SET roomid = t.target_roomid, stationid = t.target_stationid
     WHERE idnum = t.target_idnum;
    INSERT INTO station.tbroomtransferrequest (idnum, fromroomid, roomid, recordstatus, requestdate, transferdate,
                                               userid, roomrate, noticeflag, stationid)
    VALUES (t.target_idnum, t.target_fromroomid, t.target_roomid, 'X', v_when, v_when, btrim(p_userid), p_roomrate,
            nullif(btrim(coalesce(p_noticeflag, '')), ''), nullif(btrim(coalesce(p_stationid, '')), ''));
END
$$;
