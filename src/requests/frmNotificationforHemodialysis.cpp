/*
 * Lets a nurse compose a hemodialysis request for one admission, send it, and list or revoke the
 * station's requests. OpenHemodialysisNotification sets the admission and hospital numbers, then
 * Load fills the date, the dialyzers and the patient block, and the modal loop starts. Send stops
 * when a notification is pending; otherwise it refreshes the server date, collects the widgets
 * through RequestValues and hands them to the orhemo data functions. The dialyzer and the doctors
 * each use a pair of boxes, a shown name and a hidden code, and the codes are what gets sent. The
 * window has a compact and an expanded height, and its height is itself the state that ToggleList
 * reads.
 */
#include "requests/frmNotificationforHemodialysis.h"

#include "components/clsCodeSearch.h"
#include "components/clsPatientSearch.h"
#include "core/Globals.h"
#include "core/LegacyValues.h"
#include "core/MsgBox.h"
#include "core/SessionUserInfo.h"
#include "core/Trim.h"
#include "core/Twips.h"
#include "core/modGlobals.h"
#include "ui/KeyPreview.h"
#include "requests/RevokeConfirmation.h"
#include "requests/orhemodata.h"
#include "ui/FlexGrid.h"

#include <QButtonGroup>
#include <QDateEdit>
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

// Builds the object name of one element of a control array: "lblData" and 3 give "lblData(3)".
QString indexed(const char *name, int index)
{
    return QString::fromLatin1(name) + QLatin1Char('(') + QString::number(index) + QLatin1Char(')');
}

constexpr int kWidth = 10800;
constexpr int kLeft = 1485;
constexpr int kCompactTop = 1305;
// Widths and headers run in parallel, one entry for each of the list's eleven columns, with column
// 0 hidden by its zero width. RevokeCurrentRequest reads columns 1 and 2, so a change of order
// here has to be carried over there.
const int kListWidths[11] = {0, 1000, 1000, 2500, 2000, 2000, 1000, 1000, 1500, 1500, 1000};
const char *const kListHeaders[11] = {"",       "Adm. No.", "Req. No.", "Patient",  "Hemodialysis Date", "Dialyzer",
                                      "Access", "Status",   "Consultant",  "Resident", "Sent"};

QLabel *caption(QWidget *parent, const QString &text, int x, int y, int w)
{
    auto *l = new QLabel(text, parent);
    l->setGeometry(PxRect(x, y, w, 300));
    return l;
}

QLineEdit *box(QWidget *parent, const QString &name, int x, int y, int w)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setGeometry(PxRect(x, y, w, 315));
    return e;
}

} // namespace

