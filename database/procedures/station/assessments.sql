-- The station's assessments for the cashier: the lines saved under one "NU"
-- number, their status list, their revocation and the slip's print lines.

-- One assessment line: hospital number, admission, patient, date
-- "mm/dd/yyyy hh:mm:ss AM/PM", item, quantity, assessment number, amount,
-- user, department, then the requesting doctor's code and name, the line's
-- remarks and its specimen. With remarks (13 or 14 values) the line is a
-- clinical one; the cash assessment sends 11 or 12.
CREATE OR REPLACE FUNCTION station.sp_nur_assessmententry(
    p_hospnum text, p_idnum text, p_patientname text, p_transdate text, p_itemid text, p_quantity text,
    p_refnum text, p_amount text, p_userid text, p_deptcode text, p_requestdoccode text DEFAULT NULL,
    p_requestdocname text DEFAULT NULL, p_remarks text DEFAULT NULL, p_specimenid text DEFAULT NULL)
    RETURNS void
    LANGUAGE plpgsql AS
$$
DECLARE
    v_itemid code := btrim(coalesce(p_itemid, ''))::code;
    v_description text;
BEGIN
    IF coalesce(btrim(p_idnum), '') = '' OR v_itemid = '' OR coalesce(btrim(p_refnum), '') = '' THEN
        RAISE EXCEPTION 'An assessment line needs the admission, the item and the assessment number.';
    END IF;
    PERFORM station.nurse_require_session_employee(
        p_userid, 'Assessments are saved only for an employee validated at this workstation.');
    SELECT m.description::text INTO v_description FROM inventory.tbinvmaster m WHERE m.itemid = v_itemid;
    IF v_description IS NULL THEN
        SELECT o.description::text INTO v_description FROM build_file.tbcootherrevenue o WHERE o.otherrevenueid = v_itemid;
    END IF;
    INSERT INTO billing.tbcashassessment (idnum, refnum, revenueid, itemid, amount, transdate, hospnum, patientname,
                                          quantity, deptcode, description, userid, requestdoccode, requestdocname,
                                          remarks, specimenid, hostname, kind)
    VALUES (btrim(p_idnum), btrim(p_refnum), 'NU', v_itemid, station.nurse_parse_number(p_amount),
            station.nurse_parse_datetime(p_transdate), nullif(btrim(p_hospnum), ''), left(p_patientname, 120),
            station.nurse_parse_number(p_quantity), btrim(p_deptcode), left(coalesce(v_description, v_itemid), 200),
            btrim(p_userid), nullif(btrim(p_requestdoccode), ''), nullif(p_requestdocname, ''), p_remarks,
            nullif(btrim(p_specimenid), ''), station.host_name(),
            CASE WHEN p_remarks IS NULL THEN 'CASH' ELSE 'CLINICAL' END);
END
$$;

-- A line's status for the station: "Given" once the cashier recorded its
-- receipt, "REVOKED" once cancelled, "PENDING" otherwise.
CREATE OR REPLACE FUNCTION station.nurse_assessment_status(p_ornumber text, p_recordstatus text)
    RETURNS text
    LANGUAGE sql IMMUTABLE AS
$$
    SELECT CASE WHEN coalesce(btrim(p_recordstatus), '') = 'C' THEN 'REVOKED'
                WHEN coalesce(btrim(p_ornumber), '') <> '' THEN 'Given'
                ELSE 'PENDING' END
$$;

-- The admission's assessment lines of a kind ('CLINICAL' or 'CASH') whose
-- number begins with the prefix, in entry order: the fields of the status lists.
CREATE OR REPLACE FUNCTION station.nurse_assessment_lines(p_idnum code, p_kind text, p_prefix text)
    RETURNS TABLE ("Line" text, "Requesting Doctor" text, "Department" text, "Item Code" text,
                   "Item" text, "Assessment No." text, "Quantity" text, "Description" text, "Date" text,
                   "User" text, "Status" text, "Remarks" text)
    LANGUAGE sql STABLE AS
$$
    SELECT a.id::text, coalesce(a.requestdocname, '')::text, coalesce(a.deptcode, '')::text, a.itemid::text,
           coalesce(a.description, '')::text, a.refnum::text, trim_scale(a.quantity)::text,
           coalesce(a.description, '')::text, to_char(a.transdate, 'MM/DD/YYYY HH12:MI:SS AM'),
           coalesce(a.userid, '')::text, station.nurse_assessment_status(a.ornumber, a.recordstatus),
           coalesce(a.remarks, '')
      FROM billing.tbcashassessment a
     WHERE a.idnum = p_idnum AND a.kind = p_kind AND a.revenueid = 'NU'
       AND left(coalesce(a.refnum, '')::text, length(coalesce(p_prefix, ''))) = coalesce(p_prefix, '')
     ORDER BY a.id
