-- The hospital information, the nursing settings and the program parameters
-- steer every workstation: users read them, and only the settings window's
-- procedure (which checks right 28) changes the nursing settings for them.
-- Administrators edit them with their own accounts as members of
-- nurse_settings_admin.
DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'nurse_settings_admin') THEN
        CREATE ROLE nurse_settings_admin NOLOGIN;
    END IF;
END
$$;
REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON patient_data.tbhospitalinfo FROM nurse_station, PUBLIC;
REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON station.tbnursing_settings FROM nurse_station, PUBLIC;
REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON station.tbnursesetup FROM nurse_station, PUBLIC;
GRANT SELECT, INSERT, UPDATE, DELETE ON patient_data.tbhospitalinfo, station.tbnursing_settings,
      station.tbnursesetup TO nurse_settings_admin;
GRANT USAGE, SELECT, UPDATE ON SEQUENCE patient_data.tbhospitalinfo_hospitalinfoid_seq,
      station.tbnursing_settings_nursingsettingsid_seq, station.tbnursesetup_nursesetupid_seq TO nurse_settings_admin;
GRANT USAGE ON SCHEMA station, patient_data TO nurse_settings_admin;

-- Who the access-code check accepted in a session is written by the check
-- alone and read only by the procedures that rely on it.
REVOKE ALL ON station.tbnursesessionvalidations FROM nurse_station, PUBLIC;
REVOKE ALL ON SEQUENCE station.tbnursesessionvalidations_validationid_seq FROM nurse_station, PUBLIC;
REVOKE ALL ON FUNCTION station.nurse_session_start() FROM nurse_station, PUBLIC;
REVOKE ALL ON FUNCTION station.nurse_session_validations(integer) FROM nurse_station, PUBLIC;
REVOKE ALL ON FUNCTION station.nurse_employee_has_right(code, text) FROM nurse_station, PUBLIC;

-- The station log is append-only and written only through its procedure.
REVOKE INSERT ON station.tbstationlogs FROM nurse_station, PUBLIC;
REVOKE ALL ON SEQUENCE station.tbstationlogs_logid_seq FROM nurse_station, PUBLIC;
REVOKE ALL ON FUNCTION station.sp_save_station_logs(code, text, code, code) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION station.sp_save_station_logs(code, text, code, code) TO nurse_station;
REVOKE ALL ON FUNCTION station.spnurse_save_programsettings(boolean, boolean) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION station.spnurse_save_programsettings(boolean, boolean) TO nurse_station;

-- The transaction types of the user logs report are read, never changed, by users.
REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON station.tbnurseuserlogtypes FROM nurse_station, PUBLIC;