// Builds the widgets by hand in design units that PxRect turns into pixels. Children of a group
// box are placed relative to that box, so moving a frame moves its contents along.
frmNotificationforHemodialysis::frmNotificationforHemodialysis(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmNotificationforHemodialysis"));
    setWindowTitle(QStringLiteral("Notification for Hemodialysis"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);

    // The patient block.
    auto *fraPatient = new QGroupBox(QStringLiteral("Patient"), this);
    fraPatient->setObjectName(QStringLiteral("fraPatient"));
    fraPatient->setGeometry(PxRect(120, 60, kWidth - 240, 1260));
    const char *captions[9] = {"Lastname", "Firstname", "Middlename", "BirthDate", "Age",
                               "Sex",      "Ward No.",  "Room No.",   "Classification"};
    // Fills a grid of three columns and three rows. Index 7, Room No., gets x = 120 + 1 * 3480 =
    // 3600 and y = 240 + 2 * 330 = 900. LoadPatientInfo and RequestValues address the labels by
    // these indexes, so the captions must keep their order.
    for (int i = 0; i < 9; ++i) {
        const int x = 120 + (i % 3) * 3480;
        const int y = 240 + (i / 3) * 330;
        caption(fraPatient, QString::fromLatin1(captions[i]), x, y, 1200)->setObjectName(indexed("lblCaption", i));
        lblData[i] = new QLabel(fraPatient);
        lblData[i]->setObjectName(indexed("lblData", i));
        lblData[i]->setGeometry(PxRect(x + 1260, y, 2160, 300));
        lblData[i]->setFrameShape(QFrame::Panel);
        lblData[i]->setFrameShadow(QFrame::Sunken);
    }

    auto *fraRequest = new QGroupBox(QStringLiteral("Request"), this);
    fraRequest->setObjectName(QStringLiteral("fraRequest"));
    fraRequest->setGeometry(PxRect(120, 1380, kWidth - 240, 4020));

    // Left column.
    caption(fraRequest, QStringLiteral("Hemodialysis Date"), 120, 270, 1800);
    dtpHemo0 = new QDateEdit(fraRequest);
    dtpHemo0->setObjectName(QStringLiteral("dtpHemo(0)"));
    dtpHemo0->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    dtpHemo0->setCalendarPopup(true);
    dtpHemo0->setGeometry(PxRect(1980, 240, 1560, 330));
    caption(fraRequest, QStringLiteral("Hemodialysis Time"), 120, 630, 1800);
    dtpHemo1 = new QTimeEdit(fraRequest);
    dtpHemo1->setObjectName(QStringLiteral("dtpHemo(1)"));
    dtpHemo1->setDisplayFormat(QStringLiteral("hh:mm:ss AP"));
    dtpHemo1->setGeometry(PxRect(1980, 600, 1560, 330));
    caption(fraRequest, QStringLiteral("Duration"), 120, 990, 1560);
    txtDuration = box(fraRequest, QStringLiteral("txtDuration"), 1980, 960, 1560);

    auto *fraAccess = new QGroupBox(QStringLiteral("Type of Access"), fraRequest);
    fraAccess->setObjectName(QStringLiteral("fraAccess"));
    fraAccess->setGeometry(PxRect(120, 1320, 3420, 780));
    m_access = new QButtonGroup(this);
    const char *access[6] = {"AVF", "AVS", "FC", "GRAFT", "JC", "SC"};
    // The index becomes the button's id in the group, and RequestValues sends that id: GRAFT goes
    // out as "3". Reordering the names would change the meaning of the value sent.
    for (int i = 0; i < 6; ++i) {
        optAccessType[i] = new QRadioButton(QString::fromLatin1(access[i]), fraAccess);
        optAccessType[i]->setObjectName(indexed("optAccessType", i));
        optAccessType[i]->setGeometry(PxRect(120 + (i % 3) * 1100, 240 + (i / 3) * 270, 1080, 270));
        m_access->addButton(optAccessType[i], i);
    }
    // One button is checked from the start, so the group has an id to report even if the nurse
    // touches nothing.
    optAccessType[0]->setChecked(true);

    // A shown box, its hidden code box and the pick button, for the dialyzer and the two doctors.
    const auto pickRow = [fraRequest](const char *title, const char *name, int y, QLineEdit *boxes[2],
                                      QPushButton *&button) {
        caption(fraRequest, QString::fromLatin1(title), 120, y + 30, 1560);
        // Box 0 shows the name and box 1 holds the code. Both get the same place, and the second
        // is hidden right after.
        for (int i = 0; i < 2; ++i)
            boxes[i] = box(fraRequest, indexed(name, i), 1980, y, 1260);
        boxes[1]->hide();
        button = new QPushButton(QStringLiteral("..."), fraRequest);
        // Dropping the first three letters turns "txtDialyzer" into "Dialyzer", which gives the
        // button the name "cmdDialyzer".
        button->setObjectName(QStringLiteral("cmd") + QString::fromLatin1(name).mid(3));
        button->setGeometry(PxRect(3240, y, 300, 315));
    };
    pickRow("Dialyzer", "txtDialyzer", 2190, txtDialyzer, cmdDialyzer);
    pickRow("Consultant", "txtConsultant", 2550, txtConsultant, cmdConsultant);
    pickRow("Resident", "txtResident", 2910, txtResident, cmdResident);

    auto *fraTransaction = new QGroupBox(QStringLiteral("Transaction Type"), fraRequest);
    fraTransaction->setObjectName(QStringLiteral("fraTransaction"));
    fraTransaction->setGeometry(PxRect(120, 3300, 3420, 600));
    const char *transaction[2] = {"Cash", "Charge"};
    // These two need no button group: radio buttons with the same parent exclude each other, and
    // RequestValues asks the Charge button directly.
    for (int i = 0; i < 2; ++i) {
        optTransaction[i] = new QRadioButton(QString::fromLatin1(transaction[i]), fraTransaction);
        optTransaction[i]->setObjectName(indexed("optTransaction", i));
        optTransaction[i]->setGeometry(PxRect(120 + i * 1400, 270, 1300, 270));
    }
    optTransaction[0]->setChecked(true);

    // Right column.
    const int rx = 3840;
    const int boxX = rx + 1860;
    const int boxW = 4680;
    caption(fraRequest, QStringLiteral("Diagnosis"), rx, 270, 1800);
    txtDiagnosis = new QPlainTextEdit(fraRequest);
    txtDiagnosis->setObjectName(QStringLiteral("txtDiagnosis"));
    txtDiagnosis->setGeometry(PxRect(boxX, 240, boxW, 810));
    txtDiagnosis->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *fraDialysate = new QGroupBox(QStringLiteral("Dialyzate"), fraRequest);
    fraDialysate->setObjectName(QStringLiteral("fraDialysate"));
    fraDialysate->setGeometry(PxRect(rx, 1110, 6540, 570));
    m_dialysate = new QButtonGroup(this);
    const char *dialysate[5] = {"Na", "K", "Glucose", "Ca", "KCL"};
    // As with the access types, the position is the value sent: Na is "0" and KCL is "4".
    for (int i = 0; i < 5; ++i) {
        optDialysate[i] = new QRadioButton(QString::fromLatin1(dialysate[i]), fraDialysate);
        optDialysate[i]->setObjectName(indexed("optDialysate", i));
        optDialysate[i]->setGeometry(PxRect(120 + i * 1280, 240, 1200, 270));
        m_dialysate->addButton(optDialysate[i], i);
    }
    optDialysate[0]->setChecked(true);
    caption(fraRequest, QStringLiteral("Heparin"), rx, 1800, 1800);
    txtHeparin = box(fraRequest, QStringLiteral("txtHeparin"), boxX, 1770, boxW);
    caption(fraRequest, QStringLiteral("Protamine Sulfate"), rx, 2160, 1800);
    txtPS = box(fraRequest, QStringLiteral("txtPS"), boxX, 2130, boxW);
    caption(fraRequest, QStringLiteral("Others"), rx, 2520, 1800);
    txtOthers = new QPlainTextEdit(fraRequest);
    txtOthers->setObjectName(QStringLiteral("txtOthers"));
    txtOthers->setGeometry(PxRect(boxX, 2490, boxW, 1410));
    txtOthers->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    // The dialyzer pick list, over the form below the dialyzer box.
    Picture6 = new QWidget(fraRequest);
    Picture6->setObjectName(QStringLiteral("Picture6"));
    Picture6->setAutoFillBackground(true);
    QPalette blue = Picture6->palette();
    blue.setColor(QPalette::Window, QColor(0, 0, 0x80));
    Picture6->setPalette(blue);
    Picture6->setGeometry(PxRect(1980, 2520, 3600, 1440));
    mshflexDialyzer = new ui::FlexGrid(Picture6);
    mshflexDialyzer->setObjectName(QStringLiteral("mshflexDialyzer"));
    // The grid leaves 60 free on each side of the panel (3600 - 3480 = 120), so the blue
    // background shows as a border.
    mshflexDialyzer->setGeometry(PxRect(60, 60, 3480, 1320));
    mshflexDialyzer->setSelectionBehavior(QAbstractItemView::SelectRows);
    Picture6->hide();

    cmdOption[0] = new QPushButton(QStringLiteral("Send Notification to Hemo"), this);
    cmdOption[0]->setObjectName(QStringLiteral("cmdOption(0)"));
    cmdOption[0]->setGeometry(PxRect(120, 5520, 2700, 420));
    cmdList = new QPushButton(QStringLiteral("List of Request Entered"), this);
    cmdList->setObjectName(QStringLiteral("cmdList"));
    cmdList->setGeometry(PxRect(2940, 5520, 2700, 420));
    cmdOption[1] = new QPushButton(QStringLiteral("Close"), this);
    cmdOption[1]->setObjectName(QStringLiteral("cmdOption(1)"));
    cmdOption[1]->setGeometry(PxRect(kWidth - 1620, 5520, 1500, 420));

    // The request list, out of view while the window is compact.
    fraList = new QGroupBox(QStringLiteral("List of Notification for Hemodialysis"), this);
    fraList->setObjectName(QStringLiteral("fraList"));
    fraList->setGeometry(PxRect(120, 6450, kWidth - 240, 2340));
    mshflexLsitHemodialysis = new ui::FlexGrid(fraList);
    mshflexLsitHemodialysis->setObjectName(QStringLiteral("mshflexLsitHemodialysis"));
    mshflexLsitHemodialysis->setGeometry(PxRect(120, 270, kWidth - 480, 1950));
    mshflexLsitHemodialysis->setSelectionBehavior(QAbstractItemView::SelectRows);

    // The box is watched for its keys and the grid for its loss of focus; eventFilter handles
    // both.
    txtDialyzer[0]->installEventFilter(this);
    mshflexDialyzer->installEventFilter(this);
    connect(cmdDialyzer, &QPushButton::clicked, this, &frmNotificationforHemodialysis::showDialyzerPanel);
    connect(mshflexDialyzer, &ui::FlexGrid::Click, this, &frmNotificationforHemodialysis::pickDialyzer);
    // Enter in the grid picks the current row just as a click does.
    connect(mshflexDialyzer, &ui::FlexGrid::KeyDown, this, [this](int key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            pickDialyzer();
    });
    connect(cmdConsultant, &QPushButton::clicked, this, [this] { searchDoctor(txtConsultant); });
    connect(txtConsultant[0], &QLineEdit::returnPressed, this, [this] { searchDoctor(txtConsultant); });
    connect(cmdResident, &QPushButton::clicked, this, [this] { searchDoctor(txtResident); });
    connect(txtResident[0], &QLineEdit::returnPressed, this, [this] { searchDoctor(txtResident); });
    connect(cmdOption[0], &QPushButton::clicked, this, &frmNotificationforHemodialysis::Send);
    connect(cmdOption[1], &QPushButton::clicked, this, &QDialog::reject);
    connect(cmdList, &QPushButton::clicked, this, &frmNotificationforHemodialysis::ToggleList);
    connect(mshflexLsitHemodialysis, &ui::FlexGrid::DblClick, this,
            &frmNotificationforHemodialysis::RevokeCurrentRequest);
    // Needs fraList, which setCompact shows or hides, so it comes after the list has been built.
    setCompact(true);
    // No key leaves the window: Escape keeps what the nurse typed.
    auto *keys = new ui::KeyPreview(this);
    keys->keepApostrophes();
    keys->onEscape([] {});
}

// Switches between the two heights. The expanded window moves to the top of the screen to make
// room for the list, and the compact one returns to its usual place.
void frmNotificationforHemodialysis::setCompact(bool compact)
{
    const int height = compact ? CompactHeight : ExpandedHeight;
    setFixedSize(core::PxSize(kWidth, height));
    // Below the compact window's edge the list is out of view: not there to be reached.
    fraList->setVisible(!compact);
    move(core::Px(kLeft), core::Px(compact ? kCompactTop : 0));
}

void frmNotificationforHemodialysis::Load()
{
    try {
        // A failure is shown and loading goes on with the value core::ServerDate already holds.
        modGlobals::GetServerDate();
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
    }
    // An hour from the server's time; past midnight that is the next day.
    const QDateTime start = core::ServerDate.addSecs(3600);
    // Date and time both come from start, because adding the hour can change the day: 23:30 gives
    // 00:30 and the following date. The earliest date that can be chosen is the server's current
    // day.
    dtpHemo0->setMinimumDate(core::ServerDate.date());
    dtpHemo0->setDate(start.date());
    dtpHemo1->setTime(start.time());
    LoadDialyzers();
    // Reads the admission through IdNum, which therefore has to be set before Load is called.
    LoadPatientInfo(IdNum);
    setCompact(true);
}

void frmNotificationforHemodialysis::LoadDialyzers()
{
    // Redrawing stays off while the grid is rebuilt. The catch below does not return, so the
    // widths are set and drawing is switched on again after an error too.
    mshflexDialyzer->setRedraw(false);
    mshflexDialyzer->Clear();
    mshflexDialyzer->setCols(3);
    mshflexDialyzer->setRows(2);
    mshflexDialyzer->setFormatString(QStringLiteral(" |<Code  |<Description"));
    try {
        // The text in the shown box is passed to the query. Headings::Keep preserves the Code and
        // Description headings set by the format string above.
        mshflexDialyzer->setDataSource(requests::orhemo::ListDialyzers(txtDialyzer[0]->text()),
                                       ui::FlexGrid::Headings::Keep);
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
    }
    mshflexDialyzer->setColWidth(0, 1);
    mshflexDialyzer->setColWidth(1, 600);
    mshflexDialyzer->setColWidth(2, 2500);
    mshflexDialyzer->setRedraw(true);
}

// Reloads the list on each opening, because the text in the box may have changed since the last
// one.
void frmNotificationforHemodialysis::showDialyzerPanel()
{
    LoadDialyzers();
    Picture6->show();
    // The panel starts at 2520 and covers the consultant and resident rows at 2550 and 2910, so it
    // has to lie above them.
    Picture6->raise();
    // The grid needs the focus, since losing it is what hides the panel when the nurse goes
    // elsewhere.
    mshflexDialyzer->setFocus();
}

void frmNotificationforHemodialysis::pickDialyzer()
{
    const int row = mshflexDialyzer->Row();
    if (row >= 1) {
        // The grid holds the code in column 1 and the description in column 2, the reverse of the
        // boxes, where index 0 is the shown description. With no data row current, both boxes keep
        // their contents.
        txtDialyzer[0]->setText(mshflexDialyzer->TextMatrix(row, 2));
        txtDialyzer[1]->setText(mshflexDialyzer->TextMatrix(row, 1));
    }
    Picture6->hide();
}

bool frmNotificationforHemodialysis::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtDialyzer[0] && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Enter opens the pick list and is swallowed here, so neither the box nor the dialog acts
        // on it.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            showDialyzerPanel();
            return true;
        }
        // Only Backspace edits the box; typed characters are dropped.
        if (key->key() != Qt::Key_Backspace && !key->text().isEmpty())
            return true;
    }
    // The event is not swallowed: the grid still gets its own focus handling. After a pick the
    // panel may already be hidden, and hiding it again does nothing.
    if (watched == mshflexDialyzer && event->type() == QEvent::FocusOut)
        Picture6->hide();
    return QDialog::eventFilter(watched, event);
}

