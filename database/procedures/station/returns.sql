-- The return record of a returned item: one row of the pharmacy's return
-- requests (inventory.tbpharmacommunication) per item of a return posting.
-- Thirteen values: hospital number, admission, return revenue code, item,
-- quantity issued, quantity returned, amount, charge slip, credit memo, a
-- spare, poster, station and the posting's remark. A direct return writes its
-- stock-card line under the credit memo first, in the same transaction: its
-- record is posted ('P'); without that line the record is a request the
-- pharmacy has yet to take up (status blank). The poster must be the employee
-- signed on or validated at this workstation. Commits nothing.
CREATE OR REPLACE FUNCTION station.sp_nurse_save_creditmemo_communicationfile(
    p_hospnum text, p_idnum text, p_revenueid text, p_itemid text, p_qtyissued numeric, p_qtyreturned numeric,
    p_amount numeric, p_chargeslip text, p_creditmemo text, p_spare text, p_userid text, p_stationid text,
    p_remarks text)
    RETURNS void
    LANGUAGE plpgsql VOLATILE AS
$$
-- p_spare keeps the callers' argument order.
-- @plpgsql_check_options: extra_warnings = false
DECLARE
    v_posted boolean;
BEGIN
    PERFORM station.nurse_require_session_employee(
        p_userid, 'Returns are recorded only for an employee validated at this workstation.');
    IF coalesce(btrim(p_idnum), '') = '' OR coalesce(btrim(p_itemid), '') = ''
       OR coalesce(btrim(p_chargeslip), '') = '' OR coalesce(btrim(p_creditmemo), '') = '' THEN
        RAISE EXCEPTION 'A return needs the admission, the item, the charge slip and the credit memo.';
    END IF;
    IF coalesce(p_qtyreturned, 0) <= 0 THEN
        RAISE EXCEPTION 'A returned quantity must be above 0.';
    END IF;
    v_posted := EXISTS (SELECT 1 FROM inventory.tbinvstockcard s
                         WHERE s.creditmemonum = btrim(p_creditmemo)::code AND s.idnum = btrim(p_idnum)::code
                           AND s.itemid = btrim(p_itemid)::code AND s.refnum = btrim(p_chargeslip)::code);
    INSERT INTO inventory.tbpharmacommunication (idnum, hospnum, chargeslip, itemid, revenueid, creditmemo, qtyissued,
                                                 qtyreturned, amount, remarks, recordstatus, transdate, userid,
                                                 stationid)
    VALUES (btrim(p_idnum), nullif(btrim(p_hospnum), ''), btrim(p_chargeslip), btrim(p_itemid),
            nullif(btrim(p_revenueid), ''), btrim(p_creditmemo), coalesce(p_qtyissued, 0), p_qtyreturned,
            coalesce(p_amount, 0), nullif(p_remarks, ''), CASE WHEN v_posted THEN 'P' ELSE '' END, station.getdate(),
            btrim(p_userid), nullif(btrim(p_stationid), ''));
END
$$;

-- The return requests of an admission, newest first, under the headings of
-- the pending requests list: when, the charge slip, the item, its
-- description, the quantity and amount returned, the status and the credit
-- memo. The status reads "PENDING" while the pharmacy has not taken the
-- request up (blank), "REVOKED" once the station revoked it ('R'), "POSTED"
-- for a direct return ('P') and "TAKEN" for whatever the pharmacy set.
CREATE OR REPLACE FUNCTION station.loadpendingreturneditems(p_idnum text)
    RETURNS TABLE ("Date/Time Requested" text, "Ref. No. " text, "Code " text, "Description " text, "Qty " text,
                   "Net Amount" text, "Status" text, "Credit Memo" text)
    LANGUAGE sql STABLE AS
$$
    SELECT to_char(p.transdate, 'MM/DD/YYYY HH12:MI AM'),
           btrim(p.chargeslip::text),
           btrim(p.itemid::text),
           btrim(coalesce(m.description, '') || ' ' || coalesce(m.itemdetails, '')),
           trim_scale(p.qtyreturned)::text,
           to_char(p.amount, 'FM999,999,999,990.00'),
           CASE coalesce(upper(btrim(p.recordstatus::text)), '')
               WHEN '' THEN 'PENDING'
               WHEN 'R' THEN 'REVOKED'
               WHEN 'P' THEN 'POSTED'
               ELSE 'TAKEN'
           END,
           coalesce(btrim(p.creditmemo::text), '')
      FROM inventory.tbpharmacommunication p
      LEFT JOIN inventory.tbinvmaster m ON m.itemid = p.itemid
     WHERE p.idnum = btrim(p_idnum)::code
     ORDER BY p.transdate DESC, p.id DESC
$$;

-- Revokes a return request the pharmacy has not taken up yet and logs it, in
-- the caller's transaction: the status becomes 'R' only while it is still
-- blank, and the station log row "REVOKED POST RETURN REQUEST:slip:item:credit
-- memo:reason" is written with it. The revoking employee must be signed on or
-- validated at this workstation. False, with nothing written, when the
-- request is no longer pending.
CREATE OR REPLACE FUNCTION station.nurse_revoke_return_request(
    p_idnum text, p_chargeslip text, p_itemid text, p_creditmemo text, p_userid text, p_reason text,
    p_stationid text)
    RETURNS boolean
    LANGUAGE plpgsql VOLATILE AS
$$
DECLARE
    v_changed integer;
BEGIN
    PERFORM station.nurse_require_session_employee(
        p_userid, 'Return requests are revoked only by an employee validated at this workstation.');
    UPDATE inventory.tbpharmacommunication p
       SET recordstatus = 'R'
     WHERE p.idnum = p_idnum::code AND p.chargeslip = p_chargeslip::code AND p.itemid = p_itemid::code
       AND p.creditmemo = p_creditmemo::code AND coalesce(btrim(p.recordstatus::text), '') = '';
    GET DIAGNOSTICS v_changed = ROW_COUNT;
    IF v_changed = 0 THEN
        RETURN false;
    END IF;
    PERFORM station.sp_save_station_logs(
        p_idnum::code,
        'REVOKED POST RETURN REQUEST:' || coalesce(p_chargeslip, '') || ':' || coalesce(p_itemid, '') || ':'
            || coalesce(p_creditmemo, '') || ':' || coalesce(p_reason, ''),
        btrim(p_userid)::code, p_stationid::code);
    RETURN true;
END
$$;
