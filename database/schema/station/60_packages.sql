-- Admission packages offered at the station: a package bundles items of
-- several departments priced as one. Each item carries the state the package
-- list starts it in: "1" charged on Accept, "2" recorded as left out.
CREATE TABLE IF NOT EXISTS station.tbnurseadmpackage (
    packageid    code PRIMARY KEY,
    description  varchar(120) NOT NULL DEFAULT '',
    grossamount  numeric(18,4) NOT NULL DEFAULT 0,
    -- The kind of package; the nursery and DRAV packages are kind 5.
    packagekind  smallint NOT NULL DEFAULT 5,
    recordstatus code NOT NULL DEFAULT 'A'
);

CREATE TABLE IF NOT EXISTS station.tbnurseadmpackageitem (
    id            bigserial PRIMARY KEY,
    packageid     code NOT NULL REFERENCES station.tbnurseadmpackage (packageid) ON DELETE CASCADE,
    itemid        code NOT NULL,
    revenueid     code NOT NULL,
    description   varchar(120) NOT NULL DEFAULT '',
    quantity      numeric(18,4) NOT NULL DEFAULT 0,
    amount        numeric(18,4) NOT NULL DEFAULT 0,
    -- Empty: the stock location of the item's department.
    locationid    code,
    defaultstate  code NOT NULL DEFAULT '1' CHECK (defaultstate IN ('1', '2')),
    dosageid      code
);
CREATE INDEX IF NOT EXISTS tbnurseadmpackageitem_package ON station.tbnurseadmpackageitem (packageid, id);

-- Stock on hand of an item at an inventory location.
CREATE TABLE IF NOT EXISTS inventory.tbinvonhand (
    locationid  code NOT NULL,
    itemid      code NOT NULL,
    onhand      numeric(18,4) NOT NULL DEFAULT 0,
    PRIMARY KEY (locationid, itemid)
);

ALTER TABLE build_file.tbcolabexam ADD COLUMN IF NOT EXISTS labsectionid varchar(10);
