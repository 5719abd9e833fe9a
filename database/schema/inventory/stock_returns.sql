-- INVENTORY: what the returns of medicines and supplies read and keep beside
-- the stock card: the item's classification, the credit memo counter and the
-- return requests sent to the pharmacy.

-- The class of the item itself (an item of class "I" is described with it).
ALTER TABLE inventory.tbinvmaster ADD COLUMN IF NOT EXISTS classificationid code
    REFERENCES inventory.tbinvclassification (classificationid);

-- The credit memo counter: its one row holds the number the next return
-- posting takes and the next adjustment slip number, plain digits.
CREATE TABLE IF NOT EXISTS inventory.tbinvcreditmemo (
    creditmemo      varchar(10) NOT NULL DEFAULT '1' CHECK (creditmemo ~ '^[0-9]{1,10}$'),
    adjustmentslip  varchar(10) NOT NULL DEFAULT '1' CHECK (adjustmentslip ~ '^[0-9]{1,10}$')
);
CREATE UNIQUE INDEX IF NOT EXISTS tbinvcreditmemo_one_row ON inventory.tbinvcreditmemo ((true));

-- A return request: an item of a charge slip that the station sends back to
-- the pharmacy under a credit memo. Status blank while pending, 'R' once the
-- station revoked it; the pharmacy sets its own when it takes it up.
CREATE TABLE IF NOT EXISTS inventory.tbpharmacommunication (
    id            bigserial PRIMARY KEY,
    idnum         code NOT NULL,
    hospnum       code,
    chargeslip    code NOT NULL,
    itemid        code NOT NULL,
    revenueid     code,
    creditmemo    code,
    qtyissued     numeric(18,4) NOT NULL DEFAULT 0,
    qtyreturned   numeric(18,4) NOT NULL DEFAULT 0,
    amount        numeric(18,4) NOT NULL DEFAULT 0,
    remarks       text,
    recordstatus  code,
    transdate     timestamp NOT NULL DEFAULT station.getdate(),
    userid        code,
    stationid     code
);
CREATE INDEX IF NOT EXISTS tbpharmacommunication_slip
    ON inventory.tbpharmacommunication (idnum, chargeslip, itemid);
-- The reason a return was posted with, kept whole.
ALTER TABLE inventory.tbpharmacommunication ALTER COLUMN remarks TYPE text;

-- The validation remark of the return posting, on its stock-card lines.
ALTER TABLE inventory.tbinvstockcard ADD COLUMN IF NOT EXISTS remarks text;
