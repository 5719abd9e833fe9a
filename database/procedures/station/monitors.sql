-- The station monitors' procedures. Each answers the rows that wait on the
-- nurses of one station; the lists behind the alerts show the same rows.
-- Every workstation runs them every few seconds: in PL/pgSQL each keeps its
-- statement's plan for the session instead of planning it at every call.
-- The kept plan is the one for any station from the first call on: left to
-- choose, the server plans afresh at the first five calls of a session, and
-- at every call of the laboratory monitor, which costs more than running it.

-- Laboratory results released to the station: kind '1' not yet received,
-- '2' received. The ninth column is the release row, which a receipt names.
CREATE OR REPLACE FUNCTION station.nurse_labresult_rows(p_station text, p_kind text)
RETURNS TABLE ("HospNum" text, "IDNum" text, "Patient Name" text, "Lab ID" text, "Examination" text,
               "Room" text, "Released" timestamp, "Received" timestamp, "ReleaseID" text)
LANGUAGE sql STABLE AS
$$
    SELECT r.hospnum::text, r.idnum::text,
           coalesce(m.lastname || ', ' || m.firstname || ' ' || m.middlename, ''),
           r.labid::text, r.examname::text, p.roomid::text, r.releasedate, r.receiveddate, r.releaseid::text
      FROM station.tbnurselabrelease r
      LEFT JOIN patient_data.tbpatient p ON p.idnum = r.idnum
      LEFT JOIN patient_data.tbmaster m ON m.hospnum = coalesce(r.hospnum, p.hospnum)
     WHERE r.stationid = p_station::code
       AND ((p_kind = '1' AND r.receiveddate IS NULL) OR (p_kind = '2' AND r.receiveddate IS NOT NULL))
     ORDER BY r.releasedate, r.releaseid
$$;

-- The monitor's kind '1' as a constant, so that its kept plan reads the
-- station's open releases only.
CREATE OR REPLACE FUNCTION station.nurse_get_labresult(p_station text, p_kind text)
RETURNS TABLE ("HospNum" text, "IDNum" text, "Patient Name" text, "Lab ID" text, "Examination" text,
               "Room" text, "Released" timestamp, "Received" timestamp, "ReleaseID" text)
LANGUAGE plpgsql STABLE SET plan_cache_mode = force_generic_plan AS
$$
BEGIN
    IF p_kind = '1' THEN
        RETURN QUERY SELECT * FROM station.nurse_labresult_rows(p_station, '1');
    ELSE
        RETURN QUERY SELECT * FROM station.nurse_labresult_rows(p_station, p_kind);
    END IF;
END
$$;

-- Verified results of the station's patients that are not printed yet.
CREATE OR REPLACE FUNCTION station.sp_nurse_get_resultsautoprint(p_station text)
RETURNS TABLE ("IDNum" text, "Patient Name" text, "Department" text, "Result ID" text, "Examination" text,
               "Verified" timestamp)
LANGUAGE plpgsql STABLE SET plan_cache_mode = force_generic_plan AS
$$
BEGIN
    RETURN QUERY
        SELECT a.idnum::text, coalesce(m.lastname || ', ' || m.firstname || ' ' || m.middlename, ''),
               a.department::text, a.resultid::text, a.examname::text, a.verifieddate
          FROM station.tbnurseresultautoprint a
          LEFT JOIN patient_data.tbpatient p ON p.idnum = a.idnum
          LEFT JOIN patient_data.tbmaster m ON m.hospnum = p.hospnum
         WHERE a.stationid = p_station::code AND a.printeddate IS NULL
         ORDER BY a.verifieddate, a.autoprintid;
END
$$;

-- Bill claim slips of the station not printed yet; the admission first, then
-- the room, the name and the slip's date, as the claim slip list shows them.
DROP FUNCTION IF EXISTS station.sp_nurse_get_patient_claimslip(text);
CREATE FUNCTION station.sp_nurse_get_patient_claimslip(p_station text)
RETURNS TABLE ("IDNum" text, "Room" text, "Patient Name" text, "Slip Date" timestamp)
LANGUAGE plpgsql STABLE SET plan_cache_mode = force_generic_plan AS
$$
BEGIN
    RETURN QUERY
        SELECT c.idnum::text, p.roomid::text,
               coalesce(m.lastname || ', ' || m.firstname || ' ' || m.middlename, ''), c.slipdate
          FROM billing.tbbillclaimslip c
          LEFT JOIN patient_data.tbpatient p ON p.idnum = c.idnum
          LEFT JOIN patient_data.tbmaster m ON m.hospnum = p.hospnum
         WHERE c.stationid = p_station::code AND c.status <> 'P'::code
         ORDER BY c.slipdate, c.claimslipid;
