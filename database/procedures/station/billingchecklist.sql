-- The billing checklist of the case-rate discharge order.

DROP FUNCTION IF EXISTS station.sp_nurse_get_patient_billingchecklist(code);

-- The active items in item order, read by position: a column the grid shows
-- the state's picture in, the description, the item number and the state:
-- '2' for an item done at the admission's last send, else the item's default.
CREATE FUNCTION station.sp_nurse_get_patient_billingchecklist(p_idnum code)
    RETURNS TABLE (picture text, description text, itemno integer, state text)
    LANGUAGE sql STABLE AS
$$
    SELECT ''::text, i.description::text, i.itemno,
           CASE WHEN EXISTS (SELECT 1 FROM station.tbnurse_billingchecklist c
                              WHERE c.idnum = btrim(coalesce(p_idnum, ''))::code AND c.itemno = i.itemno)
                THEN '2' ELSE i.defaultstate::text END
      FROM station.tbnursebillingchecklistitem i
     WHERE i.active
     ORDER BY i.itemno
$$;

-- One done item of the admission's checklist, by the send. The item must be
-- in the catalogue and the user the one signed on or one validated in this
-- session, so that no workstation records another's user.
CREATE OR REPLACE FUNCTION station.sp_nurse_save_patient_billingchecklist(p_idnum text, p_itemno integer,
                                                                          p_userid text)
    RETURNS void
    LANGUAGE plpgsql VOLATILE AS
$$
DECLARE
    v_idnum code := btrim(coalesce(p_idnum, ''))::code;
    v_user code := btrim(coalesce(p_userid, ''))::code;
BEGIN
    IF v_idnum = '' THEN
        RAISE EXCEPTION 'No admission number was given for the billing checklist.';
    END IF;
    IF NOT EXISTS (SELECT 1 FROM station.tbnursebillingchecklistitem i WHERE i.itemno = p_itemno) THEN
        RAISE EXCEPTION 'The billing checklist has no item %.', coalesce(p_itemno::text, 'without a number');
    END IF;
    IF NOT station.nurse_is_session_employee(v_user) THEN
        RAISE EXCEPTION 'The user % is not validated on this workstation.', v_user;
    END IF;
    INSERT INTO station.tbnurse_billingchecklist AS c (idnum, itemno, userid, transdate)
    VALUES (v_idnum, p_itemno, v_user, date_trunc('second', station.getdate()))
    ON CONFLICT (idnum, itemno) DO UPDATE SET userid = excluded.userid, transdate = excluded.transdate;
END
$$;