// Takes the pair of boxes of either doctor, searches by the shown text and fills both on success.
// When the search returns false, the name and the code stay as they were.
void frmNotificationforHemodialysis::searchDoctor(QLineEdit *boxes[2])
{
    try {
        if (!components::CodeSearch
            || !components::CodeSearch->SearchListing(boxes[0]->text(), components::clsCodeSearch::Doctor))
            return;
        const components::DoctorRow &doctor = components::CodeSearch->DoctorRecord();
        // The code goes to the hidden box, from which RequestValues takes it. The shown name is
        // put together as last name, comma, first name.
        boxes[1]->setText(doctor.ResultCode);
        boxes[0]->setText(TrimBlanks(doctor.Lastname) + QStringLiteral(", ") + TrimBlanks(doctor.FirstName));
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
    }
}

void frmNotificationforHemodialysis::LoadPatientInfo(const QString &idNum)
{
    try {
        if (components::PatientSearch) {
            components::PatientSearch->Admission().Refresh();
            if (components::PatientSearch->ValidateAdmission(TrimBlanks(IdNum))) {
                const components::clsAdmission &a = components::PatientSearch->Admission();
                lblData[0]->setText(TrimBlanks(a.Patient.Lastname));
                lblData[1]->setText(TrimBlanks(a.Patient.FirstName));
                lblData[2]->setText(TrimBlanks(a.Patient.MiddleName));
                // An invalid date and the zero date both stand for an unknown birth date, and the
                // label is then left empty.
                const bool born = a.Patient.BirthDate.isValid() && a.Patient.BirthDate != core::ZeroDate();
                lblData[3]->setText(born ? legacy::FormatDate(a.Patient.BirthDate, QStringLiteral("mm/dd/yyyy"))
                                         : QString());
                lblData[4]->setText(a.Age);
                lblData[5]->setText(TrimBlanks(a.Patient.Sex) == QLatin1String("M") ? QStringLiteral("MALE")
                                                                                     : QStringLiteral("FEMALE"));
                lblData[6]->setText(a.Room.Station.Code);
                lblData[7]->setText(a.Room.RoomID);
                // The admitting diagnosis is a starting text; the nurse can edit it, and the
                // request takes what the box holds when it is sent.
                txtDiagnosis->setPlainText(a.History.admittingdiagnosis);
            }
        }
        QString patientClass;
        // The class comes from a read of its own. If it finds nothing, the label is not written,
        // and the request carries whatever first letter the label has, or an empty text.
        if (requests::orhemo::ReadPatientClass(TrimBlanks(idNum), patientClass))
            lblData[8]->setText(TrimBlanks(patientClass) == QLatin1String("P") ? QStringLiteral("P-ay Patient")
                                                                                : QStringLiteral("S-ervice Patient"));
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
    }
}

