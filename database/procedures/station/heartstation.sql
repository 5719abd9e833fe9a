-- The heart station's results as the chart reads them.

-- A doctor of the master as "LASTNAME, FIRSTNAME MIDDLENAME"; "" for none.
CREATE OR REPLACE FUNCTION station.hs_doctorname(p_doctorid text)
    RETURNS text LANGUAGE sql STABLE AS
$$
    SELECT coalesce((SELECT btrim(concat_ws(' ', d.lastname || ',', d.firstname, nullif(btrim(d.middlename), '')))
                       FROM build_file.tbcodoctor d WHERE d.doctorid = p_doctorid::code), '')
$$;

-- The admission's heart-station examinations with results, by exam date: the
-- single examinations and the package requests (whose form is empty); the
-- members of a package are printed through their package.
CREATE OR REPLACE FUNCTION station.nurse_gethrt(p_idnum text)
    RETURNS TABLE ("Request No." text, "EXAMINATION NAME" text, "TRANS. DATE" text, "RESULT DATE" text,
                   "Form" text, "ATTN. DOCTOR" text, "CARDIOLOGIST" text)
    LANGUAGE sql STABLE AS
$$
    -- The doctors are joined, not looked up row by row.
    SELECT r.requestnum::text, coalesce(e.description, r.hsexamid)::text,
           to_char(r.examdate, 'MM/DD/YYYY HH12:MI:SS AM'), to_char(r.resultdate, 'MM/DD/YYYY HH12:MI:SS AM'),
           r.formtype::text,
           coalesce(btrim(concat_ws(' ', a.lastname || ',', a.firstname, nullif(btrim(a.middlename), ''))), ''),
           coalesce(btrim(concat_ws(' ', c.lastname || ',', c.firstname, nullif(btrim(c.middlename), ''))), '')
      FROM station.tbhsresult r
      LEFT JOIN build_file.tbcohsexam e ON e.hsexamid = r.hsexamid
      LEFT JOIN build_file.tbcodoctor a ON a.doctorid = r.attendingid
      LEFT JOIN build_file.tbcodoctor c ON c.doctorid = r.cardiologistid
     WHERE r.idnum = p_idnum::code AND r.packagerequest IS NULL AND r.resultdate IS NOT NULL
     ORDER BY r.examdate, r.requestnum
$$;

-- The member examinations of a package request of the admission, in request
-- number order: each member's form letter and request number.
CREATE OR REPLACE FUNCTION station.sp_nurse_hs_result_packageexams(p_idnum text, p_requestnum text)
    RETURNS TABLE ("FormType" text, "RequestNum" text)
    LANGUAGE sql STABLE AS
$$
    SELECT r.formtype::text, r.requestnum::text
      FROM station.tbhsresult r
     WHERE r.idnum = p_idnum::code AND r.packagerequest = p_requestnum::code
     ORDER BY r.requestnum
$$;

-- The ECG ("E") or pulmonary ("R") result of a request; any other kind
-- gives no row.
CREATE OR REPLACE FUNCTION station.sp_hrtsearchresult(p_kind text, p_requestnum text)
    RETURNS TABLE (requestnum text, rhythm text, atrial text, ventric text, pwave text, pr_inter text, qrs text,
                   st_seg text, twave text, qt_inter text, interpret text, "ExamTime" text, "ResidentID" text,
                   bp text, "WT" text, "Transtime" text, "Height" text, result text)
    LANGUAGE sql STABLE AS
$$
    SELECT r.requestnum::text, r.rhythm::text, r.atrial::text, r.ventric::text, r.pwave::text, r.pr_inter::text,
           r.qrs::text, r.st_seg::text, r.twave::text, r.qt_inter::text, r.interpret, r.examtime::text,
           r.residentid::text, r.bp::text, r.wt::text, r.transtime::text, r.height::text, r.result
      FROM station.tbhsresult r
     WHERE r.requestnum = p_requestnum::code AND p_kind IN ('E', 'R')
$$;

-- The ECG report row of this workstation, replacing its previous one.
CREATE OR REPLACE FUNCTION station.nurse_addecg_rep(
    p_rhythm text, p_atrial text, p_ventric text, p_pwave text, p_pr_inter text, p_qrs text, p_st_seg text,
    p_twave text, p_qt_inter text, p_interpret text, p_patientname text, p_idnum text, p_age text,
    p_resultdate text, p_examtime text, p_room text, p_attending text, p_cardiologist text, p_residentid text,
    p_bp text, p_wt text)
    RETURNS void LANGUAGE plpgsql AS
$$
BEGIN
    DELETE FROM station.tbhsecgreport WHERE hostname = station.host_name();
    INSERT INTO station.tbhsecgreport (rhythm, atrial, ventric, pwave, pr_inter, qrs, st_seg, twave, qt_inter,
                                       interpret, patientname, idnum, age, resultdate, examtime, room, attending,
                                       cardiologist, residentid, bp, wt)
    VALUES (p_rhythm, p_atrial, p_ventric, p_pwave, p_pr_inter, p_qrs, p_st_seg, p_twave, p_qt_inter, p_interpret,
            p_patientname, p_idnum, p_age, p_resultdate, p_examtime, p_room, p_attending, p_cardiologist,
            p_residentid, p_bp, p_wt);
END
$$;

-- The pulmonary report row of this workstation, replacing its previous one.
CREATE OR REPLACE FUNCTION station.nurse_addpulmo_rep(
    p_patientname text, p_age text, p_other text, p_room text, p_sex text, p_attending text, p_transtime text,
    p_height text, p_resultdate text, p_result text, p_cardiologist text, p_idnum text)
    RETURNS void LANGUAGE plpgsql AS
$$
BEGIN
    DELETE FROM station.tbhspulmoreport WHERE hostname = station.host_name();
    INSERT INTO station.tbhspulmoreport (patientname, age, other, room, sex, attending, transtime, height,
                                         resultdate, result, cardiologist, idnum)
    VALUES (p_patientname, p_age, p_other, p_room, p_sex, p_attending, p_transtime, p_height, p_resultdate,
            p_result, p_cardiologist, p_idnum);
END
$$;
