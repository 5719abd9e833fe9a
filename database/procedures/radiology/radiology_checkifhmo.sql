-- The class of the admission's guarantor ('P' for an HMO account).
CREATE OR REPLACE FUNCTION radiology.radiology_checkifhmo(p_idnum code)
    RETURNS TABLE (class code)
    LANGUAGE plpgsql STABLE AS
$$
BEGIN
    RETURN QUERY
    SELECT c.class
    FROM (SELECT p.accountnum FROM patient_data.tbpatient p WHERE p.idnum = p_idnum
          UNION ALL
          SELECT o.accountnum FROM patient_data.tboutpatient o WHERE o.idnum = p_idnum) a
    JOIN build_file.tbcocompany c ON c.accountnum = a.accountnum
    LIMIT 1;
END
$$;
