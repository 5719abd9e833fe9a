-- Demo rows for the shared look-ups and checks: rates by class, packages,
-- HMO rates, revenue codes and locations, credit lines, PhilHealth
-- membership and the CF4 start, pending room transfers, discharge notices
-- and precautions. Self-contained: the patients and admissions it needs are
-- made-up ones numbered "D-", added only when missing.

-- Rooms and their rate classes.
INSERT INTO build_file.tbcoroomclass (roomclassid, description, rate)
VALUES ('A', 'NICU', 3500), ('B', 'NURSERY', 1800), ('C', 'PRIVATE', 5000)
ON CONFLICT DO NOTHING;
INSERT INTO build_file.tbcoroom (roomid, roomclassid, stationid, rate, description)
VALUES ('D-NICU1', 'A', 'DRA', 3500, 'NICU BED 1'), ('D-NUR1', 'B', 'DRA', 1800, 'NURSERY CRIB 1'),
       ('D-PRV1', 'C', 'DRA', 5000, 'PRIVATE ROOM 1')
ON CONFLICT DO NOTHING;

-- Guarantors: a company, an HMO (class P) and the employees' medicine account (class S).
INSERT INTO build_file.tbcocompany (accountnum, company, class)
VALUES ('D-ACME', 'ACME MANUFACTURING CORP.', 'C'), ('D-HMO', 'CAREWELL HEALTH PLAN', 'P'),
       ('D-EMP', 'EMPLOYEES MEDICINE ACCOUNT', 'S')
ON CONFLICT DO NOTHING;

-- Patients and admissions.
INSERT INTO patient_data.tbmaster (hospnum, lastname, firstname, middlename, sex, birthdate)
VALUES ('D-H01', 'MAGBANUA', 'BABY BOY', 'SORIANO', 'M', '2026-12-12 03:20'),
       ('D-H02', 'QUINTOS', 'BABY GIRL', 'ARELLANO', 'F', '2026-12-13 11:05'),
       ('D-H03', 'VILLAROSA', 'BABY BOY', 'PADILLA', 'M', '2026-12-14 22:40'),
       ('D-H04', 'SALCEDO', 'BABY GIRL', 'LUMBAO', 'F', '2026-12-15 08:10')
ON CONFLICT DO NOTHING;
INSERT INTO patient_data.tbpatient (idnum, hospnum, admdate, roomid, accountnum, accountnumii, stationid)
VALUES ('D-1001', 'D-H01', '2026-12-12 03:45', 'D-NICU1', 'D-H01', NULL, 'DRA'),
       ('D-1002', 'D-H02', '2026-12-13 11:30', 'D-NUR1', 'D-ACME', 'D-H02', 'DRA'),
       ('D-1003', 'D-H03', '2026-12-14 23:00', 'D-PRV1', 'D-HMO', NULL, 'DRA'),
       ('D-1004', 'D-H01', '2025-12-31 21:15', 'D-NUR1', 'D-H01', NULL, 'DRA')
ON CONFLICT DO NOTHING;
INSERT INTO patient_data.tboutpatient (idnum, hospnum, admdate, accountnum, stationid, ratetype)
VALUES ('D-2001B', 'D-H04', '2026-12-15 08:30', 'D-H04', 'DRA', 'B')
ON CONFLICT DO NOTHING;

-- Admission details: credit lines, cash basis, packages, VIP.
INSERT INTO build_file.tbexecpackagecode (packageid, description)
VALUES ('D-EXG', 'GOLD NEWBORN')
ON CONFLICT DO NOTHING;
INSERT INTO build_file.tbcoadmpackage (packageid, package)
VALUES ('D-NBP', 'NORMAL NEWBORN CARE')
ON CONFLICT DO NOTHING;
INSERT INTO patient_data.tbpatient2 (idnum, okeydrav, patientsmed, packageid, transplantid, dialysisid, vip, creditline)
VALUES ('D-1001', true, false, 'D-EXG', '0', '0', false, 20000),
       ('D-1002', false, true, 'D-NBP', '0', '0', false, 5000),
       ('D-1003', true, false, NULL, '0', '1', true, 15000),
       ('D-1004', true, false, NULL, NULL, NULL, false, 10000)
