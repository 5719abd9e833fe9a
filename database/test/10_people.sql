-- The accounts the tests sign on with, and a small ward.
DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'tnurse') THEN
        CREATE ROLE tnurse LOGIN PASSWORD 'tnurse' IN ROLE nurse_station;
    END IF;
    IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'tclerk') THEN
        CREATE ROLE tclerk LOGIN PASSWORD 'tclerk' IN ROLE nurse_station;
    END IF;
END
$$;
-- The test nurse administers the user rights; the clerk does not.
GRANT nurse_rights_admin TO tnurse;

INSERT INTO build_file.tbcoemployee (employeeid, loginname, lastname, firstname, middlename, initial, station)
VALUES ('N01', 'tnurse', 'REYES', 'ANA', 'CRUZ', 'ACR', 'DRA'),
       ('C01', 'tclerk', 'SANTOS', 'BEN', 'LIM', 'BLS', 'OPD')
ON CONFLICT (employeeid) DO NOTHING;
INSERT INTO build_file.tbcoemployeedepartment (employeeid, deptcode)
VALUES ('N01', 'DRAV'), ('N01', 'DRA'), ('C01', 'OPD')
ON CONFLICT DO NOTHING;

INSERT INTO build_file.tbcoroomclass (roomclassid, description, rate)
VALUES ('A', 'NICU', 3500), ('B', 'NURSERY', 1800)
ON CONFLICT DO NOTHING;
INSERT INTO build_file.tbcoroom (roomid, roomclassid, stationid, rate, description)
VALUES ('NICU-1', 'A', 'DRA', 3500, 'NICU BED 1'), ('NUR-1', 'B', 'DRA', 1800, 'NURSERY CRIB 1')
ON CONFLICT DO NOTHING;
INSERT INTO build_file.tbcocompany (accountnum, company, class)
VALUES ('ACME', 'ACME CORPORATION', 'C')
ON CONFLICT DO NOTHING;

INSERT INTO patient_data.tbmaster (hospnum, lastname, firstname, middlename, sex, birthdate, bloodtype,
                                  housestreet, barangay, town, province)
VALUES ('H001', 'DELA PAZ', 'BABY BOY', 'LUNA', 'M', '2026-12-10 06:15', 'O+', '12 Mabini St.', 'San Roque',
        'Marikina', 'Metro Manila'),
       ('H002', 'DELA PAZ', 'MARIA', 'LUNA', 'F', '1995-03-02', 'O+', '12 Mabini St.', 'San Roque',
        'Marikina', 'Metro Manila'),
       ('H003', 'TAN', 'BABY GIRL', '', 'F', NULL, NULL, NULL, NULL, NULL, NULL)
ON CONFLICT DO NOTHING;
INSERT INTO patient_data.tbpatient (idnum, hospnum, admdate, roomid, accountnum, stationid)
VALUES ('A-1', 'H001', '2026-12-10 06:40', 'NICU-1', 'H001', 'DRA'),
       ('A-2', 'H002', '2026-12-09 22:10', 'NUR-1', 'ACME', 'DRA')
ON CONFLICT DO NOTHING;
INSERT INTO patient_data.tbpatient2 (idnum) VALUES ('A-1'), ('A-2') ON CONFLICT DO NOTHING;
INSERT INTO patient_data.tbpatienthistory (idnum, admittingdiagnosis, chiefcomplaint)
VALUES ('A-1', 'PRETERM, 34 WEEKS', 'RESPIRATORY DISTRESS')
ON CONFLICT DO NOTHING;
INSERT INTO patient_data.tboutpatient (idnum, hospnum, admdate, stationid)
VALUES ('O-1B', 'H003', '2026-12-15 09:00', 'DRA')
ON CONFLICT DO NOTHING;
