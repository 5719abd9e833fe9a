-- The drug service's side of the returns: what was issued to an admission
-- and can come back, the unit amount of an issue, the credit memo counter and
-- the list of everything posted to the admission.

-- The issued lines of an admission: its stock-card lines without a credit
-- memo, summed by charge slip, item and location, so that an issue and the
-- reversals of its revocation (status 'D') make one line. The stock card holds
-- an issue negative, so the issued quantity is the sum negated. Beside it:
-- what came back under credit memos (the return lines of the slip and item),
-- what waits in pending return requests, and what can still be returned.
-- Lines with nothing left issued are not listed.
CREATE OR REPLACE FUNCTION inventory.nurse_issued_lines(p_idnum text)
    RETURNS TABLE (chargeslip text, itemid text, locationid text, itemname text, isdrug boolean,
                   requestnum text, issued numeric, returned numeric, pending numeric, returnable numeric)
    LANGUAGE sql STABLE AS
$$
    WITH card AS (
        SELECT s.refnum, s.itemid, s.locationid, s.quantity, s.requestnum,
               coalesce(btrim(s.creditmemonum::text), '') <> '' AS isreturn
          FROM inventory.tbinvstockcard s
         WHERE s.idnum = btrim(p_idnum)::code
    ), issues AS (
        SELECT c.refnum, c.itemid, c.locationid, -sum(c.quantity) AS issued, max(c.requestnum::text) AS requestnum
          FROM card c
         WHERE NOT c.isreturn
         GROUP BY c.refnum, c.itemid, c.locationid
    ), returns AS (
        SELECT c.refnum, c.itemid, sum(c.quantity) AS returned
          FROM card c
         WHERE c.isreturn
         GROUP BY c.refnum, c.itemid
    ), pending AS (
        SELECT p.chargeslip, p.itemid, sum(p.qtyreturned) AS pending
          FROM inventory.tbpharmacommunication p
         WHERE p.idnum = btrim(p_idnum)::code AND coalesce(btrim(p.recordstatus::text), '') = ''
         GROUP BY p.chargeslip, p.itemid
    )
    SELECT btrim(i.refnum::text), btrim(i.itemid::text), btrim(i.locationid::text),
           btrim(coalesce(m.description, '') || ' ' || coalesce(m.itemdetails, '')),
           coalesce(m.isdrug, true), coalesce(btrim(i.requestnum), ''),
           trim_scale(i.issued), trim_scale(coalesce(r.returned, 0)), trim_scale(coalesce(p.pending, 0)),
           trim_scale(greatest(i.issued - coalesce(r.returned, 0) - coalesce(p.pending, 0), 0))
      FROM issues i
      LEFT JOIN inventory.tbinvmaster m ON m.itemid = i.itemid
      LEFT JOIN returns r ON r.refnum = i.refnum AND r.itemid = i.itemid
      LEFT JOIN pending p ON p.chargeslip = i.refnum AND p.itemid = i.itemid
     WHERE i.issued > 0
     ORDER BY i.refnum, m.description, i.itemid
$$;

-- The unit amount of a charge slip's issue of an item: its amount over its
-- quantity, signs aside, from the issue lines themselves (not the reversals
-- of a revocation, not returns). No row when the slip did not issue the item.
CREATE OR REPLACE FUNCTION inventory.pharma_getactualamount(p_chargeslip text, p_itemid text)
    RETURNS TABLE ("Amount" numeric)
    LANGUAGE sql STABLE AS
$$
    SELECT trim_scale(round(sum(abs(s.amount)) / sum(abs(s.quantity)), 12))
      FROM inventory.tbinvstockcard s
     WHERE s.refnum = btrim(p_chargeslip)::code AND s.itemid = btrim(p_itemid)::code
       AND coalesce(btrim(s.creditmemonum::text), '') = '' AND coalesce(btrim(s.recordstatus::text), '') <> 'D'
    HAVING sum(abs(s.quantity)) > 0
$$;

