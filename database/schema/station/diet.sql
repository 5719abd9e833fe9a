-- STATION: the admission's diet as the station posts it for the kitchen.

-- The diet's own remarks, which the diet window offers when a diet is picked.
ALTER TABLE build_file.tbcodiet ADD COLUMN IF NOT EXISTS remarks text;
-- The remarks of the admission's current diet, beside its DietID.
ALTER TABLE patient_data.tbpatient2 ADD COLUMN IF NOT EXISTS dietremarks text;

-- Every diet posted for an admission, newest last: what the kitchen was told
-- and by whom, also after the admission's current diet has changed again.
CREATE TABLE IF NOT EXISTS station.tbnursediethistory (
    dietpostid   bigserial PRIMARY KEY,
    idnum        code NOT NULL,
    hospnum      code,
    dietid       code NOT NULL,
    dietdate     timestamp NOT NULL,
    remarks      text,
    postedby     varchar(120),
    extrameal    char(1),
    counceling   char(1),
    transdate    timestamp NOT NULL DEFAULT station.getdate(),
    hostname     varchar(128)
);
CREATE INDEX IF NOT EXISTS tbnursediethistory_idnum ON station.tbnursediethistory (idnum, dietdate);
