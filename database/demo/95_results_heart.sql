-- The heart station results of baby boy Alcantara (2601), as the heart
-- station's own system leaves them: one examination for each form "A" to
-- "M", one "N" (a form without a print-out) and a package request whose
-- members are an echo ("A"), an ECG ("I") and a carotid scan ("C").
INSERT INTO build_file.tbcohsexam (hsexamid, description, status, ratea, rateb, ratec, rated, ratee, ratef, rateg,
                                   rateh, unrestricted)
VALUES ('AAUS', 'ABDOMINAL AORTA DUPLEX SCAN', 'A', 2500, 2550, 2600, 2650, 2700, 2200, 2750, 2400, 1),
       ('CDS', 'CAROTID DUPLEX SCAN', 'A', 2500, 2550, 2600, 2650, 2700, 2200, 2750, 2400, 1),
       ('ADLE', 'ARTERIAL DUPLEX SCAN, LOWER EXTREMITIES', 'A', 2500, 2550, 2600, 2650, 2700, 2200, 2750, 2400, 1),
       ('ADUE', 'ARTERIAL DUPLEX SCAN, UPPER EXTREMITIES', 'A', 2500, 2550, 2600, 2650, 2700, 2200, 2750, 2400, 1),
       ('VDS', 'VERTEBRAL DUPLEX SCAN', 'A', 2500, 2550, 2600, 2650, 2700, 2200, 2750, 2400, 1),
       ('RADS', 'RENAL ARTERY DUPLEX SCAN', 'A', 2500, 2550, 2600, 2650, 2700, 2200, 2750, 2400, 1),
       ('TCD', 'TRANSCRANIAL DOPPLER', 'A', 2500, 2550, 2600, 2650, 2700, 2200, 2750, 2400, 1),
       ('HEMO', 'HEMODYNAMIC STUDY', 'A', 5000, 5100, 5200, 5300, 5400, 4500, 5500, 4800, 1),
       ('VDUE', 'VENOUS DUPLEX SCAN, UPPER EXTREMITIES', 'A', 2500, 2550, 2600, 2650, 2700, 2200, 2750, 2400, 1),
       ('VDLE', 'VENOUS DUPLEX SCAN, LOWER EXTREMITIES', 'A', 2500, 2550, 2600, 2650, 2700, 2200, 2750, 2400, 1),
       ('TCDF', 'TRANSCRANIAL DOPPLER, FOLLOW-UP', 'A', 2500, 2550, 2600, 2650, 2700, 2200, 2750, 2400, 1),
       ('PFT', 'PULSE OXIMETRY SCREENING', 'A', 300, 320, 340, 360, 380, 250, 400, 280, 1),
       ('CPKG', 'NEWBORN CARDIAC PACKAGE', 'A', 6000, 6100, 6200, 6300, 6400, 5500, 6500, 5800, 1)
ON CONFLICT DO NOTHING;

INSERT INTO station.tbhsresult (requestnum, idnum, hsexamid, formtype, packagerequest, examdate, resultdate,
                                attendingid, cardiologistid, findings, interpret)
