-- The start of this database session's server process: with the process id it
-- names the session, so a record of an ended session never passes to a later
-- one that reuses the id. Null when the owner may not read the session table
-- (the owner should be a superuser or hold pg_read_all_stats).
CREATE OR REPLACE FUNCTION station.nurse_session_start()
    RETURNS timestamptz
    LANGUAGE sql STABLE
    SET search_path = pg_catalog, pg_temp AS
$$ SELECT a.backend_start FROM pg_catalog.pg_stat_activity a WHERE a.pid = pg_catalog.pg_backend_pid() $$;

-- The validations the access-code check recorded for this session, newest
-- first, within the last p_minutes minutes (all of them when Null).
CREATE OR REPLACE FUNCTION station.nurse_session_validations(p_minutes integer)
    RETURNS TABLE (employeeid code, validatedon timestamp)
    LANGUAGE sql STABLE
    SET search_path = pg_catalog, pg_temp AS
$$
    SELECT v.employeeid, v.validatedon
      FROM station.tbnursesessionvalidations v
     WHERE v.backendpid = pg_backend_pid()
       AND v.backendstart IS NOT DISTINCT FROM station.nurse_session_start()
       AND v.dblogin = session_user
       AND (p_minutes IS NULL OR v.validatedon >= station.getdate() - make_interval(mins => p_minutes))
       -- none dated after the server's present time (a clock set back)
       AND v.validatedon <= station.getdate()
     ORDER BY v.validationid DESC
$$;

-- The validation dialogs' check: one row (the user's name) when the user
-- exists and is active, the encoded access code matches the user's stored
-- hash and the user may work in the department; otherwise no row.
-- The slow hash reads only the first 72 bytes, so a longer encoded code is
-- refused rather than matched on its beginning. Each accepted check is
-- recorded for this session, which the settings save and the station log
-- consult. Runs as its owner so that users never read the hashes nor write
-- the record.
CREATE OR REPLACE FUNCTION station.sp_check_user_department_access(p_userid code, p_encodedcode text,
                                                                   p_deptcode code)
    RETURNS TABLE (lastname varchar, firstname varchar, middlename varchar)
    LANGUAGE plpgsql VOLATILE SECURITY DEFINER
    SET search_path = pg_catalog, pg_temp AS
$$
DECLARE
    found_id public.code;
BEGIN
    IF p_encodedcode IS NULL OR octet_length(p_encodedcode) > 72 THEN
        RETURN;
    END IF;
    SELECT e.employeeid, e.lastname, e.firstname, e.middlename
      INTO found_id, lastname, firstname, middlename
      FROM build_file.tbcoemployee e
      JOIN station.tbnurseaccesscodes a ON a.employeeid = e.employeeid
     WHERE e.employeeid = p_userid
       AND e.active
       AND a.codehash = public.crypt(p_encodedcode, a.codehash)
       AND EXISTS (SELECT 1 FROM build_file.tbcoemployeedepartment d
                    WHERE d.employeeid = e.employeeid AND d.deptcode = p_deptcode)
     LIMIT 1;
    IF found_id IS NULL THEN
        RETURN;
    END IF;
    -- Records of an ended session that had this process id are of no use.
    DELETE FROM station.tbnursesessionvalidations v
     WHERE v.backendpid = pg_backend_pid()
       AND v.backendstart IS DISTINCT FROM station.nurse_session_start();
    INSERT INTO station.tbnursesessionvalidations (backendpid, backendstart, employeeid, dblogin, validatedon)
    VALUES (pg_backend_pid(), station.nurse_session_start(), found_id, session_user, station.getdate());
    RETURN NEXT;
END
$$;
