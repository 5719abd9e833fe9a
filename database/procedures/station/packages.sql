-- The package list: the packages of a kind and the items of one package,
-- every column as text in the order the list shows them.

CREATE OR REPLACE FUNCTION station.sp_get_admpackages(p_kind integer)
    RETURNS TABLE (packageid text, description text, grossamount text)
    LANGUAGE sql STABLE AS
$$
    SELECT btrim(p.packageid::text), p.description::text, trim_scale(p.grossamount)::text
      FROM station.tbnurseadmpackage p
     WHERE p.packagekind = p_kind AND p.recordstatus = 'A'
     ORDER BY p.packageid
$$;

-- Items in the order they were entered: package, item, department,
-- description, quantity, line amount, location (the department's stock
-- location when the item names none), state, a column the list does not use,
-- and dosage.
CREATE OR REPLACE FUNCTION station.sp_get_admpackage_items(p_packageid text, p_kind integer)
    RETURNS TABLE (packageid text, itemid text, revenueid text, description text, quantity text, amount text,
                   locationid text, state text, unused text, dosageid text)
    LANGUAGE sql STABLE AS
$$
    SELECT btrim(i.packageid::text), btrim(i.itemid::text), btrim(i.revenueid::text), i.description::text,
           trim_scale(i.quantity)::text, trim_scale(i.amount)::text,
           coalesce(nullif(btrim(i.locationid::text), ''), btrim(r.locationid::text), ''),
           i.defaultstate::text, ''::text, coalesce(btrim(i.dosageid::text), '')
      FROM station.tbnurseadmpackageitem i
      JOIN station.tbnurseadmpackage p ON p.packageid = i.packageid AND p.packagekind = p_kind
      LEFT JOIN build_file.tbcorevenuecode r ON r.revenueid = i.revenueid
     WHERE i.packageid = btrim(p_packageid)::code
     ORDER BY i.id
$$;
