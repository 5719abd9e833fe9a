// The home care plan on tab 2: its read, the plan text search, its save and
// its print.

#include "dischargesheets/DischargeSheetWindow.h"

#include "core/Globals.h"
#include "core/MsgBox.h"
#include "core/Trim.h"
#include "core/modGlobals.h"
#include "core/modSettings.h"
#include "corewindows/ValidationLoop.h"
#include "dischargesheets/dischargesheetdata.h"
#include "mainwindow/Picker.h"
#include "mainwindow/frmSearchHCP.h"
#include "reports/modReports.h"

#include <QCoreApplication>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>

namespace dischargesheets {

namespace {

// Fills the home care plan boxes from a stored record, lets the plan text be looked up, and on
// lblHomeCare_Click saves the boxes and may print them. ReadHomeCarePlan and SaveHomeCarePlan work
// on the same boxes for the admission in txtAdmNum, which has to be filled before either runs. The
// click handler checks the user before the save, because the record carries ValidatedUserID.
// SaveHomeCarePlan reports its own failure and answers false, so the handler just stops and the
// window stays open.
QString descriptionOf(const std::exception &e)
{
    if (const auto *db = dynamic_cast<const core::DbError *>(&e))
        return db->description();
    return QString::fromUtf8(e.what());
}

// A stored date into its picker as a date; a plan without one leaves the
// picker on the date it shows (a picker has no empty value).
void putDate(QDateTimeEdit *picker, const core::Field &value)
{
    if (value.isNull())
        return;
    // The time of day is dropped: a value stored with 14:30 shows as the same day at 00:00. A
    // value that does not convert to a valid date is treated like Null.
    const QDateTime when = value.toDateTime();
    if (when.isValid())
        picker->setDateTime(QDateTime(when.date(), QTime(0, 0)));
}

// Enter in the search box opens the plan text search.
class PlanSearchKeys : public QObject {
public:
    // As a child of the box the filter is deleted with it, so no pointer to it has to be kept or
    // freed.
    PlanSearchKeys(DischargeSheetWindow *window, QLineEdit *box) : QObject(box), m_window(window), m_box(box) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_box || event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        // The key is swallowed after the search; passed on, it would reach the box and could then
        // press a dialog's default button.
        openSearch();
        return true;
    }

private:
    void openSearch()
    {
        DischargeSheetWindow &w = *m_window;
        // An exception must not travel out through Qt's event delivery, so the picker's errors end
        // here.
        try {
            frmSearchHCP picker(&w);
            picker.txtSearchStr->setText(w.txtSearch->text());
            // The pick writes into this window's boxes only; the follow-up stays.
            picker.setOpenerBoxes({w.txtDescID, w.txtSearch, w.txtActivityLevel, w.txtDietInstructions,
                                   w.txtTreatments, w.txtObserve, w.txtConsideration});
            picker.exec();
        } catch (const std::exception &e) {
            modGlobals::ShowErrorMessage(e);
        }
    }

    DischargeSheetWindow *m_window;
    QLineEdit *m_box;
};

} // namespace

// Without a stored plan the boxes keep what they hold, so a caller that changes the patient clears
// them first, as mshFlexDcrList_DblClick does. With withDoctor false txtDoc is left alone:
// LoadDischargeSheet asks for that in the newer window, where it has just filled the box from
// CheckUpTo.
void DischargeSheetWindow::ReadHomeCarePlan(bool withDoctor)
{
    core::Recordset rs = data::HomeCarePlan(core::TrimBlanks(txtAdmNum->text()));
    if (rs.EOF_())
        return;
    txtActivityLevel->setPlainText(rs.text(QStringLiteral("Activitylevel")));
    txtDietInstructions->setPlainText(rs.text(QStringLiteral("dietinstruction")));
    txtTreatments->setPlainText(rs.text(QStringLiteral("treatment")));
    txtObserve->setPlainText(rs.text(QStringLiteral("whattoobserve")));
    txtConsideration->setPlainText(rs.text(QStringLiteral("consideration")));
    txtDescID->setText(rs.text(QStringLiteral("descriptionid")));
    if (withDoctor)
        txtDoc->setText(rs.text(QStringLiteral("DocName")));
    putDate(dtDocDate, rs.Fields(QStringLiteral("docdate")));
    txtReceivedBy->setText(rs.text(QStringLiteral("receivedby")));
    putDate(dtReceivedDate, rs.Fields(QStringLiteral("receiveddate")));
    txtGuardian->setText(rs.text(QStringLiteral("guardianname")));
    txtDiscNurse->setText(rs.text(QStringLiteral("dischargenurse")));
    txtSearch->setText(rs.text(QStringLiteral("Description")));
}

