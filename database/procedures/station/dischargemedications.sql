-- The medication rows of the discharge sheet: read back in the order they
-- were saved, and replaced as a whole by the sheet's save (a delete, then one
-- insert per row, inside the save's transaction).

DROP FUNCTION IF EXISTS station.loadnursemedications(code);

-- The admission's medications, the columns in the grid's order.
CREATE FUNCTION station.loadnursemedications(p_idnum code)
    RETURNS TABLE (drug text, dose text, frequency text, duration text,
                   timea text, timeb text, timec text, remarks text)
    LANGUAGE sql STABLE AS
$$
    SELECT m.drug::text, m.dose::text, m.frequency::text, m.duration::text,
           m.timea::text, m.timeb::text, m.timec::text, m.remarks
      FROM station.tbnursedischargemedications m
     WHERE m.idnum = p_idnum
     ORDER BY m.id
$$;

-- The user who saves must be the one signed on or one the access-code check
-- accepted in this session, as for the sheet itself.
CREATE OR REPLACE FUNCTION station.nurse_check_dischargemedications_user(p_idnum text, p_userid text)
    RETURNS void
    LANGUAGE plpgsql STABLE AS
$$
BEGIN
    IF coalesce(btrim(p_idnum), '') = '' THEN
        RAISE EXCEPTION 'No admission number was given for the discharge medications.';
    END IF;
    IF coalesce(btrim(p_userid), '') = '' OR NOT station.nurse_is_session_employee(btrim(p_userid)::code) THEN
        RAISE EXCEPTION 'The user % is not validated on this workstation.', coalesce(btrim(p_userid), '');
    END IF;
END
$$;

-- Takes away every saved medication of the admission.
CREATE OR REPLACE FUNCTION station.nurse_deletedischargemedications(p_idnum text, p_userid text)
    RETURNS void
    LANGUAGE plpgsql VOLATILE AS
$$
BEGIN
    PERFORM station.nurse_check_dischargemedications_user(p_idnum, p_userid);
    DELETE FROM station.tbnursedischargemedications m WHERE m.idnum = btrim(p_idnum)::code;
END
$$;

-- One medication row, its texts as typed; the time is the server's.
CREATE OR REPLACE FUNCTION station.nurse_insertdischargemedication(
    p_idnum text, p_drug text, p_dose text, p_frequency text, p_duration text,
    p_timea text, p_timeb text, p_timec text, p_remarks text, p_userid text)
    RETURNS void
    LANGUAGE plpgsql VOLATILE AS
$$
BEGIN
    PERFORM station.nurse_check_dischargemedications_user(p_idnum, p_userid);
    INSERT INTO station.tbnursedischargemedications
           (idnum, drug, dose, frequency, duration, timea, timeb, timec, remarks, transdate, userid)
    VALUES (btrim(p_idnum)::code, p_drug, p_dose, p_frequency, p_duration, p_timea, p_timeb, p_timec,
            p_remarks, station.getdate(), btrim(p_userid)::code);
END
$$;