VALUES ('HS-60101', '2601', 'ECHO', 'A', NULL, '2026-12-01 08:00', '2026-12-01 10:30', 'D100', 'D104',
        'Situs solitus, levocardia. Small patent ductus arteriosus, 2 mm, left-to-right shunt. PFO with left-to-right flow.',
        'Small PDA and PFO. Normal biventricular function. Repeat echo in one week.'),
       ('HS-60102', '2601', 'AAUS', 'B', NULL, '2026-12-01 09:00', '2026-12-01 11:00', 'D100', 'D104',
        'Abdominal aorta of normal calibre with laminar flow.', 'Normal abdominal aorta.'),
       ('HS-60103', '2601', 'CDS', 'C', NULL, '2026-12-01 09:30', '2026-12-01 11:30', 'D100', 'D104',
        'Common carotid arteries patent, peak systolic velocities symmetrical.', 'Normal carotid duplex scan.'),
       ('HS-60104', '2601', 'ADLE', 'D', NULL, '2026-12-01 10:00', '2026-12-01 12:00', 'D100', 'D104',
        'Femoral and popliteal arteries patent with triphasic waveforms.', 'No arterial occlusion of the legs.'),
       ('HS-60105', '2601', 'ADUE', 'E', NULL, '2026-12-01 10:30', '2026-12-01 12:30', 'D100', 'D104',
        'Brachial arteries patent after the arterial line was removed.', 'No thrombosis of the right brachial artery.'),
       ('HS-60106', '2601', 'VDS', 'F', NULL, '2026-12-01 11:00', '2026-12-01 13:00', 'D100', 'D104',
        'Vertebral arteries with antegrade flow.', 'Normal vertebral arteries.'),
       ('HS-60107', '2601', 'RADS', 'G', NULL, '2026-12-01 11:30', '2026-12-01 13:30', 'D100', 'D104',
        'Renal arteries patent, resistive indices 0.7.', 'No renal artery thrombosis after the umbilical arterial line.'),
       ('HS-60108', '2601', 'TCD', 'H', NULL, '2026-12-01 12:00', '2026-12-01 14:00', 'D100', 'D104',
        'Middle cerebral artery velocities normal for age.', 'Normal transcranial Doppler.'),
       ('HS-60109', '2601', 'ECG', 'I', NULL, '2026-12-01 12:30', '2026-12-01 13:10', 'D100', 'D104', NULL,
        'Sinus rhythm. Right axis deviation, normal for age.'),
       ('HS-60110', '2601', 'HEMO', 'J', NULL, '2026-12-01 13:00', '2026-12-01 15:00', 'D100', 'D104',
        'Pulmonary artery pressure estimated at 35 mmHg.', 'Mild pulmonary hypertension, resolving.'),
       ('HS-60111', '2601', 'VDUE', 'K', NULL, '2026-12-01 13:30', '2026-12-01 15:30', 'D100', 'D104',
        'Basilic and cephalic veins compressible, no thrombus at the PICC.', 'No venous thrombosis of the arms.'),
       ('HS-60112', '2601', 'VDLE', 'L', NULL, '2026-12-01 14:00', '2026-12-01 16:00', 'D100', 'D104',
        'Femoral veins compressible with phasic flow.', 'No venous thrombosis of the legs.'),
       ('HS-60113', '2601', 'TCDF', 'M', NULL, '2026-12-02 08:00', '2026-12-02 09:30', 'D100', 'D104',
        'Velocities unchanged from the first study.', 'Stable transcranial Doppler.'),
       ('HS-60114', '2601', 'PFT', 'N', NULL, '2026-12-02 08:30', '2026-12-02 08:45', 'D100', 'D104', NULL,
        'Pre- and post-ductal saturations 98 % and 97 %: screening passed.'),
       ('HS-60120', '2601', 'CPKG', NULL, NULL, '2026-12-03 08:00', '2026-12-03 12:00', 'D100', 'D104', NULL, NULL),
       ('HS-60121', '2601', 'ECHO', 'A', 'HS-60120', '2026-12-03 08:00', '2026-12-03 10:00', 'D100', 'D104',
        'PDA closed. PFO with small left-to-right flow.', 'Closed ductus. Small PFO.'),
       ('HS-60122', '2601', 'ECG', 'I', 'HS-60120', '2026-12-03 09:00', '2026-12-03 10:30', 'D100', 'D104', NULL,
        'Normal sinus rhythm for age.'),
       ('HS-60123', '2601', 'CDS', 'C', 'HS-60120', '2026-12-03 10:00', '2026-12-03 12:00', 'D100', 'D104',
        'Carotid arteries patent.', 'Normal carotid duplex scan.')
ON CONFLICT DO NOTHING;

-- The ECG forms' own fields.
UPDATE station.tbhsresult
   SET rhythm = 'SINUS', atrial = '150', ventric = '150', pwave = 'NORMAL', pr_inter = '0.10', qrs = '0.06',
       st_seg = 'ISOELECTRIC', twave = 'UPRIGHT V1', qt_inter = '0.28', examtime = '12:30 PM', residentid = 'D102',
       bp = '62/38', wt = '1.6 KG'
 WHERE requestnum IN ('HS-60109', 'HS-60122') AND rhythm IS NULL;
