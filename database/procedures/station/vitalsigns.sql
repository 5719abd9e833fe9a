-- Vital signs: the protocol intervals, the new set, the monitoring marker and
-- the list of kind "4" of the request service.

-- How long after a set the next one is due, by protocol number ("1" to "8");
-- Null for any other number.
CREATE OR REPLACE FUNCTION station.nurse_vitalsigns_interval(p_procitemid text)
    RETURNS interval
    LANGUAGE plpgsql IMMUTABLE AS
$$
BEGIN
    RETURN CASE btrim(coalesce(p_procitemid, ''))
               WHEN '1' THEN interval '8 hours'
               WHEN '2' THEN interval '1 hour'
               WHEN '3' THEN interval '2 hours'
               WHEN '4' THEN interval '4 hours'
               WHEN '5' THEN interval '15 minutes'
               WHEN '6' THEN interval '30 minutes'
               WHEN '7' THEN interval '5 minutes'
               WHEN '8' THEN interval '10 minutes'
           END;
END
$$;

-- "mm/dd/yyyy hh:mm:ss AM/PM" read as the local time it names: no zone is
-- applied, so the time picked is the time stored whatever the session's zone.
CREATE OR REPLACE FUNCTION station.nurse_parse_datetime(p_text text)
    RETURNS timestamp
    LANGUAGE plpgsql IMMUTABLE AS
$$
DECLARE
    m text[];
    hh integer;
BEGIN
    m := regexp_match(btrim(coalesce(p_text, '')),
                      '^(\d{1,2})/(\d{1,2})/(\d{4}) +(\d{1,2}):(\d{2}):(\d{2}) *([AaPp][Mm])$');
    IF m IS NULL THEN
        RAISE EXCEPTION 'The date and time "%" is not in the form mm/dd/yyyy hh:mm:ss AM/PM.', p_text
            USING ERRCODE = 'invalid_datetime_format';
    END IF;
    hh := m[4]::integer;
    IF hh < 1 OR hh > 12 THEN
        RAISE EXCEPTION 'The date and time "%" has no such hour.', p_text USING ERRCODE = 'invalid_datetime_format';
    END IF;
    hh := hh % 12 + CASE WHEN upper(m[7]) = 'PM' THEN 12 ELSE 0 END;
    RETURN make_timestamp(m[3]::integer, m[1]::integer, m[2]::integer, hh, m[5]::integer, m[6]::double precision);
END
$$;

-- A new set of vital signs; returns its transaction number.
CREATE OR REPLACE FUNCTION station.nurse_updatevitalsigns(p_idnum text, p_transdate text, p_bp text,
                                                          p_temperature text, p_pulserate text, p_resprate text,
                                                          p_userid text, p_o2sat text, p_protocol text,
                                                          p_procitemid text, p_remarks text, p_remarks2 text)
    RETURNS bigint
    LANGUAGE plpgsql VOLATILE AS
$$
DECLARE
    v_transnum bigint;
BEGIN
    IF btrim(coalesce(p_idnum, '')) = '' THEN
        RAISE EXCEPTION 'A set of vital signs needs an admission number.' USING ERRCODE = 'not_null_violation';
    END IF;
    INSERT INTO station.tbnursevitalsigns (idnum, transdate, bp, temperature, pulserate, resprate, ninitial, o2sat,
                                           protocol, procitemid, remarks, remarks2)
    VALUES (btrim(p_idnum), station.nurse_parse_datetime(p_transdate), p_bp, p_temperature, p_pulserate,
            p_resprate, btrim(p_userid), p_o2sat, p_protocol, p_procitemid, p_remarks, p_remarks2)
    RETURNING transnum INTO v_transnum;
    RETURN v_transnum;
END
$$;

-- The station's monitoring marker of the admission: the latest set, who took
-- it, its protocol, the status given and, from the protocol, when the next
-- set is due (counted from the server's time of the save).
CREATE OR REPLACE FUNCTION station.sp_update_markerformonitor(p_idnum text, p_bp text, p_temperature text,
                                                              p_pulserate text, p_resprate text, p_userid text,
                                                              p_protocol text, p_procitemid text, p_status text)
    RETURNS void
    LANGUAGE plpgsql VOLATILE AS
$$
DECLARE
    v_now timestamp := station.getdate();
BEGIN
    INSERT INTO station.tbnursemonitormarker AS m (idnum, bp, temperature, pulserate, resprate, userid, protocol,
                                                   procitemid, status, lastdone, nextdue)
    VALUES (btrim(p_idnum), p_bp, p_temperature, p_pulserate, p_resprate, btrim(p_userid), p_protocol,
            p_procitemid, p_status, v_now, v_now + station.nurse_vitalsigns_interval(p_procitemid))
    ON CONFLICT (idnum) DO UPDATE
        SET bp = excluded.bp, temperature = excluded.temperature, pulserate = excluded.pulserate,
            resprate = excluded.resprate, userid = excluded.userid, protocol = excluded.protocol,
            procitemid = excluded.procitemid, status = excluded.status, lastdone = excluded.lastdone,
            nextdue = excluded.nextdue;
END
$$;

-- The admission's sets for the chart's list, newest first. The encoder is the
-- recorder's name, or the user ID when no employee matches.
CREATE OR REPLACE FUNCTION station.nurse_get_vitalsigns(p_idnum code)
RETURNS TABLE ("Date / Time" text, "BLOOD PRESSURE" text, "Temperature" text, "RESPIRATORY RATE" text,
               "Pulse RATE" text, "Oxygen Saturation" text, "Encoder" text, "ItemID" text, "Protocol" text,
               "Remarks" text, "Remarks2" text, "ScheduleTime" text, "TransNum" text)
LANGUAGE sql STABLE AS
$$
    SELECT to_char(v.transdate, 'MM/DD/YYYY HH12:MI:SS AM'),
           v.bp,
           v.temperature,
           v.resprate,
           v.pulserate,
           v.o2sat,
           coalesce(nullif(trim(e.lastname || ', ' || e.firstname), ','), btrim(v.ninitial::text)),
           v.procitemid,
           v.protocol,
           v.remarks,
           v.remarks2,
           to_char(v.transdate + station.nurse_vitalsigns_interval(v.procitemid), 'MM/DD/YYYY HH12:MI:SS AM'),
           v.transnum::text
      FROM station.tbnursevitalsigns v
      LEFT JOIN build_file.tbcoemployee e ON e.employeeid = v.ninitial
     WHERE v.idnum = btrim(p_idnum)
     ORDER BY v.transdate DESC, v.transnum DESC
$$;
