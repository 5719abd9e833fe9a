-- PhilHealth checks: membership, the 24-hour stay and the PNF list.

-- A row when the admission (in-patient or out-patient) has an eligible
-- PhilHealth membership that had not lapsed on the admission date.
CREATE OR REPLACE FUNCTION station.checkifvalidphicpatient(p_idnum code)
    RETURNS TABLE (idnum code, phicnumber varchar)
    LANGUAGE plpgsql STABLE AS
$$
BEGIN
    RETURN QUERY
    SELECT h.idnum, h.phicnumber
    FROM patient_data.tbpatientphic h
    JOIN (SELECT p.idnum, p.admdate FROM patient_data.tbpatient p WHERE p.idnum = p_idnum
          UNION ALL
          SELECT o.idnum, o.admdate FROM patient_data.tboutpatient o WHERE o.idnum = p_idnum) a
      ON a.idnum = h.idnum
    WHERE h.idnum = p_idnum AND h.eligible
      AND (h.validuntil IS NULL OR h.validuntil >= a.admdate::date)
    LIMIT 1;
END
$$;

-- A row when the stay has lasted 24 hours: from admission to discharge, or
-- to the server's time while the patient is still admitted.
CREATE OR REPLACE FUNCTION station.checkifstayedoneday(p_idnum code)
    RETURNS TABLE (idnum code)
    LANGUAGE plpgsql STABLE AS
$$
BEGIN
    RETURN QUERY
    SELECT a.idnum
    FROM (SELECT p.idnum, p.admdate, p.dcrdate FROM patient_data.tbpatient p WHERE p.idnum = p_idnum
          UNION ALL
          SELECT o.idnum, o.admdate, o.dcrdate FROM patient_data.tboutpatient o WHERE o.idnum = p_idnum) a
    WHERE coalesce(a.dcrdate, station.getdate()) >= a.admdate + interval '24 hours'
    LIMIT 1;
END
$$;

-- A row when the item is on the PNF list of medicines.
CREATE OR REPLACE FUNCTION station.checkifpnf(p_itemid code)
    RETURNS TABLE (itemid code)
    LANGUAGE plpgsql STABLE AS
$$
BEGIN
    RETURN QUERY SELECT n.itemid FROM build_file.tbcopnf n WHERE n.itemid = p_itemid;
END
$$;
