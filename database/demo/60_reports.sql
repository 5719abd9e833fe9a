-- Demo rows for the station's reports and print-outs: diets, the day's
-- discharges and notices, the log book of December, the station's medicine
-- cabinet and supply room with their stock cards, charges for the ledger and
-- laboratory results released to and received by the station.

INSERT INTO build_file.tbcodiet (dietid, diet) VALUES
    ('BM', 'BREAST MILK ON DEMAND'),
    ('EBM-OGT', 'EXPRESSED BREAST MILK 5 ML EVERY 3 HOURS VIA OGT'),
    ('F20', 'INFANT FORMULA 20 KCAL/OZ, 30 ML EVERY 3 HOURS'),
    ('NPO', 'NOTHING PER ORAL (NPO), IV FLUIDS')
ON CONFLICT DO NOTHING;
UPDATE patient_data.tbpatient2 p2 SET dietid = v.dietid
  FROM (VALUES ('2601', 'EBM-OGT'), ('2602', 'BM'), ('2603', 'NPO'), ('2604', 'F20'), ('2605', 'EBM-OGT'),
               ('2606', 'BM'), ('2609', 'NPO'), ('2610', 'BM'), ('2611', 'F20'), ('2612', 'BM'),
               ('2613', 'F20'), ('2614', 'BM'), ('2615', 'BM'), ('2617', 'F20'), ('2618', 'BM')) v(idnum, dietid)
 WHERE p2.idnum = v.idnum AND p2.dietid IS NULL;

-- Babies who went home this month, two of them today.
UPDATE patient_data.tbpatient SET dcrdate = '2026-12-09 11:00' WHERE idnum = '2616' AND dcrdate IS NULL;
UPDATE patient_data.tbpatient SET dcrdate = '2026-12-12 15:30' WHERE idnum = '2615' AND dcrdate IS NULL;
UPDATE patient_data.tbpatient SET dcrdate = station.getdate()::date + time '10:30' WHERE idnum = '2607' AND dcrdate IS NULL;
UPDATE patient_data.tbpatient SET dcrdate = station.getdate()::date + time '08:15' WHERE idnum = '2608' AND dcrdate IS NULL;
INSERT INTO station.tbnursedischargenotice (idnum, recordstatus, noticedate, userid, remarks, cleardate, clearedby)
SELECT v.idnum, v.status, v.noticedate, 'N01', v.remarks, v.cleared, CASE WHEN v.cleared IS NOT NULL THEN 'N01' END
  FROM (VALUES ('2607', 'P', station.getdate()::date + time '07:00', 'CLEARED BY ALL DEPARTMENTS',
                station.getdate()::date + time '08:30'),
               ('2608', 'P', station.getdate()::date + time '06:30', 'CLEARED BY ALL DEPARTMENTS',
                station.getdate()::date + time '08:00'),
               ('2606', 'F', station.getdate()::date + time '09:00', 'FINAL NOTICE SENT TO BILLING', NULL::timestamp),
               ('2613', 'P', station.getdate()::date + time '09:45', 'MAY GO HOME THIS AFTERNOON', NULL),
               ('2604', 'P', station.getdate()::date - 1 + time '16:00', 'FOR COMPLETION OF ANTIBIOTICS', NULL))
       v(idnum, status, noticedate, remarks, cleared)
 WHERE NOT EXISTS (SELECT 1 FROM station.tbnursedischargenotice n WHERE n.idnum = v.idnum);

-- Revenues the nursery uses, with the station's own stock locations.
INSERT INTO inventory.tbinvlocation (locationid, description, inventorytype)
VALUES ('DRAVM', 'NICU MEDICINE CABINET', 'M'), ('DRAVS', 'NICU SUPPLY ROOM', 'C')
ON CONFLICT DO NOTHING;
INSERT INTO build_file.tbcorevenuecode (revenueid, description, locationid, drcr, stockcardrevenueid)
VALUES ('FM', 'DRAV MEDICINES', 'DRAVM', 'D', 'FM'), ('FF', 'DRAV SUPPLIES', 'DRAVS', 'D', 'FF')
ON CONFLICT DO NOTHING;
UPDATE build_file.tbcorevenuecode SET recordstatus = 'A', nuractive = 'Y' WHERE revenueid IN ('PH', 'CS', 'FM', 'FF');

