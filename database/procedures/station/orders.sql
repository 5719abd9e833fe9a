-- The chart's save of exam orders: amounts, the log book, the STAT laboratory
-- requests, bill adjustments, request and reference numbers, print to ward,
-- the room check and the departments' direct charging. Every writer runs
-- inside the chart's one transaction; none commits.

-- Dates reach these procedures as "MM/DD/YYYY HH:MM:SS AM" (read by the one
-- zone-free reader, nurse_parse_datetime); empty text is no date.
CREATE OR REPLACE FUNCTION station.nurse_parse_datetext(p_text text)
    RETURNS timestamp
    LANGUAGE plpgsql IMMUTABLE AS
$$
BEGIN
    IF coalesce(btrim(p_text), '') = '' THEN
        RETURN NULL;
    END IF;
    RETURN station.nurse_parse_datetime(p_text);
END
$$;

-- Numbers as the Orders grid shows them (" 150", "1", ""): empty reads 0.
CREATE OR REPLACE FUNCTION station.nurse_parse_number(p_text text)
    RETURNS numeric
    LANGUAGE plpgsql IMMUTABLE AS
$$
BEGIN
    IF coalesce(btrim(p_text), '') = '' THEN
        RETURN 0::numeric;
    END IF;
    RETURN btrim(p_text)::numeric;
END
$$;

-- True when the employee is the one signed on to this session or one the
-- access-code check accepted in it. Runs as its owner, who may read the
-- session's validations.
CREATE OR REPLACE FUNCTION station.nurse_is_session_employee(p_userid public.code)
    RETURNS boolean
    LANGUAGE plpgsql STABLE SECURITY DEFINER
    SET search_path = pg_catalog, pg_temp AS
$$
BEGIN
    RETURN EXISTS (SELECT 1 FROM build_file.tbcoemployee e
                    WHERE e.employeeid = p_userid AND e.loginname = session_user)
        OR EXISTS (SELECT 1 FROM station.nurse_session_validations(NULL) v WHERE v.employeeid = p_userid);
END
$$;

-- The exam's price for a rate code.
CREATE OR REPLACE FUNCTION station.nurse_getexamamount(p_revenueid code, p_ratecode code, p_examid code)
    RETURNS TABLE (amount numeric)
    LANGUAGE plpgsql STABLE AS
$$
BEGIN
    RETURN QUERY
    SELECT r.rate
    FROM build_file.tbcoratebyclass r
    WHERE r.revenueid = p_revenueid AND r.itemid = p_examid AND r.roomclassid = p_ratecode AND r.rate IS NOT NULL;
END
$$;

-- Appends one order to the log book and to the communication file the
-- departments read, and answers its new request number. The user must be
-- the signed-on employee or one validated at this workstation.
CREATE OR REPLACE FUNCTION station.nurse_appendnurselogbook(
    p_hospnum text, p_idnum text, p_chargetype text, p_itemid text, p_amount text, p_quantity text,
    p_blank1 text, p_sectionid text, p_requestdate text, p_revenueid text, p_doctorid text, p_blank2 text,
    p_userid text, p_remarks text, p_description text, p_stationid text, p_stat text, p_zero text,
    p_specimenid text, p_transplantid text, p_dialysisid text, p_ampickup integer, p_doctorname text,
    p_portable integer DEFAULT 0, p_reason text DEFAULT '', p_readerid text DEFAULT '', p_empty text DEFAULT '',
    p_scheduledate text DEFAULT '')
    RETURNS TABLE (requestnum text)
    LANGUAGE plpgsql VOLATILE AS
$$
-- p_blank2, p_zero and p_empty keep the callers' argument order. The request
-- windows give the first 23 values, the chart's exam orders all of them. p_blank1 is
-- blank for an exam and the dosage code for a medicine. Every line of one
-- save shares the save's transaction as its request key.
-- @plpgsql_check_options: extra_warnings = false
DECLARE
    v_requestnum text;
    v_logid bigint;
    v_date timestamp := coalesce(station.nurse_parse_datetext(p_requestdate), station.getdate());