$$;

-- The admission's clinical assessment lines whose number begins with the
-- prefix, in entry order.
CREATE OR REPLACE FUNCTION station.sp_nurse_clinical_assessmentstatus(p_idnum code, p_prefix text)
    RETURNS TABLE ("Line" text, "Requesting Doctor" text, "Department" text, "Item Code" text,
                   "Item" text, "Assessment No." text, "Quantity" text, "Description" text, "Date" text,
                   "User" text, "Status" text, "Remarks" text)
    LANGUAGE sql STABLE AS
$$
    SELECT * FROM station.nurse_assessment_lines(p_idnum, 'CLINICAL', p_prefix)
$$;

-- The admission's cash assessment lines, in entry order (a cash line has no remarks).
CREATE OR REPLACE FUNCTION station.sp_nur_assessmentstatus(p_idnum code)
    RETURNS TABLE ("Line" text, "Requesting Doctor" text, "Department" text, "Item Code" text,
                   "Item" text, "Assessment No." text, "Quantity" text, "Description" text, "Date" text,
                   "User" text, "Status" text)
    LANGUAGE sql STABLE AS
$$
    SELECT l."Line", l."Requesting Doctor", l."Department", l."Item Code", l."Item", l."Assessment No.",
           l."Quantity", l."Description", l."Date", l."User", l."Status"
      FROM station.nurse_assessment_lines(p_idnum, 'CASH', 'NU') l
$$;

-- Revokes one pending assessment line of the admission, its row locked so
-- that the cashier's receipt and the revocation never both land.
CREATE OR REPLACE FUNCTION station.sp_nurse_revoke_assessment(p_idnum text, p_lineid text, p_userid text,
                                                              p_reason text)
    RETURNS void
    LANGUAGE plpgsql AS
$$
DECLARE
    v_line billing.tbcashassessment%ROWTYPE;
BEGIN
    PERFORM station.nurse_require_session_employee(
        p_userid, 'Assessments are revoked only by an employee validated at this workstation.');
    IF coalesce(btrim(p_lineid), '') !~ '^\d{1,18}$' THEN
        RAISE EXCEPTION 'There is no assessment line "%".', p_lineid;
    END IF;
    SELECT * INTO v_line FROM billing.tbcashassessment a
     WHERE a.id = btrim(p_lineid)::bigint AND a.idnum = btrim(p_idnum) AND a.revenueid = 'NU'
       FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'There is no assessment line "%" for admission %.', p_lineid, p_idnum;
    END IF;
    IF coalesce(btrim(v_line.recordstatus), '') = 'C' THEN
        RAISE EXCEPTION 'The assessment line is already revoked.';
    END IF;
    IF coalesce(btrim(v_line.ornumber), '') <> '' THEN
        RAISE EXCEPTION 'The assessment line was already processed by the cashier.';
    END IF;
    UPDATE billing.tbcashassessment
       SET recordstatus = 'C', revokedby = btrim(p_userid), revokedate = station.getdate(), revokereason = p_reason
     WHERE id = v_line.id;
END
$$;

-- Empties this connection's assessment print lines.
CREATE OR REPLACE FUNCTION station.nurse_clear_assessprint()
    RETURNS void
    LANGUAGE sql AS
$$
    DELETE FROM station.tbnurassessprint p
     WHERE p.hostname = station.host_name() AND p.dbuser = session_user
$$;

-- Leaves in this connection's print lines the assessment's lines that are not
-- revoked, in entry order.
CREATE OR REPLACE FUNCTION station.sp_nur_printassessment(p_refnum text)
    RETURNS void
    LANGUAGE plpgsql AS
$$
BEGIN
    PERFORM station.nurse_clear_assessprint();
    INSERT INTO station.tbnurassessprint (refnum, deptcode, itemid, description, quantity, amount, remarks)
    SELECT a.refnum, a.deptcode, a.itemid, a.description, a.quantity, a.amount, a.remarks
      FROM billing.tbcashassessment a
     WHERE a.refnum = btrim(coalesce(p_refnum, '')) AND a.revenueid = 'NU'
       AND coalesce(btrim(a.recordstatus), '') <> 'C'
     ORDER BY a.id;
END
$$;

-- This connection's assessment print lines, for the slip template.
CREATE OR REPLACE FUNCTION station.nurse_assessprint_lines()
    RETURNS TABLE (deptcode text, itemid text, description text, quantity numeric, amount numeric, remarks text)
    LANGUAGE sql STABLE AS
$$
    SELECT btrim(coalesce(p.deptcode, '')::text), btrim(p.itemid::text), coalesce(p.description, '')::text,
           p.quantity, p.amount, coalesce(p.remarks, '')
      FROM station.tbnurassessprint p
     WHERE p.hostname = station.host_name() AND p.dbuser = session_user
     ORDER BY p.id
$$;
