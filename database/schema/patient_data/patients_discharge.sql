-- PATIENT_DATA: what the discharge records on the admission: result and
-- disposition codes, who discharged, from which room and under which
-- doctor, the reason of a DAMA/HAMA discharge and the referral to another
-- hospital; the history keeps the procedures done.

ALTER TABLE patient_data.tbpatient ADD COLUMN IF NOT EXISTS resultid code;
ALTER TABLE patient_data.tbpatient ADD COLUMN IF NOT EXISTS dispositionid code;
ALTER TABLE patient_data.tbpatient ADD COLUMN IF NOT EXISTS dischargedby code;
ALTER TABLE patient_data.tbpatient ADD COLUMN IF NOT EXISTS dcrroomid code;
ALTER TABLE patient_data.tbpatient ADD COLUMN IF NOT EXISTS dcrdoctorid code;
ALTER TABLE patient_data.tbpatient ADD COLUMN IF NOT EXISTS reasonreferredto text;
ALTER TABLE patient_data.tbpatient ADD COLUMN IF NOT EXISTS referredto varchar(120);
ALTER TABLE patient_data.tbpatient ADD COLUMN IF NOT EXISTS hospid code;
ALTER TABLE patient_data.tbpatient ADD COLUMN IF NOT EXISTS hospplan code;

ALTER TABLE patient_data.tbpatienthistory ADD COLUMN IF NOT EXISTS procedures text;
ALTER TABLE patient_data.tbpatienthistory ADD COLUMN IF NOT EXISTS hamareason text;
