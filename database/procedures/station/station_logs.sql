-- The one way into the station log (the table is append-only and users may
-- not insert into it). The time is the server's, the workstation is the one
-- the connection names, and the database login that wrote the row is kept
-- beside the user ID. The user ID must be the employee signed on to this
-- session or one the access-code check accepted in it; an empty user ID
-- names nobody and is kept as given.
CREATE OR REPLACE FUNCTION station.sp_save_station_logs(p_idnum code, p_remarks text, p_userid code,
                                                        p_stationid code)
    RETURNS void
    LANGUAGE plpgsql VOLATILE SECURITY DEFINER
    SET search_path = pg_catalog, pg_temp AS
$$
BEGIN
    IF coalesce(btrim(p_userid), '') <> ''
       AND NOT EXISTS (SELECT 1 FROM build_file.tbcoemployee e
                        WHERE e.employeeid = p_userid AND e.loginname = session_user)
       AND NOT EXISTS (SELECT 1 FROM station.nurse_session_validations(NULL) v WHERE v.employeeid = p_userid) THEN
        RAISE EXCEPTION 'The station log takes only the signed-on employee or one validated at this workstation.'
            USING ERRCODE = 'insufficient_privilege';
    END IF;
    INSERT INTO station.tbstationlogs (idnum, transdate, remarks, userid, hostname, stationid, dblogin)
    VALUES (p_idnum, station.getdate(), p_remarks, p_userid, station.host_name(), p_stationid, session_user);
END
$$;
