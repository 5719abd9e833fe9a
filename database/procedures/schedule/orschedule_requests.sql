-- The operating-room schedule requests of a station, and their revocation.

-- A station's requests, newest schedule first. Columns 6 and 7 (admission
-- and hospital number) and 9 (record number) name the request to revoke;
-- column 8 is the status as the operating room wrote it ("Pending" while it
-- has none).
CREATE OR REPLACE FUNCTION schedule.sp_listorschedule_request(p_stationid text)
    RETURNS TABLE ("Patient" text, "Procedure" text, "Surgeon" text, "Anesthesiologist" text,
                   "Schedule" text, "Adm. No." text, "Hosp. No." text, "Status" text, "Rec. No." integer)
    LANGUAGE plpgsql STABLE AS
$$
BEGIN
    RETURN QUERY
    SELECT coalesce(btrim(m.lastname) || ', ' || btrim(m.firstname) || ' ' || btrim(m.middlename),
                    r.hospnum::text)::text,
           r.procedure,
           coalesce(btrim(s.lastname) || ', ' || btrim(s.firstname), r.surgeon::text, '')::text,
           coalesce(btrim(a.lastname) || ', ' || btrim(a.firstname), r.anesthesiologist::text, '')::text,
           to_char(r.requestedstart, 'MM/DD/YYYY HH24:MI'),
           r.idnum::text, r.hospnum::text,
           CASE WHEN coalesce(btrim(r.status), '') = '' THEN 'Pending' ELSE r.status END,
           r.recordnum
      FROM schedule.tborschedule_request r
      LEFT JOIN patient_data.tbmaster m ON m.hospnum = r.hospnum
      LEFT JOIN build_file.tbcodoctor s ON s.doctorid = r.surgeon
      LEFT JOIN build_file.tbcodoctor a ON a.doctorid = r.anesthesiologist
     WHERE r.stationid = btrim(p_stationid)::code
     ORDER BY r.requestedstart DESC, r.recordnum DESC;
END
$$;

-- Revokes a request that is still pending, in the name of the validated
-- user. A request confirmed or revoked meanwhile, one that is not this
-- admission's, or a revoker who is neither signed on nor validated at this
-- workstation raises an error and changes nothing.
CREATE OR REPLACE FUNCTION schedule.sp_revoke_orschedule_request(p_idnum text, p_hospnum text, p_userid text,
                                                                 p_recordnum integer)
    RETURNS void
    LANGUAGE plpgsql AS
$$
DECLARE
    v_status text;
BEGIN
    IF coalesce(btrim(p_userid), '') = '' OR NOT station.nurse_is_session_employee(btrim(p_userid)::code) THEN
        RAISE EXCEPTION 'An OR schedule request is revoked only by a user validated at this workstation.';
    END IF;
    SELECT r.status INTO v_status
      FROM schedule.tborschedule_request r
     WHERE r.recordnum = p_recordnum AND r.idnum = btrim(p_idnum)::code AND r.hospnum = btrim(p_hospnum)::code
       FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'OR schedule request % was not found.', p_recordnum;
    END IF;
    IF coalesce(btrim(v_status), '') <> '' AND lower(btrim(v_status)) <> 'pending' THEN
        RAISE EXCEPTION 'OR schedule request % is no longer pending: it is %.', p_recordnum, btrim(v_status);
    END IF;
    UPDATE schedule.tborschedule_request r
       SET status = 'Revoked', revokedby = btrim(p_userid), revokedate = station.getdate()
     WHERE r.recordnum = p_recordnum;
END
$$;
