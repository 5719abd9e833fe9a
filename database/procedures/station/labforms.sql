-- The laboratory requests of an admission for the request form's rebuild and
-- reprint: those of one save (by its reference number) and those of one print
-- group, with the log book's transplant, dialysis and requesting doctor.

CREATE OR REPLACE FUNCTION station.sp_nurse_get_laboratoryexamposted(p_idnum text, p_stationid text,
                                                                     p_referencenum text, p_flag text)
    RETURNS TABLE ("Type" text, "TRANSPLANT" text, "DIALYSIS" text, "Code" text, "Specimen" text,
                   "Section" text, "NURSE" text, "RequestNum" text, "CHARGE DATE" timestamp)
    LANGUAGE plpgsql STABLE AS
$$
BEGIN
    RETURN QUERY
    SELECT c.stat::text, l.transplantid::text, l.dialysisid::text, c.itemid::text, c.specimenid::text,
           c.sectionid::text, c.userid::text, c.requestnum::text, c.requestdate
      FROM station.tbnursecommunicationfile c
      LEFT JOIN station.tbnurselogbook l ON l.logid = c.logid
     WHERE c.idnum = btrim(p_idnum)::code AND c.revenueid = 'LB'
       AND c.stationid = btrim(p_stationid)::code
       AND c.referencenum = btrim(p_referencenum)::code
       -- '1': the posted requests only, without the revoked ones.
       AND (btrim(coalesce(p_flag, '')) <> '1' OR coalesce(c.recordstatus, '') <> 'R')
     ORDER BY c.id;
END
$$;

-- With flag '0' the admission's laboratory requests for the reprint list;
-- with flag '1' the requests of one print group for the form, with the
-- doctor saved with each request. One row shape serves both.
CREATE OR REPLACE FUNCTION station.get_laboratoryrequests(p_idnum text, p_stationid text, p_printgroup text,
                                                          p_flag text)
    RETURNS TABLE ("Code" text, "Description" text, "Requestdate" timestamp, "RequestedBy" text, "Section" text,
                   "Type" text, "Specimen" text, "RequestNum" text, "PrintGroup" text, "Chargeslip" text,
                   "Remarks" text, "TRANSPLANT" text, "DIALYSIS" text, "SpecimenID" text, "SectionID" text,
                   "ProcessBy" text, "RequestingDoctor" text)
    LANGUAGE plpgsql STABLE AS
$$
BEGIN
    RETURN QUERY
    SELECT c.itemid::text, coalesce(l.description, '')::text, c.requestdate, c.userid::text, c.sectionid::text,
           c.stat::text, c.specimenid::text, c.requestnum::text, c.printgroup::text, c.referencenum::text,
           l.remarks::text, l.transplantid::text, l.dialysisid::text, c.specimenid::text, c.sectionid::text,
           c.userid::text, l.doctorname::text
      FROM station.tbnursecommunicationfile c
      LEFT JOIN station.tbnurselogbook l ON l.logid = c.logid
     WHERE c.idnum = btrim(p_idnum)::code AND c.revenueid = 'LB'
       AND c.stationid = btrim(p_stationid)::code
       AND coalesce(c.recordstatus, '') <> 'R'
       AND (btrim(coalesce(p_flag, '')) <> '1' OR c.printgroup = btrim(p_printgroup))
     ORDER BY c.id;
END
$$;
