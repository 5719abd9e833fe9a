-- The drug service's stock items: the search that prices an item at a stock
-- location, and the stock-card line with its bill line.

-- The item of the code at the location: a code matches as it stands, letter
-- case and trailing blanks aside ("0012" is not "12"). With an admission the
-- selling price is the one of the admission's room class where the item has
-- one. No row: the location does not carry the item. Without a location the
-- item is taken at the first location (by its id) that carries it.
CREATE OR REPLACE FUNCTION inventory.nurse_search_drug(p_itemid text, p_locationid text, p_idnum text)
    RETURNS TABLE (itemid text, drugname text, itemdetails text, inactive boolean,
                   onhand numeric, sellingprice numeric, averagecost numeric)
    LANGUAGE sql STABLE AS
$$
    SELECT btrim(m.itemid::text), coalesce(m.description, '')::text, coalesce(m.itemdetails, '')::text,
           coalesce(m.recordstatus, 'A') <> 'A', s.onhand,
           coalesce((SELECT p.sellingprice
                       FROM patient_data.tbpatient a
                       JOIN build_file.tbcoroom r ON r.roomid = a.roomid
                       JOIN inventory.tbinvroomclassprice p
                         ON p.locationid = s.locationid AND p.itemid = s.itemid AND p.roomclassid = r.roomclassid
                      WHERE coalesce(btrim(p_idnum), '') <> '' AND a.idnum = btrim(p_idnum)::code),
                    s.sellingprice),
           s.averagecost
      FROM inventory.tbinvmaster m
      JOIN inventory.tbinvstock s ON s.itemid = m.itemid
     WHERE m.itemid = rtrim(p_itemid)::code
       AND (coalesce(btrim(p_locationid), '') = '' OR s.locationid = rtrim(p_locationid)::code)
     ORDER BY s.locationid
     LIMIT 1
$$;

-- One stock-card line of a charge, of its revocation or of a return, the
-- item's stock moved by it, and the bill line under the same reference
-- number. The caller passes the quantity and amount as charged: positive for a
-- charge, negated (with status 'D') for a revocation. The stock card holds the
-- movement of stock: an issue is a negative quantity, a receipt or return a
-- positive one, so the charge's quantity is stored negated; the bill line
-- keeps the charge's sign. A line with a credit memo number is a return: the
-- caller passes the returned quantity and its amount as they are counted
-- (positive), the stock goes up by the quantity, and the stock card's amount
-- and the bill line are a credit; the return is also written in the station's
-- log book (the credit memo as its request number, the slip as its reference,
-- the credit negative), without a station until the posting marks it. Commits
-- nothing: it runs inside the caller's transaction. The poster must be the employee signed on or
-- validated at this workstation. p_patienttype is the admission's ("O" an
-- out-patient): a charge of an out-patient has its bill line in
-- billing.tbbillopdailyout; a credit (a revocation or a return) goes to the
-- bill that holds the line it reverses, as station.nurse_reverse_bill_line does.
DROP FUNCTION IF EXISTS inventory.nurse_append_stockcard(text, text, text, text, text, numeric, numeric, text, text,
                                                         text, text, text, text, text, text);
DROP FUNCTION IF EXISTS inventory.nurse_append_stockcard(text, text, text, text, text, numeric, numeric, text, text,
                                                         text, text, text, text, text, text, text);
CREATE OR REPLACE FUNCTION inventory.nurse_append_stockcard(
    p_hospnum text, p_idnum text, p_itemid text, p_transdate text, p_refnum text,
    p_quantity numeric, p_amount numeric, p_userid text, p_dosageid text, p_locationid text,
    p_roomid text, p_chargetype text, p_recordstatus text, p_stationid text, p_revenueid text,
    p_creditmemonum text DEFAULT NULL, p_patienttype text DEFAULT NULL)
    RETURNS bigint
    LANGUAGE plpgsql AS
$$
DECLARE
    v_when timestamp;
    v_revenue code;
    v_seq bigint;
    v_return boolean := coalesce(btrim(p_creditmemonum), '') <> '';
    -- The line as a charge: a return is charged back.
    v_quantity numeric := CASE WHEN v_return THEN -p_quantity ELSE p_quantity END;
    v_amount numeric := CASE WHEN v_return THEN -p_amount ELSE p_amount END;
    v_kind code := nullif(upper(btrim(coalesce(p_patienttype, ''))), '')::code;
    v_outbill boolean;