// True means that Send must stop: either a pending notification was found and shown, or the
// question could not be answered.
bool frmNotificationforHemodialysis::HasPendingNotification(const QString &idNum)
{
    try {
        const core::Recordset rs = requests::orhemo::PendingNotification(TrimBlanks(idNum));
        if (rs.EOF_())
            return false;
        core::MsgBox(QStringLiteral("A notification was previously sent to HEMODIALYSIS at ")
                         + TrimBlanks(legacy::Format(rs.Fields(QStringLiteral("transdate")).value()))
                         + QStringLiteral("  and it is Pending."),
                     core::vbQuestion | core::vbOKOnly, QStringLiteral("Confirmation"));
        return true;
    } catch (const std::exception &e) {
        // Without an answer nothing is sent, so no second request goes out.
        modGlobals::ShowErrorMessage(e);
        return true;
    }
}

// Collects the nineteen values of the request by position, so an entry added or moved here must be
// matched where the list is consumed. The third value is core::ServerDate, which Send refreshes
// just before the call.
QVariantList frmNotificationforHemodialysis::RequestValues() const
{
    const QString stamp = QStringLiteral("mm/dd/yyyy hh:mm:ss AM/PM");
    // The date and the time live in separate boxes and are formatted apart; the blank that starts
    // the second pattern keeps them from running together.
    const QString hemoDate = legacy::FormatDate(QDateTime(dtpHemo0->date(), QTime(0, 0)), QStringLiteral("mm/dd/yyyy"))
                             + legacy::FormatDate(QDateTime(dtpHemo0->date(), dtpHemo1->time()),
                                                  QStringLiteral(" hh:mm:ss AM/PM"));
    // The class is cut to its first letter, "P-ay Patient" giving "P" and "S-ervice Patient"
    // giving "S", so those label texts must keep their initials. qMax turns the -1 of a group with
    // no checked button into 0. The transaction type is "1" for Charge and "0" for Cash.
    return {HospNum,
            IdNum,
            legacy::FormatDate(core::ServerDate, stamp),
            lblData[6]->text(),
            lblData[7]->text(),
            lblData[8]->text().left(1),
            hemoDate,
            txtDuration->text(),
            QString::number(qMax(0, m_access->checkedId())),
            txtDialyzer[1]->text(),
            txtConsultant[1]->text(),
            txtResident[1]->text(),
            txtDiagnosis->toPlainText(),
            QString::number(qMax(0, m_dialysate->checkedId())),
            txtHeparin->text(),
            txtOthers->toPlainText(),
            txtPS->text(),
            optTransaction[1]->isChecked() ? QStringLiteral("1") : QStringLiteral("0"),
            QStringLiteral("I")};
}

