-- The admission's attending doctors 6 to 15; the first five, the admitting
-- and the referring doctor stand in the admission row itself.
CREATE TABLE IF NOT EXISTS patient_data.tbpatientdoctors (
    idnum     code NOT NULL REFERENCES patient_data.tbpatient (idnum) ON DELETE CASCADE,
    position  smallint NOT NULL CHECK (position BETWEEN 6 AND 15),
    doctorid  code NOT NULL,
    PRIMARY KEY (idnum, position)
);
