-- Credit memo print lines. They are kept per workstation (host name) and
-- user, so one station never prints or erases another's lines.

CREATE OR REPLACE FUNCTION inventory.pharma_erasecm(p_strid code, p_stridnum code, p_strrefnum code)
    RETURNS void
    LANGUAGE plpgsql AS
$$
BEGIN
    DELETE FROM inventory.tbinvcmprint c
    WHERE c.hostname = station.host_name() AND c.userid = p_strid
      AND c.idnum = p_stridnum AND c.refnum = p_strrefnum;
END
$$;

CREATE OR REPLACE FUNCTION inventory.pharma_appendcm(p_struserid code, p_strrefnum code, p_strdescription varchar,
                                                     p_intquantity double precision, p_monquantity numeric,
                                                     p_strchargeslip code, p_intqtyissued integer,
                                                     p_stridnum code)
    RETURNS void
    LANGUAGE plpgsql AS
$$
BEGIN
    INSERT INTO inventory.tbinvcmprint (userid, refnum, description, quantity, amount, chargeslip, qtyissued, idnum)
    VALUES (p_struserid, p_strrefnum, left(p_strdescription, 90), p_intquantity, round(p_monquantity, 4),
            p_strchargeslip, p_intqtyissued, p_stridnum);
END
$$;

-- The lines of a credit memo slip: this workstation's print lines of the
-- user, credit memo and admission when there are any (a reprint writes
-- them), else the credit memo's return lines on the admission's stock card
-- (what a posting leaves), each with what its slip issued of the item.
CREATE OR REPLACE FUNCTION inventory.nurse_creditmemo_slip_lines(p_userid text, p_creditmemo text, p_idnum text)
    RETURNS TABLE (chargeslip text, description text, qtyissued numeric, qtyreturned numeric, amount numeric)
    LANGUAGE sql STABLE AS
$$
    WITH printed AS (
        SELECT p.id AS seq, coalesce(btrim(p.chargeslip::text), '') AS chargeslip,
               coalesce(p.description, '')::text AS description, p.qtyissued::numeric AS qtyissued,
               p.quantity::numeric AS qtyreturned, p.amount
          FROM inventory.tbinvcmprint p
         WHERE p.hostname = station.host_name() AND p.userid = btrim(p_userid)::code
           AND p.refnum = btrim(p_creditmemo)::code AND p.idnum = btrim(p_idnum)::code
    ), posted AS (
        SELECT s.sequencenumber AS seq, btrim(s.refnum::text) AS chargeslip,
               btrim(coalesce(m.description, '') || ' ' || coalesce(m.itemdetails, '')) AS description,
               (SELECT -sum(i.quantity) FROM inventory.tbinvstockcard i
                 WHERE i.idnum = s.idnum AND i.refnum = s.refnum AND i.itemid = s.itemid
                   AND i.creditmemonum IS NULL) AS qtyissued,
               s.quantity AS qtyreturned, abs(s.amount) AS amount
          FROM inventory.tbinvstockcard s
          LEFT JOIN inventory.tbinvmaster m ON m.itemid = s.itemid
         WHERE s.creditmemonum = btrim(p_creditmemo)::code AND s.idnum = btrim(p_idnum)::code
           AND NOT EXISTS (SELECT 1 FROM printed)
    )
    SELECT l.chargeslip, l.description, trim_scale(l.qtyissued), trim_scale(l.qtyreturned), l.amount
      FROM (SELECT * FROM printed UNION ALL SELECT * FROM posted) l
     ORDER BY l.seq
$$;

-- The return lines of a credit memo on an admission's stock card, in the
-- order they were written, for the reprint of its slip: who dispensed the
-- item on its charge slip (the name of the issue's employee), who recorded
-- the return (the return line's employee by name, else the ID), the item,
-- quantity and amount as stored, and the charge slip.
CREATE OR REPLACE FUNCTION inventory.pharma_getcmprint(p_idnum text, p_refnum text)
    RETURNS TABLE ("DispenserName" text, "Encoder" text, "ItemID" text, "Quantity" numeric, "Amount" numeric,
                   "REFNUM" text)
    LANGUAGE sql STABLE AS
$$
    SELECT coalesce((SELECT nullif(btrim(btrim(e.lastname) || ', ' || btrim(e.firstname) || ' ' || btrim(e.middlename)), ',')
                       FROM inventory.tbinvstockcard i
                       JOIN build_file.tbcoemployee e ON e.employeeid = i.userid
                      WHERE i.idnum = s.idnum AND i.refnum = s.refnum AND i.itemid = s.itemid
                        AND i.creditmemonum IS NULL
                      ORDER BY i.sequencenumber LIMIT 1), ''),
           coalesce(nullif(btrim(btrim(r.lastname) || ', ' || btrim(r.firstname) || ' ' || btrim(r.middlename)), ','),
                    btrim(s.userid::text), ''),
           btrim(s.itemid::text),
           trim_scale(s.quantity),
           trim_scale(s.amount),
           coalesce(btrim(s.refnum::text), '')
      FROM inventory.tbinvstockcard s
      LEFT JOIN build_file.tbcoemployee r ON r.employeeid = s.userid
     WHERE s.idnum = btrim(p_idnum)::code AND s.creditmemonum = btrim(p_refnum)::code
     ORDER BY s.sequencenumber
$$;
