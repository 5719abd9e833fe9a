-- Look-ups of admissions for the station's shared checks.

-- The rate type of an out-patient record (the class of its doctors' fees).
CREATE OR REPLACE FUNCTION patient_data.sp_get_opd_classification(p_idnum code)
    RETURNS TABLE (ratetype code)
    LANGUAGE plpgsql STABLE AS
$$
BEGIN
    RETURN QUERY SELECT o.ratetype FROM patient_data.tboutpatient o WHERE o.idnum = p_idnum;
END
$$;

-- Whether charges for the admission go in as receivables: once the patient
-- is billed or discharged, until the account is invoiced.
CREATE OR REPLACE FUNCTION patient_data.sp_check_patient_for_receivableupdate(p_idnum code)
    RETURNS TABLE (isreceivableupdate boolean)
    LANGUAGE plpgsql STABLE AS
$$
BEGIN
    RETURN QUERY
    SELECT (a.billingdate IS NOT NULL OR a.dcrdate IS NOT NULL) AND a.invoicedate IS NULL
    FROM (SELECT p.billingdate, p.dcrdate, p.invoicedate FROM patient_data.tbpatient p WHERE p.idnum = p_idnum
          UNION ALL
          SELECT o.billingdate, o.dcrdate, o.invoicedate FROM patient_data.tboutpatient o WHERE o.idnum = p_idnum) a
    LIMIT 1;
END
$$;
