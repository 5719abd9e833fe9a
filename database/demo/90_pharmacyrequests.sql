-- The medicines the nursery requests from its pharmacy (stock location "20"):
-- one that any account may have, one company-priced, an inactive one, one
-- restricted for cash-basis accounts, one tagged high alert and refrigerated,
-- one out of stock and one off the national formulary (it has no route); and
-- the generic names they can be requested by.
INSERT INTO inventory.tbinvlocation (locationid, description, inventorytype)
VALUES ('20', 'PHARMACY', 'P')
ON CONFLICT DO NOTHING;
INSERT INTO inventory.tbinvclassification (classificationid, description)
VALUES ('ANALG', 'ANALGESIC'), ('ANTIB', 'ANTIBIOTIC'), ('VITAM', 'VITAMIN')
ON CONFLICT DO NOTHING;
INSERT INTO inventory.tbinvgeneric (genericid, genericname, classificationid)
VALUES ('901', 'PARACETAMOL', 'ANALG'), ('902', 'AMPICILLIN', 'ANTIB'), ('903', 'PHYTOMENADIONE', 'VITAM')
ON CONFLICT DO NOTHING;
INSERT INTO inventory.tbinvmaster (itemid, description, itemdetails, genericname, isdrug, recordstatus, unrestricted,
                                   highalert, refrigerated, route)
VALUES ('20101', 'PARACETAMOL DROPS', '100MG/ML 15ML', 'PARACETAMOL', true, 'A', 1, false, false, 'ORAL'),
       ('20102', 'AMPICILLIN VIAL', '500MG', 'AMPICILLIN', true, 'A', 1, false, false, 'IV'),
       ('20103', 'CHLORAMPHENICOL SYRUP', '125MG/5ML', 'CHLORAMPHENICOL', true, 'I', 1, false, false, 'ORAL'),
       ('20104', 'CEFTRIAXONE VIAL', '1G', 'CEFTRIAXONE', true, 'A', 0, false, false, 'IV'),
       ('20105', 'INSULIN REGULAR VIAL', '100IU/ML', 'INSULIN', true, 'A', 1, true, true, 'SC'),
       ('20106', 'VITAMIN K AMPULE', '1MG', 'PHYTOMENADIONE', true, 'A', 1, false, false, 'IM'),
       ('20107', 'MULTIVITAMIN DROPS', '30ML', 'MULTIVITAMINS', true, 'A', 1, false, false, NULL)
ON CONFLICT (itemid) DO NOTHING;
INSERT INTO inventory.tbinvstock (locationid, itemid, onhand, sellingprice, averagecost)
VALUES ('20', '20101', 40, 50, 35), ('20', '20102', 25, 120, 100), ('20', '20103', 3, 60, 40),
       ('20', '20104', 12, 300, 250), ('20', '20105', 6, 450, 380), ('20', '20106', 0, 45, 30),
       ('20', '20107', 30, 95, 70)
ON CONFLICT DO NOTHING;
INSERT INTO inventory.tbinvcompanyprice (locationid, itemid, companyprice)
VALUES ('20', '20101', 45.5)
ON CONFLICT DO NOTHING;
-- All but the multivitamin drops are on the formulary.
INSERT INTO build_file.tbcopnf (itemid)
VALUES ('20101'), ('20102'), ('20103'), ('20104'), ('20105'), ('20106')
ON CONFLICT DO NOTHING;
-- The dosages the request proposes its quantity by (the doses a day).
INSERT INTO inventory.tbinvdosage (dosageid, description, frequency)
VALUES ('OD', 'ONCE A DAY', 1), ('BID', 'TWICE A DAY', 2), ('TID', 'THREE TIMES A DAY', 3),
       ('QID', 'FOUR TIMES A DAY', 4), ('Q6', 'EVERY SIX HOURS', 4), ('Q8', 'EVERY EIGHT HOURS', 3),
       ('Q4', 'EVERY FOUR HOURS', 6), ('HS', 'AT BEDTIME', 1), ('PRN', 'AS NEEDED', 1)
ON CONFLICT DO NOTHING;
