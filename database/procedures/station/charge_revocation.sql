-- Revoking a posted charge, and the pipe oxygen charge of a tank being closed.
-- A revocation never deletes: it writes a line of its own with the quantity
-- and amount negated, under the slip of the line it reverses.

-- The remaining amount and quantity of a posted charge (admission, item,
-- slip and department): the sum of its stock-card and service lines,
-- revocations included, less what came back of the slip's item under credit
-- memos (whatever their revenue code); no row when nothing was posted so.
-- The stock card holds an issue negative, so its quantities count negated.
-- The posted lines are locked until the caller's transaction ends, so a
-- revocation that verifies again inside its transaction waits for one running
-- at another workstation and then sees its reversal.
DROP FUNCTION IF EXISTS station.sp_verifynur_charges(text, text, text, text);
DROP FUNCTION IF EXISTS station.sp_verifynurse_charges(text, text, text, text);
CREATE OR REPLACE FUNCTION station.sp_verifynurse_charges(p_idnum text, p_itemid text, p_refnum text,
                                                          p_revenueid text)
    RETURNS TABLE (amount numeric, quantity numeric)
    LANGUAGE plpgsql VOLATILE AS
$$
DECLARE
    v_idnum code := btrim(coalesce(p_idnum, ''))::code;
    v_item code := btrim(coalesce(p_itemid, ''))::code;
    v_ref code := btrim(coalesce(p_refnum, ''))::code;
    v_revenue code := btrim(coalesce(p_revenueid, ''))::code;
BEGIN
    -- The lock comes first and the sum in a statement of its own: after waiting
    -- for another revocation, only a new statement sees the reversal it wrote.
    PERFORM 1 FROM inventory.tbinvstockcard s
     WHERE s.idnum = v_idnum AND s.itemid = v_item AND s.refnum = v_ref AND s.revenueid = v_revenue
       FOR UPDATE;
    PERFORM 1 FROM station.tbnurselogbook b
     WHERE b.idnum = v_idnum AND b.itemid = v_item AND b.referencenum = v_ref AND b.revenueid = v_revenue
       AND b.recordstatus = 'X'
       FOR UPDATE;
    RETURN QUERY
    SELECT sum(x.amount) + coalesce(max(r.amount), 0), sum(x.quantity) + coalesce(max(r.quantity), 0)
      FROM (SELECT s.amount, -s.quantity AS quantity FROM inventory.tbinvstockcard s
             WHERE s.idnum = v_idnum AND s.itemid = v_item AND s.refnum = v_ref AND s.revenueid = v_revenue
               AND s.creditmemonum IS NULL
            UNION ALL
            SELECT b.amount, b.quantity FROM station.tbnurselogbook b
             WHERE b.idnum = v_idnum AND b.itemid = v_item AND b.referencenum = v_ref AND b.revenueid = v_revenue
               AND b.recordstatus = 'X') x
      -- A return's line is a credit (amount negative, quantity positive on the card).
      CROSS JOIN (SELECT sum(s.amount) AS amount, -sum(s.quantity) AS quantity FROM inventory.tbinvstockcard s
                   WHERE s.idnum = v_idnum AND s.itemid = v_item AND s.refnum = v_ref
                     AND coalesce(btrim(s.creditmemonum::text), '') <> ''
                     AND EXISTS (SELECT 1 FROM inventory.tbinvstockcard c
                                  WHERE c.idnum = v_idnum AND c.itemid = v_item AND c.refnum = v_ref
                                    AND c.revenueid = v_revenue AND c.creditmemonum IS NULL)) r
    HAVING count(*) > 0;
END
$$;

-- The receivable entry's name for the same verification.
CREATE OR REPLACE FUNCTION station.sp_verifynur_charges(p_idnum text, p_itemid text, p_refnum text,
                                                        p_revenueid text)
    RETURNS TABLE (amount numeric, quantity numeric)
    LANGUAGE sql VOLATILE AS
$$ SELECT v.amount, v.quantity FROM station.sp_verifynurse_charges(p_idnum, p_itemid, p_refnum, p_revenueid) v $$;

-- The bill line that reverses a charge: the quantity and amount negated under
-- the charge's own reference, in the out-patient bill when the charge was
-- posted there, else in the daily bill. Commits nothing.
CREATE OR REPLACE FUNCTION station.nurse_reverse_bill_line(p_idnum code, p_refnum code, p_revenueid code,
                                                           p_itemid code, p_quantity numeric, p_amount numeric,
                                                           p_when timestamp, p_userid code, p_stationid code)
    RETURNS void
    LANGUAGE plpgsql VOLATILE AS
