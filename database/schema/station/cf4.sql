-- The PhilHealth clinical record (CF4) entries of an admission: one row per
-- admission, replaced as a whole by each save. The texts are kept exactly as
-- typed, without a length limit.
CREATE TABLE IF NOT EXISTS station.tbnursecf4 (
    idnum                 code PRIMARY KEY,
    chiefcomplaint        text NOT NULL DEFAULT '',
    presentillness        text NOT NULL DEFAULT '',
    admissionexam         text NOT NULL DEFAULT '',
    wardcourse            text NOT NULL DEFAULT '',
    treatmentoutcome      text NOT NULL DEFAULT '',
    userid                code NOT NULL,
    stationid             code,
    savedate              timestamp NOT NULL
);
