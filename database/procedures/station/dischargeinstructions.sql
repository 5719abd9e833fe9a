-- The discharge instructions and medication sheet of an admission: its read
-- (with the patient's header values) and its save.

-- Age at a moment as the admission windows show it: "N Y" from a year on,
-- "N M" from a month, else "N D"; empty text without a birth date.
CREATE OR REPLACE FUNCTION station.nurse_age_at(p_birth timestamp, p_at timestamp)
    RETURNS text
    LANGUAGE sql IMMUTABLE AS
$$
    SELECT CASE
               WHEN p_birth IS NULL OR p_at IS NULL THEN ''
               WHEN extract(year FROM age(p_at::date, p_birth::date)) >= 1
                   THEN extract(year FROM age(p_at::date, p_birth::date))::int || ' Y'
               WHEN extract(month FROM age(p_at::date, p_birth::date)) >= 1
                   THEN extract(month FROM age(p_at::date, p_birth::date))::int || ' M'
               ELSE greatest(p_at::date - p_birth::date, 0) || ' D'
           END
$$;

-- The saved sheet of the admission, no row when none was saved. The header
-- values come from the admission; the final diagnosis is the discharge
-- notice's when one was written, else the admitting diagnosis. Age and
-- transnum are never Null: the window takes them as they come.
CREATE OR REPLACE FUNCTION station.sp_nurse_get_dischargeinstructions_medicationssheet(p_idnum code)
    RETURNS TABLE (civilstatus text, sex text, age text, physician text, finaldiagnosis text,
                   instructions text, medications text, checkupto text, checkupinon text,
                   transnum integer, otherinstructions text, diet text)
    LANGUAGE sql STABLE AS
$$
    SELECT coalesce(cs.description::text, m.civilstatus::text, ''),
           coalesce(m.sex::text, ''),
           coalesce(station.nurse_age_at(m.birthdate, p.admdate), ''),
           coalesce(btrim(d.lastname || ', ' || d.firstname || ' ' || coalesce(d.middlename, '')), ''),
           coalesce(nullif(btrim(n.finaldiagnosis), ''), h.admittingdiagnosis, ''),
           s.instructions, s.medications, s.checkupto, s.checkupinon, s.transnum,
           s.otherinstructions, s.diet
      FROM station.tbnursedischargeinstructions s
      LEFT JOIN patient_data.tbpatient p ON p.idnum = s.idnum
      LEFT JOIN patient_data.tbmaster m ON m.hospnum = p.hospnum
      LEFT JOIN build_file.tbcocivilstatus cs ON cs.civilstatus = m.civilstatus
      LEFT JOIN build_file.tbcodoctor d ON d.doctorid = p.attendingdr1
      LEFT JOIN patient_data.tbpatienthistory h ON h.idnum = s.idnum
      LEFT JOIN station.tbnursedischargenotice n ON n.idnum = s.idnum
     WHERE s.idnum = btrim(coalesce(p_idnum, ''))::code
$$;

-- Saves the admission's sheet, new or in place of the one kept: one sheet per
-- admission, whatever transaction number the window remembered. The texts are
-- kept as sent. With nine values the other instructions and the diet stay as
-- stored; a tenth is the diet when no medications text comes (the newer
-- window keeps its medications as grid rows), else the other instructions.
-- The changed flag is recorded, never used to skip the write. Both users must
-- be the one signed on or one validated at this workstation.
CREATE OR REPLACE FUNCTION station.sp_nurse_update_dischargeinstructions_medicationssheet(
    p_idnum text, p_instructions text, p_medications text, p_userid text, p_encodedby text,
    p_checkupto text, p_checkupinon text, p_changed boolean, p_transnum integer, p_extra text DEFAULT NULL)
    RETURNS void
    LANGUAGE plpgsql VOLATILE AS
$$
-- p_transnum keeps the callers' argument order; the admission is the key.
-- @plpgsql_check_options: extra_warnings = false
DECLARE
    v_idnum code := btrim(coalesce(p_idnum, ''))::code;
    v_user code := btrim(coalesce(p_userid, ''))::code;
    v_encodedby code := btrim(coalesce(p_encodedby, ''))::code;
    v_diet boolean := p_extra IS NOT NULL AND coalesce(btrim(p_medications), '') = '';
    v_other boolean := p_extra IS NOT NULL AND coalesce(btrim(p_medications), '') <> '';
BEGIN
    IF v_idnum = '' THEN
        RAISE EXCEPTION 'Admission number is empty.';
    END IF;
    IF v_user = '' OR NOT station.nurse_is_session_employee(v_user) THEN
        RAISE EXCEPTION 'The user % is not validated on this workstation.', v_user;
    END IF;
    IF v_encodedby <> v_user AND NOT station.nurse_is_session_employee(v_encodedby) THEN
        RAISE EXCEPTION 'The user % is not validated on this workstation.', v_encodedby;
    END IF;
    INSERT INTO station.tbnursedischargeinstructions AS s
        (idnum, instructions, medications, checkupto, checkupinon, otherinstructions, diet, changed, userid,
         encodedby, transdate)
    VALUES (v_idnum, coalesce(p_instructions, ''), coalesce(p_medications, ''), coalesce(p_checkupto, ''),
            coalesce(p_checkupinon, ''), CASE WHEN v_other THEN p_extra ELSE '' END,
            CASE WHEN v_diet THEN p_extra ELSE '' END, coalesce(p_changed, false), v_user, v_encodedby,
            station.getdate())
    ON CONFLICT (idnum) DO UPDATE
       SET instructions = excluded.instructions, medications = excluded.medications,
           checkupto = excluded.checkupto, checkupinon = excluded.checkupinon,
           otherinstructions = CASE WHEN v_other THEN excluded.otherinstructions ELSE s.otherinstructions END,
           diet = CASE WHEN v_diet THEN excluded.diet ELSE s.diet END,
           changed = excluded.changed, userid = excluded.userid, encodedby = excluded.encodedby,
           transdate = excluded.transdate;
END
$$;
