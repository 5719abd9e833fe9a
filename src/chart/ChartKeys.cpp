/*
 * Handles the chart's function keys and builds the statement of account. An application-wide event
 * filter passes key presses inside the chart to ChartKeyDown, which takes F5 to F11 and hands them
 * to runKey; that either acts directly or tests a right and opens another window. Values for the
 * discharge menu and the report viewer's print permission travel through globals in core, so they
 * are set before the window that needs them opens.
 */
#include "chart/ChartRoads.h"

#include "chart/frmFinal.h"
#include "components/ICDCodeSearch.h"
#include "components/clsCurrentuser.h"
#include "components/clsPatientSearch.h"
#include "core/ChartHandOver.h"
#include "core/Globals.h"
#include "core/LegacyValues.h"
#include "core/MsgBox.h"
#include "core/Trim.h"
#include "core/modGlobals.h"
#include "core/modSettings.h"
#include "core/modUserRights.h"
#include "reports/modReports.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

using core::TrimBlanks;

namespace chart {

namespace {

// Answers true silently; a false answer has already shown the refusal, so callers just stop.
bool rightOrRefuse(const QString &code, const QString &message)
{
    if (modGlobals::HasUserRight(code, QString(), 0))
        return true;
    core::MsgBox(message, core::vbInformation, QStringLiteral("Notification"));
    return false;
}

// A header date box ("mm/dd/yyyy hh:mm:ss AM/PM") in another pattern; empty
// while the box is empty (a patient not yet discharged).
QString headerDate(const QLineEdit *box, const QString &pattern)
{
    const QString text = TrimBlanks(box->text());
    if (text.isEmpty())
        return QString();
    // Text that does not parse is returned as it stands, so the requested pattern has no effect on
    // it.
    const QDateTime when = QDateTime::fromString(text, QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
    return when.isValid() ? legacy::FormatDate(when, pattern) : text;
}

void dischargeMenu(frmFinal &)
{
    if (!DischargeTransferRight())
        return;
    // Without a patient search the date is a null QDateTime, and the two globals are still
    // overwritten, so no earlier patient's admission stays in them.
    const QDateTime admitted =
        components::PatientSearch ? components::PatientSearch->Admission().AdmissionDate : QDateTime();
    core::DischargeMenuADMDate = legacy::FormatDate(admitted, QStringLiteral("mm/dd/yyyy"));
    core::DischargeMenuADMTime = legacy::FormatDate(admitted, QStringLiteral("hh:mm:ss AM/PM"));
    OpenRoad(QStringLiteral("frmDischargeMenu"));
}

void dischargeOrder(frmFinal &chart)
{
    // The chart may be closed while the order window is open. The condition runs left to right, so
    // the admission is refreshed only when the checks passed, the window opened and the chart is
    // still there and loaded.
    QPointer<frmFinal> self(&chart);
    // Always the plain order window, after the checks of the button.
    if (DischargeOrderChecks(chart) && OpenRoad(QStringLiteral("frmHBPS")) && self && self->IsLoaded() &&
        components::PatientSearch)
        components::PatientSearch->Admission().Refresh();
}

void icdSearch()
{
    if (components::ICDSearch)
        components::ICDSearch->ValidateICDCode();
    else
        core::MsgBox(core::NotAvailableText(), core::vbInformation, QStringLiteral("Notification"));
}

void runKey(frmFinal &chart, int key)
{
    switch (key) {
    case Qt::Key_F5:
        // F5 does no work here; it starts the chart's timer, and whatever is connected to that
        // timer follows later.
        chart.Timer1->start();
        break;
    case Qt::Key_F6:
        if (rightOrRefuse(QStringLiteral("1"), QStringLiteral("Sorry, you don't have access right to Request Medicines.")))
            RequestPharmacyMedicines(chart);
        break;
    case Qt::Key_F7:
        if (rightOrRefuse(QStringLiteral("1"),
                          QStringLiteral("Sorry, you don't have access right to request from Central Supplies.")))
            CSR(chart);
        break;
    case Qt::Key_F8:
        dischargeMenu(chart);
        break;
    case Qt::Key_F9:
        dischargeOrder(chart);
        break;
    case Qt::Key_F10:
        icdSearch();
        break;
    case Qt::Key_F11:
        ShowStatementOfAccount(chart);
        break;
    default:
        break;
    }
}

// The chart's window-level key-down: it sees the keys of every control of the
// chart first and takes F5 to F11 only.
class ChartKeyFilter : public QObject {
public:
    // The chart is the QObject parent, so the filter is deleted with it and needs no removal.
    // Installing on qApp rather than on the chart is what lets it see keys sent to child controls.
    explicit ChartKeyFilter(frmFinal &chart) : QObject(&chart), m_chart(&chart) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress || !m_chart)
            return false;
        auto *w = qobject_cast<QWidget *>(watched);
        // isAncestorOf covers widgets of the same window only, so keys typed in other windows pass
        // through, dialogs parented to the chart included.
        if (!w || (w != m_chart && !m_chart->isAncestorOf(w)))
            return false;
        // A true answer stops the event, so the focused control does not receive F5 to F11.
        return ChartKeyDown(*m_chart, static_cast<QKeyEvent *>(event)->key());
    }

private:
    QPointer<frmFinal> m_chart;
};

} // namespace

