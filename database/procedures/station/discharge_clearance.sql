-- The discharge notices the station still has to clear: every notice without
-- its cleardate, hospital-wide and whatever its status (the notices the
-- notice count counts), oldest first, with the name of the employee who sent
-- it as dischargenurse.
CREATE OR REPLACE FUNCTION station.spdrav_loaddischargenotice()
    RETURNS TABLE ("Patientname" text, "RoomID" text, "IdNum" text, dischargenurse text, "Noticedate" timestamp,
                   "ClearDate" timestamp)
    LANGUAGE sql STABLE AS
$$
    SELECT coalesce(m.lastname || ', ' || m.firstname || ' ' || m.middlename, n.patientname, ''),
           coalesce(p.roomid::text, ''), n.idnum::text,
           coalesce(nullif(btrim(concat_ws(', ', btrim(e.lastname), btrim(e.firstname))), ''), n.userid::text, ''),
           n.noticedate, n.cleardate
      FROM station.tbnursedischargenotice n
      LEFT JOIN patient_data.tbpatient p ON p.idnum = n.idnum
      LEFT JOIN patient_data.tbmaster m ON m.hospnum = p.hospnum
      LEFT JOIN build_file.tbcoemployee e ON e.employeeid = n.userid
     WHERE n.cleardate IS NULL
     ORDER BY n.noticedate NULLS FIRST, n.noticeid
$$;

-- The admission's notice with its patient and admission, the attending
-- doctor as "Last, First"; who cleared it (UserID), when and with which
-- remarks. No row without a notice.
CREATE OR REPLACE FUNCTION station.spdrav_loaddischargenoticepatient(p_idnum text)
    RETURNS TABLE ("Lastname" text, "FirstName" text, "MiddleName" text, "HospNum" text, "IdNum" text,
                   "AdmDate" timestamp, "Doctor" text, "RoomID" text, "Noticedate" timestamp,
                   "OrderedDate" timestamp, dischargenurse text, "Remarks" text, "UserID" text,
                   "ClearDate" timestamp, "ClearRemarks" text)
    LANGUAGE sql STABLE AS
$$
    SELECT m.lastname::text, m.firstname::text, m.middlename::text, p.hospnum::text, n.idnum::text, p.admdate,
           nullif(concat_ws(', ', btrim(d.lastname), btrim(d.firstname)), ''), p.roomid::text, n.noticedate,
           n.ordereddate,
           coalesce(nullif(btrim(concat_ws(', ', btrim(e.lastname), btrim(e.firstname))), ''), n.userid::text),
           n.remarks, n.clearedby::text, n.cleardate, n.clearremarks
      FROM station.tbnursedischargenotice n
      LEFT JOIN patient_data.tbpatient p ON p.idnum = n.idnum
      LEFT JOIN patient_data.tbmaster m ON m.hospnum = p.hospnum
      LEFT JOIN build_file.tbcodoctor d ON d.doctorid = p.attendingdr1
      LEFT JOIN build_file.tbcoemployee e ON e.employeeid = n.userid
     WHERE n.idnum = btrim(coalesce(p_idnum, ''))::code
$$;

-- Clears the admission's notice for discharge in the name of the signed-on
-- user, unless it is cleared already (another station was first); answers
-- how many notices it cleared. The notice's status stays billing's and the
-- order windows'.
CREATE OR REPLACE FUNCTION station.spdrav_clearpatientfordischarge(p_idnum text, p_userid text, p_remarks text)
    RETURNS TABLE (cleared integer)
    LANGUAGE plpgsql VOLATILE AS
$$
DECLARE
    v_count integer;
BEGIN
    PERFORM station.nurse_require_session_employee(
        p_userid, 'The user is neither signed on nor validated at this workstation.');
    UPDATE station.tbnursedischargenotice
       SET cleardate = station.getdate(), clearedby = btrim(p_userid), clearremarks = left(p_remarks, 30)
     WHERE idnum = btrim(coalesce(p_idnum, ''))::code AND cleardate IS NULL;
    GET DIAGNOSTICS v_count = ROW_COUNT;
    RETURN QUERY SELECT v_count;
END
$$;
