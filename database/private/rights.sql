-- The validation dialogs' secrets are never readable by the users; they reach
-- them only through the checking procedures, which run as their owner.
REVOKE ALL ON station.tbnurseaccesscodes FROM nurse_station, PUBLIC;
REVOKE ALL ON station.tbnursesecuresettings FROM nurse_station, PUBLIC;

-- Rights change only through spNurse_SaveUserRights.
REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON station.tbnurseuserrights FROM nurse_station, PUBLIC;

-- Functions are executable by PUBLIC by default: keep the checks to the
-- users' group and the administration helpers to administrators.
REVOKE ALL ON FUNCTION station.sp_check_user_department_access(code, text, code) FROM PUBLIC;
REVOKE ALL ON FUNCTION station.sp_nurse_get_accesscodecipher() FROM PUBLIC;
REVOKE ALL ON FUNCTION station.sp_nurse_check_userrightsaccesscode(text) FROM PUBLIC;
REVOKE ALL ON FUNCTION station.spnurse_saveuserrights(code, text, code) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION station.sp_check_user_department_access(code, text, code) TO nurse_station;
GRANT EXECUTE ON FUNCTION station.sp_nurse_get_accesscodecipher() TO nurse_station;
GRANT EXECUTE ON FUNCTION station.sp_nurse_check_userrightsaccesscode(text) TO nurse_station;
GRANT EXECUTE ON FUNCTION station.spnurse_saveuserrights(code, text, code) TO nurse_station;
REVOKE ALL ON FUNCTION station.nurse_encode_accesscode(text) FROM nurse_station, PUBLIC;
REVOKE ALL ON FUNCTION station.nurse_set_accesscode(code, text) FROM nurse_station, PUBLIC;