BEGIN
    IF coalesce(btrim(p_userid), '') = '' OR NOT station.nurse_is_session_employee(btrim(p_userid)::code) THEN
        RAISE EXCEPTION 'Requests are recorded only for the signed-on employee or one validated at this workstation.'
            USING ERRCODE = 'insufficient_privilege';
    END IF;
    IF coalesce(btrim(p_idnum), '') = '' OR coalesce(btrim(p_itemid), '') = '' OR coalesce(btrim(p_revenueid), '') = '' THEN
        RAISE EXCEPTION 'An order needs an admission, a department and an exam.';
    END IF;
    v_requestnum := nextval('station.nurse_requestnum_seq')::text;
    PERFORM station.sp_save_station_logs(btrim(p_idnum)::code,
                                         'SEND REQUEST: ' || v_requestnum || ': ' || coalesce(btrim(p_description), ''),
                                         btrim(p_userid)::code, p_stationid::code);
    INSERT INTO station.tbnurselogbook
        (requestnum, idnum, hospnum, chargetype, revenueid, itemid, description, quantity, amount, recordstatus,
         requestdate, stationid, userid, remarks, sectionid, doctorid, doctorname, stat, specimenid, transplantid,
         dialysisid, ampickup, portable, reason, readerid, scheduledate, dblogin, dosage, requestkey)
    VALUES (v_requestnum, btrim(p_idnum), btrim(p_hospnum), p_chargetype, p_revenueid, p_itemid, p_description,
            station.nurse_parse_number(p_quantity), station.nurse_parse_number(p_amount), '', v_date, p_stationid,
            btrim(p_userid), p_remarks, p_sectionid, p_doctorid, p_doctorname, p_stat, p_specimenid, p_transplantid,
            p_dialysisid, coalesce(p_ampickup, 0), coalesce(p_portable, 0), p_reason, p_readerid,
            station.nurse_parse_datetext(p_scheduledate), session_user, nullif(btrim(p_blank1), ''),
            txid_current()::text)
    RETURNING logid INTO v_logid;
    INSERT INTO station.tbnursecommunicationfile
        (logid, requestnum, idnum, revenueid, itemid, sectionid, specimenid, stat, quantity, amount, recordstatus,
         requestdate, userid, stationid)
    VALUES (v_logid, v_requestnum, btrim(p_idnum), p_revenueid, p_itemid, p_sectionid, p_specimenid, p_stat,
            station.nurse_parse_number(p_quantity), station.nurse_parse_number(p_amount), '', v_date,
            btrim(p_userid), p_stationid);
    RETURN QUERY SELECT v_requestnum;
END
$$;

-- A laboratory order of the saving user with its priority.
CREATE OR REPLACE FUNCTION station.sp_nurse_savestatrequest(p_examid text, p_specimenid text, p_sectionid text,
                                                            p_userid text, p_stat text, p_stationid text,
                                                            p_requestdate text)
    RETURNS void
    LANGUAGE plpgsql VOLATILE AS
$$
BEGIN
    INSERT INTO station.tbnurse_statrequest (userid, examid, specimenid, sectionid, stat, stationid, requestdate)
    VALUES (btrim(p_userid), p_examid, p_specimenid, p_sectionid, p_stat, p_stationid,
            station.nurse_parse_datetext(p_requestdate));
END
$$;

-- The record of an order that a supervisor let bypass the cash basis, of
-- a revoked stock charge (negative amount, the request number its slip) or of
-- a return (the request number its credit memo). A supervisor named must have
-- been validated at this workstation; without one, a revocation needs its
-- reversing stock-card line (positive on the card) and a return its
-- stock-card line under the credit memo, each written just before in the
-- same transaction.
CREATE OR REPLACE FUNCTION station.sp_nurse_append_tbbilladjustinfo(p_idnum text, p_revenueid text, p_itemid text,
                                                                    p_amount numeric, p_supervisorid text,
                                                                    p_quantity numeric, p_requestnum text,
                                                                    p_remarks text)
    RETURNS void
    LANGUAGE plpgsql VOLATILE AS