ON CONFLICT DO NOTHING;
INSERT INTO patient_data.tbpatienthistory (idnum, admittingdiagnosis, chiefcomplaint, precautions)
VALUES ('D-1001', 'PRETERM, 33 WEEKS', 'RESPIRATORY DISTRESS', 'CONTACT PRECAUTIONS'),
       ('D-1003', 'NEONATAL JAUNDICE', 'YELLOWISH SKIN', 'FALL RISK')
ON CONFLICT DO NOTHING;
INSERT INTO patient_data.tboutpatienthistory (idnum, precautions)
VALUES ('D-2001B', 'ISOLATION')
ON CONFLICT DO NOTHING;

-- Station patient types: an out-patient of type 0 and a special patient.
INSERT INTO station.tbnursepatienttype (idnum, patientkind, isspecial, pravino)
VALUES ('D-1001', 'I', '0', '0'), ('D-1003', 'I', '9', 'JC'), ('D-2001B', 'O', '0', '0')
ON CONFLICT DO NOTHING;

-- PhilHealth: members, one of them admitted before the CF4 start date.
INSERT INTO patient_data.tbpatientphic (idnum, phicnumber, membertype, validuntil)
VALUES ('D-1001', '19-051234567-8', 'M', '2027-06-30'), ('D-1004', '19-051234567-8', 'M', '2027-06-30'),
       ('D-2001B', '02-998877665-1', 'D', NULL)
ON CONFLICT DO NOTHING;
INSERT INTO build_file.tbcopnf (itemid, description)
VALUES ('D-PARA', 'PARACETAMOL 120MG/5ML SYRUP'), ('D-AMPI', 'AMPICILLIN 250MG VIAL')
ON CONFLICT DO NOTHING;

-- Laboratory, x-ray and ultrasound exams with specimens and a profile.
INSERT INTO build_file.tbcolabexam (labexamid, description, stat, isprofile, isprocedure, openquantity, maxqty)
VALUES ('D-CBC', 'COMPLETE BLOOD COUNT', NULL, false, NULL, NULL, NULL),
       ('D-PLT', 'PLATELET COUNT', NULL, false, NULL, NULL, NULL),
       ('D-BLT', 'BLOOD TYPING', NULL, false, NULL, NULL, NULL),
       ('D-ABG', 'ARTERIAL BLOOD GAS', 'Y', false, NULL, NULL, NULL),
       ('D-LIP', 'LIPID PROFILE', 'N', false, NULL, NULL, NULL),
       ('D-CBG', 'CAPILLARY BLOOD GLUCOSE', NULL, false, 1, 1, 8),
       ('D-NBS', 'NEWBORN SCREENING PANEL', NULL, true, NULL, NULL, NULL)
ON CONFLICT DO NOTHING;
INSERT INTO build_file.tbcospecimen (specimencode, description)
VALUES ('D-BLD', 'WHOLE BLOOD'), ('D-SER', 'SERUM'), ('D-URN', 'URINE')
ON CONFLICT DO NOTHING;
INSERT INTO build_file.tbcolabexamspecimen (labexamid, specimencode)
VALUES ('D-CBC', 'D-BLD'), ('D-BLT', 'D-BLD'), ('D-BLT', 'D-SER')
ON CONFLICT DO NOTHING;
INSERT INTO build_file.tbcolabprofileexam (profileid, labexamid, sortorder)
VALUES ('D-NBS', 'D-CBC', 1), ('D-NBS', 'D-PLT', 2), ('D-NBS', 'D-BLT', 3)
ON CONFLICT DO NOTHING;
INSERT INTO build_file.tbcoxrayexam (xrayexamid, description, isprocedure, openquantity, maxqty)
VALUES ('D-CXR', 'CHEST AP', 1, 1, 3), ('D-BAB', 'BABYGRAM', NULL, NULL, NULL)
ON CONFLICT DO NOTHING;
INSERT INTO build_file.tbcoultraexam (ultraexamid, description, isprocedure, openquantity, maxqty)
VALUES ('D-CRU', 'CRANIAL ULTRASOUND', 1, 1, 2)
ON CONFLICT DO NOTHING;

