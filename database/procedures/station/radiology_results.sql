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
    -- The kind's constant column lets the planner skip the other two tables.
    RETURN QUERY
    SELECT r.requestnum::text, r.examination::text, to_char(r.examdate, 'MM/DD/YYYY HH12:MI:SS AM'),
           to_char(r.resultdate, 'MM/DD/YYYY HH12:MI:SS AM'), d.lastname::text, d.firstname::text,
           d.middlename::text, r.interpretation
      FROM (SELECT '1' AS kind, x.requestnum, x.examination, x.examdate, x.resultdate, x.readerid, x.interpretation
              FROM radiology.tbxrresult x WHERE x.idnum = p_idnum::code
            UNION ALL
            SELECT '2', u.requestnum, u.examination, u.examdate, u.resultdate, u.readerid, u.interpretation
              FROM radiology.tbulresult u WHERE u.idnum = p_idnum::code
            UNION ALL
            SELECT '3', c.requestnum, c.examination, c.examdate, c.resultdate, c.readerid, c.interpretation
              FROM radiology.tbctresult c WHERE c.idnum = p_idnum::code) r
      LEFT JOIN build_file.tbcodoctor d ON d.doctorid = r.readerid
     WHERE r.kind = btrim(coalesce(p_kind, ''))
     ORDER BY r.examdate, r.requestnum;
END
$$;
