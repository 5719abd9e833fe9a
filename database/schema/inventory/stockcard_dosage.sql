-- INVENTORY: the dosage that the pharmacy writes on a medicine it issues.
ALTER TABLE inventory.tbinvstockcard ADD COLUMN IF NOT EXISTS dosage varchar(60);
CREATE INDEX IF NOT EXISTS tbinvstockcard_idnum ON inventory.tbinvstockcard (idnum);
