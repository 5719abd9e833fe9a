-- BILLING: the CDF of a patient (by hospital number). Allotments are recorded
-- by the billing office; the CDF already applied to the patient's settled
-- bills is kept apart, so a patient's balance is the allotments less both
-- that and the CDF payments on the open bill.
CREATE TABLE IF NOT EXISTS billing.tbparscdftransaction (
    id         bigserial PRIMARY KEY,
    hospnum    code NOT NULL,
    amount     numeric(18,4),
    transdate  timestamp NOT NULL DEFAULT station.getdate()
);
CREATE INDEX IF NOT EXISTS tbparscdftransaction_hospnum ON billing.tbparscdftransaction (hospnum);

CREATE TABLE IF NOT EXISTS billing.tbparscdfutilized (
    id         bigserial PRIMARY KEY,
    hospnum    code NOT NULL,
    idnum      code,
    amount     numeric(18,4) NOT NULL DEFAULT 0,
    transdate  timestamp NOT NULL DEFAULT station.getdate()
);
CREATE INDEX IF NOT EXISTS tbparscdfutilized_hospnum ON billing.tbparscdfutilized (hospnum);

