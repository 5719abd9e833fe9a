-- The laboratory's sections as the station shows them over their results.
INSERT INTO laboratory.tblabsection (sectionid, sectionname, sortorder) VALUES
    ('HE', 'HEMATOLOGY', 1), ('CH', 'BLOOD CHEMISTRY', 2), ('IS', 'SEROLOGY', 3),
    ('MS', 'CLINICAL MICROSCOPY', 4), ('MB', 'MICROBIOLOGY', 5)
ON CONFLICT (sectionid) DO NOTHING;

-- Baby 2601's results over four days (none on the second), with the glucose
-- taken twice on the third day, for the table by examination and day.
INSERT INTO laboratory.tblabresult (idnum, requestnum, sectionid, examid, examname, result, unit, normalvalues, flag,
                                    sortorder, resultdate, medtech, pathologist, releasedate, stationid, receivedate, receivedby)
SELECT '2601', v.req, v.sec, v.exam, v.name, v.result, v.unit, v.normal, v.flag, v.sort, v.resdate::timestamp,
       'ANGELA M. TORRES, RMT', 'RICARDO P. SANTOS, MD, FPSP', v.resdate::timestamp + interval '30 minutes', 'DRA',
       v.resdate::timestamp + interval '50 minutes', 'N01'
  FROM (VALUES ('R-60011', 'CH', 'GLU', 'BLOOD GLUCOSE', '2.9', 'mmol/L', '2.6 - 7.0', NULL, 1, '2026-12-03 06:00'),
               ('R-60012', 'CH', 'GLU', 'BLOOD GLUCOSE', '3.4', 'mmol/L', '2.6 - 7.0', NULL, 1, '2026-12-03 18:00'),
               ('R-60013', 'HE', 'HGB', 'HEMOGLOBIN', '161', 'g/L', '145 - 225', NULL, 1, '2026-12-04 07:00'),
               ('R-60013', 'HE', 'HCT', 'HEMATOCRIT', '0.47', 'L/L', '0.45 - 0.67', NULL, 2, '2026-12-04 07:00'),
               ('R-60013', 'HE', 'PLT', 'PLATELET COUNT', '162', 'x10^9/L', '150 - 450', NULL, 4, '2026-12-04 07:00'),
               ('R-60014', 'CH', 'GLU', 'BLOOD GLUCOSE', '3.8', 'mmol/L', '2.6 - 7.0', NULL, 1, '2026-12-04 07:10'))
       v(req, sec, exam, name, result, unit, normal, flag, sort, resdate)
 WHERE NOT EXISTS (SELECT 1 FROM laboratory.tblabresult r WHERE r.idnum = '2601' AND r.requestnum = v.req AND r.examid = v.exam);
