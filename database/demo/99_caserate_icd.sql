-- The final diagnoses a nursery nurse enters in the case-rate discharge order
-- through the ICD-10 search: codes with a case-rate package and without one,
-- neonatal sepsis with its insurer sub-descriptions (98_dischargeorders.sql),
-- and birth asphyxia, whose case-rate description offers its alternatives
-- separated by ";".
INSERT INTO build_file.tbcoicd10 (icdcode, description)
VALUES ('A09', 'DIARRHOEA AND GASTROENTERITIS OF PRESUMED INFECTIOUS ORIGIN'),
       ('J18.9', 'PNEUMONIA, UNSPECIFIED'),
       ('P21.0', 'SEVERE BIRTH ASPHYXIA'),
       ('P39.1', 'NEONATAL CONJUNCTIVITIS AND DACRYOCYSTITIS'),
       ('Q38.1', 'ANKYLOGLOSSIA')
ON CONFLICT DO NOTHING;

INSERT INTO medicare.tbmedpackage
    (packageid, package, amount, pf, hcipercentage, pfpercentage, caseratepercentage, isallowsecondcr)
VALUES ('NB-AGE', 'Acute gastroenteritis', 6000, 1800, 35, 15, 50, 1),
       ('NB-PNE', 'Pneumonia in infants, moderate risk', 15000, 4500, 35, 15, 50, 1),
       ('NB-ASP', 'Birth asphyxia', 24000, 7200, 35, 15, 50, 0)
ON CONFLICT DO NOTHING;

INSERT INTO medicare.tbmed_medicalcaserates (icdcode, packageid, description, status)
SELECT v.icdcode, v.packageid, v.description, '1'
  FROM (VALUES ('A09', 'NB-AGE', 'Diarrhoea and gastroenteritis of presumed infectious origin'),
               ('J18.9', 'NB-PNE', 'Pneumonia, unspecified organism'),
               ('P21.0', 'NB-ASP', 'Severe birth asphyxia; Severe birth asphyxia with hypoxic ischaemic '
                                   'encephalopathy; Severe birth asphyxia with seizures'))
       v(icdcode, packageid, description)
 WHERE NOT EXISTS (SELECT 1 FROM medicare.tbmed_medicalcaserates r WHERE r.icdcode = v.icdcode);
