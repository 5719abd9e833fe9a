-- The preparing procedures of the station's reports. Each replaces the calling
-- workstation's rows of its work table (see schema/station/reports.sql).

-- The station's discharges of a day ("MM/DD/YYYY"): admissions discharged that
-- day and those with a discharge notice of that day still open.
CREATE OR REPLACE FUNCTION station.nurse_dischargelist(p_station code, p_date text) RETURNS void
    LANGUAGE plpgsql AS
$$
DECLARE
    v_day date := patient_data.report_date(p_date, 'MM/DD/YYYY');
BEGIN
    DELETE FROM station.tbnursedischargelistprint WHERE hostname = station.host_name();
    INSERT INTO station.tbnursedischargelistprint
           (stationid, listdate, idnum, hospnum, patientname, roomid, admdate, dcrdate, doctor, diagnosis, status)
    SELECT p_station, v_day, p.idnum, p.hospnum,
           m.lastname || ', ' || m.firstname || ' ' || m.middlename,
           p.roomid, p.admdate, p.dcrdate,
           (SELECT concat_ws(' ', 'DR.', d.firstname, d.lastname) FROM build_file.tbcodoctor d WHERE d.doctorid = p.attendingdr1),
           h.admittingdiagnosis,
           CASE WHEN p.dcrdate >= v_day AND p.dcrdate < v_day + 1 THEN 'DISCHARGED'
                WHEN n.recordstatus = 'F' THEN 'FINAL NOTICE'
                ELSE 'NOTICE POSTED' END
      FROM patient_data.tbpatient p
      JOIN patient_data.tbmaster m ON m.hospnum = p.hospnum
      LEFT JOIN patient_data.tbpatienthistory h ON h.idnum = p.idnum
      LEFT JOIN LATERAL (SELECT x.recordstatus FROM station.tbnursedischargenotice x
                          WHERE x.idnum = p.idnum AND x.recordstatus IN ('P', 'F')
                            AND x.noticedate >= v_day AND x.noticedate < v_day + 1
                          ORDER BY x.noticedate DESC LIMIT 1) n ON true
     WHERE p.stationid = p_station
       AND ((p.dcrdate >= v_day AND p.dcrdate < v_day + 1) OR (p.dcrdate IS NULL AND n.recordstatus IS NOT NULL));
END
$$;

-- Room occupancy of the month of a date ("MM/DD/YYYY"):
-- for every room, the days of the month on which an admission occupied it
-- (up to the server's today) and the admissions of the month.
CREATE OR REPLACE FUNCTION station.sp_save_roomoccupancy(p_date text) RETURNS void
    LANGUAGE plpgsql AS
$$
DECLARE
    v_first date := date_trunc('month', patient_data.report_date(p_date, 'MM/DD/YYYY'))::date;
    v_end date := (v_first + interval '1 month')::date;
    v_counted date := least(v_end - 1, station.getdate()::date);
BEGIN
    DELETE FROM station.tbnurseroomoccupancy WHERE hostname = station.host_name();
    INSERT INTO station.tbnurseroomoccupancy (reportmonth, stationid, roomid, roomclass, daysinmonth, occupieddays, admissions)
    SELECT v_first, r.stationid, r.roomid, rc.description, v_end - v_first,
           (SELECT count(*) FROM (SELECT g::date AS day FROM generate_series(v_first::timestamp, v_counted::timestamp, interval '1 day') g) d
             WHERE EXISTS (SELECT 1 FROM patient_data.tbpatient p
                            WHERE p.roomid = r.roomid AND p.admdate < d.day + 1
                              AND (p.dcrdate IS NULL OR p.dcrdate >= d.day))),
           (SELECT count(*) FROM patient_data.tbpatient p
             WHERE p.roomid = r.roomid AND p.admdate >= v_first AND p.admdate < v_end)
      FROM build_file.tbcoroom r
      LEFT JOIN build_file.tbcoroomclass rc ON rc.roomclassid = r.roomclassid;
END
$$;

-- Stock movements of a location over a period (dates as "MM/DD/YYYY"):
-- per item the balance before the period, what came in
-- (positive stock card quantities), what went out (negative ones) and the
-- balance at its end.
CREATE OR REPLACE FUNCTION station.inventorymonitoring(p_location code, p_from text, p_to text) RETURNS void
    LANGUAGE plpgsql AS
$$
DECLARE
    v_from date := patient_data.report_date(p_from, 'MM/DD/YYYY');
    v_to date := patient_data.report_date(p_to, 'MM/DD/YYYY');
BEGIN
    DELETE FROM station.tbnurseinventorymonitor WHERE hostname = station.host_name();
    INSERT INTO station.tbnurseinventorymonitor (locationid, datefrom, dateto, itemid, description, unit,
                                                 beginning, received, issued, ending)
    SELECT p_location, v_from, v_to, s.itemid, coalesce(i.description, s.itemid), i.unit,
           s.beginning, s.received, s.issued, s.beginning + s.received - s.issued
      FROM (SELECT c.itemid,
                   coalesce(sum(c.quantity) FILTER (WHERE c.transdate < v_from), 0) AS beginning,
                   coalesce(sum(c.quantity) FILTER (WHERE c.transdate >= v_from AND c.transdate < v_to + 1
                                                      AND c.quantity > 0), 0) AS received,
                   coalesce(-sum(c.quantity) FILTER (WHERE c.transdate >= v_from AND c.transdate < v_to + 1
                                                       AND c.quantity < 0), 0) AS issued
              FROM inventory.tbinvstockcard c
             WHERE c.locationid = p_location AND c.transdate < v_to + 1
             GROUP BY c.itemid) s
      LEFT JOIN inventory.tbinvmaster i ON i.itemid = s.itemid;
END
$$;
