-- Clinical assessments of the first nursery baby: one pending, one the
-- cashier processed and one revoked line, and the counter past their numbers.
INSERT INTO billing.tbcashassessment (idnum, refnum, revenueid, itemid, amount, transdate, hospnum, patientname,
                                      quantity, deptcode, description, userid, remarks, specimenid, kind, ornumber,
                                      recordstatus, revokedby, revokedate, revokereason)
SELECT '2601', v.refnum, 'NU', v.itemid, v.amount, v.transdate::timestamp, 'B2601', 'ALCANTARA, BABY BOY AQUINO', 1, v.dept,
       v.description, 'N01', v.remarks, NULL, 'CLINICAL', v.ornumber, v.recordstatus,
       CASE WHEN v.recordstatus = 'C' THEN 'N01' END,
       CASE WHEN v.recordstatus = 'C' THEN v.transdate::timestamp + interval '1 hour' END,
       CASE WHEN v.recordstatus = 'C' THEN 'Requested twice' END
FROM (VALUES ('NU1001', 'D-CBC', 'LB', 'COMPLETE BLOOD COUNT', 350.00, '2026-12-16 08:10', 'fasting', NULL, ''),
             ('NU1002', 'D-CXR', 'XR', 'CHEST AP', 600.00, '2026-12-16 09:30', '', 'OR-5521', ''),
             ('NU1003', 'D-PLT', 'LB', 'PLATELET COUNT', 220.00, '2026-12-16 10:05', '', NULL, 'C'))
     v(refnum, itemid, dept, description, amount, transdate, remarks, ornumber, recordstatus)
WHERE NOT EXISTS (SELECT 1 FROM billing.tbcashassessment a WHERE a.refnum = v.refnum);
UPDATE station.tbnurchargeslip SET assessnum = 1004 WHERE assessnum < 1004;
