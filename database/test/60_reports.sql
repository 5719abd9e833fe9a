-- Fixture of the report and print-out tests: diets, the station's stock
-- locations and items, a few log-book requests, stock movements, charges and
-- laboratory results of the test babies A-1 and A-2.

INSERT INTO build_file.tbcodiet (dietid, diet) VALUES ('BM', 'BREAST MILK ON DEMAND'), ('NPO', 'NOTHING PER ORAL')
ON CONFLICT DO NOTHING;
UPDATE patient_data.tbpatient2 SET dietid = 'BM' WHERE idnum = 'A-1';

INSERT INTO inventory.tbinvlocation (locationid, description, inventorytype)
VALUES ('DRAVM', 'NICU MEDICINE CABINET', 'M'), ('DRAVS', 'NICU SUPPLY ROOM', 'C')
ON CONFLICT DO NOTHING;
INSERT INTO build_file.tbcorevenuecode (revenueid, description, locationid, drcr, stockcardrevenueid)
VALUES ('FM', 'DRAV MEDICINES', 'DRAVM', 'D', 'FM'), ('FF', 'DRAV SUPPLIES', 'DRAVS', 'D', 'FF'),
       ('LB', 'LABORATORY', NULL, 'D', NULL)
ON CONFLICT DO NOTHING;
-- Active for the nursery: FF, FM and PH; CS is inactive, MS has no location.
UPDATE build_file.tbcorevenuecode SET recordstatus = 'A', nuractive = 'Y' WHERE revenueid IN ('FF', 'FM', 'PH', 'MS');
UPDATE build_file.tbcorevenuecode SET recordstatus = 'I', nuractive = 'Y' WHERE revenueid = 'CS';

INSERT INTO inventory.tbinvmaster (itemid, description, genericname, unit, isdrug, recordstatus) VALUES
    ('AMPI250', 'AMPICILLIN 250MG VIAL', 'AMPICILLIN', 'VIAL', true, 'A'),
    ('AMIK100', 'AMIKACIN 100MG/2ML', 'AMIKACIN', 'VIAL', true, 'A'),
    ('OLDDRUG', 'AMPICILLIN 500MG (DISCONTINUED)', 'AMPICILLIN', 'VIAL', true, 'I'),
    ('OGT5', 'FEEDING TUBE FR 5', NULL, 'PC', false, 'A')
ON CONFLICT DO NOTHING;

-- Rows without a natural key are replaced, so the file can be applied again.
DELETE FROM inventory.tbinvstockcard WHERE refnum IN ('DR-1', 'DR-2', 'DR-3', 'C-1', 'C-2', 'C-3');
DELETE FROM station.tbnurselogbook WHERE requestnum IN ('R-1', 'R-2', 'R-3');
DELETE FROM billing.tbbilldailybill WHERE idnum = 'A-1' AND refnum IN ('C-1', 'L-1');
DELETE FROM laboratory.tblabresult WHERE idnum = 'A-1' AND requestnum = 'R-1';
INSERT INTO inventory.tbinvstockcard (idnum, refnum, locationid, itemid, quantity, amount, transdate) VALUES
    (NULL, 'DR-1', 'DRAVM', 'AMPI250', 20, 0, '2026-11-30 08:00'),
    ('A-1', 'C-1', 'DRAVM', 'AMPI250', -4, 480, '2026-12-10 09:00'),
    ('A-2', 'C-2', 'DRAVM', 'AMPI250', -2, 240, '2026-12-12 09:00'),
    (NULL, 'DR-2', 'DRAVM', 'AMPI250', 10, 0, '2026-12-12 10:00'),
    (NULL, 'DR-3', 'DRAVS', 'OGT5', 30, 0, '2026-12-01 08:00'),
    ('A-1', 'C-3', 'DRAVS', 'OGT5', -1, 45, '2026-12-11 07:00');

INSERT INTO station.tbnurselogbook (requestnum, idnum, revenueid, itemid, description, quantity, amount,
                                    recordstatus, requestdate, stationid, userid, processby, processdate) VALUES
    ('R-1', 'A-1', 'LB', 'CBC', 'COMPLETE BLOOD COUNT', 1, 350, 'X', '2026-12-10 08:00', 'DRA', 'N01', 'LB01', '2026-12-10 10:00'),
    ('R-2', 'A-1', 'LB', 'HGB', 'HEMOGLOBIN', 1, 150, '', '2026-12-13 08:00', 'DRA', 'N01', NULL, NULL),
    ('R-3', 'A-2', 'LB', 'CBC', 'COMPLETE BLOOD COUNT', 1, 300, 'X', '2026-12-11 08:00', 'DRA', 'N01', 'LB01', '2026-12-11 09:00');

INSERT INTO billing.tbbilldailybill (idnum, refnum, revenueid, itemid, quantity, amount, transdate) VALUES
    ('A-1', 'C-1', 'FM', 'AMPI250', 4, 480, '2026-12-10 09:00'),
    ('A-1', 'L-1', 'LB', 'CBC', 1, 350, '2026-12-10 10:00');

INSERT INTO laboratory.tblabresult (idnum, requestnum, sectionid, examid, examname, result, unit, normalvalues, flag,
                                    sortorder, resultdate, medtech, releasedate, stationid, receivedate, receivedby) VALUES
    ('A-1', 'R-1', 'HE', 'HGB', 'HEMOGLOBIN', '171', 'g/L', '145 - 225', NULL, 1, '2026-12-10 10:00', 'TEST MEDTECH, RMT',
     '2026-12-10 10:30', 'DRA', '2026-12-10 11:00', 'N01'),
    ('A-1', 'R-1', 'CH', 'GLU', 'BLOOD GLUCOSE', '2.1', 'mmol/L', '2.6 - 7.0', 'L', 1, '2026-12-10 10:00', 'TEST MEDTECH, RMT',
     '2026-12-10 10:30', 'DRA', NULL, NULL);
