-- The requests that the stations send the hemodialysis unit. The arguments
-- are texts in the order the unit's own programs share.

-- A new request, pending until the unit takes it. Dates arrive as
-- "mm/dd/yyyy hh:mm:ss AM/PM"; returns the request's key.
CREATE OR REPLACE FUNCTION hemodialysis.sp_save_hemodialysis_request(
    p_hospnum text, p_idnum text, p_transdate text, p_ward text, p_room text, p_classification text,
    p_hemodate text, p_duration text, p_accesstype text, p_dialyzer text, p_consultant text, p_resident text,
    p_diagnosis text, p_dialysate text, p_heparin text, p_others text, p_protaminesulfate text,
    p_transactiontype text, p_patienttype text)
    RETURNS integer
    LANGUAGE plpgsql AS
$$
DECLARE
    v_key integer;
BEGIN
    IF coalesce(btrim(p_idnum), '') = '' OR coalesce(btrim(p_hospnum), '') = '' THEN
        RAISE EXCEPTION 'A hemodialysis request needs the admission and hospital number.';
    END IF;
    INSERT INTO hemodialysis.tbhemo_communication
        (hospnum, idnum, transdate, wardid, roomid, classification, hemodate, duration, accesstype, dialyzerid,
         consultant, resident, diagnosis, dialysate, heparin, others, protaminesulfate, transactiontype,
         patienttype, recordstatus)
    VALUES (btrim(p_hospnum), btrim(p_idnum), station.nurse_parse_datetime(p_transdate), nullif(btrim(p_ward), ''),
            nullif(btrim(p_room), ''), nullif(btrim(p_classification), ''), station.nurse_parse_datetime(p_hemodate),
            p_duration, p_accesstype, nullif(btrim(p_dialyzer), ''), nullif(btrim(p_consultant), ''),
            nullif(btrim(p_resident), ''), p_diagnosis, p_dialysate, p_heparin, p_others, p_protaminesulfate,
            p_transactiontype, p_patienttype, NULL)
    RETURNING requestid INTO v_key;
    RETURN v_key;
END
$$;

-- The requests sent from a station's wards, newest first. Column 2 is the
-- key that the revocation takes.
CREATE OR REPLACE FUNCTION hemodialysis.sp_get_hemodialysis_request(p_stationid text)
    RETURNS TABLE ("Adm. No." text, "Request No." text, "Patient" text, "Hemodialysis Date" text,
                   "Dialyzer" text, "Access" text, "Status" text, "Consultant" text, "Resident" text,
                   "Sent" text)
    LANGUAGE plpgsql STABLE AS
$$
BEGIN
    RETURN QUERY
    SELECT c.idnum::text, c.requestid::text,
           coalesce(btrim(m.lastname) || ', ' || btrim(m.firstname) || ' ' || btrim(m.middlename),
                    c.hospnum::text)::text,
           to_char(c.hemodate, 'MM/DD/YYYY HH12:MI AM'),
           coalesce(z.description::text, c.dialyzerid::text, ''),
           CASE btrim(c.accesstype) WHEN '0' THEN 'AVF' WHEN '1' THEN 'AVS' WHEN '2' THEN 'FC'
                                    WHEN '3' THEN 'GRAFT' WHEN '4' THEN 'JC' WHEN '5' THEN 'SC'
                                    ELSE coalesce(c.accesstype::text, '') END,
           CASE WHEN coalesce(btrim(c.recordstatus), '') = '' THEN 'Pending'
                WHEN c.recordstatus = 'R' THEN 'Revoked' ELSE c.recordstatus::text END,
           coalesce(btrim(dc.lastname) || ', ' || btrim(dc.firstname), c.consultant::text, '')::text,
           coalesce(btrim(dr.lastname) || ', ' || btrim(dr.firstname), c.resident::text, '')::text,
           to_char(c.transdate, 'MM/DD/YYYY HH12:MI AM')
      FROM hemodialysis.tbhemo_communication c
      LEFT JOIN patient_data.tbmaster m ON m.hospnum = c.hospnum
      LEFT JOIN hemodialysis.tbhemodialyzer z ON z.dialyzerid = c.dialyzerid
      LEFT JOIN build_file.tbcodoctor dc ON dc.doctorid = c.consultant
      LEFT JOIN build_file.tbcodoctor dr ON dr.doctorid = c.resident
     WHERE c.wardid = btrim(p_stationid)::code
     ORDER BY c.transdate DESC, c.requestid DESC;
END
$$;

-- Revokes a pending request by its key; one the unit has taken or that was
-- revoked already raises an error and changes nothing.
CREATE OR REPLACE FUNCTION hemodialysis.sp_revoke_hemodialysis_request(p_key text)
    RETURNS void
    LANGUAGE plpgsql AS
$$
DECLARE
    v_status code;
BEGIN
    IF btrim(coalesce(p_key, '')) !~ '^\d{1,9}$' THEN
        RAISE EXCEPTION 'Hemodialysis request "%" was not found.', p_key;
    END IF;
    SELECT c.recordstatus INTO v_status
      FROM hemodialysis.tbhemo_communication c
     WHERE c.requestid = btrim(p_key)::integer
       FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Hemodialysis request % was not found.', btrim(p_key);
    END IF;
    IF coalesce(btrim(v_status), '') <> '' THEN
        RAISE EXCEPTION 'Hemodialysis request % is no longer pending.', btrim(p_key);
    END IF;
    UPDATE hemodialysis.tbhemo_communication c
       SET recordstatus = 'R', revokedate = station.getdate()
     WHERE c.requestid = btrim(p_key)::integer;
END
$$;
