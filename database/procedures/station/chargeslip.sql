-- The charge slip numbering, the slip's print lines and the records a charge
-- posting writes beside its charges.

-- Takes the next value of one counter of the counter row and advances it, in
-- the caller's (short) transaction. p_counter names the counter:
-- 'CHARGESLIP', 'ICHARGESLIP', 'OCHARGESLIP' or 'ASSESSNUM'; each maps to a
-- fixed statement. A value already handed out (after the counter was set
-- back) is passed over. Returns the value taken.
CREATE OR REPLACE FUNCTION station.nurse_take_slip_counter(p_counter text)
    RETURNS integer
    LANGUAGE plpgsql AS
$$
DECLARE
    v_counter text := upper(btrim(coalesce(p_counter, '')));
    v_value integer;
BEGIN
    FOR v_try IN 1..1000 LOOP
        CASE v_counter
        WHEN 'CHARGESLIP' THEN
            UPDATE station.tbnurchargeslip SET chargeslip = chargeslip + 1 RETURNING chargeslip - 1 INTO v_value;
        WHEN 'ICHARGESLIP' THEN
            UPDATE station.tbnurchargeslip SET ichargeslip = ichargeslip + 1 RETURNING ichargeslip - 1 INTO v_value;
        WHEN 'OCHARGESLIP' THEN
            UPDATE station.tbnurchargeslip SET ochargeslip = ochargeslip + 1 RETURNING ochargeslip - 1 INTO v_value;
        WHEN 'ASSESSNUM' THEN
            UPDATE station.tbnurchargeslip SET assessnum = assessnum + 1 RETURNING assessnum - 1 INTO v_value;
        ELSE
            RAISE EXCEPTION 'There is no slip counter "%".', p_counter;
        END CASE;
        IF v_value IS NULL THEN
            RAISE EXCEPTION 'The charge slip counter has no row.';
        END IF;
        INSERT INTO station.tbnurchargeslipissued (counter, value) VALUES (v_counter, v_value)
            ON CONFLICT DO NOTHING;
        IF FOUND THEN
            RETURN v_value;
        END IF;
    END LOOP;
    RAISE EXCEPTION 'No free charge slip number was found after 1000 tries.';
END
$$;

-- The next value of one counter without taking it; no row when the counter
-- row is missing.
CREATE OR REPLACE FUNCTION station.nurse_peek_slip_counter(p_counter text)
    RETURNS TABLE (value integer)
    LANGUAGE plpgsql STABLE AS
$$
BEGIN
    CASE upper(btrim(coalesce(p_counter, '')))
    WHEN 'CHARGESLIP' THEN RETURN QUERY SELECT s.chargeslip FROM station.tbnurchargeslip s LIMIT 1;
    WHEN 'ICHARGESLIP' THEN RETURN QUERY SELECT s.ichargeslip FROM station.tbnurchargeslip s LIMIT 1;
    WHEN 'OCHARGESLIP' THEN RETURN QUERY SELECT s.ochargeslip FROM station.tbnurchargeslip s LIMIT 1;
    WHEN 'ASSESSNUM' THEN RETURN QUERY SELECT s.assessnum FROM station.tbnurchargeslip s LIMIT 1;
    ELSE
        RAISE EXCEPTION 'There is no slip counter "%".', p_counter;
    END CASE;
END
$$;

-- Locks the counter row for the caller's transaction (creating it when the
-- table is empty), so a number taken at the same moment waits for the set.
CREATE OR REPLACE FUNCTION station.nurse_lock_slip_counters()
    RETURNS void
    LANGUAGE plpgsql AS
$$
BEGIN
    -- Two first sets never create two rows: the one-row index refuses the second.
    PERFORM pg_advisory_xact_lock(hashtext('tbnurchargeslip'));
    PERFORM 1 FROM station.tbnurchargeslip FOR UPDATE;
    IF NOT FOUND THEN
        INSERT INTO station.tbnurchargeslip (chargeslip) VALUES (0);
    END IF;
