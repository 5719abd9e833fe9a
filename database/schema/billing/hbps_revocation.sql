-- Revoked discharge orders: the notice as it stood, who revoked it, why and when.
CREATE TABLE IF NOT EXISTS billing.tbbillhbpsrevocation (
    revocationid   bigserial PRIMARY KEY,
    noticeid       bigint,
    idnum          code NOT NULL,
    recordstatus   code,
    noticedate     timestamp,
    userid         code,
    remarks        text,
    ordereddate    timestamp,
    billupto       timestamp,
    operationdate  timestamp,
    procedures     text,
    finaldiagnosis text,
    medicalfees    text,
    patientname    text,
    patienttype    code,
    stationid      code,
    revokedby      code NOT NULL,
    reason         text,
    revokedate     timestamp NOT NULL DEFAULT station.getdate()
);
CREATE INDEX IF NOT EXISTS tbbillhbpsrevocation_idnum ON billing.tbbillhbpsrevocation (idnum);
