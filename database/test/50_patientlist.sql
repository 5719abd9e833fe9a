-- Codes and home care plans for the tests of the pickers. Patients and
-- admissions that a test is about are inserted by the test itself.

INSERT INTO build_file.tbcohospital (hospitalid, hospitalname) VALUES
    ('H1', 'ST. LUKE''S MEDICAL CENTER'), ('H2', 'ST. JUDE HOSPITAL'), ('H3', 'MAKATI MEDICAL CENTER'),
    ('H4', '100% CARE CLINIC'), ('H5', '100 PERCENT HOSPITAL')
ON CONFLICT DO NOTHING;
INSERT INTO build_file.tbcovessel (vesselcode, vesselname) VALUES
    ('V2', 'MV PACIFIC STAR'), ('V1', 'MV PACIFIC DAWN'), ('V3', 'MT LUZON SPIRIT')
ON CONFLICT DO NOTHING;
INSERT INTO build_file.tbcoadmissiontype (admissiontypeid, description) VALUES
    ('NB', 'NEWBORN'), ('NBP', 'NEWBORN, PATHOLOGIC'), ('TI', 'TRANSFER IN')
ON CONFLICT DO NOTHING;
INSERT INTO station.tbhcpinterpretation (code, stationid, description, status, activitylevel, dietinstruction,
                                         treatment, whattoobserve, consideration) VALUES
    ('C1', 'DRA', 'JAUNDICE CARE', 1, 'act 1', 'diet 1', 'treat 1', 'observe 1', 'consider 1'),
    ('C2', 'DRA', 'JAUNDICE (OLD)', 0, 'act 2', 'diet 2', 'treat 2', 'observe 2', 'consider 2'),
    ('C3', 'OBW', 'JAUNDICE, MOTHER''S', 1, 'act 3', 'diet 3', 'treat 3', 'observe 3', 'consider 3'),
    ('C4', 'DRA', 'PRETERM CARE', 1, 'act 4', 'diet 4', 'treat 4', 'observe 4', 'consider 4')
ON CONFLICT DO NOTHING;
