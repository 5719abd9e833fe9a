-- Procedures of the chart's actions: revoking a pending request and saving
-- the admitting diagnosis and chief complaint of an admission.

-- The reason given by the person who validated a revoke (added here, after
-- every table of the station exists).
ALTER TABLE station.tbnurselogbook ADD COLUMN IF NOT EXISTS revokereason text;

-- Revokes every line of a request while the whole request is still pending,
-- in the log book and in the departments' communication file alike, and takes
-- off the bill what the save charged directly for it (a reversing bill line
-- under the request's reference). A request that a department processed, or
-- that was processed or revoked meanwhile (by another station or connection),
-- raises an error and changes nothing, so a processed request is never
-- revoked. The revoking user must be validated at this workstation. Commits
-- nothing: the caller's transaction holds the whole cancel.
CREATE OR REPLACE FUNCTION station.sp_nurse_revoke_request(p_requestnum code, p_userid code, p_reason text)
    RETURNS void
    LANGUAGE plpgsql AS
$$
DECLARE
    v_user code := btrim(coalesce(p_userid, ''))::code;
    v_now timestamp := station.getdate();
    v_lines bigint;
    v_pending bigint;
    v_idnum code;
    v_station code;
    v_order record;
    v_billed record;
BEGIN
    IF v_user = '' THEN
        RAISE EXCEPTION 'A request is revoked only by a validated user.';
    END IF;
    IF NOT station.nurse_is_session_employee(v_user) THEN
        RAISE EXCEPTION 'Requests are revoked only by an employee validated at this workstation.'
            USING ERRCODE = 'insufficient_privilege';
    END IF;
    -- Lock the request's lines so a concurrent process or revoke waits.
    PERFORM 1 FROM station.tbnurselogbook l WHERE l.requestnum = p_requestnum FOR UPDATE;
    PERFORM 1 FROM station.tbnursecommunicationfile c WHERE c.requestnum = p_requestnum FOR UPDATE;
    SELECT count(*), count(*) FILTER (WHERE coalesce(l.recordstatus, '') = ''), min(l.idnum)::code, min(l.stationid)::code
      INTO v_lines, v_pending, v_idnum, v_station
      FROM station.tbnurselogbook l
     WHERE l.requestnum = p_requestnum;
    IF v_lines = 0 THEN
        RAISE EXCEPTION 'Request % was not found.', p_requestnum;
    END IF;
    IF v_pending < v_lines OR EXISTS (SELECT 1 FROM station.tbnursecommunicationfile c
                                       WHERE c.requestnum = p_requestnum AND coalesce(c.recordstatus, '') <> '') THEN
        RAISE EXCEPTION 'Request % is no longer pending.', p_requestnum;
    END IF;
    UPDATE station.tbnurselogbook l
       SET recordstatus = 'R', revokeby = v_user, revokedate = v_now, revokereason = p_reason
     WHERE l.requestnum = p_requestnum;
    FOR v_order IN
        UPDATE station.tbnursecommunicationfile c
           SET recordstatus = 'R'
         WHERE c.requestnum = p_requestnum
        RETURNING c.idnum, c.revenueid, c.itemid, c.charged, c.stationid
    LOOP
        CONTINUE WHEN NOT v_order.charged;
        -- What the bill still holds for the order, so it comes to nothing.
        SELECT coalesce(sum(b.quantity), 0) AS quantity, coalesce(sum(b.amount), 0) AS amount
          INTO v_billed
          FROM (SELECT d.quantity, d.amount FROM billing.tbbilldailybill d
                 WHERE d.idnum = v_order.idnum AND d.refnum = p_requestnum AND d.revenueid = v_order.revenueid
                   AND d.itemid = v_order.itemid
                UNION ALL
                SELECT o.quantity, o.amount FROM billing.tbbillopdailyout o
                 WHERE o.idnum = v_order.idnum AND o.refnum = p_requestnum AND o.revenueid = v_order.revenueid
                   AND o.itemid = v_order.itemid) b;
        CONTINUE WHEN v_billed.amount = 0 AND v_billed.quantity = 0;
        PERFORM station.nurse_reverse_bill_line(v_order.idnum, p_requestnum, v_order.revenueid, v_order.itemid,
                                                v_billed.quantity, v_billed.amount, v_now, v_user,
                                                v_order.stationid);
    END LOOP;
    PERFORM station.sp_save_station_logs(v_idnum, 'REVOKED REQUEST: ' || p_requestnum || ': ' || coalesce(p_reason, ''),
                                         v_user, v_station);
END
$$;

-- The admitting diagnosis and chief complaint of an admission, as entered in
-- the admission data completion dialog.
CREATE OR REPLACE FUNCTION station.nurse_updatepatienthistory(p_idnum code, p_diet code, p_diagnosis text,
                                                         p_complaint text)
    RETURNS void
    LANGUAGE plpgsql AS
$$
-- p_diet keeps the callers' argument order; the diet is not kept here.
-- @plpgsql_check_options: extra_warnings = false
BEGIN
    IF NOT EXISTS (SELECT 1 FROM patient_data.tbpatient p WHERE p.idnum = p_idnum) THEN
        RAISE EXCEPTION 'Admission % was not found.', p_idnum;
    END IF;
    INSERT INTO patient_data.tbpatienthistory AS h (idnum, admittingdiagnosis, chiefcomplaint)
    VALUES (p_idnum, p_diagnosis, p_complaint)
    ON CONFLICT (idnum) DO UPDATE
       SET admittingdiagnosis = excluded.admittingdiagnosis, chiefcomplaint = excluded.chiefcomplaint;
END
$$;
