-- INVENTORY: the item catalogue that the drug pick list and the stock reports
-- read. Columns are added only when missing, so the table may also come from
-- other files.

CREATE TABLE IF NOT EXISTS inventory.tbinvmaster (
    itemid  code PRIMARY KEY
);
ALTER TABLE inventory.tbinvmaster ADD COLUMN IF NOT EXISTS description varchar(120);
ALTER TABLE inventory.tbinvmaster ADD COLUMN IF NOT EXISTS genericname varchar(120);
ALTER TABLE inventory.tbinvmaster ADD COLUMN IF NOT EXISTS unit varchar(20);
-- true for medicines, false for medical supplies.
ALTER TABLE inventory.tbinvmaster ADD COLUMN IF NOT EXISTS isdrug boolean DEFAULT true;
-- 'A' active; other values are not offered by the pick list.
ALTER TABLE inventory.tbinvmaster ADD COLUMN IF NOT EXISTS recordstatus code DEFAULT 'A';
CREATE INDEX IF NOT EXISTS tbinvmaster_description ON inventory.tbinvmaster ((lower(description) COLLATE "C"));
CREATE INDEX IF NOT EXISTS tbinvstockcard_location ON inventory.tbinvstockcard (locationid, itemid, transdate);
