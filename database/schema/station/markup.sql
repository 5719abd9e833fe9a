-- STATION: the markup in percent on the average cost of medicines and
-- supplies, by admission type.
CREATE TABLE IF NOT EXISTS station.tbcomarkup (
    admissiontypeid  code PRIMARY KEY,
    markup           numeric(18,4) NOT NULL DEFAULT 0
);
-- The admission's type as the charge entry reads it.
ALTER TABLE patient_data.tbpatient2 ADD COLUMN IF NOT EXISTS admissiontypeid code;
