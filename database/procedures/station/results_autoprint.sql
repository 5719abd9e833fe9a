-- The station's verified results that wait to be printed, by list: the
-- laboratory's ("LB") and the radiology's by the station's kind numbers
-- (1 x-ray "XR", 2 CT "CT", 3 ultrasound "US"). They read the rows of
-- station.tbnurseresultautoprint by the rule of the verified-results monitor
-- (the station's rows not printed), and every join is an outer one, so each
-- row that the monitor counts in these departments is listed, and a row
-- marked printed (sp_comm_updatemasterfile) leaves both together.

-- Laboratory: 1 patient, 2 examination, 3 date and time verified, 4 charge
-- slip, 5 request number, 6 admission. A request's charge slip is that of its
-- first result line.
CREATE OR REPLACE FUNCTION station.sp_nurse_get_labautoprint(p_station text)
RETURNS TABLE ("Patient Name" text, "Examination" text, "Date Verified" timestamp, "Charge Slip" text,
               "Request No." text, "Adm. No." text)
LANGUAGE plpgsql STABLE SET plan_cache_mode = force_generic_plan AS
$$
BEGIN
    RETURN QUERY
        SELECT coalesce(btrim(m.lastname || ', ' || m.firstname || ' ' || m.middlename), '')::text,
               coalesce(a.examname, r.examname)::text, a.verifieddate, r.referencenum::text, a.resultid::text,
               a.idnum::text
          FROM station.tbnurseresultautoprint a
          LEFT JOIN patient_data.tbpatient p ON p.idnum = a.idnum
          LEFT JOIN patient_data.tbmaster m ON m.hospnum = p.hospnum
          LEFT JOIN LATERAL (SELECT l.referencenum, l.examname
                               FROM laboratory.tblabresult l
                              WHERE l.idnum = a.idnum AND l.requestnum = a.resultid
                              ORDER BY l.sortorder, l.resultid
                              LIMIT 1) r ON true
         WHERE a.stationid = p_station::code AND a.printeddate IS NULL AND a.department = 'LB'
         ORDER BY a.verifieddate, a.autoprintid;
END
$$;

-- Radiology, the columns the print-out reads: 1 patient, 2 examination,
-- 3 transaction date, 4 date verified, 5 transaction number, 6 admission,
-- 7 hospital number, 8 room, 9 sex, 10 age at admission, 11 address,
-- 12 civil status, 13 attending doctor, 14 reading doctor. Any other kind
-- gives no row.
CREATE OR REPLACE FUNCTION station.sp_nurse_get_radiologyautoprint(p_station text, p_kind integer)
RETURNS TABLE ("Patient Name" text, "Examination" text, "Trans. Date" timestamp, "Date Verified" timestamp,
               "Trans. No." text, "Adm. No." text, "Hosp. No." text, "Room" text, "Sex" text, "Age" text,
               "Address" text, "Civil Status" text, "Attending Doctor" text, "Reading Doctor" text)
LANGUAGE plpgsql STABLE SET plan_cache_mode = force_generic_plan AS
$$
DECLARE
    v_department text := CASE p_kind WHEN 1 THEN 'XR' WHEN 2 THEN 'CT' WHEN 3 THEN 'US' END;
BEGIN
    IF v_department IS NULL THEN
        RETURN;
    END IF;
    RETURN QUERY
        SELECT coalesce(btrim(m.lastname || ', ' || m.firstname || ' ' || m.middlename), '')::text,
               coalesce(a.examname, r.examination)::text, r.examdate, a.verifieddate, a.resultid::text,
               a.idnum::text, m.hospnum::text, p.roomid::text, m.sex::text,
               CASE
                   WHEN m.birthdate IS NULL OR p.admdate IS NULL THEN ''
                   WHEN extract(year FROM age(p.admdate::date, m.birthdate::date)) >= 1
                       THEN extract(year FROM age(p.admdate::date, m.birthdate::date))::int || ' Y'
                   WHEN extract(month FROM age(p.admdate::date, m.birthdate::date)) >= 1
                       THEN extract(month FROM age(p.admdate::date, m.birthdate::date))::int || ' M'
                   ELSE greatest(p.admdate::date - m.birthdate::date, 0) || ' D'
               END,
               concat_ws(', ', nullif(btrim(m.housestreet), ''), nullif(btrim(m.barangay), ''),
                         nullif(btrim(m.town), ''), nullif(btrim(m.province), '')),
               coalesce(cs.description::text, m.civilstatus::text),
               btrim(ad.lastname || ', ' || ad.firstname || ' ' || ad.middlename),
               btrim(rd.lastname || ', ' || rd.firstname || ' ' || rd.middlename)
          FROM station.tbnurseresultautoprint a
          LEFT JOIN patient_data.tbpatient p ON p.idnum = a.idnum
          LEFT JOIN patient_data.tbmaster m ON m.hospnum = p.hospnum
          LEFT JOIN build_file.tbcocivilstatus cs ON cs.civilstatus = m.civilstatus
          LEFT JOIN build_file.tbcodoctor ad ON ad.doctorid = p.attendingdr1
          LEFT JOIN LATERAL (SELECT x.examination, x.examdate, x.readerid FROM radiology.tbxrresult x
                              WHERE p_kind = 1 AND x.requestnum = a.resultid
                             UNION ALL
                             SELECT c.examination, c.examdate, c.readerid FROM radiology.tbctresult c
                              WHERE p_kind = 2 AND c.requestnum = a.resultid
                             UNION ALL
                             SELECT u.examination, u.examdate, u.readerid FROM radiology.tbulresult u
                              WHERE p_kind = 3 AND u.requestnum = a.resultid) r ON true
          LEFT JOIN build_file.tbcodoctor rd ON rd.doctorid = r.readerid
         WHERE a.stationid = p_station::code AND a.printeddate IS NULL AND a.department = v_department::code
         ORDER BY a.verifieddate, a.autoprintid;
END
$$;
