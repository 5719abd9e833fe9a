-- Rows the chart's tests share: header look-ups and a small report list.
INSERT INTO build_file.tbcocivilstatus (civilstatus, description)
VALUES ('S', 'SINGLE'), ('C', 'CHILD')
ON CONFLICT DO NOTHING;
INSERT INTO build_file.tbcohowadmitted (howadmittedid, description)
VALUES ('IB', 'INBORN')
ON CONFLICT DO NOTHING;
INSERT INTO build_file.tbcodiet (dietid, diet)
VALUES ('BF', 'BREASTFEEDING')
ON CONFLICT DO NOTHING;
INSERT INTO build_file.tbcodoctor (doctorid, lastname, firstname, middlename)
VALUES ('D02', 'LOPEZ', 'CARLO', 'M.'), ('D03', 'RAMOS', 'LIZA', '')
ON CONFLICT DO NOTHING;
INSERT INTO station.tbnurse_reportlist (reporttype, reportname, recordstatus)
VALUES ('1', 'Crib Tag', 1), ('2', 'Wristband', 1), ('9', 'Retired Form', 0)
ON CONFLICT DO NOTHING;
INSERT INTO station.otherexams (revenueid, itemname)
VALUES ('CT', '  CT SCAN '), ('HS', 'HEART STATION')
ON CONFLICT DO NOTHING;
