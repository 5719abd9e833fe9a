/*
 * Shows a chart's discharge order, sends it to billing as a notice and revokes it again. Load
 * fills the window through Check_Notice from a stored notice, or with a new order's defaults when
 * there is none, and starts the timer. Sending passes sendChecks, a confirmation, user validation
 * and a right check before the procedure is called; revoking takes the same path without
 * sendChecks. The flag m_boundingDate is shared by the code that sets dates and ranges, and keeps
 * the pickers' signals from changing the ranges meanwhile. Message boxes and validation run nested
 * event loops, so longer handlers check that the window still exists.
 */
#include "dischargeorders/frmHBPS.h"

#include "components/clsCurrentuser.h"
#include "components/clsPatientSearch.h"
#include "core/ChartHandOver.h"
#include "core/Globals.h"
#include "core/LegacyValues.h"
#include "core/MsgBox.h"
#include "core/SessionUserInfo.h"
#include "core/Trim.h"
#include "core/Twips.h"
#include "core/WindowOpeners.h"
#include "core/clsParameters.h"
#include "core/modGlobals.h"
#include "core/modPatientChecks.h"
#include "core/modSettings.h"
#include "core/modUserRights.h"
#include "corewindows/frmTransaction_UserValidation.h"
#include "dischargeorders/OrderControls.h"
#include "dischargeorders/dischargeorderdata.h"
#include "requests/UpperCaseKeys.h"
#include "ui/CaptionFit.h"
#include "ui/KeyPreview.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTimeEdit>
#include <QTimer>

using core::PxRect;
using core::TrimBlanks;
using dischargeorders::OrderDatePicker;
using dischargeorders::OrderFrame;
using dischargeorders::OrderLabel;
using dischargeorders::OrderTextBox;
using dischargeorders::OrderTimePicker;

namespace {

const QString kNotification = QStringLiteral("Notification");
const QString kDateTimeText = QStringLiteral("mm/dd/yyyy hh:mm:ss AM/PM");
const QString kProcessed =
    QStringLiteral("Sorry, patient's discharge order was already processed by Billing department.");
const QString kNoRight = QStringLiteral("Sorry, you don't have access right to Send Clearance/Discharge Order.");

} // namespace

