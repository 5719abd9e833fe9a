// One workstation of the soak (scripts/soak): signs on as its own employee,
// runs every station monitor at its interval and a mix of the nurse's saves
// through the program's own windows and save routines offscreen, on the
// generated hospital database, for the given seconds: charge slips, order
// saves with direct charging, pharmacy and central supply requests, vital
// signs, nurse's notes, intake and output, administered medicines,
// revocations of charges posted earlier, returns of what those slips issued,
// receipts of laboratory results released to the station, clinical
// assessments, the discharge order sent and revoked, the admission's doctors,
// revocations of waiting return requests, cash assessments, receivable
// postings and their revocations on a discharged admission, station
// discharges, clearances and room moves of pool patients, and newborn
// requests sent and revoked. The saves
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
#include "adt/frmClearPatient.h"
#include "adt/frmDischargeComm.h"
#include "adt/frmDischargeMenu.h"
#include "adt/frmDoctors.h"
#include "adt/frmNewBornEntry.h"
#include "adt/frmNewBornRequests.h"
#include "assessments/AssessmentWindow.h"
#include "assessments/frmAssessmentClinical.h"
#include "assessments/frmCashAssessment.h"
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
#include "receivables/Registrations.h"
#include "receivables/frmRecievable.h"
#include "requests/frmRequestingDoctor.h"
#include "results/Registrations.h"
#include "results/frmForLabRelease.h"
#include "returns/frmPendingReturnedItems.h"
#include "returns/frmReturn.h"
#include "support/TestSupport.h"
#include "ui/CheckListBox.h"
#include "ui/FlexGrid.h"
#include "ui/ListView.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTreeWidgetItem>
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
// A discharged admission: the receivable entry posts to it and revokes its lines.
const QString kReceivableAdmission = QStringLiteral("A0000001");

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
void fillCharges(charges::ChargeEntryWindow &w, QRandomGenerator &random)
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
    receivables::RegisterReceivableWindows();
    results::RegisterResultsWindows();
    modSettings::HospitalName = QStringLiteral("BENCHMARK GENERAL HOSPITAL");
    modSettings::LoadSettings();
    // The station discharges its own patients.
    modSettings::IsAllowNurseToDischarge = true;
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
        Return, LabReceipt, Assessment, DischargeOrder, Doctors, ReturnRevocation, CashAssessment, Receivable,
        ReceivableRevocation, StationDischarge, Clearance, RoomTransfer, NewBorn, NewBornRevocation, Kinds
    };
    const char *const kindNames[Kinds] = {"charge_slip", "order",        "pharmacy",     "supplies",
                                          "transcription", "vital_signs", "nurses_note", "intake_output",
                                          "administered", "revocation",  "return",      "lab_receipt",
                                          "assessment",   "dcr_order",   "doctors",     "return_revoke",
                                          "cash_assess",  "receivable",  "recv_revoke", "discharge",
                                          "clearance",    "room_move",   "newborn",     "newborn_revoke"};
    int shares[Kinds] = {3, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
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
        // The questions the saves ask (and answer) are no outcome: only what the window told.
        QStringList shown;
        for (const core::MessageRecord &m : messages.messages().mid(before))
            if (m.buttons == core::vbOKOnly)
                shown << m.text;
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
    // The other saves load other patients into the patient component; a
    // window taken up again has its own patient loaded, as its activation in
    // the work area does.
    const auto chargeWindow = [&] {
        components::PatientSearch->ValidateAdmission(kChargeAdmission);
        frmCharge *w = charges::ChargeWindow();
        if (!w) {
            charges::OpenPostCharges(handOff);
            w = charges::ChargeWindow();
        }
        return w;
    };
    // The receivable entry stays open on its discharged patient, as the charge window does.
    const auto receivableWindow = [&] {
        frmRecievable *w = receivables::ReceivableWindow();
        if (w)
            components::PatientSearch->ValidateAdmission(kReceivableAdmission);
        if (!w) {
            receivables::OpenReceivableEntry();
            w = receivables::ReceivableWindow();
            core::ReceivableIDNum = kReceivableAdmission;
            core::ReceivableHospitalNumber =
                core::Db()
                    .Open(QStringLiteral("SELECT hospnum FROM patient_data.tbpatient WHERE idnum = ?"),
                          {kReceivableAdmission})
                    .text(QStringLiteral("hospnum"));
            w->LoadPatient();
        }
        return w;
    };
    // One of the first posted lines of the soak's slips that the list, as it
    // shows them now, has no reversal of: the stations pick among the same
    // few, so two revoke one line at once.
    const auto revokeOne = [&](charges::ChargeEntryWindow *w, const QString &admission, Tally &tally, int before) {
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
            return;
        const QString reversals = QStringLiteral(
            "SELECT (SELECT count(*) FROM billing.tbbilldailybill WHERE idnum = ? AND userid = ? AND "
            "quantity < 0) + (SELECT count(*) FROM inventory.tbinvstockcard WHERE idnum = ? AND "
            "userid = ? AND quantity < 0)");
        const QVariantList who{admission, g_employee, admission, g_employee};
        const qint64 earlier = countOf(reversals, who);
        l->setRow(rows.at(int(random.bounded(qsizetype(rows.size())))));
        w->MSHFlexList_DblClick();
        outcome(tally, countOf(reversals, who) > earlier, before);
    };
    // Whether the action wrote one more log row of the station's employee
    // whose remarks begin so.
    const auto logsOne = [](const QString &prefix, const std::function<void()> &act) {
        const QString sql = QStringLiteral("SELECT count(*) FROM station.tbstationlogs WHERE userid = ? "
                                           "AND starts_with(remarks::text, ?)");
        const qint64 earlier = countOf(sql, {g_employee, prefix});
        act();
        return countOf(sql, {g_employee, prefix}) > earlier;
    };
    // The admission of a pool (discharge, clearance, room move) that the
    // stations pick among: one of the first few still waiting.
    const auto poolPick = [&](const QString &sql) {
        QStringList ids;
        for (core::Recordset r = core::Db().Open(sql); !r.EOF_(); r.MoveNext())
            ids << r.Fields(0).text().trimmed();
        return ids.isEmpty() ? QString() : ids.at(int(random.bounded(qsizetype(ids.size()))));
    };
    // An assessment window of the charge admission: two services under one
    // assessment number, each line carrying the save's tag (a number drawn
    // twice shows as two tags under one number).
    const auto assessTwo = [&](auto &w, const QString &caption, const QString &tag, Tally &tally, int before) {
        core::ChartHandOff assessment;
        assessment.caption = caption;
        assessment.deptCode = core::StationCode;
        assessment.departments = {{QStringLiteral("BM"), QStringLiteral("BENCH SERVICES")}};
        assessment.header = handOff.header;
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
        outcome(tally, g->Rows() == 2 && g->TextMatrix(1, 2).isEmpty(), before);
        w.hide();
    };
    const auto theChart = [&] {
        if (!frmFinal::Loaded())
            openChart(QStringLiteral("P0000040"), kOrderAdmission);
        else
            components::PatientSearch->ValidateAdmission(kOrderAdmission);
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
            case Revocation:
                revokeOne(chargeWindow(), kChargeAdmission, tallies[kind], before);
                break;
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
                frmAssessmentClinical w;
                assessTwo(w, QString(), tag, tallies[kind], before);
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
                outcome(tallies[kind],
                        logsOne(QStringLiteral("REVOKED POST RETURN REQUEST:"), [&w] { w.cmdRevoke_Click(); }), before);
                w.hide();
                break;
            }
            case CashAssessment: {
                frmCashAssessment w;
                assessTwo(w, QStringLiteral("Cash Assessment Entry"), tag, tallies[kind], before);
                break;
            }
            case Receivable: {
                frmRecievable *w = receivableWindow();
                fillCharges(*w, random);
                w->SaveCharges();
                bench::CloseViewers();
                outcome(tallies[kind], w->mshflexEntry->Rows() == 2 && w->mshflexEntry->TextMatrix(1, 2).isEmpty(),
                        before);
                break;
            }
            case ReceivableRevocation:
                revokeOne(receivableWindow(), kReceivableAdmission, tallies[kind], before);
                break;
            case StationDischarge: {
                // One of the first pool patients the station's discharge list
                // shows: the stations discharge among the same few, so two
                // discharge one patient at once.
                adt::frmDischargeComm w;
                w.Form_Load();
                ui::FlexGrid *g = w.mshFlexDcrList;
                QList<int> rows;
                for (int r = 1; r < g->Rows() && rows.size() < 4; ++r)
                    if (g->TextMatrix(r, 1).trimmed().startsWith(QLatin1String("SD")))
                        rows << r;
                if (rows.isEmpty())
                    break;
                g->setRow(rows.at(int(random.bounded(qsizetype(rows.size())))));
                w.PickPatient();
                w.optResults[0]->setChecked(true);
                w.optDisposition[0]->setChecked(true);
                w.txtFinalDiagnosis->setPlainText(tag);
                w.Save();
                outcome(tallies[kind], messages.texts().mid(before).contains(QStringLiteral("Patient successfully discharged.")),
                        before);
                break;
            }
            case Clearance: {
                // One of the first sent notices of the pool not cleared yet.
                const QString id = poolPick(QStringLiteral(
                    "SELECT idnum FROM station.tbnursedischargenotice WHERE idnum::text COLLATE \"C\" LIKE 'SC%' "
                    "AND cleardate IS NULL ORDER BY idnum LIMIT 4"));
                if (id.isEmpty())
                    break;
                adt::frmClearPatient w;
                w.Form_Load(id);
                w.show();
                QCoreApplication::processEvents();
                w.txtClearRemarks->setPlainText(tag);
                // Cleared by another station since the pick: the window shows it so.
                if (!w.cmdSave->isEnabled())
                    break;
                w.cmdSave->click();
                outcome(tallies[kind], w.result() == QDialog::Accepted, before);
                break;
            }
            case RoomTransfer: {
                // One of the first pool patients still in their room, moved
                // into their maintained room from their chart.
                const QString id = poolPick(QStringLiteral(
                    "SELECT p.idnum FROM patient_data.tbpatient p WHERE p.idnum::text COLLATE \"C\" LIKE 'ST%' "
                    "AND p.roomid = 'R038' ORDER BY p.idnum LIMIT 4"));
                if (id.isEmpty())
                    break;
                openChart(QStringLiteral("PT") + id.mid(2), id);
                adt::frmDischargeMenu w;
                const auto closeChart = [] {
                    if (frmFinal *chart = frmFinal::Loaded())
                        chart->Unload();
                    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                };
                if (!w.Form_Load() || w.txtNewRoom->text().trimmed().isEmpty()) {
                    outcome(tallies[kind], false, before);
                    closeChart();
                    break;
                }
                w.show();
                QCoreApplication::processEvents();
                w.cmdTransfer[0]->click();
                outcome(tallies[kind],
                        messages.texts().mid(before).contains(QStringLiteral("Patient successfully transfered to ") +
                                                              w.txtNewRoom->text() + QStringLiteral(".")),
                        before);
                // The pool patient's chart goes: the order saves open the order admission's again.
                w.hide();
                closeChart();
                break;
            }
            case NewBorn: {
                // A baby of the order admission's mother, named from a few
                // names: two stations may send the same baby at once.
                if (!theChart())
                    break;
                adt::frmNewBornEntry w;
                w.Form_Load();
                w.Timer1->stop();
                w.txtMother->setText(QStringLiteral("SOAK, MOTHER"));
                w.txtMotherIDnum->setText(kOrderAdmission);
                w.txtAdmissionType[0]->setText(QStringLiteral("NB"));
                w.txtAdmissionType[1]->setText(QStringLiteral("NEWBORN"));
                w.optHospPlan[0]->setChecked(true);
                w.optMale->setChecked(true);
                w.txtLName->setText(QStringLiteral("SOAK"));
                w.txtFName->setText(QStringLiteral("BABY %1").arg(random.bounded(100)));
                w.txtAttnDrID->setText(QStringLiteral("DR001"));
                w.txtAttnDr->setText(QStringLiteral("DOCTOR, ONE"));
                w.txtAdmDRID->setText(QStringLiteral("DR002"));
                w.txtAdmDR->setText(QStringLiteral("DOCTOR, TWO"));
                w.txtRemarks->setText(tag);
                w.txtLbs->setText(QStringLiteral("7"));
                for (QLineEdit *box : {w.txtHeadCircumference, w.txtChestCircum, w.txtAbdomenCircum, w.txtLength})
                    box->setText(QStringLiteral("33"));
                w.show();
                QCoreApplication::processEvents();
                w.cmdSave->click();
                outcome(tallies[kind], !w.isVisible(), before);
                break;
            }
            case NewBornRevocation: {
                // One of the first waiting requests of the fixture's mother as
                // the request list shows them.
                adt::frmNewBornRequests w;
                w.Form_Load();
                w.show();
                w.Option2->setChecked(true);
                w.txtSearch->setText(QStringLiteral("SOAKREQ"));
                w.cmdSearch->click();
                ui::ListView *list = w.lvwAdmRequests;
                QList<QTreeWidgetItem *> items;
                for (int i = 0; i < list->topLevelItemCount() && items.size() < 4; ++i) {
                    QTreeWidgetItem *item = list->topLevelItem(i);
                    if (item->text(adt::frmNewBornRequests::Status - 1) == QLatin1String("P"))
                        items << item;
                }
                if (items.isEmpty()) {
                    w.hide();
                    break;
                }
                list->setCurrentItem(items.at(int(random.bounded(qsizetype(items.size())))));
                outcome(tallies[kind],
                        logsOne(QStringLiteral("REVOKED NEW BORN ADMISSION REQUEST:"), [&w] { w.cmdRevoke->click(); }),
                        before);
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
    if (frmRecievable *w = receivables::ReceivableWindow()) {
        if (QWidget *frame = w->parentWidget())
            frame->close();
        else
            w->close();
    }
    if (frmFinal *chart = frmFinal::Loaded())
        chart->Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    components::SessionUser.reset();
    return 0;
}