INSERT INTO inventory.tbinvmaster (itemid, description, genericname, unit, isdrug, recordstatus) VALUES
    ('D-AMPI', 'AMPICILLIN 250MG VIAL', 'AMPICILLIN', 'VIAL', true, 'A'),
    ('D-GENT', 'GENTAMICIN 10MG/ML AMPULE', 'GENTAMICIN', 'AMP', true, 'A'),
    ('D-VITK', 'PHYTOMENADIONE 1MG/0.5ML AMPULE', 'VITAMIN K', 'AMP', true, 'A'),
    ('D-D10W', 'DEXTROSE 10% IN WATER 500ML', 'DEXTROSE', 'BOT', true, 'A'),
    ('D-CAFF', 'CAFFEINE CITRATE 20MG/ML', 'CAFFEINE', 'VIAL', true, 'A'),
    ('D-ERYO', 'ERYTHROMYCIN EYE OINTMENT 0.5%', 'ERYTHROMYCIN', 'TUBE', true, 'A'),
    ('D-OGT5', 'FEEDING TUBE FR 5', NULL, 'PC', false, 'A'),
    ('D-IVC24', 'IV CANNULA G24', NULL, 'PC', false, 'A'),
    ('D-SYR1', 'TUBERCULIN SYRINGE 1ML', NULL, 'PC', false, 'A'),
    ('D-DIAP', 'NEWBORN DIAPER', NULL, 'PC', false, 'A')
ON CONFLICT DO NOTHING;

-- Stock cards: deliveries into the station's locations (positive) and issues to babies (negative).
INSERT INTO inventory.tbinvstockcard (idnum, refnum, locationid, itemid, quantity, amount, transdate)
SELECT v.idnum, v.refnum, v.loc, v.item, v.qty, v.amount, v.transdate::timestamp
  FROM (VALUES (NULL, 'DR-6001', 'DRAVM', 'D-AMPI', 50, 0, '2026-12-01 08:00'),
               (NULL, 'DR-6001', 'DRAVM', 'D-GENT', 40, 0, '2026-12-01 08:00'),
               (NULL, 'DR-6001', 'DRAVM', 'D-VITK', 30, 0, '2026-12-01 08:00'),
               (NULL, 'DR-6002', 'DRAVM', 'D-CAFF', 20, 0, '2026-12-08 08:00'),
               (NULL, 'DR-6003', 'DRAVS', 'D-OGT5', 60, 0, '2026-12-01 08:30'),
               (NULL, 'DR-6003', 'DRAVS', 'D-IVC24', 80, 0, '2026-12-01 08:30'),
               (NULL, 'DR-6003', 'DRAVS', 'D-DIAP', 300, 0, '2026-12-01 08:30'),
               ('2601', 'C-60101', 'DRAVM', 'D-AMPI', -4, 480, '2026-12-01 10:00'),
               ('2601', 'C-60102', 'DRAVM', 'D-GENT', -2, 190, '2026-12-01 10:05'),
               ('2601', 'C-60103', 'DRAVM', 'D-VITK', -1, 85, '2026-12-01 04:30'),
               ('2604', 'C-60104', 'DRAVM', 'D-AMPI', -6, 720, '2026-12-11 08:00'),
               ('2604', 'C-60105', 'DRAVM', 'D-GENT', -3, 285, '2026-12-11 08:05'),
               ('2612', 'C-60106', 'DRAVM', 'D-AMPI', -4, 480, '2026-12-10 09:00'),
               ('2609', 'C-60107', 'DRAVM', 'D-CAFF', -2, 1300, '2026-12-16 00:30'),
               ('2601', 'C-60108', 'DRAVS', 'D-OGT5', -2, 90, '2026-12-02 07:00'),
               ('2603', 'C-60109', 'DRAVS', 'D-IVC24', -3, 375, '2026-12-12 15:00'),
               ('2602', 'C-60110', 'DRAVS', 'D-DIAP', -12, 144, '2026-12-15 06:00'),
               ('2609', 'C-60111', 'DRAVS', 'D-IVC24', -2, 250, '2026-12-16 01:00')) v(idnum, refnum, loc, item, qty, amount, transdate)
 WHERE NOT EXISTS (SELECT 1 FROM inventory.tbinvstockcard c WHERE c.refnum = v.refnum AND c.itemid = v.item);

-- A return to the pharmacy under a credit memo: positive on the stock card.
INSERT INTO inventory.tbinvstockcard (idnum, refnum, creditmemonum, locationid, itemid, quantity, amount, transdate)
SELECT '2604', 'C-60104', 'CM-60101', 'DRAVM', 'D-AMPI', 2, -240, '2026-12-12 08:00'::timestamp
 WHERE NOT EXISTS (SELECT 1 FROM inventory.tbinvstockcard c WHERE c.creditmemonum = 'CM-60101');

-- The station's requests of December: processed (charged), pending and revoked.
INSERT INTO station.tbnurselogbook (requestnum, idnum, revenueid, itemid, description, quantity, amount,
                                    recordstatus, requestdate, stationid, userid, processby, processdate, revokeby, revokedate)
