-- PATIENT_DATA: the admission's MRI and mammography flags; 0 (or null) puts
-- the account on cash basis for the other-revenue departments.
ALTER TABLE patient_data.tbpatient2 ADD COLUMN IF NOT EXISTS okeymri smallint DEFAULT 1;
ALTER TABLE patient_data.tbpatient2 ADD COLUMN IF NOT EXISTS okeymammo smallint DEFAULT 1;