$$
BEGIN
    IF coalesce(btrim(p_supervisorid), '') = '' THEN
        IF coalesce(btrim(p_requestnum), '') = '' OR NOT (
               (coalesce(p_amount, 0) <= 0 AND EXISTS (
                    SELECT 1 FROM inventory.tbinvstockcard s
                     WHERE s.idnum = btrim(p_idnum)::code AND s.itemid = btrim(p_itemid)::code
                       AND s.refnum = btrim(p_requestnum)::code AND s.recordstatus = 'D' AND s.quantity > 0))
               OR EXISTS (
                    SELECT 1 FROM inventory.tbinvstockcard s
                     WHERE s.idnum = btrim(p_idnum)::code AND s.itemid = btrim(p_itemid)::code
                       AND s.creditmemonum = btrim(p_requestnum)::code AND s.quantity > 0)) THEN
            RAISE EXCEPTION 'A bypass is recorded only for a supervisor validated at this workstation.'
                USING ERRCODE = 'insufficient_privilege';
        END IF;
    ELSIF NOT station.nurse_is_session_employee(btrim(p_supervisorid)::code) THEN
        RAISE EXCEPTION 'A bypass is recorded only for a supervisor validated at this workstation.'
            USING ERRCODE = 'insufficient_privilege';
    END IF;
    INSERT INTO station.tbbilladjustinfo (idnum, revenueid, itemid, amount, supervisorid, quantity, requestnum,
                                          remarks, transdate, dblogin)
    VALUES (btrim(p_idnum), p_revenueid, p_itemid, coalesce(p_amount, 0), btrim(p_supervisorid),
            coalesce(p_quantity, 1), nullif(btrim(p_requestnum), ''), p_remarks, station.getdate(), session_user);
END
$$;

-- Without a request number: the request number of the user's latest pending
-- laboratory order of the admission that has no reference yet. With one and
-- kind 'X': draws a reference number and gives it to every such order of
-- the user and admission up to that request. No row when there is none.
CREATE OR REPLACE FUNCTION station.sp_nurse_get_requestnum_referencenum(p_idnum text, p_userid text,
                                                                        p_requestnum text, p_kind text)
    RETURNS TABLE (requestnum text, referencenum text)
    LANGUAGE plpgsql VOLATILE AS
$$
DECLARE
    v_reference text;
    v_last bigint;
BEGIN
    SELECT max(c.id) INTO v_last
    FROM station.tbnursecommunicationfile c
    WHERE c.idnum = btrim(p_idnum)::code AND c.revenueid = 'LB' AND c.userid = btrim(p_userid)::code
      AND coalesce(c.recordstatus, '') = '' AND c.referencenum IS NULL
      AND (coalesce(btrim(p_requestnum), '') = '' OR c.requestnum = btrim(p_requestnum)::code);
    IF v_last IS NULL THEN
        RETURN;
    END IF;
    IF coalesce(btrim(p_kind), '') <> 'X' THEN
        RETURN QUERY SELECT c.requestnum::text, NULL::text FROM station.tbnursecommunicationfile c WHERE c.id = v_last;
        RETURN;
    END IF;
    v_reference := nextval('laboratory.lab_referencenum_seq')::text;
    UPDATE station.tbnursecommunicationfile c
       SET referencenum = v_reference
     WHERE c.idnum = btrim(p_idnum)::code AND c.revenueid = 'LB' AND c.userid = btrim(p_userid)::code
       AND coalesce(c.recordstatus, '') = '' AND c.referencenum IS NULL AND c.id <= v_last;
    RETURN QUERY SELECT btrim(p_requestnum), v_reference;
END
$$;

-- The station's laboratory requests of the day to print at the ward.
CREATE OR REPLACE FUNCTION station.spnurse_printtoward(p_date text, p_stationid text)
    RETURNS TABLE (requestnum text, idnum text, itemid text)
    LANGUAGE plpgsql STABLE AS
$$
DECLARE
    v_day date := coalesce(station.nurse_parse_datetext(p_date), station.getdate())::date;
BEGIN
    RETURN QUERY
    SELECT c.requestnum::text, c.idnum::text, c.itemid::text
    FROM station.tbnursecommunicationfile c
    WHERE c.revenueid = 'LB' AND c.stationid = p_stationid::code AND coalesce(c.recordstatus, '') = ''
      AND c.requestdate >= v_day AND c.requestdate < v_day + 1
    ORDER BY c.id;
END
$$;

-- A row with the admission's present room when it is not the given one.
CREATE OR REPLACE FUNCTION station.nurse_checkpatientroom(p_idnum text, p_hospnum text, p_roomid text)
    RETURNS TABLE (roomid text, stationid text)
    LANGUAGE plpgsql STABLE AS
$$
BEGIN
    RETURN QUERY
    SELECT p.roomid::text, coalesce(r.stationid, p.stationid)::text
    FROM patient_data.tbpatient p
    LEFT JOIN build_file.tbcoroom r ON r.roomid = p.roomid
    WHERE p.idnum = btrim(p_idnum)::code AND p.hospnum = btrim(p_hospnum)::code
      AND p.roomid IS DISTINCT FROM nullif(btrim(p_roomid), '')::code;
