-- The stock items the nursery charges from its pharmacy and central supply:
-- "0012" and "12" (two codes, never one another), an inactive item, one out
-- of stock, a supply, medicines on and off the formulary, the markup of
-- admission type 9 and the dosages.
INSERT INTO inventory.tbinvmaster (itemid, description, itemdetails, genericname, isdrug, recordstatus, unrestricted)
VALUES ('0012', 'PARACETAMOL DROPS', '100MG/ML 15ML', 'PARACETAMOL', true, 'A', 1),
       ('12', 'AMPICILLIN VIAL', '250MG', 'AMPICILLIN', true, 'A', 1),
       ('D-OLD1', 'CHLORAMPHENICOL SYRUP', '125MG/5ML', 'CHLORAMPHENICOL', true, 'I', 1),
       ('D-NOSTK', 'VITAMIN K AMPULE', '1MG', 'PHYTOMENADIONE', true, 'A', 1),
       ('D-CEFU', 'CEFUROXIME VIAL', '750MG', 'CEFUROXIME', true, 'A', NULL),
       ('D-GAUZE', 'GAUZE PAD 4X4', 'STERILE', NULL, false, 'A', 1)
ON CONFLICT (itemid) DO NOTHING;
INSERT INTO inventory.tbinvstock (locationid, itemid, onhand, sellingprice, averagecost)
VALUES ('20', '0012', 40, 85.5, 60), ('20', '12', 25, 120, 100), ('20', 'D-OLD1', 3, 50, 40),
       ('20', 'D-NOSTK', 0, 45, 30), ('20', 'D-CEFU', 12, 300, 250), ('21', 'D-GAUZE', 500, 12, 8)
ON CONFLICT DO NOTHING;
INSERT INTO inventory.tbinvroomclassprice (locationid, itemid, roomclassid, sellingprice)
SELECT '20', '12', roomclassid, 150 FROM build_file.tbcoroomclass ORDER BY roomclassid LIMIT 1
ON CONFLICT DO NOTHING;
-- On the formulary: paracetamol and ampicillin; cefuroxime is not.
INSERT INTO build_file.tbcopnf (itemid) VALUES ('0012'), ('12') ON CONFLICT DO NOTHING;
INSERT INTO station.tbcomarkup (admissiontypeid, markup) VALUES ('9', 10) ON CONFLICT DO NOTHING;
INSERT INTO inventory.tbinvdosage (dosageid, description, frequency)
VALUES ('OD', 'ONCE A DAY', 1), ('BID', 'TWICE A DAY', 2), ('TID', 'THREE TIMES A DAY', 3),
       ('Q6', 'EVERY SIX HOURS', 4), ('Q4', 'EVERY FOUR HOURS', 6)
ON CONFLICT DO NOTHING;
