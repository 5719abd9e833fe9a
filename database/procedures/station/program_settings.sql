-- Whether an employee's rights text ("|1|3|28") holds a right code; codes
-- compare exactly after trimming, text before the first pipe is no right.
CREATE OR REPLACE FUNCTION station.nurse_employee_has_right(p_employeeid code, p_right text)
    RETURNS boolean
    LANGUAGE sql STABLE
    SET search_path = pg_catalog, pg_temp AS
$$
    SELECT EXISTS (
        SELECT 1
          FROM station.tbnurseuserrights r,
               unnest(string_to_array(r.employeerights, '|')) WITH ORDINALITY AS c (code, n)
         WHERE r.employeeid = p_employeeid AND c.n > 1 AND btrim(c.code, ' ') = btrim(p_right, ' '))
$$;

-- The program settings window's save: both switches into every row of the
-- nursing settings, in one statement. Users cannot write the table; this
-- runs as its owner and accepts the change only when the last employee that
-- the access-code check accepted in this session, within the last five
-- minutes, holds right 28 (Program Settings). Answers the rows changed.
CREATE OR REPLACE FUNCTION station.spnurse_save_programsettings(p_newbornentry boolean,
                                                                p_bdayserverdatetime boolean)
    RETURNS integer
    LANGUAGE plpgsql VOLATILE SECURITY DEFINER
    SET search_path = pg_catalog, pg_temp AS
$$
DECLARE
    validated public.code;
    changed   integer;
BEGIN
    SELECT v.employeeid INTO validated FROM station.nurse_session_validations(5) v LIMIT 1;
    IF validated IS NULL OR NOT station.nurse_employee_has_right(validated, '28') THEN
        RAISE EXCEPTION 'Sorry, you don''t have access right for DRAV Program Settings.'
            USING ERRCODE = 'insufficient_privilege';
    END IF;
    UPDATE station.tbnursing_settings
       SET isallownewbornentry = p_newbornentry, isbdayserverdatetime = p_bdayserverdatetime;
    GET DIAGNOSTICS changed = ROW_COUNT;
    RETURN changed;
END
$$;
