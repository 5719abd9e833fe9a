-- Opens ("0") or closes ("1") the oxygen tank of an admission. The charge
-- posting opens one for the tank item; the pipe oxygen dialog switches the
-- pipe on and off. The starting time comes as "mm/dd/yyyy hh:mm:ss AM/PM",
-- the form both callers send. An admission has at most one open tank: a
-- second opening is refused, and closing without an open tank does nothing.
CREATE OR REPLACE FUNCTION station.sp_openclosetank(p_stationid text, p_hospnum text, p_idnum text, p_itemid text,
                                                    p_startingtime text, p_employeecode text, p_switch text)
    RETURNS void
    LANGUAGE plpgsql AS
$$
DECLARE
    v_idnum code := btrim(coalesce(p_idnum, ''))::code;
BEGIN
    IF v_idnum = '' THEN
        RAISE EXCEPTION 'An oxygen tank needs the admission number.';
    END IF;
    -- One switch of an admission at a time, so two stations never open two tanks.
    PERFORM pg_advisory_xact_lock(hashtext('tbopenclosetank:' || upper(v_idnum)));
    CASE btrim(coalesce(p_switch, ''))
    WHEN '0' THEN
        IF EXISTS (SELECT 1 FROM station.tbopenclosetank t WHERE t.idnum = v_idnum AND t.status = 1) THEN
            RAISE EXCEPTION 'Sorry, patient still has an open oxygen tank.';
        END IF;
        INSERT INTO station.tbopenclosetank (idnum, hospnum, itemid, stationid, openingtime, openby, status)
        VALUES (v_idnum, btrim(p_hospnum), btrim(p_itemid), btrim(p_stationid),
                station.nurse_parse_datetime(p_startingtime), btrim(p_employeecode), 1);
    WHEN '1' THEN
        UPDATE station.tbopenclosetank t
           SET status = 0, closingtime = station.getdate(), closeby = btrim(p_employeecode)
         WHERE t.idnum = v_idnum AND t.status = 1;
    ELSE
        RAISE EXCEPTION 'The tank switch "%" is neither 0 (open) nor 1 (close).', p_switch;
    END CASE;
END
$$;
