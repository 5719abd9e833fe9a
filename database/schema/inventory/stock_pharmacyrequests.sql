-- INVENTORY: what the pharmacy request window reads of a medicine besides its
-- stock and price: the generic names it can be requested by, the high-alert
-- and refrigeration tags, its route of administration and the price a company
-- account pays.

-- The classes that the generic names belong to (antibiotics, vitamins, ...).
CREATE TABLE IF NOT EXISTS inventory.tbinvclassification (
    classificationid  code PRIMARY KEY,
    description       varchar(120) NOT NULL DEFAULT ''
);

-- A generic name as the pharmacy dispenses it: requested by its code, priced
-- by the pharmacy when it picks the stocked item.
CREATE TABLE IF NOT EXISTS inventory.tbinvgeneric (
    genericid         code PRIMARY KEY,
    genericname       varchar(120) NOT NULL DEFAULT '',
    classificationid  code REFERENCES inventory.tbinvclassification (classificationid)
);
CREATE INDEX IF NOT EXISTS tbinvgeneric_name ON inventory.tbinvgeneric ((lower(genericname) COLLATE "C"));

-- Tags the nurse is told of when she requests the item.
ALTER TABLE inventory.tbinvmaster ADD COLUMN IF NOT EXISTS highalert boolean NOT NULL DEFAULT false;
ALTER TABLE inventory.tbinvmaster ADD COLUMN IF NOT EXISTS refrigerated boolean NOT NULL DEFAULT false;
-- How the medicine is given ("ORAL", "IV"); Null for an item without one.
ALTER TABLE inventory.tbinvmaster ADD COLUMN IF NOT EXISTS route varchar(20);

-- The unit price of an item at a stock location for accounts charged to a
-- company; an item without a row is sold to them at its selling price.
CREATE TABLE IF NOT EXISTS inventory.tbinvcompanyprice (
    locationid    code NOT NULL,
    itemid        code NOT NULL,
    companyprice  numeric(18,4) NOT NULL,
    PRIMARY KEY (locationid, itemid)
);
