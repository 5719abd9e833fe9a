-- The look-ups of the pharmacy request window's item pick.

-- The high-alert and refrigeration tags of an item; no row for an unknown item.
CREATE OR REPLACE FUNCTION inventory.checkhalertrefrigerated(p_itemid text)
    RETURNS TABLE (highalert boolean, refrigerated boolean)
    LANGUAGE sql STABLE AS
$$
    SELECT m.highalert, m.refrigerated
      FROM inventory.tbinvmaster m
     WHERE m.itemid = btrim(p_itemid)::code
$$;

-- The company price of an item at a location; no row when it has none.
CREATE OR REPLACE FUNCTION inventory.sp_get_companyprice(p_itemid text, p_locationid text)
    RETURNS TABLE (companyprice numeric)
    LANGUAGE sql STABLE AS
$$
    SELECT c.companyprice
      FROM inventory.tbinvcompanyprice c
     WHERE c.itemid = btrim(p_itemid)::code AND c.locationid = btrim(p_locationid)::code
$$;

-- A generic name by its code, with the name of its class ('' without one).
CREATE OR REPLACE FUNCTION inventory.nurse_search_generic(p_genericid text)
    RETURNS TABLE (genericid text, genericname text, classificationname text)
    LANGUAGE sql STABLE AS
$$
    SELECT btrim(g.genericid::text), g.genericname::text, coalesce(c.description, '')::text
      FROM inventory.tbinvgeneric g
      LEFT JOIN inventory.tbinvclassification c ON c.classificationid = g.classificationid
     WHERE g.genericid = btrim(p_genericid)::code
$$;
