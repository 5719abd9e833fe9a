-- What the oxygen dialogs read of the other-revenue items: the item's name,
-- its rate per hour (ratea) and whether it is switched on and off by the
-- pipe oxygen dialog (isopenclose '1', in the section 'OX').
ALTER TABLE build_file.tbcootherrevenue ADD COLUMN IF NOT EXISTS otherrevenue varchar(120);
ALTER TABLE build_file.tbcootherrevenue ADD COLUMN IF NOT EXISTS ratea numeric(18,4);
ALTER TABLE build_file.tbcootherrevenue ADD COLUMN IF NOT EXISTS isopenclose code;
