-- INVENTORY: the stock items that the charge entry finds and prices: the
-- item's status and cash-basis flag, its stock and prices per location, the
-- prices by room class, and the dosages a medicine is given by.

-- 0 or null: restricted for an account on cash basis; any other value: not.
ALTER TABLE inventory.tbinvmaster ADD COLUMN IF NOT EXISTS unrestricted smallint;

-- The stock of an item at a location with its selling price and average cost.
CREATE TABLE IF NOT EXISTS inventory.tbinvstock (
    locationid     code NOT NULL,
    itemid         code NOT NULL,
    onhand         numeric(18,4) NOT NULL DEFAULT 0,
    sellingprice   numeric(18,4) NOT NULL DEFAULT 0,
    averagecost    numeric(18,4) NOT NULL DEFAULT 0,
    PRIMARY KEY (locationid, itemid)
);
-- An item's stock at whichever location carries it (a search without a location).
CREATE INDEX IF NOT EXISTS tbinvstock_itemid ON inventory.tbinvstock (itemid, locationid);

-- A selling price that differs by the admission's room class.
CREATE TABLE IF NOT EXISTS inventory.tbinvroomclassprice (
    locationid    code NOT NULL,
    itemid        code NOT NULL,
    roomclassid   code NOT NULL,
    sellingprice  numeric(18,4) NOT NULL,
    PRIMARY KEY (locationid, itemid, roomclassid)
);

-- The dosages of a medicine, with how many doses a day each means.
CREATE TABLE IF NOT EXISTS inventory.tbinvdosage (
    dosageid     code PRIMARY KEY,
    description  varchar(60) NOT NULL DEFAULT '',
    frequency    numeric(18,4) NOT NULL DEFAULT 1
);

-- The stock card numbers its lines; the posting finds a new line by its keys
-- and tags it by this number.
ALTER TABLE inventory.tbinvstockcard ADD COLUMN IF NOT EXISTS sequencenumber bigint
    GENERATED ALWAYS AS (id) STORED;
ALTER TABLE inventory.tbinvstockcard ADD COLUMN IF NOT EXISTS roomid code;
ALTER TABLE inventory.tbinvstockcard ADD COLUMN IF NOT EXISTS chargetype code;
ALTER TABLE inventory.tbinvstockcard ADD COLUMN IF NOT EXISTS recordstatus code;

-- What a charge appends to the name of a medicine or supply (its strength
-- or form) when the site asks for it.
ALTER TABLE inventory.tbinvmaster ADD COLUMN IF NOT EXISTS itemdetails varchar(120);

-- The patient type of the admission a line was written for: "I", or "O" for
-- an out-patient, whose bill lines stand in billing.tbbillopdailyout.
ALTER TABLE inventory.tbinvstockcard ADD COLUMN IF NOT EXISTS patienttype code;
