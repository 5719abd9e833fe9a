-- The newborn entry and the request list: three mothers admitted at the
-- obstetric ward (plans "P", "C" and "O"), whose babies the nursery enters;
-- companies, admission types and rooms come from the earlier demo files
-- (CO-300 is the employees' medicine account). The request list shows
-- requests pending, revoked ("R"), admitted ("Y") and one "r", over several
-- days before the load.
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

INSERT INTO station.tbnewbornregistration
    (idnum, admissiontype, lastname, firstname, middlename, gender, weight, weightunit, admissiondatetime,
     attendingdr, admittingdr, diagnosis, nameofmother, nameoffather, validatedby, requestflag, height, length,
     headcircumference, motheridnum, chestcircumference, abdomencircumference, hospplan, accountnum, status)
VALUES
    ('NB900001', 'NB', 'VILLAREAL', 'BABY BOY', 'DIZON', 'M', 7.2, 'lb', date_trunc('hour', localtimestamp) - interval '2 hours',
     'D103', 'D102', 'TERM, AGA', 'VILLAREAL, ROSARIO DIZON', 'VILLAREAL, ARMANDO', 'REYES, ANA CRUZ', 'X', '', '50',
     '33', 'M-3101', '32', '31', 'P', '', 'P'),
    ('NB900002', 'NB', 'VILLAREAL', 'BABY GIRL', 'OCAMPO', 'F', 2950, 'g', date_trunc('day', localtimestamp) - interval '1 day' + interval '23 hours',
     'D103', 'D102', 'MOTHER`S GDM', 'VILLAREAL, TERESA OCAMPO', '', 'REYES, ANA CRUZ', 'X', '', '48',
     '32', 'M-3102', '31', '30', 'C', 'CO-100', 'R'),
    ('NB900003', 'NBP', 'SORIANO', 'BABY BOY', 'PADILLA', 'M', 3.4, 'kg', date_trunc('day', localtimestamp) - interval '2 days' + interval '6 hours',
     'D104', 'D100', 'PRETERM', 'SORIANO, LOURDES PADILLA', 'SORIANO, JUAN', 'REYES, ANA CRUZ', 'X', '', '45',
     '30', 'M-3103', '29', '28', 'O', 'CO-200', 'Y'),
    ('NB900004', 'NB', 'SORIANO', 'BABY GIRL', 'PADILLA', 'F', 6.1, 'lb', date_trunc('day', localtimestamp),
     'D104', 'D100', 'TERM, AGA', 'SORIANO, LOURDES PADILLA', 'SORIANO, JUAN', 'REYES, ANA CRUZ', 'X', '', '47',
     '31', 'M-3103', '30', '29', 'O', 'CO-200', 'r')
ON CONFLICT DO NOTHING;
