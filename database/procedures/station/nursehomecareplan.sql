-- The home care plan of the discharge instruction sheets.

-- The admission's plan, with the description of the plan text it was
-- started from; no row when none was saved.
CREATE OR REPLACE FUNCTION station.nursehomecareplan_retrieve(p_idnum code)
    RETURNS TABLE (activitylevel text, dietinstruction text, treatment text, whattoobserve text,
                   consideration text, descriptionid text, docname text, docdate timestamp, receivedby text,
                   receiveddate timestamp, guardianname text, dischargenurse text, description text)
    LANGUAGE sql STABLE AS
$$
    SELECT p.activitylevel, p.dietinstruction, p.treatment, p.whattoobserve, p.consideration,
           rtrim(p.descriptionid)::text, p.docname, p.docdate, p.receivedby, p.receiveddate, p.guardianname,
           p.dischargenurse, h.description::text
      FROM station.tbnursehomecareplan p
      LEFT JOIN station.tbhcpinterpretation h ON h.code = p.descriptionid
     WHERE p.idnum = btrim(coalesce(p_idnum, ''))::code
$$;

-- Creates or replaces the admission's plan. The texts are kept as the page
-- sends them; the user must be the one signed on or one validated in this
-- session. Nothing is written when a check refuses.
CREATE OR REPLACE FUNCTION station.save_nurse_homecareplan(
    p_idnum text, p_patientname text, p_age text, p_plandate timestamp, p_activitylevel text,
    p_dietinstruction text, p_treatment text, p_whattoobserve text, p_consideration text, p_descriptionid text,
    p_docname text, p_docdate timestamp, p_receivedby text, p_receiveddate timestamp, p_guardianname text,
    p_dischargenurse text, p_userid text)
    RETURNS void
    LANGUAGE plpgsql VOLATILE AS
$$
DECLARE
    v_idnum code := btrim(coalesce(p_idnum, ''))::code;
BEGIN
    IF v_idnum = '' THEN
        RAISE EXCEPTION 'Admission number is empty.' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    PERFORM station.nurse_require_session_employee(
        p_userid, 'The user is neither signed on nor validated at this workstation.');
    INSERT INTO station.tbnursehomecareplan AS p
        (idnum, patientname, age, plandate, activitylevel, dietinstruction, treatment, whattoobserve, consideration,
         descriptionid, docname, docdate, receivedby, receiveddate, guardianname, dischargenurse, userid, transdate)
    VALUES (v_idnum, coalesce(p_patientname, ''), coalesce(p_age, ''), p_plandate, coalesce(p_activitylevel, ''),
            coalesce(p_dietinstruction, ''), coalesce(p_treatment, ''), coalesce(p_whattoobserve, ''),
            coalesce(p_consideration, ''), btrim(coalesce(p_descriptionid, ''))::code, coalesce(p_docname, ''),
            p_docdate, coalesce(p_receivedby, ''), p_receiveddate, coalesce(p_guardianname, ''),
            coalesce(p_dischargenurse, ''), btrim(p_userid)::code, date_trunc('second', station.getdate()))
    ON CONFLICT (idnum) DO UPDATE
       SET patientname = excluded.patientname, age = excluded.age, plandate = excluded.plandate,
           activitylevel = excluded.activitylevel, dietinstruction = excluded.dietinstruction,
           treatment = excluded.treatment, whattoobserve = excluded.whattoobserve,
           consideration = excluded.consideration, descriptionid = excluded.descriptionid,
           docname = excluded.docname, docdate = excluded.docdate, receivedby = excluded.receivedby,
           receiveddate = excluded.receiveddate, guardianname = excluded.guardianname,
           dischargenurse = excluded.dischargenurse, userid = excluded.userid, transdate = excluded.transdate;
END
$$;