frmHBPS::frmHBPS(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmHBPS"));
    setWindowTitle(QStringLiteral("Discharge Order"));
    // No control box: the window's own buttons are the only way out.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(core::PxSize(ClientWidth, ClientHeight));

    OrderLabel(this, "lblOrderedDate", QStringLiteral("Ordered Date"), PxRect(120, 180, 1300, 255));
    dtpOrder = OrderDatePicker(this, "dtpOrder", PxRect(1500, 120, 1800, 375));
    OrderLabel(this, "lblOrderedTime", QStringLiteral("Ordered Time "), PxRect(3480, 180, 1300, 255));
    dtpOrderTime = OrderTimePicker(this, "dtpOrderTime", PxRect(4860, 120, 1800, 375));
    OrderLabel(this, "lblBillUpTo", QStringLiteral("Bill Up To"), PxRect(6840, 180, 900, 255));
    dtpBill = OrderDatePicker(this, "dtpBill", PxRect(7800, 120, 1680, 375));

    OrderLabel(this, "lblWithOperation", QStringLiteral("With Operation ?"), PxRect(120, 660, 1500, 255));
    optWithOperation[0] = new QRadioButton(QStringLiteral("Yes"), this);
    optWithOperation[0]->setGeometry(PxRect(1680, 660, 800, 255));
    optWithOperation[1] = new QRadioButton(QStringLiteral("No"), this);
    optWithOperation[1]->setGeometry(PxRect(2580, 660, 800, 255));
    // Index 0 is Yes and 1 is No. The clicked signal answers only the user, not setChecked, so
    // code that sets a choice must also call setOperationEnabled.
    for (int i = 0; i < 2; ++i) {
        optWithOperation[i]->setObjectName(QStringLiteral("optWithOperation(%1)").arg(i));
        connect(optWithOperation[i], &QRadioButton::clicked, this, [this, i] { optWithOperation_Click(i); });
    }
    optWithOperation[1]->setChecked(true);
    OrderLabel(this, "lblOperationDate", QStringLiteral("Operation Date"), PxRect(120, 1140, 1300, 255));
    dtpOperation = OrderDatePicker(this, "dtpOperation", PxRect(1500, 1080, 1800, 375));
    OrderLabel(this, "lblOperationTime", QStringLiteral("Operation Time"), PxRect(3480, 1140, 1300, 255));
    dtpOperTime = OrderTimePicker(this, "dtpOperTime", PxRect(4860, 1080, 1800, 375));
    OrderLabel(this, "lblOperationProcedure", QStringLiteral("Operation Procedure "), PxRect(120, 1620, 1800, 255));
    txtOperation = OrderTextBox(this, "txtOperation", PxRect(1980, 1560, 7500, 735));

    fraDiagnosis = OrderFrame(this, "fraDiagnosis", QStringLiteral("Final Diagnosis"), PxRect(120, 2400, 9360, 1500));
    // The frame is the parent, so this position counts from the frame's corner, not the window's.
    txtMedDiagnosis = OrderTextBox(fraDiagnosis, "txtMedDiagnosis", PxRect(120, 270, 9120, 1110));

    fraMedicalFees = OrderFrame(this, "fraMedicalFees", QStringLiteral("Medical Fees"), PxRect(120, 4020, 4620, 2100));
    lblFeesHeading = OrderLabel(fraMedicalFees, "lblFeesHeading",
                           QStringLiteral("Doctor Name") + QString(32, QLatin1Char(' ')) + QStringLiteral("Amount"),
                           PxRect(120, 270, 4380, 255));
    txtMedicalFees = OrderTextBox(fraMedicalFees, "txtMedicalFees", PxRect(120, 540, 4380, 1440));
    fraRemarks = OrderFrame(this, "fraRemarks", QStringLiteral("Remarks"), PxRect(4860, 4020, 4620, 2100));
    txtRemarks = OrderTextBox(fraRemarks, "txtRemarks", PxRect(120, 270, 4380, 1710));

    const auto button = [this](const QString &name, const QString &caption, int left, int width) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setGeometry(PxRect(left, 6240, width, 435));
        // Keeps Enter from pressing a button by itself, which matters here because one of them
        // starts the sending.
        b->setAutoDefault(false);
        return b;
    };
    Command1[1] = button(QStringLiteral("Command1(1)"), QStringLiteral("&Send Final Discharge Notice to Billing"), 120,
                         3900);
    cmdRevoke = button(QStringLiteral("cmdRevoke"), QStringLiteral("&Revoke Discharge Order"), 4140, 2880);
    // Stays off until Check_Notice finds a notice whose status allows a revocation.
    cmdRevoke->setEnabled(false);
    Command1[2] = button(QStringLiteral("Command1(2)"), QStringLiteral("&Close"), 8280, 1200);
    connect(Command1[1], &QPushButton::clicked, this, [this] { Command1_Click(1); });
    connect(Command1[2], &QPushButton::clicked, this, [this] { Command1_Click(2); });
    connect(cmdRevoke, &QPushButton::clicked, this, &frmHBPS::cmdRevoke_Click);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    StatusBar1->setGeometry(PxRect(0, ClientHeight - 375, ClientWidth, 375));
    const char *const panelTexts[6] = {"USERID", "", "BILLING DATE", "", "NOTICE DATE", ""};
    // The array counts from 0 and the object names from 1, so Panels[3] is named
    // StatusBar1.Panels(4). Even places hold the headings; the odd ones hold the values, 1 the
    // user, 3 the billing date and 5 the notice date, and take the spare width.
    for (int i = 0; i < 6; ++i) {
        Panels[i] = new QLabel(QString::fromLatin1(panelTexts[i]), StatusBar1);
        Panels[i]->setObjectName(QStringLiteral("StatusBar1.Panels(%1)").arg(i + 1));
        Panels[i]->setMinimumWidth(core::Px(i % 2 ? 1900 : 1200));
        StatusBar1->addWidget(Panels[i], i % 2);
    }

    // Both signals are needed: dateChanged follows each change of date, while editingFinished also
    // comes when the field is left with its date unchanged.
    for (QDateEdit *picker : {dtpOrder, dtpBill, dtpOperation}) {
        connect(picker, &QDateEdit::dateChanged, this, [this, picker] { boundDate(picker); });
        connect(picker, &QDateEdit::editingFinished, this, [this, picker] { boundDate(picker); });
    }

    if (!core::Parameters().DisableAutoUCaseHBPS())
        for (QPlainTextEdit *box : {txtMedDiagnosis, txtOperation, txtMedicalFees, txtRemarks})
            requests::UpperCaseTypedLetters(box);
    // A typed apostrophe never reaches a box; no key leaves the window.
    auto *keys = new ui::KeyPreview(this);
    keys->onEscape([] {});

    // Only created here; Load sets its interval and starts it once the notice has been read.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    connect(Timer1, &QTimer::timeout, this, &frmHBPS::Timer1_Timer);
    // Comes last, when the labels, frames and buttons whose captions are to be fitted exist.
    ui::FitCaptions(this);
}