void frmNotificationforHemodialysis::Send()
{
    // Asked before anything is written, and at each attempt, since a notification may have been
    // sent after this window was opened.
    if (HasPendingNotification(IdNum))
        return;
    try {
        // Refreshed so that the request bears the time of sending and not the time the window was
        // opened. If this fails, nothing is sent.
        modGlobals::GetServerDate();
        requests::orhemo::SendHemodialysisRequest(RequestValues(), IdNum, core::SessionUser().EmployeeCode,
                                                  core::StationCode);
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
        // The window stays open with all entries in place, so the nurse can try again.
        return;
    }
    core::MsgBox(QStringLiteral("Hemodialysis notification successfully sent."), core::vbInformation,
                 QStringLiteral("Notification"));
    accept();
}

// The current height decides the direction. It is compared in pixels with the same conversion that
// setCompact used, and the list is read anew at each expansion.
void frmNotificationforHemodialysis::ToggleList()
{
    if (height() == core::Px(CompactHeight)) {
        setCompact(false);
        LoadHemodialysisRequests();
    } else {
        setCompact(true);
    }
}

void frmNotificationforHemodialysis::LoadHemodialysisRequests()
{
    ui::FlexGrid *list = mshflexLsitHemodialysis;
    list->Clear();
    list->setRows(2);
    list->setCols(11);
    bool any = false;
    try {
        const core::Recordset rs = requests::orhemo::ListHemodialysisRequests(core::StationCode);
        // Taken before the grid is bound to the rows, and still false if the query throws, in
        // which case the list is treated as empty.
        any = !rs.EOF_();
        list->setDataSource(rs);
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
    }
    // Headers and widths are set after the data, so they hold over whatever the binding put there,
    // and they also appear when the query failed.
    for (int c = 0; c < 11; ++c) {
        list->setColWidth(c, kListWidths[c]);
        list->setTextMatrix(0, c, QString::fromLatin1(kListHeaders[c]));
    }
    if (!any)
        list->setRows(2);
    // An empty list keeps one blank row under its header and is disabled, so that row takes no
    // double-click.
    list->setEnabled(any);
}

