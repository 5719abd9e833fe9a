-- Credit memo print lines. They are kept per workstation (host name) and
-- user, so one station never prints or erases another's lines.

CREATE OR REPLACE FUNCTION inventory.pharma_erasecm(p_strid code, p_stridnum code, p_strrefnum code)
    RETURNS void
    LANGUAGE plpgsql AS
$$
BEGIN
    DELETE FROM inventory.tbinvcmprint c
    WHERE c.hostname = station.host_name() AND c.userid = p_strid
      AND c.idnum = p_stridnum AND c.refnum = p_strrefnum;
END
$$;

CREATE OR REPLACE FUNCTION inventory.pharma_appendcm(p_struserid code, p_strrefnum code, p_strdescription varchar,
                                                     p_intquantity double precision, p_monquantity numeric,
                                                     p_strchargeslip code, p_intqtyissued integer,
                                                     p_stridnum code)
    RETURNS void
    LANGUAGE plpgsql AS
$$
BEGIN
    INSERT INTO inventory.tbinvcmprint (userid, refnum, description, quantity, amount, chargeslip, qtyissued, idnum)
    VALUES (p_struserid, p_strrefnum, left(p_strdescription, 90), p_intquantity, round(p_monquantity, 4),
            p_strchargeslip, p_intqtyissued, p_stridnum);
END
$$;
