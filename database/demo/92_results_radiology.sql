-- The radiology results of baby boy Alcantara (2601), as the radiology
-- department's own system leaves them: three x-rays (the last not yet
-- interpreted), a cranial ultrasound and a CT whose reading is stored as RTF.
INSERT INTO build_file.tbcodoctor (doctorid, lastname, firstname, middlename, specialty)
VALUES ('D-RAD1', 'DELA CRUZ', 'JUAN', 'PASCUAL', 'RADIOLOGY'),
       ('D-SON1', 'MENDOZA', 'LEA', 'TAN', 'SONOLOGY')
ON CONFLICT DO NOTHING;
UPDATE build_file.tbcoultraexam SET formtype = 'C' WHERE ultraexamid = 'CRUS' AND formtype IS NULL;

INSERT INTO radiology.tbxrresult (requestnum, idnum, itemcode, examination, examdate, resultdate, readerid,
                                  xraynum, interpretation)
VALUES ('XR-60101', '2601', 'BGM', 'BABYGRAM', '2026-12-01 03:40', '2026-12-01 06:15', 'D-RAD1', 60101,
        'Endotracheal tube tip at T2. Umbilical venous catheter tip at T9. Bowel gas pattern normal.'),
       ('XR-60102', '2601', 'CXR', 'CHEST AP SUPINE', '2026-12-02 07:00', '2026-12-02 09:30', 'D-RAD1', 60102,
        'Mild ground-glass haziness of both lungs, consistent with surfactant deficiency.'),
       ('XR-60103', '2601', 'CXR', 'CHEST AP SUPINE', '2026-12-04 07:05', '2026-12-04 08:00', 'D-RAD1', 60103, NULL)
ON CONFLICT DO NOTHING;

INSERT INTO radiology.tbulresult (requestnum, idnum, itemcode, examination, examdate, resultdate, readerid,
                                  xraynum, interpretation)
VALUES ('US-60101', '2601', 'CRUS', 'CRANIAL ULTRASOUND', '2026-12-02 10:00', '2026-12-02 13:20', 'D-SON1', 60111,
        'No intraventricular or periventricular hemorrhage. Ventricles normal in size.')
ON CONFLICT DO NOTHING;

INSERT INTO radiology.tbctresult (requestnum, idnum, itemcode, examination, examdate, resultdate, readerid,
                                  xraynum, interpretation)
VALUES ('CT-60101', '2601', NULL, 'CT SCAN OF THE HEAD, PLAIN', '2026-12-03 14:00', '2026-12-03 17:45', 'D-RAD1',
        60121,
        '{\rtf1\ansi\deff0{\fonttbl{\f0\fswiss Arial;}}{\colortbl;\red0\green0\blue128;}'
        '\f0\fs20\cf1\b IMPRESSION:\b0\cf0  No acute intracranial hemorrhage.\par'
        'Grey-white matter differentiation is preserved for age.\par'
        '\i Clinical correlation is advised.\i0\par}')
ON CONFLICT DO NOTHING;
