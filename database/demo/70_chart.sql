-- Demo rows of the patient chart: the exam catalogues of the Send Requests
-- tab and the department pickers, the station's reports, header details and a
-- few requests of the first NICU patient.

INSERT INTO build_file.tbcocivilstatus (civilstatus, description)
VALUES ('S', 'SINGLE'), ('M', 'MARRIED'), ('W', 'WIDOWED'), ('C', 'CHILD')
ON CONFLICT DO NOTHING;
INSERT INTO build_file.tbcohowadmitted (howadmittedid, description)
VALUES ('IB', 'INBORN'), ('OB', 'OUTBORN - REFERRED'), ('ER', 'THROUGH EMERGENCY ROOM')
ON CONFLICT DO NOTHING;
INSERT INTO build_file.tbcodiet (dietid, diet)
VALUES ('BF', 'BREASTFEEDING'), ('NPO', 'NOTHING PER ORAL'), ('MF', 'MILK FORMULA 20 KCAL/OZ')
ON CONFLICT DO NOTHING;

INSERT INTO build_file.tbcolabexam (labexamid, description, status, common, sectioncode)
VALUES ('CBC', 'COMPLETE BLOOD COUNT', 'A', 'Y', 'H E'),
       ('PLT', 'PLATELET COUNT', 'A', 'Y', 'HE'),
       ('BTYP', 'BLOOD TYPING WITH RH', 'A', 'Y', 'BB'),
       ('CRP', 'C-REACTIVE PROTEIN', 'A', 'Y', 'SER'),
       ('BCS', 'BLOOD CULTURE AND SENSITIVITY', 'A', 'Y', 'MIC'),
       ('TSB', 'TOTAL SERUM BILIRUBIN', 'A', 'Y', 'CC'),
       ('NBS', 'EXPANDED NEWBORN SCREENING', 'A', 'N', 'NBS'),
       ('OLD1', 'RETICULOCYTE COUNT', 'I', 'Y', 'HE')
ON CONFLICT DO NOTHING;
INSERT INTO build_file.tbcolabexamspecimen (labexamid, specimencode)
VALUES ('CBC', 'D-BLD'), ('BTYP', 'D-BLD'), ('CRP', 'D-SER'), ('TSB', 'D-SER')
ON CONFLICT DO NOTHING;
INSERT INTO build_file.tbcoxrayexam (xrayexamid, description, status, common)
VALUES ('CXR', 'CHEST AP SUPINE', 'A', 'Y'), ('BGM', 'BABYGRAM', 'A', 'Y'), ('ABD', 'ABDOMEN AP', 'A', 'Y'),
       ('SKL', 'SKULL AP LATERAL', 'A', 'N')
ON CONFLICT DO NOTHING;
INSERT INTO build_file.tbcoultraexam (ultraexamid, description, status, common)
VALUES ('CRUS', 'CRANIAL ULTRASOUND', 'A', 'Y'), ('KUB', 'KIDNEYS AND BLADDER', 'A', 'Y'),
       ('HIP', 'HIP ULTRASOUND', 'A', 'N')
ON CONFLICT DO NOTHING;
INSERT INTO build_file.tbcoratebyclass (revenueid, itemid, roomclassid, rate, hmorate)
SELECT v.revenueid, v.itemid, c.roomclassid, v.rate, v.rate * 0.85
  FROM (VALUES ('LB', 'CBC', 450), ('LB', 'PLT', 250), ('LB', 'BTYP', 180), ('LB', 'CRP', 650),
               ('LB', 'BCS', 1500), ('LB', 'TSB', 420), ('XR', 'CXR', 850), ('XR', 'BGM', 900),
               ('XR', 'ABD', 800), ('US', 'CRUS', 2400), ('US', 'KUB', 2100)) v (revenueid, itemid, rate)
 CROSS JOIN build_file.tbcoroomclass c
ON CONFLICT DO NOTHING;

