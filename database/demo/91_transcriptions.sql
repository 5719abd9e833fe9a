-- The assessment counter and the pharmacy transcriptions of the first NICU
-- baby: one line still pending, one the pharmacy has processed and one
-- revoked by the station.
INSERT INTO billing.tbassessmentnum (assessmentnum)
SELECT 1004 WHERE NOT EXISTS (SELECT 1 FROM billing.tbassessmentnum);
INSERT INTO station.tbnursetranscriptionnote
    (hospnum, idnum, patienttype, itemid, amount, quantity, dosage, sectionid, requestdate, revenueid, doctorid,
     reserved, userid, remarks, description, stationid, transcribed, isgeneric, assessnum, roomid, ornum, ordate,
     revokedate, revokedby)
SELECT v.* FROM (VALUES
    ('B2601', '2601', 'I', '20102', 240.0, '2', 'TID', ' ', timestamp '2026-12-15 08:10', 'PH', 'D100', ' ', 'N01',
     'AFTER FEEDING', 'AMPICILLIN VIAL', 'DRA', 'Y', '0', 'AS1001', 'NICU-01', NULL, NULL::timestamp,
     NULL::timestamp, NULL),
    ('B2601', '2601', 'I', '20106', 45.0, '1', 'OD', ' ', timestamp '2026-12-14 07:30', 'PH', 'D100', ' ', 'N01',
     '', 'VITAMIN K AMPULE', 'DRA', 'Y', '0', 'AS1002', 'NICU-01', '50817', timestamp '2026-12-14 09:02',
     NULL::timestamp, NULL),
    ('B2601', '2601', 'I', '20101', 50.0, '1', 'PRN', ' ', timestamp '2026-12-13 22:45', 'PH', 'D100', ' ', 'N01',
     'FOR FEVER', 'PARACETAMOL DROPS', 'DRA', 'Y', '0', 'AS1003', 'NICU-01', NULL, NULL::timestamp,
     timestamp '2026-12-14 06:00', 'n01')
) AS v(hospnum, idnum, patienttype, itemid, amount, quantity, dosage, sectionid, requestdate, revenueid, doctorid,
       reserved, userid, remarks, description, stationid, transcribed, isgeneric, assessnum, roomid, ornum, ordate,
       revokedate, revokedby)
WHERE NOT EXISTS (SELECT 1 FROM station.tbnursetranscriptionnote WHERE idnum = '2601');
