-- When each doctor of an admission was last changed from the station:
-- attending doctors 1 to 15 in dr1 to dr15, the admitting doctor in dr16,
-- the referring doctor in dr17.
CREATE TABLE IF NOT EXISTS station.tbupdatedrlogs (
    idnum  code PRIMARY KEY,
    dr1  timestamp, dr2  timestamp, dr3  timestamp, dr4  timestamp, dr5  timestamp,
    dr6  timestamp, dr7  timestamp, dr8  timestamp, dr9  timestamp, dr10 timestamp,
    dr11 timestamp, dr12 timestamp, dr13 timestamp, dr14 timestamp, dr15 timestamp,
    dr16 timestamp, dr17 timestamp
);
