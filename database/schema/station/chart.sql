-- What the patient chart reads beside the landed tables: the exam catalogues
-- of the Send Requests tab and of the department pickers, the station's
-- report list, and the admission details of its header. Applied after the
-- build_file and patient_data tables, so it may add their columns.

-- Catalogue columns of the laboratory, x-ray and ultrasound exams.
-- status 'A' active (compared exactly: 'a' is not active); common 'Y' offered
-- on the chart directly, the others through the search buttons.
ALTER TABLE build_file.tbcolabexam ADD COLUMN IF NOT EXISTS status varchar(1);
ALTER TABLE build_file.tbcolabexam ADD COLUMN IF NOT EXISTS common varchar(1);
ALTER TABLE build_file.tbcolabexam ADD COLUMN IF NOT EXISTS sectioncode varchar(10);
ALTER TABLE build_file.tbcoxrayexam ADD COLUMN IF NOT EXISTS status varchar(1);
ALTER TABLE build_file.tbcoxrayexam ADD COLUMN IF NOT EXISTS common varchar(1);
ALTER TABLE build_file.tbcoultraexam ADD COLUMN IF NOT EXISTS status varchar(1);
ALTER TABLE build_file.tbcoultraexam ADD COLUMN IF NOT EXISTS common varchar(1);

-- A catalogue line carries the exam code in four characters and the section
-- in three, so an exam the chart lists (status 'A') must fit them.
CREATE TABLE IF NOT EXISTS station.tbnursedeptexam (
    revenueid    code NOT NULL,
    code         code NOT NULL,
    description  varchar(120),
    status       varchar(1),
    PRIMARY KEY (revenueid, code)
);
DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conname = 'tbcolabexam_listed_code') THEN
        ALTER TABLE build_file.tbcolabexam ADD CONSTRAINT tbcolabexam_listed_code
            CHECK (status IS DISTINCT FROM 'A' OR char_length(rtrim(labexamid)) <= 4);
    END IF;
    IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conname = 'tbcolabexam_section') THEN
        ALTER TABLE build_file.tbcolabexam ADD CONSTRAINT tbcolabexam_section
            CHECK (char_length(coalesce(sectioncode, '')) <= 3);
    END IF;
    IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conname = 'tbcoxrayexam_listed_code') THEN
        ALTER TABLE build_file.tbcoxrayexam ADD CONSTRAINT tbcoxrayexam_listed_code
            CHECK (status IS DISTINCT FROM 'A' OR char_length(rtrim(xrayexamid)) <= 4);
    END IF;
    IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conname = 'tbcoultraexam_listed_code') THEN
        ALTER TABLE build_file.tbcoultraexam ADD CONSTRAINT tbcoultraexam_listed_code
            CHECK (status IS DISTINCT FROM 'A' OR char_length(rtrim(ultraexamid)) <= 4);
    END IF;
    IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conname = 'tbnursedeptexam_listed_code') THEN
        ALTER TABLE station.tbnursedeptexam ADD CONSTRAINT tbnursedeptexam_listed_code
            CHECK (status IS DISTINCT FROM 'A' OR char_length(rtrim(code)) <= 4);
    END IF;
END
$$;

-- The catalogues under the names the chart reads them by.
CREATE OR REPLACE VIEW station.laboratoryexams AS
    SELECT status, description, labexamid::text AS code, sectioncode, common FROM build_file.tbcolabexam;
CREATE OR REPLACE VIEW station.xrayexams AS
    SELECT status, description, xrayexamid::text AS code, common FROM build_file.tbcoxrayexam;
CREATE OR REPLACE VIEW station.ultraexams AS
    SELECT status, description, ultraexamid::text AS code, common FROM build_file.tbcoultraexam;
CREATE OR REPLACE VIEW station.ptexams AS
    SELECT status, description, code::text AS code FROM station.tbnursedeptexam WHERE revenueid = 'PT';
CREATE OR REPLACE VIEW station.ctexams AS
    SELECT status, description, code::text AS code FROM station.tbnursedeptexam WHERE revenueid = 'CT';
