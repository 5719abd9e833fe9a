-- The admission's maintained room: the open row, and its closing by a
-- cancellation, a discharge or a room transfer.

-- The result's columns changed (station and rate joined the room code), and
-- a function's result type cannot be replaced in place.
DROP FUNCTION IF EXISTS station.sp_nurse_check_maintained_room(code);

-- The open maintained room of the admission, with its station's code and
-- name and its rate. A row kept before the station and rate were recorded
-- answers those of the room itself.
CREATE FUNCTION station.sp_nurse_check_maintained_room(p_idnum code)
    RETURNS TABLE (idnum code, "OldRoomID" code, "Station" varchar, "StationID" code, "RoomRate" numeric)
    LANGUAGE plpgsql STABLE AS
$$
BEGIN
    RETURN QUERY
    SELECT m.idnum, m.roomid, s.description, coalesce(m.stationid, r.stationid)::code,
           coalesce(m.roomrate, r.rate, rc.rate)
    FROM station.tbnursemaintainedroom m
    LEFT JOIN build_file.tbcoroom r ON r.roomid = m.roomid
    LEFT JOIN build_file.tbcoroomclass rc ON rc.roomclassid = r.roomclassid
    LEFT JOIN build_file.tbcostation s ON s.stationid = coalesce(m.stationid, r.stationid)
    WHERE m.idnum = p_idnum AND m.recordstatus = 'A'
    ORDER BY m.id;
END
$$;

-- Closes the admission's open maintained room: "C" cancelled, "D" discharged,
-- "R" room transfer; records who closed it and when.
CREATE OR REPLACE FUNCTION station.sp_nurse_update_maintained_room(p_idnum text, p_userid text, p_status text)
    RETURNS void
    LANGUAGE plpgsql AS
$$
DECLARE
    v_status text := upper(btrim(coalesce(p_status, '')));
BEGIN
    PERFORM station.nurse_require_session_employee(
        p_userid, 'The user is neither signed on nor validated at this workstation.');
    IF v_status NOT IN ('C', 'D', 'R') THEN
        RAISE EXCEPTION 'Unknown maintained room status.' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    UPDATE station.tbnursemaintainedroom
       SET recordstatus = v_status, closedby = btrim(p_userid), closedate = station.getdate()
     WHERE idnum = btrim(p_idnum)::code AND recordstatus = 'A';
    IF NOT FOUND THEN
        RAISE EXCEPTION 'The patient has no maintained room.' USING ERRCODE = 'no_data_found';
    END IF;
END
$$;

-- Replaces the room, station and rate of the admission's open maintained
-- room by the new room's, and records who changed it. The old room is the
-- one the window loaded: when the open room is another one by now (changed at
-- another workstation), nothing is changed.
CREATE OR REPLACE FUNCTION station.sp_nurse_change_maintained_room(p_idnum text, p_roomid text, p_stationid text,
                                                                   p_roomrate numeric, p_userid text,
                                                                   p_oldroomid text)
    RETURNS void
    LANGUAGE plpgsql AS
$$
DECLARE
    v_roomid code;
    v_open code;
BEGIN
    PERFORM station.nurse_require_session_employee(
        p_userid, 'The user is neither signed on nor validated at this workstation.');
    SELECT r.roomid INTO v_roomid FROM build_file.tbcoroom r WHERE r.roomid = btrim(coalesce(p_roomid, ''))::code;
    IF v_roomid IS NULL THEN
        RAISE EXCEPTION 'The room % does not exist.', btrim(coalesce(p_roomid, ''))
            USING ERRCODE = 'no_data_found';
    END IF;
    SELECT m.roomid INTO v_open FROM station.tbnursemaintainedroom m
     WHERE m.idnum = btrim(p_idnum)::code AND m.recordstatus = 'A' ORDER BY m.id LIMIT 1 FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'The patient has no maintained room.' USING ERRCODE = 'no_data_found';
    END IF;
    IF v_open IS DISTINCT FROM btrim(coalesce(p_oldroomid, ''))::code THEN
        RAISE EXCEPTION 'The maintained room is now %: it was changed at another workstation.', v_open
            USING ERRCODE = 'serialization_failure';
    END IF;
    UPDATE station.tbnursemaintainedroom
       SET roomid = v_roomid, stationid = nullif(btrim(coalesce(p_stationid, '')), '')::code,
           roomrate = p_roomrate, changedby = btrim(p_userid), changedate = station.getdate()
     WHERE idnum = btrim(p_idnum)::code AND recordstatus = 'A';
END
$$;
