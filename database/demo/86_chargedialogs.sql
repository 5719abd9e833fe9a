-- The charge dialogs: doctors' fees, the doctors' meal service and oxygen
-- (tank readings and the pipe).

-- A neonatologist with three active fees and one no longer charged, and a
-- doctor whose only fee has no amount (the picker offers him nothing).
INSERT INTO build_file.tbcodoctorbill (doctorid, description, amount, status)
VALUES ('D100', 'ATTENDING PHYSICIAN FEE', 2500, 1),
       ('D100', 'CONSULTATION', 800, 1),
       ('D100', 'NEWBORN RESUSCITATION', 1500.5, 1),
       ('D100', 'CIRCUMCISION (OLD RATE)', 1200, 0),
       ('D104', 'CARDIAC CONSULTATION', 0, 1)
ON CONFLICT DO NOTHING;

-- The doctors' meal service of the "NR" department (its rows carry a meal
-- amount at this station), and the oxygen items: the tank item read by its
-- gauge and the pipe oxygen charged by the hour.
INSERT INTO build_file.tbcootherrevenue (otherrevenueid, description, otherrevenue, othersectionid, sectionid,
                                         ratea, isopenclose)
VALUES ('D-NRM', 'DOCTORS MEAL - LUNCH', 'DOCTORS MEAL - LUNCH', 'NR', 'PRC', NULL, NULL),
       ('OXTANK', 'OXYGEN TANK (PSI)', 'OXYGEN TANK (PSI)', 'OX', NULL, 350, NULL),
       ('OXPIPE', 'OXYGEN BY PIPE', 'OXYGEN BY PIPE', 'OX', NULL, 25, '1')
ON CONFLICT DO NOTHING;

INSERT INTO station.tbnursesetup (field, value, status)
SELECT 'ShowNRMealDoctors', '1', '1'
WHERE NOT EXISTS (SELECT 1 FROM station.tbnursesetup s WHERE s.field = 'ShowNRMealDoctors');

-- Tank 1001 last read 2000 down to 1500; tank 1002 used up.
INSERT INTO inventory.tbcsroxygen (itemid, tanknum, transdate, initialr, lastr)
SELECT v.itemid, v.tanknum, v.transdate, v.initialr, v.lastr
FROM (VALUES ('OXTANK', '1001', timestamp '2026-12-14 08:00', 2000, 1500),
             ('OXTANK', '1002', timestamp '2026-12-13 10:00', 1800, 0)) AS v (itemid, tanknum, transdate, initialr, lastr)
WHERE NOT EXISTS (SELECT 1 FROM inventory.tbcsroxygen o WHERE o.tanknum = v.tanknum);

-- Pipe oxygen running for a patient since this morning.
INSERT INTO station.tbopenclosetank (idnum, hospnum, itemid, stationid, openingtime, openby, status)
SELECT '2607', 'B2607', 'OXPIPE', 'DRA', date_trunc('day', localtimestamp) + interval '8 hours 30 minutes', 'N01', 1
WHERE NOT EXISTS (SELECT 1 FROM station.tbopenclosetank t WHERE t.idnum = '2607' AND t.status = 1);
