-- Demo rows of the clinical summary: personal information of a few babies,
-- and a baby with two confinements (an in-patient stay in November and an
-- out-patient follow-up in December) with the medicines of the stay and one
-- x-ray result.

INSERT INTO build_file.tbconationality (nationalityid, description)
VALUES ('FIL', 'FILIPINO'), ('AME', 'AMERICAN'), ('CHI', 'CHINESE')
ON CONFLICT DO NOTHING;
INSERT INTO build_file.tbcoreligion (religionid, description)
VALUES ('RC', 'ROMAN CATHOLIC'), ('INC', 'IGLESIA NI CRISTO'), ('ISL', 'ISLAM'), ('BAP', 'BAPTIST')
ON CONFLICT DO NOTHING;

UPDATE patient_data.tbmaster m
   SET birthplace = v.birthplace, nationalityid = 'FIL', religionid = v.religion, civilstatus = 'C',
       fathername = v.father, mothername = v.mother
  FROM (VALUES ('B2590', 'THIS HOSPITAL, PASIG', 'RC', 'MARQUEZ, DANILO REYES', 'MARQUEZ, ANNA SANTOS'),
               ('B2601', 'THIS HOSPITAL, MARIKINA', 'RC', 'ALCANTARA, RAMON DIAZ', 'ALCANTARA, CARMELA AQUINO'),
               ('B2604', 'THIS HOSPITAL, CAINTA', 'INC', 'DIMAANO, JOEL PEREZ', 'DIMAANO, JOANNA DELOS REYES'))
       v(hospnum, birthplace, religion, father, mother)
 WHERE m.hospnum = v.hospnum AND m.birthplace IS NULL;

-- The November stay, discharged and billed.
INSERT INTO patient_data.tbpatient (idnum, hospnum, admdate, dcrdate, billingdate, roomid, accountnum,
                                    attendingdr1, admittingdr, stationid)
VALUES ('2590', 'B2590', '2026-11-02 05:10', '2026-11-20 10:30', '2026-11-20 08:00', 'NICU-06', 'B2590',
        'D101', 'D103', 'DRA')
ON CONFLICT DO NOTHING;
INSERT INTO patient_data.tbpatient2 (idnum, okeydrav) VALUES ('2590', true) ON CONFLICT DO NOTHING;
INSERT INTO patient_data.tbpatienthistory (idnum, admittingdiagnosis, chiefcomplaint, finaldiagnosis)
VALUES ('2590', 'PRETERM, 34 WEEKS AOG', 'RESPIRATORY DISTRESS', 'PRETERM 34 WEEKS; TRANSIENT TACHYPNEA OF THE NEWBORN')
ON CONFLICT DO NOTHING;
UPDATE patient_data.tboutpatienthistory SET diagnosis1 = 'PRETERM INFANT, THRIVING'
 WHERE idnum = 'OP2590B' AND diagnosis1 IS NULL;

INSERT INTO inventory.tbinvstockcard (idnum, refnum, locationid, itemid, quantity, amount, transdate, dosage)
SELECT v.idnum, v.refnum, 'DRAVM', v.item, v.qty, v.amount, v.transdate::timestamp, v.dosage
  FROM (VALUES ('2590', 'C-59001', 'D-AMPI', -6, 720, '2026-11-02 08:00', '100 MG/KG/DAY Q12H IV'),
               ('2590', 'C-59002', 'D-GENT', -3, 285, '2026-11-02 08:10', '4 MG/KG Q24H IV'),
               ('2590', 'C-59003', 'D-VITK', -1, 85, '2026-11-02 06:00', '1 MG IM ONCE'),
               ('2590', 'C-59004', 'D-CAFF', -2, 1300, '2026-11-04 09:00', '20 MG/KG LOADING DOSE')) v(idnum, refnum, item, qty, amount, transdate, dosage)
 WHERE NOT EXISTS (SELECT 1 FROM inventory.tbinvstockcard c WHERE c.refnum = v.refnum AND c.itemid = v.item);

INSERT INTO radiology.tbxrresult (requestnum, idnum, itemcode, examination, examdate, interpretation)
VALUES ('XR-59001', '2590', 'CXR', 'CHEST AP SUPINE', '2026-11-02 11:00',
        'Streaky perihilar densities with fluid in the minor fissure, consistent with transient tachypnea of the newborn. Heart size normal.')
ON CONFLICT DO NOTHING;
