// Times the nurse's main actions on the generated hospital database through
// the program's own routines: the patient list's searches, the chart's header
// load, the chart's x-ray list of 200 results and a result's View to the
// viewer, the verified-results auto-print's lists, the save of ten orders, one
// tick of each station monitor and the activation's read, the issued items of
// a patient as the returns pick them, the laboratory release window and a
// receipt from it, the chart's discharge window and a discharge from it, and
// a month of the station's reports. For each action: the median and the slowest tenth over
// the runs after one warm-up, the statements and round trips of one run, the
// lower bound (round trips times one measured round trip) and the median's
// ratio to it. Then the load of 40
// workstations, each a process of its own polling its station's monitors at
// their intervals, with the server's CPU time over that span.
// Needs PGHOST and PGDATABASE naming the generated database (scripts/bench).
//   bench_actions [runs] [load seconds, 0 for none]
//   bench_actions --workstation STATION SECONDS   (one workstation of the load)

#include "BenchTools.h"
#include "adt/frmClaimBillSLip.h"
#include "adt/frmDischargeComm.h"
#include "adt/frmDischargeNotice.h"
#include "adt/frmDischargeMenu.h"
#include "adt/frmDoctors.h"
#include "adt/frmNewBornEntry.h"
#include "adt/frmNewBornRequests.h"
#include "assessments/frmAssessmentClinical.h"
#include "assessments/frmCashAssessment.h"
#include "charges/Registrations.h"
#include "charges/frmCharge.h"
#include "chart/ChartTestTools.h"
#include "chart/ExamCatalogue.h"
#include "chart/SaveOrders.h"
#include "chart/ordersdata.h"
#include "components/ICDCodeSearch.h"
#include "components/Patient.h"
#include "components/clsCodeSearch.h"
#include "components/clsDrug.h"
#include "components/clsIssuedMedicines.h"
#include "components/clsPatientSearch.h"
#include "components/clsRequest.h"
#include "components/clsResults.h"
#include "core/Database.h"
#include "core/Globals.h"
#include "core/SessionUserInfo.h"
#include "core/WindowOpeners.h"
#include "core/modGlobals.h"
#include "core/modSettings.h"
#include "dischargeorders/frmHBPS.h"
#include "dischargeorders/frmHBPSCaseRate.h"
#include "core/ChartHandOver.h"
#include "dischargesheets/frmDCRInstructionMedicationSheet.h"
#include "dischargesheets/frmDCRInstructionMedicationSheetNew.h"
#include "ui/TabControl.h"
#include "../tests/dischargeorders/CaseRateGridsWindow.h"
#include "corewindows/frmTransaction_UserValidation.h"
#include "mainwindow/frmSearchData.h"
#include "mainwindow/StationReports.h"
#include "mainwindow/mainwindowdata.h"
#include "reports/ReportOutput.h"
#include "reports/frmReportViewer.h"
#include "reports/modReports.h"
#include "requests/frmRequestingDoctor.h"
#include "results/LaboratoryTabular.h"
#include "results/DepartmentResults.h"
#include "results/HeartResults.h"
#include "results/LaboratoryResults.h"
#include "results/RadiologyResults.h"
#include "results/Registrations.h"
#include "results/frmAutoPrint.h"
#include "results/frmForLabRelease.h"
#include "receivables/Registrations.h"
#include "receivables/frmRecievable.h"
#include "receivables/frmSearchRecievable.h"
#include "returns/frmListPosted.h"
#include "returns/frmPendingReturnedItems.h"
#include "returns/frmReturn.h"
#include "support/TestSupport.h"
#include "ui/CheckListBox.h"
#include "ui/FlexGrid.h"
#include "ui/ListView.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Result {
    std::string name;
    double medianMs = 0;
    double slowTenthMs = 0;
    qint64 statements = 0;
    qint64 roundTrips = 0;
    QString error;
    bool skipped = false;
};

double percentile(std::vector<double> v, double p)
{
    std::sort(v.begin(), v.end());
    const size_t i = std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5));
    return v[i];
}

// prepare runs before each run, outside the time and the counters.
Result measure(const std::string &name, int runs, const std::function<void()> &action,
               const std::function<void()> &prepare = {})
{
    Result r;
    r.name = name;
    // NURSE_BENCH_ONLY=text runs only the actions whose names hold it (for profiling one).
    const QByteArray only = qgetenv("NURSE_BENCH_ONLY");
    if (!only.isEmpty() && name.find(only.constData()) == std::string::npos && name.rfind("round trip", 0) != 0) {
        r.skipped = true;
        return r;
    }
    try {
        if (prepare)
            prepare();
        action(); // warm-up
        std::vector<double> times;
        for (int i = 0; i < runs; ++i) {
            if (prepare)
                prepare();
            core::Db().resetCounters();
            QElapsedTimer t;
            t.start();
            action();
            times.push_back(double(t.nsecsElapsed()) / 1e6);
            r.statements = core::Db().counters().statements;
            r.roundTrips = core::Db().counters().roundTrips;
        }
        r.medianMs = percentile(times, 0.5);
        r.slowTenthMs = percentile(times, 0.9);
    } catch (const core::DbError &e) {
        r.error = e.description();
    }
    return r;
}

// Opens the chart the way the patient list does and runs events until its
// header load has run; the closing of the chart before is not timed.
void openChart(const QString &hosp, const QString &id)
{
    if (!bench::OpenChart(hosp, id, 10000))
        throw core::DbError(QStringLiteral("the header load did not run for %1").arg(id));
}

void closeChart()
{
    if (frmFinal *chart = frmFinal::Loaded())
        chart->Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}


// Puts the first six laboratory and four x-ray exams of the chart's lists
// into its Orders grid, as the picks leave them.
void fillTenOrders(frmFinal &chart)
{
    bench::CloseViewers();
    ui::FlexGrid *grid = chart.mshflexOrders;
    int row = 1;
    const auto add = [&](ui::CheckListBox *list, const char *listName, int index, bool laboratory) {
        bench::PlaceListOrder(grid, row++, list, listName, index, laboratory, QStringLiteral("BENCHMARK"));
    };
    for (int i = 0; i < 6; ++i)
        add(chart.lstListLaboratory, "lstListLaboratory", i, true);
    for (int i = 0; i < 4; ++i)
        add(chart.lstListXray, "lstListXray", i, false);
}

// The charge slip fixture's stock on hand and the first slip number it takes.
constexpr int kBenchOnHand = 1000000;
constexpr qint64 kFirstBenchSlip = 900000000;

// The stock items and departments the charge posting benchmark charges, and a
// counter far past every generated slip, so that no number is skipped.
void chargeFixture()
{
    core::Connection &db = core::Db();
    db.Execute(QStringLiteral("INSERT INTO inventory.tbinvlocation (locationid, description, inventorytype) VALUES "
                              "('BPH', 'BENCH PHARMACY', 'P') ON CONFLICT DO NOTHING"));
    db.Execute(QStringLiteral("INSERT INTO build_file.tbcorevenuecode (revenueid, description, locationid, "
                              "stockcardrevenueid) VALUES ('BP', 'BENCH PHARMACY', 'BPH', 'PH'), "
                              "('BM', 'BENCH SERVICES', NULL, NULL) ON CONFLICT DO NOTHING"));
    db.Execute(QStringLiteral("INSERT INTO inventory.tbinvmaster (itemid, description, itemdetails, recordstatus) "
                              "SELECT 'BENCH' || n, 'BENCH MEDICINE ' || n, '', 'A' FROM generate_series(1, 5) n "
                              "ON CONFLICT DO NOTHING"));
    db.Execute(QStringLiteral("INSERT INTO inventory.tbinvstock (locationid, itemid, onhand, sellingprice) "
                              "SELECT 'BPH', 'BENCH' || n, ?, 25 FROM generate_series(1, 5) n "
                              "ON CONFLICT DO NOTHING"),
               {kBenchOnHand});
    db.Execute(QStringLiteral("UPDATE station.tbnurchargeslip SET chargeslip = greatest(chargeslip, ?)"),
               {kFirstBenchSlip});
}

// The admissions the two saves write to, as the saves' fixtures name them.
const QString kOrderAdmission = QStringLiteral("C0000040");
const QString kChargeAdmission = QStringLiteral("C0000039");
// The clinical assessment's patient: a history of 500 lines of the fixture's
// department BM (made for the run), then the saves of ten lines.
const QString kAssessmentAdmission = QStringLiteral("C0000038");
// The patient with 500 stock-card lines, whose returns the posting step
// writes, and the generator's first free credit memo number.
const QString kReturnAdmission = QStringLiteral("C0000005");
const QString kFirstBenchCreditMemo = QStringLiteral("9000000001");
// The admission the discharge benchmark discharges: its own, made for the
// run and removed after it, so no generated admission changes.
const QString kDischargeAdmission = QStringLiteral("C9000001");
// The discharged admission of the receivable benchmarks (the receivable
// load's patient): its posted lines are the benchmarks' own.
const QString kReceivableAdmission = QStringLiteral("A0000001");
// The current patient of the discharge order benchmarks (the case-rate one
// only reads it).
const QString kDischargeOrderAdmission = QStringLiteral("C0000012");
// The case-rate discharge order's patient, with an order saved and not sent.
const QString kCaseRateOrderAdmission = QStringLiteral("C0000013");

// The order save and the charge slip commit their rows, and the database is
// kept between runs: left there, they would pile up on the two admissions
// and every later run would measure a fuller chart. So each run removes them
// before the actions (what earlier runs left) and after each. A row is the
// benchmark's by what only the benchmark writes: on C0000040 the log-book
// rows whose remark is the orders' "BENCHMARK", with what the save wrote for
// their request numbers; on C0000039 the rows of the fixture's revenue codes
// BP and BM, and the slip numbers from the fixture's first one up. The
// generated rows carry none of these. The slip counters are left where they
// are, so that no number is handed out twice. The administrator's connection,
// since the nurse may not delete these records.
class SavedRows {
public:
    SavedRows()
        : m_admin(core::OpenConnection(qEnvironmentVariable("NURSE_TEST_ADMIN", QStringLiteral("postgres")),
                                       QString(), QStringLiteral("bench-admin")))
    {
    }

    void removeOrderSaves()
    {
        core::Transaction t(*m_admin);
        // Each statement finds the save's rows by its log-book rows, so those go last.
        const QStringList statements = {
            QStringLiteral("DELETE FROM laboratory.tblabrequestform f USING station.tbnurselogbook b "
                           "WHERE b.idnum = ? AND b.remarks = 'BENCHMARK' AND f.requestnum = b.requestnum"),
            QStringLiteral("DELETE FROM station.tbstationlogs l USING station.tbnurselogbook b "
                           "WHERE b.idnum = ? AND b.remarks = 'BENCHMARK' AND l.idnum = b.idnum "
                           "AND starts_with(l.remarks, ('SEND REQUEST: ' || rtrim(b.requestnum) || ': ') COLLATE \"C\")"),
            QStringLiteral("DELETE FROM billing.tbbilldailybill d USING station.tbnurselogbook b "
                           "WHERE b.idnum = ? AND b.remarks = 'BENCHMARK' AND d.idnum = b.idnum AND d.refnum = b.requestnum"),
            QStringLiteral("DELETE FROM station.tbnursecommunicationfile c USING station.tbnurselogbook b "
                           "WHERE b.idnum = ? AND b.remarks = 'BENCHMARK' AND c.logid = b.logid"),
            QStringLiteral("DELETE FROM station.tbnurselogbook WHERE idnum = ? AND remarks = 'BENCHMARK'"),
        };
        for (const QString &statement : statements)
            m_admin->Execute(statement, {kOrderAdmission});
        removeValidations();
        t.commit();
    }

    void removeAssessments()
    {
        m_admin->Execute(QStringLiteral("DELETE FROM billing.tbcashassessment WHERE idnum = ? AND deptcode = 'BM'"),
                         {kAssessmentAdmission});
        removeValidations();
    }

    void removeChargeSlips()
    {
        core::Transaction t(*m_admin);
        const QStringList statements = {
            QStringLiteral("DELETE FROM inventory.tbinvstockcard WHERE idnum = ? AND revenueid IN ('BP', 'BM')"),
            QStringLiteral("DELETE FROM billing.tbbilldailybill WHERE idnum = ? AND revenueid IN ('BP', 'BM')"),
            QStringLiteral("DELETE FROM station.tbnursecommunicationfile c USING station.tbnurselogbook b "
                           "WHERE b.idnum = ? AND b.revenueid IN ('BP', 'BM') AND c.logid = b.logid"),
            QStringLiteral("DELETE FROM station.tbnurselogbook WHERE idnum = ? AND revenueid IN ('BP', 'BM')"),
        };
        for (const QString &statement : statements)
            m_admin->Execute(statement, {kChargeAdmission});
        resetSlipsAndStock();
        t.commit();
    }

