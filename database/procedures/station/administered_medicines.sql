-- The medication administration record: the requests of a drug, the doses
-- recorded against a medicine, the recording of a dose and the order date
-- and quantity from the patient of a request.

-- The admission's issued medicines as the window lists them (columns 1 to
-- 11 of its list): drug code and name, frequency, quantity posted and given,
-- request number, quantity received from the patient, the doctor's order date
-- (mm/dd/yyyy hh:mm:ss AM/PM, empty when none), the unused or going-home
-- quantity, and the sequence and reference numbers of the issue's stock-card
-- line (empty when the pharmacy wrote none).
CREATE OR REPLACE FUNCTION station.sp_nurse_getpatientmedicines(p_idnum text)
    RETURNS TABLE ("Code" text, "Description" text, "Frequency" text, "Qty" text, "Administered" text,
                   "Requestnum" text, "QtyFromPx" text, "OrderDate" text, "Unused/GHM" text, "SequenceNumber" text,
                   "RefNum" text)
    LANGUAGE plpgsql STABLE AS
$$
BEGIN
    RETURN QUERY
    SELECT btrim(m.itemid::text), coalesce(m.drugname, '')::text, coalesce(m.frequency, '')::text,
           trim_scale(m.quantity)::text, trim_scale(m.qtyadministered)::text, btrim(m.requestnum::text),
           trim_scale(m.qtyfrompatient)::text, coalesce(to_char(m.orderdate, 'MM/DD/YYYY HH12:MI:SS AM'), ''),
           coalesce(trim_scale(c.quantityrec)::text, '0'), coalesce(m.sequencenumber::text, ''),
           coalesce(btrim(m.refnum::text), '')
      FROM station.tbnursepatientmedicines m
      LEFT JOIN inventory.tbinvstockcard c ON c.sequencenumber = m.sequencenumber
     WHERE m.idnum = btrim(p_idnum)
     ORDER BY m.drugname, m.requestnum;
END
$$;

-- The doctor's order date (Null: none) and the quantity received from the
-- patient of a request, recorded by a validated employee. A request that is
-- not on the list is an error, so the update is never taken as done.
CREATE OR REPLACE FUNCTION station.sp_nurse_update_patientmedicines(p_requestnum text, p_qtyfrompx numeric,
                                                                    p_orderdate text, p_userid text)
    RETURNS void
    LANGUAGE plpgsql VOLATILE AS
$$
BEGIN
    IF coalesce(btrim(p_userid), '') = '' OR NOT station.nurse_is_session_employee(btrim(p_userid)::code) THEN
        RAISE EXCEPTION 'Medicines are updated only by an employee validated at this workstation.'
            USING ERRCODE = 'insufficient_privilege';
    END IF;
    IF coalesce(p_qtyfrompx, 0) < 0 THEN
        RAISE EXCEPTION 'The quantity received from the patient cannot be negative.';
    END IF;
    UPDATE station.tbnursepatientmedicines
       SET qtyfrompatient = coalesce(p_qtyfrompx, 0),
           orderdate = CASE WHEN p_orderdate IS NULL THEN NULL ELSE station.nurse_parse_datetime(p_orderdate) END,
           updatedby = btrim(p_userid), updatedon = station.getdate()
     WHERE requestnum = btrim(p_requestnum);
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Request % is not among the listed medicines; nothing was updated.', btrim(p_requestnum)
            USING ERRCODE = 'no_data_found';
    END IF;
END
$$;

-- The pharmacy requests of one drug of the admission, oldest first: the
-- request date as the server writes it (the window shows it in its own
-- form), the drug's name and code, the quantity requested and given so far,
-- and the request number.
CREATE OR REPLACE FUNCTION station.sp_nurse_get_patient_administered_medicines_peritem(p_idnum text, p_drugid text)
    RETURNS TABLE ("Trans. Date" text, "Drug Name" text, "Drug Code" text, "Qty" text, "Administered" text,
                   "Requestnum" text)
    LANGUAGE plpgsql STABLE AS
$$
BEGIN
    RETURN QUERY
    SELECT to_char(l.requestdate, 'YYYY-MM-DD HH24:MI:SS'),
           coalesce(l.description, '')::text,
           btrim(l.itemid::text),
           trim_scale(l.quantity)::text,
           trim_scale(l.qtyadministered)::text,
           btrim(l.requestnum::text)
      FROM station.tbnurselogbook l
     WHERE l.idnum = btrim(p_idnum) AND l.itemid = btrim(p_drugid)
       AND l.revenueid = 'PH' AND coalesce(l.recordstatus, '') <> 'R'
     ORDER BY l.requestdate, l.logid;
END
$$;

