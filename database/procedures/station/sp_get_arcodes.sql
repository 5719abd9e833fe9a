-- The accounts-receivable code of a department's entry line for a location
-- ("DRA", "ICU", "ERM") and kind ("1", "2", "3").
CREATE OR REPLACE FUNCTION station.sp_get_arcodes(p_revenueid code, p_locationid code, p_kind code)
    RETURNS TABLE (arcode code)
    LANGUAGE plpgsql STABLE AS
$$
BEGIN
    RETURN QUERY
    SELECT a.arcode FROM build_file.tbcoarcode a
    WHERE a.revenueid = p_revenueid AND a.locationid = p_locationid AND a.kind = p_kind;
END
$$;