    // The slip numbers the benchmark handed out and the fixture's stock as it
    // was made, before the issues took from it; the validations recorded.
    void resetSlipsAndStock()
    {
        m_admin->Execute(QStringLiteral("DELETE FROM station.tbnurchargeslipissued "
                                        "WHERE counter = 'CHARGESLIP' AND value >= ?"),
                         {kFirstBenchSlip});
        m_admin->Execute(QStringLiteral("UPDATE inventory.tbinvstock SET onhand = ? "
                                        "WHERE locationid = 'BPH' "
                                        "AND itemid IN (SELECT 'BENCH' || n FROM generate_series(1, 5) n)"),
                         {kBenchOnHand});
        removeValidations();
    }

    // The receivable benchmarks' posted lines on their discharged admission:
    // `count` stock lines of the fixture's department BP at the station, under
    // slips of their own ("CBR" and a number), with their bill lines.
    void addReceivableLines(const QString &station, int count)
    {
        m_admin->Execute(
            QStringLiteral("INSERT INTO inventory.tbinvstockcard (idnum, hospnum, refnum, locationid, itemid, revenueid, "
                           "quantity, amount, transdate, stationid, userid, dosageid) "
                           "SELECT p.idnum, p.hospnum, 'CBR' || n, 'BPH', 'BENCH' || (n % 5 + 1), 'BP', -2, 50, "
                           "coalesce(p.dcrdate, p.admdate) - interval '1 minute' * n, ?, 'N01', 'OD' "
                           "FROM patient_data.tbpatient p, generate_series(1, ?) n WHERE p.idnum = ?"),
            {station, count, kReceivableAdmission});
        m_admin->Execute(QStringLiteral("INSERT INTO billing.tbbilldailybill (idnum, refnum, revenueid, itemid, quantity, "
                                        "amount, userid, stationid) SELECT idnum, refnum, revenueid, itemid, -quantity, "
                                        "amount, userid, stationid FROM inventory.tbinvstockcard "
                                        "WHERE idnum = ? AND starts_with(refnum::text COLLATE \"C\", 'CBR')"),
                         {kReceivableAdmission});
    }

    // Everything the receivable benchmarks wrote on their admission: the
    // posted lines above, the postings' and the revocations' rows (of the
    // fixture's departments), and the late-charge flag as generated.
    void removeReceivables()
    {
        core::Transaction t(*m_admin);
        const QStringList statements = {
            QStringLiteral("DELETE FROM station.tbbilladjustinfo WHERE idnum = ? "
                           "AND itemid IN (SELECT 'BENCH' || n FROM generate_series(1, 5) n)"),
            QStringLiteral("DELETE FROM inventory.tbinvstockcard WHERE idnum = ? AND revenueid IN ('BP', 'BM')"),
            QStringLiteral("DELETE FROM billing.tbbilldailybill WHERE idnum = ? AND revenueid IN ('BP', 'BM')"),
            QStringLiteral("DELETE FROM station.tbnurselogbook WHERE idnum = ? AND revenueid IN ('BP', 'BM')"),
            QStringLiteral("UPDATE patient_data.tbpatient SET latecharges = NULL WHERE idnum = ?"),
        };
        for (const QString &statement : statements)
            m_admin->Execute(statement, {kReceivableAdmission});
        resetSlipsAndStock();
        t.commit();
    }

    // The returns the posting step wrote (numbers from the generator's
    // counter on), their stock given back, and the counter as generated.
    void removeReturns()
    {
        core::Transaction t(*m_admin);
        const QStringList statements = {
            QStringLiteral("UPDATE inventory.tbinvstock s SET onhand = s.onhand - r.quantity "
                           "FROM (SELECT itemid, locationid, sum(quantity) AS quantity FROM inventory.tbinvstockcard "
                           "      WHERE idnum = ? AND creditmemonum >= ? GROUP BY itemid, locationid) r "
                           "WHERE s.itemid = r.itemid AND s.locationid = r.locationid"),
            QStringLiteral("DELETE FROM station.tbnurselogbook WHERE idnum = ? AND requestnum >= ? AND revenueid = 'PC'"),
            QStringLiteral("DELETE FROM inventory.tbpharmacommunication WHERE idnum = ? AND creditmemo >= ? "
                           "AND length(creditmemo) = 10"),
            QStringLiteral("DELETE FROM station.tbbilladjustinfo WHERE idnum = ? AND requestnum >= ? AND revenueid = 'PC'"),
            QStringLiteral("DELETE FROM inventory.tbinvstockcard WHERE idnum = ? AND creditmemonum >= ?"),
        };
        for (const QString &statement : statements)
            m_admin->Execute(statement, {kReturnAdmission, kFirstBenchCreditMemo});
        // The posted list's credit memo of ten lines.
        m_admin->Execute(QStringLiteral("DELETE FROM inventory.tbinvstockcard WHERE idnum = ? AND creditmemonum = '0BQCM1'"),
                         {kReturnAdmission});
        // The return requests of the pending list's benchmark and their revokes' log rows.
        m_admin->Execute(QStringLiteral("DELETE FROM inventory.tbpharmacommunication WHERE idnum = ? "
                                        "AND starts_with(creditmemo::text COLLATE \"C\", 'BQ')"),
                         {kReturnAdmission});
        m_admin->Execute(QStringLiteral("DELETE FROM station.tbstationlogs WHERE idnum = ? "
                                        "AND starts_with(remarks, 'REVOKED POST RETURN REQUEST:BQS')"),
                         {kReturnAdmission});
        // The returns' credits on the bill (the generator bills no return of hers).
        m_admin->Execute(QStringLiteral("DELETE FROM billing.tbbilldailybill WHERE idnum = ? AND revenueid = 'PC'"),
                         {kReturnAdmission});
        m_admin->Execute(QStringLiteral("UPDATE inventory.tbinvcreditmemo SET creditmemo = ?"), {kFirstBenchCreditMemo});
        removeValidations();
        t.commit();
    }

    // The laboratory's results released to the benchmark's own station,
    // none received: the release rows and the log rows of their receipts
    // made afresh.
    void releaseLabResults(const QString &station, int count)
    {
        core::Transaction t(*m_admin);
        m_admin->Execute(QStringLiteral("DELETE FROM station.tbstationlogs WHERE stationid = ? "
                                        "AND remarks = 'PX Lab Results Received.'"),
                         {station});
        m_admin->Execute(QStringLiteral("DELETE FROM station.tbnurselabrelease WHERE stationid = ?"), {station});
        m_admin->Execute(QStringLiteral("INSERT INTO station.tbnurselabrelease (hospnum, idnum, labid, examname, "
                                        "stationid, releasedate) "
                                        "SELECT NULL, 'A' || lpad(n::text, 7, '0'), 'BLR' || n, 'COMPLETE BLOOD COUNT', "
                                        "?, localtimestamp - make_interval(mins => n) "
                                        "FROM generate_series(1, ?) n"),
                         {station, count});
        if (count == 0)
            removeValidations();
        t.commit();
    }

    // A neonatal admission of three days with its processed discharge order
    // and an open maintained room, and no pending request.
    void makeDischargeAdmission()
    {
        removeDischargeAdmission();
        core::Transaction t(*m_admin);
        m_admin->Execute(QStringLiteral("INSERT INTO patient_data.tbpatient (idnum, hospnum, admdate, roomid, stationid, "
                                        "accountnum, attendingdr1) VALUES (?, 'P0000038', "
                                        "date_trunc('second', localtimestamp) - interval '3 days', 'R038', 'DRA', "
                                        "'P0000038', 'DR001')"),
                         {kDischargeAdmission});
        m_admin->Execute(QStringLiteral("INSERT INTO patient_data.tbpatient2 (idnum, okeydrav) VALUES (?, true)"),
                         {kDischargeAdmission});
        m_admin->Execute(QStringLiteral("INSERT INTO patient_data.tbpatienthistory (idnum) VALUES (?)"),
                         {kDischargeAdmission});
        m_admin->Execute(QStringLiteral("INSERT INTO station.tbnursedischargenotice (idnum, recordstatus) VALUES (?, 'P')"),
                         {kDischargeAdmission});
        m_admin->Execute(QStringLiteral("INSERT INTO station.tbnursemaintainedroom (idnum, roomid) VALUES (?, 'R037')"),
                         {kDischargeAdmission});
        // The nurse discharges and transfers for the run's length: rights "4" and "5" beside hers.
        grantNurseRight(QStringLiteral("4|5"), m_nurseRights);
        t.commit();
    }

    // The discharge of the benchmark's admission undone: admitted again, the
    // reasons empty and the maintained room open.
    void undoDischarge()
    {
        core::Transaction t(*m_admin);
        m_admin->Execute(QStringLiteral("UPDATE patient_data.tbpatient SET dcrdate = NULL, resultid = NULL, "
                                        "dispositionid = NULL, dischargedby = NULL, dcrroomid = NULL, dcrdoctorid = NULL, "
                                        "reasonreferredto = NULL, referredto = NULL, hospid = NULL WHERE idnum = ?"),
                         {kDischargeAdmission});
        m_admin->Execute(QStringLiteral("UPDATE patient_data.tbpatienthistory SET hamareason = NULL WHERE idnum = ?"),
                         {kDischargeAdmission});
        reopenMaintainedRoom();
        removeValidations();
        t.commit();
    }

    // The room transfer of the benchmark's admission undone: back in its
    // room, the move's row gone and the maintained room open again.
    void undoRoomTransfer()
    {
        core::Transaction t(*m_admin);
        m_admin->Execute(QStringLiteral("UPDATE patient_data.tbpatient SET roomid = 'R038', stationid = 'DRA' "
                                        "WHERE idnum = ?"),
                         {kDischargeAdmission});
        m_admin->Execute(QStringLiteral("DELETE FROM station.tbroomtransferrequest WHERE idnum = ?"),
                         {kDischargeAdmission});
        reopenMaintainedRoom();
        removeValidations();
        t.commit();
    }

    // The discharge benchmark's maintained room open again after a discharge or a move closed it.
    void reopenMaintainedRoom()
    {
        m_admin->Execute(QStringLiteral("UPDATE station.tbnursemaintainedroom SET recordstatus = 'A', closedby = NULL, "
                                        "closedate = NULL WHERE idnum = ?"),
                         {kDischargeAdmission});
    }

    // What the doctors benchmark's save wrote on the discharge benchmark's
    // admission: its log rows, its change stamps and the slot it changed.
    void removeDoctorSaves()
    {
        core::Transaction t(*m_admin);
        m_admin->Execute(QStringLiteral("DELETE FROM station.tbstationlogs WHERE idnum = ? AND remarks LIKE '% - DOCTORS'"),
                         {kDischargeAdmission});
        m_admin->Execute(QStringLiteral("DELETE FROM station.tbupdatedrlogs WHERE idnum = ?"), {kDischargeAdmission});
        m_admin->Execute(QStringLiteral("UPDATE patient_data.tbpatient SET attendingdr2 = NULL WHERE idnum = ?"),
                         {kDischargeAdmission});
        removeValidations();
        t.commit();
    }

    // The station discharge list's patient: the discharge benchmark's
    // admission with an open billing discharge slip, and its save undone.
    void addDischargeSlip()
    {
        makeDischargeAdmission();
        m_admin->Execute(QStringLiteral("INSERT INTO billing.tbbilldischargeslip (idnum, stationid, gooduptodate, "
                                        "issuedby) VALUES (?, 'DRA', localtimestamp + interval '1 day', 'B01')"),
                         {kDischargeAdmission});
    }
    void undoStationDischarge()
    {
        undoDischarge();
        core::Transaction t(*m_admin);
        m_admin->Execute(QStringLiteral("UPDATE billing.tbbilldischargeslip SET status = '' WHERE idnum = ?"),
                         {kDischargeAdmission});
        m_admin->Execute(QStringLiteral("UPDATE patient_data.tbpatient SET billingdate = NULL WHERE idnum = ?"),
                         {kDischargeAdmission});
        m_admin->Execute(QStringLiteral("UPDATE patient_data.tbpatienthistory SET finaldiagnosis = NULL WHERE idnum = ?"),
                         {kDischargeAdmission});
        m_admin->Execute(QStringLiteral("DELETE FROM station.tbstationlogs WHERE idnum = ? "
                                        "AND remarks LIKE 'Discharged patient;%'"),
                         {kDischargeAdmission});
        t.commit();
    }
    void removeDischargeSlip()
    {
        m_admin->Execute(QStringLiteral("DELETE FROM billing.tbbilldischargeslip WHERE idnum = ?"),
                         {kDischargeAdmission});
        m_admin->Execute(QStringLiteral("DELETE FROM station.tbstationlogs WHERE idnum = ? "
                                        "AND remarks LIKE 'Discharged patient;%'"),
                         {kDischargeAdmission});
        removeDischargeAdmission();
    }

