-- Fills a database that already holds the schema, the procedures and the test
-- accounts with a hospital's worth of data: ten years, 250 beds in 40
-- stations, the neonatal station ("DRA") holding 40 current patients.
--   psql -v scale=1.0 -v seed=17 -f bench/generate.sql
-- scale 1.0 is the full size (300 000 patients, 500 000 visits, 5 million
-- log-book rows, 10 million charges, 2 million station-log rows); the
-- catalogues, rooms and the station's current patients keep their size.
\set ON_ERROR_STOP 1
-- One backend draws every number, so a seed gives the same data.
SET max_parallel_workers_per_gather = 0;
SET synchronous_commit = off;
-- The big tables are sorted by date as they are written.
SET work_mem = '256MB';
SELECT setseed(:seed / 1000000.0);

CREATE TEMP TABLE sizes AS
SELECT greatest(200, (300000 * :scale)::int) AS patients,
       greatest(300, (350000 * :scale)::int) AS inpatients,
       greatest(100, (150000 * :scale)::int) AS outpatients,
       greatest(3000, (5000000 * :scale)::bigint) AS logbook,
       greatest(5000, (10000000 * :scale)::bigint) AS charges,
       greatest(1000, (2000000 * :scale)::bigint) AS stationlogs,
       timestamp '2026-12-14 00:00' AS today;

-- Admission k of the ten years: its date and station. The log book, the
-- charges and the station log fall inside its stay, at its station.
CREATE FUNCTION pg_temp.admitted(k bigint, today timestamp) RETURNS timestamp
LANGUAGE sql IMMUTABLE AS
$$ SELECT today - interval '3 days' - make_interval(days => (k * 7919 % 3650)::int, hours => (k % 24)::int) $$;
CREATE FUNCTION pg_temp.station_of(k bigint) RETURNS text
LANGUAGE sql IMMUTABLE AS
$$ SELECT CASE WHEN 1 + k % 250 <= 40 THEN 'DRA' ELSE 'S' || lpad((2 + (k % 250 - 40) % 39)::text, 2, '0') END $$;

-- The big tables' secondary indexes are built after the load.
CREATE TEMP TABLE saved_indexes AS
SELECT i.schemaname, i.indexname, i.indexdef
FROM pg_indexes i
WHERE (i.schemaname, i.tablename) IN (('station', 'tbnurselogbook'), ('billing', 'tbbilldailybill'),
                                      ('station', 'tbstationlogs'), ('patient_data', 'tbmaster'),
                                      ('patient_data', 'tbpatient'), ('patient_data', 'tboutpatient'))
  AND NOT EXISTS (SELECT 1 FROM pg_constraint c
                  WHERE c.conname = i.indexname AND c.connamespace = i.schemaname::regnamespace);
DO $$
DECLARE r record;
BEGIN
    FOR r IN SELECT schemaname, indexname FROM saved_indexes LOOP
        EXECUTE format('DROP INDEX %I.%I', r.schemaname, r.indexname);
    END LOOP;
END
$$;

-- Stations, room classes and 250 rooms (the neonatal station keeps its code).
INSERT INTO build_file.tbcoroomclass (roomclassid, description, rate)
VALUES ('A', 'NICU', 3500), ('B', 'NURSERY', 1800), ('P', 'PRIVATE', 4200), ('S', 'SEMI-PRIVATE', 2600),
       ('W', 'WARD', 1200), ('I', 'ICU', 6000), ('U', 'SUITE', 9000)
ON CONFLICT DO NOTHING;
CREATE TEMP TABLE stations AS
SELECT CASE WHEN g = 1 THEN 'DRA' ELSE 'S' || lpad(g::text, 2, '0') END AS stationid, g AS stno
FROM generate_series(1, 40) g;
INSERT INTO build_file.tbcoroom (roomid, roomclassid, stationid, rate, description)
SELECT 'R' || lpad(r::text, 3, '0'),
       CASE WHEN st.stno = 1 THEN (ARRAY['A', 'B'])[1 + r % 2]
            ELSE (ARRAY['P', 'S', 'W', 'I', 'U'])[1 + r % 5] END,
       st.stationid, 1000 + (r % 7) * 500, 'ROOM ' || r
FROM generate_series(1, 250) r
JOIN stations st ON st.stno = CASE WHEN r <= 40 THEN 1 ELSE 2 + (r - 41) % 39 END
ON CONFLICT DO NOTHING;

-- Catalogues: doctors and employees.
INSERT INTO build_file.tbcoemployee (employeeid, loginname, lastname, firstname, middlename, initial, station)
SELECT 'E' || lpad(g::text, 4, '0'), 'emp' || g, 'EMPLOYEE' || g, 'FIRST' || g, 'M', 'E' || g,
       (SELECT stationid FROM stations WHERE stations.stno = 1 + g % 40)
