-- Catalogue rows for the tests of the shared look-ups and checks. Rows that
-- a test is about are inserted by the test itself.

INSERT INTO build_file.tbcoroomclass (roomclassid, description, rate)
VALUES ('C', 'PRIVATE', 5000)
ON CONFLICT DO NOTHING;
INSERT INTO build_file.tbcoroom (roomid, roomclassid, stationid, rate, description)
VALUES ('PRV-1', 'C', 'DRA', 5000, 'PRIVATE ROOM 1')
ON CONFLICT DO NOTHING;

INSERT INTO build_file.tbcocompany (accountnum, company, class)
VALUES ('HMO1', 'CAREWELL HMO', 'P'), ('EMP', 'EMPLOYEES MEDICINE', 'S')
ON CONFLICT DO NOTHING;

INSERT INTO station.tbnursepatienttype (idnum, patientkind, isspecial, pravino)
VALUES ('A-1', 'I', '0', '0'), ('A-2', 'I', '9', 'JC'), ('O-1B', 'O', '0', '0')
ON CONFLICT DO NOTHING;

INSERT INTO build_file.tbcoratebyclass (revenueid, itemid, roomclassid, rate, hmorate)
VALUES ('LB', 'CBC', 'C', 350, 300), ('LB', 'CBC', 'B', 300, 250), ('LB', 'NULLRATE', 'C', NULL, NULL)
ON CONFLICT DO NOTHING;

INSERT INTO build_file.tbcodoctor (doctorid, lastname, firstname)
VALUES ('D01', 'VILLANUEVA', 'ROSA')
ON CONFLICT DO NOTHING;
INSERT INTO build_file.tbcodoctorrate (doctorid, rateclass, amount)
VALUES ('D01', 'C', 1000), ('D01', 'B', 750.25)
ON CONFLICT DO NOTHING;

INSERT INTO inventory.tbinvpackage (packageid, description, ratea, rateb, ratec, rated, ratee)
VALUES ('P1', 'NORMAL NEWBORN', 1500, 1250.5, NULL, 0.75, -20)
ON CONFLICT DO NOTHING;

INSERT INTO build_file.tbcoadmpackage (packageid, package)
VALUES ('NB1', 'NEWBORN CARE PACKAGE')
ON CONFLICT DO NOTHING;
INSERT INTO build_file.tbexecpackagecode (packageid, description)
VALUES ('EX1', 'GOLD')
ON CONFLICT DO NOTHING;

INSERT INTO build_file.tbcolabexam (labexamid, description, stat, isprofile, isprocedure, openquantity, maxqty)
VALUES ('CBC', 'COMPLETE BLOOD COUNT', NULL, false, NULL, NULL, NULL),
       ('PLT', 'PLATELET COUNT', '', false, NULL, NULL, NULL),
       ('HGB', 'HEMOGLOBIN', NULL, false, NULL, NULL, NULL),
       ('PROF1', 'NEWBORN PROFILE', NULL, true, NULL, NULL, NULL),
       ('STATX', 'BLOOD GAS', 'Y', false, NULL, NULL, NULL),
       ('ROUTX', 'LIPID PANEL', 'N', false, NULL, NULL, NULL),
       ('MAXQ', 'GLUCOSE MONITORING', NULL, false, 1, 1, NULL),
       ('MAXQ5', 'CAPILLARY GLUCOSE', NULL, false, 1, 1, 5),
       ('MAXQ0', 'SERUM GLUCOSE', NULL, false, 1, 0, 5)
ON CONFLICT DO NOTHING;
INSERT INTO build_file.tbcoxrayexam (xrayexamid, description, isprocedure, openquantity, maxqty)
VALUES ('CXR', 'CHEST X-RAY', 1, 1, 3)
ON CONFLICT DO NOTHING;
INSERT INTO build_file.tbcoultraexam (ultraexamid, description, isprocedure, openquantity, maxqty)
VALUES ('CRAN', 'CRANIAL ULTRASOUND', NULL, 1, 4)
ON CONFLICT DO NOTHING;
INSERT INTO build_file.tbcospecimen (specimencode, description)
VALUES ('BLD', 'BLOOD'), ('URN', 'URINE')
ON CONFLICT DO NOTHING;
INSERT INTO build_file.tbcolabexamspecimen (labexamid, specimencode)
VALUES ('CBC', 'BLD'), ('HGB', 'BLD'), ('HGB', 'URN')
ON CONFLICT DO NOTHING;
INSERT INTO build_file.tbcolabprofileexam (profileid, labexamid, sortorder)
VALUES ('PROF1', 'CBC', 1), ('PROF1', 'PLT', 2)
ON CONFLICT DO NOTHING;

INSERT INTO inventory.tbinvlocation (locationid, description, inventorytype)
VALUES ('PHARM', 'PHARMACY', 'M'), ('CSR', 'CENTRAL SUPPLY', 'C'), ('NOTYPE', 'STORE ROOM', NULL)
ON CONFLICT DO NOTHING;
INSERT INTO build_file.tbcorevenuecode (revenueid, description, locationid, drcr, stockcardrevenueid)
VALUES ('PH', 'PHARMACY', 'PHARM', 'D', 'PH'), ('CS', 'CENTRAL SUPPLY', 'CSR', 'D', 'CS'),
       ('MS', 'MISCELLANEOUS', '', 'P', NULL), ('OX', 'OXYGEN', NULL, 'P', NULL)
ON CONFLICT DO NOTHING;
INSERT INTO build_file.tbcootherrevenue (otherrevenueid, description, othersectionid, sectionid)
VALUES ('NR01', 'DOCTORS MEAL', 'NR', '  PRC  '), ('NR02', 'EXTRA MEAL', 'NR', 'MEA'),
       ('OT01', 'PROCESSING FEE', 'OT', 'PRC')
ON CONFLICT DO NOTHING;
INSERT INTO build_file.tbcoarcode (revenueid, locationid, kind, arcode)
VALUES ('PH', 'DRA', '1', 'AR-PH-1'), ('PH', 'DRA', '2', NULL)
ON CONFLICT DO NOTHING;
INSERT INTO build_file.tbcodoctorbill (doctorid, status, amount)
VALUES ('D01', 1, 500)
ON CONFLICT DO NOTHING;
INSERT INTO build_file.tbcopnf (itemid, description)
VALUES ('PARA250', 'PARACETAMOL 250MG/5ML')
ON CONFLICT DO NOTHING;
INSERT INTO station.tbnurchargeslip (chargeslip)
SELECT 10452 WHERE NOT EXISTS (SELECT 1 FROM station.tbnurchargeslip);
