-- Discharge from the chart: a PhilHealth baby admitted three hours before the
-- demo was loaded, whose discharge order Billing has processed (notice "P"),
-- so the 24-hour rule and its F2 override can be seen. The notices of 2613
-- ("P") and 2606 ("F") and the hospitals to transfer to are in earlier files.
INSERT INTO patient_data.tbmaster (hospnum, lastname, firstname, middlename, sex, birthdate, bloodtype, housestreet,
                                   barangay, town, province)
VALUES ('B2621', 'YAP', 'BABY BOY', 'ZAMORA', 'M', date_trunc('minute', localtimestamp) - interval '4 hours', 'O+',
        '30 Rizal St.', 'Kapitolyo', 'Pasig', 'Metro Manila')
ON CONFLICT DO NOTHING;
INSERT INTO patient_data.tbpatient (idnum, hospnum, admdate, roomid, accountnum, attendingdr1, admittingdr, stationid)
VALUES ('2621', 'B2621', date_trunc('minute', localtimestamp) - interval '3 hours', 'NICU-09', 'B2621', 'D100', 'D103',
        'DRA')
ON CONFLICT DO NOTHING;
INSERT INTO patient_data.tbpatient2 (idnum) VALUES ('2621') ON CONFLICT DO NOTHING;
INSERT INTO patient_data.tbpatienthistory (idnum, admittingdiagnosis, chiefcomplaint)
VALUES ('2621', 'TERM NEWBORN, ROUTINE CARE', 'NONE')
ON CONFLICT DO NOTHING;
INSERT INTO patient_data.tbpatientphic (idnum, phicnumber, membertype, validuntil)
VALUES ('2621', '19-054455667-2', 'D', '2027-12-31')
ON CONFLICT DO NOTHING;
INSERT INTO station.tbnursedischargenotice (idnum, recordstatus, noticedate, userid, remarks)
SELECT '2621', 'P', date_trunc('minute', localtimestamp) - interval '1 hour', 'N01', 'PARENTS REQUEST EARLY DISCHARGE'
WHERE NOT EXISTS (SELECT 1 FROM station.tbnursedischargenotice WHERE idnum = '2621');
