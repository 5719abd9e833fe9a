-- Who an employee is and where they may work decides every sign-on and every
-- right: users only read these tables. The station log is an audit trail:
-- users add to it and read it, nothing more.
REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON build_file.tbcoemployee FROM nurse_station, PUBLIC;
REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON build_file.tbcoemployeedepartment FROM nurse_station, PUBLIC;
REVOKE UPDATE, DELETE, TRUNCATE ON station.tbstationlogs FROM nurse_station, PUBLIC;