    void removeDischargeAdmission()
    {
        core::Transaction t(*m_admin);
        for (const char *table : {"station.tbroomtransferrequest", "station.tbnursemaintainedroom",
                                  "station.tbnursedischargenotice",
                                  "patient_data.tbpatienthistory", "patient_data.tbpatient2", "patient_data.tbpatient"})
            m_admin->Execute(QStringLiteral("DELETE FROM %1 WHERE idnum = ?").arg(QString::fromLatin1(table)),
                             {kDischargeAdmission});
        restoreNurseRights(m_nurseRights);
        removeValidations();
        t.commit();
    }

    // The requests the newborn entry benchmark sent for the discharge
    // benchmark's admission as the mother, and their log rows.
    void removeNewBornSaves()
    {
        core::Transaction t(*m_admin);
        m_admin->Execute(QStringLiteral("DELETE FROM station.tbstationlogs WHERE remarks = 'NEW BORN ENTRY: BENCH, BABY BOY' "
                                        "AND idnum IN (SELECT idnum FROM station.tbnewbornregistration "
                                        "WHERE motheridnum = ?)"),
                         {kDischargeAdmission});
        m_admin->Execute(QStringLiteral("DELETE FROM station.tbnewbornregistration WHERE motheridnum = ?"),
                         {kDischargeAdmission});
        removeValidations();
        t.commit();
    }

    // The discharge order benchmark's patient: its notice removed, and the
    // nurse's right "6" given for the run (grant) or taken back (restore).
    void removeDischargeOrder()
    {
        core::Transaction t(*m_admin);
        m_admin->Execute(QStringLiteral("DELETE FROM station.tbnursedischargenotice WHERE idnum = ?"),
                         {kDischargeOrderAdmission});
        removeValidations();
        t.commit();
    }
    // The case-rate order benchmarks' patient: its order kept before they
    // save and send it, put back after them, and its notice saved again
    // ("S") before each run.
    void keepCaseRateOrder()
    {
        core::Transaction t(*m_admin);
        for (const auto &[table, kept] : caseRateOrderTables()) {
            m_admin->Execute(QStringLiteral("DROP TABLE IF EXISTS %1").arg(kept));
            m_admin->Execute(QStringLiteral("CREATE TEMP TABLE %1 (LIKE %2)").arg(kept, table));
            m_admin->Execute(QStringLiteral("INSERT INTO %1 SELECT * FROM %2 WHERE idnum = ?").arg(kept, table),
                             {kCaseRateOrderAdmission});
        }
        t.commit();
    }
    void restoreCaseRateOrder()
    {
        core::Transaction t(*m_admin);
        for (const auto &[table, kept] : caseRateOrderTables()) {
            m_admin->Execute(QStringLiteral("DELETE FROM %1 WHERE idnum = ?").arg(table), {kCaseRateOrderAdmission});
            m_admin->Execute(QStringLiteral("INSERT INTO %1 OVERRIDING SYSTEM VALUE SELECT * FROM %2").arg(table, kept));
        }
        removeValidations();
        t.commit();
    }
    void resaveCaseRateNotice()
    {
        m_admin->Execute(QStringLiteral("UPDATE station.tbnursedischargenotice SET recordstatus = 'S' WHERE idnum = ?"),
                         {kCaseRateOrderAdmission});
    }
    // The discharge sheet the sheet's save benchmark wrote on C0000015.
    void removeDischargeSheet()
    {
        m_admin->Execute(QStringLiteral("DELETE FROM station.tbnursedischargeinstructions WHERE idnum = 'C0000015'"));
        removeValidations();
    }

    void grantDischargeOrderRight() { grantNurseRight(QStringLiteral("6")); }
    void restoreDischargeOrderRight() { restoreNurseRights(); }
    // The receivable revocation's right "22", for its run.
    void grantCancelRight() { grantNurseRight(QStringLiteral("22")); }
    void restoreCancelRight() { restoreNurseRights(); }

private:
    static std::vector<std::pair<QString, QString>> caseRateOrderTables()
    {
        return {{QStringLiteral("station.tbnurseproffees"), QStringLiteral("kept_proffees")},
                {QStringLiteral("patient_data.tbpatientdiagnosis"), QStringLiteral("kept_diagnoses")},
                {QStringLiteral("station.tbpxicdrvs"), QStringLiteral("kept_caseratelines")},
                {QStringLiteral("station.tbnurse_billingchecklist"), QStringLiteral("kept_checklist")},
                {QStringLiteral("station.tbnursedischargenotice"), QStringLiteral("kept_notice")}};
    }
    // N01's rights as generated are kept while a benchmark adds one of its own.
    void grantNurseRight(const QString &right) { grantNurseRight(right, m_orderRights); }
    void restoreNurseRights() { restoreNurseRights(m_orderRights); }
    void grantNurseRight(const QString &right, QString &kept)
    {
        kept = m_admin->Open(QStringLiteral("SELECT employeerights FROM station.tbnurseuserrights "
                                            "WHERE employeeid = 'N01'"))
                   .Fields(0)
                   .text();
        m_admin->Execute(QStringLiteral("UPDATE station.tbnurseuserrights SET employeerights = ? WHERE employeeid = 'N01'"),
                         {kept + QLatin1Char('|') + right});
    }
    void restoreNurseRights(QString &kept)
    {
        if (!kept.isEmpty())
            m_admin->Execute(QStringLiteral("UPDATE station.tbnurseuserrights SET employeerights = ? "
                                            "WHERE employeeid = 'N01'"),
                             {kept});
        kept.clear();
    }
    QString m_orderRights;
    // The access-code checks of the saves' dialogs, recorded per session:
    // those of the benchmark's own session and of ended ones (the workstations
    // of the load never validate).
    void removeValidations()
    {
        m_admin->Execute(QStringLiteral("DELETE FROM station.tbnursesessionvalidations v "
                                        "WHERE v.dblogin = 'tnurse' AND NOT EXISTS (SELECT 1 FROM pg_stat_activity a "
                                        "WHERE a.pid = v.backendpid AND a.backend_start = v.backendstart "
                                        "AND a.pid <> ?)"),
                         {m_benchPid});
    }

    // The server process of the benchmark's own (the nurse's) connection.
    const int m_benchPid = core::Db().Open(QStringLiteral("SELECT pg_backend_pid()")).Fields(0).toInt();
    std::shared_ptr<core::Connection> m_admin;
    // N01's rights as generated, while the discharge benchmark adds its own.
    QString m_nurseRights;
};

// Ten complete lines, as the entry editor leaves them: five stock issues
// and five services.
// The assessment patient's history: 500 lines of the fixture's department
// BM of the kind ('CLINICAL' or 'CASH'), five to a number.
void addAssessmentHistory(const QString &kind)
{
    core::Db().Execute(QStringLiteral(
                           "INSERT INTO billing.tbcashassessment (idnum, refnum, revenueid, itemid, amount, quantity, "
                           "deptcode, description, userid, remarks, kind) SELECT ?, 'NUB' || left(?, 1) || (n / 5), "
                           "'NU', 'BSV' || (n % 5 + 1), 25, 1, 'BM', 'BENCH SERVICE', 'N01', "
                           "CASE WHEN ? = 'CLINICAL' THEN '' END, ? FROM generate_series(1, 500) n"),
                       {kAssessmentAdmission, kind, kind, kind});
}

// What the chart hands an assessment window for the assessment patient.
core::ChartHandOff assessmentHandOff(const QString &station, const QString &caption)
{
    core::ChartHandOff handOff;
    handOff.caption = caption;
    handOff.deptCode = station;
    handOff.departments = {{QStringLiteral("BM"), QStringLiteral("BENCH SERVICES")}};
    handOff.header = {{QStringLiteral("txtId"), kAssessmentAdmission},
                      {QStringLiteral("txtPno"), QStringLiteral("P0000038")},
                      {QStringLiteral("txtRoom"), QStringLiteral("R038")},
                      {QStringLiteral("txtPatient"), QStringLiteral("BENCH PATIENT")}};
    return handOff;
}

void fillTenAssessmentLines(assessments::AssessmentWindow &frame)
{
    ui::FlexGrid *g = frame.mshflexEntry;
    g->setRows(11);
    for (int r = 1; r <= 10; ++r) {
        const QString n = QString::number(r);
        const QStringList cells{n, QStringLiteral("BM"), QStringLiteral("BSV") + n,
                                QStringLiteral("BENCH SERVICE ") + n, QStringLiteral("1"), QStringLiteral("25"),
                                QStringLiteral("25")};
        for (int c = 0; c < cells.size(); ++c)
            g->setTextMatrix(r, c, cells.at(c));
        // The clinical grid's remarks column; the cash grid has none.
        if (g->Cols() > 16)
            g->setTextMatrix(r, 16, QStringLiteral("BENCHMARK"));
    }
}

void fillTenCharges(charges::ChargeEntryWindow &w)
{
    bench::CloseViewers();
    ui::FlexGrid *g = w.mshflexEntry;
    g->setRows(11);
    for (int r = 1; r <= 10; ++r) {
        const bool stock = r <= 5;
        const QString n = QString::number(stock ? r : r - 5);
        const QString cells[19] = {QStringLiteral(" ") + QString::number(r),
                                   stock ? QStringLiteral("BP") : QStringLiteral("BM"),
                                   stock ? QStringLiteral("BENCH") + n : QStringLiteral("BSV") + n,
                                   stock ? QStringLiteral("BENCH MEDICINE ") + n : QStringLiteral("BENCH SERVICE ") + n,
                                   QStringLiteral("2"), QStringLiteral("25"), QStringLiteral("50"),
                                   stock ? QStringLiteral("BPH") : QString(), QStringLiteral("AR"),
                                   QStringLiteral("25"), QString(), QString(), QString(), QString(), QString(),
                                   QString(), QString(), QString(), stock ? QStringLiteral("OD") : QString()};
        for (int c = 0; c < 19; ++c)
            g->setTextMatrix(r, c, cells[c]);
    }
}

using bench::Monitor;
const std::vector<Monitor> &monitors() { return bench::Monitors(); }

// One workstation of the load: runs each monitor once, tells its server
// process, waits for "go", polls for the given seconds, tells its ticks and
// their time, and keeps the connection until its input ends, so that the
// server process can still be read.
int runWorkstation(const QString &station, int seconds)
{
    core::SetSharedConnection(core::OpenConnection(QStringLiteral("tnurse"), QStringLiteral("tnurse"),
                                                   QStringLiteral("ws-") + station));
    core::StationCode = station;
    // A workstation runs for hours: the server process's first plans and
    // caches are not part of its steady load.
    for (const Monitor &m : monitors())
        m.tick(station);
    std::printf("pid %d\n", core::Db().Open(QStringLiteral("SELECT pg_backend_pid()")).Fields(0).toInt());
    std::fflush(stdout);
    std::string line;
    if (!std::getline(std::cin, line) || line != "go")
        return 1;
    qint64 ticks = 0, failures = 0;
    double busyMs = 0;
    std::vector<std::unique_ptr<QTimer>> timers;
    // Workstations start at different moments; each monitor's first tick falls within its interval.
    const unsigned spread = unsigned(qHash(station));
    for (const Monitor &m : monitors()) {
        auto timer = std::make_unique<QTimer>();
        timer->setInterval(m.intervalMs);
        const auto tick = [&m, &station, &ticks, &failures, &busyMs] {
            QElapsedTimer t;
            t.start();
            try {
                m.tick(station);
            } catch (const core::DbError &) {
                ++failures;
            }
            busyMs += double(t.nsecsElapsed()) / 1e6;
            ++ticks;
        };
        QObject::connect(timer.get(), &QTimer::timeout, tick);
        QTimer *raw = timer.get();
        QTimer::singleShot(int(spread % unsigned(m.intervalMs)), raw, [raw, tick] {
            raw->start();
            tick();
        });
        timers.push_back(std::move(timer));
    }
    QTimer::singleShot(seconds * 1000, qApp, &QCoreApplication::quit);
    QCoreApplication::exec();
    timers.clear();
    std::printf("ticks %lld failures %lld busy %.3f\n", (long long)ticks, (long long)failures, busyMs);
    std::fflush(stdout);
    while (std::getline(std::cin, line)) {
    }
    return 0;
}

