-- LABORATORY: the sections of the laboratory (sectionid as in tblabresult)
-- with the names the station shows over their results, in their order.
CREATE TABLE IF NOT EXISTS laboratory.tblabsection (
    sectionid     code PRIMARY KEY,
    sectionname   varchar(60) NOT NULL,
    sortorder     integer NOT NULL DEFAULT 0
);
