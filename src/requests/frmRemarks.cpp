/*
 * Collects the priority, specimen, remarks, reason and, where the parameters ask for it, the test
 * schedule of one exam order, and hands them back through globals in core. The caller sets ExamID
 * and DeptID and then calls exec, which runs Load to reset the globals, Activate to fit the
 * controls to the department and client, and then the modal loop. enter validates, saves the
 * transplant and dialysis codes, and only then writes the results and accepts. cancel hands back
 * nothing but the RemarksCancelled flag.
 */
#include "requests/frmRemarks.h"

#include "components/clsCodeSearch.h"
#include "core/ChartOrders.h"
#include "core/Globals.h"
#include "core/MsgBox.h"
#include "core/Trim.h"
#include "core/Twips.h"
#include "core/clsParameters.h"
#include "core/modExamChecks.h"
#include "core/modGlobals.h"
#include "core/modPatientChecks.h"
#include "core/modSettings.h"
#include "requests/SpecimenPickList.h"
#include "requests/UpperCaseKeys.h"
#include "ui/FlexGrid.h"
#include "ui/KeyPreview.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>

using core::PxRect;
using core::TrimBlanks;

namespace {

// In twips, like the rectangles below: 120 of margin, 5760 of content and 120 of margin make 6000.
constexpr int kWidth = 6000;
// scheduleText writes with these two formats and Activate parses with them, so they must stay in
// step. Text in another format fails to parse, and the picker falls back to the server time.
const QString kDateFormat = QStringLiteral("MM/dd/yyyy");
const QString kTimeFormat = QStringLiteral("hh:mm:ss AP");

// Gives a control array element its object name, for example indexed("Option1", 0) returns
// "Option1(0)".
QString indexed(const char *name, int index)
{
    return QString::fromLatin1(name) + QLatin1Char('(') + QString::number(index) + QLatin1Char(')');
}

// Remarks and reason keep at most 100 characters.
void limitLength(QPlainTextEdit *box, int length)
{
    // Cutting the text fires textChanged again from inside the handler. The second pass finds
    // exactly the allowed length and returns, which ends the recursion. A paste that brings the
    // text to 130 characters keeps the first 100.
    QObject::connect(box, &QPlainTextEdit::textChanged, box, [box, length] {
        const QString text = box->toPlainText();
        if (text.size() <= length)
            return;
        box->setPlainText(text.left(length));
        // Replacing the whole text resets the cursor to the start, so it is moved to the end to
        // let typing go on there.
        QTextCursor cursor = box->textCursor();
        cursor.movePosition(QTextCursor::End);
        box->setTextCursor(cursor);
    });
}

// Exact, case-sensitive comparison; an empty value matches none of the codes used here.
bool isOneOf(const QString &value, std::initializer_list<const char *> codes)
{
    for (const char *code : codes) {
        if (value == QLatin1String(code))
            return true;
    }
    return false;
}

} // namespace