FROM generate_series(1, 800) g
ON CONFLICT DO NOTHING;

-- The hospital charges every department's exams as they are ordered; the
-- benchmark's nurse may send requests.
DELETE FROM patient_data.tbhospitalinfo;
INSERT INTO patient_data.tbhospitalinfo (company, address1, phonenum, clientname, isshowamount, islbdirectcharging,
                                         isxrdirectcharging, isusdirectcharging, isctdirectcharging,
                                         ishsdirectcharging)
VALUES ('BENCHMARK GENERAL HOSPITAL', '1 Rizal Avenue', '555-0100', 'TST', true, true, true, true, true, true);
INSERT INTO station.tbnurseuserrights (employeeid, employeerights) VALUES ('N01', '|1|10|11|12|16|18|21|29')
ON CONFLICT (employeeid) DO UPDATE SET employeerights = excluded.employeerights;

-- Doctors and the exam catalogues: 600 laboratory (a sixth of them common,
-- so listed on the chart), 300 x-ray and 150 ultrasound exams, priced for
-- every room class.
INSERT INTO build_file.tbcodoctor (doctorid, lastname, firstname, middlename)
SELECT 'DR' || lpad(g::text, 3, '0'), 'DOCTOR' || g, 'FIRST' || g, ''
FROM generate_series(1, 400) g
ON CONFLICT DO NOTHING;
INSERT INTO build_file.tbcospecimen (specimencode, description)
VALUES ('BLD', 'BLOOD'), ('URN', 'URINE'), ('SER', 'SERUM')
ON CONFLICT DO NOTHING;
INSERT INTO build_file.tbcolabexam (labexamid, description, isprofile, status, common, sectioncode, unrestricted)
SELECT 'L' || g, 'LABORATORY EXAM ' || g, false, 'A', CASE WHEN g % 6 = 0 THEN 'Y' ELSE 'N' END,
       (ARRAY['HEM', 'CM', 'BB', 'MIC'])[1 + g % 4], 1
FROM generate_series(1, 600) g
ON CONFLICT DO NOTHING;
INSERT INTO build_file.tbcolabexamspecimen (labexamid, specimencode)
SELECT 'L' || g, (ARRAY['BLD', 'URN', 'SER'])[1 + g % 3] FROM generate_series(1, 600) g
ON CONFLICT DO NOTHING;
INSERT INTO build_file.tbcoxrayexam (xrayexamid, description, status, common, unrestricted)
SELECT 'X' || g, 'X-RAY EXAM ' || g, 'A', CASE WHEN g % 6 = 0 THEN 'Y' ELSE 'N' END, 1
FROM generate_series(1, 300) g
ON CONFLICT DO NOTHING;
INSERT INTO build_file.tbcoultraexam (ultraexamid, description, status, common, unrestricted)
SELECT 'U' || g, 'ULTRASOUND EXAM ' || g, 'A', CASE WHEN g % 6 = 0 THEN 'Y' ELSE 'N' END, 1
FROM generate_series(1, 150) g
ON CONFLICT DO NOTHING;
INSERT INTO build_file.tbcoratebyclass (revenueid, itemid, roomclassid, rate)
SELECT e.revenueid, e.itemid, c.roomclassid, 100 + (e.n * 37) % 2900
FROM (SELECT 'LB' AS revenueid, 'L' || g AS itemid, g AS n FROM generate_series(1, 600) g
      UNION ALL SELECT 'XR', 'X' || g, g FROM generate_series(1, 300) g
      UNION ALL SELECT 'US', 'U' || g, g FROM generate_series(1, 150) g) e
CROSS JOIN build_file.tbcoroomclass c
ON CONFLICT DO NOTHING;

-- Patients: ten years of births and admissions.
INSERT INTO patient_data.tbmaster (hospnum, lastname, firstname, middlename, sex, birthdate)
SELECT 'P' || lpad(g::text, 7, '0'),
       (ARRAY['SANTOS', 'REYES', 'CRUZ', 'BAUTISTA', 'OCAMPO', 'GARCIA', 'MENDOZA', 'TORRES', 'TOMAS',
              'ANDRADA', 'CASTILLO', 'FLORES', 'VILLANUEVA', 'RAMOS', 'CASTRO', 'RIVERA', 'AQUINO',
              'NAVARRO', 'SALAZAR', 'MERCADO'])[1 + (random() * 19)::int] || (g % 500)::text,
       (ARRAY['BABY BOY', 'BABY GIRL', 'MARIA', 'JOSE', 'ANA', 'JUAN'])[1 + (random() * 5)::int],
       'M', (ARRAY['M', 'F'])[1 + (random())::int],
       s.today - (random() * 3650 || ' days')::interval
FROM generate_series(1, (SELECT patients FROM sizes)) g, sizes s;