frmHBPS::~frmHBPS() = default;

// The number as the chart gives it, untrimmed, for the send and revoke procedures; the checks and
// the log use the trimmed AdmissionNumber. Without a chart it is empty.
QString frmHBPS::HeaderAdmissionNumber() const
{
    core::ChartWindow *chart = core::Chart();
    return chart ? chart->AdmissionNumber() : QString();
}

QString frmHBPS::AdmissionNumber() const
{
    return TrimBlanks(HeaderAdmissionNumber());
}

QDate frmHBPS::today() const
{
    return dischargeorders::OrderToday();
}

QDate frmHBPS::admissionDate() const
{
    return dischargeorders::OrderAdmissionDate();
}

// Changes only whether the fields can be used. Their contents stay, so a user who clicks No and
// then Yes finds the typed procedure again.
void frmHBPS::setOperationEnabled(bool on)
{
    dtpOperation->setEnabled(on);
    dtpOperTime->setEnabled(on);
    txtOperation->setEnabled(on);
}

// Returns false after showing the error, in which case OpenOrderWindow does not show the window.
// It can run again on an open window, as cmdRevoke_Click does after a refusal.
bool frmHBPS::Load()
{
    // Held while dates are filled in, since each setDate could otherwise call boundDate; both ways
    // out clear it again.
    m_boundingDate = true;
    try {
        Panels[3]->clear();
        Panels[5]->clear();
        setOperationEnabled(false);
        components::clsAdmission *admission =
            components::PatientSearch ? &components::PatientSearch->Admission() : nullptr;
        // With a notice, Check_Notice has already filled the fields and set the buttons, and only
        // the billing date is left to show.
        if (Check_Notice()) {
            if (admission)
                admission->Refresh();
            const QDateTime billed = admission ? admission->BillingDate : QDateTime();
            // Both an invalid date and the zero date mean there is no billing date, and the panel
            // is then left blank.
            const bool unbilled = !billed.isValid() || billed == core::ZeroDate();
            Panels[3]->setText(unbilled ? QString() : legacy::FormatDate(billed, kDateTimeText));
        } else {
            optWithOperation[1]->setChecked(true);
            setOperationEnabled(false);
            // Must come before SetNewOrderDates, which takes the day and the time of day from
            // core::ServerDate.
            modGlobals::GetServerDate();
            dischargeorders::SetNewOrderDates(dtpOrder, dtpBill, dtpOperation, dtpOrderTime, dtpOperTime);
            // A new order starts with the diagnosis and procedures already in the admission's
            // history; fees and remarks are not prefilled.
            if (admission) {
                txtMedDiagnosis->setPlainText(admission->History.FinalDiagnosis);
                txtOperation->setPlainText(admission->History.procedures);
            }
        }
        Panels[1]->setText(core::SessionUser().EmployeeCode);
        Timer1->setInterval(1000);
        Timer1->start();
    } catch (const std::exception &e) {
        // The flag must be cleared here too, or an open window would ignore later date changes.
        m_boundingDate = false;
        Timer1->stop();
        modGlobals::ShowErrorMessage(e);
        return false;
    }
    m_boundingDate = false;
    return true;
}

