-- The station monitors poll the open slips only: a station's few open rows
-- are found without reading the years of printed and cleared ones.
CREATE INDEX IF NOT EXISTS tbbillclaimslip_station_open ON billing.tbbillclaimslip (stationid, slipdate)
    WHERE status <> 'P'::code;
CREATE INDEX IF NOT EXISTS tbbilldischargeslip_station_open ON billing.tbbilldischargeslip (stationid, gooduptodate)
    WHERE status = ''::code;
