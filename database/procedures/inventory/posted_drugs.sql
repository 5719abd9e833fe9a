-- The stock-card lines of a medicine issued against one pharmacy request
-- (mode 3, the only one the station asks for), oldest first: when, the slip,
-- who issued it (the employee's name, else the ID), the location and item,
-- the kind of line (an issue, or a return with its credit memo), the
-- quantity and amount, the request, the line's sequence number, the unused or
-- going-home quantity and mark, and the admission.
CREATE OR REPLACE FUNCTION inventory.drug_listposteddrugs(p_idnum text, p_mode text, p_drugid text,
                                                          p_requestnum text)
    RETURNS TABLE ("Trans. Date" text, "RefNum" text, "Issued By" text, "Location" text, "Item" text,
                   "Transaction" text, "Qty" text, "Amount" text, "Requestnum" text, "SequenceNumber" text,
                   "Unused/GHM" text, "HomeMeds" text, "IDNum" text)
    LANGUAGE plpgsql STABLE AS
$$
BEGIN
    IF coalesce(btrim(p_mode), '') <> '3' THEN
        RAISE EXCEPTION 'Posted drugs are listed by request (mode 3), not in mode "%".', p_mode;
    END IF;
    RETURN QUERY
    SELECT to_char(c.transdate, 'MM/DD/YYYY HH12:MI:SS AM'),
           coalesce(btrim(c.refnum::text), ''),
           coalesce(nullif(trim(e.lastname || ', ' || e.firstname), ','), btrim(c.userid::text), ''),
           coalesce(btrim(c.locationid::text), ''),
           btrim(c.itemid::text),
           CASE WHEN coalesce(btrim(c.creditmemonum::text), '') <> '' THEN 'RETURN' ELSE 'ISSUE' END,
           trim_scale(abs(c.quantity))::text,
           to_char(c.amount, 'FM999,999,990.00'),
           btrim(c.requestnum::text),
           c.sequencenumber::text,
           coalesce(trim_scale(c.quantityrec)::text, ''),
           c.homemeds::text,
           btrim(c.idnum::text)
      FROM inventory.tbinvstockcard c
      LEFT JOIN build_file.tbcoemployee e ON e.employeeid = c.userid
     WHERE c.idnum = btrim(p_idnum) AND c.itemid = btrim(p_drugid) AND c.requestnum = btrim(p_requestnum)
     ORDER BY c.transdate, c.sequencenumber;
END
$$;
