-- BILLING: the slips that billing issues for the station.

-- Bill claim slips; status 'P' once the station printed it.
CREATE TABLE IF NOT EXISTS billing.tbbillclaimslip (
    claimslipid   bigserial PRIMARY KEY,
    idnum         code NOT NULL,
    stationid     code NOT NULL,
    slipdate      timestamp NOT NULL DEFAULT station.getdate(),
    nurseid       code,
    status        code NOT NULL DEFAULT ''
);
CREATE INDEX IF NOT EXISTS tbbillclaimslip_idnum ON billing.tbbillclaimslip (idnum);
-- The slip's number and amount as billing issued it, and when the station printed it.
ALTER TABLE billing.tbbillclaimslip
    ADD COLUMN IF NOT EXISTS slipno    varchar(20),
    ADD COLUMN IF NOT EXISTS amount    numeric(18, 4),
    ADD COLUMN IF NOT EXISTS printdate timestamp;

-- Discharge slips: billing clears an admission to go home until a given
-- time. status '' open, 'D' used by the discharge.
CREATE TABLE IF NOT EXISTS billing.tbbilldischargeslip (
    slipid        bigserial PRIMARY KEY,
    idnum         code NOT NULL,
    stationid     code NOT NULL,
    issuedate     timestamp NOT NULL DEFAULT station.getdate(),
    gooduptodate  timestamp NOT NULL,
    issuedby      code,
    status        code NOT NULL DEFAULT ''
);
CREATE INDEX IF NOT EXISTS tbbilldischargeslip_idnum ON billing.tbbilldischargeslip (idnum);