-- In-patient admissions over ten years, discharged; then the current ones.
INSERT INTO patient_data.tbpatient (idnum, hospnum, admdate, dcrdate, billingdate, roomid, accountnum, stationid)
SELECT 'A' || lpad(g::text, 7, '0'),
       'P' || lpad((1 + (random() * (s.patients - 1))::int)::text, 7, '0'),
       a.adm, a.adm + interval '3 days', a.adm + interval '3 days',
       'R' || lpad((1 + g % 250)::text, 3, '0'), NULL, pg_temp.station_of(g)
FROM generate_series(1, (SELECT inpatients FROM sizes)) g, sizes s,
     LATERAL (SELECT pg_temp.admitted(g, s.today) AS adm) a;
-- Every bed in use: the neonatal station's 40 and the other stations' rooms.
INSERT INTO patient_data.tbpatient (idnum, hospnum, admdate, roomid, stationid, accountnum, attendingdr1,
                                     admittingdr)
SELECT 'C' || lpad(r::text, 7, '0'), 'P' || lpad(r::text, 7, '0'),
       s.today - (r % 9 || ' days')::interval, 'R' || lpad(r::text, 3, '0'),
       CASE WHEN r <= 40 THEN 'DRA' ELSE 'S' || lpad((2 + (r - 41) % 39)::text, 2, '0') END,
       'P' || lpad(r::text, 7, '0'),
       'DR' || lpad((1 + r % 400)::text, 3, '0'), 'DR' || lpad((1 + (r + 7) % 400)::text, 3, '0')
FROM generate_series(1, 250) r, sizes s;
INSERT INTO patient_data.tbpatient2 (idnum, okeydrav)
SELECT idnum, random() < 0.9 FROM patient_data.tbpatient WHERE dcrdate IS NULL AND left(idnum::text, 1) = 'C'
ON CONFLICT DO NOTHING;
INSERT INTO patient_data.tboutpatient (idnum, hospnum, admdate, dcrdate, billingdate, stationid)
SELECT 'O' || lpad(g::text, 7, '0') || 'B',
       'P' || lpad((1 + (random() * (s.patients - 1))::int)::text, 7, '0'),
       a.adm, a.adm + interval '4 hours', a.adm + interval '4 hours',
       (SELECT stationid FROM stations WHERE stations.stno = 1 + g % 40)
FROM generate_series(1, (SELECT outpatients FROM sizes)) g, sizes s,
     LATERAL (SELECT s.today - interval '1 day' - (random() * 3650 + g * 0 || ' days')::interval AS adm) a;

-- The log book: every status, spread over the admissions' stays; the first
-- current neonatal patient has 2 000 rows of its own.
-- Processed rows carry who processed them and when, as the income reports read them.
INSERT INTO station.tbnurselogbook (requestnum, idnum, revenueid, itemid, description, quantity, amount,
                                    recordstatus, requestdate, stationid, userid, processby, processdate)
SELECT 'Q' || g, 'A' || lpad(a.k::text, 7, '0'),
       (ARRAY['LB', 'XR', 'US', 'PH', 'CS'])[1 + g % 5], 'I' || (g % 600), 'ITEM ' || (g % 600), 1,
       (100 + g % 900), st.status, r.requestdate, pg_temp.station_of(a.k), 'E0001',
       CASE WHEN st.status = 'X' THEN 'E0002' END,
       CASE WHEN st.status = 'X' THEN r.requestdate + interval '3 hours' END
FROM generate_series(1, (SELECT logbook FROM sizes) - 2000) g, sizes s,
     LATERAL (SELECT 1 + g % s.inpatients AS k) a,
     LATERAL (SELECT (ARRAY['', 'X', 'R', 'C', 'P', 'D'])[1 + g % 6] AS status) st,
     -- g in the draw makes it one per row, not one for the whole insert.
     LATERAL (SELECT pg_temp.admitted(a.k, s.today) + (random() + g * 0) * interval '68 hours'
              AS requestdate) r
-- Written in the order a hospital writes them: a month's rows lie together.
ORDER BY r.requestdate;
INSERT INTO station.tbnurselogbook (requestnum, idnum, revenueid, itemid, description, quantity, amount,
                                    recordstatus, requestdate, stationid, userid)
SELECT 'QB' || g, 'C0000001', (ARRAY['LB', 'XR', 'US', 'PH', 'CS'])[1 + g % 5], 'I' || (g % 600),
       'ITEM ' || (g % 600), 1, 100 + g % 900, (ARRAY['', 'X', 'R', 'C', 'P', 'D'])[1 + g % 6],
       s.today - (g || ' minutes')::interval, 'DRA', 'N01'
FROM generate_series(1, 2000) g, sizes s;
-- The other current patients' requests (40 at full size) grow with small
-- sizes, so a statement per row shows as a count that differs between sizes.
INSERT INTO station.tbnurselogbook (requestnum, idnum, revenueid, itemid, description, quantity, amount,
                                    recordstatus, requestdate, stationid, userid)
