// One workstation of the soak (scripts/soak): signs on as its own employee,
// runs every station monitor at its interval and a mix of the nurse's saves
// through the program's own windows and save routines offscreen, on the
// generated hospital database, for the given seconds: charge slips, order
// saves with direct charging, pharmacy and central supply requests, vital
// signs, nurse's notes, intake and output, administered medicines,
// revocations of charges posted earlier, returns of what those slips issued,
// receipts of laboratory results released to the station, clinical
// assessments, the discharge order sent and revoked, the admission's doctors
// and revocations of waiting return requests. The saves
// land on two shared admissions, so that several stations save for the same
// patient at once (and revoke, or return, the same posted line at once, and
// receive the same released result at once, send or revoke one discharge
// order at once, and revoke one return request at once). At the end it
// prints one line per kind of save (tried, committed, refused with a
// message, failed), one line per error text and its monitors' tick time.
//   bench_soak STATION_NUMBER SECONDS SAVE_INTERVAL_MS [KIND,...]
// With kinds given (charge_slip, order, ...), only those saves are made.
// The employee is S<nn> with login and access code soak<nn> (made by the soak
// script). Needs PGHOST and PGDATABASE naming the soak's database.

#include "BenchTools.h"
#include "adt/frmDoctors.h"
#include "assessments/AssessmentWindow.h"
#include "assessments/frmAssessmentClinical.h"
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
#include "components/Patient.h"
#include "components/clsRequest.h"
#include "core/ConnectionLoss.h"
#include "core/Database.h"
#include "core/Globals.h"
#include "core/LegacyValues.h"
#include "core/WindowOpeners.h"
#include "core/modGlobals.h"
#include "core/modSettings.h"
#include "corewindows/frmTransaction_UserValidation.h"
#include "core/MsgBox.h"
#include "dischargeorders/frmHBPS.h"
#include "medication/frmCSREntry.h"
#include "medication/frmPHEntry.h"
#include "medication/transcriptiondata.h"
#include "nursing/administeredmedsdata.h"
#include "nursing/fluiddata.h"
#include "nursing/notesdata.h"
#include "nursing/NursesNotes.h"
#include "nursing/vitalsignsdata.h"
#include "requests/frmRequestingDoctor.h"
#include "results/Registrations.h"
#include "results/frmForLabRelease.h"
#include "returns/frmPendingReturnedItems.h"
#include "returns/frmReturn.h"
#include "support/TestSupport.h"
#include "ui/CheckListBox.h"
#include "ui/FlexGrid.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSet>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <map>
#include <numeric>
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


// The rows of a request window's grid as its entry editor leaves them: two
// medicines or supplies, each line carrying the save's tag in its remarks so
// that the check finds a request whose lines were not all written.
struct RequestColumns {
    int code, description, dosage, quantity, amount, remarks, stat, generic;
};
void fillRequest(ui::FlexGrid *g, const RequestColumns &c, const QString &tag, QRandomGenerator &random)
{
    g->setRows(3);
    const int first = 1 + int(random.bounded(5));
    for (int r = 1; r <= 2; ++r) {
        const QString n = QString::number((first + r - 1) % 5 + 1);
        const int quantity = 1 + int(random.bounded(3));
        for (int col = 0; col < g->Cols(); ++col)
            g->setTextMatrix(r, col, QString());
        g->setTextMatrix(r, 0, QString::number(r));
        g->setTextMatrix(r, c.code, QStringLiteral("BENCH") + n);
        g->setTextMatrix(r, c.description, QStringLiteral("BENCH MEDICINE ") + n);
        if (c.dosage >= 0)
            g->setTextMatrix(r, c.dosage, QStringLiteral("OD"));
        g->setTextMatrix(r, c.quantity, QString::number(quantity));
        g->setTextMatrix(r, c.amount, QString::number(quantity * 25));
        g->setTextMatrix(r, c.remarks, tag);
        g->setTextMatrix(r, c.stat, QStringLiteral("N"));
        if (c.generic >= 0)
            g->setTextMatrix(r, c.generic, QStringLiteral("0"));
    }
}

