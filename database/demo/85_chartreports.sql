-- The chart's reports grid: every report the double-click opens.
INSERT INTO station.tbnurse_reportlist (reporttype, reportname, recordstatus)
VALUES ('0', 'Diet List', 1), ('1', 'Census Report by Station', 1), ('2', 'Discharged Patients Today', 1),
       ('3', 'List of Requests and Orders', 1), ('4', 'Posted Medicines', 1), ('5', 'Posted Supplies', 1),
       ('6', 'List of Processed Requests', 1), ('7', 'Patient Discharge Notice Status', 1),
       ('8', 'Income Report (Detailed)', 1), ('9', 'Income Report (Summary)', 1), ('10', 'Patients by Level of Care', 1),
       ('13', 'Census Report (All Stations)', 1), ('14', 'Daily Summary of Room Transfers', 1),
       ('16', 'Patient List by Attending Doctor', 1)
ON CONFLICT (reporttype) DO UPDATE SET reportname = excluded.reportname, recordstatus = excluded.recordstatus;
-- Types the chart does not open stay out of the grid.
UPDATE station.tbnurse_reportlist SET recordstatus = 0
 WHERE reporttype NOT IN ('0', '1', '2', '3', '4', '5', '6', '7', '8', '9', '10', '13', '14', '16');

INSERT INTO build_file.tbcolevelofcare (levelofcareid, description, sortorder)
VALUES ('1', 'LEVEL I - WELL BABY CARE', 1), ('2', 'LEVEL II - SPECIAL CARE', 2),
       ('3', 'LEVEL III - INTENSIVE CARE', 3)
ON CONFLICT DO NOTHING;
UPDATE patient_data.tbpatient2 SET levelofcareid = '3' WHERE idnum IN ('2601', '2604') AND levelofcareid IS NULL;
UPDATE patient_data.tbpatient2 SET levelofcareid = '2' WHERE idnum IN ('2603') AND levelofcareid IS NULL;
UPDATE patient_data.tbpatient2 SET levelofcareid = '1' WHERE idnum IN ('2602') AND levelofcareid IS NULL;

-- Room transfers carried out in the last days.
INSERT INTO station.tbroomtransferrequest (idnum, fromroomid, roomid, recordstatus, requestdate, transferdate, userid)
SELECT v.idnum, v.fromroom, v.toroom, 'X', date_trunc('day', localtimestamp) - v.daysago * interval '1 day' + interval '9 hours',
       date_trunc('day', localtimestamp) - v.daysago * interval '1 day' + interval '10 hours 30 minutes', 'N01'
  FROM (VALUES ('2603', 'NICU-01', 'NICU-03', 2), ('2602', 'NICU-04', 'NICU-02', 1)) v(idnum, fromroom, toroom, daysago)
 WHERE NOT EXISTS (SELECT 1 FROM station.tbroomtransferrequest r WHERE r.idnum = v.idnum AND r.recordstatus = 'X');
