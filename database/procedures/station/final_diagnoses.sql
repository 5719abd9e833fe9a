-- The final diagnoses of an admission as the case-rate discharge order's
-- diagnosis grid shows them: one row a stored diagnosis, in its order, the
-- ICD-10 code first. The grid's further columns (RVS code, description, RUV
-- points, package, fees, operation date) are the window's to fill; nothing of
-- them is stored with a diagnosis, so they come empty and the grid keeps its
-- own headings.
DROP FUNCTION IF EXISTS station.nurse_geticddiagnosis(code);

CREATE FUNCTION station.nurse_geticddiagnosis(p_idnum code)
    RETURNS TABLE ("ICD" text, "RVS Code" text, "Description/Diagnosis" text, "RUV Pts." text,
                   "Case Rate/Subgroup" text, "Hosp. Fee" text, "Prof. Fee" text, "Operation Date" text)
    LANGUAGE sql STABLE AS
$$
    SELECT btrim(d.diagnosisid), '', '', '', '', '', '', ''
      FROM patient_data.tbpatientdiagnosis d
     WHERE d.idnum = p_idnum
     ORDER BY d.ordernumber NULLS LAST, d.lineid
$$;
