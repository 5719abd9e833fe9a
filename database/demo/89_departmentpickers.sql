-- Demo rows of the department exam pickers: the audiometry and neurology
-- masters, a few more exams in every picker's list, and their prices by rate
-- code. The neurology sleep study has no price for the ward classes, so its
-- row shows an empty amount there.

INSERT INTO build_file.tbcoaudioexam (audioexamid, description, status, ratea, rateb, ratec, rated, ratee, ratef,
                                      rateg, rateh)
VALUES ('OAE', 'OTOACOUSTIC EMISSIONS', 'A', 900, 925, 950, 975, 1000, 800, 1025, 860),
       ('ABR', 'AUDITORY BRAINSTEM RESPONSE', 'A', 2500, 2550, 2600, 2650, 2700, 2200, 2750, 2400),
       ('TYM', 'TYMPANOMETRY', 'A', 600, 615, 630, 645, 660, 520, 675, 580)
ON CONFLICT DO NOTHING;
INSERT INTO build_file.tbconeuroexam (neuroexamid, description, status, ratea, rateb, ratec, rated, ratee, ratef,
                                      rateg, rateh)
VALUES ('EEG', 'ELECTROENCEPHALOGRAM', 'A', 1800, 1850, 1900, 1950, 2000, 1600, 2050, 1700),
       ('EEGS', 'SLEEP-DEPRIVED EEG', 'A', NULL, NULL, NULL, 2450, 2500, 2100, 2550, 2300),
       ('NCS', 'NERVE CONDUCTION STUDY', 'A', 3000, 3050, 3100, 3150, 3200, 2700, 3250, 2900)
ON CONFLICT DO NOTHING;
INSERT INTO build_file.tbcoctexam (ctexamid, description, status, ratea, rateb, ratec, rated, ratee, ratef, rateg,
                                   rateh, unrestricted)
VALUES ('CTC', 'CT SCAN OF THE CHEST', 'A', 5500, 5600, 5700, 5800, 5900, 4600, 6000, 5200, 0)
ON CONFLICT DO NOTHING;
INSERT INTO build_file.tbcohsexam (hsexamid, description, status, ratea, rateb, ratec, rated, ratee, ratef, rateg,
                                   rateh, unrestricted)
VALUES ('HOLT', 'HOLTER MONITORING', 'A', 2800, 2850, 2900, 2950, 3000, 2400, 3050, 2600, 1)
ON CONFLICT DO NOTHING;
INSERT INTO build_file.tbcoptexam (ptexamid, description, status, ratea, rateb, ratec, rated, ratee, ratef, rateg,
                                   rateh, unrestricted)
VALUES ('ORAL', 'ORAL MOTOR STIMULATION', 'A', 400, 410, 420, 430, 440, 330, 450, 380, 1)
ON CONFLICT DO NOTHING;
INSERT INTO build_file.tbcortsexam (rtsexamid, description, status, ratea, rateb, ratec, rated, ratee, ratef, rateg,
                                    rateh, unrestricted)
VALUES ('CPAP', 'NASAL CPAP SET-UP', 'A', 1200, 1225, 1250, 1275, 1300, 1000, 1325, 1150, 1)
ON CONFLICT DO NOTHING;
INSERT INTO build_file.tbconuclearexam (nuclearexamid, description, status, ratea, rateb, ratec, rated, ratee, ratef,
                                        rateg, rateh, unrestricted)
VALUES ('RENS', 'RENAL SCAN (DMSA)', 'A', 7000, 7100, 7200, 7300, 7400, 6000, 7500, 6600, 1)
ON CONFLICT DO NOTHING;

-- The pickers' lists.
INSERT INTO station.tbnursedeptexam (revenueid, code, description, status)
VALUES ('AU', 'TYM', 'TYMPANOMETRY', 'A'), ('NE', 'EEGS', 'SLEEP-DEPRIVED EEG', 'A'),
       ('NE', 'NCS', 'NERVE CONDUCTION STUDY', 'A'), ('CT', 'CTC', 'CT SCAN OF THE CHEST', 'A'),
       ('HS', 'HOLT', 'HOLTER MONITORING', 'A'), ('PT', 'ORAL', 'ORAL MOTOR STIMULATION', 'A'),
       ('PA', 'CPAP', 'NASAL CPAP SET-UP', 'A'), ('NU', 'RENS', 'RENAL SCAN (DMSA)', 'A')
ON CONFLICT DO NOTHING;

-- Prices by rate code follow the masters' rate letters; a null rate has no row.
DO $$
DECLARE
    m text[];
BEGIN
    FOREACH m SLICE 1 IN ARRAY ARRAY[['tbcoaudioexam', 'audioexamid', 'AU'], ['tbconeuroexam', 'neuroexamid', 'NE'],
                                     ['tbcoctexam', 'ctexamid', 'CT'], ['tbcohsexam', 'hsexamid', 'HS'],
                                     ['tbcoptexam', 'ptexamid', 'PT'], ['tbcortsexam', 'rtsexamid', 'PA'],
                                     ['tbconuclearexam', 'nuclearexamid', 'NU']] LOOP
        EXECUTE format(
            'INSERT INTO build_file.tbcoratebyclass (revenueid, itemid, roomclassid, rate, hmorate) '
            'SELECT %3$L, e.%2$I, r.letter, r.rate, r.rate * 0.85 '
            '  FROM build_file.%1$I e '
            ' CROSS JOIN LATERAL (VALUES (''A'', e.ratea), (''B'', e.rateb), (''C'', e.ratec), (''D'', e.rated), '
            '                            (''E'', e.ratee), (''F'', e.ratef), (''G'', e.rateg), (''H'', e.rateh)) '
            '       r (letter, rate) '
            ' WHERE r.rate IS NOT NULL '
            'ON CONFLICT DO NOTHING', m[1], m[2], m[3]);
    END LOOP;
END
$$;