// CPU time of a process so far, in seconds, in user and in system mode (from /proc).
struct CpuTime {
    double user = 0, system = 0;
};
CpuTime processCpu(int pid)
{
    QFile f(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QByteArray stat = f.readAll();
    // The fields after the command name's closing parenthesis: state is the first, utime the 12th.
    const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return {};
    const double tick = double(sysconf(_SC_CLK_TCK));
    return {double(fields[11].toLongLong()) / tick, double(fields[12].toLongLong()) / tick};
}

CpuTime backendsCpu(const std::vector<int> &pids)
{
    CpuTime sum;
    for (int pid : pids) {
        const CpuTime t = processCpu(pid);
        sum.user += t.user;
        sum.system += t.system;
    }
    return sum;
}

// The next line a workstation writes (empty when none came in time).
QByteArray readLine(QProcess &p, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!p.canReadLine()) {
        if (deadline.hasExpired() || !p.waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime()))))
            return {};
    }
    return p.readLine().trimmed();
}

// The load of 40 workstations, one per station, for the given seconds.
void runLoad(const char *program, int seconds, const std::map<std::string, double> &tickMedians)
{
    const int stations = 40;
    std::vector<std::unique_ptr<QProcess>> children;
    std::vector<int> pids;
    for (int i = 1; i <= stations; ++i) {
        const QString station = i == 1 ? QStringLiteral("DRA") : QStringLiteral("S%1").arg(i, 2, 10, QLatin1Char('0'));
        auto p = std::make_unique<QProcess>();
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(QString::fromLocal8Bit(program),
                 {QStringLiteral("--workstation"), station, QString::number(seconds)});
        children.push_back(std::move(p));
    }
    for (auto &p : children) {
        const QByteArray line = readLine(*p, 60000);
        if (!line.startsWith("pid ")) {
            std::printf("load: a workstation did not connect\n");
            return;
        }
        pids.push_back(line.mid(4).toInt());
    }
    const CpuTime before = backendsCpu(pids);
    QElapsedTimer wall;
    wall.start();
    for (auto &p : children)
        p->write("go\n");
    for (auto &p : children)
        p->waitForBytesWritten(10000);
    qint64 ticks = 0, failures = 0;
    double busyMs = 0;
    for (auto &p : children) {
        const QList<QByteArray> f = readLine(*p, (seconds + 60) * 1000).split(' ');
        if (f.size() < 6 || f[0] != "ticks") {
            std::printf("load: a workstation did not finish\n");
            return;
        }
        ticks += f[1].toLongLong();
        failures += f[3].toLongLong();
        busyMs += f[5].toDouble();
    }
    const double span = double(wall.nsecsElapsed()) / 1e9;
    const CpuTime after = backendsCpu(pids);
    const double user = after.user - before.user, system = after.system - before.system;
    for (auto &p : children) {
        p->closeWriteChannel();
        p->waitForFinished(30000);
    }
    // The estimate: every workstation's ticks per second times the median of each tick above.
    double estimate = 0;
    for (const Monitor &m : monitors()) {
        const auto it = tickMedians.find(m.name);
        if (it != tickMedians.end())
            estimate += 1000.0 / m.intervalMs * it->second / 1000.0;
    }
    estimate *= stations;
    std::printf("\nload of %d stations (one workstation each, every monitor on, %d s):\n", stations, seconds);
    std::printf("  ticks:                    %lld (%.1f a second), %lld failed\n", (long long)ticks,
                double(ticks) / span, (long long)failures);
    std::printf("  time per tick at the workstations: %.2f ms on average\n", ticks ? busyMs / double(ticks) : 0.0);
    std::printf("  server CPU (the %d backends, /proc): %.2f s over %.1f s = %.2f %% of one core\n", stations,
                user + system, span, 100.0 * (user + system) / span);
    std::printf("    of which in user mode %.2f s, in the kernel %.2f s; %.2f ms a tick\n", user, system,
                ticks ? 1000.0 * (user + system) / double(ticks) : 0.0);
    std::printf("  estimate from the ticks' medians above: %.2f %% of one core (a workstation's wait, round trips included)\n",
                100.0 * estimate);
    std::printf("  estimate from the workstations' own tick times: %.2f %% of one core\n",
                100.0 * busyMs / 1000.0 / span);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc > 3 && std::string(argv[1]) == "--workstation") {
        QCoreApplication app(argc, argv);
        return runWorkstation(QString::fromLocal8Bit(argv[2]), std::max(1, atoi(argv[3])));
    }
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 30;
    const int loadSeconds = argc > 2 ? std::max(0, atoi(argv[2])) : 120;

    core::SetSharedConnection(core::OpenConnection(QStringLiteral("tnurse"), QStringLiteral("tnurse"),
                                                   QStringLiteral("bench")));
    core::SetSessionUserSource([] { return core::SessionUserInfo{QStringLiteral("N01"), QStringLiteral("DRA")}; });
    core::StationCode = QStringLiteral("DRA");
    components::PatientSearch = std::make_unique<components::clsPatientSearch>();
    QString server;
    if (!components::PatientSearch->InitConnection(core::Db(), server)) {
        std::fprintf(stderr, "the patient component could not take the connection\n");
        return 1;
    }
    components::RequestService = std::make_unique<components::clsRequest>();
    components::CodeSearch = std::make_unique<components::clsCodeSearch>();
    chart::RegisterChartWindows();
    testing::MessageRecorder messages;
    modSettings::HospitalName = QStringLiteral("BENCHMARK GENERAL HOSPITAL");
    modSettings::HospitalAddress = QStringLiteral("1 Rizal Avenue");

    // One round trip: a trivial statement on the same connection.
    const Result trivial = measure("round trip (SELECT 1)", std::max(runs, 100),
                                   [] { core::Db().Open(QStringLiteral("SELECT 1")); });
    const double tripMs = trivial.roundTrips > 0 ? trivial.medianMs / double(trivial.roundTrips) : trivial.medianMs;

    std::unique_ptr<SavedRows> saved;
    const auto removeSaved = [&saved](void (SavedRows::*remove)()) {
        try {
            if (!saved)
                saved = std::make_unique<SavedRows>();
            (saved.get()->*remove)();
            return true;
        } catch (const core::DbError &e) {
            std::fprintf(stderr, "the saved rows could not be removed: %s\n", qPrintable(e.description()));
            return false;
        }
    };
    if (!removeSaved(&SavedRows::removeOrderSaves) || !removeSaved(&SavedRows::removeChargeSlips) ||
        !removeSaved(&SavedRows::removeReturns))
        return 1;

    using namespace mainwindow::data;
    const QString station = core::StationCode;
    QTemporaryDir dir;
    std::vector<Result> results;
    results.push_back(measure("patient list: open (station)", runs, [] { PatientList("C", "", "", ""); }));
    results.push_back(measure("patient list: last name", runs, [] { PatientList("A", "SANTOS1", "", ""); }));
    results.push_back(measure("patient list: hospital number", runs, [] { PatientList("A", "", "P0000002", ""); }));
    results.push_back(measure("patient list: admission number", runs, [] { PatientList("A", "", "", "C0000002"); }));
    results.push_back(measure("patient list: all patients", runs, [] { PatientList("A", "", "", ""); }));
    results.push_back(
        measure("chart open: ordinary patient", runs, [] { openChart("P0000002", "C0000002"); }, closeChart));
    results.push_back(
        measure("chart open: 2 000 log-book rows", runs, [] { openChart("P0000001", "C0000001"); }, closeChart));
    closeChart();
    // The header's statements and the filling of its grids alone, on the open chart.
    results.push_back(measure("chart header reload: 2 000 log-book rows", runs, [] {
        if (frmFinal::Loaded() == nullptr)
            openChart("P0000001", "C0000001");
        frmFinal::Loaded()->LoadPatientHeader();
    }));
    closeChart();
    {
        // The x-ray list of a patient with 200 results, as entering the results or Refresh fills it.
        results::RegisterResultsWindows();
        components::ResultsService = std::make_unique<components::clsResults>();
        openChart(QStringLiteral("P0000003"), QStringLiteral("C0000003"));
        frmFinal *chart = frmFinal::Loaded();
        results::RadiologyResults *pages = results::RadiologyResults::For(*chart);
        results.push_back(measure("results: x-ray list, 200 results", runs, [chart, pages] {
            pages->Get_XrayResults();
            if (chart->mshflexXray->Rows() != 201)
                throw core::DbError(QStringLiteral("the x-ray list holds %1 rows").arg(chart->mshflexXray->Rows() - 1));
        }));
        // View of the first x-ray: the print row, the template's query and
        // the layout in the viewer.
        results.push_back(measure(
            "results: radiology View to the viewer", runs,
            [chart, pages] {
                chart->mshflexXray->setRow(1);
                pages->View(results::RadiologyResults::Xray);
            },
            [] { bench::CloseViewers(); }));
        bench::CloseViewers();
        // The same patient's pulmonary list, as its tab or Refresh fills it.
        results::DepartmentResults *departments = results::DepartmentResults::For(*chart);
        results.push_back(measure("results: pulmonary list, 200 results", runs, [chart, departments] {
            departments->Get_PulmoResults();
            if (chart->mshflexPulmo->Rows() != 201)
                throw core::DbError(QStringLiteral("the pulmonary list holds %1 rows").arg(chart->mshflexPulmo->Rows() - 1));
        }));
        // The heart station list of the same patient, 200 results.
        results::HeartResults *heart = results::HeartResults::For(*chart);
        results.push_back(measure("results: heart station list, 200 results", runs, [heart] {
            heart->Get_HeartResults();
            if (heart->mshflexHeart->Rows() != 201)
                throw core::DbError(QStringLiteral("the heart station list holds %1 rows")
                                        .arg(heart->mshflexHeart->Rows() - 1));
        }));
        // The laboratory page of the same patient as its tab or Refresh loads
        // it: the coloured list and the table by examination and day.
        results::LaboratoryResults *lab = results::LaboratoryResults::For(*chart);
        results.push_back(measure("results: laboratory tab, 300 results", runs, [lab] {
            lab->LoadLabResults();
            if (lab->mshflexLab->Rows() != 301 || lab->mshflexLabTabular->Rows() != 14)
                throw core::DbError(QStringLiteral("the laboratory list holds %1 rows, the table %2")
                                        .arg(lab->mshflexLab->Rows() - 1)
                                        .arg(lab->mshflexLabTabular->Rows()));
        }));
        closeChart();
    }
    {
        // The verified-results window as its alert opens it: the four lists
        // of the station's 40 waiting results, read before it shows.
        results.push_back(measure("auto-print: open with 40 waiting results", runs, [] {
            frmAutoPrint window;
            if (!window.Form_Load())
                throw core::DbError(QStringLiteral("the auto-print window found nothing to print"));
            int rows = window.grdResults->Rows() - 1;
            for (const ui::FlexGrid *list : window.mshflexRadiology)
                rows += list->Rows() - 1;
            if (rows != 40)
                throw core::DbError(QStringLiteral("the auto-print lists hold %1 results").arg(rows));
        }));
    }
    {
        // The laboratory table by examination and day: three section titles,
        // ten exam rows, 30 day columns.
        ui::FlexGrid grid;
        results::clsLaboratoryTabularFormat table;
        table.setAdmissionNumber(QStringLiteral("C0000003"));
        results.push_back(measure("results: laboratory table, 300 results over 30 days", runs, [&grid, &table] {
            table.Load_Results(&grid);
            if (grid.Rows() != 14 || grid.Cols() != 33)
                throw core::DbError(QStringLiteral("the table holds %1 rows, %2 columns").arg(grid.Rows()).arg(grid.Cols()));
        }));
    }
    {
        // Ten exams of a patient of the station, every direct charging on (the generated site).
        bench::SaveDialogAnswerer answerer(QStringLiteral("N01"), QStringLiteral("ana123"));
        modSettings::LoadSettings();
        frmFinal *chart = nullptr;
        results.push_back(measure(
            "order save: ten exams", runs,
            [&] {
                if (chart::cmdSave_Click(*chart) != chart::SaveResult::Committed)
                    throw core::DbError(QStringLiteral("the orders were not saved"));
            },
            [&] {
                if (!chart || frmFinal::Loaded() != chart) {
                    openChart(QStringLiteral("P0000040"), kOrderAdmission);
                    chart = frmFinal::Loaded();
                }
                fillTenOrders(*chart);
            }));
        closeChart();
        if (!removeSaved(&SavedRows::removeOrderSaves))
            return 1;
    }
    {
        // A ten-line charge slip of a patient of the station: the checks, the
        // number, five stock issues and five services in one transaction, the
        // reset, the slip where the site prints one, and the list's reload.
        chargeFixture();
        charges::RegisterChargeWindows();
        components::DrugService = std::make_unique<components::clsDrug>();
        bench::SaveDialogAnswerer answerer(QStringLiteral("N01"), QStringLiteral("ana123"));
        core::ChartHandOff handOff;
        handOff.caption = QStringLiteral("POST CHARGES");
        handOff.deptCode = station;
        handOff.header = {{QStringLiteral("txtId"), kChargeAdmission},
                          {QStringLiteral("txtPno"), QStringLiteral("P0000039")},
                          {QStringLiteral("txtRoom"), QStringLiteral("R039")},
                          {QStringLiteral("txtPatient"), QStringLiteral("BENCH PATIENT")}};
        components::PatientSearch->ValidateAdmission(kChargeAdmission);
        charges::OpenPostCharges(handOff);
        frmCharge *w = charges::ChargeWindow();
        results.push_back(measure(
            "charge slip: ten rows",
            runs,
            [&] {
                w->SaveCharges();
                if (w->mshflexEntry->Rows() != 2 || !w->mshflexEntry->TextMatrix(1, 2).isEmpty())
                    throw core::DbError(QStringLiteral("the charges were not posted"));
            },
            [&] { fillTenCharges(*w); }));
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!removeSaved(&SavedRows::removeChargeSlips))
            return 1;
    }
    {
        // The clinical assessment of a patient with 500 assessment lines: the
        // window's load with its list; then a save of ten lines: the checks,
        // the number, the lines and print rows in one transaction, the reset,
        // the slip where the site prints one, and the list's reload.
        chargeFixture();
        if (!removeSaved(&SavedRows::removeAssessments))
            return 1;
        addAssessmentHistory(QStringLiteral("CLINICAL"));
        bench::SaveDialogAnswerer answerer(QStringLiteral("N01"), QStringLiteral("ana123"));
        const core::ChartHandOff handOff = assessmentHandOff(station, QString());
        std::unique_ptr<frmAssessmentClinical> w;
        results.push_back(measure("clinical assessment: open with 500 lines", runs, [&] {
            w = std::make_unique<frmAssessmentClinical>();
            w->Form_Load();
            w->ApplyHandOff(handOff);
            w->show();
            if (w->Frame->mshflexList->Rows() < 501)
                throw core::DbError(QStringLiteral("the assessments were not listed"));
            w->hide();
        }));
        results.push_back(measure(
            "clinical assessment: save of ten lines",
            runs,
            [&] {
                w->Frame->Command1[0]->click();
                if (w->Frame->mshflexEntry->Rows() != 2 || !w->Frame->mshflexEntry->TextMatrix(1, 2).isEmpty())
                    throw core::DbError(QStringLiteral("the assessment was not saved"));
            },
            [&] {
                bench::CloseViewers();
                fillTenAssessmentLines(*w->Frame);
            }));
        w.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!removeSaved(&SavedRows::removeAssessments))
            return 1;
    }
    {
        // The cash assessment of the same patient with 500 cash lines: the
        // work-area child's load with its list; then a save of ten lines
        // (the question, the validation, the number, the lines and print rows
        // in one transaction, the reset and the list's reload).
        chargeFixture();
        if (!removeSaved(&SavedRows::removeAssessments))
            return 1;
        addAssessmentHistory(QStringLiteral("CASH"));
        bench::SaveDialogAnswerer answerer(QStringLiteral("N01"), QStringLiteral("ana123"));
        const core::ChartHandOff handOff = assessmentHandOff(station, QStringLiteral("Cash Assessment Entry"));
        std::unique_ptr<frmCashAssessment> w;
        results.push_back(measure("cash assessment: open with 500 lines", runs, [&] {
            w = std::make_unique<frmCashAssessment>();
            w->Form_Load();
            w->ApplyHandOff(handOff);
            w->show();
            if (w->Frame->mshflexList->Rows() < 501)
                throw core::DbError(QStringLiteral("the cash assessments were not listed"));
            w->hide();
        }));
        results.push_back(measure(
            "cash assessment: save of ten lines",
            runs,
            [&] {
                messages.clear();
                messages.answer(core::vbYes);
                w->Frame->Command1[0]->click();
                if (w->Frame->mshflexEntry->Rows() != 2 || !w->Frame->mshflexEntry->TextMatrix(1, 2).isEmpty())
                    throw core::DbError(QStringLiteral("the cash assessment was not saved: ") +
                                        messages.texts().join(QLatin1Char('/')));
            },
            [&] {
                bench::CloseViewers();
                fillTenAssessmentLines(*w->Frame);
            }));
        w.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!removeSaved(&SavedRows::removeAssessments))
            return 1;
    }
    {
        // The receivable search by the start of a last name (discharged
        // admissions of every size), and the load of one discharged admission
        // into the receivable window's header.
        frmSearchRecievable search;
        search.txtSearch[0]->setText(QStringLiteral("SANTOS1"));
        results.push_back(measure("receivable search: last name", runs, [&search] {
            search.SearchReceivablePatients();
            if (search.MSHFlexList->TextMatrix(1, 2).isEmpty())
                throw core::DbError(QStringLiteral("no receivable patient was listed"));
        }));
        frmRecievable window;
        window.Form_Load();
        results.push_back(measure("receivable window: load a patient", runs, [&window] {
            core::ReceivableHospitalNumber = core::Db()
                                                 .Open(QStringLiteral("SELECT hospnum FROM patient_data.tbpatient "
                                                                      "WHERE idnum = 'A0000001'"))
                                                 .text(QStringLiteral("hospnum"));
            core::ReceivableIDNum = QStringLiteral("A0000001");
            window.LoadPatient();
            if (window.txtId->text() != QLatin1String("A0000001"))
                throw core::DbError(QStringLiteral("the receivable patient did not load"));
        }));
    }
    {
        // The receivable entry of a discharged admission with 2 000 posted
        // lines: Refresh's reload of the list; the revocation of one posted
        // stock line (the checks, the credit line, the bill adjustment in one
        // transaction, the list's reload); and a ten-row posting (five stock
        // issues, five services) under one number, with the slip where the
        // site prints one and the list's reload. What they wrote goes after
        // the block, as the charge slip action's does.
        chargeFixture();
        if (!removeSaved(&SavedRows::removeReceivables) || !removeSaved(&SavedRows::grantCancelRight))
            return 1;
        try {
            saved->addReceivableLines(station, 2000);
        } catch (const core::DbError &e) {
            std::fprintf(stderr, "the receivable lines could not be made: %s\n", qPrintable(e.description()));
            return 1;
        }
        if (!components::DrugService)
            components::DrugService = std::make_unique<components::clsDrug>();
        bench::SaveDialogAnswerer answerer(QStringLiteral("N01"), QStringLiteral("ana123"));
        receivables::RegisterReceivableWindows();
        receivables::OpenReceivableEntry();
        frmRecievable *w = receivables::ReceivableWindow();
        if (!w) {
            std::fprintf(stderr, "the receivable window did not open\n");
            return 1;
        }
        core::ReceivableIDNum = kReceivableAdmission;
        core::ReceivableHospitalNumber = core::Db()
                                             .Open(QStringLiteral("SELECT hospnum FROM patient_data.tbpatient "
                                                                  "WHERE idnum = ?"),
                                                   {kReceivableAdmission})
                                             .text(QStringLiteral("hospnum"));
        w->LoadPatient();
        results.push_back(measure("receivable list: 2 000 posted lines", runs, [w] {
            w->LoadPostedCharges();
            if (w->MSHFlexList->Rows() != 2001)
                throw core::DbError(QStringLiteral("the posted lines were not listed"));
        }));
        int revoked = 0;
        results.push_back(measure(
            "receivable revocation: one stock line",
            runs,
            [w, &revoked] {
                w->MSHFlexList_DblClick();
                ++revoked;
                if (w->MSHFlexList->Rows() != 2001 + revoked)
                    throw core::DbError(QStringLiteral("the line was not revoked"));
            },
            [w, &revoked] {
                // The next posted line that has no credit yet (the list is oldest first).
                w->MSHFlexList->setRow(2000 - revoked);
            }));
        results.push_back(measure(
            "receivable posting: ten rows",
            runs,
            [w] {
                w->SaveCharges();
                if (w->mshflexEntry->Rows() != 2 || !w->mshflexEntry->TextMatrix(1, 2).isEmpty())
                    throw core::DbError(QStringLiteral("the charges were not posted"));
            },
            [w] { fillTenCharges(*w); }));
        // A work-area child closes with its frame, a window of its own by itself.
        if (QWidget *frame = w->parentWidget())
            frame->close();
        else
            w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!removeSaved(&SavedRows::removeReceivables) || !removeSaved(&SavedRows::restoreCancelRight) ||
            !removeSaved(&SavedRows::removeChargeSlips))
            return 1;
    }
    {
        // The issued medicines of a patient with 500 stock-card lines, as the return entry's pick list reads them.
        components::frmIssuedMedicines list(QStringLiteral("List of Issued Medicines"), QString());
        results.push_back(
            measure("returns: issued items of an admission with 500 stock-card lines", runs, [&list] {
                list.Load(QStringLiteral("C0000005"), true, QString());
                if (list.lvwIssued->ListItemCount() == 0)
                    throw core::DbError(QStringLiteral("no issued items were listed"));
            }));
    }
    {
        // The return entry of that patient: the patient, the credit memo number and an empty grid.
        components::PatientInfo = std::make_unique<components::Patient>();
        if (!components::DrugService)
            components::DrugService = std::make_unique<components::clsDrug>();
        results.push_back(measure("returns: open the return window, 500 stock-card lines", runs, [] {
            frmReturn window;
            window.PatientID = QStringLiteral("C0000005");
            window.show();
            if (window.lblPatInfo[9]->text().trimmed() != QLatin1String("C0000005") ||
                window.lblPatInfo[5]->text().trimmed().isEmpty() || !window.flexMSEntry->isEnabled() ||
                !window.flexMSEntry->TextMatrix(1, 1).isEmpty())
                throw core::DbError(QStringLiteral("the return window did not load its patient"));
            window.hide();
        }));
    }
    {
        // Post of ten returned medicines of that patient: the validation, the
        // number, ten lines in one transaction, the slip in its modal viewer
        // (answered), and the reload of the window.
        core::Db().Execute(QStringLiteral("INSERT INTO inventory.tbinvstock (locationid, itemid, onhand, sellingprice) "
                                          "SELECT '20', 'BI' || n, 1000, 100 FROM generate_series(1, 50) n "
                                          "WHERE n % 3 <> 0 ON CONFLICT DO NOTHING"));
        bench::SaveDialogAnswerer answerer(QStringLiteral("N01"), QStringLiteral("ana123"));
        components::PatientSearch->ValidateAdmission(kReturnAdmission);
        frmReturn window;
        window.PatientID = kReturnAdmission;
        window.show();
        results.push_back(measure(
            "returns: post ten lines", runs,
            [&window] {
                window.cmdPrintSave_Click();
                if (!window.flexMSEntry->TextMatrix(1, frmReturn::CodeCol).isEmpty() || window.CreditMemoUsed().isEmpty())
                    throw core::DbError(QStringLiteral("the returns were not posted"));
            },
            [&window] {
                // Ten lines that can still come back, one unit each, as the picks leave them.
                core::Recordset rs = core::Db().Open(
                    QStringLiteral("SELECT chargeslip, itemid, itemname, issued FROM inventory.nurse_issued_lines(?) "
                                   "WHERE locationid = '20' AND returnable >= 1 ORDER BY chargeslip, itemid LIMIT 10"),
                    {kReturnAdmission});
                for (int r = 1; !rs.EOF_(); rs.MoveNext(), ++r) {
                    ui::FlexGrid *g = window.flexMSEntry;
                    g->setTextMatrix(r, frmReturn::ChargeSlipCol, rs.text(QStringLiteral("chargeslip")));
                    g->setTextMatrix(r, frmReturn::CodeCol, rs.text(QStringLiteral("itemid")));
                    g->setTextMatrix(r, frmReturn::DescriptionCol, rs.text(QStringLiteral("itemname")));
                    g->setTextMatrix(r, frmReturn::IssuedCol, rs.text(QStringLiteral("issued")));
                    g->setTextMatrix(r, frmReturn::ReturnedCol, QStringLiteral("1"));
                    g->setTextMatrix(r, frmReturn::AmountCol, QStringLiteral("100"));
                }
            }));
        window.hide();
        if (!removeSaved(&SavedRows::removeReturns))
            return 1;
    }
    {
        // The case-rate discharge order of a current patient that no other
        // action uses (C0000013: a saved order with 12 lines, 7 posted
        // procedures, 6 doctors' fees, the 6 checklist items, 3 of them
        // done), opened from its chart: the load without the modal show.
        openChart(QStringLiteral("P0000013"), QStringLiteral("C0000013"));
        modSettings::IsAllowBillingCheckListEntry = true;
        results.push_back(measure("case-rate discharge order: open", runs, [] {
            frmHBPSCaseRate window;
            if (!window.Load() || window.flxRVS->Rows() != 8 || window.mshflxPF->Rows() != 5 ||
                window.Panels[1]->text().isEmpty() || window.mshFlexCheckList->Rows() != 7 ||
                window.mshFlexCheckList->TextMatrix(1, 4) != QLatin1String("2"))
                throw core::DbError(QStringLiteral("the case-rate discharge order did not load"));
        }));
        modSettings::IsAllowBillingCheckListEntry = false;
        closeChart();
    }
    {
        // The same order saved (the checks, the validation, the fees,
        // diagnoses, lines and notice in one transaction, the message) and
        // sent (the question, the validation, the same writes with the
        // notice "F" and the three done checklist items, the close), its
        // notice saved again before each run and its rows put back after.
        if (!removeSaved(&SavedRows::keepCaseRateOrder) || !removeSaved(&SavedRows::grantDischargeOrderRight))
            return 1;
        openChart(QStringLiteral("P0000013"), kCaseRateOrderAdmission);
        modSettings::UseICDNurseDischarge = true;
        modSettings::IsAllowBillingCheckListEntry = true;
        modSettings::isClearFinalDiag = false;
        modSettings::RequireNurseMedicalFee = false;
        modSettings::isallowopenclosetank = false;
        bench::SaveDialogAnswerer answerer(QStringLiteral("N01"), QStringLiteral("ana123"));
        std::unique_ptr<frmHBPSCaseRate> window;
        const auto load = [&window, &removeSaved] {
            if (!removeSaved(&SavedRows::resaveCaseRateNotice))
                throw core::DbError(QStringLiteral("the case-rate notice could not be saved again"));
            window = std::make_unique<frmHBPSCaseRate>();
            if (!window->Load() || !window->Command1[1]->isEnabled())
                throw core::DbError(QStringLiteral("the case-rate discharge order did not load"));
        };
        load();
        results.push_back(measure(
            "case-rate discharge order: save", runs,
            [&] {
                messages.clear();
                window->Command1_Click(0);
                if (messages.count() != 0 || !window->isVisible())
                    throw core::DbError(QStringLiteral("the case-rate order was not saved: ") +
                                        messages.texts().join(QLatin1Char('/')));
            },
            [&] {
                if (!removeSaved(&SavedRows::resaveCaseRateNotice))
                    throw core::DbError(QStringLiteral("the case-rate notice could not be saved again"));
                window->show();
            }));
        results.push_back(measure(
            "case-rate discharge order: send", runs,
            [&] {
                messages.clear();
                messages.answer(core::vbYes);
                window->Command1_Click(1);
                if (window->result() != QDialog::Accepted)
                    throw core::DbError(QStringLiteral("the case-rate order was not sent: ") +
                                        messages.texts().join(QLatin1Char('/')));
            },
            [&] {
                load();
                window->show();
            }));
        window.reset();
        modSettings::LoadSettings();
        closeChart();
        if (!removeSaved(&SavedRows::restoreCaseRateOrder) || !removeSaved(&SavedRows::restoreDischargeOrderRight))
            return 1;
    }
    {
        // The case-rate grids of an order never saved (C0000014: ten posted
        // procedures, ten doctors) in their load's order, over the window with
        // its grids laid out.
        openChart(QStringLiteral("P0000014"), QStringLiteral("C0000014"));
        results.push_back(measure("case-rate grids: load", runs, [] {
            const std::unique_ptr<frmHBPSCaseRate> owned = ordertest::CaseRateGridsWindow();
            frmHBPSCaseRate &window = *owned;
            dischargeorders::LoadProfessionalFees(window);
            dischargeorders::LoadPostedProcedures(window);
            dischargeorders::PlaceICDSearchButtons(window);
            dischargeorders::FillCaseRateColumns(window);
            if (window.flxRVS->Rows() != 11 || window.mshflxICD->TextMatrix(10, 2).isEmpty() ||
                window.mshflxPF->Rows() < 7 || window.flxCaseRate1Dr->TextMatrix(1, 0).isEmpty())
                throw core::DbError(QStringLiteral("the case-rate grids did not load"));
        }));
        closeChart();
    }
    {
        // The final diagnosis entry of the same order with the ICD grid (its
        // ten operations as procedure rows): a listed code entered into the
        // empty row after them with its package, fees and description, then
        // the row cleared as the first key typed over it clears it.
        openChart(QStringLiteral("P0000014"), QStringLiteral("C0000014"));
        modSettings::UseICDNurseDischarge = true;
        components::ICDSearch = std::make_unique<components::ICDCodeSearch>();
        components::ICDSearch->ActiveConnection = &core::Db();
        {
            frmHBPSCaseRate window;
            if (!window.Load())
                throw core::DbError(QStringLiteral("the case-rate discharge order did not load"));
            const int row = window.mshflxICD->Rows() - 1;
            results.push_back(measure("case-rate diagnosis: enter a listed code, clear it", runs, [&window, row] {
                ui::FlexGrid &icd = *window.mshflxICD;
                icd.setCell(row, 1);
                window.ShowDiagnosisEditor(1, row);
                window.txtDiagEntry->setText(QStringLiteral("P22.1"));
                window.txtDiagEntry_KeyDown(Qt::Key_Return);
                if (icd.TextMatrix(row, 1) != QLatin1String("P22.1") || icd.TextMatrix(row, 6).isEmpty())
                    throw core::DbError(QStringLiteral("the diagnosis was not entered"));
                icd.setRow(row);
                window.ClearICDRow();
                icd.setRows(row + 1);
            }));
        }
        components::ICDSearch.reset();
        modSettings::UseICDNurseDischarge = false;
        closeChart();
    }
    {
        // The discharge instructions sheet of a current patient that no other
        // action uses (C0000015), opened from its chart in patient mode: the
        // window's load and its showing.
        openChart(QStringLiteral("P0000015"), QStringLiteral("C0000015"));
        core::DCRSheetFromChart = true;
        results.push_back(measure("discharge sheet: open (patient mode)", runs, [] {
            frmDCRInstructionMedicationSheet window;
            window.Load();
            window.show();
            QCoreApplication::processEvents();
            if (window.txtIDnum->text() != QLatin1String("C0000015") || window.txtName->text().isEmpty() ||
                window.tabDcr->currentIndex() != 1)
                throw core::DbError(QStringLiteral("the discharge sheet did not load"));
        }));
        core::DCRSheetFromChart = false;
        closeChart();
    }
    {
        // The neonatal station's list of patients for discharge instructions
        // (the ten current patients with a final order sent), as the alert
        // opens it: the window's list-mode load.
        core::DCRSheetFromChart = false;
        results.push_back(measure("discharge instructions list: open (list mode)", runs, [] {
            frmDCRInstructionMedicationSheet window;
            window.Load();
            if (!window.mshFlexDcrList->isEnabled() || window.mshFlexDcrList->Rows() < 11 ||
                window.tabDcr->currentIndex() != 0)
                throw core::DbError(QStringLiteral("the list of patients for discharge instructions did not load"));
        }));
    }
    {
        // The newer sheet's medication grid of the same patient with ten
        // typed rows, saved as the sheet's save runs it: the admission's rows
        // deleted and the ten inserted inside the save's transaction.
        openChart(QStringLiteral("P0000015"), QStringLiteral("C0000015"));
        core::DCRSheetFromChart = true;
        core::ValidatedUserID = QStringLiteral("N01");
        frmDCRInstructionMedicationSheetNew::SetIDNo(QStringLiteral("C0000015"));
        frmDCRInstructionMedicationSheetNew window;
        window.Load();
        ui::FlexGrid &grid = *window.grdDrugs;
        grid.setRows(11);
        for (int r = 1; r <= 10; ++r) {
            const QStringList cells{QStringLiteral("BENCH MEDICINE %1").arg(r), QStringLiteral("1ML"),
                                    QStringLiteral("BID"), QStringLiteral("7 DAYS"), QStringLiteral("8AM"),
                                    QString(), QStringLiteral("8PM")};
            for (int c = 0; c < cells.size(); ++c)
                grid.setTextMatrix(r, c + 1, cells.at(c));
        }
        results.push_back(measure("discharge sheet: save with ten medication rows (newer window)", runs, [&window] {
            core::Transaction tx(core::Db());
            if (!window.SaveDischargeMedications())
                throw core::DbError(QStringLiteral("the medication rows were not saved"));
            tx.commit();
        }));
        core::Db().Execute(QStringLiteral("DELETE FROM station.tbnursedischargemedications WHERE idnum = ?"),
                           {QStringLiteral("C0000015")});
        core::ValidatedUserID.clear();
        core::DCRSheetFromChart = false;
        closeChart();
    }
    {
        // The older sheet window's "Save as Draft" for the same patient: the
        // required fields, the validation (answered as the order save's), the
        // sheet's statement in its transaction and the message. The first
        // run writes the sheet, the others write over it: the same statements.
        openChart(QStringLiteral("P0000015"), QStringLiteral("C0000015"));
        core::DCRSheetFromChart = true;
        bench::SaveDialogAnswerer answerer(QStringLiteral("N01"), QStringLiteral("ana123"));
        std::unique_ptr<frmDCRInstructionMedicationSheet> window;
        results.push_back(measure(
            "discharge sheet: save (older window)", runs,
            [&] {
                messages.clear();
                window->lblExit_Click(2);
                if (messages.texts() != QStringList{QStringLiteral("Discharge Instructions and Medications successfully saved.")})
                    throw core::DbError(QStringLiteral("the discharge sheet was not saved: ") +
                                        messages.texts().join(QLatin1Char('/')));
            },
            [&] {
                window = std::make_unique<frmDCRInstructionMedicationSheet>();
                window->Load();
                window->txtDCRInstructions->setPlainText(QStringLiteral("KEEP THE BABY WARM.\nBREASTFEED EVERY 2 HOURS."));
                window->txtDCRMedications->setPlainText(QStringLiteral("VITAMIN D DROPS 400 IU ONCE A DAY"));
                window->txtCheckUp->setText(QStringLiteral("DR. VILLANUEVA"));
            }));
        window.reset();
        core::DCRSheetFromChart = false;
        closeChart();
        if (!removeSaved(&SavedRows::removeDischargeSheet))
            return 1;
    }
    {
        // The home care plan of the same sheet's patient saved as a draft
        // from its page: the validation (answered as the order save's is),
        // the save that replaces the generated plan, the message.
        openChart(QStringLiteral("P0000015"), QStringLiteral("C0000015"));
        core::DCRSheetFromChart = true;
        bench::SaveDialogAnswerer answerer(QStringLiteral("N01"), QStringLiteral("ana123"));
        frmDCRInstructionMedicationSheet window;
        results.push_back(measure(
            "home care plan: save", runs,
            [&window] {
                window.lblHomeCare_Click(2);
                if (window.isVisible())
                    throw core::DbError(QStringLiteral("the home care plan was not saved"));
            },
            [&window] {
                window.Load();
                window.txtActivityLevel->setPlainText(QStringLiteral("BENCHMARK: room-in with the mother."));
                window.show();
            }));
        core::DCRSheetFromChart = false;
        closeChart();
    }
    {
        // The return requests of the patient with 500 stock-card lines: 200 of the benchmark's own
        // (credit memos "BQ..."), the list opened, and a revoke of a waiting
        // one (the validation, the revoke and its log row in one transaction,
        // the message, the reload).
        core::Db().Execute(QStringLiteral(
            "INSERT INTO inventory.tbpharmacommunication (idnum, chargeslip, itemid, creditmemo, qtyreturned, amount, "
            "recordstatus, transdate) SELECT ?, 'BQS' || (n % 20), 'BI' || (n % 50 + 1), 'BQ' || lpad(n::text, 6, '0'), "
            "1, 100, '', timestamp '2026-12-01' + n * interval '1 minute' FROM generate_series(1, 200) n"),
                           {kReturnAdmission});
        const auto openPending = [](frmPendingReturnedItems &window) {
            window.setIdNum(kReturnAdmission);
            window.show();
            if (window.grdPending->Rows() != 201)
                throw core::DbError(QStringLiteral("the return requests were not listed"));
        };
        results.push_back(measure("returns: pending requests of an admission with 200 requests", runs, [&] {
            frmPendingReturnedItems window;
            openPending(window);
            window.hide();
        }));
        bench::SaveDialogAnswerer answerer(QStringLiteral("N01"), QStringLiteral("ana123"));
        frmPendingReturnedItems window;
        openPending(window);
        QString revoking;
        results.push_back(measure(
            "returns: revoke a pending request", runs,
            [&] {
                window.cmdRevoke_Click();
                if (window.grdPending->Rows() != 201 ||
                    core::Db().Open(QStringLiteral("SELECT 1 FROM inventory.tbpharmacommunication "
                                                   "WHERE creditmemo = ? AND recordstatus = 'R'"),
                                    {revoking}).EOF_())
                    throw core::DbError(QStringLiteral("the request was not revoked"));
            },
            [&] {
                ui::FlexGrid *g = window.grdPending;
                for (int r = 1; r < g->Rows(); ++r) {
                    if (g->TextMatrix(r, frmPendingReturnedItems::StatusCol) == QLatin1String("PENDING")) {
                        g->setRow(r);
                        revoking = g->TextMatrix(r, frmPendingReturnedItems::CreditMemoCol);
                        return;
                    }
                }
            }));
        window.hide();
        if (!removeSaved(&SavedRows::removeReturns))
            return 1;
    }
    {
        // The posted list of that patient (500 stock-card lines): the search
        // and the totals; then the reprint of a credit memo of ten return
        // lines (the benchmark's own, "0BQCM1"): the remark, the return lines,
        // the print lines rebuilt in one transaction and the slip (answered).
        core::Db().Execute(QStringLiteral(
            "INSERT INTO inventory.tbinvstockcard (idnum, refnum, creditmemonum, locationid, itemid, revenueid, quantity, "
            "amount, transdate, userid) SELECT ?, 'BQS' || n, '0BQCM1', '20', 'BI' || (3 * n - 2), 'PC', 1, 100, "
            "timestamp '2026-12-02' + n * interval '1 minute', 'N01' FROM generate_series(1, 10) n"),
                           {kReturnAdmission});
        results.push_back(measure("returns: posted list, 500 stock-card lines", runs, [] {
            frmListPosted window;
            window.IdNum = kReturnAdmission;
            window.show();
            if (window.flexMSHList->Rows() < 2 || window.lblTotal->text().isEmpty())
                throw core::DbError(QStringLiteral("the posted list was not filled"));
            window.hide();
        }));
        bench::SaveDialogAnswerer answerer(QStringLiteral("N01"), QStringLiteral("ana123"));
        frmListPosted window;
        window.IdNum = kReturnAdmission;
        window.show();
        results.push_back(measure("returns: reprint a credit memo of ten lines", runs, [&window] {
            window.GetChargeRecords(kReturnAdmission, QStringLiteral("0BQCM1"));
            if (core::Db().Open(QStringLiteral("SELECT count(*) AS n FROM inventory.tbinvcmprint WHERE refnum = '0BQCM1'"))
                    .Fields(QStringLiteral("n")).toInt() != 10)
                throw core::DbError(QStringLiteral("the credit memo was not reprinted"));
        }));
        window.hide();
        core::Db().Execute(QStringLiteral("DELETE FROM inventory.tbinvcmprint WHERE refnum = '0BQCM1'"));
        if (!removeSaved(&SavedRows::removeReturns))
            return 1;
    }
    {
        // The plain discharge order of the same patient: its load, then its
        // send (the checks, the question, the validation and the notice in one
        // transaction), the notice removed after each run.
        if (!removeSaved(&SavedRows::removeDischargeOrder) || !removeSaved(&SavedRows::grantDischargeOrderRight))
            return 1;
        openChart(QStringLiteral("P0000012"), kDischargeOrderAdmission);
        std::unique_ptr<frmHBPS> window;
        const auto load = [&window] {
            window = std::make_unique<frmHBPS>();
            if (!window->Load() || window->Panels[1]->text().isEmpty() || !window->Command1[1]->isEnabled())
                throw core::DbError(QStringLiteral("the discharge order did not load"));
        };
        results.push_back(measure("discharge order: open", runs, load, [&window] { window.reset(); }));
        bench::SaveDialogAnswerer answerer(QStringLiteral("N01"), QStringLiteral("ana123"));
        load();
        results.push_back(measure(
            "discharge order: send", runs,
            [&] {
                messages.clear();
                messages.answer(core::vbYes);
                window->Command1_Click(1);
                if (window->result() != QDialog::Accepted)
                    throw core::DbError(QStringLiteral("the discharge order was not sent: ") +
                                        messages.texts().join(QLatin1Char('/')));
            },
            [&] {
                if (!removeSaved(&SavedRows::removeDischargeOrder))
                    throw core::DbError(QStringLiteral("the discharge order could not be removed"));
                load();
            }));
        window.reset();
        closeChart();
        if (!removeSaved(&SavedRows::removeDischargeOrder) || !removeSaved(&SavedRows::restoreDischargeOrderRight))
            return 1;
    }
    {
        // The laboratory's results released to a station of the benchmark's
        // own: the release window opened with 40 waiting, and the receipt of
        // ten marked rows (validation, the ten receipts and their log row in
        // one transaction, the message, the reload that finds none and closes).
        const QString labStation = QStringLiteral("BLAB");
        const QString ownStation = core::StationCode;
        core::StationCode = labStation;
        results::RegisterResultsWindows();
        const auto closeRelease = [] {
            if (frmForLabRelease *w = results::LabReleaseWindow())
                w->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        };
        const auto release = [&](int count) { saved->releaseLabResults(labStation, count); };
        try {
            release(40);
        } catch (const core::DbError &e) {
            std::fprintf(stderr, "%s\n", qPrintable(e.description()));
            return 1;
        }
        results.push_back(measure(
            "lab release: open with 40 released results", runs,
            [] {
                results::OpenLabRelease();
                frmForLabRelease *w = results::LabReleaseWindow();
                if (!w || w->grdNewPx->Rows() != 41)
                    throw core::DbError(QStringLiteral("the release window did not list the 40 results"));
            },
            closeRelease));
        closeRelease();
        bench::SaveDialogAnswerer answerer(QStringLiteral("N01"), QStringLiteral("ana123"));
        results.push_back(measure(
            "lab release: receive 10 marked rows", runs,
            [] {
                frmForLabRelease *w = results::LabReleaseWindow();
                if (!w)
                    throw core::DbError(QStringLiteral("the release window did not open"));
                w->cmdAcknowledge_Click();
                // The reload found nothing left and closed the window.
                if (results::LabReleaseWindow())
                    throw core::DbError(QStringLiteral("the ten results were not received"));
            },
            [&] {
                closeRelease();
                release(10);
                results::OpenLabRelease();
                if (frmForLabRelease *w = results::LabReleaseWindow())
                    w->cmdSelectAll_Click();
            }));
        closeRelease();
        try {
            release(0);
        } catch (const core::DbError &e) {
            std::fprintf(stderr, "%s\n", qPrintable(e.description()));
        }
        core::StationCode = ownStation;
    }
    // A save of the discharge window: its button clicked, after which the
    // window must have finished (the messages shown tell why it did not).
    const auto finishes = [&messages](const adt::frmDischargeMenu &window, QPushButton *button, const char *refusal) {
        messages.clear();
        button->click();
        if (!window.Finished())
            throw core::DbError(QString::fromLatin1(refusal) + messages.texts().join(QLatin1Char('/')));
    };
    {
        // The chart's discharge window for a neonatal admission of three days
        // (the site that offers the discharge), then its save: the checks,
        // the validation, the discharge, the maintained room's close and the
        // reasons in one transaction. Each save is undone before the next.
        const QString ownClient = modSettings::ClientCode;
        modSettings::ClientCode = QStringLiteral("BXO");
        if (!removeSaved(&SavedRows::makeDischargeAdmission))
            return 1;
        std::unique_ptr<adt::frmDischargeMenu> window;
        const auto chartOpen = [] {
            if (!frmFinal::Loaded() || frmFinal::Loaded()->txtId->text() != kDischargeAdmission)
                openChart(QStringLiteral("P0000038"), kDischargeAdmission);
        };
        results.push_back(measure(
            "discharge menu: open", runs,
            [&] {
                window = std::make_unique<adt::frmDischargeMenu>();
                if (!window->Form_Load())
                    throw core::DbError(QStringLiteral("the discharge window did not open"));
            },
            [&] {
                window.reset();
                chartOpen();
            }));
        bench::SaveDialogAnswerer answerer(QStringLiteral("N01"), QStringLiteral("ana123"));
        results.push_back(measure(
            "discharge from the chart: save", runs,
            [&] { finishes(*window, window->cmdOptions[0], "the patient was not discharged: "); },
            [&] {
                window.reset();
                if (!removeSaved(&SavedRows::undoDischarge))
                    throw core::DbError(QStringLiteral("the discharge could not be undone"));
                chartOpen();
                window = std::make_unique<adt::frmDischargeMenu>();
                if (!window->Form_Load())
                    throw core::DbError(QStringLiteral("the discharge window did not open"));
                window->optResults[0]->setChecked(true);
                window->optDisposition[0]->setChecked(true);
            }));
        window.reset();
        closeChart();
        modSettings::ClientCode = ownClient;
        if (!removeSaved(&SavedRows::removeDischargeAdmission))
            return 1;
    }
    {
        // The chart's room transfer into the admission's maintained room: the
        // time and room checks, the validation, then the move and the
        // maintained room's close in one transaction. Each move is undone
        // before the next.
        if (!removeSaved(&SavedRows::makeDischargeAdmission))
            return 1;
        std::unique_ptr<adt::frmDischargeMenu> window;
        bench::SaveDialogAnswerer answerer(QStringLiteral("N01"), QStringLiteral("ana123"));
        const auto load = [&] {
            window.reset();
            // The move wrote its room into the chart's header: the chart opens anew.
            closeChart();
            openChart(QStringLiteral("P0000038"), kDischargeAdmission);
            window = std::make_unique<adt::frmDischargeMenu>();
            if (!window->Form_Load() || window->txtNewRoom->text().isEmpty())
                throw core::DbError(QStringLiteral("the room transfer tab did not open on the maintained room"));
        };
        results.push_back(measure(
            "room transfer: save", runs,
            [&] { finishes(*window, window->cmdTransfer[0], "the patient was not transferred: "); },
            [&] {
                window.reset();
                if (!removeSaved(&SavedRows::undoRoomTransfer))
                    throw core::DbError(QStringLiteral("the room transfer could not be undone"));
                load();
            }));
        window.reset();
        closeChart();
        if (!removeSaved(&SavedRows::removeDischargeAdmission))
            return 1;
    }
    {
        // The station discharge list with the benchmark's admission among the
        // generated ones: the opening (list loaded) and the pick of that row,
        // then the discharge from it (validation, discharge, final diagnosis,
        // billing date, reasons and log row in one transaction). Each
        // discharge is undone before the next.
        if (!removeSaved(&SavedRows::addDischargeSlip))
            return 1;
        const bool ownAllow = modSettings::IsAllowNurseToDischarge;
        const bool ownBilling = modSettings::AutoBillingDate;
        modSettings::IsAllowNurseToDischarge = true;
        modSettings::AutoBillingDate = true;
        std::unique_ptr<adt::frmDischargeComm> window;
        const auto openAndPick = [&] {
            window = std::make_unique<adt::frmDischargeComm>();
            window->Form_Load();
            ui::FlexGrid *grid = window->mshFlexDcrList;
            for (int r = 1; r < grid->Rows(); ++r)
                if (grid->TextMatrix(r, 1).trimmed() == kDischargeAdmission)
                    grid->setRow(r);
            window->PickPatient();
            if (window->PickedIdNum() != kDischargeAdmission)
                throw core::DbError(QStringLiteral("the station discharge list did not pick the patient"));
        };
        results.push_back(measure("station discharge list: open and pick", runs, openAndPick,
                                  [&] { window.reset(); }));
        bench::SaveDialogAnswerer answerer(QStringLiteral("N01"), QStringLiteral("ana123"));
        results.push_back(measure(
            "station discharge: save", runs,
            [&] {
                messages.clear();
                window->Save();
                if (!messages.texts().contains(QStringLiteral("Patient successfully discharged.")))
                    throw core::DbError(QStringLiteral("the patient was not discharged: ") +
                                        messages.texts().join(QLatin1Char('/')));
            },
            [&] {
                window.reset();
                if (!removeSaved(&SavedRows::undoStationDischarge))
                    throw core::DbError(QStringLiteral("the discharge could not be undone"));
                openAndPick();
                window->optResults[0]->setChecked(true);
                window->optDisposition[0]->setChecked(true);
                window->txtFinalDiagnosis->setPlainText(QStringLiteral("BENCHMARK"));
            }));
        window.reset();
        modSettings::IsAllowNurseToDischarge = ownAllow;
        modSettings::AutoBillingDate = ownBilling;
        if (!removeSaved(&SavedRows::removeDischargeSlip))
            return 1;
    }
    {
        // The notice list over the generated notices, and the station's claim
        // slips ready for printing: both windows' loads, which only read.
        std::unique_ptr<adt::frmDischargeNotice> notices;
        results.push_back(measure(
            "discharge notices: list", runs,
            [&] {
                notices = std::make_unique<adt::frmDischargeNotice>();
                notices->Form_Load();
            },
            [&] { notices.reset(); }));
        notices.reset();
        std::unique_ptr<adt::frmClaimBillSLip> slips;
        results.push_back(measure(
            "claim slips: list", runs,
            [&] {
                slips = std::make_unique<adt::frmClaimBillSLip>();
                slips->Form_Load();
            },
            [&] { slips.reset(); }));
        slips.reset();
    }
    {
        // The doctors window of an admission opened from its chart: the load
        // and the fill at the first showing, then the save of one changed slot
        // (the validation, the update and its log row in one transaction).
        // The save's log row and stamps are removed after each run.
        if (!removeSaved(&SavedRows::makeDischargeAdmission))
            return 1;
        openChart(QStringLiteral("P0000038"), kDischargeAdmission);
        std::unique_ptr<adt::frmDoctors> window;
        const auto load = [&] {
            window = std::make_unique<adt::frmDoctors>();
            window->IdNum = kDischargeAdmission;
            window->PName = QStringLiteral("BENCHMARK");
            window->Form_Load();
            window->show();
            if (window->txtDoctor[0]->text().isEmpty())
                throw core::DbError(QStringLiteral("the doctors window did not fill"));
        };
        results.push_back(measure("doctors: open", runs, load, [&] { window.reset(); }));
        bench::SaveDialogAnswerer answerer(QStringLiteral("N01"), QStringLiteral("ana123"));
        results.push_back(measure(
            "doctors: save", runs,
            [&] {
                messages.clear();
                window->cmdOption[0]->click();
                if (window->isVisible())
                    throw core::DbError(QStringLiteral("the doctors were not saved: ") +
                                        messages.texts().join(QLatin1Char('/')));
            },
            [&] {
                window.reset();
                if (!removeSaved(&SavedRows::removeDoctorSaves))
                    throw core::DbError(QStringLiteral("the doctors' save could not be undone"));
                load();
                window->txtDoctor[1]->setText(QStringLiteral("DR001"));
            }));
        window.reset();
        closeChart();
        if (!removeSaved(&SavedRows::removeDoctorSaves) || !removeSaved(&SavedRows::removeDischargeAdmission))
            return 1;
    }
    {
        // The newborn entry's save for the discharge benchmark's admission as
        // the mother: the checks, the validation, the duplicate probe, then the
        // request and its log row in one transaction. The request and its log
        // row are removed after each run.
        if (!removeSaved(&SavedRows::makeDischargeAdmission) || !removeSaved(&SavedRows::removeNewBornSaves))
            return 1;
        core::Parameters().LoadParameters();
        std::unique_ptr<adt::frmNewBornEntry> window;
        const auto fill = [&] {
            window = std::make_unique<adt::frmNewBornEntry>();
            window->Form_Load();
            window->Timer1->stop();
            window->txtMother->setText(QStringLiteral("BENCHMARK, MOTHER"));
            window->txtMotherIDnum->setText(kDischargeAdmission);
            window->txtAdmissionType[0]->setText(QStringLiteral("NB"));
            window->txtAdmissionType[1]->setText(QStringLiteral("NEWBORN"));
            window->optHospPlan[0]->setChecked(true);
            window->optMale->setChecked(true);
            window->txtLName->setText(QStringLiteral("BENCH"));
            window->txtFName->setText(QStringLiteral("BABY BOY"));
            window->txtAttnDrID->setText(QStringLiteral("DR001"));
            window->txtAttnDr->setText(QStringLiteral("DOCTOR, ONE"));
            window->txtAdmDRID->setText(QStringLiteral("DR002"));
            window->txtAdmDR->setText(QStringLiteral("DOCTOR, TWO"));
            window->txtRemarks->setText(QStringLiteral("TERM"));
            window->txtLbs->setText(QStringLiteral("7"));
            for (QLineEdit *box : {window->txtHeadCircumference, window->txtChestCircum, window->txtAbdomenCircum,
                                   window->txtLength})
                box->setText(QStringLiteral("33"));
            window->show();
        };
        fill();
        bench::SaveDialogAnswerer answerer(QStringLiteral("N01"), QStringLiteral("ana123"));
        results.push_back(measure(
            "newborn entry: save", runs,
            [&] {
                messages.clear();
                window->cmdSave->click();
                if (window->isVisible())
                    throw core::DbError(QStringLiteral("the newborn was not saved: ") +
                                        messages.texts().join(QLatin1Char('/')));
            },
            [&] {
                window.reset();
                if (!removeSaved(&SavedRows::removeNewBornSaves))
                    throw core::DbError(QStringLiteral("the newborn's save could not be undone"));
                fill();
            }));
        window.reset();
        if (!removeSaved(&SavedRows::removeNewBornSaves) || !removeSaved(&SavedRows::removeDischargeAdmission))
            return 1;
    }
    {
        // The newborn request list searched by a mother's name over the
        // generated requests.
        adt::frmNewBornRequests window;
        window.Form_Load();
        window.Option2->setChecked(true);
        window.txtSearch->setText(QStringLiteral("SANTOS1"));
        results.push_back(measure("newborn requests: search", runs, [&] {
            messages.clear();
            window.cmdSearch->click();
            if (window.lvwAdmRequests->ListItemCount() == 0)
                throw core::DbError(QStringLiteral("no request was listed: ") + messages.texts().join(QLatin1Char('/')));
        }));
    }
    std::map<std::string, double> tickMedians;
    for (const Monitor &m : monitors()) {
        results.push_back(measure(std::string("tick: ") + m.name, runs, [&] { m.tick(station); }));
        tickMedians[m.name] = results.back().medianMs;
    }
    results.push_back(measure("activation: next charge slip", runs, [] { mainwindowdata::NextChargeSlip(); }));
    const int reportRuns = std::max(1, runs / 10);
    // The month of the station's reports, as the report menu opens them after its date dialog.
    const QString from = StationReports::DialogDateText(QDate(2026, 11, 1));
    const QString to = StationReports::DialogDateText(QDate(2026, 11, 30));
    const auto report = [&](const char *fileName, const QVariantList &values) {
        return [fileName, values] {
            modGlobals::OpenReport(StationReports::ReportPath(QString::fromLatin1(fileName)), values);
            modGlobals::CurrentReport->document();
        };
    };
    const auto pdf = [&](const char *name) {
        return [&dir, name] {
            reports::ExportPdf(modGlobals::CurrentReport->document(), dir.filePath(QString::fromLatin1(name)));
        };
    };
    results.push_back(measure("month's audit: query + layout", reportRuns,
                              report("Audit_report.RPT", {from, to, modSettings::HospitalName,
                                                          modSettings::HospitalAddress,
                                                          QStringLiteral("ICU AUDIT REPORT")})));
    results.push_back(measure("month's audit: PDF", reportRuns, pdf("audit.pdf")));
    results.push_back(measure("month's detailed income: query + layout", reportRuns,
                              report("Nurse_Station_Income_Detailed.RPT", {from, to, station, true})));
    results.push_back(measure("month's detailed income: PDF", reportRuns, pdf("income.pdf")));
    results.push_back(measure("month of user logs: query + layout", reportRuns, [] {
        modGlobals::OpenReport(QStringLiteral("Reports\\NurseLogs.RPT"),
                               {QString(), modSettings::HospitalAddress, QStringLiteral("F"),
                                QStringLiteral("11/01/2026"), QStringLiteral("11/30/2026"), QString(), QString()});
        modGlobals::CurrentReport->document();
    }));
    results.push_back(measure("month of user logs: PDF", reportRuns, [&] {
        reports::ExportPdf(modGlobals::CurrentReport->document(), dir.filePath(QStringLiteral("month.pdf")));
    }));

    std::printf("one round trip: %.3f ms (median of %d trivial statements, %lld round trip(s) each)\n\n", tripMs,
                std::max(runs, 100), (long long)trivial.roundTrips);
    std::printf("%-42s %9s %9s %6s %6s %9s %7s\n", "action", "median", "slow10%", "stmts", "trips", "bound",
                "ratio");
    for (const Result &r : results) {
        if (r.skipped)
            continue;
        if (!r.error.isEmpty()) {
            std::printf("%-42s failed: %s\n", r.name.c_str(), qPrintable(r.error));
            continue;
        }
        const double bound = double(r.roundTrips) * tripMs;
        std::printf("%-42s %7.2fms %7.2fms %6lld %6lld %7.2fms %7.1f\n", r.name.c_str(), r.medianMs, r.slowTenthMs,
                    (long long)r.statements, (long long)r.roundTrips, bound, bound > 0 ? r.medianMs / bound : 0.0);
    }
    std::printf("(median and slowest tenth over %d runs after one warm-up; the reports over %d)\n", runs, reportRuns);
    std::printf("\nwhere the time goes, for the actions far above their bound:\n"
                "- chart open: most of it is the workstation's own work. Building the window's eight tabs\n"
                "  and their controls (a dozen grids, the calendar) takes about 12 ms of processor time on this\n"
                "  machine, filling the exam catalogues' lists and laying them out about 4 ms, showing and\n"
                "  painting the window about 10 ms; the server answers the 19 statements in 6 to 10 ms. For\n"
                "  the patient with 2 000 log-book rows the three request lists add about 10 ms on the server\n"
                "  (reading, formatting and naming 667 rows) and about 7 ms for the grids' cells; the header\n"
                "  reload above runs only the header's statements and fills the grids again.\n"
                "- charge slip: the validation dialog's salted hash, as for the order save, the window's reset\n"
                "  and the reload of its list of posted charges after the commit.\n"
                "- order save: the validation dialog (its access code is checked against a slow salted hash on\n"
                "  the server) and the requesting doctor's dialog, the laboratory request form's viewer, and the\n"
                "  chart's reload of its lists after the commit.\n"
                "- patient list and monitor ticks: the server's work on the rows; one statement each. The\n"
                "  monitors keep one plan per session, so in the load below a tick is its statement's run.\n"
                "- month's audit (the whole hospital's month: 41 000 log-book rows, 912 pages): the server's\n"
                "  query reads the month's rows and each of their 3 100 admissions once by its key (about a\n"
                "  quarter of the time; the codes compare under their case-blind collation), the connection\n"
                "  turns every row's dates into the workstation's local time, and the layout formats and\n"
                "  measures about 450 000 texts. The PDF is the PDF writer's own work: it compresses every\n"
                "  page and writes every glyph's position.\n"
                "- the other reports: the layout and the PDF grow with the month's rows.\n");
    std::fflush(stdout);
    if (loadSeconds > 0)
        runLoad(argv[0], loadSeconds, tickMedians);
    return 0;
}
