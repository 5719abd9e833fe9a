-- The plain discharge order's cases: a saved case-rate order not yet sent
-- ("S", 2609), one billing holds ("R", 2610), one whose processing sheet went
-- to billing ("Y", 2611), the final notice of 2606 with its contents, an
-- unpaid nursing assessment (2602) and an open oxygen tank (2603).
INSERT INTO station.tbnursedischargenotice (idnum, recordstatus, noticedate, userid, remarks, ordereddate, billupto,
                                            operationdate, procedures, finaldiagnosis, medicalfees, patientname,
                                            patienttype, stationid)
SELECT v.idnum, v.status, station.getdate()::date + time '08:00', 'N01', v.remarks,
       station.getdate()::date + time '07:30', station.getdate()::date, NULL, NULL, v.diagnosis,
       'DR. SANTOS     3,000.00', NULL, 'I', 'DRA'
  FROM (VALUES ('2609', 'S', 'FOR CASE RATE REVIEW', 'NEONATAL JAUNDICE'),
               ('2610', 'R', 'HELD BY BILLING', 'TERM NEWBORN, ROUTINE CARE'),
               ('2611', 'Y', 'PROCESSING SHEET SENT', 'NEONATAL SEPSIS')) v(idnum, status, remarks, diagnosis)
 WHERE NOT EXISTS (SELECT 1 FROM station.tbnursedischargenotice n WHERE n.idnum = v.idnum);
UPDATE station.tbnursedischargenotice
   SET ordereddate = noticedate - interval '30 minutes', billupto = noticedate::date,
       finaldiagnosis = 'RESPIRATORY DISTRESS SYNDROME', medicalfees = 'DR. REYES     5,000.00', stationid = 'DRA',
       patienttype = 'I'
 WHERE idnum = '2606' AND ordereddate IS NULL;
INSERT INTO billing.tbcashassessment (idnum, refnum, revenueid, itemid, amount)
SELECT '2602', 'D-CANU1', 'NU', 'NURSING CARE', 450
WHERE NOT EXISTS (SELECT 1 FROM billing.tbcashassessment WHERE refnum = 'D-CANU1');
INSERT INTO station.tbopenclosetank (idnum, refnum, status, itemid, stationid, openby)
SELECT '2603', 'D-OX2603', 1, 'OXT', 'DRA', 'N01'
WHERE NOT EXISTS (SELECT 1 FROM station.tbopenclosetank WHERE idnum = '2603' AND status = 1);
