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

-- Baby 2601's results came on two charge slips: the first days' requests, and
-- the blood count with the third glucose.
UPDATE laboratory.tblabresult SET referencenum = CASE WHEN requestnum IN ('R-60013', 'R-60014') THEN '500102' ELSE '500101' END
 WHERE idnum = '2601' AND referencenum IS NULL;

-- The sections of the chart's colour table that the laboratory above does not
-- name; "MICBIOLOGY" is the colour table's spelling, kept apart from the
-- laboratory's "MICROBIOLOGY" (which the list leaves uncoloured).
INSERT INTO laboratory.tblabsection (sectionid, sectionname, sortorder) VALUES
    ('HP', 'HISTOPATHOLOGY', 6), ('BB', 'BLOOD BANK', 7), ('VI', 'VIROLOGY', 8), ('MI', 'MICBIOLOGY', 9)
ON CONFLICT (sectionid) DO NOTHING;

-- Baby girl Bautista (2602): a result in each section of the colour table,
-- on three charge slips, and a culture under the laboratory's own spelling.
INSERT INTO laboratory.tblabresult (idnum, requestnum, referencenum, sectionid, examid, examname, result, unit,
                                    normalvalues, flag, sortorder, resultdate, medtech, pathologist, releasedate,
                                    stationid)
SELECT '2602', v.req, v.ref, v.sec, v.exam, v.name, v.result, v.unit, v.normal, v.flag, 1, v.resdate::timestamp,
       'ANGELA M. TORRES, RMT', 'RICARDO P. SANTOS, MD, FPSP', v.resdate::timestamp + interval '30 minutes', 'DRA'
  FROM (VALUES ('R-60201', '500201', 'CH', 'BIL', 'TOTAL BILIRUBIN', '180', 'umol/L', '< 200', NULL, '2026-12-14 12:00'),
               ('R-60201', '500201', 'HE', 'CBC', 'COMPLETE BLOOD COUNT', 'WBC 14.2', 'x10^9/L', '9 - 30', NULL, '2026-12-14 12:10'),
               ('R-60202', '500202', 'IS', 'CRP', 'C-REACTIVE PROTEIN', 'NEGATIVE', NULL, 'NEGATIVE', NULL, '2026-12-14 14:00'),
               ('R-60202', '500202', 'HP', 'PLAC', 'PLACENTA, GROSS AND MICROSCOPIC', 'No chorioamnionitis.', NULL, NULL, NULL, '2026-12-15 09:00'),
               ('R-60202', '500202', 'MI', 'GRAM', 'GRAM STAIN', 'No organisms seen', NULL, NULL, NULL, '2026-12-14 16:00'),
               ('R-60203', '500203', 'BB', 'BTYPE', 'BLOOD TYPING', 'B RH POSITIVE', NULL, NULL, NULL, '2026-12-14 10:00'),
               ('R-60203', '500203', 'VI', 'HBSAG', 'HEPATITIS B SURFACE ANTIGEN', 'NON-REACTIVE', NULL, 'NON-REACTIVE', NULL, '2026-12-14 15:00'),
               ('R-60203', '500203', 'MS', 'UA', 'URINALYSIS', 'Clear, yellow; no cells', NULL, NULL, NULL, '2026-12-14 13:00'),
               ('R-60203', '500203', 'MB', 'BCS', 'BLOOD CULTURE', 'No growth after 48 hours', NULL, 'NO GROWTH', NULL, '2026-12-16 12:00'))
       v(req, ref, sec, exam, name, result, unit, normal, flag, resdate)
 WHERE NOT EXISTS (SELECT 1 FROM laboratory.tblabresult r WHERE r.idnum = '2602' AND r.requestnum = v.req AND r.examid = v.exam);
-- Her bilirubins came on the first of them.
UPDATE laboratory.tblabresult SET referencenum = '500201' WHERE idnum = '2602' AND referencenum IS NULL;