END
$$;

-- True when a counter value was handed out already.
CREATE OR REPLACE FUNCTION station.nurse_slip_counter_issued(p_counter text, p_value integer)
    RETURNS boolean
    LANGUAGE sql STABLE AS
$$
    SELECT EXISTS (SELECT 1 FROM station.tbnurchargeslipissued i
                    WHERE i.counter = upper(btrim(coalesce(p_counter, ''))) AND i.value = p_value)
$$;

-- Sets the next value of one counter, inside the caller's transaction that
-- locked the row (station.nurse_lock_slip_counters).
CREATE OR REPLACE FUNCTION station.nurse_set_slip_counter(p_counter text, p_value integer)
    RETURNS void
    LANGUAGE plpgsql AS
$$
BEGIN
    CASE upper(btrim(coalesce(p_counter, '')))
    WHEN 'CHARGESLIP' THEN UPDATE station.tbnurchargeslip SET chargeslip = p_value;
    WHEN 'ICHARGESLIP' THEN UPDATE station.tbnurchargeslip SET ichargeslip = p_value;
    WHEN 'OCHARGESLIP' THEN UPDATE station.tbnurchargeslip SET ochargeslip = p_value;
    WHEN 'ASSESSNUM' THEN UPDATE station.tbnurchargeslip SET assessnum = p_value;
    ELSE
        RAISE EXCEPTION 'There is no slip counter "%".', p_counter;
    END CASE;
END
$$;

-- Empties this connection's print lines.
CREATE OR REPLACE FUNCTION station.nurse_clear_chargeprint()
    RETURNS void
    LANGUAGE sql AS
$$
    DELETE FROM station.tbnurchargeprint p
     WHERE p.hostname = station.host_name() AND p.dbuser = session_user
$$;

-- One print line of this connection: item, amount, quantity, department and
-- description, as the posting window sends them.
CREATE OR REPLACE FUNCTION station.sp_nur_savechargeprint(p_itemid text, p_amount text, p_quantity text,
                                                          p_revenueid text, p_description text)
    RETURNS void
    LANGUAGE plpgsql AS
$$
BEGIN
    INSERT INTO station.tbnurchargeprint (itemid, amount, quantity, revenueid, description)
    VALUES (btrim(p_itemid), station.nurse_parse_number(p_amount), station.nurse_parse_number(p_quantity),
            btrim(p_revenueid), left(p_description, 200));
END
$$;

-- True when the station's parameter OnlyShowPackageCSlip is set (a row of
-- status '1' with the value "1"), as the window reads it.
CREATE OR REPLACE FUNCTION station.nurse_only_show_package_cslip()
    RETURNS boolean
    LANGUAGE sql STABLE AS
$$
    SELECT EXISTS (SELECT 1 FROM station.tbnursesetup s
                    WHERE s.status = '1' AND s.field = 'OnlyShowPackageCSlip' AND s.value = '1')
$$;

-- Leaves in this connection's print lines every line posted under the slip:
-- its stock lines (the charged quantity: the stock card holds issues
-- negative) and its service lines, in posting order. The posting prints its
-- slip from the same lines, so an original and its reprint never differ.
-- With OnlyShowPackageCSlip set, lines brought in from a package are left
-- off, as the posting leaves them off.
CREATE OR REPLACE FUNCTION station.sp_nur_reprintchargeslip(p_refnum text)
    RETURNS void
    LANGUAGE plpgsql AS
$$
DECLARE
    v_refnum code := btrim(coalesce(p_refnum, ''))::code;
    v_withpackages boolean := NOT station.nurse_only_show_package_cslip();