-- Prices by rate class (F for special patients) with HMO prices.
INSERT INTO build_file.tbcoratebyclass (revenueid, itemid, roomclassid, rate, hmorate)
VALUES ('LB', 'D-CBC', 'A', 450, 380), ('LB', 'D-CBC', 'B', 400, 340), ('LB', 'D-CBC', 'C', 520, 440),
       ('LB', 'D-CBC', 'F', 300, 300),
       ('LB', 'D-PLT', 'A', 250, 210), ('LB', 'D-PLT', 'B', 220, 190), ('LB', 'D-PLT', 'C', 280, 240),
       ('LB', 'D-BLT', 'A', 180, 150), ('LB', 'D-BLT', 'B', 160, 140), ('LB', 'D-BLT', 'C', 200, 170),
       ('XR', 'D-CXR', 'A', 850, 720), ('XR', 'D-CXR', 'B', 780, 660), ('XR', 'D-CXR', 'C', 950, 800),
       ('US', 'D-CRU', 'A', 2400, 2000), ('US', 'D-CRU', 'B', 2200, 1850), ('US', 'D-CRU', 'C', 2700, 2300)
ON CONFLICT DO NOTHING;

-- A neonatologist with fees per class and an active doctor's bill.
INSERT INTO build_file.tbcodoctor (doctorid, lastname, firstname, specialty)
VALUES ('D-DR1', 'ESTRELLA', 'MARICEL', 'NEONATOLOGY')
ON CONFLICT DO NOTHING;
INSERT INTO build_file.tbcodoctorrate (doctorid, rateclass, amount)
VALUES ('D-DR1', 'A', 1500), ('D-DR1', 'B', 1200), ('D-DR1', 'C', 2000)
ON CONFLICT DO NOTHING;
INSERT INTO build_file.tbcodoctorbill (doctorid, status, amount)
VALUES ('D-DR1', 1, 1500)
ON CONFLICT DO NOTHING;

-- Packages with their rates A to E.
INSERT INTO inventory.tbinvpackage (packageid, description, ratea, rateb, ratec, rated, ratee)
VALUES ('D-PK1', 'NORMAL NEWBORN PACKAGE', 1500, 1350, 1800, 1200, 1000),
       ('D-PK2', 'PHOTOTHERAPY PACKAGE', 4500, 4200, 5200, 3900, 3500)
ON CONFLICT DO NOTHING;

-- Revenue codes, their locations and AR codes.
INSERT INTO inventory.tbinvlocation (locationid, description, inventorytype)
VALUES ('20', 'MAIN PHARMACY', 'M'), ('21', 'CENTRAL SUPPLY ROOM', 'C')
ON CONFLICT DO NOTHING;
INSERT INTO build_file.tbcorevenuecode (revenueid, description, locationid, drcr, stockcardrevenueid)
VALUES ('PH', 'PHARMACY', '20', 'D', 'PH'), ('CS', 'CENTRAL SUPPLY', '21', 'D', 'CS'),
       ('LB', 'LABORATORY', NULL, 'D', NULL), ('XR', 'X-RAY', NULL, 'D', NULL),
       ('US', 'ULTRASOUND', NULL, 'D', NULL), ('OX', 'OXYGEN', NULL, 'P', NULL),
       ('NR', 'DOCTORS MEALS', NULL, 'P', NULL)
ON CONFLICT DO NOTHING;
INSERT INTO build_file.tbcootherrevenue (otherrevenueid, description, othersectionid, sectionid)
VALUES ('D-NR1', 'DOCTORS MEAL - BREAKFAST', 'NR', 'PRC'), ('D-NR2', 'EXTRA MEAL', 'NR', 'MEA')
ON CONFLICT DO NOTHING;
INSERT INTO build_file.tbcoarcode (revenueid, locationid, kind, arcode)
VALUES ('PH', 'DRA', '1', '1130-PH'), ('PH', 'DRA', '2', '1131-PH'), ('CS', 'DRA', '1', '1130-CS'),
       ('LB', 'DRA', '1', '1130-LB')