SELECT 'QC' || r || '-' || g, 'C' || lpad(r::text, 7, '0'), (ARRAY['LB', 'XR', 'US'])[1 + g % 3],
       (ARRAY['L', 'X', 'U'])[1 + g % 3] || (1 + g % 150), 'ITEM ' || g, 1, 100 + g % 900,
       (ARRAY['', 'X', 'R', 'C', 'P', 'D'])[1 + g % 6], s.today - (g * 37 || ' minutes')::interval,
       CASE WHEN r <= 40 THEN 'DRA' ELSE 'S' || lpad((2 + (r - 41) % 39)::text, 2, '0') END, 'N01'
FROM generate_series(2, 250) r, sizes s, generate_series(1, greatest(3, least(40, (4000 * :scale)::int))) g;

-- Charges and the station log.
INSERT INTO billing.tbbilldailybill (idnum, refnum, revenueid, itemid, quantity, amount, transdate, userid)
SELECT 'A' || lpad(a.k::text, 7, '0'), 'REF' || g,
       (ARRAY['LB', 'XR', 'US', 'PH', 'CS', 'RB'])[1 + g % 6], 'I' || (g % 600), 1, 50 + g % 2000,
       t.transdate, 'E0001'
FROM generate_series(1, (SELECT charges FROM sizes)) g, sizes s,
     LATERAL (SELECT 1 + g % s.inpatients AS k) a,
     LATERAL (SELECT pg_temp.admitted(a.k, s.today) + (random() + g * 0) * interval '72 hours' AS transdate) t
ORDER BY t.transdate;
INSERT INTO station.tbstationlogs (idnum, transdate, remarks, userid, hostname, stationid)
SELECT 'A' || lpad(a.k::text, 7, '0'), t.transdate,
       'Send Request: ITEM ' || (g % 600), 'E' || lpad((1 + g % 800)::text, 4, '0'), 'WS-' || (g % 40),
       pg_temp.station_of(a.k)
FROM generate_series(1, (SELECT stationlogs FROM sizes)) g, sizes s,
     LATERAL (SELECT 1 + g % s.inpatients AS k) a,
     LATERAL (SELECT pg_temp.admitted(a.k, s.today) + (random() + g * 0) * interval '72 hours' AS transdate) t
ORDER BY t.transdate;

-- Rows for every monitor, in every station: most handled long ago, one in
-- five hundred of each station's open (ten at full size).
INSERT INTO station.tbnurselabrelease (hospnum, idnum, labid, examname, stationid, releasedate, receivedby,
                                       receiveddate)
SELECT NULL, 'A' || lpad((1 + g % s.inpatients)::text, 7, '0'), 'L' || g, 'CBC',
       (SELECT stationid FROM stations WHERE stations.stno = 1 + g % 40),
       s.today - (g % 3650 || ' days')::interval,
       CASE WHEN (g / 40) % 500 <> 0 THEN 'E0001' END, CASE WHEN (g / 40) % 500 <> 0 THEN s.today END
FROM generate_series(1, greatest(2000, (200000 * :scale)::int)) g, sizes s;
-- Verified results in the four departments that print them; the neonatal
-- station's own are the 40 below, at every size.
INSERT INTO station.tbnurseresultautoprint (idnum, department, resultid, examname, stationid, verifieddate,
                                            printeddate)
SELECT 'A' || lpad((1 + g % s.inpatients)::text, 7, '0'), (ARRAY['LB', 'XR', 'CT', 'US'])[1 + g / 40 % 4], 'V' || g,
       (ARRAY['CBC', 'CHEST AP', 'CT HEAD PLAIN', 'CRANIAL ULTRASOUND'])[1 + g / 40 % 4],
       (SELECT stationid FROM stations WHERE stations.stno = 1 + g % 40),
       s.today - (g % 3650 || ' days')::interval,
       CASE WHEN (g / 40) % 500 <> 0 OR g % 40 = 0 THEN s.today END
FROM generate_series(1, greatest(2000, (200000 * :scale)::int)) g, sizes s;
INSERT INTO station.tbnurseresultautoprint (idnum, department, resultid, examname, stationid, verifieddate)
SELECT 'C' || lpad((6 + g % 30)::text, 7, '0'), (ARRAY['LB', 'XR', 'CT', 'US'])[1 + g % 4], 'W' || g,
       (ARRAY['CBC', 'CHEST AP', 'CT HEAD PLAIN', 'CRANIAL ULTRASOUND'])[1 + g % 4], 'DRA',
       s.today - make_interval(mins => 5 * g)