$$
BEGIN
    IF EXISTS (SELECT 1 FROM billing.tbbillopdailyout o
                WHERE o.idnum = p_idnum AND o.refnum = p_refnum AND o.itemid = p_itemid) THEN
        INSERT INTO billing.tbbillopdailyout (idnum, refnum, revenueid, itemid, quantity, amount, transdate, userid)
        VALUES (p_idnum, p_refnum, p_revenueid, p_itemid, -p_quantity, -p_amount, p_when, p_userid);
    ELSE
        INSERT INTO billing.tbbilldailybill (idnum, refnum, revenueid, itemid, quantity, amount, transdate, userid,
                                             stationid)
        VALUES (p_idnum, p_refnum, p_revenueid, p_itemid, -p_quantity, -p_amount, p_when, p_userid, p_stationid);
    END IF;
END
$$;

-- The reversal of a posted service charge: a service line with the posted
-- quantity and amount negated, and its bill line in the bill that holds the
-- posting's. Arguments as posted (the amount is the line's total); p_kind
-- 'C' (cancellation) is the only kind; p_patienttype is recorded. The
-- revoking user must be validated at this workstation, and so must a
-- supervisor who approved it. Commits nothing: it runs inside the caller's
-- transaction.
CREATE OR REPLACE FUNCTION station.nurse_updatecharging(
    p_hospnum text, p_idnum text, p_itemid text, p_amount text, p_quantity text, p_transdate text,
    p_revenueid text, p_userid text, p_patienttype text, p_kind text, p_roomid text, p_refnum text,
    p_arcode text, p_supervisorid text, p_remarks text)
    RETURNS void
    LANGUAGE plpgsql VOLATILE AS
$$
DECLARE
    v_idnum code := btrim(coalesce(p_idnum, ''))::code;
    v_item code := btrim(coalesce(p_itemid, ''))::code;
    v_ref code := btrim(coalesce(p_refnum, ''))::code;
    v_revenue code := btrim(coalesce(p_revenueid, ''))::code;
    v_user code := btrim(coalesce(p_userid, ''))::code;
    v_supervisor code := btrim(coalesce(p_supervisorid, ''))::code;
    v_quantity numeric := station.nurse_parse_number(p_quantity);
    v_amount numeric := station.nurse_parse_number(p_amount);
    v_when timestamp := CASE WHEN btrim(coalesce(p_transdate, '')) = '' THEN station.getdate()
                             ELSE station.nurse_parse_datetime(p_transdate) END;
    v_posted station.tbnurselogbook%ROWTYPE;
BEGIN
    IF upper(btrim(coalesce(p_kind, ''))) <> 'C' THEN
        RAISE EXCEPTION 'A charge update of kind "%" is not a cancellation.', p_kind;
    END IF;
    IF v_user = '' OR NOT station.nurse_is_session_employee(v_user) THEN
        RAISE EXCEPTION 'Charges are revoked only by an employee validated at this workstation.'
            USING ERRCODE = 'insufficient_privilege';
    END IF;
    IF v_supervisor <> '' AND NOT station.nurse_is_session_employee(v_supervisor) THEN
        RAISE EXCEPTION 'A revocation is approved only by a supervisor validated at this workstation.'
            USING ERRCODE = 'insufficient_privilege';
    END IF;
    SELECT * INTO v_posted
      FROM station.tbnurselogbook b
     WHERE b.idnum = v_idnum AND b.itemid = v_item AND b.referencenum = v_ref AND b.revenueid = v_revenue
       AND b.recordstatus = 'X' AND b.quantity > 0
     ORDER BY b.logid
     LIMIT 1;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'No charge of % under slip % was posted for admission %.', v_item, v_ref, v_idnum;
    END IF;

    INSERT INTO station.tbnurselogbook (requestnum, idnum, hospnum, revenueid, itemid, description, quantity, amount,
                                        recordstatus, requestdate, stationid, userid, referencenum, packageid,
                                        dosageid, roomid, arcode, patienttype, supervisorid, remarks, chargetype,
                                        dblogin)
    VALUES (v_posted.requestnum, v_idnum, coalesce(nullif(btrim(p_hospnum), ''), v_posted.hospnum), v_revenue,
            v_item, v_posted.description, -v_quantity, -v_amount, 'X', v_when, v_posted.stationid, v_user, v_ref,
            v_posted.packageid, v_posted.dosageid, nullif(btrim(p_roomid), ''), nullif(btrim(p_arcode), ''),
            nullif(btrim(p_patienttype), ''), nullif(v_supervisor, ''), p_remarks, v_posted.chargetype, session_user);

    PERFORM station.nurse_reverse_bill_line(v_idnum, v_ref, v_revenue, v_item, v_quantity, v_amount, v_when, v_user,
                                            v_posted.stationid);