BEGIN
    PERFORM station.nurse_clear_chargeprint();
    INSERT INTO station.tbnurchargeprint (itemid, amount, quantity, revenueid, description)
    SELECT l.itemid, l.amount, l.quantity, l.revenueid, left(l.description, 200)
      FROM (SELECT s.transdate, 1 AS kind, s.id, s.itemid, s.amount, -s.quantity AS quantity, s.revenueid,
                   coalesce(m.description, '')::text AS description, s.packageid
              FROM inventory.tbinvstockcard s
              LEFT JOIN inventory.tbinvmaster m ON m.itemid = s.itemid
             WHERE s.refnum = v_refnum AND s.creditmemonum IS NULL
            UNION ALL
            SELECT b.requestdate, 2, b.logid, b.itemid, b.amount, b.quantity, b.revenueid,
                   coalesce(b.description, '')::text, b.packageid
              FROM station.tbnurselogbook b
             WHERE b.referencenum = v_refnum AND b.recordstatus = 'X') l
     WHERE v_withpackages OR coalesce(btrim(l.packageid), '') = ''
     ORDER BY l.transdate, l.kind, l.id;
END
$$;

-- This connection's print lines, for the charge slip templates.
CREATE OR REPLACE FUNCTION station.nurse_chargeprint_lines()
    RETURNS TABLE (itemid text, description text, revenueid text, quantity numeric, amount numeric)
    LANGUAGE sql STABLE AS
$$
    SELECT btrim(p.itemid::text), coalesce(p.description, '')::text, btrim(p.revenueid::text), p.quantity, p.amount
      FROM station.tbnurchargeprint p
     WHERE p.hostname = station.host_name() AND p.dbuser = session_user
     ORDER BY p.id
$$;

-- Refuses a write in the name of an employee who is neither signed on to
-- this session nor validated in it; p_refusal is the message.
CREATE OR REPLACE FUNCTION station.nurse_require_session_employee(p_userid text, p_refusal text)
    RETURNS void
    LANGUAGE plpgsql STABLE AS
$$
BEGIN
    IF coalesce(btrim(p_userid), '') = '' OR NOT station.nurse_is_session_employee(btrim(p_userid)::code) THEN
        RAISE EXCEPTION '%', p_refusal USING ERRCODE = 'insufficient_privilege';
    END IF;
END
$$;

-- A posted service line (not kept in stock) and its bill line, under the
-- slip. Nineteen texts: hospital number, admission, item, amount, quantity,
-- date "MM/DD/YYYY hh:mm:ss AM/PM", department, record status ("X"), poster,
-- description, patient type, charge kind, room, station, a spare, slip, AR
-- code, a spare, package id.
CREATE OR REPLACE FUNCTION station.nurse_appendcharging(
    p_hospnum text, p_idnum text, p_itemid text, p_amount text, p_quantity text, p_transdate text,
    p_revenueid text, p_recordstatus text, p_userid text, p_description text, p_patienttype text,
    p_chargekind text, p_roomid text, p_stationid text, p_spare1 text, p_refnum text, p_arcode text,
    p_spare2 text, p_packageid text)
    RETURNS void
    LANGUAGE plpgsql AS
$$
-- p_chargekind, p_spare1 and p_spare2 keep the callers' argument order.
-- @plpgsql_check_options: extra_warnings = false
DECLARE
    v_when timestamp;
    v_amount numeric := station.nurse_parse_number(p_amount);
    v_quantity numeric := station.nurse_parse_number(p_quantity);
