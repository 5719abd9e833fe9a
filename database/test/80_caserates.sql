-- The insurer's case-rate tables for the case-rate look-ups and the
-- discharge order with case rates.
--   CR-full   10000 with PF 3000, paid whole as second case rate too
--   CR-half   10000 with PF 2500, paid at half (35 / 15 percent) as second
--   CR-nullhci  at half, percentages Null (count 100)
--   CR-nullpct  percentage Null (never split)
--   CR-odd    1234.5 without PF; CR-empty  amount and PF Null
-- Codes beginning A0'91 sit in every table, so a wildcard or a quote in a
-- looked-up code would find them. The ICD-10 list gets only codes that the
-- chart's tests neither add nor search for.
INSERT INTO medicare.tbmedpackage
    (packageid, package, amount, pf, hcipercentage, pfpercentage, caseratepercentage, isallowsecondcr)
VALUES ('CR-full', 'Pneumonia, moderate risk', 10000, 3000, NULL, NULL, 100, 1),
       ('CR-half', 'Respiratory distress of the newborn', 10000, 2500, 35, 15, 50, 1),
       ('CR-nullhci', 'Neonatal sepsis', 10000, 3000, NULL, NULL, 50, 0),
       ('CR-nullpct', 'Neonatal jaundice', 10000, 3000, 35, 15, NULL, NULL),
       ('CR-odd', 'Exchange transfusion', 1234.5, NULL, NULL, NULL, 100, 0),
       ('CR-empty', NULL, NULL, NULL, NULL, NULL, NULL, NULL),
       ('A0''91', 'Quoted package', 500, 100, NULL, NULL, 100, 1)
ON CONFLICT DO NOTHING;

INSERT INTO build_file.tbcoicd10 (icdcode, description)
VALUES ('J18.9', 'Pneumonia, unspecified'), ('J12.9', 'Viral pneumonia, unspecified'),
       ('A0''91', 'Quoted diagnosis')
ON CONFLICT DO NOTHING;

DO $$
BEGIN
    IF EXISTS (SELECT 1 FROM medicare.tbmed_medicalcaserates) THEN
        RETURN;
    END IF;
    -- P22.0 is not on the hospital's list but active here; P36.9X inactive and on no list.
    INSERT INTO medicare.tbmed_medicalcaserates (icdcode, packageid, description, status)
    VALUES ('J18.9', 'CR-full', 'Pneumonia, case rate', '1'),
           ('P22.0', 'CR-half', 'Respiratory distress syndrome of newborn', '1'),
           ('P36.9X', 'CR-nullhci', 'Bacterial sepsis of newborn', '0'),
           ('A0''91', 'A0''91', 'Quoted case rate', '1');
    -- 10060 in both tables, 99460 in both without a procedure description,
    -- 36450 only among the procedures.
    INSERT INTO medicare.tbmedrvs (node_key, description, unit)
    VALUES ('10060', 'Incision and drainage of abscess', '5'),
           ('99460', 'Initial newborn care', '2.5u'),
           ('A0''91', 'Quoted RVS', '1');
    INSERT INTO medicare.tbmed_procedures (rvscode, packageid, description)
    VALUES ('10060', 'CR-full', 'Incision and drainage, simple'),
           ('99460', 'CR-half', NULL),
           ('36450', 'CR-odd', 'Exchange transfusion, newborn'),
           ('A0''91', 'A0''91', 'Quoted procedure');
    INSERT INTO station.tbpxicdrvs (idnum, icd, icddescription, rvs, rvsdescription, casetype)
    VALUES ('A-1', 'J18.9', 'Pneumonia with effusion', '10060', 'Drainage of the chest wall', '1'),
           ('A-2', 'J18.9', 'Pneumonia of another admission', NULL, NULL, ''),
           ('A-2', 'P22.0', 'Distress of another admission', '99460', 'Care of another admission', '2'),
           ('A0''91', 'A0''91', 'Quoted line', 'A0''91', 'Quoted line', '');
    -- Entered out of their order.
    INSERT INTO station.tbphicsubdesc (code, subdesc, "order")
    VALUES ('J18.9', 'Pneumonia, lobar', 2), ('J18.9', 'Bronchopneumonia', 1),
           ('J18.9', 'Pneumonia, unspecified organism', 3), ('A0''91', 'Quoted sub-description', 1);
    INSERT INTO medicare.tbmedactual (idnum, claimnumber, hospitalclaim, professionalclaim, datefiled)
    VALUES ('A-2', 'CL-0001', 7000, 3000, '2026-12-01 10:00'), ('A0''91', 'CL-0002', 1, 1, '2026-12-01 10:00');
END
$$;