FROM generate_series(1, 40) g, sizes s;
INSERT INTO billing.tbbillclaimslip (idnum, stationid, slipdate, status)
SELECT 'A' || lpad((1 + g % s.inpatients)::text, 7, '0'),
       (SELECT stationid FROM stations WHERE stations.stno = 1 + g % 40),
       s.today - (g % 3650 || ' days')::interval, CASE WHEN (g / 40) % 500 <> 0 THEN 'P' ELSE '' END
FROM generate_series(1, greatest(2000, (200000 * :scale)::int)) g, sizes s;
INSERT INTO billing.tbbilldischargeslip (idnum, stationid, issuedate, gooduptodate, status)
SELECT 'A' || lpad((1 + g % s.inpatients)::text, 7, '0'),
       (SELECT stationid FROM stations WHERE stations.stno = 1 + g % 40),
       s.today - (g % 3650 || ' days')::interval, s.today - (g % 3650 || ' days')::interval + interval '1 day',
       CASE WHEN (g / 40) % 500 <> 0 THEN 'C' ELSE '' END
FROM generate_series(1, greatest(2000, (200000 * :scale)::int)) g, sizes s;
INSERT INTO station.tbnursedischargenotice (idnum, recordstatus, noticedate, userid, cleardate, clearedby)
SELECT 'A' || lpad((1 + g % s.inpatients)::text, 7, '0'), 'P', s.today - (g % 3650 || ' days')::interval, 'E0001',
       CASE WHEN (g / 40) % 500 <> 0 THEN s.today - (g % 3650 || ' days')::interval + interval '2 hours' END,
       CASE WHEN (g / 40) % 500 <> 0 THEN 'E0001' END
FROM sizes s, generate_series(1, least(s.inpatients, greatest(2000, (200000 * :scale)::int))) g;

-- Radiology results: one x-ray in four admissions over the years, and the
-- third current neonatal patient with 200 x-rays of its own, each read by a
-- doctor and stored as RTF.
INSERT INTO radiology.tbxrresult (requestnum, idnum, itemcode, examination, examdate, resultdate, readerid,
                                  interpretation)
SELECT 'XA' || g, 'A' || lpad((1 + g * 4 % s.inpatients)::text, 7, '0'), 'X' || (1 + g % 300),
       'X-RAY EXAM ' || (1 + g % 300), s.today - (g % 3650 || ' days')::interval,
       s.today - (g % 3650 || ' days')::interval + interval '2 hours', 'DR' || lpad((1 + g % 400)::text, 3, '0'),
       'Lungs clear. Heart normal in size.'
FROM generate_series(1, (SELECT inpatients / 4 FROM sizes)) g, sizes s
ON CONFLICT DO NOTHING;
INSERT INTO radiology.tbxrresult (requestnum, idnum, itemcode, examination, examdate, resultdate, readerid,
                                  interpretation)
SELECT 'XC' || g, 'C0000003', 'X' || (1 + g % 300), 'X-RAY EXAM ' || (1 + g % 300),
       s.today - interval '8 days' + make_interval(mins => g * 30), s.today - interval '8 days' + make_interval(mins => g * 30 + 90),
       'DR' || lpad((1 + g % 400)::text, 3, '0'),
       '{\rtf1\ansi{\fonttbl{\f0 Arial;}}\f0\b IMPRESSION:\b0  film ' || g || ' shows no acute findings.\par}'
FROM generate_series(1, 200) g, sizes s
ON CONFLICT DO NOTHING;

-- Laboratory results: one in every other admission over the years, and the
-- third current neonatal patient with ten exams a day in three sections over
-- 30 days (300 results).
INSERT INTO laboratory.tblabsection (sectionid, sectionname, sortorder) VALUES
    ('HE', 'HEMATOLOGY', 1), ('CH', 'BLOOD CHEMISTRY', 2), ('IS', 'SEROLOGY', 3)
ON CONFLICT DO NOTHING;
INSERT INTO laboratory.tblabresult (idnum, requestnum, sectionid, examid, examname, result, unit, normalvalues,
                                    sortorder, resultdate)
SELECT 'A' || lpad((1 + g * 2 % s.inpatients)::text, 7, '0'), 'LA' || g, (ARRAY['HE', 'CH', 'IS'])[1 + g % 10 % 3],
       'E' || g % 10, 'LAB EXAM ' || g % 10, (g % 200)::text, 'u', '1 - 200', g % 10,
       s.today - (g % 3650 || ' days')::interval
FROM generate_series(1, (SELECT inpatients / 2 FROM sizes)) g, sizes s;
INSERT INTO laboratory.tblabresult (idnum, requestnum, sectionid, examid, examname, result, unit, normalvalues,
                                    sortorder, resultdate, referencenum)
SELECT 'C0000003', 'LC' || g / 10, (ARRAY['HE', 'CH', 'IS'])[1 + g % 10 % 3], 'E' || g % 10, 'LAB EXAM ' || g % 10,
       (g % 200)::text, 'u', '1 - 200', g % 10, s.today - interval '30 days' + make_interval(days => g / 10, hours => g % 10),
       'LR' || g / 30