// Builds the controls once. What depends on the exam, department or client is left to Load and
// Activate, which run again on each exec. The window has no close button, because the flags ask
// for a title bar only.
frmRemarks::frmRemarks(QWidget *parent) : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmRemarks"));
    setWindowTitle(QStringLiteral("Remarks Entry"));
    setModal(true);
    setFixedSize(core::PxSize(kWidth, 4200));

    auto *priority = new QGroupBox(this);
    priority->setGeometry(PxRect(120, 60, 2700, 450));
    optPriority[0] = new QRadioButton(QStringLiteral("Routine"), priority);
    optPriority[1] = new QRadioButton(QStringLiteral("Stat"), priority);
    for (int i = 0; i < 2; ++i) {
        optPriority[i]->setObjectName(indexed("Option1", i));
        optPriority[i]->setGeometry(PxRect(120 + i * 1300, 120, 1200, 285));
        // A change of priority toggles both radio buttons, one off and one on. Reacting to the one
        // switched on runs the handler once per change.
        connect(optPriority[i], &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                onPriorityChanged();
        });
    }
    // Fires onPriorityChanged before txtRemarks has been created, which is why that method tests
    // the pointer first.
    optPriority[0]->setChecked(true);

    chkAMPickUp = new QCheckBox(QStringLiteral("In AM Pick UP"), this);
    chkAMPickUp->setObjectName(QStringLiteral("chkAMPickUp"));
    chkAMPickUp->setGeometry(PxRect(3000, 150, 1800, 285));
    chkAMPickUp->hide();
    // clicked reacts to the user alone; a setChecked from code would not run onAMPickUp.
    connect(chkAMPickUp, &QCheckBox::clicked, this, &frmRemarks::onAMPickUp);
    chkPortable = new QCheckBox(QStringLiteral("Use Portable Machine"), this);
    chkPortable->setObjectName(QStringLiteral("chkPortable"));
    // Takes the same spot as chkAMPickUp. Activate shows this one for US and XR and the other for
    // LB, so they do not appear together.
    chkPortable->setGeometry(PxRect(3000, 150, 2400, 285));
    chkPortable->hide();

    fraSpecimen = new QGroupBox(this);
    fraSpecimen->setObjectName(QStringLiteral("fraSpecimen"));
    fraSpecimen->setGeometry(PxRect(120, 540, 5760, 450));
    lblSpecimen[0] = new QLabel(QStringLiteral("Specimen"), fraSpecimen);
    lblSpecimen[1] = new QLabel(fraSpecimen);
    lblSpecimen[0]->setGeometry(PxRect(120, 120, 1000, 285));
    lblSpecimen[1]->setGeometry(PxRect(1200, 120, 3700, 285));
    lblSpecimen[1]->setFrameShape(QFrame::Panel);
    lblSpecimen[1]->setFrameShadow(QFrame::Sunken);
    for (int i = 0; i < 2; ++i)
        lblSpecimen[i]->setObjectName(indexed("lblSpecimen", i));
    cmdSpecimen = new QPushButton(QStringLiteral("..."), fraSpecimen);
    cmdSpecimen->setObjectName(QStringLiteral("cmdSpecimen"));
    cmdSpecimen->setGeometry(PxRect(5000, 100, 600, 315));
    connect(cmdSpecimen, &QPushButton::clicked, this, &frmRemarks::FillSpecimenList);

    auto *remarksLabel = new QLabel(QStringLiteral("Remarks"), this);
    remarksLabel->setObjectName(indexed("lblRemarks", 0));
    remarksLabel->setGeometry(PxRect(120, 1050, 3000, 255));
    txtRemarks = new QPlainTextEdit(this);
    txtRemarks->setObjectName(QStringLiteral("txtRemarks"));
    txtRemarks->setGeometry(PxRect(120, 1300, 5760, 800));
    // Tab moves to the next control instead of going into the remarks as a character.
    txtRemarks->setTabChangesFocus(true);
    limitLength(txtRemarks, 100);
    auto *reasonLabel = new QLabel(QStringLiteral("Reason of Procedure ( Excluding Additional Requests )"), this);
    reasonLabel->setObjectName(indexed("lblRemarks", 1));
    reasonLabel->setGeometry(PxRect(120, 2150, 5760, 255));
    txtReason = new QPlainTextEdit(this);
    txtReason->setObjectName(QStringLiteral("txtReason"));
    txtReason->setGeometry(PxRect(120, 2400, 5760, 800));
    txtReason->setTabChangesFocus(true);
    limitLength(txtReason, 100);
    requests::UpperCaseTypedLetters(txtRemarks);
    requests::UpperCaseTypedLetters(txtReason);

    fraEnter = new QGroupBox(this);
    fraEnter->setObjectName(QStringLiteral("fraEnter"));
    fraEnter->setGeometry(PxRect(120, 3250, 5760, 600));
    Command1 = new QPushButton(QStringLiteral("Enter"), fraEnter);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(PxRect(4300, 120, 1300, 400));
    connect(Command1, &QPushButton::clicked, this, &frmRemarks::enter);

    Frame2 = new QGroupBox(this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    // Starts at 4250, below the normal window height of 4200, so it comes into view only when
    // Activate makes the window taller.
    Frame2->setGeometry(PxRect(120, 4250, 5760, 900));
    auto *readerLabel = new QLabel(QStringLiteral("Reader"), Frame2);
    readerLabel->setObjectName(QStringLiteral("Label5"));
    readerLabel->setGeometry(PxRect(120, 300, 800, 285));
    for (int i = 2; i < 4; ++i) {
        txtRequestingDoctor[i] = new QLineEdit(Frame2);
        txtRequestingDoctor[i]->setObjectName(indexed("txtRequestingDoctor", i));
    }
    // Element 2 takes the typed doctor code. Element 3 shows the name found for it, and
    // eventFilter reads an empty name as a code not yet looked up.
    txtRequestingDoctor[2]->setGeometry(PxRect(950, 270, 1000, 315));
    txtRequestingDoctor[3]->setGeometry(PxRect(2000, 270, 3000, 315));
    txtRequestingDoctor[3]->setReadOnly(true);
    txtRequestingDoctor[3]->setEnabled(false);
    requests::UpperCaseTypedLetters(txtRequestingDoctor[2]);
    txtRequestingDoctor[2]->installEventFilter(this);
    cmdReqDoc = new QPushButton(QStringLiteral("..."), Frame2);
    cmdReqDoc->setObjectName(QStringLiteral("cmdReqDoc"));
    cmdReqDoc->setGeometry(PxRect(5050, 250, 500, 350));
    // Without a focus policy a click leaves the focus in the code box, so the button's own search
    // is not preceded by the focus-out check.
    cmdReqDoc->setFocusPolicy(Qt::NoFocus);
    connect(cmdReqDoc, &QPushButton::clicked, this, [this] { validateReader(true); });

    fmaTestDateandTime = new QGroupBox(QStringLiteral("Date and Time to be Tested"), this);
    fmaTestDateandTime->setObjectName(QStringLiteral("fmaTestDateandTime"));
    // Shares its top position with fraEnter while hidden; Activate moves fraEnter below it before
    // showing it.
    fmaTestDateandTime->setGeometry(PxRect(120, 3250, 5760, 700));
    dtpDateSched = new QDateEdit(fmaTestDateandTime);
    dtpDateSched->setObjectName(QStringLiteral("dtpDateSched"));
    dtpDateSched->setDisplayFormat(kDateFormat);
    dtpDateSched->setCalendarPopup(true);
    dtpDateSched->setGeometry(PxRect(120, 300, 2000, 315));
    dtpTimeSched = new QTimeEdit(fmaTestDateandTime);
    dtpTimeSched->setObjectName(QStringLiteral("dtpTimeSched"));
    dtpTimeSched->setDisplayFormat(kTimeFormat);
    dtpTimeSched->setGeometry(PxRect(2300, 300, 2000, 315));
    fmaTestDateandTime->hide();

    // These two boxes stay hidden and merely carry text from Load to enter. They are editable
    // because setEditText has no effect on a combo box that is not.
    cboTransplant = new QComboBox(this);
    cboTransplant->setObjectName(QStringLiteral("cboTransplant"));
    cboTransplant->addItems({QStringLiteral("Non-Transplant"), QStringLiteral("Transplant")});
    cboTransplant->setEditable(true);
    cboTransplant->hide();
    cboDialysis = new QComboBox(this);
    cboDialysis->setObjectName(QStringLiteral("cboDialysis"));
    cboDialysis->addItems({QStringLiteral("None"), QStringLiteral("Pre-Dialysis"), QStringLiteral("Post-Dialysis")});
    cboDialysis->setEditable(true);
    cboDialysis->hide();

    // One object reached through several members: the panel itself as Picture1, plus its heading
    // and grid. A pick stores the code in the global and the description in the label, and enter
    // tests both.
    auto *specimens = new requests::SpecimenPickList(this, QStringLiteral("Click on the list to select specimen"),
                                                     PxRect(1200, 990, 3700, 2000));
    Picture1 = specimens;
    lblHeading = specimens->lblHeading;
    mshflexSpecimen = specimens->mshflexSpecimen;
    specimens->onPick = [this](const QString &code, const QString &description) {
        core::ExamSpecimenCode = code;
        lblSpecimen[1]->setText(description);
    };

    lblDept = new QLabel(this);
    lblDept->setObjectName(QStringLiteral("lblDept"));
    lblDept->hide();
    lblLBExamID = new QLabel(this);
    lblLBExamID->setObjectName(QStringLiteral("lblLBExamID"));
    lblLBExamID->hide();

    // Loading enables the specimen controls before the caller touches them.
    lblSpecimen[1]->setEnabled(true);
    cmdSpecimen->setEnabled(true);

    auto *keys = new ui::KeyPreview(this);
    // Escape goes through cancel because a bare reject would leave RemarksCancelled at the false
    // that Load gave it.
    keys->onEscape([this] { cancel(); });
}

