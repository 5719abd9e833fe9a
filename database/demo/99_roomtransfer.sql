-- Room transfers: admission 2605 keeps a room on the pediatric ward, so its
-- chart's Room Transfer tab offers only that room and the main window's
-- "&Maintained Room" menu changes or revokes it (at a rate with a half, kept
-- as a whole number). Admission 2607 has an open oxygen tank (86_chargedialogs),
-- which stops its direct transfer; the rooms of both stations are in
-- 97_discharge.
INSERT INTO station.tbnursemaintainedroom (idnum, roomid, stationid, roomrate)
SELECT '2605', 'PED-305', 'PED', 1500.50
WHERE NOT EXISTS (SELECT 1 FROM station.tbnursemaintainedroom WHERE idnum = '2605');
