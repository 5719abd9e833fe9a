-- The employee behind the signed-on database account, and whether they may
-- work in the given department. No row when the account is no employee's.
CREATE OR REPLACE FUNCTION station.sp_nurse_signon(p_deptcode code)
RETURNS TABLE (employeeid code, employeename text, lastname varchar, firstname varchar, middlename varchar,
               initial varchar, station code, hasaccess boolean)
LANGUAGE sql STABLE AS
$$
    SELECT e.employeeid,
           trim(e.lastname || ', ' || e.firstname || ' ' || e.middlename),
           e.lastname, e.firstname, e.middlename, e.initial, e.station,
           EXISTS (SELECT 1 FROM build_file.tbcoemployeedepartment d
                   WHERE d.employeeid = e.employeeid AND d.deptcode = p_deptcode)
    FROM build_file.tbcoemployee e
    WHERE e.loginname = session_user AND e.active
$$;
