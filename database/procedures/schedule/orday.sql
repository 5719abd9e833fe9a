-- The operating rooms' day view and the stations' requests for a slot.

CREATE OR REPLACE FUNCTION schedule.sp_list_orrooms()
    RETURNS TABLE ("Room Name" text)
    LANGUAGE sql STABLE AS
$$ SELECT r.roomname FROM schedule.tborroom r ORDER BY r.sortorder, r.roomname $$;

-- The bookings of one day, given as "mm/dd/yyyy" (blanks around it are ignored).
CREATE OR REPLACE FUNCTION schedule.sp_get_orschedule(p_date text)
    RETURNS TABLE ("RoomName" text, "StartTime" timestamp, "Length" integer, "Description" text,
                   "CategoryName" text)
    LANGUAGE plpgsql STABLE AS
$$
DECLARE
    v_day date := to_date(btrim(p_date), 'MM/DD/YYYY');
BEGIN
    RETURN QUERY
    SELECT b.roomname, b.starttime, b.length, b.description, b.categoryname
      FROM schedule.tborbooking b
     WHERE b.starttime >= v_day AND b.starttime < v_day + 1
     ORDER BY b.starttime, b.roomname, b.bookingid;
END
$$;

-- The schedule server's clock.
CREATE OR REPLACE FUNCTION schedule.sp_get_transactiondate()
    RETURNS TABLE (tdate timestamp)
    LANGUAGE sql STABLE AS
$$ SELECT station.getdate() $$;

-- A station's request for an operation slot. The requested start comes as
-- "mm/dd/yyyy h:mm:ss AM/PM" and is stored as that local time, with no zone
-- conversion; p_start2 is the same start again and must agree. The request is numbered by
-- the table's identity, so two workstations never share a number. The
-- requester must be the user signed on at this workstation.
CREATE OR REPLACE FUNCTION schedule.sp_save_requestorschedule(
    p_start text, p_details text, p_start2 text, p_idnum text, p_requestedby text, p_procedurecode text,
    p_surgeon text, p_anesthesiologist text, p_hospnum text, p_stationid text, p_remarks text)
    RETURNS integer
    LANGUAGE plpgsql AS
$$
DECLARE
    v_start timestamp;
    v_recordnum integer;
BEGIN
    IF coalesce(btrim(p_idnum), '') = '' OR coalesce(btrim(p_hospnum), '') = '' THEN
        RAISE EXCEPTION 'An OR schedule request needs the admission and hospital numbers.';
    END IF;
    IF coalesce(btrim(p_requestedby), '') = ''
       OR NOT station.nurse_is_session_employee(btrim(p_requestedby)::code) THEN
        RAISE EXCEPTION 'An OR schedule request is sent only in the name of the user signed on here.';
    END IF;
    IF coalesce(btrim(p_procedurecode), '') = '' AND coalesce(btrim(p_surgeon), '') = '' THEN
        RAISE EXCEPTION 'An OR schedule request needs a procedure or a surgeon.';
    END IF;
    IF btrim(p_start2) IS DISTINCT FROM btrim(p_start) THEN
        RAISE EXCEPTION 'The requested start is given twice as two different times.';
    END IF;
    BEGIN
        v_start := to_timestamp(btrim(p_start), 'MM/DD/YYYY HH12:MI:SS AM')::timestamp;
    EXCEPTION WHEN others THEN
        RAISE EXCEPTION 'The requested start "%" is not a date and time.', p_start;
    END;
    INSERT INTO schedule.tborschedule_request (requestedstart, details, idnum, hospnum, requestedby, procedure,
                                               procedurecode, surgeon, anesthesiologist, stationid, remarks)
    SELECT v_start, p_details, btrim(p_idnum), btrim(p_hospnum), btrim(p_requestedby),
           coalesce((SELECT btrim(o.description) FROM build_file.tbcootherrevenue o
                      WHERE o.otherrevenueid = btrim(p_procedurecode)::code), btrim(p_procedurecode), ''),
           nullif(btrim(p_procedurecode), ''), nullif(btrim(p_surgeon), ''), nullif(btrim(p_anesthesiologist), ''),
           btrim(p_stationid), p_remarks
    RETURNING recordnum INTO v_recordnum;
    RETURN v_recordnum;
END
$$;
