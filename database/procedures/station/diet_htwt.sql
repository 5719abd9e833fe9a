-- The chart's diet posting and its height and weight.

-- Posts a diet for an admission: the admission's current diet code and
-- remarks in PATIENT_DATA..tbPatient2 (the row is made when the admission has
-- none yet) and a row of the diet history. p_dietdate is the server's date and
-- time as the window read it, "mm/dd/yyyy hh:mm:ss AM/PM"; the two flags are
-- "Y" or empty.
CREATE OR REPLACE FUNCTION station.nurse_appenddiet(p_idnum text, p_hospnum text, p_dietid text, p_dietdate text,
                                                    p_remarks text, p_postedby text, p_extrameal text,
                                                    p_counceling text)
    RETURNS void
    LANGUAGE plpgsql VOLATILE AS
$$
DECLARE
    v_idnum code := btrim(coalesce(p_idnum, ''))::code;
    v_dietid code := btrim(coalesce(p_dietid, ''))::code;
    v_date timestamp;
BEGIN
    IF v_idnum = '' THEN
        RAISE EXCEPTION 'A diet needs an admission.' USING ERRCODE = 'not_null_violation';
    END IF;
    IF NOT EXISTS (SELECT 1 FROM build_file.tbcodiet d WHERE d.dietid = v_dietid) THEN
        RAISE EXCEPTION 'Diet "%" is not in the diet list.', p_dietid USING ERRCODE = 'foreign_key_violation';
    END IF;
    IF coalesce(p_dietdate, '') !~* '^\s*\d{1,2}/\d{1,2}/\d{4} \d{1,2}:\d{2}:\d{2} (AM|PM)\s*$' THEN
        RAISE EXCEPTION 'The date "%" is not in the form mm/dd/yyyy hh:mm:ss AM/PM.', p_dietdate
            USING ERRCODE = 'invalid_datetime_format';
    END IF;
    v_date := to_timestamp(btrim(p_dietdate), 'MM/DD/YYYY HH12:MI:SS AM')::timestamp;
    INSERT INTO patient_data.tbpatient2 AS p (idnum, dietid, dietremarks)
    VALUES (v_idnum, v_dietid, p_remarks)
    ON CONFLICT (idnum) DO UPDATE SET dietid = excluded.dietid, dietremarks = excluded.dietremarks;
    INSERT INTO station.tbnursediethistory (idnum, hospnum, dietid, dietdate, remarks, postedby, extrameal,
                                            counceling, transdate, hostname)
    VALUES (v_idnum, nullif(btrim(coalesce(p_hospnum, '')), ''), v_dietid, v_date, p_remarks, p_postedby,
            nullif(btrim(coalesce(p_extrameal, '')), ''), nullif(btrim(coalesce(p_counceling, '')), ''),
            station.getdate(), station.host_name());
END
$$;

-- The height (cm) and weight (kg) of an admission, as typed, in the history
-- row that the chart header reads: PATIENT_DATA..tbOutpatientHistory for an
-- out-patient number (ending in "B"), else PATIENT_DATA..tbPatientHistory.
-- An admission without a history row gets one, keyed by the trimmed number.
CREATE OR REPLACE FUNCTION station.sp_nurse_save_patient_htwt(p_idnum text, p_height text, p_weight text)
    RETURNS void
    LANGUAGE plpgsql VOLATILE AS
$$
DECLARE
    v_idnum code := btrim(coalesce(p_idnum, ''))::code;
BEGIN
    IF v_idnum = '' THEN
        RAISE EXCEPTION 'A height and weight need an admission.' USING ERRCODE = 'not_null_violation';
    END IF;
    -- The chart header's own rule for an out-patient number.
    IF upper(right(rtrim(p_idnum), 1)) = 'B' THEN
        INSERT INTO patient_data.tboutpatienthistory AS h (idnum, height, weight)
        VALUES (v_idnum, p_height, p_weight)
        ON CONFLICT (idnum) DO UPDATE SET height = excluded.height, weight = excluded.weight;
    ELSE
        INSERT INTO patient_data.tbpatienthistory AS h (idnum, height, weight)
        VALUES (v_idnum, p_height, p_weight)
        ON CONFLICT (idnum) DO UPDATE SET height = excluded.height, weight = excluded.weight;
    END IF;
END
$$;