// Returns null for an index other than 0 (Routine) or 1 (Stat), so callers must test the result.
QAbstractButton *frmRemarks::Option1(int index)
{
    return index >= 0 && index < 2 ? optPriority[index] : nullptr;
}

// Load has to come first, since Activate works on the state it resets. Opening the window with
// show() would skip both and leave the previous order's values in place.
int frmRemarks::exec()
{
    Load();
    Activate();
    return QDialog::exec();
}

// Resets the results of the previous order so that a cancelled dialog cannot pass them on.
// ExamScheduleDateTime is left alone on purpose of reuse: Activate offers it again as the starting
// schedule.
void frmRemarks::Load()
{
    core::ExamRemarks.clear();
    core::ExamReason.clear();
    core::ExamSpecimenCode = QStringLiteral("0");
    core::RemarksCancelled = false;
    core::IsAMPickUp = false;

    Picture1->Reset();

    cboDialysis->setEditText(core::DialysisText);
    cboTransplant->setEditText(core::TransplantText);

    if (DeptID == QLatin1String("LB")) {
        lblDept->setText(DeptID);
        // Keeps the exam in a hidden label, from which onAMPickUp reads it when the box is
        // unticked.
        lblLBExamID->setText(ExamID);
        try {
            QString code;
            // A failed lookup is reported and loading goes on, so the user can still choose from
            // the list.
            lblSpecimen[1]->setText(modGlobals::GetLabExamSpecimen(TrimBlanks(ExamID), code));
        } catch (const std::exception &e) {
            modGlobals::ShowErrorMessage(e);
        }
        FillSpecimenList();
    }
    fraSpecimen->show();
    fraSpecimen->setEnabled(true);
}

