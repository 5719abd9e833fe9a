/*
 * Runs the modal window in which a newborn is entered with its parents, room, measurements and
 * type of admission. The constructor builds and wires the widgets; Form_Load then adapts captions,
 * visibility and frame positions to the site and has to run before the window is shown. One event
 * filter on the window and its children sends Enter to the look-up of the box it was pressed in.
 * Several look-ups open nested dialogs, so they hold a guarded pointer to the window and stop if
 * it has gone. Picking a mother by the button also brings in her account, plan and doctor.
 */
#include "adt/frmNewBornEntry.h"

#include "adt/NewBornData.h"
#include "adt/NewBornWeight.h"
#include "components/clsCodeSearch.h"
#include "components/clsPatientSearch.h"
#include "core/Database.h"
#include "core/FormRegistry.h"
#include "core/Globals.h"
#include "core/LegacyValues.h"
#include "core/Money.h"
#include "core/MsgBox.h"
#include "core/Trim.h"
#include "core/Twips.h"
#include "core/clsParameters.h"
#include "core/modGlobals.h"
#include "core/modPatientChecks.h"
#include "core/modSettings.h"
#include "corewindows/frmTransaction_UserValidation.h"
#include "mainwindow/Picker.h"
#include "mainwindow/clssearcher.h"
#include "mainwindow/frmSearchCurrentPatients.h"
#include "mainwindow/frmSearchData.h"
#include "mainwindow/frmSearcher.h"
#include "ui/CaptionFit.h"
#include "ui/StandardIcon.h"

#include <QDateEdit>
#include <QFocusEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QTimeEdit>
#include <QTimer>
#include <QToolButton>

namespace adt {

using core::Money;
using core::PxRect;
using core::TrimBlanks;

namespace {
const QString kNotification = QStringLiteral("Notification");
const QString kNotificationDot = QStringLiteral("Notification.");
const QString kRequired = QStringLiteral("color: #0000C0;");
const QString kBlack = QStringLiteral("color: #000000;");
const char *const kPlanLetters[4] = {"P", "C", "I", "O"};
constexpr int kBoxHeight = 315;

// Qt reports the main Return key and the keypad Enter as different keys, so both are tested.
bool isEnter(const QKeyEvent *key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

// A label given the same y as a box is centred on it: it starts 30 lower and is 255 high, which
// leaves 30 below it within the box height of 315.
QLabel *makeLabel(const QString &text, const QString &name, QWidget *parent, int x, int y, int w)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setGeometry(PxRect(x, y + 30, w, 255));
    return l;
}

QLineEdit *makeBox(const QString &name, QWidget *parent, int x, int y, int w)
{
    auto *b = new QLineEdit(parent);
    b->setObjectName(name);
    b->setGeometry(PxRect(x, y, w, kBoxHeight));
    return b;
}

QToolButton *makeDots(const QString &name, QWidget *parent, int x, int y)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(QStringLiteral("..."));
    b->setGeometry(PxRect(x, y, 420, kBoxHeight));
    return b;
}
} // namespace

