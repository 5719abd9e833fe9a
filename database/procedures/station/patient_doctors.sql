-- The admission's seventeen doctors as the doctors window shows and saves
-- them: slots 0 and 1 attending doctors 1 and 2, slots 2 to 4 attending
-- doctors 3 to 5, slot 5 the admitting and slot 6 the referring doctor,
-- slots 7 to 16 attending doctors 6 to 15.

-- True when the station's parameter NurseHas3rd4thDxFields is set: attending
-- doctors 3 to 5 stand in attendingdr3 to attendingdr5, else in attendingdr5
-- to attendingdr7.
CREATE OR REPLACE FUNCTION station.nurse_has_3rd4th_dx_fields()
    RETURNS boolean
    LANGUAGE sql STABLE AS
$$
    SELECT EXISTS (SELECT 1 FROM station.tbnursesetup s
                    WHERE s.status = '1' AND s.field = 'NurseHas3rd4thDxFields' AND s.value = '1')
$$;

-- "Last, First Middle" of a doctor code; "" for no code, the separators
-- alone for a code without a doctor row.
CREATE OR REPLACE FUNCTION station.nurse_doctor_name(p_code text)
    RETURNS text
    LANGUAGE sql STABLE AS
$$
    SELECT CASE WHEN coalesce(btrim(p_code), '') = '' THEN ''
                ELSE coalesce((SELECT concat(btrim(d.lastname), ', ', btrim(d.firstname), ' ', btrim(d.middlename))
                                 FROM build_file.tbcodoctor d WHERE d.doctorid = p_code::code), ', ' || ' ')
           END
$$;

DROP FUNCTION IF EXISTS station.nurse_loadpxdoctors(text);

-- Attending doctors 3 to 15 of the admission with their names; no row for
-- an unknown admission.
CREATE FUNCTION station.nurse_loadpxdoctors(p_idnum text)
    RETURNS TABLE ("ADr3Code" text, "ADr3Name" text,
                  "ADr4Code" text, "ADr4Name" text,
                  "ADr5Code" text, "ADr5Name" text,
                  "ADr6Code" text, "ADr6Name" text,
                  "ADr7Code" text, "ADr7Name" text,
                  "ADr8Code" text, "ADr8Name" text,
                  "ADr9Code" text, "ADr9Name" text,
                  "ADr10Code" text, "ADr10Name" text,
                  "ADr11Code" text, "ADr11Name" text,
                  "ADr12Code" text, "ADr12Name" text,
                  "ADr13Code" text, "ADr13Name" text,
                  "ADr14Code" text, "ADr14Name" text,
                  "ADr15Code" text, "ADr15Name" text)
    LANGUAGE plpgsql STABLE AS
$$
DECLARE
    p patient_data.tbpatient%ROWTYPE;
    c text[] := array_fill(''::text, ARRAY[13]);
    r record;
BEGIN
    SELECT * INTO p FROM patient_data.tbpatient t WHERE t.idnum = btrim(coalesce(p_idnum, ''))::code;
    IF NOT FOUND THEN
        RETURN;
    END IF;
    IF station.nurse_has_3rd4th_dx_fields() THEN
        c[1] := coalesce(btrim(p.attendingdr3), ''); c[2] := coalesce(btrim(p.attendingdr4), '');
        c[3] := coalesce(btrim(p.attendingdr5), '');
    ELSE
        c[1] := coalesce(btrim(p.attendingdr5), ''); c[2] := coalesce(btrim(p.attendingdr6), '');
        c[3] := coalesce(btrim(p.attendingdr7), '');
    END IF;
    FOR r IN SELECT d.position, d.doctorid FROM patient_data.tbpatientdoctors d WHERE d.idnum = p.idnum LOOP
        c[r.position - 2] := btrim(r.doctorid);
    END LOOP;
    RETURN QUERY
    SELECT c[1], station.nurse_doctor_name(c[1]),
           c[2], station.nurse_doctor_name(c[2]),
           c[3], station.nurse_doctor_name(c[3]),
           c[4], station.nurse_doctor_name(c[4]),
           c[5], station.nurse_doctor_name(c[5]),
           c[6], station.nurse_doctor_name(c[6]),
           c[7], station.nurse_doctor_name(c[7]),
           c[8], station.nurse_doctor_name(c[8]),
           c[9], station.nurse_doctor_name(c[9]),
           c[10], station.nurse_doctor_name(c[10]),
           c[11], station.nurse_doctor_name(c[11]),
           c[12], station.nurse_doctor_name(c[12]),
           c[13], station.nurse_doctor_name(c[13]);
END
$$;