END
$$;

-- The pipe oxygen of an admission's open tanks, posted once per tank by
-- "AUTO" under the tank's slip: the hour boundaries crossed from the tank's
-- opening to the server's time, times the hourly rate of the oxygen item that
-- is switched on and off (section 'OX', isopenclose '1'). A tank opened in
-- the current hour has nothing to charge yet. Commits nothing.
CREATE OR REPLACE FUNCTION station.nurse_computepipeoxygen(p_idnum text)
    RETURNS void
    LANGUAGE plpgsql VOLATILE AS
$$
DECLARE
    v_idnum code := btrim(coalesce(p_idnum, ''))::code;
    v_now timestamp := station.getdate();
    v_tank record;
    v_item record;
    v_hours numeric;
    v_amount numeric;
    v_hospnum code;
    v_station code;
BEGIN
    IF v_idnum = '' THEN
        RAISE EXCEPTION 'The pipe oxygen is computed only for an admission.';
    END IF;
    -- The same lock as the tank switch, so a tank is never opened or closed meanwhile.
    PERFORM pg_advisory_xact_lock(hashtext('tbopenclosetank:' || upper(v_idnum)));
    FOR v_tank IN
        SELECT t.id, t.refnum, t.openingtime, t.hospnum, t.stationid
          FROM station.tbopenclosetank t
         WHERE t.idnum = v_idnum AND t.status = 1 AND coalesce(btrim(t.refnum), '') <> ''
         ORDER BY t.id
           FOR UPDATE
    LOOP
        IF v_item IS NULL THEN
            SELECT r.otherrevenueid, coalesce(r.otherrevenue, r.description) AS description,
                   coalesce(r.ratea, 0) AS rate
              INTO v_item
              FROM build_file.tbcootherrevenue r
             WHERE r.othersectionid = 'OX' AND r.isopenclose = '1'
             ORDER BY r.ratea IS NULL, r.otherrevenueid
             LIMIT 1;
            IF NOT FOUND THEN
                RAISE EXCEPTION 'No oxygen item is charged by the hour (section OX, switched on and off).';
            END IF;
        END IF;
        CONTINUE WHEN EXISTS (SELECT 1 FROM station.tbnurselogbook b
                               WHERE b.idnum = v_idnum AND b.referencenum = v_tank.refnum
                                 AND b.recordstatus = 'X' AND b.userid = 'AUTO'
                                 AND b.revenueid = 'OX' AND b.itemid = v_item.otherrevenueid);
        v_hours := floor(extract(epoch FROM date_trunc('hour', v_now) - date_trunc('hour', v_tank.openingtime))
                         / 3600);
        CONTINUE WHEN v_hours <= 0;
        v_amount := v_hours * v_item.rate;
        v_hospnum := coalesce(nullif(btrim(v_tank.hospnum), ''),
                              (SELECT p.hospnum FROM patient_data.tbpatient p WHERE p.idnum = v_idnum),
                              (SELECT o.hospnum FROM patient_data.tboutpatient o WHERE o.idnum = v_idnum));
        v_station := coalesce(nullif(btrim(v_tank.stationid), ''),
                              (SELECT b.stationid FROM station.tbnurselogbook b
                                WHERE b.idnum = v_idnum AND b.referencenum = v_tank.refnum AND b.recordstatus = 'X'
                                ORDER BY b.logid LIMIT 1));
        INSERT INTO station.tbnurselogbook (requestnum, idnum, hospnum, revenueid, itemid, description, quantity,
                                            amount, recordstatus, requestdate, stationid, userid, referencenum,
                                            dblogin)
        VALUES (v_tank.refnum, v_idnum, v_hospnum, 'OX', v_item.otherrevenueid, v_item.description, v_hours,
                v_amount, 'X', v_now, v_station, 'AUTO', v_tank.refnum, session_user);
        INSERT INTO billing.tbbilldailybill (idnum, refnum, revenueid, itemid, quantity, amount, transdate, userid,
                                             stationid)
        VALUES (v_idnum, v_tank.refnum, 'OX', v_item.otherrevenueid, v_hours, v_amount, v_now, 'AUTO', v_station);
    END LOOP;
END
$$;
