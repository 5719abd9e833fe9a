-- The supplies the nursery requests from central supply (stock location "21"):
-- two that any account may have, one company-priced, an inactive one, one
-- restricted for cash-basis accounts and one out of stock.
INSERT INTO inventory.tbinvlocation (locationid, description, inventorytype)
VALUES ('21', 'CENTRAL SUPPLY', 'C')
ON CONFLICT DO NOTHING;
INSERT INTO inventory.tbinvmaster (itemid, description, itemdetails, isdrug, unit, recordstatus, unrestricted)
VALUES ('30101', 'GAUZE PAD 4X4', 'STERILE', false, 'PC', 'A', 1),
       ('30102', 'FEEDING TUBE FR 5', 'SINGLE USE', false, 'PC', 'A', 1),
       ('30103', 'IV CANNULA G24', 'WITH WINGS', false, 'PC', 'A', 0),
       ('30104', 'UMBILICAL CORD CLAMP', 'PLASTIC', false, 'PC', 'I', 1),
       ('30105', 'PULSE OXIMETER PROBE', 'NEONATAL', false, 'PC', 'A', 1),
       ('30106', 'TUBERCULIN SYRINGE 1ML', 'WITH NEEDLE', false, 'PC', 'A', 1)
ON CONFLICT (itemid) DO NOTHING;
INSERT INTO inventory.tbinvstock (locationid, itemid, onhand, sellingprice, averagecost)
VALUES ('21', '30101', 500, 12.5, 8), ('21', '30102', 40, 35, 25), ('21', '30103', 60, 85, 60),
       ('21', '30104', 100, 20, 12), ('21', '30105', 0, 450, 380), ('21', '30106', 200, 8, 5)
ON CONFLICT DO NOTHING;
INSERT INTO inventory.tbinvcompanyprice (locationid, itemid, companyprice)
VALUES ('21', '30102', 30)
ON CONFLICT DO NOTHING;