CREATE OR REPLACE VIEW station.rtsexams AS
    SELECT status, description, code::text AS code FROM station.tbnursedeptexam WHERE revenueid = 'PA';
CREATE OR REPLACE VIEW station.audioexams AS
    SELECT status, description, code::text AS code FROM station.tbnursedeptexam WHERE revenueid = 'AU';
CREATE OR REPLACE VIEW station.hsexams AS
    SELECT status, description, code::text AS code FROM station.tbnursedeptexam WHERE revenueid = 'HS';
CREATE OR REPLACE VIEW station.nuclearexams AS
    SELECT status, description, code::text AS code FROM station.tbnursedeptexam WHERE revenueid = 'NU';
CREATE OR REPLACE VIEW station.neuroexams AS
    SELECT status, description, code::text AS code FROM station.tbnursedeptexam WHERE revenueid = 'NE';

-- The departments the request entry window takes requests for.
CREATE TABLE IF NOT EXISTS station.otherexams (
    revenueid  code PRIMARY KEY,
    itemname   varchar(100) NOT NULL
);

-- The station's printable reports (recordstatus 1 listed).
CREATE TABLE IF NOT EXISTS station.tbnurse_reportlist (
    reporttype    code PRIMARY KEY,
    reportname    varchar(100) NOT NULL,
    recordstatus  smallint NOT NULL DEFAULT 1
);

-- Admission details of the chart header. The department flags are true while
-- the department may be requested and charged; the billing office clears one
-- to put the account on cash basis for that department.
ALTER TABLE patient_data.tbpatient2 ADD COLUMN IF NOT EXISTS okeylab boolean NOT NULL DEFAULT true;
ALTER TABLE patient_data.tbpatient2 ADD COLUMN IF NOT EXISTS okeyxray boolean NOT NULL DEFAULT true;
ALTER TABLE patient_data.tbpatient2 ADD COLUMN IF NOT EXISTS okeyultra boolean NOT NULL DEFAULT true;
ALTER TABLE patient_data.tbpatient2 ADD COLUMN IF NOT EXISTS okeyph boolean NOT NULL DEFAULT true;
ALTER TABLE patient_data.tbpatient2 ADD COLUMN IF NOT EXISTS okeycs boolean NOT NULL DEFAULT true;
ALTER TABLE patient_data.tbpatient2 ADD COLUMN IF NOT EXISTS okeyct boolean NOT NULL DEFAULT true;
ALTER TABLE patient_data.tbpatient2 ADD COLUMN IF NOT EXISTS okeypt boolean NOT NULL DEFAULT true;
ALTER TABLE patient_data.tbpatient2 ADD COLUMN IF NOT EXISTS okeyhs boolean NOT NULL DEFAULT true;
ALTER TABLE patient_data.tbpatient2 ADD COLUMN IF NOT EXISTS okeyrts boolean NOT NULL DEFAULT true;
ALTER TABLE patient_data.tbpatient2 ADD COLUMN IF NOT EXISTS okeynu boolean NOT NULL DEFAULT true;
ALTER TABLE patient_data.tbpatient2 ADD COLUMN IF NOT EXISTS okeyau boolean NOT NULL DEFAULT true;
ALTER TABLE patient_data.tbpatient ADD COLUMN IF NOT EXISTS howadmittedid code;
ALTER TABLE patient_data.tbpatienthistory ADD COLUMN IF NOT EXISTS admittingimpression text;
ALTER TABLE patient_data.tbpatienthistory ADD COLUMN IF NOT EXISTS height varchar(20);
ALTER TABLE patient_data.tbpatienthistory ADD COLUMN IF NOT EXISTS weight varchar(20);
ALTER TABLE patient_data.tboutpatienthistory ADD COLUMN IF NOT EXISTS admittingimpression text;
ALTER TABLE patient_data.tboutpatienthistory ADD COLUMN IF NOT EXISTS height varchar(20);
ALTER TABLE patient_data.tboutpatienthistory ADD COLUMN IF NOT EXISTS weight varchar(20);
