-- The demo station's cash assessment: the cash-basis baby 2604 (B2604) with a
-- CDF balance (bill 1,200.00, CDF 5,000.00) and one cash assessment line per
-- status (pending, processed by the cashier, revoked); the out-patient
-- OP2590B of the clinical summary; a doctor priced only by rate class.
DO $$
BEGIN
    IF EXISTS (SELECT 1 FROM billing.tbparscdftransaction WHERE hospnum = 'B2604') THEN
        RETURN;
    END IF;
    INSERT INTO billing.tbbilldailybill (idnum, refnum, revenueid, itemid, quantity, amount, transdate, userid,
                                         stationid)
    VALUES ('2604', 'DEMO-RM41', 'RM', 'NICU-04', 1, 1200, '2026-12-11 23:59', 'BILLING', 'DRA');
    INSERT INTO billing.tbparscdftransaction (hospnum, amount, transdate)
    VALUES ('B2604', 5000, '2026-12-11 15:00');
END
$$;

UPDATE patient_data.tboutpatient SET ratetype = 'C' WHERE idnum = 'OP2590B' AND ratetype IS NULL;

-- Fees by class only: no doctor's bill.
INSERT INTO build_file.tbcodoctor (doctorid, lastname, firstname, specialty)
VALUES ('D-DR2', 'VILLAFLOR', 'RAMON', 'PEDIATRIC CARDIOLOGY')
ON CONFLICT DO NOTHING;
INSERT INTO build_file.tbcodoctorrate (doctorid, rateclass, amount)
VALUES ('D-DR2', 'A', 1800), ('D-DR2', 'B', 1500), ('D-DR2', 'C', 2200)
ON CONFLICT DO NOTHING;

INSERT INTO billing.tbcashassessment (idnum, refnum, revenueid, itemid, amount, transdate, hospnum, patientname,
                                      quantity, deptcode, description, userid, kind, ornumber, recordstatus,
                                      revokedby, revokedate, revokereason)
SELECT '2604', v.refnum, 'NU', v.itemid, v.amount, v.transdate::timestamp, 'B2604', 'DIMAANO, BABY GIRL', v.qty,
       v.dept, v.description, 'N01', 'CASH', v.ornumber, v.recordstatus,
       CASE WHEN v.recordstatus = 'C' THEN 'N01' END,
       CASE WHEN v.recordstatus = 'C' THEN v.transdate::timestamp + interval '30 minutes' END,
       CASE WHEN v.recordstatus = 'C' THEN 'Charged to the wrong baby' END
FROM (VALUES ('NU1004', 'A-CANN', 'AS', 'NASAL CANNULA, NEONATAL', 2, 420.00, '2026-12-16 07:40', NULL, ''),
             ('NU1005', 'OX-HOOD', 'OX', 'OXYGEN BY HOOD (PER HOUR)', 6, 480.00, '2026-12-16 11:00', 'OR-5530', ''),
             ('NU1006', 'A-UVC', 'AS', 'UMBILICAL CATHETER 3.5FR', 1, 950.00, '2026-12-16 13:15', NULL, 'C'))
     v(refnum, itemid, dept, description, qty, amount, transdate, ornumber, recordstatus)
WHERE NOT EXISTS (SELECT 1 FROM billing.tbcashassessment a WHERE a.refnum = v.refnum);
UPDATE station.tbnurchargeslip SET assessnum = 1007 WHERE assessnum < 1007;