// Returns false before touching a control when there is no notice, so the buttons keep the state
// the caller left them in. Otherwise it fills the window from the stored row and leaves
// NoticeStatus for the timer.
bool frmHBPS::Check_Notice()
{
    core::Recordset rs = dischargeorders::data::CheckNotice(AdmissionNumber());
    if (rs.EOF_())
        return false;
    const QString status = TrimBlanks(rs.text(QStringLiteral("RecordStatus")));
    // Both actions are open unless the status closes them: F can be revoked but not sent again, P
    // and R allow neither, and another status or a blank one allows both.
    bool send = true;
    bool revoke = true;
    if (status == QLatin1String("F"))
        send = false;
    else if (status == QLatin1String("P") || status == QLatin1String("R"))
        send = revoke = false;
    Command1[1]->setEnabled(send);
    cmdRevoke->setEnabled(revoke);

    // Saved and put back rather than cleared, because Load calls this with the flag set and still
    // needs it afterwards.
    const bool was = m_boundingDate;
    m_boundingDate = true;
    const QDate admitted = admissionDate();
    // Ranges come before the dates, or a stored date could be moved to the end of an old range.
    // Bill Up To gets a far upper end: with today on 10 March, a stored 20 March stays as it is.
    dtpOrder->setDateRange(admitted, today());
    dtpBill->setDateRange(admitted, QDate(9999, 12, 31));
    dtpOperation->setDateRange(admitted, today());
    dtpBill->setDate(rs.value(QStringLiteral("BillUpTo")).toDateTime().date());
    const QDateTime operation = rs.value(QStringLiteral("OperationDate")).toDateTime();
    // No valid operation date means an order without an operation, so the procedure text is
    // cleared as well.
    if (!operation.isValid()) {
        optWithOperation[1]->setChecked(true);
        txtOperation->clear();
        setOperationEnabled(false);
    } else {
        // Needed beside setChecked, which does not emit clicked and so does not enable the fields.
        setOperationEnabled(true);
        optWithOperation[0]->setChecked(true);
        dtpOperation->setDate(operation.date());
        dtpOperTime->setTime(operation.time());
        txtOperation->setPlainText(rs.text(QStringLiteral("procedures")));
    }
    const QDateTime ordered = rs.value(QStringLiteral("OrderedDate")).toDateTime();
    dtpOrder->setDate(ordered.date());
    dtpOrderTime->setTime(ordered.time());
    txtMedicalFees->setPlainText(rs.text(QStringLiteral("medicalfees")));
    txtRemarks->setPlainText(rs.text(QStringLiteral("Remarks")));
    txtMedDiagnosis->setPlainText(rs.text(QStringLiteral("FinalDiagnosis")));
    m_boundingDate = was;

    const QDateTime noticed = rs.value(QStringLiteral("Noticedate")).toDateTime();
    // The notice date is shown for P and F only; with another status the panel is cleared, even if
    // the row holds a date.
    if ((status == QLatin1String("P") || status == QLatin1String("F")) && noticed.isValid())
        Panels[5]->setText(legacy::FormatDate(noticed, kDateTimeText));
    else
        Panels[5]->clear();
    const QVariant stored = rs.value(QStringLiteral("RecordStatus"));
    // Kept untrimmed, with a Null as one blank; Timer1_Timer trims it before its comparison.
    NoticeStatus = stored.isNull() ? QStringLiteral(" ") : stored.toString();
    return true;
}

// Asks the database anew instead of using NoticeStatus, which is as old as the last load. No
// notice gives an empty text, and so does a failed read, after its message.
QString frmHBPS::GetNoticeStatus()
{
    try {
        core::Recordset rs = dischargeorders::data::CheckNotice(AdmissionNumber());
        return rs.EOF_() ? QString() : TrimBlanks(rs.text(QStringLiteral("RecordStatus")));
    } catch (...) {
        modGlobals::ShowErrorMessage();
        return QString();
    }
}

// Renews the picker's range after a change by the user. Setting a range can move the date, which
// emits dateChanged and leads back here; the flag ends that second call at once.
void frmHBPS::boundDate(QDateEdit *picker)
{
    if (m_boundingDate)
        return;
    m_boundingDate = true;
    dischargeorders::BoundOrderDate(picker, picker == dtpBill);
    m_boundingDate = false;
}

// Widens the operation date's range to run from the admission to today, since a new order starts
// with today only. The flag is held because the new range may move the date.
void frmHBPS::optWithOperation_Click(int index)
{
    m_boundingDate = true;
    dtpOperation->setDateRange(admissionDate(), today());
    m_boundingDate = false;
    setOperationEnabled(index == 0);
}

