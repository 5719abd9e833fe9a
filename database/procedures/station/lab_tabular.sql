-- The laboratory results of an admission as the chart's table by examination
-- and day reads them.

-- The day columns: from the first to the last result date, both counted, and
-- the first day. No row when the admission has no dated result. A span that
-- the table's 16-bit column count cannot hold (a date mistyped at the
-- laboratory) is refused rather than wrapped.
CREATE OR REPLACE FUNCTION station.sp_nurse_getpatient_labresult_maxcol(p_idnum text)
    RETURNS TABLE (maxcol smallint, "StartDate" timestamp)
    LANGUAGE plpgsql STABLE AS
$$
DECLARE
    v_first date;
    v_last date;
BEGIN
    SELECT min(r.resultdate)::date, max(r.resultdate)::date INTO v_first, v_last
      FROM laboratory.tblabresult r
     WHERE r.idnum = p_idnum::code;
    IF v_first IS NULL THEN
        RETURN;
    END IF;
    IF v_last - v_first + 1 > 32767 THEN
        RAISE EXCEPTION 'The laboratory result dates of this admission span more than 32767 days.';
    END IF;
    RETURN QUERY SELECT (v_last - v_first + 1)::smallint, v_first::timestamp;
END
$$;

-- One row per result: the section's name, the examination, its normal
-- values and code, the result's date and the result. Sections in their
-- order, within a section each examination's results together (the
-- examinations in the laboratory's order), each examination's results by time.
CREATE OR REPLACE FUNCTION station.sp_nurse_getpatient_labresult_normalvalues(p_idnum text)
    RETURNS TABLE ("Section" text, "Exam" text, "NormalValue" text, "LabExamID" text, "Resultdate" timestamp,
                   "result" text)
    LANGUAGE plpgsql STABLE AS
$$
BEGIN
    RETURN QUERY
    SELECT coalesce(s.sectionname::text, r.sectionid::text), r.examname::text, r.normalvalues::text,
           r.examid::text, r.resultdate, r.result
      FROM laboratory.tblabresult r
      LEFT JOIN laboratory.tblabsection s ON s.sectionid = r.sectionid
     WHERE r.idnum = p_idnum::code
     ORDER BY coalesce(s.sortorder, 2147483647), r.sectionid,
              min(r.sortorder) OVER (PARTITION BY r.sectionid, r.examname), r.examname,
              r.resultdate NULLS LAST, r.resultid;
END
$$;
