-- Posted charges of the first nursery baby (admission 2601, B2601) at the
-- station DRA: stock and service lines with their bill lines, a revoked line,
-- an oxygen tank still open, one closed, and a line posted automatically.
INSERT INTO station.tbnursesetup (field, value, status)
SELECT 'DRAVOXTankItemCode', 'OX-TANK', '1'
WHERE NOT EXISTS (SELECT 1 FROM station.tbnursesetup WHERE field = 'DRAVOXTankItemCode');
UPDATE patient_data.tbhospitalinfo SET isallowopenclosetank = true;

INSERT INTO build_file.tbcootherrevenue (otherrevenueid, description, othersectionid, sectionid)
VALUES ('OX-TANK', 'OXYGEN TANK (PER TANK)', 'OX', 'OXY'), ('OX-HOUR', 'OXYGEN BY PIPE (PER HOUR)', 'OX', 'OXY'),
       ('NR-PHOTO', 'PHOTOTHERAPY (PER DAY)', 'NR', 'PRC')
ON CONFLICT DO NOTHING;

DO $$
BEGIN
    IF EXISTS (SELECT 1 FROM inventory.tbinvstockcard WHERE refnum IN ('DEMO-CS01', 'DEMO-CS02')) THEN
        RETURN;
    END IF;
    -- Slip DEMO-CS01: two medicines and a supply, one medicine revoked later.
    -- The stock card holds the issues negative and the revocation's return
    -- positive; the bill lines keep the charge's sign.
    INSERT INTO inventory.tbinvstockcard (idnum, hospnum, refnum, locationid, itemid, revenueid, quantity, amount,
                                          transdate, stationid, userid, dosageid, recordstatus)
    VALUES ('2601', 'B2601', 'DEMO-CS01', '20', 'D-AMPI', 'PH', -2, 180, '2026-12-14 08:15', 'DRA', 'N01', 'IV', NULL),
           ('2601', 'B2601', 'DEMO-CS01', '20', 'D-VITK', 'PH', -1, 45, '2026-12-14 08:15', 'DRA', 'N01', 'IM', NULL),
           ('2601', 'B2601', 'DEMO-CS01', '20', 'D-AMPI', 'PH', 2, -180, '2026-12-14 10:40', 'DRA', 'N03', 'IV', 'D');
    INSERT INTO billing.tbbilldailybill (idnum, refnum, revenueid, itemid, quantity, amount, transdate, userid, stationid)
    VALUES ('2601', 'DEMO-CS01', 'PH', 'D-AMPI', 2, 180, '2026-12-14 08:15', 'N01', 'DRA'),
           ('2601', 'DEMO-CS01', 'PH', 'D-VITK', 1, 45, '2026-12-14 08:15', 'N01', 'DRA'),
           ('2601', 'DEMO-CS01', 'PH', 'D-AMPI', -2, -180, '2026-12-14 10:40', 'N03', 'DRA');

    -- Slip DEMO-CS02: phototherapy and a tank that was closed; DEMO-CS03: the
    -- tank still open; DEMO-CS04: the pipe oxygen posted automatically.
    INSERT INTO station.tbnurselogbook (requestnum, idnum, hospnum, revenueid, itemid, description, quantity, amount,
                                        recordstatus, requestdate, stationid, userid, referencenum)
    VALUES ('DEMO-CS02', '2601', 'B2601', 'NR', 'NR-PHOTO', 'PHOTOTHERAPY (PER DAY)', 1, 850, 'X',
            '2026-12-14 09:00', 'DRA', 'N01', 'DEMO-CS02'),
           ('DEMO-CS02', '2601', 'B2601', 'OX', 'OX-TANK', 'OXYGEN TANK (PER TANK)', 1, 1200, 'X',
            '2026-12-14 09:00', 'DRA', 'N01', 'DEMO-CS02'),
           ('DEMO-CS03', '2601', 'B2601', 'OX', 'OX-TANK', 'OXYGEN TANK (PER TANK)', 1, 1200, 'X',
            '2026-12-15 07:30', 'DRA', 'N02', 'DEMO-CS03'),
           ('DEMO-CS04', '2601', 'B2601', 'OX', 'OX-HOUR', 'OXYGEN BY PIPE (PER HOUR)', 6, 300, 'X',
            '2026-12-15 12:00', 'DRA', 'AUTO', 'DEMO-CS04');
    INSERT INTO billing.tbbilldailybill (idnum, refnum, revenueid, itemid, quantity, amount, transdate, userid, stationid)
    VALUES ('2601', 'DEMO-CS02', 'NR', 'NR-PHOTO', 1, 850, '2026-12-14 09:00', 'N01', 'DRA'),
           ('2601', 'DEMO-CS02', 'OX', 'OX-TANK', 1, 1200, '2026-12-14 09:00', 'N01', 'DRA'),
           ('2601', 'DEMO-CS03', 'OX', 'OX-TANK', 1, 1200, '2026-12-15 07:30', 'N02', 'DRA'),
           ('2601', 'DEMO-CS04', 'OX', 'OX-HOUR', 6, 300, '2026-12-15 12:00', 'AUTO', 'DRA');
    INSERT INTO station.tbopenclosetank (idnum, refnum, status, quantity, amount, itemid, stationid, openingtime,
                                         closeby, closingtime)
    VALUES ('2601', 'DEMO-CS02', 0, 1, 1200, 'OX-TANK', 'DRA', '2026-12-14 09:00', 'N02', '2026-12-15 07:20'),
           ('2601', 'DEMO-CS03', 1, 1, 1200, 'OX-TANK', 'DRA', '2026-12-15 07:30', NULL, NULL);
END
$$;
