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
