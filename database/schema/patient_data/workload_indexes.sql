-- Indexes for what every workstation asks many times a day of years of
-- admissions: the patient list's current and recently discharged visits,
-- and each station's admissions still in or discharged today.
CREATE INDEX IF NOT EXISTS tbpatient_dcrdate ON patient_data.tbpatient (dcrdate);
CREATE INDEX IF NOT EXISTS tboutpatient_dcrdate ON patient_data.tboutpatient (dcrdate);
CREATE INDEX IF NOT EXISTS tbpatient_station_dcrdate ON patient_data.tbpatient (stationid, dcrdate);