SELECT v.req, v.idnum, v.rev, v.item, v.descr, v.qty, v.amount, v.status, v.reqdate::timestamp, 'DRA', v.userid,
       CASE WHEN v.status = 'X' THEN 'LB01' END, CASE WHEN v.status = 'X' THEN v.reqdate::timestamp + interval '2 hours' END,
       CASE WHEN v.status = 'R' THEN 'N03' END, CASE WHEN v.status = 'R' THEN v.reqdate::timestamp + interval '1 hour' END
  FROM (VALUES ('R-60001', '2601', 'LB', 'D-CBC', 'COMPLETE BLOOD COUNT', 1, 450.00, 'X', '2026-12-01 05:00', 'N01'),
               ('R-60002', '2601', 'LB', 'D-BLT', 'BLOOD TYPING', 1, 180.00, 'X', '2026-12-01 05:00', 'N01'),
               ('R-60003', '2601', 'XR', 'D-CXR', 'CHEST X-RAY (BABYGRAM)', 1, 850.00, 'X', '2026-12-01 06:10', 'N02'),
               ('R-60004', '2602', 'LB', 'D-BLT', 'TOTAL AND DIRECT BILIRUBIN', 1, 180.00, 'X', '2026-12-14 10:00', 'N01'),
               ('R-60005', '2603', 'LB', 'D-CBC', 'COMPLETE BLOOD COUNT', 1, 450.00, 'X', '2026-12-12 15:00', 'N02'),
               ('R-60006', '2603', 'US', 'D-CRU', 'CRANIAL ULTRASOUND', 1, 2400.00, 'X', '2026-12-13 09:00', 'N03'),
               ('R-60007', '2604', 'LB', 'D-CBC', 'COMPLETE BLOOD COUNT', 1, 450.00, 'X', '2026-12-10 20:00', 'N01'),
               ('R-60008', '2604', 'LB', 'D-PLT', 'PLATELET COUNT', 1, 250.00, 'R', '2026-12-10 20:00', 'N01'),
               ('R-60009', '2609', 'LB', 'D-CBC', 'COMPLETE BLOOD COUNT', 1, 450.00, 'X', '2026-12-15 22:00', 'N02'),
               ('R-60010', '2609', 'XR', 'D-CXR', 'CHEST X-RAY (BABYGRAM)', 1, 850.00, '', '2026-12-16 07:30', 'N02'),
               ('R-60011', '2611', 'LB', 'D-BLT', 'BLOOD TYPING', 1, 160.00, 'X', '2026-12-11 08:00', 'N01'),
               ('R-60012', '2617', 'LB', 'D-CBC', 'COMPLETE BLOOD COUNT', 1, 400.00, '', '2026-12-16 06:00', 'N03'))
       v(req, idnum, rev, item, descr, qty, amount, status, reqdate, userid)
 WHERE NOT EXISTS (SELECT 1 FROM station.tbnurselogbook l WHERE l.requestnum = v.req);

-- Charges on the bills, for the patient's ledger.
INSERT INTO billing.tbbilldailybill (idnum, refnum, revenueid, itemid, quantity, amount, transdate, userid)
SELECT v.idnum, v.refnum, v.rev, v.item, v.qty, v.amount, v.transdate::timestamp, 'N01'
  FROM (VALUES ('2601', 'C-60101', 'PH', 'D-AMPI', 4, 480.00, '2026-12-01 10:00'),
               ('2601', 'C-60102', 'PH', 'D-GENT', 2, 190.00, '2026-12-01 10:05'),
               ('2601', 'C-60103', 'PH', 'D-VITK', 1, 85.00, '2026-12-01 04:30'),
               ('2601', 'C-60108', 'CS', 'D-OGT5', 2, 90.00, '2026-12-02 07:00'),
               ('2601', 'L-60001', 'LB', 'D-CBC', 1, 450.00, '2026-12-01 07:00'),
               ('2601', 'L-60002', 'LB', 'D-BLT', 1, 180.00, '2026-12-01 07:00'),
               ('2601', 'X-60003', 'XR', 'D-CXR', 1, 850.00, '2026-12-01 08:10'),
               ('2604', 'C-60104', 'PH', 'D-AMPI', 6, 720.00, '2026-12-11 08:00'),
               ('2604', 'L-60007', 'LB', 'D-CBC', 1, 450.00, '2026-12-10 22:00'),
               ('2602', 'C-60110', 'CS', 'D-DIAP', 12, 144.00, '2026-12-15 06:00'),
               ('2602', 'L-60004', 'LB', 'D-BLT', 1, 180.00, '2026-12-14 12:00')) v(idnum, refnum, rev, item, qty, amount, transdate)
 WHERE NOT EXISTS (SELECT 1 FROM billing.tbbilldailybill b WHERE b.refnum = v.refnum AND b.itemid = v.item);