BEGIN
    IF coalesce(btrim(p_idnum), '') = '' OR coalesce(btrim(p_itemid), '') = ''
       OR coalesce(btrim(p_refnum), '') = '' OR coalesce(btrim(p_locationid), '') = '' THEN
        RAISE EXCEPTION 'A stock-card line needs the admission, the item, the reference number and the location.';
    END IF;
    IF v_return AND coalesce(p_quantity, 0) <= 0 THEN
        RAISE EXCEPTION 'A returned quantity must be above 0.';
    END IF;
    IF coalesce(btrim(p_userid), '') = '' OR NOT station.nurse_is_session_employee(btrim(p_userid)::code) THEN
        RAISE EXCEPTION 'Stock-card lines are written only for an employee validated at this workstation.'
            USING ERRCODE = 'insufficient_privilege';
    END IF;
    IF NOT EXISTS (SELECT 1 FROM inventory.tbinvstock s
                    WHERE s.itemid = btrim(p_itemid)::code AND s.locationid = btrim(p_locationid)::code) THEN
        RAISE EXCEPTION 'Item % is not carried at location %.', btrim(p_itemid), btrim(p_locationid);
    END IF;
    -- The charges pass the time on the 12-hour clock, the returns on the 24-hour one.
    v_when := CASE WHEN coalesce(btrim(p_transdate), '') = '' THEN station.getdate()
                   WHEN btrim(p_transdate) ~* '[AP]M$'
                   THEN to_timestamp(btrim(p_transdate), 'MM/DD/YYYY HH12:MI:SS AM')::timestamp
                   ELSE to_timestamp(btrim(p_transdate), 'MM/DD/YYYY HH24:MI:SS')::timestamp END;
    v_revenue := coalesce(nullif(btrim(p_revenueid), ''),
                          (SELECT r.revenueid FROM build_file.tbcorevenuecode r
                            WHERE r.locationid = btrim(p_locationid)::code ORDER BY r.revenueid LIMIT 1));

    INSERT INTO inventory.tbinvstockcard (idnum, hospnum, refnum, locationid, itemid, revenueid, quantity, amount,
                                          transdate, stationid, userid, packageid, dosageid, roomid, chargetype,
                                          recordstatus, creditmemonum, patienttype)
    VALUES (btrim(p_idnum), nullif(btrim(p_hospnum), ''), btrim(p_refnum), btrim(p_locationid), btrim(p_itemid),
            v_revenue, -v_quantity, v_amount, v_when, nullif(btrim(p_stationid), ''), btrim(p_userid), '',
            nullif(btrim(p_dosageid), ''), nullif(btrim(p_roomid), ''), nullif(btrim(p_chargetype), ''),
            nullif(btrim(p_recordstatus), ''), nullif(btrim(p_creditmemonum), ''), v_kind)
    RETURNING sequencenumber INTO v_seq;

    IF v_return THEN
        INSERT INTO station.tbnurselogbook (requestnum, idnum, hospnum, revenueid, itemid, description, quantity,
                                            amount, recordstatus, requestdate, stationid, userid, referencenum,
                                            roomid, dblogin)
        VALUES (btrim(p_creditmemonum), btrim(p_idnum), nullif(btrim(p_hospnum), ''), v_revenue, btrim(p_itemid),
                (SELECT left(m.description, 120) FROM inventory.tbinvmaster m WHERE m.itemid = btrim(p_itemid)::code),
                v_quantity, v_amount, 'X', v_when, NULL, btrim(p_userid), btrim(p_refnum),
                nullif(btrim(p_roomid), ''), session_user);
    END IF;

    UPDATE inventory.tbinvstock SET onhand = onhand - v_quantity
     WHERE itemid = btrim(p_itemid)::code AND locationid = btrim(p_locationid)::code;

    v_outbill := CASE WHEN v_quantity < 0 OR v_amount < 0
                      THEN EXISTS (SELECT 1 FROM billing.tbbillopdailyout o
                                    WHERE o.idnum = btrim(p_idnum)::code AND o.refnum = btrim(p_refnum)::code
                                      AND o.itemid = btrim(p_itemid)::code)
                      ELSE v_kind = 'O' END;
    IF v_outbill THEN
        INSERT INTO billing.tbbillopdailyout (idnum, refnum, revenueid, itemid, quantity, amount, transdate, userid)
        VALUES (btrim(p_idnum), btrim(p_refnum), v_revenue, btrim(p_itemid), v_quantity, v_amount, v_when,
                btrim(p_userid));
    ELSE
        INSERT INTO billing.tbbilldailybill (idnum, refnum, revenueid, itemid, quantity, amount, transdate, userid,
                                             stationid)
        VALUES (btrim(p_idnum), btrim(p_refnum), v_revenue, btrim(p_itemid), v_quantity, v_amount, v_when,
                btrim(p_userid), nullif(btrim(p_stationid), ''));
    END IF;
    RETURN v_seq;
END
$$;
