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
