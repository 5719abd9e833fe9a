-- PATIENT_DATA: the hospital information that every program of the hospital
-- system reads (name and address for report headers, the client code and the
-- hospital-wide switches). The workstation reads the first row by key order;
-- further rows are ignored. Flags may be Null (other programs write this
-- table too); a Null leaves the setting as the load left it.

CREATE TABLE IF NOT EXISTS patient_data.tbhospitalinfo (
    hospitalinfoid                                  serial PRIMARY KEY,
    company                                         varchar(150),
    address1                                        varchar(250),
    bygeneric                                       boolean DEFAULT false,
    mtsservername                                   varchar(128),
    isnurseprint                                    boolean DEFAULT false,
    phonenum                                        varchar(60),
    -- The site code on which site-specific behaviour turns; compared exactly by the program.
    clientname                                      varchar(20),
    islbdirectcharging                              boolean DEFAULT false,
    isxrdirectcharging                              boolean DEFAULT false,
    isusdirectcharging                              boolean DEFAULT false,
    isctdirectcharging                              boolean DEFAULT false,
    ishsdirectcharging                              boolean DEFAULT false,
    isshowamount                                    boolean DEFAULT false,
    isprintchargeslip                               boolean DEFAULT false,
    iscutoffclearance                               boolean DEFAULT false,
    -- Only the time of day counts.
    cutoffclearancetime                             timestamp,
    isvalidateroomtransfer                          boolean DEFAULT false,
    isallowroomtransferwithpendingrequest           boolean DEFAULT false,
    isallowdravpostchargesifcashbasis               boolean DEFAULT false,
    isallowsupervisorcodeforcancellationofcharges   boolean DEFAULT false,
    isallowpostreturnmedicinesinnursery             boolean DEFAULT false,
    isallowclinicalassessmentwithoutvalidation      boolean DEFAULT false,
    isallowentryofreasonforcancellation             boolean DEFAULT false,
    isallowbypassclinicaldepartmentcashbasis        boolean DEFAULT false,
    psioxygencomputationtype                        smallint DEFAULT 0,
    isallowopenclosetank                            boolean DEFAULT false,
    isstat                                          boolean DEFAULT false,
    -- Stat/holiday surcharge rates.
    cashstatrate                                    double precision DEFAULT 0,
    chargestatrate                                  double precision DEFAULT 0,
    allowzeroonhand                                 boolean DEFAULT false,
    islistcost                                      boolean DEFAULT false,
    iscompanyprice                                  boolean DEFAULT false,
    isalloweditamount                               boolean DEFAULT false,
    allowviewlabverifiedresult                      boolean DEFAULT false,
    isclearfinaldiag                                boolean DEFAULT false,
    blnrequireradioreason                           boolean DEFAULT false,
    useicdnursedischarge                            boolean DEFAULT false,
    requirenursemedicalfee                          boolean DEFAULT false,
    isallowbillingchecklistentry                    boolean DEFAULT false,
    multipledxnursecaserate                         boolean DEFAULT false,
    requirecaseratetag                              boolean DEFAULT false,
    enablesavebuttondischargeorder                  boolean DEFAULT false,
    highalert                                       boolean DEFAULT false,
    isautosavingofdischargeorderdatetime            boolean DEFAULT false,
    isallownursetodischarge                         boolean DEFAULT false
);
