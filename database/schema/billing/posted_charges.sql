-- BILLING: the bill line of a posted charge names its station.
ALTER TABLE billing.tbbilldailybill ADD COLUMN IF NOT EXISTS stationid code;
