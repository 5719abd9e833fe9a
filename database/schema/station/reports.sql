-- STATION: work tables that the report procedures fill for printing. Each row
-- carries the workstation that filled it (station.host_name()); a procedure
-- replaces only its own workstation's rows and a template reads only those,
-- so two stations printing at once never see each other's lines.

-- Discharges of the day (Nurse_dischargeList).
CREATE TABLE IF NOT EXISTS station.tbnursedischargelistprint (
    id           bigserial PRIMARY KEY,
    hostname     varchar(128) NOT NULL DEFAULT station.host_name(),
    stationid    code,
    listdate     date NOT NULL,
    idnum        code NOT NULL,
    hospnum      code,
    patientname  varchar(200),
    roomid       code,
    admdate      timestamp,
    dcrdate      timestamp,
    doctor       varchar(200),
    diagnosis    text,
    status       varchar(40)
);
CREATE INDEX IF NOT EXISTS tbnursedischargelistprint_host ON station.tbnursedischargelistprint (hostname);

-- Room occupancy of a month (sp_Save_RoomOccupancy).
CREATE TABLE IF NOT EXISTS station.tbnurseroomoccupancy (
    id            bigserial PRIMARY KEY,
    hostname      varchar(128) NOT NULL DEFAULT station.host_name(),
    reportmonth   date NOT NULL,
    stationid     code,
    roomid        code NOT NULL,
    roomclass     varchar(60),
    daysinmonth   integer NOT NULL,
    occupieddays  integer NOT NULL,
    admissions    integer NOT NULL
);
CREATE INDEX IF NOT EXISTS tbnurseroomoccupancy_host ON station.tbnurseroomoccupancy (hostname);

-- Stock movements of a location over a period (InventoryMonitoring).
CREATE TABLE IF NOT EXISTS station.tbnurseinventorymonitor (
    id           bigserial PRIMARY KEY,
    hostname     varchar(128) NOT NULL DEFAULT station.host_name(),
    locationid   code NOT NULL,
    datefrom     date NOT NULL,
    dateto       date NOT NULL,
    itemid       code NOT NULL,
    description  varchar(120),
    unit         varchar(20),
    beginning    numeric(18,4) NOT NULL DEFAULT 0,
    received     numeric(18,4) NOT NULL DEFAULT 0,
    issued       numeric(18,4) NOT NULL DEFAULT 0,
    ending       numeric(18,4) NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS tbnurseinventorymonitor_host ON station.tbnurseinventorymonitor (hostname);
