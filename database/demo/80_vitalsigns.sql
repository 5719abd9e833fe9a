-- Demo vital signs: two newborns of the station, sets taken by N01 and N02.
DELETE FROM station.tbnursevitalsigns
 WHERE (idnum, transdate) IN (('2601', '2026-12-15 08:00'), ('2601', '2026-12-15 12:00'), ('2601', '2026-12-15 16:00'),
                              ('2602', '2026-12-14 10:00'), ('2602', '2026-12-14 11:00'));
INSERT INTO station.tbnursevitalsigns (idnum, transdate, bp, temperature, pulserate, resprate, ninitial, o2sat,
                                       protocol, procitemid, remarks, remarks2)
VALUES ('2601', '2026-12-15 08:00', '70/40', '36.8', '140', '44', 'N01', '97', 'Every 4 hours', '4', 'DONE', ''),
       ('2601', '2026-12-15 12:00', '72/42', '37.0', '138', '42', 'N02', '98', 'Every 4 hours', '4', 'DONE', ''),
       ('2601', '2026-12-15 16:00', '68/38', '37.4', '150', '48', 'N01', '96', 'Every 2 hours', '3', 'DONE', ''),
       ('2602', '2026-12-14 10:00', '65/35', '36.5', '145', '50', 'N02', '95', 'Every Hour', '2', 'DONE', ''),
       ('2602', '2026-12-14 11:00', '66/36', '36.7', '142', '46', 'N02', '97', 'Once Every Shift', '1', 'DONE', '');
INSERT INTO station.tbnursemonitormarker (idnum, bp, temperature, pulserate, resprate, userid, protocol, procitemid,
                                          status, lastdone, nextdue)
VALUES ('2601', '68/38', '37.4', '150', '48', 'N01', 'Every 2 hours', '3', 'DONE', '2026-12-15 16:00',
        '2026-12-15 18:00'),
       ('2602', '66/36', '36.7', '142', '46', 'N02', 'Once Every Shift', '1', 'DONE', '2026-12-14 11:00',
        '2026-12-14 19:00')
ON CONFLICT (idnum) DO NOTHING;