FROM generate_series(0, 299) g, sizes s;
-- The result rows of the verified results that wait to be printed, so the
-- auto-print lists join them.
INSERT INTO laboratory.tblabresult (idnum, requestnum, referencenum, sectionid, examid, examname, result, unit,
                                    normalvalues, sortorder, resultdate)
SELECT a.idnum, a.resultid, 'LS' || a.autoprintid, 'HE', 'CBC', 'COMPLETE BLOOD COUNT', 'WBC 12.1', 'x10^9/L', '9 - 30', 1,
       a.verifieddate - interval '1 hour'
FROM station.tbnurseresultautoprint a WHERE a.printeddate IS NULL AND a.department = 'LB';
INSERT INTO radiology.tbxrresult (requestnum, idnum, itemcode, examination, examdate, resultdate, readerid, interpretation)
SELECT a.resultid, a.idnum, 'X1', a.examname, a.verifieddate - interval '3 hours', a.verifieddate - interval '1 hour',
       'DR001', 'Lungs clear.'
FROM station.tbnurseresultautoprint a WHERE a.printeddate IS NULL AND a.department = 'XR'
ON CONFLICT DO NOTHING;
INSERT INTO radiology.tbctresult (requestnum, idnum, examination, examdate, resultdate, readerid, interpretation)
SELECT a.resultid, a.idnum, a.examname, a.verifieddate - interval '3 hours', a.verifieddate - interval '1 hour',
       'DR002', 'No acute findings.'
FROM station.tbnurseresultautoprint a WHERE a.printeddate IS NULL AND a.department = 'CT'
ON CONFLICT DO NOTHING;
INSERT INTO radiology.tbulresult (requestnum, idnum, itemcode, examination, examdate, resultdate, readerid,
                                  interpretation)
SELECT a.resultid, a.idnum, 'U1', a.examname, a.verifieddate - interval '3 hours', a.verifieddate - interval '1 hour',
       'DR003', 'No hemorrhage.'
FROM station.tbnurseresultautoprint a WHERE a.printeddate IS NULL AND a.department = 'US'
ON CONFLICT DO NOTHING;
-- The same patient's 200 pulmonary results, every fifth on the ABG form.
INSERT INTO station.tbdeptresult (deptcode, requestnum, idnum, examcode, examname, transdate, resultdate, doctorid,
                                  interpretation, formtype)
SELECT 'PA', 'PC' || g, 'C0000003', 'P' || (1 + g % 20), 'PULMONARY EXAM ' || (1 + g % 20),
       s.today - interval '8 days' + make_interval(mins => g * 30), s.today - interval '8 days' + make_interval(mins => g * 30 + 45),
       'DR' || lpad((1 + g % 400)::text, 3, '0'), 'Blood gas within limits for age.', CASE WHEN g % 5 = 0 THEN 'A' ELSE 'P' END
FROM generate_series(1, 200) g, sizes s
ON CONFLICT DO NOTHING;
-- Stock cards: issues of the years' admissions (one in ten revoked, one in
-- twenty partly returned under a credit memo), and the fifth current neonatal
-- patient with 500 lines of her own on 100 charge slips, for the returns.
INSERT INTO inventory.tbinvmaster (itemid, description, isdrug, recordstatus)
SELECT 'BI' || g, 'BENCH ITEM ' || g, g % 3 <> 0, 'A' FROM generate_series(1, 50) g
ON CONFLICT DO NOTHING;
INSERT INTO inventory.tbinvstockcard (idnum, refnum, locationid, itemid, quantity, amount, transdate, userid,
                                      recordstatus, creditmemonum)
SELECT CASE WHEN g <= 500 THEN 'C0000005' ELSE 'A' || lpad((1 + g * 7 % s.inpatients)::text, 7, '0') END,
       'BS' || (1 + (g - 1) / 5), CASE WHEN (1 + g % 50) % 3 <> 0 THEN '20' ELSE '21' END, 'BI' || (1 + g % 50),
       CASE WHEN g % 10 = 0 OR g % 20 = 5 THEN 1 ELSE -3 END,
       CASE WHEN g % 10 = 0 OR g % 20 = 5 THEN -100 ELSE 300 END,
       s.today - (g % 3650 || ' days')::interval, 'E0001', CASE WHEN g % 10 = 0 THEN 'D' END,
       CASE WHEN g % 20 = 5 THEN lpad(g::text, 10, '0') END
