-- When accounts receivable invoiced the account; an invoiced account takes
-- no more late charges.
ALTER TABLE patient_data.tbpatient ADD COLUMN IF NOT EXISTS invoicedate timestamp;
ALTER TABLE patient_data.tboutpatient ADD COLUMN IF NOT EXISTS invoicedate timestamp;
