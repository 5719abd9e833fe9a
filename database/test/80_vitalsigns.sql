-- A second nurse of the test station (access code "raf789"), who validates
-- postings while N01 is signed on.
INSERT INTO build_file.tbcoemployee (employeeid, loginname, lastname, firstname, middlename, initial, station)
VALUES ('N02', 'tnurse2', 'SISON', 'RAFAEL', 'DIZON', 'RDS', 'DRA')
ON CONFLICT (employeeid) DO NOTHING;
INSERT INTO build_file.tbcoemployeedepartment (employeeid, deptcode)
VALUES ('N02', 'DRAV'), ('N02', 'DRA')
ON CONFLICT DO NOTHING;
SELECT station.nurse_set_accesscode('N02', 'raf789');