// Revokes the request of the double-clicked row, identified by its request number in column 2
// together with the admission number in column 1. The header row or a row without a request number
// is ignored.
void frmNotificationforHemodialysis::RevokeCurrentRequest()
{
    ui::FlexGrid *list = mshflexLsitHemodialysis;
    const int row = list->Row();
    const QString key = TrimBlanks(list->TextMatrix(row, 2));
    if (row < 1 || key.isEmpty())
        return;
    const QString user = requests::ConfirmedRevoker(QStringLiteral("Are you sure you want to revoke this request?"));
    // An empty name means the nurse answered No or nobody was validated, and the request stays.
    if (user.isEmpty())
        return;
    try {
        requests::orhemo::RevokeHemodialysisRequest(key, TrimBlanks(list->TextMatrix(row, 1)), user,
                                                    core::StationCode);
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
        // The list is read again after a failure as well, so it shows what is stored and not what
        // was attempted.
        LoadHemodialysisRequests();
        return;
    }
    core::MsgBox(QStringLiteral("Request successfully revoked."), core::vbInformation, QStringLiteral("Notification"));
    LoadHemodialysisRequests();
}

namespace requests {

// The window lives on the stack and exec blocks until it closes, so nothing entered carries over
// to the next opening. Both numbers are set before Load, which reads the patient by IdNum.
void OpenHemodialysisNotification(const QString &idNum, const QString &hospNum)
{
    frmNotificationforHemodialysis window;
    window.IdNum = idNum;
    window.HospNum = hospNum;
    window.Load();
    window.exec();
}

} // namespace requests
