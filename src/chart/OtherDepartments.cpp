/*
 * Handles a click on a line of the chart's list of other departments. The line's last two
 * characters are the department code, which picks the route once the checks of the request gate
 * have passed. A route opens the department's window when the account may be charged; otherwise it
 * shows the cash-basis warning, and all but the MRI route then offer the STAT bypass. The chart
 * may be gone after a window closes, so the routes hold a QPointer and test it before they touch
 * the list again.
 */
#include "chart/ChartRoads.h"

#include "chart/RequestGate.h"
#include "chart/actiondata.h"
#include "chart/frmFinal.h"
#include "components/clsPatientSearch.h"
#include "core/ChartHandOver.h"
#include "core/ChartOrders.h"
#include "core/Globals.h"
#include "core/Trim.h"
#include "core/modGlobals.h"
#include "core/modPatientChecks.h"
#include "core/modSettings.h"
#include "ui/CheckListBox.h"

#include <QLineEdit>
#include <QPointer>

using core::TrimBlanks;

namespace chart {

namespace {

// The departments with an exam picker of their own.
struct PickerDepartment {
    const char *code;
    const char *name;     // inside the clearance message
    const char *label;    // inside the cash-basis warning
    const char *window;
    // The admission's flag for this department: true opens the picker at once, false leads to the
    // cash-basis warning.
    bool components::clsAdmission::*flag;
    bool creditCollection;  // the Credit & Collection form, without line breaks
    // With client QVR the picker opens right after the warning, before the STAT bypass is offered.
    bool clientPass;
};

// NE, MI, MR and WC have no row because route sends them elsewhere; a code found in neither place
// goes to procedureRoute.
const PickerDepartment kPickers[] = {
    {"PT", "Physical Therapy", "Physical Therapy", "frmPTFile", &components::clsAdmission::OkeyPT, false, true},
    {"CT", "CT-Scan ", "CT Scan", "frmCTfile", &components::clsAdmission::OkeyCT, false, true},
    {"PA", "Pulmonary", "Pulmonary/RTS", "frmRTfile", &components::clsAdmission::OkeyRTS, false, true},
    {"AU", "Audiometry", "Audiometry", "frmAudio", &components::clsAdmission::OkeyAU, true, false},
    {"NU", "Nuclear Medicine", "Nuclear Medicine", "frmNuclear", &components::clsAdmission::OkeyNU, false, false},
    {"HS", "Heart Station", "Heart Station/Cardio", "frmHeart", &components::clsAdmission::OkeyHS, false, true},
};

const PickerDepartment *pickerOf(const QString &code)
{
    for (const PickerDepartment &p : kPickers) {
        if (code == QLatin1String(p.code))
            return &p;
    }
    return nullptr;
}

// The name for the clearance message and, in procedureRoute, the caption of the request window. An
// unlisted line loses only its two code characters: "Dental DN" gives "Dental " with the blank
// kept.
QString departmentName(const QString &code, const QString &line)
{
    if (const PickerDepartment *p = pickerOf(code))
        return QString::fromLatin1(p->name);
    if (code == QLatin1String("NE"))
        return QStringLiteral("Neurology");
    if (code == QLatin1String("MI") || code == QLatin1String("MR"))
        return QStringLiteral("MAGNETIC RESONANCE IMAGING");
    if (code == QLatin1String("WC"))
        return QStringLiteral("CENTRE FOR WOMEN");
    QString name = TrimBlanks(line);
    name.chop(2);
    return name;
}

bool isQvr()
{
    return modSettings::ClientCode == QLatin1String("QVR");
}

// One click: the clicked line, and putting it back (unchecked) at most once.
class Click {
public:
    // Keeps the text of the line and not its index, because removing and adding lines shifts the
    // indexes.
    Click(frmFinal &chart, int index) : m_list(*chart.lstListOthers), m_line(m_list.List(index)) {}

