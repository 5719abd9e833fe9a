-- The demo station: a neonatal ICU with its babies, their mothers, doctors,
-- rooms and accounts, and five employees. Names and addresses are made up.
-- The employees sign on with the demo passwords listed in the README; N05
-- works elsewhere and has no access to the station's department.

DO $$
DECLARE
    r record;
BEGIN
    FOR r IN SELECT * FROM (VALUES ('n01', 'nicu-n01'), ('n02', 'nicu-n02'), ('n03', 'nicu-n03'),
                                   ('n04', 'nicu-n04'), ('n05', 'nicu-n05')) v(login, pass)
    LOOP
        IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = r.login) THEN
            EXECUTE format('CREATE ROLE %I LOGIN PASSWORD %L IN ROLE nurse_station', r.login, r.pass);
        END IF;
    END LOOP;
END
$$;
-- The staff nurse N01 and the supervisor N03 administer the station's user rights.
GRANT nurse_rights_admin TO n01, n03;

INSERT INTO build_file.tbcoemployee (employeeid, loginname, lastname, firstname, middlename, initial, station, position)
VALUES ('N01', 'n01', 'MERCADO', 'LOURDES', 'ABAD', 'LAM', 'DRA', 'STAFF NURSE'),
       ('N02', 'n02', 'SISON', 'RAFAEL', 'DIZON', 'RDS', 'DRA', 'STAFF NURSE'),
       ('N03', 'n03', 'LAUREL', 'PATRICIA', 'YAP', 'PYL', 'DRA', 'NURSE SUPERVISOR'),
       ('N04', 'n04', 'DAVID', 'ANTONIO', 'REYES', 'ARD', 'ALL', 'CHARGE NURSE'),
       ('N05', 'n05', 'CABRERA', 'HELEN', 'MORALES', 'HMC', 'OBW', 'STAFF NURSE')
ON CONFLICT (employeeid) DO NOTHING;
INSERT INTO build_file.tbcoemployeedepartment (employeeid, deptcode)
VALUES ('N01', 'DRAV'), ('N01', 'DRA'), ('N02', 'DRAV'), ('N02', 'DRA'), ('N03', 'DRAV'), ('N03', 'DRA'),
       ('N04', 'DRAV'), ('N04', 'DRA'), ('N05', 'OBW')
ON CONFLICT DO NOTHING;

INSERT INTO build_file.tbcoroomclass (roomclassid, description, rate)
VALUES ('A', 'NICU LEVEL III', 4500), ('B', 'NICU LEVEL II', 3200), ('C', 'WELL-BABY NURSERY', 1500),
       ('W', 'OB WARD', 1200), ('P', 'OB PRIVATE', 2800)
ON CONFLICT DO NOTHING;

INSERT INTO build_file.tbcoroom (roomid, roomclassid, stationid, description) VALUES
    ('NICU-01', 'A', 'DRA', 'NICU-01'),
    ('NICU-02', 'A', 'DRA', 'NICU-02'),
    ('NICU-03', 'A', 'DRA', 'NICU-03'),
    ('NICU-04', 'A', 'DRA', 'NICU-04'),
    ('NICU-05', 'A', 'DRA', 'NICU-05'),
    ('NICU-06', 'A', 'DRA', 'NICU-06'),
    ('NICU-07', 'A', 'DRA', 'NICU-07'),
    ('NICU-08', 'A', 'DRA', 'NICU-08'),
    ('IMC-01', 'B', 'DRA', 'IMC-01'),
    ('IMC-02', 'B', 'DRA', 'IMC-02'),
    ('IMC-03', 'B', 'DRA', 'IMC-03'),
    ('IMC-04', 'B', 'DRA', 'IMC-04'),
    ('IMC-05', 'B', 'DRA', 'IMC-05'),
    ('IMC-06', 'B', 'DRA', 'IMC-06'),
    ('NUR-01', 'C', 'DRA', 'NUR-01'),
    ('NUR-02', 'C', 'DRA', 'NUR-02'),
    ('NUR-03', 'C', 'DRA', 'NUR-03'),
    ('NUR-04', 'C', 'DRA', 'NUR-04'),
    ('NUR-05', 'C', 'DRA', 'NUR-05'),
    ('NUR-06', 'C', 'DRA', 'NUR-06'),
    ('NUR-07', 'C', 'DRA', 'NUR-07'),
    ('NUR-08', 'C', 'DRA', 'NUR-08'),
    ('OB-201', 'P', 'OBW', 'OB-201'),
    ('OB-202', 'P', 'OBW', 'OB-202'),
    ('OBW-01', 'W', 'OBW', 'OBW-01'),
    ('OBW-02', 'W', 'OBW', 'OBW-02')
