-- INVENTORY: locations, packages, stock cards, switches and the credit memo
-- print lines, as far as the shared look-ups use them.

CREATE TABLE IF NOT EXISTS inventory.tbinvlocation (
    locationid     code PRIMARY KEY,
    description    varchar(120) NOT NULL DEFAULT '',
    inventorytype  code
);

-- Packages with their rates for classes A to E.
CREATE TABLE IF NOT EXISTS inventory.tbinvpackage (
    packageid    code PRIMARY KEY,
    description  varchar(120) NOT NULL DEFAULT '',
    ratea        numeric(18,4),
    rateb        numeric(18,4),
    ratec        numeric(18,4),
    rated        numeric(18,4),
    ratee        numeric(18,4)
);

-- Stock card movements: issues carry the slip's reference number, returns
-- also their credit memo number.
CREATE TABLE IF NOT EXISTS inventory.tbinvstockcard (
    id             bigserial PRIMARY KEY,
    idnum          code,
    refnum         code,
    creditmemonum  code,
    locationid     code,
    itemid         code,
    quantity       numeric(18,4) NOT NULL DEFAULT 0,
    amount         numeric(18,4) NOT NULL DEFAULT 0,
    transdate      timestamp NOT NULL DEFAULT station.getdate()
);
CREATE INDEX IF NOT EXISTS tbinvstockcard_refnum ON inventory.tbinvstockcard (refnum);
CREATE INDEX IF NOT EXISTS tbinvstockcard_creditmemonum ON inventory.tbinvstockcard (creditmemonum);

-- Inventory switches by key.
CREATE TABLE IF NOT EXISTS inventory.tbinvswitch (
    idkey     code PRIMARY KEY,
    keyvalue  smallint
);

-- Credit memo print lines, kept per workstation and user so one station
-- never prints or erases another's lines.
CREATE TABLE IF NOT EXISTS inventory.tbinvcmprint (
    id           bigserial PRIMARY KEY,
    hostname     varchar(128) NOT NULL DEFAULT station.host_name(),
    userid       code NOT NULL,
    refnum       code NOT NULL,
    idnum        code,
    description  varchar(90),
    quantity     double precision,
    amount       numeric(18,4),
    chargeslip   code,
    qtyissued    integer
);
CREATE INDEX IF NOT EXISTS tbinvcmprint_session ON inventory.tbinvcmprint (hostname, userid, refnum);
