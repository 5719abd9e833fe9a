-- RADIOLOGY: the x-ray, ultrasound and CT results of an admission, one row
-- per examination, keyed by the request's transaction number. Columns are
-- added only when missing, so the result windows may extend the tables.

CREATE TABLE IF NOT EXISTS radiology.tbxrresult (requestnum code PRIMARY KEY);
CREATE TABLE IF NOT EXISTS radiology.tbulresult (requestnum code PRIMARY KEY);
CREATE TABLE IF NOT EXISTS radiology.tbctresult (requestnum code PRIMARY KEY);

DO $$
DECLARE
    t text;
BEGIN
    FOREACH t IN ARRAY ARRAY['tbxrresult', 'tbulresult', 'tbctresult']
    LOOP
        EXECUTE format('ALTER TABLE radiology.%I ADD COLUMN IF NOT EXISTS idnum code', t);
        EXECUTE format('ALTER TABLE radiology.%I ADD COLUMN IF NOT EXISTS itemcode code', t);
        EXECUTE format('ALTER TABLE radiology.%I ADD COLUMN IF NOT EXISTS examination varchar(120)', t);
        EXECUTE format('ALTER TABLE radiology.%I ADD COLUMN IF NOT EXISTS examdate timestamp', t);
        EXECUTE format('ALTER TABLE radiology.%I ADD COLUMN IF NOT EXISTS interpretation text', t);
        EXECUTE format('CREATE INDEX IF NOT EXISTS %I ON radiology.%I (idnum)', t || '_idnum', t);
    END LOOP;
END
$$;

-- What the chart's result lists and the result print-out read: when the
-- result was released, who read it (a doctor of build_file.tbcodoctor), and
-- the print row's fields. Only the radiology department's own system writes
-- these tables.
DO $$
DECLARE
    t text;
BEGIN
    FOREACH t IN ARRAY ARRAY['tbxrresult', 'tbulresult', 'tbctresult']
    LOOP
        EXECUTE format('ALTER TABLE radiology.%I ADD COLUMN IF NOT EXISTS resultdate timestamp', t);
        EXECUTE format('ALTER TABLE radiology.%I ADD COLUMN IF NOT EXISTS readerid code', t);
        EXECUTE format('ALTER TABLE radiology.%I ADD COLUMN IF NOT EXISTS xraynum integer', t);
        EXECUTE format('ALTER TABLE radiology.%I ADD COLUMN IF NOT EXISTS telnum varchar(30)', t);
        EXECUTE format('ALTER TABLE radiology.%I ADD COLUMN IF NOT EXISTS controlnum varchar(30)', t);
        EXECUTE format('ALTER TABLE radiology.%I ADD COLUMN IF NOT EXISTS radiologist2 varchar(120)', t);
        EXECUTE format('ALTER TABLE radiology.%I ADD COLUMN IF NOT EXISTS radiologist3 varchar(120)', t);
        EXECUTE format('ALTER TABLE radiology.%I ADD COLUMN IF NOT EXISTS radiologist4 varchar(120)', t);
        EXECUTE format('ALTER TABLE radiology.%I ADD COLUMN IF NOT EXISTS remarks text', t);
        EXECUTE format('ALTER TABLE radiology.%I ADD COLUMN IF NOT EXISTS radcode code', t);
    END LOOP;
END
$$;

-- The ultrasound exam's report form, read with its result.
ALTER TABLE build_file.tbcoultraexam ADD COLUMN IF NOT EXISTS formtype varchar(1);

-- The print row of the radiology result report: the station writes the 24
-- values of one result here and the report prints that row. Kept per
-- workstation, user and admission, so two workstations printing for one
-- user and admission never print each other's row.
CREATE TABLE IF NOT EXISTS radiology.tbradioresult (
    id              bigserial PRIMARY KEY,
    hostname        varchar(128) NOT NULL DEFAULT station.host_name(),
    userid          code,
    admnum          code,
    patientname     text,
    hospnum         text,
    attendingdoctor text,
    examination     text,
    civilstatus     text,
    age             text,
    sex             text,
    idnum           text,
    xraynum         text,
    room            text,
    transdate       text,
    interpretation  text,
    readingdoctor   text,
    address         text,
    telnum          text,
    xraynum2        text,
    controlnum      text,
    printuser       text,
    radiologist2    text,
    remarks         text,
    spare           text,
    radcode         text,
    radiologist3    text,
    radiologist4    text
);
CREATE INDEX IF NOT EXISTS tbradioresult_key ON radiology.tbradioresult (hostname, userid, admnum);
