-- What the case-rate discharge order reads for its procedure and doctor grids.

DROP FUNCTION IF EXISTS station.sp_get_patient_currentpostedprocedure(text);

-- The procedures posted to the admission and not cancelled, oldest operation
-- first. The window reads the columns by position (RVS code, description,
-- RUV points, operation date, hospital fee, professional fee, case rate) and
-- shows them under its own headings, which are also their names here. Fees
-- come without the trailing zeros of their scale.
CREATE FUNCTION station.sp_get_patient_currentpostedprocedure(p_idnum text)
    RETURNS TABLE ("RVS Code" text, "Description" text, "RUV Points" text, "Operation Date" date,
                   "Hospital Fee" numeric, "Professional Fee" numeric, "Case Rate" text)
    LANGUAGE sql STABLE AS
$$
    SELECT btrim(p.rvscode), p.description, p.ruvpoints, p.operationdate::date,
           trim_scale(p.hospitalfee), trim_scale(p.professionalfee), p.caserate
      FROM billing.tbbillorprocedure p
     WHERE p.idnum = btrim(coalesce(p_idnum, ''))::code
       AND coalesce(p.recordstatus, '') <> 'X'
     ORDER BY p.operationdate NULLS LAST, p.lineid
$$;

DROP FUNCTION IF EXISTS station.sp_get_patient_additionaldoctors(text);

-- The admission's attending doctors 6 to 15 in the order of their places,
-- each with its name ("" for a code without a doctor row).
CREATE FUNCTION station.sp_get_patient_additionaldoctors(p_idnum text)
    RETURNS TABLE ("ID" text, "Name" text)
    LANGUAGE sql STABLE AS
$$
    SELECT btrim(d.doctorid), coalesce(build_file.fn_getdoctorsname(d.doctorid), '')
      FROM patient_data.tbpatientdoctors d
     WHERE d.idnum = btrim(coalesce(p_idnum, ''))::code
     ORDER BY d.position
$$;
