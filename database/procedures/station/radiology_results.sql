-- The x-ray ("1"), ultrasound ("2") or CT ("3") results of an admission for
-- the chart's result lists, by transaction date: the transaction number, the
-- exam, the two dates as "mm/dd/yyyy hh:mm:ss AM", the reading doctor and
-- the interpretation as stored. Any other kind gives no rows.
CREATE OR REPLACE FUNCTION station.nurse_radiology_results(p_idnum text, p_kind text)
    RETURNS TABLE ("TRANS. NO" text, "EXAM. NAME" text, "TRANS. DATE" text, "RESULT DATE" text,
                   "DR. LASTNAME" text, "DR. FIRSTNAME" text, "Dr. MiddleName" text, "Interpretation" text)
    LANGUAGE plpgsql STABLE AS
$$
BEGIN
    CASE btrim(p_kind)
    WHEN '1' THEN
        RETURN QUERY
        SELECT r.requestnum::text, r.examination::text, to_char(r.examdate, 'MM/DD/YYYY HH12:MI:SS AM'),
               to_char(r.resultdate, 'MM/DD/YYYY HH12:MI:SS AM'), d.lastname::text, d.firstname::text,
               d.middlename::text, r.interpretation
          FROM radiology.tbxrresult r LEFT JOIN build_file.tbcodoctor d ON d.doctorid = r.readerid
         WHERE r.idnum = p_idnum::code
         ORDER BY r.examdate, r.requestnum;
    WHEN '2' THEN
        RETURN QUERY
        SELECT r.requestnum::text, r.examination::text, to_char(r.examdate, 'MM/DD/YYYY HH12:MI:SS AM'),
               to_char(r.resultdate, 'MM/DD/YYYY HH12:MI:SS AM'), d.lastname::text, d.firstname::text,
               d.middlename::text, r.interpretation
          FROM radiology.tbulresult r LEFT JOIN build_file.tbcodoctor d ON d.doctorid = r.readerid
         WHERE r.idnum = p_idnum::code
         ORDER BY r.examdate, r.requestnum;
    WHEN '3' THEN
        RETURN QUERY
        SELECT r.requestnum::text, r.examination::text, to_char(r.examdate, 'MM/DD/YYYY HH12:MI:SS AM'),
               to_char(r.resultdate, 'MM/DD/YYYY HH12:MI:SS AM'), d.lastname::text, d.firstname::text,
               d.middlename::text, r.interpretation
          FROM radiology.tbctresult r LEFT JOIN build_file.tbcodoctor d ON d.doctorid = r.readerid
         WHERE r.idnum = p_idnum::code
         ORDER BY r.examdate, r.requestnum;
    ELSE
        RETURN;
    END CASE;
END
$$;