-- Holds an issued line (admission, charge slip, item) for a return of the
-- quantity from it, inside the posting's transaction: the line's stock-card
-- rows are locked until the commit, so a return of the same line or its
-- revocation at another workstation waits and then sees this return, and the
-- return is refused when less than the quantity can still come back (what was
-- issued, less what came back under credit memos and what waits in pending
-- requests). The posting holds its lines in one order, so two postings never
-- wait on each other.
CREATE OR REPLACE FUNCTION inventory.nurse_hold_returnable(p_idnum text, p_chargeslip text, p_itemid text,
                                                           p_quantity numeric)
    RETURNS void
    LANGUAGE plpgsql VOLATILE AS
$$
DECLARE
    v_idnum code := btrim(coalesce(p_idnum, ''))::code;
    v_slip code := btrim(coalesce(p_chargeslip, ''))::code;
    v_item code := btrim(coalesce(p_itemid, ''))::code;
    v_left numeric;
BEGIN
    -- The lock first and the sums in a statement of their own: after waiting,
    -- only a new statement sees what the other transaction wrote.
    PERFORM 1 FROM inventory.tbinvstockcard s
     WHERE s.idnum = v_idnum AND s.refnum = v_slip AND s.itemid = v_item AND s.creditmemonum IS NULL
       FOR UPDATE;
    SELECT coalesce((SELECT -sum(s.quantity) FROM inventory.tbinvstockcard s
                      WHERE s.idnum = v_idnum AND s.refnum = v_slip AND s.itemid = v_item
                        AND coalesce(btrim(s.creditmemonum::text), '') = ''), 0)
           - coalesce((SELECT sum(s.quantity) FROM inventory.tbinvstockcard s
                        WHERE s.idnum = v_idnum AND s.refnum = v_slip AND s.itemid = v_item
                          AND coalesce(btrim(s.creditmemonum::text), '') <> ''), 0)
           - coalesce((SELECT sum(p.qtyreturned) FROM inventory.tbpharmacommunication p
                        WHERE p.idnum = v_idnum AND p.chargeslip = v_slip AND p.itemid = v_item
                          AND coalesce(btrim(p.recordstatus::text), '') = ''), 0)
      INTO v_left;
    IF coalesce(p_quantity, 0) > v_left THEN
        RAISE EXCEPTION 'Only % of item % of charge slip % can still be returned.',
            trim_scale(greatest(v_left, 0)), v_item, v_slip
            USING ERRCODE = 'check_violation';
    END IF;
END
$$;

-- The number after a counter's number, as wide as it (leading zeros kept).
CREATE OR REPLACE FUNCTION inventory.nurse_next_counter_number(p_number text)
    RETURNS text
    LANGUAGE plpgsql IMMUTABLE AS
$$
DECLARE
    v_next text := (btrim(p_number)::bigint + 1)::text;
BEGIN
    IF length(v_next) > 10 THEN
        RAISE EXCEPTION 'The counter has passed its last number (%).', btrim(p_number);
    END IF;
    RETURN lpad(v_next, length(btrim(p_number)), '0');
END
$$;

-- The counter's numbers as they stand.
CREATE OR REPLACE FUNCTION inventory.pharma_currentcreditmemo()
    RETURNS TABLE (creditmemo text, adjustmentslip text)
    LANGUAGE sql STABLE AS
$$
    SELECT c.creditmemo::text, c.adjustmentslip::text FROM inventory.tbinvcreditmemo c
$$;

-- Advances the credit memo number by one; returns the new one.
CREATE OR REPLACE FUNCTION inventory.pharma_updatecreditmemo()
    RETURNS text
    LANGUAGE plpgsql AS
$$
DECLARE
    v_number text;
BEGIN
    UPDATE inventory.tbinvcreditmemo SET creditmemo = inventory.nurse_next_counter_number(creditmemo)
    RETURNING creditmemo::text INTO v_number;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'The credit memo counter has no row.';
    END IF;
    RETURN v_number;
END
$$;

-- The credit memo number of a return posting, taken inside the posting's
-- transaction: the counter's row stays locked until the commit, so two
-- stations never take one number, and a rollback gives the number back. A
-- number that already has a stock-card line is passed over; the counter is
-- left one past the number taken.
CREATE OR REPLACE FUNCTION inventory.pharma_takecreditmemo()
    RETURNS text
    LANGUAGE plpgsql AS
