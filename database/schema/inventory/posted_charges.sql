-- INVENTORY: what a stock-card issue of the Post Charges window carries
-- beside the movement: the patient, the charging department, the station,
-- the poster, the package and the dosage.
ALTER TABLE inventory.tbinvstockcard ADD COLUMN IF NOT EXISTS hospnum code;
ALTER TABLE inventory.tbinvstockcard ADD COLUMN IF NOT EXISTS revenueid code;
ALTER TABLE inventory.tbinvstockcard ADD COLUMN IF NOT EXISTS stationid code;
ALTER TABLE inventory.tbinvstockcard ADD COLUMN IF NOT EXISTS userid code;
ALTER TABLE inventory.tbinvstockcard ADD COLUMN IF NOT EXISTS packageid code;
ALTER TABLE inventory.tbinvstockcard ADD COLUMN IF NOT EXISTS dosageid code;
CREATE INDEX IF NOT EXISTS tbinvstockcard_idnum ON inventory.tbinvstockcard (idnum, stationid);