INSERT INTO station.tbnursedeptexam (revenueid, code, description, status)
VALUES ('PT', 'CPT', 'CHEST PHYSIOTHERAPY', 'A'), ('PT', 'ROM', 'RANGE OF MOTION EXERCISES', 'A'),
       ('CT', 'CTH', 'CT SCAN OF THE HEAD, PLAIN', 'A'), ('CT', 'CTA', 'CT SCAN OF THE ABDOMEN', 'A'),
       ('PA', 'NEB', 'NEBULIZATION', 'A'), ('PA', 'OXH', 'OXYGEN HOOD THERAPY', 'A'),
       ('AU', 'OAE', 'OTOACOUSTIC EMISSIONS', 'A'), ('AU', 'ABR', 'AUDITORY BRAINSTEM RESPONSE', 'A'),
       ('HS', 'ECG', 'ELECTROCARDIOGRAM', 'A'), ('HS', 'ECHO', '2D ECHOCARDIOGRAPHY', 'A'),
       ('NU', 'HIDA', 'HEPATOBILIARY SCAN', 'A'), ('NE', 'EEG', 'ELECTROENCEPHALOGRAM', 'A')
ON CONFLICT DO NOTHING;
INSERT INTO station.otherexams (revenueid, itemname)
VALUES ('CT', 'CT SCAN'), ('HS', 'HEART STATION'), ('PT', 'PHYSICAL THERAPY'), ('PA', 'RESPIRATORY THERAPY'),
       ('AU', 'AUDIOMETRY'), ('NU', 'NUCLEAR MEDICINE'), ('NE', 'NEUROLOGY')
ON CONFLICT DO NOTHING;
INSERT INTO station.tbnurse_reportlist (reporttype, reportname, recordstatus)
VALUES ('1', 'Crib Tag', 1), ('2', 'Wristband', 1), ('3', 'Patient Data Sheet', 1), ('4', 'Clinical Abstract', 1),
       ('5', 'Discharge Summary', 1), ('6', 'Newborn Assessment', 1), ('9', 'Old Census Form', 0)
ON CONFLICT DO NOTHING;

UPDATE patient_data.tbmaster SET civilstatus = 'C' WHERE civilstatus IS NULL AND hospnum::text COLLATE "C" LIKE 'B26%';
UPDATE patient_data.tbpatient SET howadmittedid = 'IB' WHERE howadmittedid IS NULL AND stationid = 'DRA';
UPDATE patient_data.tbpatient2 SET dietid = 'BF' WHERE dietid IS NULL AND idnum IN ('2601', '2602', '2603');
UPDATE patient_data.tbpatient2 SET okeyxray = false WHERE idnum = '2603';
UPDATE patient_data.tbpatienthistory SET admittingimpression = 'SEPSIS, TO RULE OUT', height = '48', weight = '2.9'
 WHERE idnum = '2601' AND admittingimpression IS NULL;
INSERT INTO patient_data.tbmaster2 (hospnum, philhealth)
VALUES ('B2601', '19-051234567-8')
ON CONFLICT DO NOTHING;

INSERT INTO station.tbnurselogbook (requestnum, idnum, revenueid, itemid, description, recordstatus, requestdate,
                                    stationid, userid, processby, processdate, resultdate, resultby, remarks)
SELECT v.*
  FROM (VALUES ('R-DEMO-1', '2601', 'LB', 'CBC', 'COMPLETE BLOOD COUNT', 'X', '2026-12-01 06:10'::timestamp, 'DRA',
                'N01', 'N01', '2026-12-01 07:00'::timestamp, '2026-12-01 09:30'::timestamp, 'N01', 'ROUTINE'),
               ('R-DEMO-2', '2601', 'XR', 'CXR', 'CHEST AP SUPINE', '', '2026-12-02 08:15'::timestamp, 'DRA',
                'N01', NULL, NULL, NULL, NULL, 'PORTABLE')) v
 WHERE NOT EXISTS (SELECT 1 FROM station.tbnurselogbook l WHERE l.requestnum = v.column1);
