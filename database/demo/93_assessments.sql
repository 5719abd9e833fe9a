-- The demo station's clinical assessment: the clinical departments the chart
-- lists for it (beside LB, XR and US), a doctors' fee department, the stock
-- department of the assessment with its location, stock items with in- and
-- out-patient prices, the package 5001P and an oxygen service.
INSERT INTO build_file.tbcorevenuecode (revenueid, description, locationid, drcr, stockcardrevenueid)
VALUES ('CT', 'CT SCAN', NULL, 'D', NULL), ('HS', 'HEART STATION', NULL, 'D', NULL),
       ('NU', 'NUCLEAR MEDICINE', NULL, 'D', NULL), ('PT', 'PHYSICAL THERAPY', NULL, 'D', NULL),
       ('PA', 'PULMONARY', NULL, 'D', NULL), ('PF', 'PROFESSIONAL FEES', NULL, 'P', NULL),
       ('AS', 'ASSESSMENT SUPPLIES', 'D-ASM', 'D', 'CS')
ON CONFLICT DO NOTHING;
INSERT INTO inventory.tbinvlocation (locationid, description, inventorytype)
VALUES ('D-ASM', 'NICU ASSESSMENT CABINET', 'C')
ON CONFLICT DO NOTHING;
INSERT INTO station.tbnursechargingdept (revenueid, clinical, sortorder)
VALUES ('OX', true, 4), ('PH', true, 5), ('CS', true, 6), ('CT', true, 7), ('HS', true, 8), ('NU', true, 9),
       ('PT', true, 10), ('PA', true, 11), ('PF', true, 12), ('AS', true, 13)
ON CONFLICT DO NOTHING;

INSERT INTO inventory.tbinvmaster (itemid, description, itemdetails, unit, isdrug, recordstatus) VALUES
    ('A-CANN', 'NASAL CANNULA, NEONATAL', '', 'PC', false, 'A'),
    ('A-UVC', 'UMBILICAL CATHETER 3.5FR', '', 'PC', false, 'A'),
    ('A-SURF', 'PORACTANT ALFA 120MG/1.5ML VIAL', '', 'VIAL', true, 'A')
ON CONFLICT DO NOTHING;
-- Out-patients pay their own price where the item has one, else the one price.
INSERT INTO inventory.tbinvstock (locationid, itemid, onhand, sellingprice, sellingpriceout, averagecost)
VALUES ('D-ASM', 'A-CANN', 40, 180, 210, 120), ('D-ASM', 'A-UVC', 15, 950, NULL, 700),
       ('D-PHA', 'A-SURF', 6, 18500, 19800, 15000)
ON CONFLICT DO NOTHING;
UPDATE inventory.tbinvstock SET sellingpriceout = 99 WHERE locationid = 'D-PHA' AND itemid = '0012'
   AND sellingpriceout IS NULL;

INSERT INTO inventory.tbinvpackage (packageid, description, ratea, rateb, ratec, rated, ratee)
VALUES ('5001P', 'NEWBORN SCREENING PACKAGE', 1650, 1550, 1950, 1450, 1250)
ON CONFLICT DO NOTHING;

-- Oxygen by the hour, with a rate that may be typed.
INSERT INTO build_file.tbcootherrevenue (otherrevenueid, description, othersectionid, sectionid, status, ratea,
                                         rateb, ratec, rated, ratee, fixrate)
VALUES ('OX-HOOD', 'OXYGEN BY HOOD (PER HOUR)', 'OX', 'OXY', 'A', 85, 80, 95, 75, 70, 'N')
ON CONFLICT DO NOTHING;
