-- The discharge instructions sheets: a baby of the station still in, whose
-- final discharge order went to billing this morning, and one discharged
-- today, so that the sheet opens for the chart's patient and the alert
-- lists both.
INSERT INTO patient_data.tbmaster (hospnum, lastname, firstname, middlename, sex, birthdate, bloodtype, housestreet,
                                   barangay, town, province, civilstatus)
VALUES ('B2631', 'DELA CRUZ', 'BABY BOY', 'REYES', 'M', '2026-12-09 06:12', 'O+', '7 Sampaguita St.', 'Kapitolyo',
        'Pasig', 'Metro Manila', NULL),
       ('B2632', 'O''NEIL', 'BABY GIRL', 'TAN', 'F', '2026-12-06 18:40', 'A+', '41 Molave St.', 'San Roque',
        'Antipolo', 'Rizal', NULL)
ON CONFLICT DO NOTHING;

INSERT INTO patient_data.tbpatient (idnum, hospnum, admdate, dcrdate, roomid, accountnum, attendingdr1, admittingdr,
                                    stationid)
VALUES ('2631', 'B2631', '2026-12-09 07:05', NULL, 'NICU-09', 'B2631', 'D100', 'D103', 'DRA'),
       ('2632', 'B2632', '2026-12-06 19:25', NULL, 'IMC-07', 'B2632', 'D101', 'D103', 'DRA')
ON CONFLICT DO NOTHING;
-- Discharged an hour ago, or at midnight when the day is younger than that.
UPDATE patient_data.tbpatient
   SET billingdate = coalesce(billingdate, greatest(date_trunc('day', localtimestamp), localtimestamp - interval '3 hours')),
       dcrdate = greatest(date_trunc('day', localtimestamp), localtimestamp - interval '1 hour')
 WHERE idnum = '2632' AND dcrdate IS NULL;

INSERT INTO patient_data.tbpatient2 (idnum) VALUES ('2631'), ('2632') ON CONFLICT DO NOTHING;
INSERT INTO patient_data.tbpatienthistory (idnum, admittingdiagnosis, chiefcomplaint)
VALUES ('2631', 'NEONATAL JAUNDICE', 'YELLOWISH SKIN'),
       ('2632', 'TRANSIENT TACHYPNEA OF THE NEWBORN', 'FAST BREATHING')
ON CONFLICT DO NOTHING;

INSERT INTO station.tbnursedischargenotice (idnum, recordstatus, noticedate, userid, remarks, ordereddate, billupto,
                                            finaldiagnosis, patienttype, stationid)
SELECT '2631', 'F', station.getdate()::date + time '07:45', 'N01', 'FOR HOME CARE TEACHING',
       station.getdate()::date + time '07:30', station.getdate()::date, 'NEONATAL JAUNDICE, RESOLVING', 'I', 'DRA'
WHERE NOT EXISTS (SELECT 1 FROM station.tbnursedischargenotice WHERE idnum = '2631');

-- The alert and the list leave out the notices of another station (the
-- mother 2701 of the obstetric ward), the saved 2609 and the revoked 2610
-- (an earlier file) and 2615, discharged yesterday; they list 2611, whose
-- processing sheet went to billing.
INSERT INTO station.tbnursedischargenotice (idnum, recordstatus, noticedate, userid, remarks, patienttype, stationid)
SELECT '2701', 'F', station.getdate()::date + time '06:30', 'N01', 'MOTHER GOES HOME WITH THE BABY', 'I', 'OBW'
WHERE NOT EXISTS (SELECT 1 FROM station.tbnursedischargenotice WHERE idnum = '2701');

-- The saved sheet of the baby discharged today, so that its print-out and a
-- reopened sheet show something; the baby still in has none yet.
INSERT INTO station.tbnursedischargeinstructions (idnum, instructions, medications, checkupto, checkupinon, diet,
                                                  changed, userid, encodedby, transdate)
VALUES ('2632', E'KEEP THE BABY WARM AND DRY.\nBREASTFEED EVERY 2 TO 3 HOURS.\nRETURN AT ONCE FOR FAST BREATHING OR FEVER.',
        E'VITAMIN D DROPS 400 IU ONCE A DAY', 'DR. VILLANUEVA', '1 WEEK AFTER DISCHARGE', '', true, 'N01', 'N01',
        station.getdate())
ON CONFLICT (idnum) DO NOTHING;

-- The home care plan of the baby still in, started from the station's
-- prepared text for neonatal jaundice and saved as a draft this morning.
INSERT INTO station.tbnursehomecareplan (idnum, patientname, age, plandate, activitylevel, dietinstruction, treatment,
                                         whattoobserve, consideration, descriptionid, docname, docdate, receivedby,
                                         receiveddate, guardianname, dischargenurse, userid, transdate)
SELECT '2631', 'DELA CRUZ, BABY BOY REYES', '9 days', station.getdate()::date, h.activitylevel, h.dietinstruction,
       h.treatment, h.whattoobserve, h.consideration, h.code, 'ROXAS, MIGUEL', station.getdate()::date + 7,
       'MOTHER', station.getdate()::date, 'MARIA DELA CRUZ', 'MERCADO, LOURDES', 'N01', station.getdate()::date + time '08:10'
  FROM station.tbhcpinterpretation h
 WHERE h.code = 'HCP01'
ON CONFLICT (idnum) DO NOTHING;
