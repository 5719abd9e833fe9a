-- Admission packages of the nursery: a newborn package of medicines and
-- supplies at the DRAV stock locations (the gentamicin short of stock, one
-- supply left out by default), a screening package of laboratory services,
-- and a package not set up yet (no items). Stock of the DRAV locations.
INSERT INTO station.tbnurseadmpackage (packageid, description, grossamount, packagekind)
VALUES ('NB01', 'NEWBORN CARE PACKAGE', 2450, 5),
       ('NB02', 'NEWBORN SCREENING PACKAGE', 1800, 5),
       ('NB03', 'PHOTOTHERAPY PACKAGE (TO FOLLOW)', 3000, 5)
ON CONFLICT DO NOTHING;

INSERT INTO build_file.tbcorevenuecode (revenueid, description, locationid, drcr, stockcardrevenueid)
VALUES ('FM', 'DRAV MEDICINES', 'DRAVM', 'D', 'FM'), ('FF', 'DRAV SUPPLIES', 'DRAVS', 'D', 'FF')
ON CONFLICT DO NOTHING;

DO $$
BEGIN
    IF EXISTS (SELECT 1 FROM station.tbnurseadmpackageitem WHERE packageid IN ('NB01', 'NB02')) THEN
        RETURN;
    END IF;
    INSERT INTO station.tbnurseadmpackageitem
        (packageid, itemid, revenueid, description, quantity, amount, locationid, defaultstate, dosageid)
    VALUES ('NB01', 'D-VITK', 'FM', 'PHYTOMENADIONE 1MG/0.5ML AMPULE', 1, 45, NULL, '1', 'IM'),
           ('NB01', 'D-ERYO', 'FM', 'ERYTHROMYCIN EYE OINTMENT 0.5%', 1, 120, NULL, '1', NULL),
           ('NB01', 'D-GENT', 'FM', 'GENTAMICIN 10MG/ML AMPULE', 3, 255, NULL, '1', 'IV'),
           ('NB01', 'D-DIAP', 'FF', 'NEWBORN DIAPER', 20, 400, NULL, '2', NULL),
           ('NB01', 'D-SYR1', 'FF', 'TUBERCULIN SYRINGE 1ML', 3, 100, NULL, '1', NULL),
           ('NB02', 'D-CBC', 'LB', 'COMPLETE BLOOD COUNT', 1, 350, '', '1', NULL),
           ('NB02', 'D-BLT', 'LB', 'BLOOD TYPING', 1, 250, '', '1', NULL),
           ('NB02', 'NR-PHOTO', 'NR', 'PHOTOTHERAPY (PER DAY)', 2, 1200, '', '2', NULL);
END
$$;

INSERT INTO inventory.tbinvonhand (locationid, itemid, onhand)
VALUES ('DRAVM', 'D-VITK', 30), ('DRAVM', 'D-ERYO', 12), ('DRAVM', 'D-GENT', 2),
       ('DRAVS', 'D-DIAP', 200), ('DRAVS', 'D-SYR1', 3)
ON CONFLICT DO NOTHING;

UPDATE build_file.tbcolabexam SET labsectionid = 'HE' WHERE labexamid IN ('D-CBC', 'CBC', 'PLT', 'D-PLT');
UPDATE build_file.tbcolabexam SET labsectionid = 'BB' WHERE labexamid IN ('D-BLT', 'BTYP');
