-- The laboratory's side of the chart's save: direct charging of the
-- admission's laboratory orders and the request form of one save.

CREATE OR REPLACE FUNCTION laboratory.lab_nursecharging2(p_idnum text)
    RETURNS void LANGUAGE plpgsql VOLATILE AS
$$ BEGIN PERFORM station.nurse_charge_department(p_idnum, NULL, 'LB'); END $$;

-- Empties the user's rows of the request form.
CREATE OR REPLACE FUNCTION laboratory.lab_cleanup_tblabrequestform(p_userid text)
    RETURNS void
    LANGUAGE plpgsql VOLATILE AS
$$
BEGIN
    DELETE FROM laboratory.tblabrequestform WHERE userid = btrim(p_userid)::code;
END
$$;

CREATE OR REPLACE FUNCTION laboratory.lab_saverequestform(p_sourcetype text, p_examid text, p_specimenid text,
                                                          p_userid text, p_sectionid text, p_requestedby text,
                                                          p_stat text, p_accountnum text, p_requestnum text,
                                                          p_doctorid text, p_requestdate text, p_encodedby text)
    RETURNS void
    LANGUAGE plpgsql VOLATILE AS
$$
BEGIN
    INSERT INTO laboratory.tblabrequestform (sourcetype, examid, specimenid, userid, sectionid, requestedby, stat,
                                             accountnum, requestnum, doctorid, requestdate, encodedby)
    VALUES (p_sourcetype, p_examid, p_specimenid, btrim(p_userid), p_sectionid, p_requestedby, p_stat, p_accountnum,
            p_requestnum, p_doctorid, station.nurse_parse_datetext(p_requestdate), p_encodedby);
END
$$;
