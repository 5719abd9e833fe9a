-- The medication administration record of baby boy Alcantara (2601): three
-- medicines the pharmacy issued against the station's requests, the vitamin K
-- already given at birth.
INSERT INTO station.tbnurselogbook (requestnum, idnum, revenueid, itemid, description, dosage, quantity,
                                    qtyadministered, amount, recordstatus, requestdate, stationid, userid, processby,
                                    processdate)
SELECT v.req, '2601', 'PH', v.item, v.descr, v.dosage, v.qty, v.given, v.amount, 'X', v.reqdate::timestamp, 'DRA',
       'N01', 'N03', v.reqdate::timestamp + interval '40 minutes'
  FROM (VALUES ('PH-60201', 'D-AMPI', 'AMPICILLIN 250MG VIAL', 'Q12H', 4, 0, 480.00, '2026-12-01 09:20'),
               ('PH-60202', 'D-GENT', 'GENTAMICIN 10MG/ML AMPULE', 'Q24H', 2, 0, 190.00, '2026-12-01 09:25'),
               ('PH-60203', 'D-VITK', 'PHYTOMENADIONE 1MG/0.5ML AMPULE', 'ONCE', 1, 1, 85.00, '2026-12-01 03:50'))
       v(req, item, descr, dosage, qty, given, amount, reqdate)
 WHERE NOT EXISTS (SELECT 1 FROM station.tbnurselogbook l WHERE l.requestnum = v.req);

-- The issue lines of those requests on the stock card.
UPDATE inventory.tbinvstockcard c
   SET requestnum = v.req
  FROM (VALUES ('C-60101', 'D-AMPI', 'PH-60201'), ('C-60102', 'D-GENT', 'PH-60202'),
               ('C-60103', 'D-VITK', 'PH-60203')) v(refnum, item, req)
 WHERE c.refnum = v.refnum AND c.itemid = v.item AND c.idnum = '2601' AND c.requestnum IS NULL;

INSERT INTO station.tbnurse_administeredmedicines (idnum, drugid, requestnum, transrequestnum, quantity,
                                                   dateadministered, dateentered, userid, nurseid, remarks, hostname)
SELECT '2601', 'D-VITK', 'PH-60203', 'PH-60203', 1, '2026-12-01 04:35', '2026-12-01 04:50', 'N01', 'N01',
       'IM, left thigh', 'NICU-WS1'
 WHERE NOT EXISTS (SELECT 1 FROM station.tbnurse_administeredmedicines a
                    WHERE a.idnum = '2601' AND a.drugid = 'D-VITK' AND a.requestnum = 'PH-60203');

SELECT station.sp_nurse_insertmedicines_into_tbnursepatientmedicines('2601');
