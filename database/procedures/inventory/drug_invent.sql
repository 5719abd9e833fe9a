-- The stock of an item at a location; no row when the item was never stocked there.
CREATE OR REPLACE FUNCTION inventory.drug_invent(p_locationid text, p_itemid text)
    RETURNS TABLE (onhand numeric)
    LANGUAGE sql STABLE AS
$$
    SELECT s.onhand FROM inventory.tbinvonhand s
     WHERE s.locationid = btrim(p_locationid)::code AND s.itemid = btrim(p_itemid)::code
$$;
