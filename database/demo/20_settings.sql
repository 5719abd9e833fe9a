-- Demo station: a made-up private hospital with a nursery and neonatal ICU.
-- The client code is not one of the site codes with special behaviour, so
-- the station behaves as the default site does. Re-applying adds nothing.

INSERT INTO patient_data.tbhospitalinfo (
    company, address1, bygeneric, mtsservername, isnurseprint, phonenum, clientname,
    islbdirectcharging, isxrdirectcharging, isusdirectcharging, isctdirectcharging, ishsdirectcharging,
    isshowamount, isprintchargeslip, iscutoffclearance, cutoffclearancetime,
    isvalidateroomtransfer, isallowroomtransferwithpendingrequest, isallowdravpostchargesifcashbasis,
    isallowsupervisorcodeforcancellationofcharges, isallowpostreturnmedicinesinnursery,
    isallowclinicalassessmentwithoutvalidation, isallowentryofreasonforcancellation,
    isallowbypassclinicaldepartmentcashbasis, psioxygencomputationtype, isallowopenclosetank, isstat,
    cashstatrate, chargestatrate, allowzeroonhand, islistcost, iscompanyprice, isalloweditamount,
    allowviewlabverifiedresult, isclearfinaldiag, blnrequireradioreason, useicdnursedischarge,
    requirenursemedicalfee, isallowbillingchecklistentry, multipledxnursecaserate, requirecaseratetag,
    enablesavebuttondischargeorder, highalert, isautosavingofdischargeorderdatetime, isallownursetodischarge)
SELECT
    'MERIDIAN HEALTH CENTER', '1200 Acacia Avenue, Barangay Malinis, Lungsod Bago', true, 'localhost', true,
    '(02) 8555-0142', 'MHC',
    true, true, false, false, false,
    true, true, true, '1899-12-30 15:00',
    true, false, false,
    true, true,
    false, true,
    false, 0, false, true,
    0.30, 0.30, true, false, false, false,
    false, true, true, true,
    false, false, true, false,
    false, true, true, false
WHERE NOT EXISTS (SELECT 1 FROM patient_data.tbhospitalinfo);

-- Nursery and NICU: newborn entry on, birthdays from the server clock,
-- vital signs kept by their authors and complete.
INSERT INTO station.tbnursing_settings (
    dravnopreprinted, validateunusedmedclearance, isallownewbornentry, showprecautions, dordercaserate,
    admmedsadvqty, noroomtransfer, norequestingafterfinalnotice, printphcsrequest, appenddrugdesccharge,
    assessmentmaxitems, nurseresultdispositiononly, phiconeday, autobillingdate, editvsbyauthor, vsallowinc,
    alloweditdeletevitalsigns, isbdayserverdatetime, isallowshownewresult)
SELECT true, true, true, true, true,
       false, false, true, true, false,
       25, false, true, true, true, false,
       true, true, true
WHERE NOT EXISTS (SELECT 1 FROM station.tbnursing_settings);

-- A few station parameters: newborn vital-sign limits, CF4 and the slip format.
INSERT INTO station.tbnursesetup (field, value, status)
SELECT v.field, v.value, '1'
FROM (VALUES ('MaxRespiratoryRate', '120'),
             ('SystolicMax', '150'),
             ('DiastolicMin', '20'),
             ('DRAVShowCF4', '1'),
             ('CF4RequireStart', '2026-01-01'),
             ('DRAVReqRoomNewBornEntry', '1'),
             ('DRAVGetMotherName', '1'),
             ('CheckCredLim', '1'),
             ('CSlipFormat', '000000'),
             ('RadioPortableAmount', '250')) AS v (field, value)
WHERE NOT EXISTS (SELECT 1 FROM station.tbnursesetup s WHERE s.field = v.field);
