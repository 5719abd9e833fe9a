-- CF4 entries: the PhilHealth baby 2621 has a complete record; the
-- PhilHealth baby D-1001 has only its first two sections, so the
-- requirement check names the three missing ones. The station prints them.
INSERT INTO station.tbnursecf4 (idnum, chiefcomplaint, presentillness, admissionexam, wardcourse, treatmentoutcome,
                                userid, stationid, savedate)
VALUES ('2621', 'Routine newborn care',
        E'Term baby boy born by normal delivery, Apgar 8 and 9.\nNo maternal fever; mother''s labs unremarkable.',
        E'Weight 3.1 kg, pink, active.\nLungs clear, no murmur, good suck.',
        E'Breastfed on demand, rooming-in.\nNewborn screening done.',
        'Well baby, discharged with the mother.', 'N01', 'DRA', date_trunc('minute', localtimestamp) - interval '1 hour'),
       ('D-1001', 'Respiratory distress', 'Preterm at 33 weeks, grunting and retractions soon after birth.', '', '',
        '', 'N01', 'DRA', '2026-12-12 09:30')
ON CONFLICT (idnum) DO NOTHING;

INSERT INTO station.tbnursesetup (field, value, status)
SELECT 'DRAVPrintCF4', '1', '1'
WHERE NOT EXISTS (SELECT 1 FROM station.tbnursesetup WHERE field = 'DRAVPrintCF4');
