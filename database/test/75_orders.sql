-- Rows of the ordering and sending tests: a doctor list and two admissions
-- of their own (the tests add the listed exams they order).
INSERT INTO build_file.tbcodoctor (doctorid, lastname, firstname, middlename)
VALUES ('D75', 'VILLANUEVA ', 'ROSA ', ''), ('D76', 'VILLAR', 'MARK', '')
ON CONFLICT DO NOTHING;
INSERT INTO patient_data.tbmaster (hospnum, lastname, firstname, middlename, sex, birthdate)
VALUES ('OH1', 'GARCIA', 'BABY BOY', '', 'M', '2024-05-01'), ('OH2', 'TAN', 'BABY GIRL', '', 'F', '2024-05-02')
ON CONFLICT DO NOTHING;
INSERT INTO patient_data.tbpatient (idnum, hospnum, admdate, roomid, accountnum, attendingdr1, stationid)
VALUES ('O-1', 'OH1', '2024-05-01 08:00', 'NUR-1', 'OH1', 'D75', 'DRA'),
       ('O-2', 'OH2', '2024-05-02 09:00', 'NUR-1', 'OH2', NULL, 'DRA')
ON CONFLICT DO NOTHING;
INSERT INTO patient_data.tbpatient2 (idnum) VALUES ('O-1'), ('O-2') ON CONFLICT DO NOTHING;
INSERT INTO patient_data.tbpatienthistory (idnum, admittingdiagnosis) VALUES ('O-1', 'SEPSIS'), ('O-2', NULL)
ON CONFLICT DO NOTHING;
