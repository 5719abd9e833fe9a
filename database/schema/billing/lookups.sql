-- BILLING: posted charges and cash assessments, as far as the shared
-- look-ups read them (amounts per admission, reference numbers).

-- In-patient charges posted to the bill.
CREATE TABLE IF NOT EXISTS billing.tbbilldailybill (
    id           bigserial PRIMARY KEY,
    idnum        code NOT NULL,
    refnum       code,
    revenueid    code,
    itemid       code,
    quantity     numeric(18,4) NOT NULL DEFAULT 1,
    amount       numeric(18,4) NOT NULL DEFAULT 0,
    transdate    timestamp NOT NULL DEFAULT station.getdate(),
    userid       code
);
CREATE INDEX IF NOT EXISTS tbbilldailybill_idnum ON billing.tbbilldailybill (idnum);
CREATE INDEX IF NOT EXISTS tbbilldailybill_refnum ON billing.tbbilldailybill (refnum);

-- Out-patient charges.
CREATE TABLE IF NOT EXISTS billing.tbbillopdailyout (
    id           bigserial PRIMARY KEY,
    idnum        code NOT NULL,
    refnum       code,
    revenueid    code,
    itemid       code,
    quantity     numeric(18,4) NOT NULL DEFAULT 1,
    amount       numeric(18,4) NOT NULL DEFAULT 0,
    transdate    timestamp NOT NULL DEFAULT station.getdate(),
    userid       code
);
CREATE INDEX IF NOT EXISTS tbbillopdailyout_refnum ON billing.tbbillopdailyout (refnum);

-- Cash assessments: paid once an official receipt number is recorded;
-- recordstatus 'C' cancelled.
CREATE TABLE IF NOT EXISTS billing.tbcashassessment (
    id           bigserial PRIMARY KEY,
    idnum        code NOT NULL,
    refnum       code,
    revenueid    code,
    itemid       code,
    amount       numeric(18,4) NOT NULL DEFAULT 0,
    ornumber     code,
    recordstatus code NOT NULL DEFAULT '',
    transdate    timestamp NOT NULL DEFAULT station.getdate()
);
CREATE INDEX IF NOT EXISTS tbcashassessment_idnum ON billing.tbcashassessment (idnum);
CREATE INDEX IF NOT EXISTS tbcashassessment_refnum ON billing.tbcashassessment (refnum);

-- The station's assessment lines (revenueid 'NU'): who and what was assessed,
-- the line's own department, who entered and requested it, and its
-- revocation. kind 'CLINICAL' or 'CASH'.
ALTER TABLE billing.tbcashassessment ADD COLUMN IF NOT EXISTS hospnum code;
ALTER TABLE billing.tbcashassessment ADD COLUMN IF NOT EXISTS patientname varchar(120);
ALTER TABLE billing.tbcashassessment ADD COLUMN IF NOT EXISTS quantity numeric(18,4) NOT NULL DEFAULT 0;
ALTER TABLE billing.tbcashassessment ADD COLUMN IF NOT EXISTS deptcode code;
ALTER TABLE billing.tbcashassessment ADD COLUMN IF NOT EXISTS description varchar(200);
ALTER TABLE billing.tbcashassessment ADD COLUMN IF NOT EXISTS userid code;
ALTER TABLE billing.tbcashassessment ADD COLUMN IF NOT EXISTS requestdoccode code;
ALTER TABLE billing.tbcashassessment ADD COLUMN IF NOT EXISTS requestdocname varchar(120);
ALTER TABLE billing.tbcashassessment ADD COLUMN IF NOT EXISTS remarks text;
ALTER TABLE billing.tbcashassessment ADD COLUMN IF NOT EXISTS specimenid code;
ALTER TABLE billing.tbcashassessment ADD COLUMN IF NOT EXISTS hostname varchar(128);
ALTER TABLE billing.tbcashassessment ADD COLUMN IF NOT EXISTS kind varchar(10);
ALTER TABLE billing.tbcashassessment ADD COLUMN IF NOT EXISTS revokedby code;
ALTER TABLE billing.tbcashassessment ADD COLUMN IF NOT EXISTS revokedate timestamp;
ALTER TABLE billing.tbcashassessment ADD COLUMN IF NOT EXISTS revokereason text;