frmNewBornEntry::frmNewBornEntry(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    core::RegisterForm(this);
    setObjectName(QStringLiteral("frmNewBornEntry"));
    setWindowTitle(QStringLiteral("New Born Entry"));
    setModal(true);

    // ---- Parents Info
    fraParents = new QGroupBox(QStringLiteral("Parents Info"), this);
    fraParents->setObjectName(QStringLiteral("fraParents"));
    lblMother = makeLabel(QStringLiteral("Name of Mother"), QStringLiteral("lblMother"), fraParents, 120, 300, 1560);
    txtMother = makeBox(QStringLiteral("txtMother"), fraParents, 1740, 300, 6600);
    cmdMother = makeDots(QStringLiteral("cmdMother"), fraParents, 8400, 300);
    // A hidden box that carries the mother's admission number. It is handed to the patient search
    // along with the visible boxes, and cmdMother_Click reads the number back from it.
    txtMotherIDnum = new QLineEdit(this);
    txtMotherIDnum->setObjectName(QStringLiteral("txtMotherIDnum"));
    txtMotherIDnum->hide();
    lblFather = makeLabel(QStringLiteral("Name of Father"), QStringLiteral("lblFather"), fraParents, 120, 720, 1560);
    txtFather = makeBox(QStringLiteral("txtFather"), fraParents, 1740, 720, 7080);
    lblAttnDr = makeLabel(QStringLiteral("Obstetrician"), QStringLiteral("lblAttnDr"), fraParents, 120, 1140, 1560);
    txtAttnDrID = makeBox(QStringLiteral("txtAttnDrID"), fraParents, 1740, 1140, 1200);
    txtAttnDr = makeBox(QStringLiteral("txtAttnDr"), fraParents, 3000, 1140, 5820);
    txtAttnDr->setReadOnly(true);
    fraRoom = new QGroupBox(QStringLiteral("Room Info"), fraParents);
    fraRoom->setObjectName(QStringLiteral("fraRoom"));
    lblRoom = makeLabel(QStringLiteral("Room:"), QStringLiteral("lblRoom"), fraRoom, 120, 300, 720);
    txtRoom[0] = makeBox(QStringLiteral("txtRoom(0)"), fraRoom, 900, 300, 1200);
    cmdSearch = makeDots(QStringLiteral("cmdSearch"), fraRoom, 2160, 300);
    txtRoom[1] = makeBox(QStringLiteral("txtRoom(1)"), fraRoom, 2640, 300, 5940);
    txtRoom[1]->setEnabled(false);

    // ---- Baby Info
    fraBaby = new QGroupBox(QStringLiteral("Baby Info"), this);
    fraBaby->setObjectName(QStringLiteral("fraBaby"));
    lblLName = makeLabel(QStringLiteral("Last Name"), QStringLiteral("lblLName"), fraBaby, 120, 270, 2880);
    lblFName = makeLabel(QStringLiteral("First Name"), QStringLiteral("lblFName"), fraBaby, 3120, 270, 2880);
    lblMName = makeLabel(QStringLiteral("Middle Name"), QStringLiteral("lblMName"), fraBaby, 6120, 270, 2700);
    txtLName = makeBox(QStringLiteral("txtLName"), fraBaby, 120, 600, 2880);
    txtFName = makeBox(QStringLiteral("txtFName"), fraBaby, 3120, 600, 2880);
    txtMName = makeBox(QStringLiteral("txtMName"), fraBaby, 6120, 600, 2700);
    lblSex = makeLabel(QStringLiteral("Sex"), QStringLiteral("lblSex"), fraBaby, 120, 1020, 600);
    optFemale = new QRadioButton(QStringLiteral("Female"), fraBaby);
    optFemale->setObjectName(QStringLiteral("optFemale"));
    optFemale->setGeometry(PxRect(720, 1020, 1080, kBoxHeight));
    optMale = new QRadioButton(QStringLiteral("Male"), fraBaby);
    optMale->setObjectName(QStringLiteral("optMale"));
    optMale->setGeometry(PxRect(1860, 1020, 960, kBoxHeight));
    lblAdmDate = makeLabel(QStringLiteral("Date of Birth"), QStringLiteral("lblAdmDate"), fraBaby, 3120, 1020, 1320);
    dtpAdmDate = new QDateEdit(fraBaby);
    dtpAdmDate->setObjectName(QStringLiteral("dtpAdmDate"));
    dtpAdmDate->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    dtpAdmDate->setGeometry(PxRect(4440, 990, 1560, 345));
    lblAdmTime = makeLabel(QStringLiteral("Time of Birth"), QStringLiteral("lblAdmTime"), fraBaby, 6120, 1020, 1260);
    dtpAdmTime = new QTimeEdit(fraBaby);
    dtpAdmTime->setObjectName(QStringLiteral("dtpAdmTime"));
    dtpAdmTime->setDisplayFormat(QStringLiteral("hh:mm:ss AP"));
    dtpAdmTime->setGeometry(PxRect(7380, 990, 1440, 345));

    lblWeight = makeLabel(QStringLiteral("Weight"), QStringLiteral("lblWeight"), fraBaby, 120, 1440, 900);
    txtGms = makeBox(QStringLiteral("txtGms"), fraBaby, 1080, 1440, 1200);
    lblGms = makeLabel(QStringLiteral("Grams"), QStringLiteral("lblGms"), fraBaby, 2340, 1440, 780);
    txtLbs = makeBox(QStringLiteral("txtLbs"), fraBaby, 3180, 1440, 1200);
    lblLbs = makeLabel(QStringLiteral("Pounds"), QStringLiteral("lblLbs"), fraBaby, 4440, 1440, 840);
    cmdconvert = new QPushButton(QStringLiteral("Convert"), fraBaby);
    cmdconvert->setObjectName(QStringLiteral("cmdconvert"));
    cmdconvert->setGeometry(PxRect(5400, 1410, 1200, 375));

    // Length and Height share one place: only one of them shows at a site.
    lblLength = makeLabel(QStringLiteral("Length"), QStringLiteral("lblLength"), fraBaby, 120, 1860, 900);
    txtLength = makeBox(QStringLiteral("txtLength"), fraBaby, 1080, 1860, 1200);
    lblLengthCm = makeLabel(QStringLiteral("cm"), QStringLiteral("lblLengthCm"), fraBaby, 2340, 1860, 420);
    lblHeight = makeLabel(QStringLiteral("Height"), QStringLiteral("lblHeight"), fraBaby, 120, 1860, 900);
    txtHeight = makeBox(QStringLiteral("txtHeight"), fraBaby, 1080, 1860, 1200);
    lblHeightCm = makeLabel(QStringLiteral("cm"), QStringLiteral("lblHeightCm"), fraBaby, 2340, 1860, 420);

    lblHead = makeLabel(QStringLiteral("Head Circumference"), QStringLiteral("lblHead"), fraBaby, 120, 2280, 2040);
    txtHeadCircumference = makeBox(QStringLiteral("txtHeadCircumference"), fraBaby, 2220, 2280, 1000);
    makeLabel(QStringLiteral("cm"), QStringLiteral("lblHeadCm"), fraBaby, 3280, 2280, 420);
    lblChest = makeLabel(QStringLiteral("Chest Circumference"), QStringLiteral("lblChest"), fraBaby, 4200, 2280, 2100);
    txtChestCircum = makeBox(QStringLiteral("txtChestCircum"), fraBaby, 6360, 2280, 1000);
    makeLabel(QStringLiteral("cm"), QStringLiteral("lblChestCm"), fraBaby, 7420, 2280, 420);
    lblAbdomen = makeLabel(QStringLiteral("Abdominal Circumference"), QStringLiteral("lblAbdomen"), fraBaby, 120, 2700,
                           2040);
    txtAbdomenCircum = makeBox(QStringLiteral("txtAbdomenCircum"), fraBaby, 2220, 2700, 1000);
    makeLabel(QStringLiteral("cm"), QStringLiteral("lblAbdomenCm"), fraBaby, 3280, 2700, 420);

    lblAdmDR = makeLabel(QStringLiteral("Pediatrician"), QStringLiteral("lblAdmDR"), fraBaby, 120, 3120, 1560);
    txtAdmDRID = makeBox(QStringLiteral("txtAdmDRID"), fraBaby, 1740, 3120, 1200);
    txtAdmDR = makeBox(QStringLiteral("txtAdmDR"), fraBaby, 3000, 3120, 5820);
    txtAdmDR->setEnabled(false);
    lblRemarks = makeLabel(QStringLiteral("Provisional Diagnosis"), QStringLiteral("lblRemarks"), fraBaby, 120, 3540,
                           1560);
    txtRemarks = makeBox(QStringLiteral("txtRemarks"), fraBaby, 1740, 3540, 7080);

    // ---- Type of Admission
    fraAdmission = new QGroupBox(QStringLiteral("Type of Admission"), this);
    fraAdmission->setObjectName(QStringLiteral("fraAdmission"));
    txtAdmissionType[0] = makeBox(QStringLiteral("txtAdmissionType(0)"), fraAdmission, 120, 300, 1200);
    txtAdmissionType[1] = makeBox(QStringLiteral("txtAdmissionType(1)"), fraAdmission, 1380, 300, 6960);
    txtAdmissionType[1]->setEnabled(false);
    cmdSearchAdmissionType = makeDots(QStringLiteral("cmdSearchAdmissionType"), fraAdmission, 8400, 300);
    const char *const plans[4] = {"Self-Pay", "Company", "Insurance/HMO", "Others"};
    const int planX[4] = {120, 1560, 3000, 4980};
    const int planW[4] = {1320, 1320, 1860, 1200};
    for (int i = 0; i < 4; ++i) {
        optHospPlan[i] = new QRadioButton(QString::fromLatin1(plans[i]), fraAdmission);
        optHospPlan[i]->setObjectName(QStringLiteral("optHospPlan(%1)").arg(i));
        optHospPlan[i]->setGeometry(PxRect(planX[i], 720, planW[i], kBoxHeight));
        connect(optHospPlan[i], &QRadioButton::clicked, this, [this, i] { choosePlan(i); });
    }
    // Chosen only when the mother's admission carries plan "O".
    optHospPlan[3]->setEnabled(false);
    optHospPlan[3]->hide();
    lblAcctNo = makeLabel(QStringLiteral("Acct. No."), QStringLiteral("lblAcctNo"), fraAdmission, 120, 1140, 1000);
    txtAccount = makeBox(QStringLiteral("txtAccount"), fraAdmission, 1180, 1140, 1800);
    txtAccount->setEnabled(false);
    lblAccount = makeLabel(QString(), QStringLiteral("lblAccount"), fraAdmission, 3060, 1140, 5760);

    cmdSave = new QPushButton(QStringLiteral("&Save"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    // Push buttons in a QDialog are auto-default, so Enter in a box without a look-up of its own,
    // such as the last name, could press one of them. Switching that off keeps Enter from saving,
    // closing or converting by accident.
    for (QPushButton *b : {cmdSave, cmdClose, cmdconvert})
        b->setAutoDefault(false);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // Only the interval is set here. LoadBirthClockSetting decides whether the timer runs.
    Timer1->setInterval(1000);

    // The entries the save requires.
    for (QLabel *l : {lblLName, lblFName, lblSex, lblAdmDate, lblAdmTime, lblWeight, lblLength, lblHeight, lblMother,
                      lblAttnDr, lblAdmDR, lblRemarks, lblRoom})
        l->setStyleSheet(kRequired);
    lblMName->setStyleSheet(kBlack);

    for (QLineEdit *box : {txtFather, txtAttnDrID, txtRoom[0], txtLName, txtFName, txtMName, txtAdmDRID, txtRemarks})
        mainwindow::UpperCaseTypedKeys(box);

    // Whatever the nurse types or pastes over the mother's name is no longer
    // the picked patient: her admission number goes with it.
    connect(txtMother, &QLineEdit::textEdited, txtMotherIDnum, &QLineEdit::clear);
    // A changed code or account is no longer the one looked up.
    connect(txtAttnDrID, &QLineEdit::textEdited, txtAttnDr, &QLineEdit::clear);
    // The signal is textEdited, which setText does not emit. A look-up can therefore write both
    // the code and the name without the name being wiped again; with textChanged, lookUpDoctor
    // would lose the name it had just set.
    connect(txtAdmDRID, &QLineEdit::textEdited, txtAdmDR, &QLineEdit::clear);
    connect(txtAccount, &QLineEdit::textEdited, lblAccount, &QLabel::clear);

    connect(cmdMother, &QToolButton::clicked, this, &frmNewBornEntry::cmdMother_Click);
    // The returned result is not needed here, since the method itself fills or clears both room
    // boxes.
    connect(cmdSearch, &QToolButton::clicked, this, [this] { ValidateNewbornRoom(); });
    connect(cmdSearchAdmissionType, &QToolButton::clicked, this, &frmNewBornEntry::searchAdmissionType);
    connect(optFemale, &QRadioButton::clicked, this, [this](bool on) {
        if (on)
            chooseSex(true);
    });
    connect(optMale, &QRadioButton::clicked, this, [this](bool on) {
        if (on)
            chooseSex(false);
    });
    connect(cmdconvert, &QPushButton::clicked, this, &frmNewBornEntry::cmdconvert_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmNewBornEntry::cmdClose_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmNewBornEntry::cmdSave_Click);
    connect(Timer1, &QTimer::timeout, this, &frmNewBornEntry::tick);

    // The window's own key preview: Escape anywhere closes; the apostrophes
    // of names and the diagnosis stay.
    installEventFilter(this);
    // This loop has to stay last: it reaches the widgets that exist now, including the edit boxes
    // inside the date and time pickers. A widget created after it would miss the Escape handling
    // and the Enter look-ups.
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
}

void frmNewBornEntry::Form_Load()
{
    // A failing server clock is reported but does not stop the load, so the site layout below is
    // still applied.
    try {
        setPickersToServer();
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
    }
    LoadBirthClockSetting();
    const core::clsParameters &p = core::Parameters();
    // This is settled before the layout below, which asks isVisibleTo(this). Plain isVisible would
    // still be false here because the window itself is not shown yet.
    fraRoom->setVisible(p.ReqRoomNewBornEntry());
    lblAbdomen->setStyleSheet(p.ReqAbdCircum() ? kRequired : kBlack);
    lblChest->setStyleSheet(p.ReqChestCircum() ? kRequired : kBlack);
    lblHead->setStyleSheet(p.ReqHeadCircum() ? kRequired : kBlack);
    const QString &client = modSettings::ClientCode;
    if (client == QLatin1String("KOVERA"))
        lblAttnDr->setText(QStringLiteral("Pedia Resident"));
    // At QVR the box beside the grams takes kilograms, and cmdconvert_Click picks its factor by
    // the same test. The Height boxes, captioned Length there, take the place of the Length boxes,
    // so the two sets have to be shown in opposition.
    const bool qvr = client == QLatin1String("QVR");
    if (qvr) {
        lblLbs->setText(QStringLiteral("Kg."));
        lblHeight->setText(QStringLiteral("Length"));
    }
    for (QWidget *w : {static_cast<QWidget *>(lblHeight), static_cast<QWidget *>(txtHeight),
                       static_cast<QWidget *>(lblHeightCm)})
        w->setVisible(qvr);
    for (QWidget *w : {static_cast<QWidget *>(lblLength), static_cast<QWidget *>(txtLength),
                       static_cast<QWidget *>(lblLengthCm)})
        w->setVisible(!qvr);

    // The frames stack from the top; the room frame only where it shows.
    const int parentsHeight = fraRoom->isVisibleTo(this) ? 2400 : 1620;
    fraRoom->setGeometry(PxRect(120, 1560, 8760, 720));
    fraParents->setGeometry(PxRect(120, 60, 9000, parentsHeight));
    // Each top is the previous top plus its height and a gap. With the room frame, the baby frame
    // starts at 60 + 2400 + 90 = 2550, the admission frame at 2550 + 4020 + 90 = 6660 and the
    // buttons at 6660 + 1590 + 120 = 8370, giving a window height of 8940. Without it everything
    // below moves up by 780 and the height is 8160.
    const int babyTop = 60 + parentsHeight + 90;
    fraBaby->setGeometry(PxRect(120, babyTop, 9000, 4020));
    const int admissionTop = babyTop + 4020 + 90;
    fraAdmission->setGeometry(PxRect(120, admissionTop, 9000, 1590));
    const int buttonsTop = admissionTop + 1590 + 120;
    cmdSave->setGeometry(PxRect(5940, buttonsTop, 1500, 450));
    cmdClose->setGeometry(PxRect(7620, buttonsTop, 1500, 450));
    setFixedSize(core::PxSize(9240, buttonsTop + 450 + 120));
    ui::FitCaptions(this);
}

// Centring happens at the first show only, so a window that is hidden and shown again stays where
// the user moved it. The flag is set even when there is no primary screen.
void frmNewBornEntry::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_centred)
        return;
    m_centred = true;
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

// ---------------------------------------------------------------- clock

void frmNewBornEntry::setPickersToServer()
{
    // The date is fetched first, as core::ServerDate is read right after it. An exception passes
    // to the caller before either picker is touched.
    modGlobals::GetServerDate();
    const QDateTime now = core::ServerDate;
    dtpAdmDate->setDate(now.date());
    // The time is rebuilt from hours, minutes and seconds, so the picker holds no milliseconds
    // beyond what it displays.
    const QTime t = now.time();
    dtpAdmTime->setTime(QTime(t.hour(), t.minute(), t.second()));
}

// The clock is on unless the setting is read and says no; a failing read also counts as on and is
// not reported. While it runs, each tick sets both pickers again, so a birth date or time entered
// by hand can stay only where the setting is off.
void frmNewBornEntry::LoadBirthClockSetting()
{
    bool on = true;
    try {
        const core::Recordset rs = data::ReadBirthClockSetting();
        // No row, or a Null: the pickers follow the server.
        if (!rs.EOF_() && !rs.Fields(0).isNull())
            on = rs.Fields(0).toBool();
    } catch (const std::exception &) {
        on = true;
    }
    if (on)
        Timer1->start();
    else
        Timer1->stop();
}

void frmNewBornEntry::tick()
{
    try {
        setPickersToServer();
    } catch (const std::exception &e) {
        // Reported once; the pickers keep what they show.
        Timer1->stop();
        // The timer is stopped before the message because a modal message keeps the event loop
        // running, and further ticks could fail and pile up more messages behind it.
        modGlobals::ShowErrorMessage(e);
    }
}

// ---------------------------------------------------------------- keys

bool frmNewBornEntry::eventFilter(QObject *watched, QEvent *event)
{
    // The check is queued instead of called, so the focus change is complete before a search can
    // open or the focus is pulled back. Returning false lets the box handle its own focus loss as
    // usual.
    if (event->type() == QEvent::FocusOut && watched == txtAdmissionType[0]) {
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        // A dialog or popup taking the focus is not the nurse leaving the box.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && isVisible())
            QMetaObject::invokeMethod(this, &frmNewBornEntry::checkAdmissionType, Qt::QueuedConnection);
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    // Escape is tested before the branches for single boxes, so it works from each of them. It
    // rejects at once, without the question that cmdClose_Click asks.
    if (key->key() == Qt::Key_Escape) {
        reject();
        return true;
    }
    // Tab and Backtab pass untouched, or the user could not leave the box by keyboard. Other
    // single characters go to the numeric filter as a code, with Enter as 13. A code that comes
    // back as 0 means the key is swallowed; otherwise the box receives the original key.
    if (watched == txtGms || watched == txtLbs) {
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
            return false;
        qint16 ascii = 0;
        if (isEnter(key))
            ascii = 13;
        else if (key->text().size() == 1)
            ascii = qint16(key->text().at(0).unicode());
        else
            return false;  // arrows, Delete: no typed character
        if (ascii > 255)
            return true;
        modGlobals::FilterNumericKey(ascii);
        return ascii == 0;
    }
    if (watched == txtAttnDrID || watched == txtAdmDRID) {
        QLineEdit *code = static_cast<QLineEdit *>(watched);
        QLineEdit *name = code == txtAttnDrID ? txtAttnDr : txtAdmDR;
        // Enter is consumed, so the look-up alone decides where the focus goes: to the next widget
        // after a find, nowhere otherwise.
        if (isEnter(key)) {
            lookUpDoctor(code, name);
            return true;
        }
        if (!key->text().isEmpty())
            name->clear();
        return false;
    }
    // From here on only Enter matters. The boxes below swallow it and run their own look-up;
    // elsewhere it passes on unchanged.
    if (!isEnter(key))
        return false;
    if (watched == txtMother) {
        txtMother_Enter();
        return true;
    }
    if (watched == txtAdmissionType[0]) {
        searchAdmissionType();
        return true;
    }
    if (watched == txtAccount) {
        lookUpAccount();
        return true;
    }
    if (watched == txtRoom[0]) {
        ValidateNewbornRoom();
        return true;
    }
    return false;
}

// ---------------------------------------------------------------- mother

bool frmNewBornEntry::searchMother()
{
    // The search runs its own event loop, during which this window can be deleted. False means
    // that the search threw or the window is gone, so callers have to return without touching a
    // member.
    QPointer<frmNewBornEntry> self(this);
    try {
        frmSearchCurrentPatients search(this);
        search.setSearchKey(txtMother->text());
        search.setOpenerBoxes({txtMother, txtMotherIDnum, txtLName, txtMName});
        search.exec();
        m_pickedName = search.strName;
    } catch (const std::exception &e) {
        if (self)
            modGlobals::ShowErrorMessage(e);
        return false;
    }
    return !self.isNull();
}

// A name already in the box is kept, and the picked name is used only when the box is blank. With
// an admission number present, her account, plan and doctor are then read, which txtMother_Enter
// does not do.
void frmNewBornEntry::cmdMother_Click()
{
    if (!searchMother())
        return;
    if (TrimBlanks(txtMother->text()).isEmpty() && !m_pickedName.isEmpty())
        txtMother->setText(m_pickedName);
    readMotherAdmission(TrimBlanks(txtMotherIDnum->text()));
}

// Enter takes over the result of the search whatever it is, so an abandoned search empties the
// name too. Account, plan and obstetrician stay as they are.
void frmNewBornEntry::txtMother_Enter()
{
    if (!searchMother())
        return;
    txtMother->setText(m_pickedName);
    // Closed without a pick: neither the name nor a number of another patient stays.
    if (m_pickedName.isEmpty())
        txtMotherIDnum->clear();
}

void frmNewBornEntry::readMotherAdmission(const QString &motherIdNum)
{
    // Nothing is read for a name without its admission.
    if (motherIdNum.isEmpty())
        return;
    // The account and plan are gathered in locals first, as choosing the plan further down clears
    // the account box. Each read has its own try block: one that fails is reported and the others
    // still run, with its value left empty.
    QString account;
    QString plan;
    try {
        account = data::ReadMotherAccountNumber(motherIdNum);
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
    }
    try {
        plan = data::ReadMotherHospitalPlan(motherIdNum);
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
    }
    try {
        const core::Recordset rs = data::ReadMotherAttendingDoctor(motherIdNum);
        if (!rs.EOF_()) {
            txtAttnDrID->setText(rs.text(QStringLiteral("drcode")));
            txtAttnDr->setText(rs.text(QStringLiteral("drname")));
        }
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
    }
    // The letter becomes a button index: plan "I" matches position 2 and chooses Insurance/HMO. An
    // unknown letter, or the empty plan after a failed read, leaves -1, and no button is chosen.
    int chosen = -1;
    for (int i = 0; i < 4; ++i)
        if (plan == QLatin1String(kPlanLetters[i]))
            chosen = i;
    if (chosen >= 0) {
        // setChecked does not emit clicked, so the handler connected in the constructor does not
        // run and choosePlan has to be called here. This also works for the hidden, disabled
        // fourth button.
        optHospPlan[chosen]->setChecked(true);
        choosePlan(chosen);
    } else {
        // No plan of hers: none of an earlier pick stays chosen.
        for (QRadioButton *o : optHospPlan) {
            // An auto-exclusive group refuses to uncheck its chosen button, since one has to stay
            // on. Exclusiveness is lifted while the button is cleared and restored at once.
            o->setAutoExclusive(false);
            o->setChecked(false);
            o->setAutoExclusive(true);
        }
        txtAccount->setEnabled(false);
        lblAccount->clear();
    }
    // This comes last because choosePlan empties the box; set any earlier, the account would be
    // lost. The company name stays blank until lookUpAccount runs.
    txtAccount->setText(account);
}

// ---------------------------------------------------------------- admission type, plan, account

void frmNewBornEntry::searchAdmissionType()
{
    // Guards against the window being deleted while the searcher is open; the checks after it keep
    // the code from touching boxes that no longer exist.
    QPointer<frmNewBornEntry> self(this);
    try {
        frmSearcher searcher(this);
        searcher.setSearchCaption(QStringLiteral("Admission Types"));
        searcher.setCriteria(txtAdmissionType[0]->text());
        searcher.setQuery(mainwindow::data::AdmissionTypeQuery());
        searcher.exec();
        if (!self)
            return;
        // Without a valid choice both boxes keep what they had.
        if (searcher.Valid()) {
            txtAdmissionType[0]->setText(searcher.Code());
            txtAdmissionType[1]->setText(searcher.Description());
        }
    } catch (const std::exception &e) {
        if (self)
            modGlobals::ShowErrorMessage(e);
    }
    if (!self)
        return;
    // focusNextChild moves on from the widget that has the focus, so the code box is focused
    // first; after a click on the search button the step would otherwise start from that button.
    // Moving off the box also queues checkAdmissionType, even when the search was abandoned.
    txtAdmissionType[0]->setFocus(Qt::OtherFocusReason);
    focusNextChild();
}

void frmNewBornEntry::checkAdmissionType()
{
    // This call was queued, so the window may have closed meanwhile. The flag stops a second check
    // from starting while the first one's search is still open and moving the focus about.
    if (m_checkingType || !isVisible())
        return;
    const QString code = TrimBlanks(txtAdmissionType[0]->text());
    // An empty code is accepted and only drops its description, so the user can leave the box
    // without choosing a type.
    if (code.isEmpty()) {
        txtAdmissionType[1]->clear();
        return;
    }
    m_checkingType = true;
    QPointer<frmNewBornEntry> self(this);
    clssearcher search(this);
    const bool found = search.SearchAdmissionType(code);
    if (!self)
        return;
    // The flag is reset only after the guard above, as writing a member of a deleted window would
    // be invalid.
    m_checkingType = false;
    // A found code is written back as the search returned it, with its description. A code not
    // found brings the focus back to the box, and leaving it again repeats the check.
    if (found) {
        txtAdmissionType[0]->setText(search.Code());
        txtAdmissionType[1]->setText(search.Description());
    } else {
        txtAdmissionType[0]->setFocus(Qt::OtherFocusReason);
    }
}

// Self-Pay, index 0, takes no account, so its box is disabled. The account and company name are
// cleared for each choice, even a repeated click on the same plan, because they belonged to the
// earlier one.
void frmNewBornEntry::choosePlan(int index)
{
    txtAccount->setEnabled(index != 0);
    txtAccount->clear();
    lblAccount->clear();
}

void frmNewBornEntry::lookUpAccount()
{
    components::clsCodeSearch *search = components::CodeSearch.get();
    if (!search)
        return;
    QPointer<frmNewBornEntry> self(this);
    try {
        // The guard is tested on both outcomes, since the search can show a list and the window
        // may be gone whether or not something was found.
        if (!search->SearchListing(txtAccount->text(), components::clsCodeSearch::Company)) {
            if (!self)
                return;
            core::MsgBox(QStringLiteral("Account number of mother does not exist."), core::vbInformation,
                         kNotificationDot);
            txtAccount->clear();
            return;
        }
        if (!self)
            return;
        // The row is copied, so the values used below do not depend on what the shared search
        // component holds later.
        const components::CompanyRow company = search->CompanyRecord();
        // Being found is not enough: an account of class S is refused after the look-up. Both
        // fields are emptied and the focus returns to the box for another number.
        if (modGlobals::IsCompanyClassS(company.AccountNumber)) {
            core::MsgBox(QStringLiteral("Records indicate that this account is under EMPLOYEE'S MEDICINE."),
                         core::vbInformation, kNotification);
            txtAccount->clear();
            lblAccount->clear();
            txtAccount->setFocus(Qt::OtherFocusReason);
            return;
        }
        txtAccount->setText(company.AccountNumber);
        lblAccount->setText(company.CompanyName);
        focusNextChild();
    } catch (const std::exception &e) {
        if (self)
            modGlobals::ShowErrorMessage(e);
    }
}

// ---------------------------------------------------------------- doctors, room, sex, weight

void frmNewBornEntry::lookUpDoctor(QLineEdit *code, QLineEdit *name)
{
    components::clsCodeSearch *search = components::CodeSearch.get();
    if (!search)
        return;
    QPointer<frmNewBornEntry> self(this);
    try {
        search->SearchMode = true;
        // When nothing is found the code stays as typed for correction and no name is filled in.
        // The guard is tested in the same condition, so the boxes are not used after the window
        // has gone.
        if (!search->SearchListing(code->text(), components::clsCodeSearch::Doctor) || !self)
            return;
    } catch (const std::exception &e) {
        if (self)
            modGlobals::ShowErrorMessage(e);
        return;
    }
    const components::DoctorRow &doctor = search->DoctorRecord();
    // The comma has a space before it and none after: last name DOE and first name JANE give "DOE
    // ,JANE".
    name->setText(TrimBlanks(doctor.Lastname) + QStringLiteral(" ,") + TrimBlanks(doctor.FirstName));
    code->setText(doctor.ResultCode);
    focusNextChild();
}

// Afterwards the two boxes hold either an accepted room with its station or nothing. A missing
// component, a refusal and an exception all end in the clearing branch, and the result tells the
// caller which case it was.
bool frmNewBornEntry::ValidateNewbornRoom()
{
    components::clsPatientSearch *search = components::PatientSearch.get();
    bool valid = false;
    try {
        valid = search && search->ValidateRoom(txtRoom[0]->text());
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
        valid = false;
    }
    if (valid) {
        txtRoom[0]->setText(search->Room().RoomID);
        txtRoom[1]->setText(search->Room().Station.Description);
    } else {
        txtRoom[0]->clear();
        txtRoom[1]->clear();
    }
    return valid;
}

// The placeholder replaces whatever the first name box holds, so a name typed before the sex is
// chosen has to be entered again.
void frmNewBornEntry::chooseSex(bool female)
{
    txtFName->setText(female ? QStringLiteral("BABY GIRL") : QStringLiteral("BABY BOY"));
}

// Converts in the direction given by the filled box; when both are filled, the pounds or kilograms
// box wins. The source box is emptied afterwards, so pressing the button again converts back. With
// a factor of 1000, 3 gives 3000 grams and the next press gives 3 again.
void frmNewBornEntry::cmdconvert_Click()
{
    const bool qvr = modSettings::ClientCode == QLatin1String("QVR");
    const Money factor = qvr ? GramsPerKilogram : GramsPerPound;
    if (txtGms->text().isEmpty() && txtLbs->text().isEmpty()) {
        core::MsgBox(qvr ? QStringLiteral("Please enter WEIGHT of new born in grams or in kilograms.")
                         : QStringLiteral("Please enter WEIGHT of new born in grams or in pounds."),
                     core::vbInformation, kNotificationDot);
        return;
    }
    try {
        if (!txtLbs->text().isEmpty()) {
            // Text that is not a number yields no value. The message is shown and both boxes stay
            // as they were.
            const std::optional<Money> other = ParseWeight(txtLbs->text());
            if (!other) {
                modGlobals::ShowErrorMessage(WeightNotANumber(txtLbs->text()));
                return;
            }
            txtGms->setText(WeightTimes(*other, factor).toPlainString());
            // The source is cleared only once the result stands in the other box, so an exception
            // during the calculation loses neither entry.
            txtLbs->clear();
        } else {
            const std::optional<Money> grams = ParseWeight(txtGms->text());
            if (!grams) {
                modGlobals::ShowErrorMessage(WeightNotANumber(txtGms->text()));
                return;
            }
            txtLbs->setText(WeightDividedBy(*grams, factor).toPlainString());
            txtGms->clear();
        }
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
    }
}

// ---------------------------------------------------------------- close

void frmNewBornEntry::cmdClose_Click()
{
    if (core::MsgBox(QStringLiteral("Are you sure you want to close New Bornt Entry?\r\n\r\nUnsaved data will be lost."),
                     core::vbYesNo | core::vbQuestion, QStringLiteral("Confirmation")) == core::vbYes)
        reject();
}

// ---------------------------------------------------------------- openers

void frmNewBornEntry::Open()
{
    // The guarded pointer covers a window deleted while exec is running. Form_Load goes before
    // exec because it sets the fixed size that showEvent uses for centring.
    QPointer<frmNewBornEntry> window = new frmNewBornEntry;
    window->Form_Load();
    window->exec();
    if (window)
        window->deleteLater();
}

void frmNewBornEntry::OpenForSelectedMother()
{
    // Read before the window opens: a later search empties these globals.
    const QString name = core::CurrentPatientName;
    const QString idNum = core::CurrentIDNum;
    QString middleName;
    try {
        // This field fills the baby's last name further down. A failing read is reported and
        // leaves that box empty, but the window still opens.
        middleName = modGlobals::GetPatientMasterField(core::CurrentHospitalNumber, QStringLiteral("MIDDLENAME"));
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
    }
    QPointer<frmNewBornEntry> window = new frmNewBornEntry;
    window->Form_Load();
    // The name and number are set directly, and setText emits no textEdited, so the number is not
    // cleared by the name. Her account, plan and doctor are not read here; they come with a pick
    // through cmdMother_Click.
    window->txtMother->setText(name);
    window->txtMotherIDnum->setText(idNum);
    window->txtLName->setText(middleName);
    window->exec();
    if (window)
        window->deleteLater();
}

} // namespace adt
