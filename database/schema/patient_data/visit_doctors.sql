-- PATIENT_DATA: the third attending doctor of an out-patient record.
ALTER TABLE patient_data.tboutpatient ADD COLUMN IF NOT EXISTS attendingdr3 code;
