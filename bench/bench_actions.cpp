// Times the nurse's main actions on the generated hospital database through
// the program's own routines: the patient list's searches, the chart's header
// load, one tick of each station monitor and a month of the user logs report.
// For each action: the median and the slowest tenth over the runs after one
// warm-up, the statements and round trips of one run, the lower bound (round
// trips times one measured round trip) and the median's ratio to it.
// Needs PGHOST and PGDATABASE naming the generated database (scripts/bench).
//   bench_actions [runs]

#include "chart/ChartTestTools.h"
#include "components/clsCodeSearch.h"
#include "components/clsPatientSearch.h"
#include "components/clsRequest.h"
#include "core/Database.h"
#include "core/Globals.h"
#include "core/SessionUserInfo.h"
#include "core/WindowOpeners.h"
#include "core/modGlobals.h"
#include "core/modSettings.h"
#include "mainwindow/frmSearchData.h"
#include "mainwindow/mainwindowdata.h"
#include "reports/ReportOutput.h"
#include "reports/modReports.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

struct Result {
    const char *name = "";
    double medianMs = 0;
    double slowTenthMs = 0;
    qint64 statements = 0;
    qint64 roundTrips = 0;
    QString error;
};

double percentile(std::vector<double> v, double p)
{
    std::sort(v.begin(), v.end());
    const size_t i = std::min(v.size() - 1, size_t(p * double(v.size() - 1) + 0.5));
    return v[i];
}

Result measure(const char *name, int runs, const std::function<void()> &action)
{
    Result r;
    r.name = name;
    try {
        action(); // warm-up
        std::vector<double> times;
        for (int i = 0; i < runs; ++i) {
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

// Opens the chart the way the patient list does, waits for its header load
// and closes it again.
void openChart(const QString &hosp, const QString &id)
{
    if (!charttest::openChart(hosp, id))
        throw core::DbError(QStringLiteral("the chart did not open for %1").arg(id));
    charttest::closeChart();
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 30;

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

    using namespace mainwindow::data;
    const QString station = core::StationCode;
    QTemporaryDir dir;
    std::vector<Result> results;
    results.push_back(measure("patient list: open (station)", runs, [] { PatientList("C", "", "", ""); }));
    results.push_back(measure("patient list: last name", runs, [] { PatientList("A", "SANTOS1", "", ""); }));
    results.push_back(measure("patient list: hospital number", runs, [] { PatientList("A", "", "P0000002", ""); }));
    results.push_back(measure("patient list: admission number", runs, [] { PatientList("A", "", "", "C0000002"); }));
    results.push_back(measure("patient list: all patients", runs, [] { PatientList("A", "", "", ""); }));
    results.push_back(measure("chart open: ordinary patient", runs, [] { openChart("P0000002", "C0000002"); }));
    results.push_back(measure("chart open: 2 000 log-book rows", runs, [] { openChart("P0000001", "C0000001"); }));
    results.push_back(measure("tick: laboratory results", runs,
                              [&] { mainwindowdata::HasNewLabResults(station); }));
    results.push_back(measure("tick: verified results", runs, [&] { mainwindowdata::HasResultsToPrint(station); }));
    results.push_back(measure("tick: discharge", runs, [&] { mainwindowdata::PatientsForDischarge(station); }));
    results.push_back(measure("tick: claim slips", runs, [&] { mainwindowdata::HasClaimSlips(station); }));
    results.push_back(measure("tick: discharge instructions", runs,
                              [&] { mainwindowdata::HasDischargeInstructions(station); }));
    results.push_back(measure("tick: discharge notices", runs, [] { mainwindowdata::DischargeNoticeCount(); }));
    results.push_back(measure("tick: server time", runs, [] { modGlobals::GetServerDate(); }));
    const int reportRuns = std::max(1, runs / 10);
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
    std::printf("%-38s %9s %9s %6s %6s %9s %7s\n", "action", "median", "slow10%", "stmts", "trips", "bound",
                "ratio");
    for (const Result &r : results) {
        if (!r.error.isEmpty()) {
            std::printf("%-38s failed: %s\n", r.name, qPrintable(r.error));
            continue;
        }
        const double bound = double(r.roundTrips) * tripMs;
        std::printf("%-38s %7.2fms %7.2fms %6lld %6lld %7.2fms %7.1f\n", r.name, r.medianMs, r.slowTenthMs,
                    (long long)r.statements, (long long)r.roundTrips, bound, bound > 0 ? r.medianMs / bound : 0.0);
    }
    std::printf("(median and slowest tenth over %d runs after one warm-up; the report over %d)\n", runs, reportRuns);
    return 0;
}
