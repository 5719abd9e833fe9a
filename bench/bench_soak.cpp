// One workstation of the soak (scripts/soak): signs on as its own employee,
// runs every station monitor at its interval and a mix of the nurse's saves
// through the program's own windows offscreen, on the generated hospital
// database, for the given seconds; the saves land on two shared admissions,
// so that several stations save for the same patient at once. At the end it
// prints one line per kind of save (tried, committed, refused with a
// message, failed), one line per error text and its monitors' tick time.
//   bench_soak STATION_NUMBER SECONDS SAVE_INTERVAL_MS
// The employee is S<nn> with login and access code soak<nn> (made by the soak
// script). Needs PGHOST and PGDATABASE naming the soak's database.

#include "BenchTools.h"
#include "charges/Registrations.h"
#include "charges/frmCharge.h"
#include "chart/ChartTestTools.h"
#include "chart/ExamCatalogue.h"
#include "chart/SaveOrders.h"
#include "chart/ordersdata.h"
#include "components/clsCodeSearch.h"
#include "components/clsCurrentuser.h"
#include "components/clsDrug.h"
#include "components/clsPatientSearch.h"
#include "components/clsRequest.h"
#include "core/ConnectionLoss.h"
#include "core/Database.h"
#include "core/Globals.h"
#include "core/WindowOpeners.h"
#include "core/modGlobals.h"
#include "core/modSettings.h"
#include "corewindows/frmTransaction_UserValidation.h"
#include "mainwindow/mainwindowdata.h"
#include "requests/frmRequestingDoctor.h"
#include "support/TestSupport.h"
#include "ui/CheckListBox.h"
#include "ui/FlexGrid.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <map>
#include <memory>

