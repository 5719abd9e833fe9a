-- PATIENT_DATA: the personal information and the diagnoses that the clinical
-- summary reads. Columns are added only when missing, so the tables may also
-- grow from other files.

ALTER TABLE patient_data.tbmaster ADD COLUMN IF NOT EXISTS birthplace varchar(120);
ALTER TABLE patient_data.tbmaster ADD COLUMN IF NOT EXISTS nationalityid code;
ALTER TABLE patient_data.tbmaster ADD COLUMN IF NOT EXISTS religionid code;
ALTER TABLE patient_data.tbmaster ADD COLUMN IF NOT EXISTS spousename varchar(120);
ALTER TABLE patient_data.tbmaster ADD COLUMN IF NOT EXISTS fathername varchar(120);
ALTER TABLE patient_data.tbmaster ADD COLUMN IF NOT EXISTS mothername varchar(120);

ALTER TABLE patient_data.tbpatienthistory ADD COLUMN IF NOT EXISTS finaldiagnosis text;
-- The out-patient record's first diagnosis, as its description.
ALTER TABLE patient_data.tboutpatienthistory ADD COLUMN IF NOT EXISTS diagnosis1 text;
ALTER TABLE patient_data.tboutpatienthistory ADD COLUMN IF NOT EXISTS finaldiagnosis text;
