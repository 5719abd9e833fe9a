-- Employees of a station for the user pickers: employee code, name
-- ("LAST, FIRST MIDDLE") and position, searched by the beginning of the code,
-- the last name or the first name; an empty search lists them all.
CREATE OR REPLACE FUNCTION station.spnurse_searchnurseusers(p_stationcode code, p_search text)
    RETURNS TABLE (employeecode text, employeename text, employeeposition text)
    LANGUAGE sql STABLE AS
$$
    SELECT e.employeeid::text,
           e.lastname || ', ' || e.firstname || ' ' || e.middlename,
           coalesce(e.position, '')
      FROM build_file.tbcoemployee e
     WHERE e.active
       AND (e.station = p_stationcode
            OR EXISTS (SELECT 1 FROM build_file.tbcoemployeedepartment d
                        WHERE d.employeeid = e.employeeid AND d.deptcode = p_stationcode))
       AND (lower(e.employeeid::text) COLLATE "C" LIKE public.like_prefix(btrim(p_search) COLLATE "C")
            OR lower(e.lastname) COLLATE "C" LIKE public.like_prefix(btrim(p_search) COLLATE "C")
            OR lower(e.firstname) COLLATE "C" LIKE public.like_prefix(btrim(p_search) COLLATE "C"))
     ORDER BY e.lastname, e.firstname, e.employeeid
$$;

-- Keeps an employee's rights text. The third argument is the employee making
-- the change, who must be the one signed on to this session and one of the
-- station's rights administrators (members of nurse_rights_admin). Users
-- cannot write the rights table directly, so this runs as its owner.
CREATE OR REPLACE FUNCTION station.spnurse_saveuserrights(p_employeeid code, p_rights text, p_userid code)
    RETURNS void
    LANGUAGE plpgsql SECURITY DEFINER
    SET search_path = pg_catalog, pg_temp AS
$$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM build_file.tbcoemployee e WHERE e.employeeid = p_employeeid) THEN
        RAISE EXCEPTION 'Employee "%" does not exist.', btrim(coalesce(p_employeeid, ''));
    END IF;
    IF NOT EXISTS (SELECT 1 FROM build_file.tbcoemployee e
                    WHERE e.employeeid = p_userid AND e.loginname = session_user) THEN
        RAISE EXCEPTION 'The user saving the rights is not the one signed on.';
    END IF;
    IF NOT pg_has_role(session_user, 'nurse_rights_admin', 'MEMBER') THEN
        RAISE EXCEPTION 'You are not allowed to change user rights.';
    END IF;
    INSERT INTO station.tbnurseuserrights (employeeid, employeerights, updatedby, updatedon)
    VALUES (p_employeeid, coalesce(p_rights, ''), p_userid, station.getdate())
    ON CONFLICT (employeeid) DO UPDATE
        SET employeerights = excluded.employeerights, updatedby = excluded.updatedby,
            updatedon = excluded.updatedon;
END
$$;

-- Standard credit-memo remarks of one type: identifier and remark text.
CREATE OR REPLACE FUNCTION station.sp_nurse_get_cmremarks(p_type integer)
    RETURNS TABLE (id integer, remarks varchar)
    LANGUAGE sql STABLE AS
$$
    SELECT r.remarkid, r.remarks
      FROM station.tbnursecmremarks r
     WHERE r.remarktype = p_type AND r.status = 'A'
     ORDER BY r.remarkid
$$;

-- Whether the signed-on user administers the station's user rights.
CREATE OR REPLACE FUNCTION station.sp_nurse_is_rights_admin()
    RETURNS TABLE (isadmin boolean)
    LANGUAGE sql STABLE AS
$$ SELECT pg_has_role(session_user, 'nurse_rights_admin', 'MEMBER') $$;
