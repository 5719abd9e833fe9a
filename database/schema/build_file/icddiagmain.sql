-- The hospital's ICD-10 diagnosis list under the name the case-rate look-ups
-- read: the same rows as the ICD-10 code search, so the two never disagree
-- about a code.
CREATE OR REPLACE VIEW build_file.tbicddiagmain AS
    SELECT icdcode AS code, description
    FROM build_file.tbcoicd10;
