-- BUILD_FILE: what the station's reports read of the master files besides the
-- catalogues: which revenues are active for the nursery (the location dialog)
-- and the diets of the diet list. Columns are added only when missing, so the
-- tables may also come from other files.

ALTER TABLE build_file.tbcorevenuecode ADD COLUMN IF NOT EXISTS recordstatus code DEFAULT 'A';
ALTER TABLE build_file.tbcorevenuecode ADD COLUMN IF NOT EXISTS nuractive code DEFAULT 'N';

CREATE TABLE IF NOT EXISTS build_file.tbcodiet (
    dietid  code PRIMARY KEY
);
ALTER TABLE build_file.tbcodiet ADD COLUMN IF NOT EXISTS diet varchar(120);
