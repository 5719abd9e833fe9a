-- The billing transactions and the CDF of a patient, as the CDF view reads
-- them. A transaction is a bill line with its revenue code's debit/credit mark
-- and ledger group; payments, discounts and CDF payments are bill lines of
-- their own revenue codes.

-- The transactions of an in-patient admission. The second argument is kept
-- for the callers' argument list and not used.
CREATE OR REPLACE FUNCTION billing.sp_billing_search_for_patient_transactions_marbek(p_idnum text, p_reserved text)
    RETURNS TABLE (revenueid text, itemid text, drcr text, lgrp text, amount numeric)
    LANGUAGE sql STABLE AS
$$
    SELECT b.revenueid::text, b.itemid::text, r.drcr::text, r.lgrp::text, b.amount
      FROM billing.tbbilldailybill b
      LEFT JOIN build_file.tbcorevenuecode r ON r.revenueid = b.revenueid
     WHERE b.idnum = btrim(coalesce(p_idnum, ''))::code
     ORDER BY b.transdate, b.id
$$;

-- The same rows for an out-patient record: its out-patient bill lines and any
-- line billed to the record in the daily bill. The first argument is kept for
-- the callers' argument list and not used.
CREATE OR REPLACE FUNCTION billing.sp_billing_search_for_patient_transactions_marbek_consolidated(p_reserved text,
                                                                                                 p_idnum text)
    RETURNS TABLE (revenueid text, itemid text, drcr text, lgrp text, amount numeric)
    LANGUAGE sql STABLE AS
$$
    SELECT t.revenueid::text, t.itemid::text, r.drcr::text, r.lgrp::text, t.amount
      FROM (SELECT o.id, 1 AS kind, o.revenueid, o.itemid, o.amount, o.transdate
              FROM billing.tbbillopdailyout o
             WHERE o.idnum = btrim(coalesce(p_idnum, ''))::code
            UNION ALL
            SELECT b.id, 2, b.revenueid, b.itemid, b.amount, b.transdate
              FROM billing.tbbilldailybill b
             WHERE b.idnum = btrim(coalesce(p_idnum, ''))::code) t
      LEFT JOIN build_file.tbcorevenuecode r ON r.revenueid = t.revenueid
     ORDER BY t.transdate, t.kind, t.id
$$;

-- The CDF applied to the patient's settled bills: one row with the sum, no
-- row when none was ever applied.
CREATE OR REPLACE FUNCTION billing.sp_pars_get_utilizedcdf(p_hospnum text)
    RETURNS TABLE (amount numeric)
    LANGUAGE sql STABLE AS
$$
    SELECT sum(u.amount)
      FROM billing.tbparscdfutilized u
     WHERE u.hospnum = btrim(coalesce(p_hospnum, ''))::code
     GROUP BY u.hospnum
$$;
