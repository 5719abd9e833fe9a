-- The validation dialogs' check: one row (the user's name) when the user
-- exists and is active, the encoded access code matches the user's stored
-- hash and the user may work in the department; otherwise no row.
-- Runs as its owner so that users never read the hashes.
CREATE OR REPLACE FUNCTION station.sp_check_user_department_access(p_userid code, p_encodedcode text,
                                                                   p_deptcode code)
    RETURNS TABLE (lastname varchar, firstname varchar, middlename varchar)
    LANGUAGE sql STABLE SECURITY DEFINER
    SET search_path = pg_catalog, pg_temp AS
$$
    SELECT e.lastname, e.firstname, e.middlename
      FROM build_file.tbcoemployee e
      JOIN station.tbnurseaccesscodes a ON a.employeeid = e.employeeid
     WHERE e.employeeid = p_userid
       AND e.active
       AND a.codehash = public.crypt(p_encodedcode, a.codehash)
       AND EXISTS (SELECT 1 FROM build_file.tbcoemployeedepartment d
                    WHERE d.employeeid = e.employeeid AND d.deptcode = p_deptcode)
     LIMIT 1
$$;