-- The doses recorded against a medicine's request, in the order given:
-- when entered and when given (mm/dd/yyyy hh:mm:ss AM/PM), by whom (the
-- employee's name, else the ID), the quantity and the remarks as typed.
CREATE OR REPLACE FUNCTION station.sp_nurse_get_administeredmeds_details(p_idnum text, p_drugid text,
                                                                         p_requestnum text)
    RETURNS TABLE ("Date/Time Entered" text, "Date/Time Administered" text, "Administered By" text, "Qty" text,
                   "Remarks" text)
    LANGUAGE plpgsql STABLE AS
$$
BEGIN
    RETURN QUERY
    SELECT to_char(a.dateentered, 'MM/DD/YYYY HH12:MI:SS AM'),
           to_char(a.dateadministered, 'MM/DD/YYYY HH12:MI:SS AM'),
           coalesce(nullif(trim(e.lastname || ', ' || e.firstname), ','), btrim(a.nurseid::text)),
           trim_scale(a.quantity)::text,
           coalesce(a.remarks, '')
      FROM station.tbnurse_administeredmedicines a
      LEFT JOIN build_file.tbcoemployee e ON e.employeeid = a.nurseid
     WHERE a.idnum = btrim(p_idnum) AND a.drugid = btrim(p_drugid) AND a.requestnum = btrim(p_requestnum)
     ORDER BY a.dateadministered, a.transnum;
END
$$;

-- Records one dose and returns the number it gave it. The dose counts
-- against the medicine's request (the one whose figures the nurse saw), so
-- that the pharmacy request's check of medicines not yet administered sees
-- it; the picked transaction's request is kept with it. Only an employee
-- signed on or validated at this workstation can be recorded.
CREATE OR REPLACE FUNCTION station.sp_nurse_save_patient_administeredmedicines(
    p_idnum text, p_drugid text, p_quantity numeric, p_requestnum text, p_dateadministered text,
    p_userid text, p_nurseid text, p_transrequestnum text, p_remarks text)
    RETURNS bigint
    LANGUAGE plpgsql VOLATILE AS
$$
DECLARE
    r record;
    v_first bigint;
    v_left numeric;
    v_take numeric;
    v_transnum bigint;
BEGIN
    IF coalesce(btrim(p_idnum), '') = '' OR coalesce(btrim(p_drugid), '') = ''
       OR coalesce(btrim(p_requestnum), '') = '' THEN
        RAISE EXCEPTION 'A dose is recorded only for a selected medicine (admission, drug and request).';
    END IF;
    IF p_quantity IS NULL OR p_quantity <= 0 THEN
        RAISE EXCEPTION 'The quantity administered must be greater than zero.';
    END IF;
    IF coalesce(btrim(p_userid), '') = '' OR NOT station.nurse_is_session_employee(btrim(p_userid)::code)
       OR coalesce(btrim(p_nurseid), '') = '' OR NOT station.nurse_is_session_employee(btrim(p_nurseid)::code) THEN
        RAISE EXCEPTION 'Doses are recorded only for an employee validated at this workstation.'
            USING ERRCODE = 'insufficient_privilege';
    END IF;
    -- The medicine's request takes the dose as far as it still has some to
    -- give, then the drug's other requests, oldest first; what is left over
    -- stays on the medicine's request.
    v_left := p_quantity;
    FOR r IN SELECT l.logid, greatest(l.quantity - l.qtyadministered, 0) AS remaining
               FROM station.tbnurselogbook l
              WHERE l.idnum = btrim(p_idnum) AND l.itemid = btrim(p_drugid)
                AND l.revenueid = 'PH' AND coalesce(l.recordstatus, '') <> 'R'
              ORDER BY (l.requestnum = btrim(p_requestnum)) DESC, l.requestdate, l.logid
                FOR UPDATE
    LOOP
        v_first := coalesce(v_first, r.logid);
        v_take := least(v_left, r.remaining);
        IF v_take > 0 THEN
            UPDATE station.tbnurselogbook SET qtyadministered = qtyadministered + v_take WHERE logid = r.logid;
            v_left := v_left - v_take;
        END IF;
        EXIT WHEN v_left <= 0;
    END LOOP;
    IF v_first IS NULL OR NOT EXISTS (SELECT 1 FROM station.tbnurselogbook l WHERE l.logid = v_first
                                         AND l.requestnum = btrim(p_requestnum)) THEN
        RAISE EXCEPTION 'Request % of item % is not among the pharmacy requests of admission %; nothing was recorded.',
            btrim(p_requestnum), btrim(p_drugid), btrim(p_idnum);
    END IF;
    IF v_left > 0 THEN
        UPDATE station.tbnurselogbook SET qtyadministered = qtyadministered + v_left WHERE logid = v_first;
    END IF;

    INSERT INTO station.tbnurse_administeredmedicines (idnum, drugid, requestnum, transrequestnum, quantity,
                                                       dateadministered, userid, nurseid, remarks)
    VALUES (btrim(p_idnum), btrim(p_drugid), btrim(p_requestnum), nullif(btrim(p_transrequestnum), ''), p_quantity,
            station.nurse_parse_datetime(p_dateadministered), btrim(p_userid), btrim(p_nurseid), p_remarks)
    RETURNING transnum INTO v_transnum;
    RETURN v_transnum;
END
$$;