ON CONFLICT DO NOTHING;

INSERT INTO build_file.tbcocompany (accountnum, company, class)
VALUES ('CO-100', 'NORTHRIDGE ELECTRONICS INC.', 'C'), ('CO-200', 'PACIFIC TEXTILE MILLS', 'C'),
       ('CO-300', 'ST. AGNES HOSPITAL EMPLOYEES', 'S')
ON CONFLICT DO NOTHING;

INSERT INTO build_file.tbcodoctor (doctorid, lastname, firstname, middlename, specialty)
VALUES ('D100', 'ROXAS', 'MIGUEL', 'SANTOS', 'NEONATOLOGY'),
       ('D101', 'BELTRAN', 'ISABEL', 'CORTEZ', 'NEONATOLOGY'),
       ('D102', 'ARANETA', 'JOSE', 'LIM', 'PEDIATRICS'),
       ('D103', 'DOMINGO', 'CLARA', 'VELASCO', 'OBSTETRICS'),
       ('D104', 'GUEVARRA', 'PAOLO', 'RIVERA', 'PEDIATRIC CARDIOLOGY')
ON CONFLICT DO NOTHING;

INSERT INTO patient_data.tbmaster (hospnum, lastname, firstname, middlename, sex, birthdate, bloodtype, housestreet, barangay, town, province) VALUES
    ('M2601', 'ALCANTARA', 'CARMELA', 'AQUINO', 'F', '1988-01-01', 'O+', '10 Mabini St.', 'Concepcion Uno', 'Marikina', 'Metro Manila'),
    ('B2601', 'ALCANTARA', 'BABY BOY', 'AQUINO', 'M', '2026-12-01 03:00', 'A+', '10 Mabini St.', 'Concepcion Uno', 'Marikina', 'Metro Manila'),
    ('M2602', 'BAUTISTA', 'LIZA', 'BERNAL', 'F', '1989-02-08', 'A+', '11 Rizal St.', 'Kapitolyo', 'Pasig', 'Metro Manila'),
    ('B2602', 'BAUTISTA', 'BABY GIRL', 'BERNAL', 'F', '2026-12-14 08:11', 'B+', '11 Rizal St.', 'Kapitolyo', 'Pasig', 'Metro Manila'),
    ('M2603', 'CASTILLO', 'ROWENA', 'CRUZ', 'F', '1990-03-15', 'B+', '12 Luna St.', 'San Roque', 'Antipolo', 'Rizal'),
    ('B2603', 'CASTILLO', 'BABY BOY', 'CRUZ', 'M', '2026-12-12 13:22', 'AB+', '12 Luna St.', 'San Roque', 'Antipolo', 'Rizal'),
    ('M2604', 'DIMAANO', 'JOANNA', 'DELOS REYES', 'F', '1991-04-22', 'AB+', '13 Bonifacio St.', 'San Isidro', 'Cainta', 'Rizal'),
    ('B2604', 'DIMAANO', 'BABY GIRL', 'DELOS REYES', 'F', '2026-12-10 18:33', 'O+', '13 Bonifacio St.', 'San Isidro', 'Cainta', 'Rizal'),
    ('M2605', 'ESGUERRA', 'MARICEL', 'ESPINO', 'F', '1992-05-02', 'O+', '14 Del Pilar St.', 'Teachers Village', 'Quezon City', 'Metro Manila'),
    ('B2605', 'ESGUERRA', 'BABY BOY', 'ESPINO', 'M', '2026-12-08 23:44', 'A+', '14 Del Pilar St.', 'Teachers Village', 'Quezon City', 'Metro Manila'),
    ('M2606', 'FAJARDO', 'KRISTINE', 'FLORES', 'F', '1993-06-09', 'A+', '15 Mabini St.', 'Concepcion Uno', 'Marikina', 'Metro Manila'),
    ('B2606', 'FAJARDO', 'BABY GIRL', 'FLORES', 'F', '2026-12-06 04:55', 'B+', '15 Mabini St.', 'Concepcion Uno', 'Marikina', 'Metro Manila'),
    ('M2607', 'GALVEZ', 'ANGELA', 'GARCIA', 'F', '1994-07-16', 'B+', '16 Rizal St.', 'Kapitolyo', 'Pasig', 'Metro Manila'),
    ('B2607', 'GALVEZ', 'BABY BOY', 'GARCIA', 'M', '2026-12-04 09:06', 'AB+', '16 Rizal St.', 'Kapitolyo', 'Pasig', 'Metro Manila'),
    ('M2608', 'HERRERA', 'DIANA', 'HIDALGO', 'F', '1995-08-23', 'AB+', '17 Luna St.', 'San Roque', 'Antipolo', 'Rizal'),
    ('B2608', 'HERRERA', 'BABY GIRL', 'HIDALGO', 'F', '2026-12-02 14:17', 'O+', '17 Luna St.', 'San Roque', 'Antipolo', 'Rizal'),
    ('M2609', 'ILAGAN', 'GRACE', 'IBARRA', 'F', '1996-09-03', 'O+', '18 Bonifacio St.', 'San Isidro', 'Cainta', 'Rizal'),
    ('B2609', 'ILAGAN', 'BABY BOY', 'IBARRA', 'M', '2026-12-15 19:28', 'A+', '18 Bonifacio St.', 'San Isidro', 'Cainta', 'Rizal'),
    ('M2610', 'JAVIER', 'HAZEL', 'JOSON', 'F', '1997-10-10', 'A+', '19 Del Pilar St.', 'Teachers Village', 'Quezon City', 'Metro Manila'),
    ('B2610', 'JAVIER', 'BABY GIRL', 'JOSON', 'F', '2026-12-13 00:39', 'B+', '19 Del Pilar St.', 'Teachers Village', 'Quezon City', 'Metro Manila'),
    ('M2611', 'LACSON', 'IRENE', 'LUNA', 'F', '1998-11-17', 'B+', '20 Mabini St.', 'Concepcion Uno', 'Marikina', 'Metro Manila'),
    ('B2611', 'LACSON', 'BABY BOY', 'LUNA', 'M', '2026-12-11 05:50', 'AB+', '20 Mabini St.', 'Concepcion Uno', 'Marikina', 'Metro Manila'),
    ('M2612', 'MANALO', 'JOY', 'MENDOZA', 'F', '1999-12-24', 'AB+', '21 Rizal St.', 'Kapitolyo', 'Pasig', 'Metro Manila'),
    ('B2612', 'MANALO', 'BABY GIRL', 'MENDOZA', 'F', '2026-12-09 10:01', 'O+', '21 Rizal St.', 'Kapitolyo', 'Pasig', 'Metro Manila'),
    ('M2613', 'NAVARRO', 'KAREN', 'NOBLE', 'F', '1988-01-04', 'O+', '22 Luna St.', 'San Roque', 'Antipolo', 'Rizal'),
    ('B2613', 'NAVARRO', 'BABY BOY', 'NOBLE', 'M', '2026-12-07 15:12', 'A+', '22 Luna St.', 'San Roque', 'Antipolo', 'Rizal'),
    ('M2614', 'OCAMPO', 'LORNA', 'ORTIZ', 'F', '1989-02-11', 'A+', '23 Bonifacio St.', 'San Isidro', 'Cainta', 'Rizal'),
    ('B2614', 'OCAMPO', 'BABY GIRL', 'ORTIZ', 'F', '2026-12-05 20:23', 'B+', '23 Bonifacio St.', 'San Isidro', 'Cainta', 'Rizal'),
    ('M2615', 'PADILLA', 'MIRA', 'PEREZ', 'F', '1990-03-18', 'B+', '24 Del Pilar St.', 'Teachers Village', 'Quezon City', 'Metro Manila'),
    ('B2615', 'PADILLA', 'BABY BOY', 'PEREZ', 'M', '2026-12-03 01:34', 'AB+', '24 Del Pilar St.', 'Teachers Village', 'Quezon City', 'Metro Manila'),
    ('M2616', 'QUIAMBAO', 'NENA', 'QUINTO', 'F', '1991-04-25', 'AB+', '25 Mabini St.', 'Concepcion Uno', 'Marikina', 'Metro Manila'),
    ('B2616', 'QUIAMBAO', 'BABY GIRL', 'QUINTO', 'F', '2026-12-01 06:45', 'O+', '25 Mabini St.', 'Concepcion Uno', 'Marikina', 'Metro Manila'),
    ('M2617', 'RAMIREZ', 'OLIVIA', 'REYES', 'F', '1992-05-05', 'O+', '26 Rizal St.', 'Kapitolyo', 'Pasig', 'Metro Manila'),
    ('B2617', 'RAMIREZ', 'BABY BOY', 'REYES', 'M', '2026-12-14 11:56', 'A+', '26 Rizal St.', 'Kapitolyo', 'Pasig', 'Metro Manila'),
    ('M2618', 'SALAZAR', 'PILAR', 'SORIANO', 'F', '1993-06-12', 'A+', '27 Luna St.', 'San Roque', 'Antipolo', 'Rizal'),
    ('B2618', 'SALAZAR', 'BABY GIRL', 'SORIANO', 'F', '2026-12-12 16:07', 'B+', '27 Luna St.', 'San Roque', 'Antipolo', 'Rizal'),
    ('M2619', 'TOLENTINO', 'ROSA', 'TAN', 'F', '1994-07-19', 'B+', '28 Bonifacio St.', 'San Isidro', 'Cainta', 'Rizal'),
    ('B2619', 'TOLENTINO', 'BABY BOY', 'TAN', 'M', '2026-12-10 21:18', 'AB+', '28 Bonifacio St.', 'San Isidro', 'Cainta', 'Rizal'),
    ('M2620', 'VILLANUEVA', 'SHEILA', 'UY', 'F', '1995-08-26', 'AB+', '29 Del Pilar St.', 'Teachers Village', 'Quezon City', 'Metro Manila'),
    ('B2620', 'VILLANUEVA', 'BABY GIRL', 'UY', 'F', '2026-12-08 02:29', 'O+', '29 Del Pilar St.', 'Teachers Village', 'Quezon City', 'Metro Manila')