void frmRemarks::Activate()
{
    core::IsPortableMachine = false;
    if (DeptID == QLatin1String("LB"))
        FillSpecimenList();
    chkPortable->setVisible(DeptID == QLatin1String("US") || DeptID == QLatin1String("XR"));
    chkAMPickUp->setVisible(DeptID == QLatin1String("LB"));
    // With the bypass on, Stat is forced and both buttons are locked. Checking Stat also puts
    // "STAT" into the remarks through onPriorityChanged.
    if (core::IsStatBypass) {
        optPriority[1]->setChecked(true);
        optPriority[0]->setEnabled(false);
        optPriority[1]->setEnabled(false);
    } else {
        optPriority[0]->setChecked(true);
        optPriority[0]->setEnabled(true);
        optPriority[1]->setEnabled(true);
    }
    // The reader applies to client KEV with department HS. The height of 5730 uncovers Frame2,
    // which spans 4250 to 5150. Elsewhere the disabled code box also switches off the focus-out
    // check in eventFilter.
    const bool reader = modSettings::ClientCode == QLatin1String("KEV") && core::OrderDepartmentCode == QLatin1String("HS");
    setFixedHeight(core::Px(reader ? 5730 : 4200));
    txtRequestingDoctor[2]->setEnabled(reader);
    cmdReqDoc->setEnabled(reader);
    // Runs after the reader layout and overrides it: Frame2 is hidden and the height becomes 5000.
    // On the first showing the schedule takes 3250 to 3950 and fraEnter about 4050 to 4650, which
    // fits.
    if (core::Parameters().ShowSchedExamReq()) {
        fmaTestDateandTime->move(fmaTestDateandTime->x(), fraEnter->y());
        fraEnter->move(fraEnter->x(), fmaTestDateandTime->geometry().bottom() + core::Px(100));
        Frame2->hide();
        setFixedHeight(core::Px(5000));
        fmaTestDateandTime->show();
        // The server time is the default, and a schedule kept from an earlier order replaces it
        // only if it parses.
        QDateTime when = core::ServerDate;
        const QString kept = TrimBlanks(core::ExamScheduleDateTime);
        if (!kept.isEmpty()) {
            const QDateTime parsed = QDateTime::fromString(kept, kDateFormat + QLatin1Char(' ') + kTimeFormat);
            if (parsed.isValid())
                when = parsed;
        }
        dtpDateSched->setDate(when.date());
        dtpTimeSched->setTime(when.time());
    }
}

