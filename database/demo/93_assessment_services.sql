-- The clinical assessment's services and exams of departments without
-- stock: services of the laboratory and oxygen sections with a price for
-- every rate letter (the heel prick's may be typed), professional fees by
-- class of two laboratory exams, and a pharmacy item that is no longer
-- active. The exams of the eight departments with their rates, and the
-- laboratory exams with one specimen (CBC), none (NBS) and several (TSB),
-- are the request entry's and the chart's.
INSERT INTO build_file.tbcootherrevenue (otherrevenueid, description, othersectionid, sectionid, status, unrestricted,
                                         ratea, rateb, ratec, rated, ratee, ratef, rateg, rateh, ratei, fixrate)
VALUES ('LB-VEN', 'VENIPUNCTURE', 'LB', 'LAB', 'A', 1, 80, 90, 100, 110, 120, 70, 130, 75, 60, 'Y'),
       ('LB-HEEL', 'HEEL PRICK BLOOD EXTRACTION', 'LB', 'LAB', 'A', 1, 60, 65, 70, 75, 80, 50, 85, 55, 45, 'N'),
       ('OX-NCPAP', 'NASAL CPAP (PER HOUR)', 'OX', 'OXY', 'A', 1, 250, 260, 270, 280, 290, 220, 300, 240, 200, 'Y')
ON CONFLICT DO NOTHING;

INSERT INTO build_file.tbcopfbyclass (itemid, roomclassid, rate)
VALUES ('CBC', 'A', 100), ('CBC', 'B', 150), ('CBC', 'C', 200),
       ('TSB', 'A', 120), ('TSB', 'B', 180)
ON CONFLICT DO NOTHING;

INSERT INTO inventory.tbinvmaster (itemid, description, itemdetails, unit, isdrug, recordstatus)
VALUES ('A-CHLOR', 'CHLORAMPHENICOL 125MG/5ML SUSP', '', 'BOT', true, 'I')
ON CONFLICT DO NOTHING;
INSERT INTO inventory.tbinvstock (locationid, itemid, onhand, sellingprice, sellingpriceout, averagecost)
VALUES ('20', 'A-CHLOR', 12, 140, 160, 90)
ON CONFLICT DO NOTHING;