BEGIN
    IF coalesce(btrim(p_idnum), '') = '' OR coalesce(btrim(p_itemid), '') = '' OR coalesce(btrim(p_refnum), '') = '' THEN
        RAISE EXCEPTION 'A charge needs the admission, the item and the charge slip number.';
    END IF;
    PERFORM station.nurse_require_session_employee(
        p_userid, 'Charges are posted only for an employee validated at this workstation.');
    v_when := CASE WHEN coalesce(btrim(p_transdate), '') = '' THEN station.getdate()
                   ELSE station.nurse_parse_datetime(p_transdate) END;
    INSERT INTO station.tbnurselogbook (requestnum, idnum, hospnum, revenueid, itemid, description, quantity, amount,
                                        recordstatus, requestdate, stationid, userid, referencenum, packageid,
                                        roomid, arcode, patienttype)
    VALUES (btrim(p_refnum), btrim(p_idnum), nullif(btrim(p_hospnum), ''), btrim(p_revenueid), btrim(p_itemid),
            left(p_description, 120), v_quantity, v_amount, coalesce(nullif(btrim(p_recordstatus), ''), 'X'),
            v_when, nullif(btrim(p_stationid), ''), btrim(p_userid), btrim(p_refnum),
            nullif(btrim(p_packageid), ''), nullif(btrim(p_roomid), ''), nullif(btrim(p_arcode), ''),
            nullif(btrim(p_patienttype), ''));
    -- An out-patient's charge has its bill line in the out-patient bill, where a revocation looks for it.
    IF upper(btrim(coalesce(p_patienttype, ''))) = 'O' THEN
        INSERT INTO billing.tbbillopdailyout (idnum, refnum, revenueid, itemid, quantity, amount, transdate, userid)
        VALUES (btrim(p_idnum), btrim(p_refnum), btrim(p_revenueid), btrim(p_itemid), v_quantity, v_amount, v_when,
                btrim(p_userid));
    ELSE
        INSERT INTO billing.tbbilldailybill (idnum, refnum, revenueid, itemid, quantity, amount, transdate, userid,
                                             stationid)
        VALUES (btrim(p_idnum), btrim(p_refnum), btrim(p_revenueid), btrim(p_itemid), v_quantity, v_amount, v_when,
                btrim(p_userid), nullif(btrim(p_stationid), ''));
    END IF;
END
$$;

-- The gauge readings of an oxygen line charged by PSI: admission, slip, item,
-- initial and last reading, quantity, amount, tank number, poster, station.
-- The row is also the tank's latest reading for its next charge.
CREATE OR REPLACE FUNCTION station.sp_save_oxygen_monitoring(
    p_idnum text, p_refnum text, p_itemid text, p_initialr numeric, p_lastr numeric, p_quantity text,
    p_amount text, p_tanknum numeric, p_userid text, p_stationid text)
    RETURNS void
    LANGUAGE plpgsql AS
$$
BEGIN
    PERFORM station.nurse_require_session_employee(
        p_userid, 'Oxygen readings are recorded only for an employee validated at this workstation.');
    INSERT INTO inventory.tbcsroxygen (itemid, tanknum, initialr, lastr, idnum, refnum, quantity, amount, userid,
                                       stationid)
    VALUES (btrim(p_itemid), trim_scale(coalesce(p_tanknum, 0))::text, p_initialr, p_lastr, btrim(p_idnum),
            btrim(p_refnum), station.nurse_parse_number(p_quantity), station.nurse_parse_number(p_amount),
            btrim(p_userid), nullif(btrim(p_stationid), ''));
END
$$;

-- A unit price changed under a supervisor's approval: admission, department,
-- item, supervisor, slip, remark, price as first priced, price charged, poster.
CREATE OR REPLACE FUNCTION station.sp_save_supervisor_transaction(
    p_idnum text, p_revenueid text, p_itemid text, p_supervisorid text, p_refnum text, p_remarks text,
    p_oldvalue text, p_newvalue text, p_userid text)
    RETURNS void
    LANGUAGE plpgsql AS
$$
BEGIN
    IF coalesce(btrim(p_supervisorid), '') = '' THEN
        RAISE EXCEPTION 'A supervised price needs the supervisor who allowed it.';
    END IF;
    PERFORM station.nurse_require_session_employee(
        p_userid, 'Supervised prices are recorded only for an employee validated at this workstation.');
    INSERT INTO station.tbnursesupervisortransaction (idnum, revenueid, itemid, supervisorid, refnum, remarks,
                                                      oldvalue, newvalue, userid)
    VALUES (btrim(p_idnum), btrim(p_revenueid), btrim(p_itemid), btrim(p_supervisorid), btrim(p_refnum),
            left(p_remarks, 200), station.nurse_parse_number(p_oldvalue), station.nurse_parse_number(p_newvalue),
            btrim(p_userid));
END
$$;
