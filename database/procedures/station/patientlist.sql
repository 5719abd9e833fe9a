-- The patient list and the patient pickers of the station.

-- The patients of this station (mode 'C') or of the whole hospital (any other
-- mode), narrowed by the start of the last name, the hospital number or the
-- admission number (each may be empty). Listed are the admissions and
-- out-patient visits not yet discharged or discharged within the last two
-- days, so that late charges and print-outs can still be done. cashbasis is 1 when the station's charges are on cash basis
-- (a tbpatient2 row whose okeydrav is not set), the same rule as the
-- workstation's own check; cashnote ends in a terminator that the list drops.
CREATE OR REPLACE FUNCTION station.sp_get_nur_patientlist(p_mode text, p_lastname text, p_hospnum text,
                                                          p_idnum text)
    RETURNS TABLE (hospnum text, idnum text, patientname text, admdate timestamp, dcrdate timestamp,
                   billingdate timestamp, cashbasis integer, cashnote text, roomid text, birthdate date)
    LANGUAGE plpgsql STABLE
    -- A few hundred current visits: starting parallel workers costs more than the whole query.
    SET max_parallel_workers_per_gather = 0 AS
$$
DECLARE
    -- The station's codes: "DRA", or "DRAV" at the sites that name it so.
    c_stations CONSTANT public.code[] := ARRAY['DRA', 'DRAV']::public.code[];
    v_since timestamp := date_trunc('day', station.getdate()) - interval '2 days';
    v_last text := btrim(coalesce(p_lastname, ''), ' ');
    v_hosp text := btrim(coalesce(p_hospnum, ''), ' ');
    v_id text := btrim(coalesce(p_idnum, ''), ' ');
BEGIN
    RETURN QUERY
    WITH visits AS (
        SELECT a.hospnum, a.idnum, a.admdate, a.dcrdate, a.billingdate, a.roomid,
               coalesce(a.stationid, r.stationid) AS stationid
        FROM patient_data.tbpatient a
        LEFT JOIN build_file.tbcoroom r ON r.roomid = a.roomid
        WHERE a.dcrdate IS NULL OR a.dcrdate >= v_since
        UNION ALL
        SELECT o.hospnum, o.idnum, o.admdate, o.dcrdate, o.billingdate, NULL::code, o.stationid
        FROM patient_data.tboutpatient o
        WHERE o.dcrdate IS NULL OR o.dcrdate >= v_since
    )
    SELECT rtrim(v.hospnum::text), rtrim(v.idnum::text),
           btrim(m.lastname, ' ') || ', ' || btrim(m.firstname, ' ') || ' ' || btrim(m.middlename, ' '),
           v.admdate, v.dcrdate, v.billingdate,
           CASE WHEN p2.idnum IS NOT NULL AND NOT p2.okeydrav THEN 1 ELSE 0 END,
           CASE WHEN p2.idnum IS NOT NULL AND NOT p2.okeydrav
                THEN 'Cash basis: charges and requests are paid at the cashier first.;' ELSE '' END,
           coalesce(rtrim(v.roomid::text), ''), m.birthdate::date
    FROM visits v
    JOIN patient_data.tbmaster m ON m.hospnum = v.hospnum
    LEFT JOIN patient_data.tbpatient2 p2 ON p2.idnum = v.idnum
    WHERE (upper(coalesce(p_mode, '')) <> 'C' OR v.stationid = ANY (c_stations))
      AND (v_last = '' OR lower(m.lastname) COLLATE "C" LIKE public.like_prefix(v_last))
      AND (v_hosp = '' OR v.hospnum = v_hosp::code)
      AND (v_id = '' OR v.idnum = v_id::code)
    ORDER BY m.lastname, m.firstname, v.admdate, v.idnum;
END
$$;

-- Patients admitted now, for the pickers: mode 'M' the mothers (female
-- in-patients), any other mode every in-patient; by the start of the last
-- name. The fifth and sixth columns are the patient's last and middle names,
-- which the newborn entry takes over as the baby's.
CREATE OR REPLACE FUNCTION station.sp_get_current_patientlist(p_mode text, p_search text)
    RETURNS TABLE (hospnum text, idnum text, patientname text, admdate timestamp, lastname text,
                   middlename text)
    LANGUAGE plpgsql STABLE AS
$$
BEGIN
    RETURN QUERY
    SELECT rtrim(a.hospnum::text), rtrim(a.idnum::text),
           btrim(m.lastname, ' ') || ', ' || btrim(m.firstname, ' ') || ' ' || btrim(m.middlename, ' '),
           a.admdate, btrim(m.lastname, ' ')::text, btrim(m.middlename, ' ')::text
    FROM patient_data.tbpatient a
    JOIN patient_data.tbmaster m ON m.hospnum = a.hospnum
    WHERE a.dcrdate IS NULL
      AND (upper(coalesce(p_mode, '')) <> 'M' OR m.sex = 'F')
      AND lower(m.lastname) COLLATE "C" LIKE public.like_prefix(btrim(coalesce(p_search, ''), ' '))
    ORDER BY m.lastname, m.firstname, a.admdate;
END
$$;

-- The procedures done for a patient over all admissions and out-patient
-- visits: the processed log-book rows of one revenue code ('DR', the
-- operating and delivery room), newest first. The last column is the
-- log-book key.
CREATE OR REPLACE FUNCTION station.sp_get_patient_postedprocedure(p_hospnum code, p_revenueid code)
    RETURNS TABLE (idnum text, datedone timestamp, itemid text, quantity numeric, procedurename text,
                   doneby text, logid bigint)
    LANGUAGE plpgsql STABLE AS
$$
BEGIN
    RETURN QUERY
    SELECT rtrim(l.idnum::text), coalesce(l.processdate, l.requestdate), rtrim(l.itemid::text), trim_scale(l.quantity),
           coalesce(l.description, '')::text,
           coalesce(btrim(e.lastname, ' ') || ', ' || btrim(e.firstname, ' '), rtrim(l.userid::text), ''),
           l.logid
    FROM station.tbnurselogbook l
    LEFT JOIN build_file.tbcoemployee e ON e.employeeid = coalesce(l.processby, l.userid)
    WHERE l.revenueid = p_revenueid AND l.recordstatus = 'X'
      AND l.idnum IN (SELECT a.idnum FROM patient_data.tbpatient a WHERE a.hospnum = p_hospnum
                      UNION ALL
                      SELECT o.idnum FROM patient_data.tboutpatient o WHERE o.hospnum = p_hospnum)
    ORDER BY coalesce(l.processdate, l.requestdate) DESC, l.logid DESC;
END
$$;
