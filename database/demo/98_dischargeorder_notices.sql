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

-- The case-rate order of each notice: doctors' fees, final diagnoses and their
-- case-rate tags (2612 processed by billing, the others as above).
INSERT INTO station.tbnursedischargenotice (idnum, recordstatus, noticedate, userid, remarks, ordereddate, billupto,
                                            finaldiagnosis)
SELECT '2612', 'P', '2026-12-15 10:00', 'N01', 'PROCESSED', '2026-12-15 09:30', '2026-12-15', 'NEONATAL JAUNDICE'
 WHERE EXISTS (SELECT 1 FROM patient_data.tbpatient WHERE idnum = '2612')
   AND NOT EXISTS (SELECT 1 FROM station.tbnursedischargenotice WHERE idnum = '2612');
DO $$
BEGIN
    IF EXISTS (SELECT 1 FROM station.tbnurseproffees WHERE idnum IN ('2606', '2609', '2610', '2611', '2612')) THEN
        RETURN;
    END IF;
    INSERT INTO station.tbnurseproffees (idnum, doctorid, doctorname, pf, ordernumber, casetype)
    SELECT v.idnum, v.doctorid, d.lastname || ', ' || d.firstname || ' ' || d.middlename, v.pf, 1, v.casetype
      FROM (VALUES ('2606', 'D101', 2400, '1'), ('2606', 'D103', 1000, ''),
                   ('2609', 'D100', 2400, '1'), ('2610', 'D101', 2400, '1'),
                   ('2611', 'D102', 9600, '1'), ('2611', 'D104', 1500, '2'),
                   ('2612', 'D104', 2400, '1')) v(idnum, doctorid, pf, casetype)
      JOIN build_file.tbcodoctor d ON d.doctorid = v.doctorid
     WHERE EXISTS (SELECT 1 FROM patient_data.tbpatient p WHERE p.idnum = v.idnum);
    INSERT INTO patient_data.tbpatientdiagnosis (idnum, diagnosisid, ordernumber, primarydiagnosis)
    SELECT v.idnum, v.icd, v.n, CASE WHEN v.n = 1 THEN 'Y' ELSE 'N' END
      FROM (VALUES ('2606', 'P59.9', 1), ('2606', 'Z38.0', 2), ('2609', 'P59.9', 1), ('2610', 'P59.9', 1),
                   ('2611', 'P36.9', 1), ('2611', 'P22.0', 2), ('2612', 'P59.9', 1)) v(idnum, icd, n)
     WHERE EXISTS (SELECT 1 FROM patient_data.tbpatient p WHERE p.idnum = v.idnum);
    INSERT INTO station.tbpxicdrvs (idnum, icd, icddescription, rvs, rvsdescription, casetype)
    SELECT v.idnum, v.icd, v.description, NULL, NULL, v.casetype
      FROM (VALUES ('2606', 'P59.9', 'NEONATAL JAUNDICE, ON PHOTOTHERAPY', '1'),
                   ('2606', 'Z38.0', 'SINGLETON, BORN IN HOSPITAL', ''),
                   ('2609', 'P59.9', 'NEONATAL JAUNDICE', '1'), ('2610', 'P59.9', 'NEONATAL JAUNDICE', '1'),
                   ('2611', 'P36.9', 'BACTERIAL SEPSIS OF NEWBORN, EARLY ONSET', '1'),
                   ('2611', 'P22.0', 'RESPIRATORY DISTRESS SYNDROME OF NEWBORN', '2'),
                   ('2612', 'P59.9', 'NEONATAL JAUNDICE', '1')) v(idnum, icd, description, casetype)
     WHERE EXISTS (SELECT 1 FROM patient_data.tbpatient p WHERE p.idnum = v.idnum);
END
$$;
