-- The rehabilitation, nuclear, pulmonary and neurology results of baby boy
-- Alcantara (2601), as those departments' own systems leave them: a
-- physical therapy evaluation, a renal scan, two blood gases (the first on
-- the ABG form) and an EEG and an EMG with nerve conduction study.
INSERT INTO build_file.tbcodoctor (doctorid, lastname, firstname, middlename, specialty)
VALUES ('D-REH1', 'BAUTISTA', 'CARMEN', 'LIM', 'REHABILITATION MEDICINE'),
       ('D-NUC1', 'SANTOS', 'MARIA', '', 'NUCLEAR MEDICINE'),
       ('D-PUL1', 'VILLANUEVA', 'ROSARIO', 'DIAZ', 'PULMONOLOGY'),
       ('D-NEU1', 'AQUINO', 'PAOLO', 'REYES', 'NEUROLOGY')
ON CONFLICT DO NOTHING;

INSERT INTO station.tbdeptresult (deptcode, requestnum, idnum, examcode, examname, transdate, resultdate, doctorid,
                                  result, initialevaluation, endorsement, interpretation, formtype, section, filenum,
                                  chargeslip)
VALUES ('PT', 'PT-60101', '2601', 'PTNEO', 'NEONATAL PHYSICAL THERAPY EVALUATION', '2026-12-03 09:00',
        '2026-12-03 11:30', 'D-REH1', 'Tolerated handling; improved tone of the lower limbs.',
        'Mild axial hypotonia. Full passive range of motion of all joints.',
        'Positioning programme and twice-daily gentle range-of-motion exercises by the nursery staff.', NULL, NULL,
        NULL, NULL, 'CS-60101'),
       ('NU', 'NU-60101', '2601', 'DMSA', 'RENAL SCAN (DMSA)', '2026-12-04 08:00', '2026-12-04 15:10', 'D-NUC1',
        NULL, NULL, NULL, 'Symmetric uptake in both kidneys. No cortical scarring.', NULL, NULL, NULL, 'CS-60102'),
       ('PA', 'PA-60101', '2601', 'ABG', 'ARTERIAL BLOOD GAS', '2026-12-01 04:10', '2026-12-01 04:40', 'D-PUL1',
        NULL, NULL, NULL, 'Compensated respiratory acidosis.', 'A', NULL, NULL, 'CS-60103'),
       ('PA', 'PA-60102', '2601', 'PULSEOX', 'PULSE OXIMETRY MONITORING', '2026-12-02 06:00', '2026-12-02 18:00',
        'D-PUL1', NULL, NULL, NULL, 'Saturation 93 to 97 percent on room air.', 'P', NULL, NULL, 'CS-60104'),
       ('NE', 'NE-60101', '2601', 'EEG', 'ELECTROENCEPHALOGRAM, NEONATAL', '2026-12-03 13:00', '2026-12-03 16:00',
        'D-NEU1', NULL, NULL, NULL, 'Normal neonatal EEG for post-menstrual age.', NULL, 'A', 'EEG-60101',
        'CS-60105'),
       ('NE', 'NE-60102', '2601', 'EMGNCV', 'EMG AND NERVE CONDUCTION STUDY', '2026-12-04 10:00', '2026-12-04 12:45',
        'D-NEU1', NULL, NULL, NULL, 'No electrophysiologic evidence of brachial plexus injury.', NULL, 'B',
        'EMG-60102', 'CS-60106')
ON CONFLICT DO NOTHING;

INSERT INTO station.tbdeptresultline (resultid, kind, lineno, item, value1, value2, value3, value4)
SELECT r.id, v.kind, v.lineno, v.item, v.value1, v.value2, v.value3, v.value4
  FROM (VALUES ('PA', 'PA-60101', 'ABG', 1, 'pH', '7.31', '', '7.35 - 7.45', NULL),
               ('PA', 'PA-60101', 'ABG', 2, 'pCO2', '52', 'mmHg', '35 - 45', NULL),
               ('PA', 'PA-60101', 'ABG', 3, 'pO2', '68', 'mmHg', '60 - 80', NULL),
               ('PA', 'PA-60101', 'ABG', 4, 'HCO3', '26.1', 'mmol/L', '22 - 26', NULL),
               ('PA', 'PA-60101', 'ABG', 5, 'Base excess', '-1.2', 'mmol/L', '-2 - +2', NULL),
               ('PA', 'PA-60101', 'ABG', 6, 'O2 saturation', '92', '%', '90 - 95', NULL),
               ('NE', 'NE-60101', 'EEG', 1, 'Background', 'Continuous, symmetric, appropriate for age', NULL, NULL, NULL),
               ('NE', 'NE-60101', 'EEG', 2, 'Sleep-wake cycling', 'Present', NULL, NULL, NULL),
               ('NE', 'NE-60101', 'EEG', 3, 'Epileptiform discharges', 'None', NULL, NULL, NULL),
               ('NE', 'NE-60102', 'NCV', 1, 'Median motor, left', 'Wrist', '2.4', '3.1 mV', '24'),
               ('NE', 'NE-60102', 'NCV', 2, 'Ulnar motor, left', 'Wrist', '2.2', '2.8 mV', '23'),
               ('NE', 'NE-60102', 'EMG', 1, 'Deltoid, left', 'Normal', 'None', 'Normal', 'Full'),
               ('NE', 'NE-60102', 'EMG', 2, 'Biceps, left', 'Normal', 'None', 'Normal', 'Full'))
       AS v (dept, requestnum, kind, lineno, item, value1, value2, value3, value4)
  JOIN station.tbdeptresult r ON r.deptcode = v.dept AND r.requestnum = v.requestnum
ON CONFLICT DO NOTHING;
