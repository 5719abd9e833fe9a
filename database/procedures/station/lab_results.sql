-- The laboratory results of an admission for the chart's complete list, one
-- row per result by result time: the request, the result's date and time as
-- "mm/dd/yyyy hh:mm:ss AM", the examination, the section's name (its code
-- when the laboratory has no name for it) and the charge slip.
CREATE OR REPLACE FUNCTION station.nurse_laboratory_results(p_idnum text)
    RETURNS TABLE ("RequestNum" text, "Resultdate" text, "LabExamID" text, "LabExam" text, "SectionName" text,
                   "Reference" text)
    LANGUAGE plpgsql STABLE AS
$$
BEGIN
    RETURN QUERY
    SELECT r.requestnum::text, to_char(r.resultdate, 'MM/DD/YYYY HH12:MI:SS AM'), r.examid::text,
           r.examname::text, coalesce(s.sectionname::text, r.sectionid::text), r.referencenum::text
      FROM laboratory.tblabresult r
      LEFT JOIN laboratory.tblabsection s ON s.sectionid = r.sectionid
     WHERE r.idnum = p_idnum::code
     ORDER BY r.resultdate NULLS LAST, r.requestnum, r.sortorder, r.resultid;
END
$$;

-- The results of one charge slip of an admission (of one request on it when
-- p_requestnum is not empty) as the laboratory result viewer shows and
-- prints them, by section and examination; the section's name trimmed.
CREATE OR REPLACE FUNCTION station.nurse_laboratory_slip_results(p_idnum text, p_referencenum text,
                                                                 p_requestnum text)
    RETURNS TABLE ("RequestNum" text, "LabExam" text, "Result" text, "Unit" text, "NormalValues" text,
                   "Flag" text, "Resultdate" timestamp, "SectionName" text)
    LANGUAGE plpgsql STABLE AS
$$
BEGIN
    RETURN QUERY
    SELECT r.requestnum::text, r.examname::text, r.result, r.unit::text, r.normalvalues::text, r.flag::text,
           r.resultdate, btrim(coalesce(s.sectionname::text, r.sectionid::text))
      FROM laboratory.tblabresult r
      LEFT JOIN laboratory.tblabsection s ON s.sectionid = r.sectionid
     WHERE r.idnum = btrim(coalesce(p_idnum, ''))::code
       AND r.referencenum = btrim(coalesce(p_referencenum, ''))::code
       AND (btrim(coalesce(p_requestnum, '')) = '' OR r.requestnum = btrim(p_requestnum)::code)
     ORDER BY coalesce(s.sortorder, 2147483647), r.sectionid, r.sortorder, r.examname, r.resultdate, r.resultid;
END
$$;

-- One examination's results of an admission by time, for its graph: the
-- examination's name and normal values, each result's date, its text, and
-- its value when the text is a plain number (else Null: not plotted).
CREATE OR REPLACE FUNCTION station.nurse_laboratory_exam_course(p_idnum text, p_examid text)
    RETURNS TABLE ("LabExam" text, "NormalValues" text, "Resultdate" timestamp, "Result" text, "Value" numeric)
    LANGUAGE plpgsql STABLE AS
$$
BEGIN
    RETURN QUERY
    SELECT r.examname::text, r.normalvalues::text, r.resultdate, r.result,
           CASE WHEN btrim(r.result) ~ '^[-+]?([0-9]+([.][0-9]*)?|[.][0-9]+)$' THEN btrim(r.result)::numeric END
      FROM laboratory.tblabresult r
     WHERE r.idnum = btrim(coalesce(p_idnum, ''))::code
       AND r.examid = btrim(coalesce(p_examid, ''))::code
     ORDER BY r.resultdate NULLS LAST, r.resultid;
END
$$;
