-- Admission types for the code search: the type of exactly that code when
-- there is one, else the types whose description begins with the text (all
-- of them for an empty text). The description comes first, as the search
-- dialog takes it.
CREATE OR REPLACE FUNCTION patient_data.sp_adm_searchadmissiontype(p_code text)
    RETURNS TABLE (description text, code text)
    LANGUAGE plpgsql STABLE AS
$$
DECLARE
    v_code text := btrim(coalesce(p_code, ''), ' ');
BEGIN
    IF v_code <> '' THEN
        RETURN QUERY
        SELECT t.description::text, rtrim(t.admissiontypeid::text)
        FROM build_file.tbcoadmissiontype t WHERE t.admissiontypeid = v_code::code;
        IF FOUND THEN
            RETURN;
        END IF;
    END IF;
    RETURN QUERY
    SELECT t.description::text, rtrim(t.admissiontypeid::text)
    FROM build_file.tbcoadmissiontype t
    WHERE lower(t.description) COLLATE "C" LIKE public.like_prefix(v_code)
    ORDER BY t.description;
END
$$;
