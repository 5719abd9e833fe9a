-- INVENTORY: the unused or going-home quantity that the station records on a
-- medicine's issue line; homemeds is 1 while that quantity is above 0.
ALTER TABLE inventory.tbinvstockcard ADD COLUMN IF NOT EXISTS quantityrec numeric;
ALTER TABLE inventory.tbinvstockcard ADD COLUMN IF NOT EXISTS homemeds smallint NOT NULL DEFAULT 0
    CHECK (homemeds IN (0, 1));
-- The pharmacy request a medicine was issued against.
ALTER TABLE inventory.tbinvstockcard ADD COLUMN IF NOT EXISTS requestnum code;
CREATE INDEX IF NOT EXISTS tbinvstockcard_requestnum ON inventory.tbinvstockcard (requestnum, itemid);
