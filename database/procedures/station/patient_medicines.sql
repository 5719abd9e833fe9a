-- Brings the admission's list of issued medicines up to date with the log
-- book: a processed pharmacy request gains its row, a row follows its
-- request's quantities, and the row of a request revoked since goes.
-- What the nurse recorded on a row (from the patient, order date) is kept.
-- Each row names the stock-card line the pharmacy issued its request on,
-- once there is one.
CREATE OR REPLACE FUNCTION station.sp_nurse_insertmedicines_into_tbnursepatientmedicines(p_idnum text)
    RETURNS void
    LANGUAGE plpgsql VOLATILE AS
$$
DECLARE
    v_idnum code := btrim(coalesce(p_idnum, ''))::code;
BEGIN
    IF v_idnum = '' THEN
        RETURN;
    END IF;
    DELETE FROM station.tbnursepatientmedicines m
     WHERE m.idnum = v_idnum
       AND EXISTS (SELECT 1 FROM station.tbnurselogbook l
                    WHERE l.idnum = m.idnum AND l.requestnum = m.requestnum AND l.recordstatus = 'R');
    INSERT INTO station.tbnursepatientmedicines (idnum, requestnum, itemid, drugname, frequency, quantity,
                                                 qtyadministered)
    SELECT l.idnum, l.requestnum, l.itemid, l.description, nullif(btrim(l.dosage), ''), l.quantity,
           l.qtyadministered
      FROM station.tbnurselogbook l
     WHERE l.idnum = v_idnum AND l.revenueid = 'PH' AND l.recordstatus = 'X'
    ON CONFLICT (idnum, requestnum) DO UPDATE
       SET quantity = excluded.quantity, qtyadministered = excluded.qtyadministered,
           frequency = excluded.frequency, drugname = excluded.drugname;
    UPDATE station.tbnursepatientmedicines m
       SET sequencenumber = c.sequencenumber, refnum = c.refnum
      FROM (SELECT DISTINCT ON (s.requestnum, s.itemid) s.requestnum, s.itemid, s.sequencenumber, s.refnum
              FROM inventory.tbinvstockcard s
             WHERE s.idnum = v_idnum AND s.requestnum IS NOT NULL AND coalesce(btrim(s.creditmemonum), '') = ''
             ORDER BY s.requestnum, s.itemid, s.sequencenumber) c
     WHERE m.idnum = v_idnum AND c.requestnum = m.requestnum AND c.itemid = m.itemid
       AND m.sequencenumber IS DISTINCT FROM c.sequencenumber;
END
$$;