    const QString &line() const { return m_line; }
    bool selected() const
    {
        // A line that is no longer in the list counts as not selected.
        const int at = m_list.IndexOf(m_line);
        return at >= 0 && m_list.Selected(at);
    }
    void putBack()
    {
        if (m_putBack)
            return;
        // Set before the list is changed and even when the line is found unchecked, so a later
        // call on this click does nothing.
        m_putBack = true;
        const int at = m_list.IndexOf(m_line);
        if (at >= 0 && m_list.Selected(at)) {
            m_list.RemoveItem(at);
            m_list.AddItem(m_line);
        }
    }

private:
    ui::CheckListBox &m_list;
    QString m_line;
    bool m_putBack = false;
};

// Only the fields the single steps read are filled. The cash-basis test and the client pass are
// done by the routes themselves, which set openWindow just before RunStatBypass.
GateInstance listGate(const QString &code, const QString &name)
{
    GateInstance gate;
    gate.rightMessage = QStringLiteral("Sorry, you don't have access right to Request Exams.");
    gate.departmentCode = code;
    gate.departmentName = name;
    gate.statBypass = true;
    gate.bypassLastLine = QStringLiteral("Do You want to Proceed?");
    return gate;
}

// Takes the gate by value, so the label and the officer form set here do not reach the caller's
// gate.
void creditCollectionWarning(GateInstance gate, const QString &label, bool lineBreaks = true)
{
    gate.chargeLabel = label;
    gate.creditCollectionOfficer = true;
    gate.warningLineBreaks = lineBreaks;
    ShowCashBasisWarning(gate);
}

// A null click means that the caller has put the line back or will do so itself.
void openPicker(const QString &window, const QString &line, Click *click)
{
    core::PickerDepartmentLine = line;
    // The picker puts its line back when it closes; without a picker the chart does.
    if (!OpenRoad(window) && click)
        click->putBack();
}

void pickerRoute(frmFinal &chart, Click &click, const PickerDepartment &dept, GateInstance gate)
{
    const QString window = QString::fromLatin1(dept.window);
    const QString line = click.line();
    core::OrderDepartmentCode = gate.departmentCode;
    // Without a patient search object the department is treated as being under cash basis.
    if (components::PatientSearch && components::PatientSearch->Admission().*(dept.flag)) {
        openPicker(window, line, &click);
        return;
    }
    gate.chargeLabel = QString::fromLatin1(dept.label);
    if (dept.creditCollection)
        creditCollectionWarning(gate, gate.chargeLabel, false);
    else
        ShowCashBasisWarning(gate);
    QPointer<frmFinal> self(&chart);
    // This opening does not replace the bypass: if the user then goes through it, the picker opens
    // a second time.
    if (dept.clientPass && isQvr()) {
        openPicker(window, line, nullptr);
        // Click refers to the chart's list, so nothing may be put back once the chart is gone.
        if (!self)
            return;
    }
    click.putBack();
    // Window and line are captured by value, and no click is passed because the line was put back
    // just above.
    gate.openWindow = [window, line] { openPicker(window, line, nullptr); };
    RunStatBypass(chart, gate);
}

void mriRoute(frmFinal &chart, Click &click, const QString &code)
{
    const core::Recordset rs =
        data::ReadSpecialDepartmentFlag(TrimBlanks(chart.txtId->text()), data::SpecialFlag::Mri);
    // Without a row the route ends with no message and leaves the line as it is.
    if (rs.EOF_())
        return;
    // A null or unreadable flag counts as 0, which means cash basis. This route then ends with the
    // warning.
    if (rs.Fields(QStringLiteral("okey")).toIntOr(0) == 0) {
        creditCollectionWarning(listGate(code, QString()), QStringLiteral("MRI"));
        click.putBack();
        return;
    }
    QPointer<frmFinal> self(&chart);
    OpenRequestEntry(QStringLiteral("MRI Request Entry"), code);
    if (self)
        click.putBack();
}

void womenRoute(frmFinal &chart, Click &click, GateInstance gate)
{
    const core::Recordset rs =
        data::ReadSpecialDepartmentFlag(TrimBlanks(chart.txtId->text()), data::SpecialFlag::Mammo);
    if (rs.EOF_())
        return;
    const QString code = gate.departmentCode;
    const QString plainCaption = QStringLiteral("Centre for Women Request Entry");
    QPointer<frmFinal> self(&chart);
    // Any value but 0 lets the department charge the account, so the window opens without a
    // warning.
    if (rs.Fields(QStringLiteral("okey")).toIntOr(0) != 0) {
        OpenRequestEntry(isQvr() ? QStringLiteral("OB-Ultrasound") : plainCaption, code);
        if (self)
            click.putBack();
        return;
    }
    if (isQvr()) {
        // QVR sees the window under its own caption after the warning; the bypass below uses the
        // plain caption for both kinds of client.
        creditCollectionWarning(gate, QStringLiteral("OB-Ultrasound"));
        OpenRequestEntry(QStringLiteral("OB-Ultrasound"), code);
        if (!self)
            return;
    } else {
        creditCollectionWarning(gate, QStringLiteral("Center For Women"));
    }
    click.putBack();
    gate.openWindow = [plainCaption, code] { OpenRequestEntry(plainCaption, code); };
    RunStatBypass(chart, gate);
}

void procedureRoute(frmFinal &chart, Click &click, GateInstance gate)
{
    if (modGlobals::IsAccountClosed(chart.txtId->text())) {
        click.putBack();
        return;
    }
    const QString code = gate.departmentCode;
    const QString name = gate.departmentName;
    const core::Recordset rs =
        data::ReadOtherDepartmentCashBasis(TrimBlanks(chart.txtId->text()), TrimBlanks(code));
    if (rs.EOF_())
        return;
    QPointer<frmFinal> self(&chart);
    const core::Field cashBasis = rs.Fields(QStringLiteral("CashBasis"));
    // CashBasis reads the other way round from the okey flags: null or false opens the window,
    // true brings the warning.
    if (cashBasis.isNull() || !cashBasis.toBool()) {
        OpenRequestEntry(name, code);
        if (self)
            click.putBack();
        return;
    }
    creditCollectionWarning(gate, TrimBlanks(rs.text(QStringLiteral("Department"))));
    if (isQvr()) {
        OpenRequestEntry(name, code);
        if (!self)
            return;
    }
    click.putBack();
    gate.openWindow = [name, code] { OpenRequestEntry(name, code); };
    RunStatBypass(chart, gate);
}

// The order matters: the right is checked before the code is even read, and the clearance check
// needs the code and name. Only a line that is still checked after those steps reaches a
// department's route.
void route(frmFinal &chart, Click &click)
{
    if (click.line().isEmpty())
        return;
    // Code and name can be empty here because GateRightCheck reads only the right message.
    GateInstance gate = listGate(QString(), QString());
    if (!GateRightCheck(gate)) {
        click.putBack();
        return;
    }
    if (modGlobals::IsAccountClosed(chart.txtId->text()))
        return;
    // "Physical Therapy PT" gives PT, which is compared exactly, capitals included.
    const QString code = click.line().right(2);
    gate = listGate(code, departmentName(code, click.line()));
    if (!GateClearanceCheck(chart, gate)) {
        click.putBack();
        return;
    }
    // A line no longer checked ends here, without the final-notice message.
    if (!click.selected() || !GateFinalNoticeCheck(chart))
        return;
    if (const PickerDepartment *picker = pickerOf(code)) {
        pickerRoute(chart, click, *picker, gate);
    } else if (code == QLatin1String("NE")) {
        core::OrderDepartmentCode = code;
        openPicker(QStringLiteral("frmNeuRoExams"), click.line(), &click);
    } else if (code == QLatin1String("MI") || code == QLatin1String("MR")) {
        mriRoute(chart, click, code);
    } else if (code == QLatin1String("WC")) {
        womenRoute(chart, click, gate);
    } else {
        procedureRoute(chart, click, gate);
    }
}

} // namespace

void OtherDepartmentClicked(frmFinal &chart, int index)
{
    // Click is built inside the try, so an error while the line is read is also reported here and
    // does not leave the handler.
    try {
        Click click(chart, index);
        route(chart, click);
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
    }
}

} // namespace chart