END
$$;

-- Direct charging: the admission's pending, not yet charged orders of one
-- department (of one user when given) go to the bill and to the user's
-- charging worksheet. An order's amount is already its quantity times the
-- unit price, so the bill takes it as it stands.
CREATE OR REPLACE FUNCTION station.nurse_charge_department(p_idnum text, p_userid text, p_revenueid text)
    RETURNS void
    LANGUAGE plpgsql VOLATILE AS
$$
BEGIN
    WITH picked AS (
        UPDATE station.tbnursecommunicationfile c
           SET charged = true
         WHERE c.idnum = btrim(p_idnum)::code AND c.revenueid = p_revenueid::code AND NOT c.charged
           AND coalesce(c.recordstatus, '') = ''
           AND (p_userid IS NULL OR c.userid = btrim(p_userid)::code)
        RETURNING c.id, c.requestnum, c.itemid, c.quantity, c.amount, c.userid
    ), billed AS (
        INSERT INTO billing.tbbilldailybill (idnum, refnum, revenueid, itemid, quantity, amount, transdate, userid)
        SELECT btrim(p_idnum), p.requestnum, p_revenueid, p.itemid, p.quantity, p.amount,
               station.getdate(), p.userid
        FROM picked p
    )
    INSERT INTO station.tbnurse_departmentcharging (userid, idnum, revenueid, itemid, requestnum, quantity, amount)
    SELECT coalesce(p.userid, ''), btrim(p_idnum), p_revenueid, p.itemid, p.requestnum, p.quantity, p.amount
    FROM picked p;
END
$$;

CREATE OR REPLACE FUNCTION station.sp_nurse_save_xrcharging(p_idnum text, p_userid text)
    RETURNS void LANGUAGE plpgsql VOLATILE AS
$$ BEGIN PERFORM station.nurse_charge_department(p_idnum, p_userid, 'XR'); END $$;
CREATE OR REPLACE FUNCTION station.sp_nurse_save_uscharging(p_idnum text, p_userid text)
    RETURNS void LANGUAGE plpgsql VOLATILE AS
$$ BEGIN PERFORM station.nurse_charge_department(p_idnum, p_userid, 'US'); END $$;
CREATE OR REPLACE FUNCTION station.sp_nurse_save_ctcharging(p_idnum text, p_userid text)
    RETURNS void LANGUAGE plpgsql VOLATILE AS
$$ BEGIN PERFORM station.nurse_charge_department(p_idnum, p_userid, 'CT'); END $$;
CREATE OR REPLACE FUNCTION station.sp_nurse_save_hscharging(p_idnum text, p_userid text)
    RETURNS void LANGUAGE plpgsql VOLATILE AS
$$ BEGIN PERFORM station.nurse_charge_department(p_idnum, p_userid, 'HS'); END $$;

-- The laboratory requests of a save for its request form: the user's pending
-- laboratory orders of the admission made by the user's latest save (the rows
-- of one save share its time), with the reference number or none yet, in the
-- order they were made.
CREATE OR REPLACE FUNCTION station.sp_nurse__getlabstatrequest_requestnumber(p_idnum text, p_userid text,
                                                                              p_referencenum text)
    RETURNS TABLE (sectionid text, stat text, examid text, specimenid text, requestnum text)
    LANGUAGE plpgsql STABLE AS
$$
DECLARE
    v_latest timestamp;
BEGIN
    SELECT max(c.requestdate) INTO v_latest
    FROM station.tbnursecommunicationfile c
    WHERE c.idnum = btrim(p_idnum)::code AND c.revenueid = 'LB' AND c.userid = btrim(p_userid)::code
      AND coalesce(c.recordstatus, '') = '';
    RETURN QUERY
    SELECT c.sectionid::text, c.stat::text, c.itemid::text, c.specimenid::text, c.requestnum::text
    FROM station.tbnursecommunicationfile c
    WHERE c.idnum = btrim(p_idnum)::code AND c.revenueid = 'LB' AND c.userid = btrim(p_userid)::code
      AND coalesce(c.recordstatus, '') = '' AND c.requestdate = v_latest
      AND (c.referencenum IS NULL OR c.referencenum = btrim(p_referencenum)::code)
    ORDER BY c.id;
END
$$;
