-- The demo station's monitors: a released laboratory result, a claim slip
-- and a baby cleared to go home since half an hour, so the alerts show.
DELETE FROM station.tbnurselabrelease WHERE labid IN ('LB-DEMO-1');
INSERT INTO station.tbnurselabrelease (hospnum, idnum, labid, examname, stationid, releasedate)
VALUES ('B2601', '2601', 'LB-DEMO-1', 'COMPLETE BLOOD COUNT', 'DRA', localtimestamp - interval '2 hours');

DELETE FROM billing.tbbillclaimslip WHERE idnum = '2603';
INSERT INTO billing.tbbillclaimslip (idnum, stationid, slipdate) VALUES ('2603', 'DRA', localtimestamp - interval '1 hour');

DELETE FROM billing.tbbilldischargeslip WHERE idnum = '2602';
INSERT INTO billing.tbbilldischargeslip (idnum, stationid, issuedate, gooduptodate, issuedby)
VALUES ('2602', 'DRA', localtimestamp - interval '3 hours', localtimestamp - interval '30 minutes', 'B01');
