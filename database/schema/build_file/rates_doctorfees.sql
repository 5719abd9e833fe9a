-- Doctors' fees: one row per fee a doctor charges. The fee picker lists a
-- doctor's active fees (status 1) of some amount by description; a doctor is
-- charged a fee only when one such row exists (HasDoctorBill).
ALTER TABLE build_file.tbcodoctorbill ADD COLUMN IF NOT EXISTS description varchar(120) NOT NULL DEFAULT '';

-- The table first held one row per doctor; a fee is now keyed by its doctor
-- and description, so a doctor's list never shows two fees of one name.
DO $$
DECLARE
    v_keys text[];
BEGIN
    SELECT array_agg(a.attname::text ORDER BY a.attnum)
      INTO v_keys
      FROM pg_constraint c
      JOIN pg_attribute a ON a.attrelid = c.conrelid AND a.attnum = ANY (c.conkey)
     WHERE c.conrelid = 'build_file.tbcodoctorbill'::regclass AND c.contype = 'p';
    IF v_keys = ARRAY['doctorid'] THEN
        ALTER TABLE build_file.tbcodoctorbill DROP CONSTRAINT tbcodoctorbill_pkey;
        v_keys := NULL;
    END IF;
    IF v_keys IS NULL THEN
        ALTER TABLE build_file.tbcodoctorbill ADD CONSTRAINT tbcodoctorbill_pkey PRIMARY KEY (doctorid, description);
    END IF;
END
$$;

COMMENT ON TABLE build_file.tbcodoctorbill IS
    'Professional fees of the doctors, one row per fee; status 1 = active.';
