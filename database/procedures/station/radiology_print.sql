-- The radiology result of one transaction for its print-out, by the station's
-- kind numbers: 1 x-ray, 2 CT, 3 ultrasound. Any other kind gives no row.
CREATE OR REPLACE FUNCTION station.sp_nurse_get_radiologyresults(p_transnum text, p_kind integer)
RETURNS TABLE ("XrayNum" text, "Interpretation" text, "TelNum" text, "ControlNum" text, "Radiologist2" text,
               "Remarks" text, "RadCode" text, "Radiologist3" text, "Radiologist4" text)
LANGUAGE plpgsql STABLE AS
$$
BEGIN
    CASE p_kind
    WHEN 1 THEN
        RETURN QUERY
        SELECT r.xraynum::text, r.interpretation, r.telnum::text, r.controlnum::text, r.radiologist2::text,
               r.remarks, r.radcode::text, r.radiologist3::text, r.radiologist4::text
          FROM radiology.tbxrresult r WHERE r.requestnum = p_transnum::code;
    WHEN 2 THEN
        RETURN QUERY
        SELECT r.xraynum::text, r.interpretation, r.telnum::text, r.controlnum::text, r.radiologist2::text,
               r.remarks, r.radcode::text, r.radiologist3::text, r.radiologist4::text
          FROM radiology.tbctresult r WHERE r.requestnum = p_transnum::code;
    WHEN 3 THEN
        RETURN QUERY
        SELECT r.xraynum::text, r.interpretation, r.telnum::text, r.controlnum::text, r.radiologist2::text,
               r.remarks, r.radcode::text, r.radiologist3::text, r.radiologist4::text
          FROM radiology.tbulresult r WHERE r.requestnum = p_transnum::code;
    ELSE
        RETURN;
    END CASE;
END
$$;

-- Marks a verified result as printed ("XR", "CT", "US"; the laboratory's
-- "LB" likewise), so it leaves the auto-print lists and the station's
-- verified-results monitor.
CREATE OR REPLACE FUNCTION station.sp_comm_updatemasterfile(p_resultid text, p_department text)
RETURNS void
LANGUAGE plpgsql AS
$$
BEGIN
    UPDATE station.tbnurseresultautoprint
       SET printeddate = station.getdate()
     WHERE resultid = btrim(p_resultid)::code AND department = btrim(p_department)::code
       AND printeddate IS NULL;
END
$$;

-- A patient's x-ray ("1"), ultrasound ("2") or CT ("3") results over all
-- admissions for the result inquiry, by transaction date; the eighth field
-- is the interpretation as stored. The kind's constant column lets the
-- planner skip the other two tables.
CREATE OR REPLACE FUNCTION station.nurse_radiology_inquiry(p_hospnum text, p_kind text)
RETURNS TABLE ("Trans. No" text, "Adm. No" text, "Exam. Name" text, "Trans. Date" text, "Result Date" text,
               "Dr. LastName" text, "Dr. FirstName" text, "Interpretation" text)
LANGUAGE sql STABLE AS
$$
    SELECT r.requestnum::text, r.idnum::text, r.examination::text, to_char(r.examdate, 'MM/DD/YYYY HH12:MI:SS AM'),
           to_char(r.resultdate, 'MM/DD/YYYY HH12:MI:SS AM'), d.lastname::text, d.firstname::text, r.interpretation
      FROM patient_data.tbpatient p
      JOIN (SELECT '1' AS kind, x.requestnum, x.idnum, x.examination, x.examdate, x.resultdate, x.readerid,
                   x.interpretation
              FROM radiology.tbxrresult x
            UNION ALL
            SELECT '2', u.requestnum, u.idnum, u.examination, u.examdate, u.resultdate, u.readerid, u.interpretation
              FROM radiology.tbulresult u
            UNION ALL
            SELECT '3', c.requestnum, c.idnum, c.examination, c.examdate, c.resultdate, c.readerid, c.interpretation
              FROM radiology.tbctresult c) r ON r.idnum = p.idnum AND r.kind = p_kind
      LEFT JOIN build_file.tbcodoctor d ON d.doctorid = r.readerid
     WHERE p.hospnum = p_hospnum::code
     ORDER BY r.examdate, r.requestnum
$$;

CREATE OR REPLACE FUNCTION station.nurse_getxray(p_hospnum text)
RETURNS TABLE ("Trans. No" text, "Adm. No" text, "Exam. Name" text, "Trans. Date" text, "Result Date" text,
               "Dr. LastName" text, "Dr. FirstName" text, "Interpretation" text)
LANGUAGE sql STABLE AS $$ SELECT * FROM station.nurse_radiology_inquiry(p_hospnum, '1') $$;

CREATE OR REPLACE FUNCTION station.nurse_getultra(p_hospnum text)
RETURNS TABLE ("Trans. No" text, "Adm. No" text, "Exam. Name" text, "Trans. Date" text, "Result Date" text,
               "Dr. LastName" text, "Dr. FirstName" text, "Interpretation" text)
LANGUAGE sql STABLE AS $$ SELECT * FROM station.nurse_radiology_inquiry(p_hospnum, '2') $$;

CREATE OR REPLACE FUNCTION station.nurse_getct(p_hospnum text)
RETURNS TABLE ("Trans. No" text, "Adm. No" text, "Exam. Name" text, "Trans. Date" text, "Result Date" text,
               "Dr. LastName" text, "Dr. FirstName" text, "Interpretation" text)
LANGUAGE sql STABLE AS $$ SELECT * FROM station.nurse_radiology_inquiry(p_hospnum, '3') $$;