DROP FUNCTION IF EXISTS station.sp_nurse_update_patient_doctors(text, text, text, text, text, text, text, text, text, text, text, text, text, text, text, text, text, text);

-- Saves the seventeen slots (codes trimmed by the caller; "" for none) and
-- stamps, in station.tbupdatedrlogs, the doctor of each slot whose code
-- changed. An unknown admission is refused.
CREATE FUNCTION station.sp_nurse_update_patient_doctors(p_idnum text, p_dr0 text, p_dr1 text, p_dr2 text, p_dr3 text, p_dr4 text, p_dr5 text, p_dr6 text, p_dr7 text, p_dr8 text, p_dr9 text, p_dr10 text, p_dr11 text, p_dr12 text, p_dr13 text, p_dr14 text, p_dr15 text, p_dr16 text)
    RETURNS void
    LANGUAGE plpgsql AS
$$
DECLARE
    v_id code := btrim(coalesce(p_idnum, ''))::code;
    v_mid boolean := station.nurse_has_3rd4th_dx_fields();
    v_new text[] := ARRAY[p_dr0, p_dr1, p_dr2, p_dr3, p_dr4, p_dr5, p_dr6, p_dr7, p_dr8, p_dr9, p_dr10, p_dr11, p_dr12, p_dr13, p_dr14, p_dr15, p_dr16];
    -- The tbupdatedrlogs column of each slot.
    v_col int[] := ARRAY[1, 2, 3, 4, 5, 16, 17, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15];
    v_old text[];
    v_stamps text[] := ARRAY[]::text[];
    p patient_data.tbpatient%ROWTYPE;
BEGIN
    SELECT * INTO p FROM patient_data.tbpatient t WHERE t.idnum = v_id FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'The admission % is not found.', v_id USING ERRCODE = 'no_data_found';
    END IF;
    FOR i IN 1..17 LOOP
        v_new[i] := coalesce(v_new[i], '');
    END LOOP;
    v_old := ARRAY[p.attendingdr1, p.attendingdr2,
                   CASE WHEN v_mid THEN p.attendingdr3 ELSE p.attendingdr5 END,
                   CASE WHEN v_mid THEN p.attendingdr4 ELSE p.attendingdr6 END,
                   CASE WHEN v_mid THEN p.attendingdr5 ELSE p.attendingdr7 END,
                   p.admittingdr, p.referringdr]::text[]
             || ARRAY(SELECT coalesce((SELECT d.doctorid::text FROM patient_data.tbpatientdoctors d
                                        WHERE d.idnum = v_id AND d.position = g), '')
                        FROM generate_series(6, 15) g ORDER BY g);
    FOR i IN 1..17 LOOP
        IF coalesce(v_old[i], '') COLLATE "C" <> v_new[i] COLLATE "C" THEN
            v_stamps := v_stamps || format('%I = station.getdate()', 'dr' || v_col[i]);
        END IF;
    END LOOP;

    -- Slots 2 to 4 in attendingdr3 to 5, or in attendingdr5 to 7.
    UPDATE patient_data.tbpatient
       SET attendingdr1 = nullif(v_new[1], ''), attendingdr2 = nullif(v_new[2], ''),
           attendingdr3 = CASE WHEN v_mid THEN nullif(v_new[3], '') ELSE attendingdr3 END,
           attendingdr4 = CASE WHEN v_mid THEN nullif(v_new[4], '') ELSE attendingdr4 END,
           attendingdr5 = nullif(CASE WHEN v_mid THEN v_new[5] ELSE v_new[3] END, ''),
           attendingdr6 = CASE WHEN v_mid THEN attendingdr6 ELSE nullif(v_new[4], '') END,
           attendingdr7 = CASE WHEN v_mid THEN attendingdr7 ELSE nullif(v_new[5], '') END,
           admittingdr = nullif(v_new[6], ''), referringdr = nullif(v_new[7], '')
     WHERE idnum = v_id;
    DELETE FROM patient_data.tbpatientdoctors WHERE idnum = v_id;
    INSERT INTO patient_data.tbpatientdoctors (idnum, position, doctorid)
    SELECT v_id, g, v_new[g + 2] FROM generate_series(6, 15) g WHERE v_new[g + 2] <> '';

    IF cardinality(v_stamps) > 0 THEN
        INSERT INTO station.tbupdatedrlogs (idnum) VALUES (v_id) ON CONFLICT (idnum) DO NOTHING;
        EXECUTE format('UPDATE station.tbupdatedrlogs SET %s WHERE idnum = $1', array_to_string(v_stamps, ', '))
            USING v_id;
    END IF;
END
$$;