FROM sizes s, generate_series(1, greatest(5000, (s.charges / 10)::int)) g;
-- The credit memo counter, past the numbers of the returns above.
INSERT INTO inventory.tbinvcreditmemo (creditmemo, adjustmentslip)
SELECT '9000000001', '0000001' WHERE NOT EXISTS (SELECT 1 FROM inventory.tbinvcreditmemo);
-- Heart station results: one in eight admissions over the years, and the
-- third current neonatal patient with 200 of its own (ECGs and echoes).
INSERT INTO build_file.tbcohsexam (hsexamid, description)
VALUES ('ECG', 'ELECTROCARDIOGRAM'), ('ECHO', '2D ECHOCARDIOGRAPHY')
ON CONFLICT DO NOTHING;
INSERT INTO station.tbhsresult (requestnum, idnum, hsexamid, formtype, examdate, resultdate, attendingid,
                                cardiologistid, interpret)
SELECT 'HA' || g, 'A' || lpad((1 + g * 8 % s.inpatients)::text, 7, '0'), 'ECG', 'I',
       s.today - (g % 3650 || ' days')::interval, s.today - (g % 3650 || ' days')::interval + interval '1 hour',
       'DR' || lpad((1 + g % 400)::text, 3, '0'), 'DR' || lpad((1 + (g + 7) % 400)::text, 3, '0'), 'Sinus rhythm.'
FROM generate_series(1, (SELECT inpatients / 8 FROM sizes)) g, sizes s
ON CONFLICT DO NOTHING;
INSERT INTO station.tbhsresult (requestnum, idnum, hsexamid, formtype, examdate, resultdate, attendingid,
                                cardiologistid, interpret)
SELECT 'HC' || g, 'C0000003', CASE WHEN g % 2 = 0 THEN 'ECG' ELSE 'ECHO' END, CASE WHEN g % 2 = 0 THEN 'I' ELSE 'A' END,
       s.today - interval '8 days' + make_interval(mins => g * 30), s.today - interval '8 days' + make_interval(mins => g * 30 + 60),
       'DR' || lpad((1 + g % 400)::text, 3, '0'), 'DR' || lpad((1 + (g + 7) % 400)::text, 3, '0'), 'Normal study.'
FROM generate_series(1, 200) g, sizes s
ON CONFLICT DO NOTHING;

-- Newborn admission requests: one for every tenth admission of the years,
-- at the birth's date; most admitted, one in ten revoked, one in ten pending.
INSERT INTO station.tbnewbornregistration (idnum, admissiontype, lastname, firstname, middlename, gender, weight,
                                           weightunit, admissiondatetime, attendingdr, admittingdr, diagnosis,
                                           nameofmother, nameoffather, validatedby, requestflag, motheridnum,
                                           hospplan, accountnum, status)
SELECT 'NB' || lpad(g::text, 6, '0'), 'NB', n.lastname, (ARRAY['BABY BOY', 'BABY GIRL'])[1 + g % 2], '',
       (ARRAY['M', 'F'])[1 + g % 2], 2500 + g % 1500, 'g', s.today - (g % 3650 || ' days')::interval,
       'DR' || lpad((1 + g % 400)::text, 3, '0'), 'DR' || lpad((1 + (g + 3) % 400)::text, 3, '0'), 'TERM',
       n.lastname || ', ' || (ARRAY['MARIA', 'ANA', 'ROSA', 'LIZA'])[1 + g % 4], '', 'REYES, ANA CRUZ', 'X',
       'A' || lpad((1 + g * 10 % s.inpatients)::text, 7, '0'), 'P', '',
       CASE g % 10 WHEN 0 THEN 'R' WHEN 1 THEN 'P' ELSE 'Y' END
FROM generate_series(1, (SELECT least(900000, inpatients / 10) FROM sizes)) g, sizes s,
     LATERAL (SELECT (ARRAY['SANTOS', 'REYES', 'CRUZ', 'BAUTISTA', 'OCAMPO', 'GARCIA', 'MENDOZA', 'TORRES', 'TOMAS',
                            'ANDRADA'])[1 + g % 10] || (g % 500)::text AS lastname) n
ON CONFLICT DO NOTHING;
SELECT setval('station.nurse_newbornreq_seq', greatest(1, (SELECT least(900000, inpatients / 10) FROM sizes)));

-- A code of the hospital's list with a case-rate package and no
-- sub-descriptions, for the diagnosis entry's benchmark.
INSERT INTO build_file.tbcoicd10 (icdcode, description) VALUES ('P22.1', 'Transient tachypnoea of newborn')
ON CONFLICT DO NOTHING;
INSERT INTO medicare.tbmed_medicalcaserates (icdcode, packageid, description, status)
SELECT 'P22.1', 'CR-full', 'Transient tachypnoea of newborn', '1'
WHERE NOT EXISTS (SELECT 1 FROM medicare.tbmed_medicalcaserates WHERE icdcode = 'P22.1');

