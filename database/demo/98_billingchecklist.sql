-- The billing checklist of the case-rate discharge order, used here: six
-- items, the clinical record and the newborn screening card pending until the
-- nurse marks them done; the final order of 2606 was sent with three done.
UPDATE patient_data.tbhospitalinfo SET isallowbillingchecklistentry = true
 WHERE isallowbillingchecklistentry IS DISTINCT FROM true;

INSERT INTO station.tbnursebillingchecklistitem (itemno, description, defaultstate)
VALUES (1, 'PHILHEALTH MEMBER DATA RECORD', '0'),
       (2, 'PATIENT''S VALID ID', '0'),
       (3, 'CLAIM FORM 2 SIGNED BY THE ATTENDING PHYSICIAN', '0'),
       (4, 'CF4 PATIENT CLINICAL RECORD', '1'),
       (5, 'NEWBORN SCREENING FILTER CARD', '1'),
       (6, 'BIRTH CERTIFICATE WORKSHEET', '0')
ON CONFLICT (itemno) DO NOTHING;

INSERT INTO station.tbnurse_billingchecklist (idnum, itemno, userid, transdate)
SELECT '2606', i.itemno, 'N01', timestamp '2026-12-13 15:40:00'
  FROM station.tbnursebillingchecklistitem i
 WHERE i.itemno IN (1, 2, 4)
   AND EXISTS (SELECT 1 FROM patient_data.tbpatient WHERE idnum = '2606')
ON CONFLICT (idnum, itemno) DO NOTHING;
