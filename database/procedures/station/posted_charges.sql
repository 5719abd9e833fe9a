-- The list of posted charges of the Post Charges window and the record of
-- the package items a posting left out.

-- Every line posted for the admission at the station, oldest first: stock
-- lines from the stock card (its issues are negative there, so the charged
-- quantity is the card's negated), service lines from the log book. The window
-- reads the columns by position: department, item, description, quantity
-- ("-" first on a revocation), amount, slip, date ("mm/dd/yyyy hh:mm:ss
-- AM/PM"), poster ("AUTO" for automatic postings), location (stock lines
-- only), poster's name, package and dosage.
CREATE OR REPLACE FUNCTION station.list_all_nurcharges(p_hospnum text, p_idnum text, p_stationcode text)
    RETURNS TABLE (revenueid text, itemid text, description text, quantity text, amount text,
                   chargeslip text, dateposted text, userid text, locationid text, postedby text,
                   packageid text, dosageid text)
    LANGUAGE sql STABLE AS
$$
    SELECT l.revenueid, l.itemid, l.description, trim_scale(l.quantity)::text, trim_scale(l.amount)::text,
           l.refnum, to_char(l.transdate, 'MM/DD/YYYY HH12:MI:SS AM'), l.userid, l.locationid,
           coalesce(nullif(btrim(concat_ws(' ', e.firstname, e.lastname)), ''), l.userid, ''),
           l.packageid, l.dosageid
      FROM (SELECT s.id, 1 AS kind, btrim(s.revenueid::text) AS revenueid, btrim(s.itemid::text) AS itemid,
                   coalesce(m.description, '')::text AS description, -s.quantity AS quantity, s.amount,
                   btrim(s.refnum::text) AS refnum, s.transdate, btrim(s.userid::text) AS userid,
                   btrim(s.locationid::text) AS locationid, btrim(s.packageid::text) AS packageid,
                   btrim(s.dosageid::text) AS dosageid
              FROM inventory.tbinvstockcard s
              LEFT JOIN inventory.tbinvmaster m ON m.itemid = s.itemid
             WHERE s.idnum = p_idnum::code AND s.hospnum = p_hospnum::code
               AND s.stationid = p_stationcode::code AND s.creditmemonum IS NULL
            UNION ALL
            SELECT b.logid, 2, btrim(b.revenueid::text), btrim(b.itemid::text), coalesce(b.description, '')::text,
                   b.quantity, b.amount, btrim(b.referencenum::text), b.requestdate, btrim(b.userid::text),
                   '', btrim(b.packageid::text), btrim(b.dosageid::text)
              FROM station.tbnurselogbook b
             WHERE b.idnum = p_idnum::code AND b.hospnum = p_hospnum::code
               AND b.stationid = p_stationcode::code AND b.recordstatus = 'X') l
      LEFT JOIN build_file.tbcoemployee e ON e.employeeid = l.userid::code
     ORDER BY l.transdate, l.kind, l.id
$$;

-- One left-out package item under the slip of the posting that left it out.
-- Runs inside the posting's transaction; the user is the one who validated
-- the posting at this workstation.
CREATE OR REPLACE FUNCTION station.sp_save_packageitems_unused(
    p_idnum text, p_packageid text, p_itemid text, p_revenueid text, p_quantity text, p_unitprice text,
    p_locationid text, p_userid text, p_refnum text)
    RETURNS void
    LANGUAGE plpgsql AS
$$
BEGIN
    IF coalesce(btrim(p_refnum), '') = '' THEN
        RAISE EXCEPTION 'Unused package items are recorded only under a charge slip.';
    END IF;
    IF coalesce(btrim(p_userid), '') = '' OR NOT station.nurse_is_session_employee(btrim(p_userid)::code) THEN
        RAISE EXCEPTION 'Unused package items are recorded only for an employee validated at this workstation.'
            USING ERRCODE = 'insufficient_privilege';
    END IF;
    INSERT INTO station.tbnursepackageitemsunused
        (idnum, packageid, itemid, revenueid, quantity, unitprice, locationid, userid, refnum)
    VALUES (btrim(p_idnum), btrim(p_packageid), btrim(p_itemid), btrim(p_revenueid),
            station.nurse_parse_number(p_quantity), station.nurse_parse_number(p_unitprice),
            btrim(p_locationid), btrim(p_userid), p_refnum);
END
$$;