// Errors are shown here and not passed on, so Load, Activate and enter can call this without a try
// block of their own.
void frmRemarks::FillSpecimenList()
{
    try {
        Picture1->Fill(ExamID);
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
    }
}

// Replaces the whole remarks text: Stat writes "STAT" and Routine empties it, including anything
// the user had typed.
void frmRemarks::onPriorityChanged()
{
    if (!txtRemarks)
        return;
    txtRemarks->setPlainText(optPriority[1]->isChecked() ? QStringLiteral("STAT") : QString());
}

void frmRemarks::onAMPickUp()
{
    if (chkAMPickUp->isChecked()) {
        // Must precede the remarks text. If Stat was on, this switch runs onPriorityChanged, which
        // empties the remarks and would wipe the text if it were written first.
        optPriority[0]->setChecked(true);
        txtRemarks->setPlainText(QStringLiteral("In AM PICK UP"));
        optPriority[1]->setEnabled(false);
        core::IsAMPickUp = true;
        return;
    }
    txtRemarks->setPlainText(QString());
    optPriority[1]->setEnabled(true);
    try {
        // Called after Stat is enabled again, so nothing later in this method overrides what the
        // call does to the dialog passed to it.
        modGlobals::SetLabExamPriority(TrimBlanks(lblLBExamID->text()), *this);
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
    }
    core::IsAMPickUp = false;
}

// Looks up the typed code and, on a match, fills in both the code and the name as "Lastname,
// FirstName". A missing CodeSearch counts as no match and gives the same message. An exception
// shows its own error and returns false without that message.
bool frmRemarks::validateReader(bool fromSearchButton)
{
    bool picked = false;
    try {
        picked = components::CodeSearch &&
                 components::CodeSearch->SearchListing(TrimBlanks(txtRequestingDoctor[2]->text()),
                                                       components::clsCodeSearch::Doctor);
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
        return false;
    }
    if (picked) {
        const components::DoctorRow &doctor = components::CodeSearch->DoctorRecord();
        txtRequestingDoctor[2]->setText(doctor.ResultCode);
        txtRequestingDoctor[3]->setText(TrimBlanks(doctor.Lastname) + QStringLiteral(", ") + TrimBlanks(doctor.FirstName));
        return true;
    }
    core::MsgBox(QStringLiteral("Doctor code does not exist."), core::vbInformation, QStringLiteral("Notification"));
    // The search button never took the focus, so only the keyboard paths need to send the user
    // back to the code box.
    if (!fromSearchButton)
        txtRequestingDoctor[2]->setFocus();
    return false;
}

