-- The final diagnoses of an admission as the case-rate discharge order keeps
-- them: ICD-10 codes in their order, the first the primary diagnosis ('Y',
-- the others 'N').
CREATE TABLE IF NOT EXISTS patient_data.tbpatientdiagnosis (
    lineid            bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
    idnum             code NOT NULL,
    diagnosisid       code NOT NULL,
    ordernumber       integer,
    primarydiagnosis  code NOT NULL DEFAULT 'N'
);
CREATE INDEX IF NOT EXISTS tbpatientdiagnosis_idnum ON patient_data.tbpatientdiagnosis (idnum);
-- Kept as a number before: 1 was the primary diagnosis.
DO $$
BEGIN
    IF EXISTS (SELECT 1 FROM information_schema.columns
                WHERE table_schema = 'patient_data' AND table_name = 'tbpatientdiagnosis'
                  AND column_name = 'primarydiagnosis' AND data_type = 'smallint') THEN
        ALTER TABLE patient_data.tbpatientdiagnosis ALTER COLUMN primarydiagnosis DROP DEFAULT;
        ALTER TABLE patient_data.tbpatientdiagnosis ALTER COLUMN primarydiagnosis TYPE code
            USING CASE WHEN primarydiagnosis = 1 THEN 'Y' ELSE 'N' END;
        ALTER TABLE patient_data.tbpatientdiagnosis ALTER COLUMN primarydiagnosis SET DEFAULT 'N';
    END IF;
END
$$;
