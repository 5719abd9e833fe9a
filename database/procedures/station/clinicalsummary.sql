-- The reads of the clinical summary. Dates leave as the text the chart shows,
-- "mm/dd/yyyy hh:mm:ss AM/PM", so no time-zone conversion can move them.

-- The patient's admissions and out-patient records admitted on or before the
-- day of p_date, newest first.
CREATE OR REPLACE FUNCTION station.nurse_get_confinementperiod(p_hospnum text, p_date timestamp)
    RETURNS TABLE ("Admision No." text, "Admision Date/Time" text, "Discharged Date/Time" text, "Room" text)
    LANGUAGE sql STABLE AS
$$
    SELECT btrim(c.idnum), to_char(c.admdate, 'MM/DD/YYYY HH12:MI:SS AM'),
           to_char(c.dcrdate, 'MM/DD/YYYY HH12:MI:SS AM'), btrim(c.room)
      FROM (SELECT idnum, admdate, dcrdate, roomid::text AS room FROM patient_data.tbpatient
             WHERE hospnum = p_hospnum::code
            UNION ALL
            SELECT idnum, admdate, dcrdate, 'ER/OPD' FROM patient_data.tboutpatient
             WHERE hospnum = p_hospnum::code) c
     WHERE c.admdate < p_date::date + 1
     ORDER BY c.admdate DESC, c.idnum DESC
$$;

-- The medicines issued to an admission: the stock-card issues of drugs.
CREATE OR REPLACE FUNCTION station.nurse_get_confinementmedicines(p_idnum text)
    RETURNS TABLE ("TransDate" text, "Drug Name" text, "Dosage" text, "Quantity" text)
    LANGUAGE sql STABLE AS
$$
    SELECT to_char(s.transdate, 'MM/DD/YYYY'), coalesce(i.description, s.itemid)::text, s.dosage::text,
           trim_scale(-s.quantity)::text
      FROM inventory.tbinvstockcard s
      JOIN inventory.tbinvmaster i ON i.itemid = s.itemid
     WHERE s.idnum = p_idnum::code AND s.quantity < 0 AND coalesce(i.isdrug, true)
       AND coalesce(s.creditmemonum, '') = ''
     ORDER BY s.transdate, s.id
$$;

-- The results of one radiology kind: "2" x-ray, "3" ultrasound, "4" CT; any
-- other kind gives no rows.
CREATE OR REPLACE FUNCTION station.nurse_get_confinementexams(p_idnum text, p_kind text)
    RETURNS TABLE ("Examination" text, "Exam. Date" text, "Interpretation" text)
    LANGUAGE plpgsql STABLE AS
$$
BEGIN
    CASE btrim(p_kind)
    WHEN '2' THEN
        RETURN QUERY SELECT r.examination::text, to_char(r.examdate, 'MM/DD/YYYY HH12:MI:SS AM'), r.interpretation
                       FROM radiology.tbxrresult r WHERE r.idnum = p_idnum::code ORDER BY r.examdate, r.requestnum;
    WHEN '3' THEN
        RETURN QUERY SELECT r.examination::text, to_char(r.examdate, 'MM/DD/YYYY HH12:MI:SS AM'), r.interpretation
                       FROM radiology.tbulresult r WHERE r.idnum = p_idnum::code ORDER BY r.examdate, r.requestnum;
    WHEN '4' THEN
        RETURN QUERY SELECT r.examination::text, to_char(r.examdate, 'MM/DD/YYYY HH12:MI:SS AM'), r.interpretation
                       FROM radiology.tbctresult r WHERE r.idnum = p_idnum::code ORDER BY r.examdate, r.requestnum;
    ELSE
        RETURN;
    END CASE;
END
$$;

-- The medicines posted to an admission. It only reads; the summary runs it
-- for the chart's own admission and uses nothing of its rows.
CREATE OR REPLACE FUNCTION station.nurse_getpostedmedicines(p_idnum text)
    RETURNS TABLE ("TransDate" text, "Drug Name" text, "Dosage" text, "Quantity" text)
    LANGUAGE sql STABLE AS
$$
    SELECT * FROM station.nurse_get_confinementmedicines(p_idnum)
$$;
