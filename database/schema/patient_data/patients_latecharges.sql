-- Late charges waiting for accounts receivable: the receivable entry sets the
-- flag to 0 for the account it posts to.
ALTER TABLE patient_data.tbpatient ADD COLUMN IF NOT EXISTS latecharges smallint;
ALTER TABLE patient_data.tboutpatient ADD COLUMN IF NOT EXISTS latecharges smallint;
