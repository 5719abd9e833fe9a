-- The pharmacy and central supply requests of an admission for the reprint of
-- their request forms. Each save of a request window gives its lines one
-- request key; the reprint lists the saves, then the lines of one of them.
-- Called with the mode the window passes: 1 with no key for the list, 0 with
-- a key for the lines; each form answers nothing for the other mode.

-- One row per save of that revenue kind, newest first: when it was requested,
-- the requesting nurse, its number of lines and its key.
CREATE OR REPLACE FUNCTION station.getrequestbyrevenueid(p_revenueid text, p_idnum text, p_mode integer)
    RETURNS TABLE (daterequested timestamp, requestingnurse text, items integer, requestkey text)
    LANGUAGE plpgsql STABLE AS
$$
BEGIN
    IF p_mode IS DISTINCT FROM 1 THEN
        RETURN;
    END IF;
    RETURN QUERY
    SELECT min(l.requestdate),
           coalesce(max(btrim(e.lastname, ' ') || ', ' || btrim(e.firstname, ' ')), max(rtrim(l.userid::text)), ''),
           count(*)::integer,
           l.requestkey::text
      FROM station.tbnurselogbook l
      LEFT JOIN build_file.tbcoemployee e ON e.employeeid = l.userid
     WHERE l.idnum = btrim(p_idnum)::code AND l.revenueid = btrim(p_revenueid)::code
       AND coalesce(btrim(l.requestkey), '') <> ''
     GROUP BY l.requestkey
     ORDER BY max(l.requestdate) DESC, max(l.logid) DESC;
END
$$;

-- The lines of the save with that key, in the order they were written: code,
-- description, frequency (the dosage code), quantity and remarks.
CREATE OR REPLACE FUNCTION station.getrequestbyrevenueid(p_revenueid text, p_idnum text, p_mode integer,
                                                         p_key text)
    RETURNS TABLE (code text, description text, frequency text, quantity numeric, remarks text)
    LANGUAGE plpgsql STABLE AS
$$
BEGIN
    IF p_mode IS DISTINCT FROM 0 THEN
        RETURN;
    END IF;
    RETURN QUERY
    SELECT rtrim(l.itemid::text), coalesce(l.description, '')::text, coalesce(l.dosage, '')::text,
           trim_scale(l.quantity), coalesce(l.remarks, '')::text
      FROM station.tbnurselogbook l
     WHERE l.idnum = btrim(p_idnum)::code AND l.revenueid = btrim(p_revenueid)::code
       AND l.requestkey = btrim(coalesce(p_key, ''))
     ORDER BY l.logid;
END
$$;
