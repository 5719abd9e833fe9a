-- The ICD-10 codes of the ICD-10 code search.
CREATE TABLE IF NOT EXISTS build_file.tbcoicd10 (
    icdcode      code PRIMARY KEY,
    description  varchar(250) NOT NULL
);
-- Begins-with searches on the description (see the code search).
CREATE INDEX IF NOT EXISTS tbcoicd10_description
    ON build_file.tbcoicd10 ((lower(description) COLLATE "C"));