ON CONFLICT DO NOTHING;
INSERT INTO inventory.tbinvswitch (idkey, keyvalue) VALUES ('89', 1) ON CONFLICT DO NOTHING;
INSERT INTO station.tbnurchargeslip (chargeslip)
SELECT 1 WHERE NOT EXISTS (SELECT 1 FROM station.tbnurchargeslip);

-- What is billed and what the station requested but is not yet charged
-- (D-1002 is close to its credit line of 5000).
INSERT INTO billing.tbbilldailybill (idnum, refnum, revenueid, itemid, amount, transdate)
SELECT v.idnum, v.refnum, v.revenueid, v.itemid, v.amount, v.transdate::timestamp
FROM (VALUES ('D-1001', 'D-C0001', 'LB', 'D-CBC', 450.00, '2026-12-12 06:00'),
             ('D-1002', 'D-C0002', 'PH', 'D-AMPI', 2100.50, '2026-12-13 13:00'),
             ('D-1002', 'D-C0003', 'LB', 'D-CBC', 2400.40, '2026-12-14 08:00')) v(idnum, refnum, revenueid, itemid, amount, transdate)
WHERE NOT EXISTS (SELECT 1 FROM billing.tbbilldailybill b WHERE b.refnum = v.refnum);
INSERT INTO station.tbnurselogbook (requestnum, idnum, revenueid, itemid, description, quantity, amount,
                                    recordstatus, requestdate, stationid, userid)
SELECT v.requestnum, v.idnum, 'LB', v.itemid, v.description, 1, v.amount, '', v.requestdate::timestamp, 'DRA', 'N01'
FROM (VALUES ('D-R0001', 'D-1002', 'D-PLT', 'PLATELET COUNT', 220.00, '2026-12-15 07:30'),
             ('D-R0002', 'D-1001', 'D-BLT', 'BLOOD TYPING', 180.00, '2026-12-15 09:10')) v(requestnum, idnum, itemid, description, amount, requestdate)
WHERE NOT EXISTS (SELECT 1 FROM station.tbnurselogbook l WHERE l.requestnum = v.requestnum);
INSERT INTO billing.tbcashassessment (idnum, refnum, revenueid, itemid, amount)
SELECT 'D-2001B', 'D-CA001', 'NU', 'D-THY', 1800
WHERE NOT EXISTS (SELECT 1 FROM billing.tbcashassessment WHERE refnum = 'D-CA001');

-- A pending room transfer, an open discharge notice and a maintained room.
INSERT INTO station.tbroomtransferrequest (idnum, roomid, recordstatus, requestdate)
SELECT 'D-1002', 'D-PRV1', 'P', '2026-12-15 10:00'
WHERE NOT EXISTS (SELECT 1 FROM station.tbroomtransferrequest WHERE idnum = 'D-1002');
INSERT INTO station.tbnursedischargenotice (idnum, recordstatus, noticedate, remarks)
SELECT 'D-1003', 'P', '2026-12-15 14:00', 'MAY GO HOME TOMORROW'
WHERE NOT EXISTS (SELECT 1 FROM station.tbnursedischargenotice WHERE idnum = 'D-1003');
INSERT INTO station.tbnursemaintainedroom (idnum, roomid)
SELECT 'D-1001', 'D-NUR1'
WHERE NOT EXISTS (SELECT 1 FROM station.tbnursemaintainedroom WHERE idnum = 'D-1001');
INSERT INTO station.tbnurseclearance (idnum, deptcode, cleardate, clearedby)
VALUES ('D-1003', 'PH', '2026-12-15 15:00', 'N01'), ('D-1003', 'LB', NULL, NULL)
ON CONFLICT DO NOTHING;
