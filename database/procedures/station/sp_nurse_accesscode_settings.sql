-- The site's access-code cipher (key and initial offset) for the program,
-- which encodes typed codes before they are checked.
CREATE OR REPLACE FUNCTION station.sp_nurse_get_accesscodecipher()
    RETURNS TABLE (cipherkey text, cipheroffset integer)
    LANGUAGE sql STABLE SECURITY DEFINER
    SET search_path = pg_catalog, pg_temp AS
$$
    SELECT (SELECT s.value FROM station.tbnursesecuresettings s WHERE s.setting = 'AccessCodeCipherKey'),
           (SELECT CASE WHEN s.value ~ '^[0-9]{1,3}$' THEN s.value::integer END
              FROM station.tbnursesecuresettings s WHERE s.setting = 'AccessCodeCipherOffset')
$$;

-- True when the code (trimmed and upper-cased by the caller) is the site's
-- UserRightsAccessCode; the setting is kept only as a hash.
CREATE OR REPLACE FUNCTION station.sp_nurse_check_userrightsaccesscode(p_code text)
    RETURNS boolean
    LANGUAGE sql STABLE SECURITY DEFINER
    SET search_path = pg_catalog, pg_temp AS
$$
    SELECT coalesce((SELECT s.value = public.crypt(p_code, s.value)
                       FROM station.tbnursesecuresettings s WHERE s.setting = 'UserRightsAccessCode'), false)
$$;

-- Administration only (not granted to users): the encoded form of an access
-- code with the site's cipher, as the program encodes it.
CREATE OR REPLACE FUNCTION station.nurse_encode_accesscode(p_code text)
    RETURNS text
    LANGUAGE plpgsql STABLE
    SET search_path = pg_catalog, pg_temp AS
$$
DECLARE
    k_key    text;
    k_offset integer;
    prev     integer;
    result   text;
    k        integer := 0;
    v        integer;
BEGIN
    SELECT c.cipherkey, c.cipheroffset INTO k_key, k_offset FROM station.sp_nurse_get_accesscodecipher() c;
    IF k_key IS NULL OR k_key COLLATE "C" !~ '^[A-Z]{13}$' OR k_offset IS NULL OR k_offset NOT BETWEEN 16 AND 255 THEN
        RAISE EXCEPTION 'The access-code cipher of this station is not set up.';
    END IF;
    prev := k_offset;
    result := upper(to_hex(prev));
    FOR i IN 1 .. length(p_code) LOOP
        v := (get_byte(convert_to(substr(p_code, i, 1), 'WIN1252'), 0) + prev) % 255;
        k := CASE WHEN k < length(k_key) THEN k + 1 ELSE 1 END;
        v := v # ascii(substr(k_key, k, 1));
        result := result || lpad(upper(to_hex(v)), 2, ' ');
        prev := v;
    END LOOP;
    RETURN result;
END
$$;

-- Administration only: sets an employee's access code (blanks around it are
-- dropped, as the dialogs drop them) as a hash of its encoded form.
CREATE OR REPLACE FUNCTION station.nurse_set_accesscode(p_employeeid code, p_accesscode text)
    RETURNS void
    LANGUAGE plpgsql
    SET search_path = pg_catalog, pg_temp AS
$$
BEGIN
    -- The slow hash reads 72 bytes: 35 characters of code encode to 72.
    IF length(btrim(p_accesscode, ' ')) > 35 THEN
        RAISE EXCEPTION 'An access code has at most 35 characters.';
    END IF;
    INSERT INTO station.tbnurseaccesscodes (employeeid, codehash, changedon)
    VALUES (p_employeeid,
            public.crypt(station.nurse_encode_accesscode(btrim(p_accesscode, ' ')), public.gen_salt('bf')),
            station.getdate())
    ON CONFLICT (employeeid) DO UPDATE SET codehash = excluded.codehash, changedon = excluded.changedon;
END
$$;
