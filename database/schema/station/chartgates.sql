-- What the chart's gates and action buttons read besides the admission's
-- department flags: the cash basis of the MRI and the centre for women, the
-- other departments that the billing office has put on cash basis, the
-- departments the station charges, and the items billed as remote-control
-- rental.

-- Null counts as cash basis, as for the other department flags.
ALTER TABLE patient_data.tbpatient2 ADD COLUMN IF NOT EXISTS okeymri boolean DEFAULT true;
ALTER TABLE patient_data.tbpatient2 ADD COLUMN IF NOT EXISTS okeymammo boolean DEFAULT true;

-- A row puts the admission on cash basis for that department of the request
-- entry (departments without a flag of their own in tbpatient2).
CREATE TABLE IF NOT EXISTS station.tbnursecashbasisdept (
    idnum      code NOT NULL,
    revenueid  code NOT NULL,
    PRIMARY KEY (idnum, revenueid)
);

-- The departments whose charges the station enters: the charging departments
-- of the charge entry and the cash assessment, and (clinical) those of the
-- clinical assessment. Names come from the revenue codes.
CREATE TABLE IF NOT EXISTS station.tbnursechargingdept (
    revenueid  code PRIMARY KEY,
    clinical   boolean NOT NULL DEFAULT false,
    sortorder  integer NOT NULL DEFAULT 0
);

-- Items whose charges are the rental of a room's remote control; they must be
-- credited before a discharge order is sent.
CREATE TABLE IF NOT EXISTS station.tbnurseremotecontrolitem (
    itemid  code PRIMARY KEY
);
