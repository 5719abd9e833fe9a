-- CDF of the nursery baby 2606 (B2606): a bill of room, medicines, laboratory
-- and supplies less a deposit and a CDF payment, two CDF allotments and CDF
-- already applied to an earlier settled bill. Hospital bill 6,450.00, total
-- CDF 15,000.00, utilized 3,500.00, balance 11,500.00.
INSERT INTO build_file.tbcorevenuecode (revenueid, description, locationid, drcr, stockcardrevenueid)
VALUES ('RM', 'ROOM AND BOARD', NULL, 'D', NULL), ('PY', 'PAYMENTS AND DEPOSITS', NULL, 'C', NULL),
       ('CP', 'CDF PAYMENTS', NULL, 'C', NULL)
ON CONFLICT DO NOTHING;

DO $$
BEGIN
    IF EXISTS (SELECT 1 FROM billing.tbparscdftransaction WHERE hospnum = 'B2606') THEN
        RETURN;
    END IF;
    INSERT INTO billing.tbbilldailybill (idnum, refnum, revenueid, itemid, quantity, amount, transdate, userid,
                                         stationid)
    VALUES ('2606', 'DEMO-RM01', 'RM', 'NICU-06', 10, 8000, '2026-12-15 23:59', 'BILLING', 'DRA'),
           ('2606', 'DEMO-CS11', 'PH', 'D-AMPI', 4, 360, '2026-12-07 08:00', 'N01', 'DRA'),
           ('2606', 'DEMO-LB11', 'LB', 'CBC', 2, 640, '2026-12-07 09:30', 'N01', 'DRA'),
           ('2606', 'DEMO-CS12', 'CS', 'S-GLOVE', 10, 450, '2026-12-08 10:00', 'N02', 'DRA'),
           ('2606', 'DEMO-OR11', 'PY', 'DEPOSIT', 1, 2000, '2026-12-06 12:00', 'CASHIER', NULL),
           ('2606', 'DEMO-OR12', 'CP', 'CDF', 1, 1000, '2026-12-10 12:00', 'BILLING', NULL);
    INSERT INTO billing.tbparscdftransaction (hospnum, amount, transdate)
    VALUES ('B2606', 10000, '2026-12-06 15:00'), ('B2606', 5000, '2026-12-12 15:00');
    INSERT INTO billing.tbparscdfutilized (hospnum, idnum, amount, transdate)
    VALUES ('B2606', '2506', 2500, '2026-10-20 16:00');
END
$$;