ON CONFLICT DO NOTHING;

-- Out-patient follow-ups of discharged babies (admission numbers ending in "B").
INSERT INTO patient_data.tbmaster (hospnum, lastname, firstname, middlename, sex, birthdate, bloodtype, housestreet, barangay, town, province)
VALUES ('B2590', 'MARQUEZ', 'ELIJAH', 'SANTOS', 'M', '2026-11-02 04:20', 'A+', '5 Sampaguita St.', 'Kapitolyo', 'Pasig', 'Metro Manila'),
       ('B2591', 'VALDEZ', 'SOFIA', 'RAMOS', 'F', '2026-11-19 13:05', 'O+', '88 Ilang-Ilang St.', 'San Roque', 'Antipolo', 'Rizal'),
       ('B2592', 'CORPUZ', 'NATHAN', 'DIAZ', 'M', '2026-10-28 22:40', 'B+', '3 Kamagong St.', 'San Isidro', 'Cainta', 'Rizal')
ON CONFLICT DO NOTHING;

INSERT INTO patient_data.tbpatient (idnum, hospnum, admdate, roomid, accountnum, accountnumii, attendingdr1, admittingdr, stationid) VALUES
    ('2601', 'B2601', '2026-12-01 04:00', 'NICU-01', 'CO-100', NULL, 'D100', 'D103', 'DRA'),
    ('2701', 'M2601', '2026-12-01 03:00', 'OB-201', 'M2601', NULL, 'D103', 'D103', 'OBW'),
    ('2602', 'B2602', '2026-12-14 09:07', 'NICU-02', 'B2602', NULL, 'D101', 'D103', 'DRA'),
    ('2702', 'M2602', '2026-12-14 08:00', 'OB-202', 'M2602', NULL, 'D103', 'D103', 'OBW'),
    ('2603', 'B2603', '2026-12-12 14:14', 'NICU-03', 'B2603', NULL, 'D102', 'D103', 'DRA'),
    ('2703', 'M2603', '2026-12-12 13:00', 'OBW-01', 'M2603', NULL, 'D103', 'D103', 'OBW'),
    ('2604', 'B2604', '2026-12-10 19:21', 'NICU-04', 'B2604', NULL, 'D104', 'D103', 'DRA'),
    ('2704', 'M2604', '2026-12-10 18:00', 'OBW-02', 'M2604', NULL, 'D103', 'D103', 'OBW'),
    ('2605', 'B2605', '2026-12-08 00:28', 'NICU-05', 'CO-200', 'B2605', 'D100', 'D103', 'DRA'),
    ('2705', 'M2605', '2026-12-08 23:00', 'OBW-01', 'M2605', NULL, 'D103', 'D103', 'OBW'),
    ('2606', 'B2606', '2026-12-06 05:35', 'NICU-06', 'B2606', NULL, 'D101', 'D103', 'DRA'),
    ('2706', 'M2606', '2026-12-06 04:00', 'OBW-02', 'M2606', NULL, 'D103', 'D103', 'OBW'),
    ('2607', 'B2607', '2026-12-04 10:42', 'NICU-07', 'B2607', NULL, 'D102', 'D103', 'DRA'),
    ('2608', 'B2608', '2026-12-02 15:49', 'NICU-08', 'B2608', NULL, 'D104', 'D103', 'DRA'),
    ('2609', 'B2609', '2026-12-15 20:56', 'IMC-01', 'CO-100', NULL, 'D100', 'D103', 'DRA'),
    ('2610', 'B2610', '2026-12-13 01:03', 'IMC-02', 'B2610', NULL, 'D101', 'D103', 'DRA'),
    ('2611', 'B2611', '2026-12-11 06:10', 'IMC-03', 'B2611', NULL, 'D102', 'D103', 'DRA'),
    ('2612', 'B2612', '2026-12-09 11:17', 'IMC-04', 'B2612', NULL, 'D104', 'D103', 'DRA'),
    ('2613', 'B2613', '2026-12-07 16:24', 'IMC-05', 'CO-200', 'B2613', 'D100', 'D103', 'DRA'),
    ('2614', 'B2614', '2026-12-05 21:31', 'IMC-06', 'B2614', NULL, 'D101', 'D103', 'DRA'),
    ('2615', 'B2615', '2026-12-03 02:38', 'NUR-01', 'B2615', NULL, 'D102', 'D103', 'DRA'),
    ('2616', 'B2616', '2026-12-01 07:45', 'NUR-02', 'B2616', NULL, 'D104', 'D103', 'DRA'),
    ('2617', 'B2617', '2026-12-14 12:52', 'NUR-03', 'CO-100', NULL, 'D100', 'D103', 'DRA'),
    ('2618', 'B2618', '2026-12-12 17:59', 'NUR-04', 'B2618', NULL, 'D101', 'D103', 'DRA'),
    ('2619', 'B2619', '2026-12-10 22:06', 'NUR-05', 'B2619', NULL, 'D102', 'D103', 'DRA'),
    ('2620', 'B2620', '2026-12-08 03:13', 'NUR-06', 'B2620', NULL, 'D104', 'D103', 'DRA')
