-- PATIENT_DATA: what the shared look-ups read beside the admissions.

-- Out-patient rate type (the class of doctors' fees for out-patients).
ALTER TABLE patient_data.tboutpatient ADD COLUMN IF NOT EXISTS ratetype code;

-- PhilHealth membership of an admission: a valid PhilHealth patient has an
-- eligible membership that has not lapsed before the admission date.
CREATE TABLE IF NOT EXISTS patient_data.tbpatientphic (
    idnum        code PRIMARY KEY,
    phicnumber   varchar(20) NOT NULL,
    membertype   code,
    eligible     boolean NOT NULL DEFAULT true,
    validuntil   date
);
