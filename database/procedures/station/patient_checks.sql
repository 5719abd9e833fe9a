-- Patient and account checks of the chart and the entry windows.

-- The clearance of the admission by a department (a row with a null date: not yet).
CREATE OR REPLACE FUNCTION station.sp_nurse_check_cleareddepartment(p_idnum code, p_deptcode code)
    RETURNS TABLE (cleardate timestamp)
    LANGUAGE plpgsql STABLE AS
$$
BEGIN
    RETURN QUERY
    SELECT c.cleardate FROM station.tbnurseclearance c
    WHERE c.idnum = p_idnum AND c.deptcode = p_deptcode;
END
$$;

-- A row when the patient of the admission (in-patient or out-patient) is
-- 60 years or older on the server's date.
CREATE OR REPLACE FUNCTION station.sp_nurse_check_patient_isseniorcitizen(p_idnum code)
    RETURNS TABLE (idnum code)
    LANGUAGE plpgsql STABLE AS
$$
BEGIN
    RETURN QUERY
    SELECT a.idnum
    FROM (SELECT p.idnum, p.hospnum FROM patient_data.tbpatient p WHERE p.idnum = p_idnum
          UNION ALL
          SELECT o.idnum, o.hospnum FROM patient_data.tboutpatient o WHERE o.idnum = p_idnum) a
    JOIN patient_data.tbmaster m ON m.hospnum = a.hospnum
    WHERE m.birthdate IS NOT NULL
      AND m.birthdate <= station.getdate() - interval '60 years'
    LIMIT 1;
END
$$;

-- Cash assessments of a department for the admission that are not paid
-- (no official receipt) and not cancelled.
CREATE OR REPLACE FUNCTION station.check_unpaidassessments(p_idnum code, p_revenueid code)
    RETURNS TABLE (refnum code, amount numeric)
    LANGUAGE plpgsql STABLE AS
$$
BEGIN
    RETURN QUERY
    SELECT c.refnum, c.amount FROM billing.tbcashassessment c
    WHERE c.idnum = p_idnum AND c.revenueid = p_revenueid
      AND coalesce(c.ornumber, '') = '' AND coalesce(c.recordstatus, '') <> 'C'
    ORDER BY c.id;
END
$$;

-- Keeps the transplant and dialysis codes of an in-patient admission. The
-- detail row is never made here: a new row would carry default billing flags
-- (cash basis, no credit line) that the admission office did not set.
CREATE OR REPLACE FUNCTION station.sp_nurse_update_otherinfo(p_idnum code, p_transplantid code,
                                                             p_dialysisid code, p_patientkind code)
    RETURNS void
    LANGUAGE plpgsql AS
$$
BEGIN
    IF p_patientkind IS DISTINCT FROM 'I' THEN
        RETURN;  -- only in-patient admissions keep these codes
    END IF;
    UPDATE patient_data.tbpatient2
       SET transplantid = p_transplantid, dialysisid = p_dialysisid
     WHERE idnum = p_idnum;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Admission % has no admission details; the transplant and dialysis codes were not saved.',
            trim(p_idnum);
    END IF;
END
$$;
