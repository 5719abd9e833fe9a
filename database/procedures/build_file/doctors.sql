-- A doctor's name as the discharge order lists it: "Last, First Middle", each
-- part trimmed (no blank after a name without middle name); Null for a code
-- without a doctor row.
CREATE OR REPLACE FUNCTION build_file.fn_getdoctorsname(p_code text)
    RETURNS text
    LANGUAGE sql STABLE AS
$$
    SELECT rtrim(concat(btrim(d.lastname), ', ', btrim(d.firstname), ' ', btrim(d.middlename)))
      FROM build_file.tbcodoctor d
     WHERE d.doctorid = btrim(coalesce(p_code, ''))::code
$$;
