-- Procedures of the chart's gates and action buttons.

-- The departments the charge entry and the cash assessment may charge.
CREATE OR REPLACE FUNCTION station.sp_nur_chargingcodes()
    RETURNS TABLE (revenueid text, itemname text)
    LANGUAGE sql STABLE AS
$$
    SELECT d.revenueid::text, coalesce(r.description, d.revenueid::text)::text
      FROM station.tbnursechargingdept d
      LEFT JOIN build_file.tbcorevenuecode r ON r.revenueid = d.revenueid
     WHERE NOT d.clinical
     ORDER BY d.sortorder, d.revenueid
$$;

-- The clinical departments of the clinical assessment. With
-- p_withoutvalidation 1 every clinical department; with 0 only those the
-- billing office has put on cash basis for the admission, since the others
-- are charged to the account.
CREATE OR REPLACE FUNCTION station.sp_nurse_get_assess_clinicaldeparment(p_idnum code, p_withoutvalidation integer)
    RETURNS TABLE (revenueid text, itemname text)
    LANGUAGE sql STABLE AS
$$
    SELECT d.revenueid::text, coalesce(r.description, d.revenueid::text)::text
      FROM station.tbnursechargingdept d
      LEFT JOIN build_file.tbcorevenuecode r ON r.revenueid = d.revenueid
     WHERE d.clinical
       AND (p_withoutvalidation = 1
            OR EXISTS (SELECT 1 FROM station.tbnursecashbasisdept c
                        WHERE c.idnum = p_idnum AND c.revenueid = d.revenueid))
     ORDER BY d.sortorder, d.revenueid
$$;

-- Whether an admission is on cash basis for a department of the request
-- entry, with the department's name. No row for a department code the
-- hospital does not know.
CREATE OR REPLACE FUNCTION station.sp_nurse_check_otherdept_if_cashbasis(p_idnum code, p_revenueid code)
    RETURNS TABLE (cashbasis boolean, department text)
    LANGUAGE sql STABLE AS
$$
    SELECT EXISTS (SELECT 1 FROM station.tbnursecashbasisdept c
                    WHERE c.idnum = p_idnum AND c.revenueid = r.revenueid),
           r.description::text
      FROM build_file.tbcorevenuecode r
     WHERE r.revenueid = p_revenueid
$$;

-- The admission's remote-control rental charges, one row per item with its
-- net amount (charges less credits), the item charged first coming first.
CREATE OR REPLACE FUNCTION station.sp_check_remotecontrol_charges(p_idnum code)
    RETURNS TABLE (itemid text, amount numeric)
    LANGUAGE sql STABLE AS
$$
    SELECT b.itemid::text, sum(b.amount)
      FROM billing.tbbilldailybill b
      JOIN station.tbnurseremotecontrolitem i ON i.itemid = b.itemid
     WHERE b.idnum = p_idnum
     GROUP BY b.itemid
     ORDER BY min(b.transdate), b.itemid
$$;
