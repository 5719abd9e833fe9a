-- The nurse's notes of the chart: the list, a new note and its correction.

-- The admission's notes, newest first: date and time as the tab shows them,
-- the shift, the author's name (the user ID when no employee matches), the
-- author's ID and the note's number.
CREATE OR REPLACE FUNCTION station.nurse_getnotes(p_idnum code)
RETURNS TABLE ("Date / Time" text, "Day Shift" text, "Entered By" text, "User ID" text, "TransNum" text)
LANGUAGE sql STABLE AS
$$
    SELECT to_char(n.transdate, 'MM/DD/YYYY HH12:MI:SS AM'),
           n.dayshift,
           coalesce(nullif(trim(e.lastname || ', ' || e.firstname), ','), btrim(n.userid::text)),
           btrim(n.userid::text),
           n.transnum::text
      FROM station.tbnursenotes n
      LEFT JOIN build_file.tbcoemployee e ON e.employeeid = n.userid
     WHERE n.idnum = btrim(p_idnum)
     ORDER BY n.transdate DESC, n.transnum DESC
$$;

-- A new note; returns its number. The date and time are stored as written.
CREATE OR REPLACE FUNCTION station.nurse_savenursingnotes(p_idnum text, p_transdate text, p_notes text,
                                                         p_dayshift text, p_userid text, p_stationid text)
    RETURNS bigint
    LANGUAGE plpgsql VOLATILE AS
$$
DECLARE
    v_transnum bigint;
BEGIN
    IF btrim(coalesce(p_idnum, '')) = '' THEN
        RAISE EXCEPTION 'A note needs an admission number.' USING ERRCODE = 'not_null_violation';
    END IF;
    INSERT INTO station.tbnursenotes (idnum, transdate, dayshift, notes, userid, stationid)
    VALUES (btrim(p_idnum), station.nurse_parse_datetime(p_transdate), p_dayshift, p_notes, btrim(p_userid),
            btrim(p_stationid))
    RETURNING transnum INTO v_transnum;
    RETURN v_transnum;
END
$$;

-- The correction of note p_transnum: shift, date and time, text. A note that
-- is no longer there is an error, so the correction is never taken as done.
CREATE OR REPLACE FUNCTION station.sp_nurse_update_nursenotes_new(p_dayshift text, p_transdate text, p_notes text,
                                                                  p_transnum bigint)
    RETURNS void
    LANGUAGE plpgsql VOLATILE AS
$$
BEGIN
    UPDATE station.tbnursenotes
       SET dayshift = p_dayshift, transdate = station.nurse_parse_datetime(p_transdate), notes = p_notes
     WHERE transnum = p_transnum;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'The note % is no longer there; nothing was updated.', p_transnum
            USING ERRCODE = 'no_data_found';
    END IF;
END
$$;