ON CONFLICT DO NOTHING;

INSERT INTO patient_data.tbpatient2 (idnum) VALUES
    ('2601'),
    ('2701'),
    ('2602'),
    ('2702'),
    ('2603'),
    ('2703'),
    ('2604'),
    ('2704'),
    ('2605'),
    ('2705'),
    ('2606'),
    ('2706'),
    ('2607'),
    ('2608'),
    ('2609'),
    ('2610'),
    ('2611'),
    ('2612'),
    ('2613'),
    ('2614'),
    ('2615'),
    ('2616'),
    ('2617'),
    ('2618'),
    ('2619'),
    ('2620')
ON CONFLICT DO NOTHING;

INSERT INTO patient_data.tbpatienthistory (idnum, admittingdiagnosis, chiefcomplaint) VALUES
    ('2601', 'PRETERM, 32 WEEKS AOG', 'POOR SUCK'),
    ('2602', 'NEONATAL JAUNDICE', 'YELLOWISH SKIN'),
    ('2603', 'RESPIRATORY DISTRESS SYNDROME', 'GRUNTING'),
    ('2604', 'NEONATAL SEPSIS, PROBABLE', 'FEVER'),
    ('2605', 'LOW BIRTH WEIGHT', 'SMALL FOR DATES'),
    ('2606', 'TRANSIENT TACHYPNEA OF THE NEWBORN', 'FAST BREATHING'),
    ('2607', 'HYPOGLYCEMIA', 'JITTERINESS'),
    ('2608', 'MECONIUM ASPIRATION', 'MECONIUM-STAINED FLUID'),
    ('2609', 'PRETERM, 32 WEEKS AOG', 'POOR SUCK'),
    ('2610', 'NEONATAL JAUNDICE', 'YELLOWISH SKIN'),
    ('2611', 'RESPIRATORY DISTRESS SYNDROME', 'GRUNTING'),
    ('2612', 'NEONATAL SEPSIS, PROBABLE', 'FEVER'),
    ('2613', 'LOW BIRTH WEIGHT', 'SMALL FOR DATES'),
    ('2614', 'TRANSIENT TACHYPNEA OF THE NEWBORN', 'FAST BREATHING'),
    ('2615', 'HYPOGLYCEMIA', 'JITTERINESS'),
    ('2616', 'MECONIUM ASPIRATION', 'MECONIUM-STAINED FLUID'),
    ('2617', 'PRETERM, 32 WEEKS AOG', 'POOR SUCK'),
    ('2618', 'NEONATAL JAUNDICE', 'YELLOWISH SKIN'),
    ('2619', 'RESPIRATORY DISTRESS SYNDROME', 'GRUNTING'),
    ('2620', 'NEONATAL SEPSIS, PROBABLE', 'FEVER')
ON CONFLICT DO NOTHING;

INSERT INTO patient_data.tboutpatient (idnum, hospnum, admdate, accountnum, attendingdr1, stationid)
VALUES ('OP2590B', 'B2590', '2026-12-14 09:30', 'B2590', 'D102', 'DRA'),
       ('OP2591B', 'B2591', '2026-12-15 10:15', 'B2591', 'D100', 'DRA'),
       ('OP2592B', 'B2592', '2026-12-16 08:45', 'CO-200', 'D102', 'DRA')
ON CONFLICT DO NOTHING;
INSERT INTO patient_data.tboutpatienthistory (idnum, admittingdiagnosis, chiefcomplaint)
VALUES ('OP2590B', 'FOLLOW-UP, PRETERM', 'WEIGHT CHECK'), ('OP2591B', 'FOLLOW-UP, JAUNDICE', 'BILIRUBIN CHECK'),
       ('OP2592B', 'FOLLOW-UP, SEPSIS', 'COMPLETION OF ANTIBIOTICS')
ON CONFLICT DO NOTHING;
