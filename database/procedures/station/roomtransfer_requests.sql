-- The room transfer request, where the hospital moves patients on request.

-- Records a pending ('P') request to move the admission from its current
-- room into the given room, dated "mm/dd/yyyy hh:mm:ss AM/PM", with the
-- requesting user, the new room's rate and the notice flag. Refuses what
-- the transfer's target refuses (patient_data.nurse_roomtransfer_target).
CREATE OR REPLACE FUNCTION station.nursereq_rmtransfer(p_idnum text, p_roomid text, p_requestdate text,
                                                      p_userid text, p_roomrate numeric, p_noticeflag text)
    RETURNS void
    LANGUAGE plpgsql AS
$$
DECLARE
    v_when timestamp := station.nurse_parse_datetime(p_requestdate);
    t record;
BEGIN
    SELECT * INTO t FROM patient_data.nurse_roomtransfer_target(p_idnum, p_roomid, p_userid);
    INSERT INTO station.tbroomtransferrequest (idnum, fromroomid, roomid, recordstatus, requestdate, userid,
                                               roomrate, noticeflag)
    VALUES (t.target_idnum, t.target_fromroomid, t.target_roomid, 'P', v_when, btrim(p_userid), p_roomrate,
            nullif(btrim(coalesce(p_noticeflag, '')), ''));
END
$$;
