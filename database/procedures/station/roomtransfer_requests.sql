-- The room transfer request, where the hospital moves patients on request.

-- Records a pending ('P') request to move the admission from its current
-- room into the given room, dated "mm/dd/yyyy hh:mm:ss AM/PM", with the
-- requesting user, the new room's rate and the notice flag. Refuses an
-- unknown room and an unknown or discharged admission.
CREATE OR REPLACE FUNCTION station.nursereq_rmtransfer(p_idnum text, p_roomid text, p_requestdate text,
                                                      p_userid text, p_roomrate numeric, p_noticeflag text)
    RETURNS void
    LANGUAGE plpgsql AS
$$
DECLARE
    v_when timestamp;
    v_idnum code;
    v_fromroom code;
    v_discharged timestamp;
    v_roomid code;
BEGIN
    PERFORM station.nurse_require_session_employee(
        p_userid, 'The user is neither signed on nor validated at this workstation.');
    v_when := station.nurse_parse_datetime(p_requestdate);
    SELECT r.roomid INTO v_roomid FROM build_file.tbcoroom r WHERE r.roomid = btrim(coalesce(p_roomid, ''))::code;
    IF v_roomid IS NULL THEN
        RAISE EXCEPTION 'The room % does not exist.', btrim(coalesce(p_roomid, ''))
            USING ERRCODE = 'no_data_found';
    END IF;
    SELECT p.idnum, p.roomid, p.dcrdate INTO v_idnum, v_fromroom, v_discharged
      FROM patient_data.tbpatient p WHERE p.idnum = btrim(coalesce(p_idnum, ''))::code;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'The admission % does not exist.', btrim(coalesce(p_idnum, ''))
            USING ERRCODE = 'no_data_found';
    END IF;
    IF v_discharged IS NOT NULL THEN
        RAISE EXCEPTION 'The patient has already been discharged.' USING ERRCODE = 'check_violation';
    END IF;
    INSERT INTO station.tbroomtransferrequest (idnum, fromroomid, roomid, recordstatus, requestdate, userid,
                                               roomrate, noticeflag)
    VALUES (v_idnum, v_fromroom, v_roomid, 'P', v_when, btrim(p_userid), p_roomrate,
            nullif(btrim(coalesce(p_noticeflag, '')), ''));
END
$$;
