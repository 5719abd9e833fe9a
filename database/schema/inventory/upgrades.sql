-- INVENTORY: upgrade steps of stored stock-card lines (public.nurse_schema_upgrades).

-- One sign on the stock card: an issue is a negative quantity, a receipt or a
-- return a positive one. Post Charges once stored its issues positive and
-- their revocations negative, each with an amount of the same sign, where
-- every other writer holds an issue negative beside a positive amount. Its
-- lines (written by an employee, not a credit memo, quantity and amount of
-- one sign) are negated once.
DO $$
BEGIN
    IF EXISTS (SELECT 1 FROM public.nurse_schema_upgrades WHERE name = 'stockcard-issues-negative') THEN
        RETURN;
    END IF;
    UPDATE inventory.tbinvstockcard s
       SET quantity = -s.quantity
     WHERE s.quantity * s.amount > 0 AND s.userid IS NOT NULL AND coalesce(btrim(s.creditmemonum), '') = '';
    INSERT INTO public.nurse_schema_upgrades (name) VALUES ('stockcard-issues-negative');
END
$$;