// A request window on the chart's patient, its lines filled, then Save; true when it saved.
template <typename Window>
bool saveRequest(Window &w, const RequestColumns &c, const QString &tag, QRandomGenerator &random)
{
    w.show();
    QCoreApplication::processEvents();
    fillRequest(w.mshflexEntry, c, tag, random);
    w.cmdMedOption[0]->click();
    return w.result() == QDialog::Accepted;
}

QString nowText()
{
    modGlobals::GetServerDate();
    return legacy::FormatDate(core::ServerDate, QStringLiteral("mm/dd/yyyy hh:mm:ss AM/PM"));
}

// One count of rows, for telling whether a save wrote.
qint64 countOf(const QString &sql, const QVariantList &values)
{
    const core::Recordset r = core::Db().Open(sql, values);
    return r.EOF_() ? 0 : r.Fields(0).value().toLongLong();
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: bench_soak STATION_NUMBER SECONDS SAVE_INTERVAL_MS [KIND,...]\n");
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
    components::PatientInfo = std::make_unique<components::Patient>();
    chart::RegisterChartWindows();
    charges::RegisterChargeWindows();
    results::RegisterResultsWindows();
    modSettings::HospitalName = QStringLiteral("BENCHMARK GENERAL HOSPITAL");
    modSettings::LoadSettings();
    testing::MessageRecorder messages;
    bench::SaveDialogAnswerer answerer(g_employee, g_code);
    std::map<QString, qint64> errors;

    qint64 ticks = 0, tickFailures = 0;
    double tickMs = 0, slowestTickMs = 0;
    std::vector<std::unique_ptr<QTimer>> timers;
    for (const bench::Monitor &m : bench::Monitors()) {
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

    // The kinds of save, in the order they are printed, with their shares of the mix.
    enum Kind {
        ChargeSlip, Order, Pharmacy, Supplies, Transcription, VitalSigns, Note, Fluid, Administered, Revocation,
        Return, LabReceipt, Assessment, DischargeOrder, Doctors, ReturnRevocation, Kinds
    };
    const char *const kindNames[Kinds] = {"charge_slip", "order",        "pharmacy",     "supplies",
                                          "transcription", "vital_signs", "nurses_note", "intake_output",
                                          "administered", "revocation",  "return",      "lab_receipt",
                                          "assessment",   "dcr_order",   "doctors",     "return_revoke"};
    int shares[Kinds] = {3, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    if (argc > 4) {
        const QStringList only = QString::fromLocal8Bit(argv[4]).split(QLatin1Char(','));
        for (int k = 0; k < Kinds; ++k)
            if (!only.contains(QLatin1String(kindNames[k])))
                shares[k] = 0;
    }
    Tally tallies[Kinds];
    qint64 sequence = 0;
    bool busy = false;
    // The end comes between two saves: a save is never cut off in its dialogs.
    bool stopping = false;
    const auto outcome = [&](Tally &tally, bool committed, int before) {
        ++tally.tried;
        QStringList said = messages.texts().mid(before);
        QStringList shown;
        for (const QString &t : said)
            if (!t.contains(QLatin1String("Do you want to proceed")) && !t.contains(QLatin1String("save and send")) &&
                !t.startsWith(QLatin1String("Are you sure you want to revoke")) &&
                !t.startsWith(QLatin1String("Are you sure you want to Revoke")) &&
                !t.startsWith(QLatin1String("Are you sure to send")))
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
    const auto chargeWindow = [&] {
        frmCharge *w = charges::ChargeWindow();
        if (!w) {
            components::PatientSearch->ValidateAdmission(kChargeAdmission);
            charges::OpenPostCharges(handOff);
            w = charges::ChargeWindow();
        }
        return w;
    };
    const auto theChart = [&] {
        if (!frmFinal::Loaded())
            openChart(QStringLiteral("P0000040"), kOrderAdmission);
        return frmFinal::Loaded();
    };
    // A nursing save through its window's routine: a database error is shown
    // in the program's error form, as the window shows it.
    const auto nursingSave = [&](const std::function<void()> &save) {
        try {
            save();
            return true;
        } catch (const std::exception &e) {
            modGlobals::ShowErrorMessage(e);
            return false;
        }
    };
    const auto saveOnce = [&] {
        if (busy)
            return;
        busy = true;
        const int before = messages.count();
        int pick = int(random.bounded(std::accumulate(std::begin(shares), std::end(shares), 0)));
        int kind = 0;
        while (pick >= shares[kind])
            pick -= shares[kind++];
        const QString tag = QStringLiteral("SOAK %1-%2").arg(g_employee).arg(++sequence);
        try {
            switch (kind) {
            case ChargeSlip: {
                frmCharge *w = chargeWindow();
                fillCharges(*w, random);
                w->SaveCharges();
                bench::CloseViewers();
                outcome(tallies[kind], w->mshflexEntry->Rows() == 2 && w->mshflexEntry->TextMatrix(1, 2).isEmpty(),
                        before);
                break;
            }
            case Order: {
                frmFinal *chart = theChart();
                fillOrders(*chart, random);
                const bool committed = chart::cmdSave_Click(*chart) == chart::SaveResult::Committed;
                bench::CloseViewers();
                outcome(tallies[kind], committed, before);
                break;
            }
            case Pharmacy: {
                theChart();
                frmPHEntry w;
                const medication::RequestLayout &l = w.Layout();
                const bool saved = saveRequest(
                    w, {l.code, l.description, l.freq, l.quantity, l.amount, l.remarks, l.stat, l.generic}, tag, random);
                bench::CloseViewers();
                outcome(tallies[kind], saved, before);
                break;
            }
            case Supplies: {
                theChart();
                frmCSREntry w;
                const bool saved = saveRequest(w, {1, 2, -1, 4, 5, 6, 8, -1}, tag, random);
                bench::CloseViewers();
                outcome(tallies[kind], saved, before);
                break;
            }
            case Transcription: {
                // Two medicines of a doctor's order, under one transcription number.
                const QString when = nowText();
                QList<medication::transcriptiondata::TranscriptionLine> lines;
                for (int n = 1; n <= 2; ++n)
                    lines.append({QStringLiteral("P0000040"), kOrderAdmission, QStringLiteral("I"),
                                  QStringLiteral("BENCH%1").arg(n), QStringLiteral("25"), QStringLiteral("1"),
                                  QStringLiteral("OD"), QString(), when, QStringLiteral("PH"), QString(), QString(),
                                  g_employee, tag, QStringLiteral("BENCH MEDICINE %1").arg(n), core::StationCode,
                                  QStringLiteral("0"), QStringLiteral("0"), QString(), QStringLiteral("R040")});
                outcome(tallies[kind], nursingSave([&] {
                            medication::transcriptiondata::SaveTranscription(core::Db(), lines);
                        }),
                        before);
                break;
            }
            case VitalSigns: {
                theChart();
                nursing::vitalsignsdata::VitalSet set{kOrderAdmission, nowText(), QStringLiteral("60/40"),
                                                      QStringLiteral("36.8"), QStringLiteral("140"),
                                                      QStringLiteral("40"), QStringLiteral("98"),
                                                      QStringLiteral("SOAK"), QStringLiteral("1")};
                outcome(tallies[kind], nursingSave([&] { nursing::vitalsignsdata::AddSet(set, g_employee); }),
                        before);
                break;
            }
            case Note: {
                const QString when = nowText();
                outcome(tallies[kind], nursingSave([&] {
                            nursing::notesdata::SaveNote(kOrderAdmission, when,
                                                         nursing::notesdata::StoredText(tag + QStringLiteral(
                                                             ": baby's feeding taken well, O'BRIEN visited")),
                                                         nursing::NursesNotes::PresetShift(core::ServerDate.time().hour()),
                                                         g_employee, core::StationCode);
                        }),
                        before);
                break;
            }
            case Fluid: {
                // Every station writes one of the day's four columns of the same sheet.
                modGlobals::GetServerDate();
                const int oral = 10 + int(random.bounded(50)), parenteral = int(random.bounded(30));
                const int urine = int(random.bounded(40)), drainage = int(random.bounded(5));
                const nursing::fluiddata::Column column{QString::number(oral), QString::number(parenteral),
                                                        QString::number(oral + parenteral), QString::number(urine),
                                                        QString::number(drainage), QStringLiteral("0"),
                                                        QString::number(urine + drainage)};
                outcome(tallies[kind], nursingSave([&] {
                            nursing::fluiddata::ReplaceColumn(
                                kOrderAdmission, legacy::FormatDate(core::ServerDate, QStringLiteral("mm/dd/yyyy")),
                                int(random.bounded(4)), column, g_employee);
                        }),
                        before);
                break;
            }
            case Administered: {
                // A dose of one of the station's own pharmacy requests, with its advanced quantity entry.
                const core::Recordset r = core::Db().Open(
                    QStringLiteral("SELECT requestnum, itemid FROM station.tbnurselogbook WHERE idnum = ? AND "
                                   "revenueid = 'PH' AND userid = ? ORDER BY logid DESC LIMIT 5"),
                    {kOrderAdmission, g_employee});
                if (r.EOF_())
                    break;
                const QString requestNum = r.text(QStringLiteral("requestnum"));
                const QString drug = r.text(QStringLiteral("itemid"));
                const QString when = nowText();
                outcome(tallies[kind], nursingSave([&] {
                            nursing::administeredmedsdata::SaveAdministration(
                                core::Db(),
                                {kOrderAdmission, drug, QStringLiteral("1"), requestNum, when, g_employee, QString(),
                                 tag},
                                nursing::administeredmedsdata::AdvancedEntry{
                                    kOrderAdmission, drug, QStringLiteral("BENCH MEDICINE"), QStringLiteral("ML"),
                                    QStringLiteral("10"), QStringLiteral("10"), QStringLiteral("1")});
                        }),
                        before);
                break;
            }
            case Revocation: {
                // One of the first posted lines of the soak's slips that the list, as it
                // shows them now, has no reversal of: the stations pick among the same
                // few, so two revoke one line at once.
                frmCharge *w = chargeWindow();
                w->LoadPostedCharges();
                ui::FlexGrid *l = w->MSHFlexList;
                const auto key = [l](int row) { return l->TextMatrix(row, 6).trimmed() + QLatin1Char('|') +
                                                       l->TextMatrix(row, 2).trimmed(); };
                QSet<QString> reversed;
                for (int row = 1; row < l->Rows(); ++row)
                    if (legacy::Val(l->TextMatrix(row, 5)) < 0)
                        reversed << key(row);
                QList<int> rows;
                for (int row = 1; row < l->Rows() && rows.size() < 4; ++row) {
                    const QString revenue = l->TextMatrix(row, 1).trimmed();
                    if ((revenue == QLatin1String("BP") || revenue == QLatin1String("BM")) &&
                        legacy::Val(l->TextMatrix(row, 5)) > 0 && !reversed.contains(key(row)))
                        rows << row;
                }
                if (rows.isEmpty())
                    break;
                const QString reversals = QStringLiteral(
                    "SELECT (SELECT count(*) FROM billing.tbbilldailybill WHERE idnum = ? AND userid = ? AND "
                    "quantity < 0) + (SELECT count(*) FROM inventory.tbinvstockcard WHERE idnum = ? AND "
                    "userid = ? AND quantity < 0)");
                const QVariantList who{kChargeAdmission, g_employee, kChargeAdmission, g_employee};
                const qint64 earlier = countOf(reversals, who);
                l->setRow(rows.at(int(random.bounded(qsizetype(rows.size())))));
                w->MSHFlexList_DblClick();
                outcome(tallies[kind], countOf(reversals, who) > earlier, before);
                break;
            }
            case Return: {
                // One or two of the first issued lines of the soak's slips that
                // can still come back, wholly or one unit, as the picks leave
                // them: the stations pick among the same few, so two return one
                // line at once, or return it while another revokes it.
                core::Recordset rs = core::Db().Open(
                    QStringLiteral("SELECT chargeslip, itemid, itemname, issued, returnable "
                                   "FROM inventory.nurse_issued_lines(?) WHERE locationid = 'BPH' AND returnable >= 1 "
                                   "ORDER BY chargeslip, itemid LIMIT 4"),
                    {kChargeAdmission});
                QList<QStringList> lines;
                for (; !rs.EOF_(); rs.MoveNext())
                    lines.append({rs.text(QStringLiteral("chargeslip")), rs.text(QStringLiteral("itemid")),
                                  rs.text(QStringLiteral("itemname")), rs.text(QStringLiteral("issued")),
                                  rs.text(QStringLiteral("returnable"))});
                if (lines.isEmpty())
                    break;
                frmReturn w;
                w.PatientID = kChargeAdmission;
                w.show();
                QCoreApplication::processEvents();
                const int first = int(random.bounded(qsizetype(lines.size())));
                const int count = lines.size() > 1 ? 1 + int(random.bounded(2)) : 1;
                for (int r = 1; r <= count; ++r) {
                    const QStringList &line = lines.at((first + r - 1) % lines.size());
                    const QString quantity = random.bounded(2) ? line.at(4) : QStringLiteral("1");
                    ui::FlexGrid *g = w.flexMSEntry;
                    g->setTextMatrix(r, frmReturn::ChargeSlipCol, line.at(0));
                    g->setTextMatrix(r, frmReturn::CodeCol, line.at(1));
                    g->setTextMatrix(r, frmReturn::DescriptionCol, line.at(2));
                    g->setTextMatrix(r, frmReturn::IssuedCol, line.at(3));
                    g->setTextMatrix(r, frmReturn::ReturnedCol, quantity);
                    g->setTextMatrix(r, frmReturn::AmountCol, QString::number(legacy::Val(quantity) * 25));
                }
                w.cmdPrintSave_Click();
                bench::CloseViewers();
                outcome(tallies[kind], !w.CreditMemoUsed().isEmpty(), before);
                w.hide();
                break;
            }
            case LabReceipt: {
                // One to three of the first results the release list shows,
                // marked as the nurse marks them: the stations mark among the
                // same few, so two receive one result at once.
                frmForLabRelease *w = results::LabReleaseWindow();
                if (w)
                    w->cmdRefresh_Click();
                else
                    results::OpenLabRelease();
                w = results::LabReleaseWindow();
                if (!w) {
                    // The list was empty, and said so.
                    outcome(tallies[kind], false, before);
                    break;
                }
                const int listed = w->grdNewPx->Rows() - 1;
                const int first = 1 + int(random.bounded(std::min(listed, 6)));
                const int marks = 1 + int(random.bounded(3));
                for (int r = first; r < first + marks && r <= listed; ++r)
                    w->ToggleMark(r);
                const QString logs = QStringLiteral("SELECT count(*) FROM station.tbstationlogs WHERE userid = ? "
                                                    "AND remarks = 'PX Lab Results Received.'");
                const qint64 earlier = countOf(logs, {g_employee});
                w->cmdAcknowledge_Click();
                outcome(tallies[kind], countOf(logs, {g_employee}) > earlier, before);
                break;
            }
            case Assessment: {
                // Two services of the charge admission under one assessment
                // number, each line carrying the save's tag: a number drawn
                // twice shows as two tags under one number.
                core::ChartHandOff assessment;
                assessment.deptCode = core::StationCode;
                assessment.departments = {{QStringLiteral("BM"), QStringLiteral("BENCH SERVICES")}};
                assessment.header = handOff.header;
                frmAssessmentClinical w;
                w.Form_Load();
                w.ApplyHandOff(assessment);
                w.show();
                QCoreApplication::processEvents();
                ui::FlexGrid *g = w.Frame->mshflexEntry;
                g->setRows(3);
                const int first = 1 + int(random.bounded(5));
                for (int r = 1; r <= 2; ++r) {
                    const QString n = QString::number((first + r - 1) % 5 + 1);
                    const QStringList cells{QString::number(r), QStringLiteral("BM"), QStringLiteral("BSV") + n,
                                            QStringLiteral("BENCH SERVICE ") + n, QStringLiteral("1"),
                                            QStringLiteral("25"), QStringLiteral("25")};
                    for (int c = 0; c < cells.size(); ++c)
                        g->setTextMatrix(r, c, cells.at(c));
                    g->setTextMatrix(r, 16, tag);
                }
                w.Frame->Command1[0]->click();
                bench::CloseViewers();
                outcome(tallies[kind], g->Rows() == 2 && g->TextMatrix(1, 2).isEmpty(), before);
                w.hide();
                break;
            }
            case DischargeOrder: {
                // The order admission's discharge order, sent where none
                // stands and revoked where one does, as the window loaded it:
                // the stations load the same order, so two send or revoke it
                // at once, or one revokes it while another sends it.
                if (!theChart())
                    break;
                frmHBPS w;
                if (!w.Load()) {
                    outcome(tallies[kind], false, before);
                    break;
                }
                if (w.cmdRevoke->isEnabled()) {
                    w.cmdRevoke_Click();
                } else {
                    // The send's question stands on No; the nurse answers Yes.
                    messages.answerWith([](const core::MessageRecord &r) {
                        return r.text.startsWith(QLatin1String("Are you sure to send")) ? int(core::vbYes)
                                                                                      : core::DefaultAnswer(r.style);
                    });
                    w.Command1_Click(1);
                    messages.answerWith({});
                }
                outcome(tallies[kind], w.result() == QDialog::Accepted, before);
                break;
            }
            case Doctors: {
                // One doctor of the order admission changed and saved: the
                // stations save the same admission's doctors at once.
                if (!theChart())
                    break;
                adt::frmDoctors w;
                w.IdNum = kOrderAdmission;
                w.PName = QStringLiteral("BENCH PATIENT");
                w.Form_Load();
                w.show();
                QCoreApplication::processEvents();
                w.txtDoctor[1]->setText(QStringLiteral("DR%1").arg(1 + random.bounded(9), 3, 10, QLatin1Char('0')));
                w.cmdOption[0]->click();
                outcome(tallies[kind], !w.isVisible() && w.result() == QDialog::Accepted, before);
                break;
            }
            case ReturnRevocation: {
                // One of the first waiting return requests of the charge
                // admission, as the list shows them: the stations pick among
                // the same few, so two revoke one request at once.
                frmPendingReturnedItems w;
                w.setIdNum(kChargeAdmission);
                w.show();
                QCoreApplication::processEvents();
                ui::FlexGrid *g = w.grdPending;
                QList<int> rows;
                for (int r = 1; r < g->Rows() && rows.size() < 4; ++r)
                    if (g->TextMatrix(r, frmPendingReturnedItems::StatusCol) == QLatin1String("PENDING"))
                        rows << r;
                if (rows.isEmpty()) {
                    w.hide();
                    break;
                }
                g->setRow(rows.at(int(random.bounded(qsizetype(rows.size())))));
                const QString logs = QStringLiteral("SELECT count(*) FROM station.tbstationlogs WHERE userid = ? "
                                                    "AND remarks LIKE 'REVOKED POST RETURN REQUEST:%'");
                const qint64 earlier = countOf(logs, {g_employee});
                w.cmdRevoke_Click();
                outcome(tallies[kind], countOf(logs, {g_employee}) > earlier, before);
                w.hide();
                break;
            }
            default:
                break;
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
        // A station slow to start still makes one save: a fault that shows
        // only when two stations save at once then always has its second.
        if (!busy && sequence == 0)
            saveOnce();
        else if (!busy)
            QCoreApplication::quit();
    });
    QCoreApplication::exec();
    timers.clear();

    for (int k = 0; k < Kinds; ++k)
        std::printf("save %s %lld %lld %lld %lld\n", kindNames[k], (long long)tallies[k].tried,
                    (long long)tallies[k].committed, (long long)tallies[k].refused, (long long)tallies[k].failed);
    std::printf("ticks %lld %lld %.3f %.3f\n", (long long)ticks, (long long)tickFailures, tickMs, slowestTickMs);
    for (const auto &[text, n] : errors)
        std::printf("error %lld %s\n", (long long)n, qPrintable(text));
    std::fflush(stdout);
    if (frmCharge *w = charges::ChargeWindow())
        w->close();
    if (frmForLabRelease *w = results::LabReleaseWindow())
        w->close();
    if (frmFinal *chart = frmFinal::Loaded())
        chart->Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    components::SessionUser.reset();
    return 0;
}
