-- The preparing procedures of the census report and the data sheet. Each
-- replaces the calling workstation's rows of its work table.

-- A date handed by a report dialog as text, read in the given form, by default
-- the dialogs' "MM/DD/YYYY" (never by the session's DateStyle, which may put
-- the day first); a clear error for anything else.
CREATE OR REPLACE FUNCTION patient_data.report_date(p_text text, p_format text DEFAULT NULL) RETURNS date
    LANGUAGE plpgsql STABLE AS
$$
DECLARE
    v_format text := coalesce(p_format, 'MM/DD/YYYY');
BEGIN
    IF coalesce(btrim(p_text), '') = '' THEN
        RAISE EXCEPTION 'No report date was given.';
    END IF;
    -- to_date accepts too much (month 13 rolls over); the date must read back as typed.
    IF to_char(to_date(btrim(p_text), v_format), v_format) <> btrim(p_text) THEN
        RAISE EXCEPTION USING ERRCODE = '22007';
    END IF;
    RETURN to_date(btrim(p_text), v_format);
EXCEPTION
    WHEN invalid_datetime_format OR datetime_field_overflow THEN
        RAISE EXCEPTION 'The report date "%" is not a date.', p_text;
END
$$;

-- The census of a station for every day of the month of the given date
-- ("YYYY/mm/dd"), up to that month's end or the server's today, whichever
-- comes first: patients in at the start of the day, admitted and discharged
-- during it, and those remaining at midnight. In-patients only.
CREATE OR REPLACE FUNCTION patient_data.sp_adm_censusbystation(p_date text, p_station code) RETURNS void
    LANGUAGE plpgsql AS
$$
DECLARE
    v_date date := patient_data.report_date(p_date, 'YYYY/MM/DD');
    v_first date := date_trunc('month', v_date)::date;
    v_last date := least((date_trunc('month', v_date) + interval '1 month - 1 day')::date, station.getdate()::date);
BEGIN
    DELETE FROM patient_data.tbadmcensusbystation WHERE hostname = station.host_name();
    INSERT INTO patient_data.tbadmcensusbystation (stationid, censusdate, previous, admitted, discharged, remaining)
    SELECT p_station, d.day,
           c.previous, c.admitted, c.discharged, c.previous + c.admitted - c.discharged
      FROM (SELECT g::date AS day FROM generate_series(v_first::timestamp, v_last::timestamp, interval '1 day') g) d
     CROSS JOIN LATERAL (
            SELECT count(*) FILTER (WHERE p.admdate < d.day AND (p.dcrdate IS NULL OR p.dcrdate >= d.day)) AS previous,
                   count(*) FILTER (WHERE p.admdate >= d.day AND p.admdate < d.day + 1) AS admitted,
                   count(*) FILTER (WHERE p.dcrdate >= d.day AND p.dcrdate < d.day + 1) AS discharged
              FROM patient_data.tbpatient p
             WHERE p.stationid = p_station
               AND p.admdate < d.day + 1
               AND (p.dcrdate IS NULL OR p.dcrdate >= d.day)) c;
END
$$;

-- Gathers one admission's data sheet: the patient, the admission, its room,
-- account, doctors and history. An unknown admission is refused.
CREATE OR REPLACE FUNCTION patient_data.sp_adm_patientdata(p_idnum code) RETURNS void
    LANGUAGE plpgsql AS
$$
BEGIN
    DELETE FROM patient_data.tbadmpatientdata WHERE hostname = station.host_name();
    INSERT INTO patient_data.tbadmpatientdata
           (idnum, hospnum, lastname, firstname, middlename, sex, birthdate, bloodtype, address, admdate, dcrdate,
            roomid, roomclass, accountnum, company, attendingdr, admittingdr, diagnosis, complaint, precautions)
    SELECT a.idnum, m.hospnum, m.lastname, m.firstname, m.middlename,
           CASE upper(btrim(m.sex)) WHEN 'M' THEN 'MALE' WHEN 'F' THEN 'FEMALE' ELSE m.sex END,
           m.birthdate, m.bloodtype,
           concat_ws(', ', nullif(m.housestreet, ''), nullif(m.barangay, ''), nullif(m.town, ''), nullif(m.province, '')),
           a.admdate, a.dcrdate, a.roomid, rc.description, a.accountnum,
           CASE WHEN a.accountnum IS NULL OR a.accountnum = a.hospnum THEN 'PERSONAL' ELSE co.company END,
           (SELECT concat_ws(' ', 'DR.', d.firstname, d.lastname) FROM build_file.tbcodoctor d WHERE d.doctorid = a.attendingdr1),
           (SELECT concat_ws(' ', 'DR.', d.firstname, d.lastname) FROM build_file.tbcodoctor d WHERE d.doctorid = a.admittingdr),
           h.admittingdiagnosis, h.chiefcomplaint, h.precautions
      FROM (SELECT idnum, hospnum, admdate, dcrdate, roomid, accountnum, attendingdr1, admittingdr
              FROM patient_data.tbpatient WHERE idnum = p_idnum
            UNION ALL
            SELECT idnum, hospnum, admdate, dcrdate, NULL, accountnum, attendingdr1, NULL
              FROM patient_data.tboutpatient WHERE idnum = p_idnum) a
      JOIN patient_data.tbmaster m ON m.hospnum = a.hospnum
      LEFT JOIN build_file.tbcoroom r ON r.roomid = a.roomid
      LEFT JOIN build_file.tbcoroomclass rc ON rc.roomclassid = r.roomclassid
      LEFT JOIN build_file.tbcocompany co ON co.accountnum = a.accountnum
      LEFT JOIN (SELECT idnum, admittingdiagnosis, chiefcomplaint, precautions FROM patient_data.tbpatienthistory
                 UNION ALL
                 SELECT idnum, admittingdiagnosis, chiefcomplaint, precautions FROM patient_data.tboutpatienthistory) h
             ON h.idnum = a.idnum;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Admission % was not found.', p_idnum;
    END IF;
END
$$;
