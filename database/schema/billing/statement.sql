-- Doctors' professional fees billed to an admission (the medical fees of the
-- statement of account).
CREATE TABLE IF NOT EXISTS billing.tbbillprofessionalfee (
    id         bigserial PRIMARY KEY,
    idnum      code NOT NULL,
    doctorid   code NOT NULL,
    amount     numeric(18,4) NOT NULL DEFAULT 0,
    transdate  timestamp NOT NULL DEFAULT station.getdate()
);
CREATE INDEX IF NOT EXISTS tbbillprofessionalfee_idnum ON billing.tbbillprofessionalfee (idnum);