// Watches the reader's code box and starts the lookup on Enter or when the focus leaves.
bool frmRemarks::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtRequestingDoctor[2]) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                // Empties the old name first, so a failed search does not leave it beside a
                // different code.
                txtRequestingDoctor[3]->clear();
                validateReader(false);
                // The key is consumed here; passed on, it could press the dialog's default button.
                return true;
            }
        } else if (event->type() == QEvent::FocusOut && txtRequestingDoctor[2]->isEnabled() &&
                   !TrimBlanks(txtRequestingDoctor[2]->text()).isEmpty() && txtRequestingDoctor[3]->text().isEmpty()) {
            QWidget *next = QApplication::focusWidget();
            if (next != cmdReqDoc && !validateReader(false))
                return false;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// ExamID and DeptID keep their values here, unlike after a successful enter.
void frmRemarks::cancel()
{
    core::RemarksCancelled = true;
    reject();
}

// Joins both pickers into the text that Activate can parse back; a time of 14:05 gives "02:05:00
// PM" after the date.
QString frmRemarks::scheduleText() const
{
    return dtpDateSched->date().toString(kDateFormat) + QLatin1Char(' ') + dtpTimeSched->time().toString(kTimeFormat);
}

// Each refused check returns before any global is changed, so the user can correct the entry and
// press Enter again. The results are written at the end, after the save has succeeded.
void frmRemarks::enter()
{
    // Client BXO always needs a reason for these five departments; other clients need one when the
    // setting is on. A reason that is empty after trimming is refused.
    const bool reasonRequired = modSettings::ClientCode == QLatin1String("BXO") || modSettings::blnRequireRadioReason;
    if (reasonRequired && isOneOf(DeptID, {"MR", "MI", "CT", "US", "XR"}) &&
        TrimBlanks(txtReason->toPlainText()).isEmpty()) {
        core::MsgBox(QStringLiteral("Please enter reason of procedure."), core::vbCritical, QStringLiteral("Notification"));
        txtReason->setFocus();
        return;
    }
    // Load's starting code "0" is not empty and passes the first test, so for an order without a
    // pick it is the label text that decides.
    if (DeptID == QLatin1String("LB") && (core::ExamSpecimenCode.isEmpty() || lblSpecimen[1]->text().isEmpty())) {
        core::MsgBox(QStringLiteral("Please select specimen."), core::vbExclamation, QStringLiteral("Notification"));
        FillSpecimenList();
        return;
    }
    // The schedule is checked before anything is handed back or saved, so a
    // refused time leaves the dialog and the patient's codes as they were.
    QString schedule;
    if (core::Parameters().ShowSchedExamReq()) {
        schedule = scheduleText();
        // With a server time of 14:00:30, a choice of 14:00:00 on the same day is refused.
        const QDateTime chosen(dtpDateSched->date(), dtpTimeSched->time());
        if (chosen < core::ServerDate) {
            core::MsgBox(QStringLiteral("Invalid date or time. Must not be earlier than the current date or time."),
                         core::vbExclamation, QString());
            return;
        }
    }

    const QString transplant = TrimBlanks(cboTransplant->currentText());
    const QString dialysis = TrimBlanks(cboDialysis->currentText());
    // Starts from the current codes, so a text that matches none of the choices leaves its code
    // unchanged.
    QString transplantCode = core::TransplantCode;
    QString dialysisCode = core::DialysisCode;
    if (transplant == QLatin1String("Non-Transplant"))
        transplantCode = QStringLiteral("0");
    else if (transplant == QLatin1String("Transplant"))
        transplantCode = QStringLiteral("1");
    if (dialysis == QLatin1String("None"))
        dialysisCode = QStringLiteral("0");
    else if (dialysis == QLatin1String("Pre-Dialysis"))
        dialysisCode = QStringLiteral("1");
    else if (dialysis == QLatin1String("Post-Dialysis"))
        dialysisCode = QStringLiteral("2");
    // The save and reload take no arguments, so the new codes must be in the globals beforehand.
    // The old ones are kept for the catch block to put back.
    const QString keptTransplant = core::TransplantCode;
    const QString keptDialysis = core::DialysisCode;
    core::TransplantCode = transplantCode;
    core::DialysisCode = dialysisCode;
    try {
        modGlobals::SaveOtherInfo();
        modGlobals::LoadOtherInfo();
    } catch (const std::exception &e) {
        // Nothing is handed back: the dialog stays open with what was chosen.
        core::TransplantCode = keptTransplant;
        core::DialysisCode = keptDialysis;
        modGlobals::ShowErrorMessage(e);
        return;
    }

    core::IsPortableMachine = chkPortable->isChecked();
    // For client KEV the code is taken as it stands in the box, whatever the department.
    if (modSettings::ClientCode == QLatin1String("KEV"))
        core::ExamReaderCode = txtRequestingDoctor[2]->text();
    core::ExamStat = optPriority[1]->isChecked() ? QStringLiteral("Y") : QStringLiteral("N");
    core::ExamRemarks = txtRemarks->toPlainText();
    core::ExamReason = txtReason->toPlainText();
    core::IsAMPickUp = chkAMPickUp->isChecked();
    // Cleared only on success, so the caller must set them again before the next exec. The early
    // returns above keep them because another press of Enter needs DeptID for the same checks.
    ExamID.clear();
    DeptID.clear();
    core::OrderDepartmentCode.clear();
    // With scheduling off, the global keeps whatever value it had before.
    if (core::Parameters().ShowSchedExamReq())
        core::ExamScheduleDateTime = schedule;
    core::RemarksCancelled = false;
    accept();
}