// Runs the checks in order and stops at the first that fails. Parameters and settings switch most
// of them on or off; the test for a notice already processed always runs when reached.
bool frmHBPS::sendChecks()
{
    const QString id = AdmissionNumber();
    // The parameter stands first, so the assessments are looked up only where the check is in use.
    if (core::Parameters().ChkUnpaidAssessDOrder() && modGlobals::HasUnpaidAssessments(id, QStringLiteral("NU"))) {
        core::MsgBox(
            QStringLiteral("You can't send discharge order at this time. There are still unpaid assessments."),
            core::vbInformation, kNotification);
        return false;
    }
    if (modSettings::isClearFinalDiag && TrimBlanks(txtMedDiagnosis->toPlainText()).isEmpty()) {
        core::MsgBox(QStringLiteral("Please enter Final Diagnosis."), core::vbCritical, kNotification);
        txtMedDiagnosis->setFocus();
        return false;
    }
    if (modSettings::isallowopenclosetank && modGlobals::HasOpenTank(id)) {
        core::MsgBox(QStringLiteral("You can't send discharge notice right now, please close the tank first."),
                     core::vbCritical, kNotification);
        return false;
    }
    // Read again at this point because billing may have taken up the notice since the window was
    // loaded.
    if (GetNoticeStatus() == QLatin1String("P")) {
        core::MsgBox(kProcessed, core::vbInformation, kNotification);
        return false;
    }
    if (core::Parameters().DcrOrderValidateCF4() && core::Parameters().ShowCF4()) {
        // Without the session component there is no CF4 check to pass.
        if (!components::SessionUser)
            return false;
        // A reference to the session's own object, so the admission and the employee must be set
        // before each validation.
        components::clsCF4Entry &cf4 = components::SessionUser->WEMBRAClasses().clsCF4();
        cf4.IdNum = id;
        cf4.EmployeeCode = core::SessionUser().EmployeeCode;
        if (!cf4.ValidateRequirements())
            return false;
    }
    return true;
}

void frmHBPS::Command1_Click(int index)
{
    if (index == 2) {
        reject();
        return;
    }
    if (index != 1)
        return;
    // Turns null if the window is destroyed while a nested dialog runs; after each such point it
    // is tested before members are used.
    QPointer<frmHBPS> self(this);
    try {
        if (!sendChecks() || !self)
            return;
        // Leaves the loop only with a validated user. A blank ID leads to a second question: Yes
        // starts again from the first confirmation, No ends without sending.
        for (;;) {
            if (core::MsgBox(QStringLiteral("Are you sure to send final discharge notice to the Billing department?"),
                             core::vbYesNo | core::vbQuestion | core::vbDefaultButton2,
                             QStringLiteral("Confirmation")) != core::vbYes)
                return;
            frmTransaction_UserValidation::Instance()->exec();
            if (!self)
                return;
            if (!TrimBlanks(core::ValidatedUserID).isEmpty())
                break;
            if (core::MsgBox(QStringLiteral("Selected transaction(s) will not be saved! \r\n"
                                            "Are you sure you want to save and send this discharge notice?"),
                             core::vbYesNo | core::vbInformation, QStringLiteral("Confirmation")) != core::vbYes)
                return;
        }
        // Copied at once from the shared global. The right is tested for the user who has just
        // validated, who need not be the one logged in.
        const QString userId = core::ValidatedUserID;
        if (!modGlobals::HasUserRight(QStringLiteral("6"), userId, 1)) {
            core::MsgBox(kNoRight, core::vbInformation, kNotification);
            return;
        }
        send(userId);
    } catch (const core::DbError &e) {
        core::MsgBox(QStringLiteral("Error While Saving Discharged Notice  ") + e.description(), core::vbOKOnly,
                     QStringLiteral("Warning"));
    } catch (const std::exception &e) {
        core::MsgBox(QStringLiteral("Error While Saving Discharged Notice  ") + QString::fromLocal8Bit(e.what()),
                     core::vbOKOnly, QStringLiteral("Warning"));
    }
}

// Builds the procedure's arguments and sends them. An exception passes through to Command1_Click,
// which shows it, and the window then stays open with its entries.
void frmHBPS::send(const QString &userId)
{
    // Read again so that the notice carries the time of sending, not the time the window was
    // opened.
    modGlobals::GetServerDate();
    core::ChartWindow *chart = core::Chart();
    // With No chosen, the procedure text is sent empty even if the box still holds some. The list
    // below is matched by position, so its fourteen values must keep their order; Bill Up To goes
    // with midnight as its time.
    const bool withOperation = optWithOperation[0]->isChecked();
    // Every date in one fixed form, whatever the workstation's regional one.
    const QVariantList arguments = {
        HeaderAdmissionNumber(),
        userId,
        legacy::FormatDate(core::ServerDate, kDateTimeText),
        dischargeorders::OrderDateTimeText(dtpOrder->date(), dtpOrderTime->time()),
        dischargeorders::OrderDateTimeText(dtpBill->date(), QTime(0, 0)),
        dischargeorders::OrderDateTimeText(dtpOperation->date(), dtpOperTime->time()),
        txtMedDiagnosis->toPlainText(),
        withOperation ? txtOperation->toPlainText() : QString(),
        txtMedicalFees->toPlainText(),
        txtRemarks->toPlainText(),
        QStringLiteral("F"),
        TrimBlanks(chart ? chart->HeaderText(QStringLiteral("txtPatient")) : QString()),
        core::PatientTypeCode,
        QStringLiteral("DRA"),
    };
    {
        // The inner block ends the transaction before the window closes. If the procedure throws,
        // neither the commit nor accept is reached.
        core::Transaction transaction(core::Db());
        dischargeorders::data::SendNotice(arguments);
        transaction.commit();
    }
    accept();
}