-- Laboratory results released to the station; most already received.
INSERT INTO laboratory.tblabresult (idnum, requestnum, sectionid, examid, examname, result, unit, normalvalues, flag,
                                    sortorder, resultdate, medtech, pathologist, releasedate, stationid, receivedate, receivedby)
SELECT v.idnum, v.req, v.sec, v.exam, v.name, v.result, v.unit, v.normal, v.flag, v.sort, v.resdate::timestamp,
       'ANGELA M. TORRES, RMT', 'RICARDO P. SANTOS, MD, FPSP', v.resdate::timestamp + interval '30 minutes', 'DRA',
       v.recdate::timestamp, v.recby
  FROM (VALUES ('2601', 'R-60001', 'HE', 'HGB', 'HEMOGLOBIN', '168', 'g/L', '145 - 225', NULL, 1, '2026-12-01 07:00', '2026-12-01 07:45', 'N01'),
               ('2601', 'R-60001', 'HE', 'HCT', 'HEMATOCRIT', '0.49', 'L/L', '0.45 - 0.67', NULL, 2, '2026-12-01 07:00', '2026-12-01 07:45', 'N01'),
               ('2601', 'R-60001', 'HE', 'WBC', 'WHITE BLOOD CELLS', '21.5', 'x10^9/L', '9.0 - 30.0', NULL, 3, '2026-12-01 07:00', '2026-12-01 07:45', 'N01'),
               ('2601', 'R-60001', 'HE', 'PLT', 'PLATELET COUNT', '138', 'x10^9/L', '150 - 450', 'L', 4, '2026-12-01 07:00', '2026-12-01 07:45', 'N01'),
               ('2601', 'R-60002', 'IS', 'ABO', 'BLOOD TYPE', 'A', '', '', NULL, 1, '2026-12-01 07:10', '2026-12-01 07:45', 'N01'),
               ('2601', 'R-60002', 'IS', 'RH', 'RH TYPING', 'POSITIVE', '', '', NULL, 2, '2026-12-01 07:10', '2026-12-01 07:45', 'N01'),
               ('2601', 'R-60001', 'CH', 'GLU', 'BLOOD GLUCOSE', '2.4', 'mmol/L', '2.6 - 7.0', 'L', 1, '2026-12-01 07:00', '2026-12-01 07:45', 'N01'),
               ('2601', 'R-60001', 'MB', 'BCS', 'BLOOD CULTURE (48 HOURS)', 'NO GROWTH', '', 'NO GROWTH', NULL, 1, '2026-12-03 07:00', '2026-12-03 08:00', 'N02'),
               ('2601', 'R-60002', 'MS', 'URI', 'URINALYSIS - PUS CELLS', '0 - 1', '/hpf', '0 - 5', NULL, 1, '2026-12-01 09:00', '2026-12-01 09:40', 'N01'),
               ('2602', 'R-60004', 'CH', 'TBIL', 'TOTAL BILIRUBIN', '256', 'umol/L', '< 205', 'H', 1, '2026-12-14 12:00', '2026-12-14 12:40', 'N02'),
               ('2602', 'R-60004', 'CH', 'DBIL', 'DIRECT BILIRUBIN', '12', 'umol/L', '0 - 17', NULL, 2, '2026-12-14 12:00', '2026-12-14 12:40', 'N02'),
               ('2603', 'R-60005', 'MS', 'URI', 'URINALYSIS - PUS CELLS', '0 - 2', '/hpf', '0 - 5', NULL, 1, '2026-12-12 17:00', '2026-12-12 17:50', 'N02'),
               ('2604', 'R-60007', 'MB', 'BCS', 'BLOOD CULTURE (48 HOURS)', 'NO GROWTH', '', 'NO GROWTH', NULL, 1, '2026-12-12 20:00', '2026-12-12 21:00', 'N03'),
               ('2604', 'R-60007', 'HE', 'CRP', 'C-REACTIVE PROTEIN', '18', 'mg/L', '< 10', 'H', 1, '2026-12-10 23:00', NULL, NULL),
               ('2609', 'R-60009', 'HE', 'HGB', 'HEMOGLOBIN', '152', 'g/L', '145 - 225', NULL, 1, '2026-12-16 00:10', '2026-12-16 00:50', 'N02'))
       v(idnum, req, sec, exam, name, result, unit, normal, flag, sort, resdate, recdate, recby)
 WHERE NOT EXISTS (SELECT 1 FROM laboratory.tblabresult r WHERE r.idnum = v.idnum AND r.requestnum = v.req AND r.examid = v.exam);
