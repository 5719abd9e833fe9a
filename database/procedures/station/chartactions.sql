-- Procedures of the chart's actions: revoking a pending request and saving
-- the admitting diagnosis and chief complaint of an admission.

-- The reason given by the person who validated a revoke (added here, after
-- every table of the station exists).
ALTER TABLE station.tbnurselogbook ADD COLUMN IF NOT EXISTS revokereason text;

-- Revokes every line of a request while the whole request is still pending.
-- A request that was processed or revoked meanwhile (by another station or
-- connection) raises an error and changes nothing, so a processed request is
-- never revoked.
CREATE OR REPLACE FUNCTION station.sp_nurse_revoke_request(p_requestnum code, p_userid code, p_reason text)
    RETURNS void
    LANGUAGE plpgsql AS
$$
DECLARE
    v_lines bigint;
    v_pending bigint;
BEGIN
    IF coalesce(trim(p_userid), '') = '' THEN
        RAISE EXCEPTION 'A request is revoked only by a validated user.';
    END IF;
    -- Lock the request's lines so a concurrent process or revoke waits.
    PERFORM 1 FROM station.tbnurselogbook l WHERE l.requestnum = p_requestnum FOR UPDATE;
    SELECT count(*), count(*) FILTER (WHERE coalesce(l.recordstatus, '') = '')
      INTO v_lines, v_pending
      FROM station.tbnurselogbook l
     WHERE l.requestnum = p_requestnum;
    IF v_lines = 0 THEN
        RAISE EXCEPTION 'Request % was not found.', p_requestnum;
    END IF;
    IF v_pending < v_lines THEN
        RAISE EXCEPTION 'Request % is no longer pending.', p_requestnum;
    END IF;
    UPDATE station.tbnurselogbook l
       SET recordstatus = 'R', revokeby = trim(p_userid), revokedate = station.getdate(),
           revokereason = p_reason
     WHERE l.requestnum = p_requestnum;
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
