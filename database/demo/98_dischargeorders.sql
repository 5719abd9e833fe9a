-- The insurer's case-rate tables as the nursery meets them: packages of the
-- newborn diagnoses (one paid at half as second case rate), ICD-10 codes with
-- and without a package (one inactive and off the hospital's list), RVS codes
-- on the RVS list and among the procedures only, the sub-descriptions of
-- neonatal sepsis, the saved lines of one discharge order and an actual claim.
INSERT INTO medicare.tbmedpackage
    (packageid, package, amount, pf, hcipercentage, pfpercentage, caseratepercentage, isallowsecondcr)
VALUES ('NB-RDS', 'Respiratory distress syndrome of newborn', 22000, 6600, 35, 15, 50, 1),
       ('NB-SEP', 'Bacterial sepsis of newborn', 32000, 9600, 35, 15, 50, 1),
       ('NB-JAU', 'Neonatal jaundice', 8000, 2400, NULL, NULL, 100, 1),
       ('NB-PRE', 'Preterm infant care', 28500, 8550, 35, 15, 50, 0),
       ('NB-ENC', 'Newborn care package', 1750, 0, NULL, NULL, 100, 0),
       ('NB-EXT', 'Exchange transfusion', 14000.50, 4200, 35, 15, 50, 1)
ON CONFLICT DO NOTHING;

DO $$
BEGIN
    IF EXISTS (SELECT 1 FROM medicare.tbmed_medicalcaserates) THEN
        RETURN;
    END IF;
    INSERT INTO medicare.tbmed_medicalcaserates (icdcode, packageid, description, status)
    VALUES ('P22.0', 'NB-RDS', 'Respiratory distress syndrome of newborn', '1'),
           ('P36.9', 'NB-SEP', 'Bacterial sepsis of newborn, unspecified', '1'),
           ('P59.9', 'NB-JAU', 'Neonatal jaundice, unspecified', '1'),
           ('P07.3', 'NB-PRE', 'Other preterm infants', '1'),
           ('Z38.0', 'NB-ENC', 'Singleton, born in hospital', '1'),
           ('P59.8', 'NB-JAU', 'Neonatal jaundice from other specified causes', '0');
    INSERT INTO medicare.tbmedrvs (node_key, description, unit)
    VALUES ('99460', 'Initial hospital care of the normal newborn', '2'),
           ('94660', 'Continuous positive airway pressure ventilation', '5'),
           ('36510', 'Umbilical vein catheterization', '4');
    INSERT INTO medicare.tbmed_procedures (rvscode, packageid, description)
    VALUES ('99460', 'NB-ENC', 'Newborn care'),
           ('94660', 'NB-RDS', NULL),
           ('36450', 'NB-EXT', 'Exchange transfusion, newborn');
    INSERT INTO station.tbphicsubdesc (code, subdesc, "order")
    VALUES ('P36.9', 'Bacterial sepsis of newborn, early onset', 1),
           ('P36.9', 'Bacterial sepsis of newborn, late onset', 2),
           ('P36.9', 'Bacterial sepsis of newborn, unspecified', 3);
    INSERT INTO station.tbpxicdrvs (idnum, icd, icddescription, rvs, rvsdescription, casetype)
    VALUES ('2601', 'P22.0', 'Respiratory distress syndrome of newborn, on CPAP', '94660',
            'CPAP ventilation, 48 hours', '1'),
           ('2601', 'P59.9', 'Neonatal jaundice, on phototherapy', NULL, NULL, '2');
    INSERT INTO medicare.tbmedactual (idnum, claimnumber, hospitalclaim, professionalclaim, datefiled)
    VALUES ('2602', 'CL-2026-00418', 7700, 3300, '2026-12-10 09:30');
END
$$;

-- The case-rate discharge order's procedures and doctors: 2601's order was
-- saved (its lines above, doctors of both case rates, another doctor with a
-- fee of 0 and one entered by name only); 2604's never was, so it opens with
-- its attending and admitting doctors and two additional doctors.
DO $$
BEGIN
    IF EXISTS (SELECT 1 FROM billing.tbbillorprocedure WHERE idnum IN ('2601', '2604'))
       OR NOT EXISTS (SELECT 1 FROM patient_data.tbpatient WHERE idnum = '2601')
       OR NOT EXISTS (SELECT 1 FROM patient_data.tbpatient WHERE idnum = '2604') THEN
        RETURN;
    END IF;
    INSERT INTO billing.tbbillorprocedure
        (idnum, rvscode, description, ruvpoints, operationdate, hospitalfee, professionalfee, caserate, recordstatus)
    VALUES ('2601', '94660', 'CPAP VENTILATION, INITIATION AND MANAGEMENT', '5', '2026-12-01 06:00', 15400, 6600,
            'RESPIRATORY DISTRESS SYNDROME OF NEWBORN', NULL),
           ('2601', '36510', 'UMBILICAL VEIN CATHETERIZATION', '4', '2026-12-01 04:30', 2500, 1800, NULL, NULL),
           ('2601', '99460', 'INITIAL HOSPITAL CARE OF THE NORMAL NEWBORN', '2', '2026-12-01 05:00', 1750, NULL,
            'NEWBORN CARE PACKAGE', 'X'),
           ('2604', '36450', 'EXCHANGE TRANSFUSION, NEWBORN', '10', '2026-12-12 09:15', 9800.50, 4200,
            'EXCHANGE TRANSFUSION', NULL),
           ('2604', '94660', 'CPAP VENTILATION, INITIATION AND MANAGEMENT', '5', '2026-12-11 02:40', 15400, 6600,
            'RESPIRATORY DISTRESS SYNDROME OF NEWBORN', NULL);
    INSERT INTO station.tbnurseproffees (idnum, doctorid, doctorname, pf, ordernumber, casetype)
    VALUES ('2601', 'D100', 'ROXAS, MIGUEL SANTOS', 6600, 1, '1'),
           ('2601', 'D101', 'BELTRAN, ISABEL CORTEZ', 2400, 1, '2'),
           ('2601', 'D103', 'DOMINGO, CLARA VELASCO', 0, 1, ''),
           ('2601', '0', 'ABAD, TERESA MARQUEZ', 1500, 2, '');
    INSERT INTO patient_data.tbpatientdoctors (idnum, position, doctorid)
    VALUES ('2604', 6, 'D100'), ('2604', 7, 'D102')
    ON CONFLICT DO NOTHING;
END
$$;
