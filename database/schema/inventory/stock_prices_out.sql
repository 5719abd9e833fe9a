-- INVENTORY: the out-patient selling price of a stock item at a location.
-- Null: the item sells at its one price (sellingprice) to in- and
-- out-patients alike.
ALTER TABLE inventory.tbinvstock ADD COLUMN IF NOT EXISTS sellingpriceout numeric(18,4);