$$
DECLARE
    v_number text;
    v_passed integer := 0;
BEGIN
    SELECT c.creditmemo::text INTO v_number FROM inventory.tbinvcreditmemo c FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'The credit memo counter has no row.';
    END IF;
    WHILE EXISTS (SELECT 1 FROM inventory.tbinvstockcard s WHERE s.creditmemonum = btrim(v_number)::code) LOOP
        v_passed := v_passed + 1;
        IF v_passed >= 1000 THEN
            RAISE EXCEPTION 'No unused credit memo number was found.';
        END IF;
        v_number := inventory.nurse_next_counter_number(v_number);
    END LOOP;
    UPDATE inventory.tbinvcreditmemo SET creditmemo = inventory.nurse_next_counter_number(v_number);
    RETURN btrim(v_number);
END
$$;

-- Everything posted to an admission of one kind (medicines, or supplies):
-- each stock-card line, oldest first, as an issue ("ISSUED"), the reversal of
-- a revocation ("ADJUSTED") or a return under a credit memo ("Returned"). The
-- reference is the charge slip, for a return its credit memo; quantity and
-- amount are shown without sign, the amount with thousands separators; the
-- last column is the row's tooltip.
CREATE OR REPLACE FUNCTION inventory.drug_listpostedbyadmission(p_idnum text, p_supplies boolean)
    RETURNS TABLE ("Trans. Date" text, "Ref. #" text, "Issued by" text, "Item Name" text, "Item Code" text,
                   "Transaction" text, "Quantity" text, "Amount" text, "Encoder" text, "Generic Name" text,
                   "Details" text, "Location" text, "Charge Slip" text, "Remarks" text)
    LANGUAGE sql STABLE AS
$$
    SELECT to_char(c.transdate, 'MM/DD/YYYY HH12:MI AM'),
           btrim(CASE WHEN v.kind = 'Returned' THEN c.creditmemonum ELSE c.refnum END::text),
           coalesce(nullif(btrim(btrim(e.lastname) || ', ' || btrim(e.firstname) || ' ' || btrim(e.middlename)), ','),
                    btrim(c.userid::text), ''),
           coalesce(m.description, '')::text,
           btrim(c.itemid::text),
           v.kind,
           trim_scale(abs(c.quantity))::text,
           to_char(abs(c.amount), 'FM999,999,999,990.00'),
           coalesce(btrim(c.userid::text), ''),
           coalesce(m.genericname, '')::text,
           coalesce(m.itemdetails, '')::text,
           coalesce(btrim(c.locationid::text), ''),
           coalesce(btrim(c.refnum::text), ''),
           CASE v.kind
               WHEN 'Returned' THEN 'Credit memo ' || btrim(c.creditmemonum::text) || ', returned from charge slip '
                                    || coalesce(btrim(c.refnum::text), '')
               WHEN 'ADJUSTED' THEN 'Revoked from charge slip ' || coalesce(btrim(c.refnum::text), '')
               ELSE 'Charge slip ' || coalesce(btrim(c.refnum::text), '')
           END || CASE WHEN coalesce(btrim(c.requestnum::text), '') <> ''
                       THEN ', request ' || btrim(c.requestnum::text) ELSE '' END
      FROM inventory.tbinvstockcard c
      JOIN inventory.tbinvmaster m ON m.itemid = c.itemid
      LEFT JOIN build_file.tbcoemployee e ON e.employeeid = c.userid
     CROSS JOIN LATERAL (SELECT CASE WHEN coalesce(btrim(c.creditmemonum::text), '') <> '' THEN 'Returned'
                                     WHEN coalesce(btrim(c.recordstatus::text), '') = 'D' THEN 'ADJUSTED'
                                     ELSE 'ISSUED' END AS kind) v
     WHERE c.idnum = btrim(p_idnum)::code AND coalesce(m.isdrug, true) = NOT coalesce(p_supplies, false)
     ORDER BY c.transdate, c.sequencenumber
$$;
