-- The pharmacy transcription notes: one line per medicine of a doctor's
-- order, all lines of one save under one transcription number; the patient's
-- list with each line's status; and the revoke of a line the pharmacy has not
-- processed yet.

-- One transcription line, its values in the order the window passes them.
-- The date comes as "mm/dd/yyyy hh:mm:ss AM/PM" text; the transcriber must
-- be the employee signed on (or validated) at this workstation.
CREATE OR REPLACE FUNCTION station.sp_nurse_savetranscriptionnote(
    p_hospnum text, p_idnum text, p_patienttype text, p_itemid text, p_amount text, p_quantity text,
    p_dosage text, p_sectionid text, p_requestdate text, p_revenueid text, p_doctorid text, p_reserved text,
    p_userid text, p_remarks text, p_description text, p_stationid text, p_transcribed text, p_isgeneric text,
    p_assessnum text, p_roomid text)
    RETURNS void
    LANGUAGE plpgsql VOLATILE AS
$$
BEGIN
    IF coalesce(btrim(p_userid), '') = '' OR NOT station.nurse_is_session_employee(btrim(p_userid)::code) THEN
        RAISE EXCEPTION 'Transcriptions are recorded only for the signed-on employee or one validated at this workstation.'
            USING ERRCODE = 'insufficient_privilege';
    END IF;
    IF coalesce(btrim(p_idnum), '') = '' OR coalesce(btrim(p_itemid), '') = '' THEN
        RAISE EXCEPTION 'A transcription line needs an admission and an item.';
    END IF;
    INSERT INTO station.tbnursetranscriptionnote
        (hospnum, idnum, patienttype, itemid, amount, quantity, dosage, sectionid, requestdate, revenueid, doctorid,
         reserved, userid, remarks, description, stationid, transcribed, isgeneric, assessnum, roomid)
    VALUES (btrim(p_hospnum), btrim(p_idnum), p_patienttype, p_itemid, station.nurse_parse_number(p_amount),
            p_quantity, nullif(btrim(p_dosage), ''), p_sectionid,
            coalesce(station.nurse_parse_datetext(p_requestdate), station.getdate()), p_revenueid, p_doctorid,
            p_reserved, btrim(p_userid), p_remarks, p_description, p_stationid, p_transcribed, p_isgeneric,
            p_assessnum, p_roomid);
END
$$;

-- The admission's transcription lines, oldest first: line number, patient
-- name, item code and description, transcription number, amount and status
-- ("REVOKED", the pharmacy's "OR# " and order number once processed, else
-- "PENDING").
CREATE OR REPLACE FUNCTION station.sp_nurse_transcriptionstatus(p_idnum text)
    RETURNS TABLE (transnum text, patientname text, itemid text, description text, assessnum text, amount text,
                   status text)
    LANGUAGE sql STABLE AS
$$
    SELECT t.transnum::text,
           coalesce(btrim(m.lastname) || ', ' || btrim(m.firstname) || ' ' || btrim(m.middlename), '')::text,
           btrim(t.itemid), coalesce(t.description, '')::text, coalesce(btrim(t.assessnum), ''),
           trim_scale(t.amount)::text,
           CASE WHEN t.revokedate IS NOT NULL THEN 'REVOKED'
                WHEN t.ornum IS NOT NULL THEN 'OR# ' || btrim(t.ornum)
                ELSE 'PENDING' END
      FROM station.tbnursetranscriptionnote t
      LEFT JOIN patient_data.tbpatient a ON a.idnum = t.idnum
      LEFT JOIN patient_data.tbmaster m ON m.hospnum = a.hospnum
     WHERE t.idnum = btrim(p_idnum)::code
     ORDER BY t.transnum
$$;

-- Revokes the pending lines of the item under the transcription number. A
-- line the pharmacy processed, or another station revoked, since the list
-- was read is refused, so the nurse sees the list as it now stands.
CREATE OR REPLACE FUNCTION station.sp_nurse_revoketranscriptionnotes(p_idnum text, p_itemid text, p_assessnum text)
    RETURNS void
    LANGUAGE plpgsql VOLATILE AS
$$
DECLARE
    v_lines bigint;
    v_processed bigint;
BEGIN
    UPDATE station.tbnursetranscriptionnote n
       SET revokedate = station.getdate(), revokedby = session_user
     WHERE n.idnum = btrim(p_idnum)::code AND n.itemid = btrim(p_itemid)::code
       AND n.assessnum = btrim(p_assessnum)::code AND n.ornum IS NULL AND n.revokedate IS NULL;
    IF FOUND THEN
        RETURN;
    END IF;
    SELECT count(*), count(*) FILTER (WHERE n.ornum IS NOT NULL AND n.revokedate IS NULL)
      INTO v_lines, v_processed
      FROM station.tbnursetranscriptionnote n
     WHERE n.idnum = btrim(p_idnum)::code AND n.itemid = btrim(p_itemid)::code
       AND n.assessnum = btrim(p_assessnum)::code;
    IF v_lines = 0 THEN
        RAISE EXCEPTION 'Transcription % has no line of item %.', btrim(p_assessnum), btrim(p_itemid)
            USING ERRCODE = 'no_data_found';
    END IF;
    IF v_processed > 0 THEN
        RAISE EXCEPTION 'Transcription % of item % is already processed by the pharmacy.',
            btrim(p_assessnum), btrim(p_itemid);
    END IF;
    RAISE EXCEPTION 'Transcription % of item % is already revoked.', btrim(p_assessnum), btrim(p_itemid);
END
$$;