END
$$;

-- Admissions that billing cleared to go home and that are not discharged,
-- soonest "Good Up To" first.
CREATE OR REPLACE FUNCTION station.sp_nurse_get_patient_fordischarge(p_station text)
RETURNS TABLE ("IDNum" text, "HospNum" text, "Patient Name" text, "Billing Date" timestamp,
               "Slip Date" timestamp, "Admission Date" timestamp, "Room" text, "Doctor" text,
               "Good Up To" timestamp)
LANGUAGE plpgsql STABLE SET plan_cache_mode = force_generic_plan AS
$$
BEGIN
    RETURN QUERY
        SELECT s.idnum::text, p.hospnum::text,
               coalesce(m.lastname || ', ' || m.firstname || ' ' || m.middlename, ''),
               p.billingdate, s.issuedate, p.admdate, p.roomid::text, p.attendingdr1::text, s.gooduptodate
          FROM billing.tbbilldischargeslip s
          JOIN patient_data.tbpatient p ON p.idnum = s.idnum
          LEFT JOIN patient_data.tbmaster m ON m.hospnum = p.hospnum
         WHERE s.stationid = p_station::code AND s.status = ''::code AND p.dcrdate IS NULL
         ORDER BY s.gooduptodate, s.slipid;
END
$$;

-- The station's patients whose discharge instructions are due: those still
-- in whose final discharge order went to billing (notice "F", "P" or "Y",
-- cleared or not) or who hold an open discharge slip, and those discharged
-- today. A notice only saved ("S") or revoked ("R") lists nobody.
CREATE OR REPLACE FUNCTION station.sp_nurse_get_patient_fordischargeinstructions_medicationsheet(p_station text)
RETURNS TABLE ("IDNum" text, "HospNum" text, "Patient Name" text, "Discharge Date" timestamp,
               "Notice Date" timestamp, "Admitted" timestamp, "Admission Date" timestamp, "Room" text)
LANGUAGE plpgsql STABLE SET plan_cache_mode = force_generic_plan AS
$$
BEGIN
    RETURN QUERY
        SELECT p.idnum::text, p.hospnum::text,
               coalesce(m.lastname || ', ' || m.firstname || ' ' || m.middlename, ''),
               p.dcrdate, n.noticedate, p.admdate, p.admdate, p.roomid::text
          FROM patient_data.tbpatient p
          LEFT JOIN patient_data.tbmaster m ON m.hospnum = p.hospnum
          LEFT JOIN LATERAL (SELECT max(d.noticedate) AS noticedate
                               FROM station.tbnursedischargenotice d
                              WHERE d.idnum = p.idnum AND d.recordstatus IN ('F', 'P', 'Y')) n ON true
         -- Still in or discharged today (what the station's index reads), and
         -- then, for those still in, a notice or a slip.
         WHERE p.stationid = p_station::code
           AND (p.dcrdate IS NULL
                OR (p.dcrdate >= station.getdate()::date AND p.dcrdate < station.getdate()::date + 1))
           AND (p.dcrdate IS NOT NULL OR n.noticedate IS NOT NULL
                OR EXISTS (SELECT 1 FROM billing.tbbilldischargeslip s
                            WHERE s.idnum = p.idnum AND s.status = ''::code))
         ORDER BY p.dcrdate NULLS FIRST, p.idnum;
END
$$;

-- The discharge notices not cleared yet, hospital-wide, whatever their status.
CREATE OR REPLACE FUNCTION station.spdrav_loaddischargenoticecount()
RETURNS TABLE (reccount integer)
LANGUAGE plpgsql STABLE AS
$$
BEGIN
    RETURN QUERY
        SELECT count(*)::integer FROM station.tbnursedischargenotice WHERE cleardate IS NULL;
END
$$;
