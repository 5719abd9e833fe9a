-- Demo nurse's notes of two nurses and a fluid sheet of two dates.
DELETE FROM station.tbnursenotes
 WHERE (idnum, transdate) IN (('2601', '2026-12-15 07:30'), ('2601', '2026-12-15 15:10'),
                              ('2602', '2026-12-14 22:45'));
INSERT INTO station.tbnursenotes (idnum, transdate, dayshift, notes, userid, stationid)
VALUES ('2601', '2026-12-15 07:30', '6AM-2PM',
        'Received baby in incubator, pink and active. Feeding well by OGT, tolerated 15 ml of milk.', 'N01', 'DRA'),
       ('2601', '2026-12-15 15:10', '2PM-10PM',
        'Mother`s milk given at 3 PM. Baby asleep, no episodes of desaturation.', 'N02', 'DRA'),
       ('2602', '2026-12-14 22:45', '10PM-6AM', 'Phototherapy continued, eyes covered. Voided twice.', 'N02', 'DRA');
INSERT INTO station.tbnursefluid (idnum, dateentered, shift, oral, parenteral, inputtotal, urine, drainage, others,
                                  outputtotal, nurseid, transdate, hostname)
VALUES ('B2601', '2026-12-14', '0', '60', '40', '100', '45', '', '5', '50', 'N01', '2026-12-14 14:00', 'NICU-WS1'),
       ('B2601', '2026-12-14', '1', '60', '40', '100', '50', '', '', '50', 'N02', '2026-12-14 22:00', 'NICU-WS1'),
       ('B2601', '2026-12-14', '2', '45', '40', '85', '40', '', '', '40', 'N02', '2026-12-15 06:00', 'NICU-WS1'),
       ('B2601', '2026-12-14', '3', '165', '120', '285', '135', '', '5', '140', 'N02', '2026-12-15 06:10',
        'NICU-WS1'),
       ('B2601', '2026-12-15', '0', '1/2 cup', '40', '100', '55', '', '', '55', 'N01', '2026-12-15 14:00',
        'NICU-WS2')
ON CONFLICT ON CONSTRAINT tbnursefluid_key DO NOTHING;
