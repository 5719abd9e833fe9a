-- The station discharge list: 2602 (cleared by billing in an earlier file)
-- with a stored "Improved"/"Transferred" and its referral, and the
-- PhilHealth baby 2621 of less than 24 hours, cleared too, whose stored
-- result code has no row in the result table. The hospitals are in an
-- earlier file.
INSERT INTO billing.tbbilldischargeslip (idnum, stationid, issuedate, gooduptodate, issuedby)
SELECT '2621', 'DRA', localtimestamp - interval '20 minutes', localtimestamp + interval '4 hours', 'B01'
WHERE NOT EXISTS (SELECT 1 FROM billing.tbbilldischargeslip WHERE idnum = '2621');

UPDATE patient_data.tbpatient
   SET resultid = '2', dispositionid = '2', reasonreferredto = 'FOR PEDIATRIC SURGERY WORK-UP', hospid = 'H04',
       referredto = 'ST. LUKE''S MEDICAL CENTER'
 WHERE idnum = '2602' AND resultid IS NULL AND dcrdate IS NULL;
UPDATE patient_data.tbpatient SET resultid = '7', dispositionid = '1'
 WHERE idnum = '2621' AND resultid IS NULL AND dcrdate IS NULL;
UPDATE patient_data.tbpatienthistory SET finaldiagnosis = 'NEONATAL JAUNDICE, RESOLVED'
 WHERE idnum = '2602' AND finaldiagnosis IS NULL;
