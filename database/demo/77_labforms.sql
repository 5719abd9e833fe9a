-- Laboratory requests of admission 2602 in two print groups for the form's
-- reprint: a routine CBC followed by a STAT platelet count, and a later TSB.
DELETE FROM station.tbnursecommunicationfile WHERE requestnum IN ('LF-DEMO-1', 'LF-DEMO-2', 'LF-DEMO-3');
DELETE FROM station.tbnurselogbook WHERE requestnum IN ('LF-DEMO-1', 'LF-DEMO-2', 'LF-DEMO-3');

WITH v (requestnum, itemid, description, stat, printgroup, referencenum, requestdate) AS (
    VALUES ('LF-DEMO-1', 'CBC', 'COMPLETE BLOOD COUNT', 'N', '2602N0112/05/2026', '500901', '2026-12-05 07:30'::timestamp),
           ('LF-DEMO-2', 'PLT', 'PLATELET COUNT', 'Y', '2602N0112/05/2026', '500901', '2026-12-05 07:30'::timestamp),
           ('LF-DEMO-3', 'TSB', 'TOTAL SERUM BILIRUBIN', 'N', '2602N0212/06/2026', '500902',
            '2026-12-06 10:15'::timestamp)),
l AS (
    INSERT INTO station.tbnurselogbook (requestnum, idnum, revenueid, itemid, description, recordstatus, requestdate,
                                        stationid, userid, doctorname, transplantid, dialysisid, stat, sectionid,
                                        specimenid)
    SELECT v.requestnum, '2602', 'LB', v.itemid, v.description, '', v.requestdate, 'DRA',
           CASE WHEN v.requestnum = 'LF-DEMO-3' THEN 'N02' ELSE 'N01' END, 'DELA CRUZ, JOSE', '0', '0', v.stat,
           'HE', 'D-BLD'
      FROM v
    RETURNING logid, requestnum, itemid, stat, requestdate, userid)
INSERT INTO station.tbnursecommunicationfile (logid, requestnum, idnum, revenueid, itemid, sectionid, specimenid, stat,
                                             recordstatus, requestdate, userid, stationid, referencenum, printgroup)
SELECT l.logid, l.requestnum, '2602', 'LB', l.itemid, 'HE', 'D-BLD', l.stat, '', l.requestdate, l.userid, 'DRA',
       v.referencenum, v.printgroup
  FROM l JOIN v ON v.requestnum = l.requestnum;
