-- The final diagnoses of an admission as the case-rate discharge order keeps
-- them: ICD-10 codes in their order, one of them the primary diagnosis.
CREATE TABLE IF NOT EXISTS patient_data.tbpatientdiagnosis (
    lineid            bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,
    idnum             code NOT NULL,
    diagnosisid       code NOT NULL,
    ordernumber       integer,
    primarydiagnosis  smallint NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS tbpatientdiagnosis_idnum ON patient_data.tbpatientdiagnosis (idnum);
