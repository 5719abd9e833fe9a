-- Auto-print. Verified results waiting to be printed at the demo station:
-- two laboratory requests, an x-ray and the head CT of baby boy Alcantara
-- (2601), and the bilirubin and blood count of baby girl Bautista (2602).
-- The verified-results alert shows them where the site's ClientName is "GAW".
DELETE FROM station.tbnurseresultautoprint
 WHERE stationid = 'DRA' AND resultid IN ('R-60013', 'R-60014', 'R-60201', 'XR-60102', 'CT-60101');
INSERT INTO station.tbnurseresultautoprint (idnum, department, resultid, examname, stationid, verifieddate)
VALUES ('2601', 'LB', 'R-60013', 'HEMOGLOBIN, HEMATOCRIT, PLATELET COUNT', 'DRA', localtimestamp - interval '50 minutes'),
       ('2601', 'LB', 'R-60014', 'BLOOD GLUCOSE', 'DRA', localtimestamp - interval '45 minutes'),
       ('2602', 'LB', 'R-60201', 'TOTAL BILIRUBIN, COMPLETE BLOOD COUNT', 'DRA', localtimestamp - interval '40 minutes'),
       ('2601', 'XR', 'XR-60102', 'CHEST AP SUPINE', 'DRA', localtimestamp - interval '30 minutes'),
       ('2601', 'CT', 'CT-60101', 'CT SCAN OF THE HEAD, PLAIN', 'DRA', localtimestamp - interval '20 minutes');

-- Laboratory results released to the demo station: the monitors' release of
-- baby 2601 ('LB-DEMO-1') and two more wait for the nurse's receipt, one was
-- received this morning; each names the laboratory request whose results
-- the laboratory holds, so a receipt reaches the receiving report as well.
DELETE FROM station.tbnurselabrelease WHERE labid IN ('LB-DEMO-2', 'LB-DEMO-3', 'LB-DEMO-4');
INSERT INTO station.tbnurselabrelease (hospnum, idnum, labid, examname, stationid, releasedate, receivedby,
                                       receiveddate)
VALUES ('B2603', '2603', 'LB-DEMO-2', 'BLOOD CULTURE AND SENSITIVITY', 'DRA', localtimestamp - interval '90 minutes',
        NULL, NULL),
       ('B2605', '2605', 'LB-DEMO-3', 'TOTAL BILIRUBIN', 'DRA', localtimestamp - interval '40 minutes', NULL, NULL),
       ('B2602', '2602', 'LB-DEMO-4', 'BLOOD TYPING', 'DRA', localtimestamp - interval '5 hours', 'N01',
        localtimestamp - interval '4 hours');

DELETE FROM laboratory.tblabresult WHERE requestnum IN ('LB-DEMO-1', 'LB-DEMO-2', 'LB-DEMO-3', 'LB-DEMO-4');
INSERT INTO laboratory.tblabresult (idnum, requestnum, sectionid, examid, examname, result, unit, normalvalues,
                                    sortorder, resultdate, medtech, pathologist, releasedate, stationid, receivedate,
                                    receivedby)
SELECT v.idnum, v.req, v.sec, v.exam, v.name, v.result, v.unit, v.normal, v.sort, localtimestamp - v.age,
       'ANGELA M. TORRES, RMT', 'RICARDO P. SANTOS, MD, FPSP', localtimestamp - v.age + interval '30 minutes', 'DRA',
       v.received, CASE WHEN v.received IS NOT NULL THEN 'N01' END
  FROM (VALUES ('2601', 'LB-DEMO-1', 'HE', 'HGB', 'HEMOGLOBIN', '158', 'g/L', '145 - 225', 1, interval '150 minutes',
                NULL::timestamp),
               ('2601', 'LB-DEMO-1', 'HE', 'WBC', 'WHITE BLOOD CELL COUNT', '12.4', 'x10^9/L', '9 - 30', 2,
                interval '150 minutes', NULL),
               ('2603', 'LB-DEMO-2', 'MB', 'BCS', 'BLOOD CULTURE AND SENSITIVITY', 'No growth after 48 hours', NULL,
                'NO GROWTH', 1, interval '120 minutes', NULL),
               ('2605', 'LB-DEMO-3', 'CH', 'BIL', 'TOTAL BILIRUBIN', '210', 'umol/L', '< 200', 1,
                interval '70 minutes', NULL),
               ('2602', 'LB-DEMO-4', 'BB', 'BTYPE', 'BLOOD TYPING', 'B RH POSITIVE', NULL, NULL, 1,
                interval '330 minutes', localtimestamp - interval '4 hours'))
       v(idnum, req, sec, exam, name, result, unit, normal, sort, age, received);