// Confirms, validates the user, checks the right and then revokes. A refusal reloads the window,
// another error leaves it as it is, and a success closes it.
void frmHBPS::cmdRevoke_Click()
{
    QPointer<frmHBPS> self(this);
    if (core::MsgBox(QStringLiteral("Are you sure you want to Revoke the Discharge Order?"),
                     core::vbYesNo | core::vbQuestion, QStringLiteral("Confirmation")) != core::vbYes)
        return;
    // Unlike the loop for sending, a retry goes straight back to the validation window without
    // repeating the first question.
    for (;;) {
        // Set inside the loop, so the validation window opens with the same value on each retry.
        frmTransaction_UserValidation::setPostOrCancel(1);
        frmTransaction_UserValidation::Instance()->exec();
        if (!self)
            return;
        if (!TrimBlanks(core::ValidatedUserID).isEmpty())
            break;
        if (core::MsgBox(QStringLiteral("You have entered invalid user information! \r\n"
                                        "Are you sure you want to revoke  Discharge Order?"),
                         core::vbYesNo | core::vbInformation, QStringLiteral("Confirmation")) != core::vbYes)
            return;
    }
    const QString userId = core::ValidatedUserID;
    // The remark from the validation window serves as the reason, both for the procedure and in
    // the log text.
    const QString reason = core::ValidationRemark;
    try {
        if (!modGlobals::HasUserRight(QStringLiteral("6"), userId, 1)) {
            core::MsgBox(kNoRight, core::vbInformation, kNotification);
            return;
        }
        // The revocation and its log row stand or fall together.
        core::Transaction transaction(core::Db());
        // Comes before the log row, so a refusal throws before anything is logged.
        dischargeorders::data::RevokeNotice(HeaderAdmissionNumber(), userId, reason);
        modGlobals::WriteStationLogOrThrow(AdmissionNumber(), QStringLiteral("REVOKED DISCHARGE ORDER: ") + reason,
                                           userId, core::StationCode);
        transaction.commit();
    } catch (const core::DbError &e) {
        // Only the two refusal states go on to the reload below; other database errors end here
        // with an error message.
        if (!dischargeorders::data::IsNoticeRefusal(e)) {
            modGlobals::ShowErrorMessage(e);
            return;
        }
        // Revoked from another workstation, or taken up by billing, since
        // the window read it: the nurse is told, and the window shows it so.
        core::MsgBox(e.description(), core::vbInformation, kNotification);
        // The message box above ran an event loop, so the window may be gone by now.
        if (self) {
            // As a window opened on no notice; the load sets both from a notice that stays.
            Command1[1]->setEnabled(true);
            cmdRevoke->setEnabled(false);
            // If the notice is gone, this fills in a new order's defaults. If billing has set it
            // to P, Check_Notice turns both buttons off.
            Load();
        }
        return;
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
        return;
    }
    // Shown after the try block, when the transaction has ended, so nothing stays open in the
    // database while the user reads.
    core::MsgBox(QStringLiteral("Discharge Order Successfully Revoked."), core::vbExclamation);
    if (self)
        accept();
}

// Tests the status kept by the last Check_Notice and does not query the database. A notice loaded
// with status Y therefore closes the window at the first tick, about a second after loading.
void frmHBPS::Timer1_Timer()
{
    if (TrimBlanks(NoticeStatus) != QLatin1String("Y"))
        return;
    // Stopped before the message box, whose event loop would otherwise let further ticks open more
    // boxes.
    Timer1->stop();
    core::MsgBox(QStringLiteral("The patient`s processing sheet has been forwarded to Billing."), core::vbInformation,
                 kNotification);
    reject();
}

// Both accept and reject end here, so the timer stops on either way out and cannot tick for a
// closed window.
void frmHBPS::done(int result)
{
    Timer1->stop();
    QDialog::done(result);
}

namespace dischargeorders {

// Takes no arguments, as the registry's openers are registered by name alone; the window finds its
// admission through core::Chart.
void OpenDischargeOrder()
{
    OpenOrderWindow<frmHBPS>();
}

} // namespace dischargeorders
