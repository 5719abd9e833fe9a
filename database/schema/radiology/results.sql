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
