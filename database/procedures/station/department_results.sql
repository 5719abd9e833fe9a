-- The chart's rehabilitation, nuclear, pulmonary and neurology result lists:
-- the admission's results of one department, by transaction date. The
-- admission number is compared as a code (letter case and trailing blanks
-- do not matter). Dates stay timestamps; the list shows them.

CREATE OR REPLACE FUNCTION station.nurse_getpt(p_idnum text)
    RETURNS TABLE ("REF. NO" text, "REQ. NO" text, "EXAM. NAME" text, "RESULT DATE" timestamp, "result" text,
                   "INITIALEVALUATION" text, "Endorsement" text)
    LANGUAGE sql STABLE AS
$$
    SELECT r.chargeslip::text, r.requestnum::text, r.examname::text, r.resultdate, r.result, r.initialevaluation,
           r.endorsement
      FROM station.tbdeptresult r
     WHERE r.idnum = p_idnum::code AND r.deptcode = 'PT'
     ORDER BY r.transdate, r.id;
$$;

-- Nuclear medicine and pulmonary results share their fields; the
-- pulmonary list also carries the result's form type.
CREATE OR REPLACE FUNCTION station.nurse_dept_examresults(p_idnum text, p_dept text)
    RETURNS TABLE ("TRANS. NO." text, "EXAM. NAME" text, "TRANS. DATE" timestamp, "RESULT DATE" timestamp,
                   "DR. LASTNAME" text, "DR. FIRSTNAME" text, "Dr. MiddleName" text, "Interpretation" text,
                   "FormType" text)
    LANGUAGE sql STABLE AS
$$
    SELECT r.requestnum::text, r.examname::text, r.transdate, r.resultdate, d.lastname::text, d.firstname::text,
           d.middlename::text, r.interpretation, r.formtype::text
      FROM station.tbdeptresult r
      LEFT JOIN build_file.tbcodoctor d ON d.doctorid = r.doctorid
     WHERE r.idnum = p_idnum::code AND r.deptcode = p_dept::code
     ORDER BY r.transdate, r.id;
$$;

CREATE OR REPLACE FUNCTION station.nurse_getnuclear(p_idnum text)
    RETURNS TABLE ("TRANS. NO." text, "EXAM. NAME" text, "TRANS. DATE" timestamp, "RESULT DATE" timestamp,
                   "DR. LASTNAME" text, "DR. FIRSTNAME" text, "Dr. MiddleName" text, "Interpretation" text)
    LANGUAGE sql STABLE AS
$$
    SELECT "TRANS. NO.", "EXAM. NAME", "TRANS. DATE", "RESULT DATE", "DR. LASTNAME", "DR. FIRSTNAME",
           "Dr. MiddleName", "Interpretation"
      FROM station.nurse_dept_examresults(p_idnum, 'NU');
$$;

CREATE OR REPLACE FUNCTION station.nurse_getpulmo(p_idnum text)
    RETURNS TABLE ("TRANS. NO." text, "EXAM. NAME" text, "TRANS. DATE" timestamp, "RESULT DATE" timestamp,
                   "DR. LASTNAME" text, "DR. FIRSTNAME" text, "Dr. MiddleName" text, "Interpretation" text,
                   "FormType" text)
    LANGUAGE sql STABLE AS
$$
    SELECT * FROM station.nurse_dept_examresults(p_idnum, 'PA');
$$;

CREATE OR REPLACE FUNCTION station.nurse_getneuro(p_idnum text)
    RETURNS TABLE ("Code" text, "Description" text, "Request Date/Time" timestamp, "Charge Slip" text,
                   "Request No." text, "Section" text, "File Number" text)
    LANGUAGE sql STABLE AS
$$
    SELECT r.examcode::text, r.examname::text, r.transdate, r.chargeslip::text, r.requestnum::text,
           r.section::text, r.filenum::text
      FROM station.tbdeptresult r
     WHERE r.idnum = p_idnum::code AND r.deptcode = 'NE'
     ORDER BY r.transdate, r.id;
$$;