bool DischargeSheetWindow::SaveHomeCarePlan()
{
    try {
        // The values are matched by position, so their order must follow the structure they fill.
        // The order date goes in at midnight, while the two other pickers give their full date and
        // time.
        data::SaveHomeCarePlan({txtAdmNum->text(), txtName->text(), txtAge2->text(),
                                QDateTime(dtpOrder->date(), QTime(0, 0)), txtActivityLevel->toPlainText(),
                                txtDietInstructions->toPlainText(), txtTreatments->toPlainText(),
                                core::TrimBlanks(txtObserve->toPlainText()), txtConsideration->toPlainText(),
                                txtDescID->text(), txtDoc->text(), dtDocDate->dateTime(), txtReceivedBy->text(),
                                dtReceivedDate->dateTime(), txtGuardian->text(), txtDiscNurse->text(),
                                core::TrimBlanks(core::ValidatedUserID)});
        return true;
    } catch (const std::exception &e) {
        if (IsNewer())
            core::MsgBox(descriptionOf(e), core::vbCritical, QStringLiteral("Warning"));
        else
            modGlobals::ShowErrorMessage(e);
        return false;
    }
}

// Index 0 closes without saving, 1 saves and prints, 2 only saves, and other indexes do nothing.
void DischargeSheetWindow::lblHomeCare_Click(int index)
{
    if (index == 0) {
        reject();
        return;
    }
    if (index != 1 && index != 2)
        return;
    // The user check, the message box and the report can run event loops of their own, in which
    // this window may be deleted. The pointer then turns null, so it is tested after each of them
    // before a member is touched again.
    QPointer<DischargeSheetWindow> self(this);
    try {
        const QString question = QStringLiteral("Selected transaction(s) will not be saved") +
                                 (IsNewer() ? QStringLiteral("! ") : QStringLiteral(". ")) +
                                 QStringLiteral("\r\nAre you sure you want to save Home Care Plan record?");
        if (!corewindows::ValidateUserLoop(question, 0) || !self)
            return;
        if (!SaveHomeCarePlan())
            return;
        core::MsgBox(QStringLiteral("Home care plan successfully saved."), core::vbInformation,
                     QStringLiteral("Notification"));
        if (!self)
            return;
        if (index == 1) {
            modGlobals::OpenReport(QCoreApplication::applicationDirPath() + QStringLiteral("\\Reports\\NurseHomeCarePlan.RPT"),
                                   {core::TrimBlanks(modSettings::HospitalName),
                                    core::TrimBlanks(modSettings::HospitalAddress), txtIDnum->text()});
            modGlobals::ShowReport(false, QStringLiteral("Home Care Plan"), false, IsNewer());
            if (!self)
                return;
        }
        accept();
    } catch (const std::exception &e) {
        // The plan may be saved already; the window stays with what was typed.
        modGlobals::ShowErrorMessage(e);
    }
}

void DischargeSheetWindow::SetUpPlanSearch()
{
    mainwindow::UpperCaseTypedKeys(txtSearch);
    txtSearch->installEventFilter(new PlanSearchKeys(this, txtSearch));
}

} // namespace dischargesheets
