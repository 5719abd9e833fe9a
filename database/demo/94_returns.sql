-- Returns of the first nursery baby (admission 2601, B2601): what Post Charges
-- issued to her at the pharmacy ("20") and the central supply ("21"), one line
-- revoked in part, beside the pharmacy's issues against the station's
-- requests; an injectable of classification "I", the credit memo counter,
-- the return revenue codes and the station master.
INSERT INTO build_file.tbcostation (stationid, description)
VALUES ('DRA', 'NEONATAL ICU'), ('DRAV', 'NEONATAL ICU'), ('OBW', 'OB WARD')
ON CONFLICT DO NOTHING;

INSERT INTO build_file.tbcorevenuecode (revenueid, description, locationid, drcr, stockcardrevenueid)
VALUES ('PC', 'PHARMACY RETURNS', '20', 'C', 'PC'), ('CC', 'CENTRAL SUPPLY RETURNS', '21', 'C', 'CC')
ON CONFLICT DO NOTHING;

INSERT INTO inventory.tbinvcreditmemo (creditmemo, adjustmentslip)
SELECT '0000101', '0000051' WHERE NOT EXISTS (SELECT 1 FROM inventory.tbinvcreditmemo);

INSERT INTO inventory.tbinvclassification (classificationid, description)
VALUES ('I', 'INJECTABLE')
ON CONFLICT DO NOTHING;
UPDATE inventory.tbinvmaster SET classificationid = 'I'
 WHERE itemid IN ('D-AMPI', '12') AND classificationid IS NULL;

-- The issued medicines and supplies are stocked where the returns take them back.
INSERT INTO inventory.tbinvstock (locationid, itemid, onhand, sellingprice, averagecost)
VALUES ('20', 'D-AMPI', 30, 90, 70), ('20', 'D-VITK', 20, 45, 30), ('20', 'D-GENT', 15, 95, 75),
       ('21', 'D-OGT5', 40, 45, 30)
ON CONFLICT DO NOTHING;

DO $$
BEGIN
    IF EXISTS (SELECT 1 FROM inventory.tbinvstockcard WHERE refnum IN ('DEMO-CS05', 'DEMO-CS06')) THEN
        RETURN;
    END IF;
    -- Slip DEMO-CS05: five paracetamol drops, two of them revoked, and ten
    -- gauze pads; slip DEMO-CS06: three more drops.
    INSERT INTO inventory.tbinvstockcard (idnum, hospnum, refnum, locationid, itemid, revenueid, quantity, amount,
                                          transdate, stationid, userid, recordstatus)
    VALUES ('2601', 'B2601', 'DEMO-CS05', '20', '0012', 'PH', -5, 427.5, '2026-12-15 08:00', 'DRA', 'N01', NULL),
           ('2601', 'B2601', 'DEMO-CS05', '21', 'D-GAUZE', 'CS', -10, 120, '2026-12-15 08:00', 'DRA', 'N01', NULL),
           ('2601', 'B2601', 'DEMO-CS05', '20', '0012', 'PH', 2, -171, '2026-12-15 11:20', 'DRA', 'N03', 'D'),
           ('2601', 'B2601', 'DEMO-CS06', '20', '0012', 'PH', -3, 256.5, '2026-12-16 08:00', 'DRA', 'N01', NULL);
    INSERT INTO billing.tbbilldailybill (idnum, refnum, revenueid, itemid, quantity, amount, transdate, userid, stationid)
    VALUES ('2601', 'DEMO-CS05', 'PH', '0012', 5, 427.5, '2026-12-15 08:00', 'N01', 'DRA'),
           ('2601', 'DEMO-CS05', 'CS', 'D-GAUZE', 10, 120, '2026-12-15 08:00', 'N01', 'DRA'),
           ('2601', 'DEMO-CS05', 'PH', '0012', -2, -171, '2026-12-15 11:20', 'N03', 'DRA'),
           ('2601', 'DEMO-CS06', 'PH', '0012', 3, 256.5, '2026-12-16 08:00', 'N01', 'DRA');
END
$$;

-- Baby 2601's return requests to the pharmacy: one drop of slip DEMO-CS06
-- still waits, a gauze pad of DEMO-CS05 was revoked by the station, and a
-- drop of DEMO-CS05 was taken up by the pharmacy.
INSERT INTO inventory.tbpharmacommunication (idnum, hospnum, chargeslip, itemid, revenueid, creditmemo, qtyissued,
                                             qtyreturned, amount, remarks, recordstatus, transdate, userid, stationid)
SELECT v.* FROM (VALUES
    ('2601', 'B2601', 'DEMO-CS05', 'D-GAUZE', 'CC', '0000098', 10::numeric, 2::numeric, 24::numeric, 'NOT USED', 'R',
     '2026-12-16 09:10'::timestamp, 'N01', 'DRA'),
    ('2601', 'B2601', 'DEMO-CS05', '0012', 'PC', '0000099', 3, 1, 85.5, 'DISCONTINUED', 'T',
     '2026-12-16 13:40', 'N01', 'DRA'),
    ('2601', 'B2601', 'DEMO-CS06', '0012', 'PC', '0000100', 3, 1, 85.5, 'NOT NEEDED', '',
     '2026-12-17 07:30', 'N03', 'DRA')) AS v
WHERE NOT EXISTS (SELECT 1 FROM inventory.tbpharmacommunication WHERE idnum = '2601' AND creditmemo IN ('0000098', '0000099', '0000100'));

-- Baby 2601's credit memo 0000097: one drop of slip DEMO-CS06 (a generic)
-- and one ampicillin vial of C-60101 (classification "I") came back, with
-- the reason on its bill adjustments.
DO $$
BEGIN
    IF EXISTS (SELECT 1 FROM inventory.tbinvstockcard WHERE creditmemonum = '0000097') THEN
        RETURN;
    END IF;
    INSERT INTO inventory.tbinvstockcard (idnum, hospnum, refnum, creditmemonum, locationid, itemid, revenueid, quantity,
                                          amount, transdate, stationid, userid, remarks)
    VALUES ('2601', 'B2601', 'DEMO-CS06', '0000097', '20', '0012', 'PC', 1, 85.5, '2026-12-16 18:00', 'DRA', 'N01',
            'NOT GIVEN, DISCHARGE'),
           ('2601', 'B2601', 'C-60101', '0000097', '20', 'D-AMPI', 'PC', 1, 120, '2026-12-16 18:00', 'DRA', 'N01',
            'NOT GIVEN, DISCHARGE');
    INSERT INTO station.tbbilladjustinfo (idnum, revenueid, itemid, amount, quantity, requestnum, remarks, transdate)
    VALUES ('2601', 'PC', '0012', 85.5, 1, '0000097', 'NOT GIVEN, DISCHARGE', '2026-12-16 18:00'),
           ('2601', 'PC', 'D-AMPI', 120, 1, '0000097', 'NOT GIVEN, DISCHARGE', '2026-12-16 18:00');
END
$$;