namespace {

const QString kChargeAdmission = QStringLiteral("C0000039");
const QString kOrderAdmission = QStringLiteral("C0000040");

QString g_employee;
QString g_code;


struct Tally {
    qint64 tried = 0, committed = 0, refused = 0, failed = 0;
};

// The texts a window refuses with (the nurse's input or the patient's
// state), against the errors that end in the error form's notification.
bool isError(const QString &text)
{
    return text.contains(QLatin1String("Please notify your IT department")) ||
           text.startsWith(QLatin1String("Error While Saving"));
}

void openChart(const QString &hosp, const QString &id)
{
    bench::OpenChart(hosp, id, 20000);
}

// Two laboratory exams and one x-ray of the chart's lists, as the picks leave them.
void fillOrders(frmFinal &chart, QRandomGenerator &random)
{
    ui::FlexGrid *grid = chart.mshflexOrders;
    grid->setRows(2);
    for (int c = 1; c < grid->Cols(); ++c)
        grid->setTextMatrix(1, c, QString());
    int row = 1;
    const auto add = [&](ui::CheckListBox *list, const char *listName, int index, bool laboratory) {
        bench::PlaceListOrder(grid, row++, list, listName, index, laboratory, QStringLiteral("SOAK"));
    };
    const int labs = chart.lstListLaboratory->ListCount();
    const int xrays = chart.lstListXray->ListCount();
    const int first = labs > 2 ? int(random.bounded(labs - 1)) : 0;
    add(chart.lstListLaboratory, "lstListLaboratory", first, true);
    add(chart.lstListLaboratory, "lstListLaboratory", (first + 1) % labs, true);
    if (xrays > 0)
        add(chart.lstListXray, "lstListXray", int(random.bounded(xrays)), false);
}

// Two stock issues and one service, as the entry editor leaves them.
void fillCharges(frmCharge &w, QRandomGenerator &random)
{
    ui::FlexGrid *g = w.mshflexEntry;
    g->setRows(4);
    const int a = 1 + int(random.bounded(5));
    const int b = a % 5 + 1;
    const int items[3] = {a, b, 1 + int(random.bounded(5))};
    for (int r = 1; r <= 3; ++r) {
        const bool stock = r <= 2;
        const QString n = QString::number(items[r - 1]);
        const QString qty = QString::number(1 + random.bounded(3));
        const QString amount = QString::number(qty.toInt() * 25);
        const QString cells[19] = {QStringLiteral(" ") + QString::number(r),
                                   stock ? QStringLiteral("BP") : QStringLiteral("BM"),
                                   stock ? QStringLiteral("BENCH") + n : QStringLiteral("BSV") + n,
                                   stock ? QStringLiteral("BENCH MEDICINE ") + n : QStringLiteral("BENCH SERVICE ") + n,
                                   qty, QStringLiteral("25"), amount,
                                   stock ? QStringLiteral("BPH") : QString(), QStringLiteral("AR"),
                                   QStringLiteral("25"), QString(), QString(), QString(), QString(), QString(),
                                   QString(), QString(), QString(), stock ? QStringLiteral("OD") : QString()};
        for (int c = 0; c < 19; ++c)
            g->setTextMatrix(r, c, cells[c]);
    }
}

struct Monitor {
    const char *name;
    int intervalMs;
    std::function<void(const QString &)> tick;
};

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: bench_soak STATION_NUMBER SECONDS SAVE_INTERVAL_MS\n");
        return 2;
    }
    const int number = atoi(argv[1]);
    const int seconds = std::max(1, atoi(argv[2]));
    const int saveInterval = std::max(20, atoi(argv[3]));
    const QString nn = QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0'));
    g_employee = QStringLiteral("S") + nn;
    g_code = QStringLiteral("soak") + nn;
    QRandomGenerator random(quint32(number * 7919));

    components::SessionUser = std::make_unique<components::clsCurrentuser>();
    components::SessionUser->PasswordDeptCode = QStringLiteral("DRAV");
    const QString refused = components::SessionUser->SignOn(g_code, g_code);
    if (!refused.isEmpty()) {
        std::fprintf(stderr, "station %d: %s\n", number, qPrintable(refused));
        return 1;
    }
    core::StationCode = QStringLiteral("DRA");
    components::PatientSearch = std::make_unique<components::clsPatientSearch>();
    QString server;
    components::PatientSearch->InitConnection(core::Db(), server);
    components::RequestService = std::make_unique<components::clsRequest>();
    components::CodeSearch = std::make_unique<components::clsCodeSearch>();
    components::DrugService = std::make_unique<components::clsDrug>();
    chart::RegisterChartWindows();
    charges::RegisterChargeWindows();
    modSettings::HospitalName = QStringLiteral("BENCHMARK GENERAL HOSPITAL");
    modSettings::LoadSettings();
    testing::MessageRecorder messages;
    bench::SaveDialogAnswerer answerer(g_employee, g_code);
    std::map<QString, qint64> errors;

    using namespace mainwindowdata;
    const std::vector<Monitor> monitors = {
        {"laboratory results", 5000, [](const QString &s) { HasNewLabResults(s); }},
        {"verified results", 5000, [](const QString &s) { HasResultsToPrint(s); }},
        {"discharge", 10000, [](const QString &s) { PatientsForDischarge(s); }},
        {"claim slips", 10000, [](const QString &s) { HasClaimSlips(s); }},
        {"discharge instructions", 10000, [](const QString &s) { HasDischargeInstructions(s); }},
        {"discharge notices", 60000, [](const QString &) { DischargeNoticeCount(); }},
        {"server time", 30000, [](const QString &) { modGlobals::GetServerDate(); }},
    };
    qint64 ticks = 0, tickFailures = 0;
    double tickMs = 0, slowestTickMs = 0;
    std::vector<std::unique_ptr<QTimer>> timers;
    for (const Monitor &m : monitors) {
        auto timer = std::make_unique<QTimer>();
        timer->setInterval(m.intervalMs);
        const auto tick = [&m, &ticks, &tickFailures, &tickMs, &slowestTickMs, &errors] {
            QElapsedTimer t;
            t.start();
            try {
                core::UnattendedWork unattended;
                m.tick(core::StationCode);
            } catch (const std::exception &e) {
                ++tickFailures;
                ++errors[QStringLiteral("monitor: ") + QString::fromUtf8(e.what())];
            }
            const double ms = double(t.nsecsElapsed()) / 1e6;
            tickMs += ms;
            slowestTickMs = std::max(slowestTickMs, ms);
            ++ticks;
        };
        QObject::connect(timer.get(), &QTimer::timeout, tick);
        // Workstations start at different moments; each monitor's first tick falls within a few seconds.
        QTimer *raw = timer.get();
        QTimer::singleShot(int(random.bounded(std::min(m.intervalMs, 3000))), raw, [raw, tick] {
            raw->start();
            tick();
        });
        timers.push_back(std::move(timer));
    }

    // The charge window stays open on its patient; the chart is opened for each order save.
    core::ChartHandOff handOff;
    handOff.caption = QStringLiteral("POST CHARGES");
    handOff.deptCode = core::StationCode;
    handOff.header = {{QStringLiteral("txtId"), kChargeAdmission},
                      {QStringLiteral("txtPno"), QStringLiteral("P0000039")},
                      {QStringLiteral("txtRoom"), QStringLiteral("R039")},
                      {QStringLiteral("txtPatient"), QStringLiteral("BENCH PATIENT")}};

    Tally charges, orders;
    bool busy = false;
    // The end comes between two saves: a save is never cut off in its dialogs.
    bool stopping = false;
    const auto outcome = [&](Tally &tally, bool committed, int before) {
        ++tally.tried;
        QStringList said = messages.texts().mid(before);
        QStringList shown;
        for (const QString &t : said)
            if (!t.contains(QLatin1String("Do you want to proceed")) && !t.contains(QLatin1String("save and send")))
                shown << t;
        if (committed) {
            ++tally.committed;
            return;
        }
        bool error = shown.isEmpty();
        for (const QString &t : shown) {
            error = error || isError(t);
            ++errors[t.left(160).replace(QLatin1Char('\n'), QLatin1Char(' '))];
        }
        if (shown.isEmpty())
            ++errors[QStringLiteral("(not committed, no message)")];
        if (error)
            ++tally.failed;
        else
            ++tally.refused;
    };
    const auto saveOnce = [&] {
        if (busy)
            return;
        busy = true;
        const int before = messages.count();
        try {
            if (random.bounded(2) == 0) {
                frmCharge *w = charges::ChargeWindow();
                if (!w) {
                    components::PatientSearch->ValidateAdmission(kChargeAdmission);
                    charges::OpenPostCharges(handOff);
                    w = charges::ChargeWindow();
                }
                fillCharges(*w, random);
                w->SaveCharges();
                bench::CloseViewers();
                outcome(charges, w->mshflexEntry->Rows() == 2 && w->mshflexEntry->TextMatrix(1, 2).isEmpty(), before);
            } else {
                if (!frmFinal::Loaded())
                    openChart(QStringLiteral("P0000040"), kOrderAdmission);
                frmFinal *chart = frmFinal::Loaded();
                fillOrders(*chart, random);
                const bool committed = chart::cmdSave_Click(*chart) == chart::SaveResult::Committed;
                bench::CloseViewers();
                outcome(orders, committed, before);
            }
        } catch (const std::exception &e) {
            ++errors[QStringLiteral("uncaught: ") + QString::fromUtf8(e.what())];
        }
        busy = false;
        if (stopping)
            QCoreApplication::quit();
    };
    QTimer saves;
    saves.setInterval(saveInterval);
    QObject::connect(&saves, &QTimer::timeout, saveOnce);
    QTimer::singleShot(int(random.bounded(saveInterval)), &saves, [&saves] { saves.start(); });
    QTimer::singleShot(seconds * 1000, qApp, [&] {
        stopping = true;
        saves.stop();
        if (!busy)
            QCoreApplication::quit();
    });
    QCoreApplication::exec();
    timers.clear();

    std::printf("save charge_slip %lld %lld %lld %lld\n", (long long)charges.tried, (long long)charges.committed,
                (long long)charges.refused, (long long)charges.failed);
    std::printf("save order %lld %lld %lld %lld\n", (long long)orders.tried, (long long)orders.committed,
                (long long)orders.refused, (long long)orders.failed);
    std::printf("ticks %lld %lld %.3f %.3f\n", (long long)ticks, (long long)tickFailures, tickMs, slowestTickMs);
    for (const auto &[text, n] : errors)
        std::printf("error %lld %s\n", (long long)n, qPrintable(text));
    std::fflush(stdout);
    if (frmCharge *w = charges::ChargeWindow())
        w->close();
    if (frmFinal *chart = frmFinal::Loaded())
        chart->Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    components::SessionUser.reset();
    return 0;
}
