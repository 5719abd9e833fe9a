-- The fluid intake and output sheet: a column's row replaced in one step.

-- Replaces the row of sheet p_idnum, date p_dateentered ("mm/dd/yyyy") and
-- column p_shift with the values given, recorded by p_nurseid at the server's
-- time and the workstation's name. One statement: two workstations saving the
-- same column leave one row, the later save's.
CREATE OR REPLACE FUNCTION station.nurse_replace_fluidshift(p_idnum text, p_dateentered text, p_shift text,
                                                            p_oral text, p_parenteral text, p_inputtotal text,
                                                            p_urine text, p_drainage text, p_others text,
                                                            p_outputtotal text, p_nurseid text)
    RETURNS void
    LANGUAGE plpgsql VOLATILE AS
$$
DECLARE
    v_date date;
BEGIN
    IF btrim(coalesce(p_idnum, '')) = '' THEN
        RAISE EXCEPTION 'A fluid sheet needs a patient.' USING ERRCODE = 'not_null_violation';
    END IF;
    IF btrim(coalesce(p_shift, '')) NOT IN ('0', '1', '2', '3') THEN
        RAISE EXCEPTION 'The fluid sheet has no column "%".', p_shift USING ERRCODE = 'invalid_parameter_value';
    END IF;
    IF coalesce(p_dateentered, '') !~ '^\s*\d{1,2}/\d{1,2}/\d{4}\s*$' THEN
        RAISE EXCEPTION 'The date "%" is not in the form mm/dd/yyyy.', p_dateentered
            USING ERRCODE = 'invalid_datetime_format';
    END IF;
    v_date := to_date(btrim(p_dateentered), 'MM/DD/YYYY');
    INSERT INTO station.tbnursefluid AS f (idnum, dateentered, shift, oral, parenteral, inputtotal, urine, drainage,
                                           others, outputtotal, nurseid, transdate, hostname)
    VALUES (btrim(p_idnum), v_date, btrim(p_shift), p_oral, p_parenteral, p_inputtotal, p_urine, p_drainage,
            p_others, p_outputtotal, btrim(p_nurseid), station.getdate(), station.host_name())
    ON CONFLICT ON CONSTRAINT tbnursefluid_key DO UPDATE
        SET oral = excluded.oral, parenteral = excluded.parenteral, inputtotal = excluded.inputtotal,
            urine = excluded.urine, drainage = excluded.drainage, others = excluded.others,
            outputtotal = excluded.outputtotal, nurseid = excluded.nurseid, transdate = excluded.transdate,
            hostname = excluded.hostname;
END
$$;