-- The case-rate grids' patient C0000014, an order never saved: ten posted
-- procedures and ten doctors (attending doctors 1, 2, 5, 6 and 7, the
-- admitting and the referring doctor, three additional doctors).
UPDATE patient_data.tbpatient
   SET attendingdr1 = 'DR101', attendingdr2 = 'DR102', attendingdr5 = 'DR103', attendingdr6 = 'DR104',
       attendingdr7 = 'DR105', admittingdr = 'DR106', referringdr = 'DR107'
 WHERE idnum = 'C0000014';
INSERT INTO patient_data.tbpatientdoctors (idnum, position, doctorid)
SELECT 'C0000014', 5 + g, 'DR' || (107 + g) FROM generate_series(1, 3) g;
INSERT INTO billing.tbbillorprocedure (idnum, rvscode, description, ruvpoints, operationdate, hospitalfee,
                                       professionalfee, caserate)
SELECT 'C0000014', 'RV' || lpad(g::text, 3, '0'), 'BENCH PROCEDURE ' || g, g::text,
       s.today - interval '2 days' + make_interval(hours => g), 1000 * g, 300 * g, 'BENCH CASE RATE'
FROM generate_series(1, 10) g, sizes s;

-- The case-rate discharge order's patient C0000013, an order saved and not
-- yet sent: twelve diagnosis and procedure lines (one of each case rate
-- tagged), seven posted procedures, six doctors' fees and its checklist.
INSERT INTO station.tbpxicdrvs (idnum, icd, icddescription, rvs, rvsdescription, casetype)
SELECT 'C0000013', 'P' || lpad(g::text, 2, '0') || '.0', 'BENCH DIAGNOSIS ' || g,
       CASE WHEN g <= 7 THEN 'RW' || g END, CASE WHEN g <= 7 THEN 'BENCH OPERATION ' || g END,
       CASE g WHEN 1 THEN '1' WHEN 2 THEN '2' ELSE '' END
FROM generate_series(1, 12) g;
INSERT INTO billing.tbbillorprocedure (idnum, rvscode, description, ruvpoints, operationdate, hospitalfee,
                                       professionalfee, caserate)
SELECT 'C0000013', 'RW' || g, 'BENCH OPERATION ' || g, g::text, s.today - interval '3 days' + make_interval(hours => g),
       2000 * g, 600 * g, 'BENCH CASE RATE'
FROM generate_series(1, 7) g, sizes s;
INSERT INTO station.tbnurseproffees (idnum, doctorid, doctorname, pf, ordernumber, casetype)
SELECT 'C0000013', 'DR' || (120 + g), 'BENCH DOCTOR ' || g, 500 * g, g,
       CASE WHEN g = 1 THEN '1' WHEN g = 2 THEN '2' ELSE '' END
FROM generate_series(1, 6) g;
INSERT INTO station.tbnursedischargenotice (idnum, recordstatus, noticedate, userid, remarks)
SELECT 'C0000013', 'S', s.today - interval '1 hour', 'E0001', 'BENCH SAVED ORDER' FROM sizes s;
-- Its billing checklist: three of the catalogue's items done at an earlier send.
INSERT INTO station.tbnurse_billingchecklist (idnum, itemno, userid, transdate)
SELECT 'C0000013', i.itemno, 'E0001', s.today - interval '2 hours'
FROM station.tbnursebillingchecklistitem i, sizes s
WHERE i.itemno IN (1, 2, 4);

-- The neonatal station's list of patients for discharge instructions: ten
-- current patients whose final discharge order went to billing this morning.
INSERT INTO station.tbnursedischargenotice (idnum, recordstatus, noticedate, userid, remarks)
SELECT 'C' || lpad((15 + g)::text, 7, '0'), 'F', s.today - make_interval(hours => g), 'E0001', 'BENCH SENT ORDER'
FROM generate_series(1, 10) g, sizes s;

-- The discharge sheet's patient C0000015 has a home care plan.
INSERT INTO station.tbnursehomecareplan (idnum, patientname, age, plandate, activitylevel, dietinstruction, treatment,
                                         whattoobserve, consideration, docname, docdate, receivedby, receiveddate,
                                         guardianname, dischargenurse, userid, transdate)
SELECT 'C0000015', 'BENCH PATIENT', '3 days', s.today, 'BENCH ACTIVITY', 'BENCH DIET', 'BENCH TREATMENT',
       'BENCH OBSERVATION', 'BENCH CONSIDERATION', 'BENCH DOCTOR', s.today + interval '7 days', 'MOTHER', s.today,
       'BENCH GUARDIAN', 'BENCH NURSE', 'E0001', s.today
FROM sizes s
ON CONFLICT (idnum) DO NOTHING;

DO $$
DECLARE r record;
BEGIN
    FOR r IN SELECT indexdef FROM saved_indexes LOOP
        EXECUTE r.indexdef;
    END LOOP;
END
$$;
ANALYZE;
