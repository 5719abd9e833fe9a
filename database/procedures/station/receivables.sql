-- The receivable entry's patient search.

-- Whether the station's charges of an admission are on cash basis: a row
-- when its tbpatient2 row holds okeydrav unset (the workstation's own rule).
CREATE OR REPLACE FUNCTION station.sp_nurse_check_patient_if_cashbasis(p_idnum text, p_type text)
    RETURNS TABLE (idnum text)
    LANGUAGE sql STABLE AS
$$
    SELECT rtrim(p2.idnum::text)
      FROM patient_data.tbpatient2 p2
     WHERE p2.idnum::text = btrim(coalesce(p_idnum, ''), ' ')
       AND NOT coalesce(p2.okeydrav, false)
$$;

-- Discharged or billed admissions for late charges: p_type 'A' the
-- in-patients, 'O' the out-patient records; by the start of the last name,
-- or the hospital number or admission number exactly (one criterion is
-- filled; none lists nothing). By name, the newest admission first. cashbasis
-- is 1 under the rule of sp_nurse_check_patient_if_cashbasis.
CREATE OR REPLACE FUNCTION station.sp_get_recievable_nupatient(p_type text, p_lastname text, p_hospnum text,
                                                               p_idnum text)
    RETURNS TABLE ("Hospital #" text, "Admission #" text, "Patient Name" text, "Admission Date" timestamp,
                   "Discharged Date" timestamp, "Billing Date" timestamp, cashbasis integer)
    LANGUAGE plpgsql STABLE AS
$$
DECLARE
    v_type text := upper(btrim(coalesce(p_type, ''), ' '));
    v_last text := btrim(coalesce(p_lastname, ''), ' ');
    v_hosp text := btrim(coalesce(p_hospnum, ''), ' ');
    v_id text := btrim(coalesce(p_idnum, ''), ' ');
BEGIN
    IF v_last = '' AND v_hosp = '' AND v_id = '' THEN
        RETURN;
    END IF;
    RETURN QUERY
    WITH visits AS (
        SELECT a.hospnum, a.idnum, a.admdate, a.dcrdate, a.billingdate
          FROM patient_data.tbpatient a
         WHERE v_type = 'A' AND (a.dcrdate IS NOT NULL OR a.billingdate IS NOT NULL)
        UNION ALL
        SELECT o.hospnum, o.idnum, o.admdate, o.dcrdate, o.billingdate
          FROM patient_data.tboutpatient o
         WHERE v_type = 'O' AND (o.dcrdate IS NOT NULL OR o.billingdate IS NOT NULL)
    )
    SELECT rtrim(v.hospnum::text), rtrim(v.idnum::text),
           btrim(m.lastname, ' ') || ', ' || btrim(m.firstname, ' ') || ' ' || btrim(m.middlename, ' '),
           v.admdate, v.dcrdate, v.billingdate,
           CASE WHEN p2.idnum IS NOT NULL AND NOT coalesce(p2.okeydrav, false) THEN 1 ELSE 0 END
      FROM visits v
      JOIN patient_data.tbmaster m ON m.hospnum = v.hospnum
      LEFT JOIN patient_data.tbpatient2 p2 ON p2.idnum = v.idnum
     WHERE (v_last = '' OR lower(m.lastname) COLLATE "C" LIKE public.like_prefix(v_last))
       AND (v_hosp = '' OR v.hospnum::text = v_hosp)
       AND (v_id = '' OR v.idnum::text = v_id)
     ORDER BY m.lastname, m.firstname, m.middlename, v.admdate DESC, v.idnum;
END
$$;
