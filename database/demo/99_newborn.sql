-- The newborn entry: three mothers admitted at the obstetric ward (plans
-- "P", "C" and "O"), whose babies the nursery enters; companies, admission
-- types and rooms come from the earlier demo files (CO-300 is the employees'
-- medicine account).
INSERT INTO patient_data.tbmaster (hospnum, lastname, firstname, middlename, sex, birthdate) VALUES
    ('M-NB1', 'VILLAREAL', 'ROSARIO', 'DIZON', 'F', '1993-04-11'),
    ('M-NB2', 'VILLAREAL', 'TERESA', 'OCAMPO', 'F', '1989-08-23'),
    ('M-NB3', 'SORIANO', 'LOURDES', 'PADILLA', 'F', '1996-01-30')
ON CONFLICT DO NOTHING;
INSERT INTO patient_data.tbpatient (idnum, hospnum, admdate, roomid, accountnum, hospplan, attendingdr1, stationid)
VALUES ('M-3101', 'M-NB1', localtimestamp - interval '1 day', NULL, 'M-NB1', 'P', 'D103', 'OBW'),
       ('M-3102', 'M-NB2', localtimestamp - interval '2 days', NULL, 'CO-100', 'C', 'D103', 'OBW'),
       ('M-3103', 'M-NB3', localtimestamp - interval '20 hours', NULL, 'CO-200', 'O', 'D104', 'OBW')
ON CONFLICT DO NOTHING;
INSERT INTO patient_data.tbpatient2 (idnum) VALUES ('M-3101'), ('M-3102'), ('M-3103') ON CONFLICT DO NOTHING;
