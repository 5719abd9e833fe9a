-- The demo station's charging departments, the clinical departments of the
-- clinical assessment, the remote-control rental item, the doctors' fees of
-- the statement of account and a short ICD-10 list of newborn conditions.
INSERT INTO build_file.tbcorevenuecode (revenueid, description, locationid, drcr, stockcardrevenueid)
VALUES ('NC', 'NURSERY CHARGES', NULL, 'D', NULL), ('RC', 'ROOM AMENITIES', NULL, 'D', NULL),
       ('MR', 'MAGNETIC RESONANCE IMAGING', NULL, 'D', NULL), ('EN', 'ENDOSCOPY', NULL, 'D', NULL)
ON CONFLICT DO NOTHING;
INSERT INTO station.tbnursechargingdept (revenueid, clinical, sortorder)
VALUES ('NC', false, 1), ('FM', false, 2), ('FF', false, 3), ('RC', false, 4),
       ('LB', true, 1), ('XR', true, 2), ('US', true, 3)
ON CONFLICT DO NOTHING;
INSERT INTO station.otherexams (revenueid, itemname)
VALUES ('MR', 'MRI'), ('EN', 'ENDOSCOPY')
ON CONFLICT DO NOTHING;
INSERT INTO station.tbnurseremotecontrolitem (itemid) VALUES ('RC-TV') ON CONFLICT DO NOTHING;
INSERT INTO billing.tbbillprofessionalfee (idnum, doctorid, amount, transdate)
SELECT '2601', d.doctorid, 3500, localtimestamp - interval '1 day'
  FROM build_file.tbcodoctor d
 WHERE d.doctorid = (SELECT min(doctorid) FROM build_file.tbcodoctor)
   AND NOT EXISTS (SELECT 1 FROM billing.tbbillprofessionalfee f WHERE f.idnum = '2601');
INSERT INTO build_file.tbcoicd10 (icdcode, description)
VALUES ('P07.3', 'OTHER PRETERM INFANTS'), ('P22.0', 'RESPIRATORY DISTRESS SYNDROME OF NEWBORN'),
       ('P22.1', 'TRANSIENT TACHYPNOEA OF NEWBORN'), ('P36.9', 'BACTERIAL SEPSIS OF NEWBORN, UNSPECIFIED'),
       ('P55.1', 'ABO ISOIMMUNIZATION OF FETUS AND NEWBORN'), ('P59.9', 'NEONATAL JAUNDICE, UNSPECIFIED'),
       ('P70.4', 'OTHER NEONATAL HYPOGLYCAEMIA'), ('P92.9', 'FEEDING PROBLEM OF NEWBORN, UNSPECIFIED'),
       ('P21.9', 'BIRTH ASPHYXIA, UNSPECIFIED'), ('Z38.0', 'SINGLETON, BORN IN HOSPITAL')
ON CONFLICT DO NOTHING;
