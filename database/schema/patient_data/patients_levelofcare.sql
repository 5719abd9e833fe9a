-- The admission's current level of care (build_file.tbcolevelofcare).
ALTER TABLE patient_data.tbpatient2 ADD COLUMN IF NOT EXISTS levelofcareid code;