void InstallChartKeys(frmFinal &chart)
{
    new ChartKeyFilter(chart);
}

bool ChartKeyDown(frmFinal &chart, int key)
{
    // The range test relies on Qt numbering its function keys consecutively.
    if (key < Qt::Key_F5 || key > Qt::Key_F11)
        return false;
    try {
        // Errors are caught here because this runs inside an event filter, and exceptions must not
        // travel through Qt's event loop. The key counts as consumed even then.
        runKey(chart, key);
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
    }
    return true;
}

void ShowStatementOfAccount(frmFinal &chart)
{
    if (!rightOrRefuse(QStringLiteral("19"),
                       QStringLiteral("Sorry, you don't have access right to View Statement Of Account.")))
        return;
    // Right 19 opens the statement, while right 17 only decides about printing; a user without 17
    // still gets the report.
    core::ReportPrintAllowed = modGlobals::HasUserRight(QStringLiteral("17"), QString(), 0);
    components::clsPatientSearch *search = components::PatientSearch.get();
    const QString account = search ? TrimBlanks(search->Admission().Account.AccountNumber) : QString();
    // An account number equal to the patient number means the patient pays personally; otherwise
    // the account's company is the holder. Both sides are trimmed, so two blank numbers also give
    // PERSONAL.
    const QString holder = account == TrimBlanks(chart.txtPno->text())
                               ? QStringLiteral("PERSONAL")
                               : (search ? TrimBlanks(search->Admission().Account.Company) : QString());
    const QString dateOnly = QStringLiteral("mm/dd/yyyy");
    const QString timeOnly = QStringLiteral("hh:mm:ss AM/PM");
    // The values carry no names, so their order is the only link to the report. The admission and
    // discharge boxes are each used twice, once for the date and once for the time, and the two
    // empty strings hold their places.
    const QVariantList values{
        chart.txtId->text(),
        modSettings::HospitalAddress,
        chart.txtPatient->text(),
        search ? TrimBlanks(search->PatientMaster().Address.CompleteAddress) : QString(),
        account,
        holder,
        chart.txtPno->text(),
        headerDate(chart.txtDateAdmitted, dateOnly),
        headerDate(chart.txtDateDischarged, dateOnly),
        chart.txtRoom->text(),
        core::CurrentRoomRate,
        headerDate(chart.txtDateAdmitted, timeOnly),
        headerDate(chart.txtDateDischarged, timeOnly),
        QString(),
        QString(),
        components::SessionUser ? components::SessionUser->EmployeeName() : QString(),
        chart.txtDoctor2->text(),
    };
    modGlobals::OpenReport(QCoreApplication::applicationDirPath() +
                               QStringLiteral("\\Reports\\StatementOfAccountPatientsLedgerByDepartment.RPT"),
                           values);
    // Both subreports are keyed by the same txtId value as the main report and are set up before
    // ShowReport displays it.
    modGlobals::OpenSubreport(QStringLiteral("HospitalBill"), {chart.txtId->text()});
    modGlobals::OpenSubreport(QStringLiteral("MedicalFee"), {chart.txtId->text()});
    modGlobals::ShowReport(false, QStringLiteral("Statement Of Accounts"), false, false);
    // The viewer took its print switch as it opened; later viewers may print.
    core::ReportPrintAllowed = true;
}

} // namespace chart
