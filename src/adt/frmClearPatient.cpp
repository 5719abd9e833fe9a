/*
 * Shows one discharge notice with its patient and lets the signed-on user clear it. Open takes the
 * admission number from mainwindow::DischargeNoticeResult, so that must be set beforehand;
 * Form_Load reads the notice and decides between an editable and a read-only window. The enabled
 * state of cmdSave carries that decision: CanClear reads it and save obeys it. When save finds
 * that no notice was cleared, it loads the window again through showCleared instead of closing it.
 */
#include "adt/frmClearPatient.h"

#include "adt/clearancedata.h"
#include "core/FormRegistry.h"
#include "core/LegacyValues.h"
#include "core/MsgBox.h"
#include "core/SessionUserInfo.h"
#include "core/Twips.h"
#include "core/modGlobals.h"
#include "mainwindow/mdiOrMenu.h"
#include "ui/CentreOnOwner.h"
#include "ui/KeyPreview.h"

#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>

namespace adt {

using core::PxRect;

namespace {
constexpr int kWidth = 10200;
constexpr int kHeight = 6900;
// Limit for the clearing remarks, enforced by the textChanged handler in the constructor.
constexpr int kRemarksLength = 30;
const QString kNotification = QStringLiteral("Notification");

// The geometry has to be set here, before any box is added, because addBox and addTextBox work out
// their width from the frame's.
QGroupBox *addFrame(QWidget *parent, const QString &name, const QString &caption, QRect twips)
{
    auto *frame = new QGroupBox(caption, parent);
    frame->setObjectName(name);
    frame->setGeometry(PxRect(twips.x(), twips.y(), twips.width(), twips.height()));
    return frame;
}

// The frame's width is in pixels, so it is multiplied by 15 to get twips again. A frame of 4920
// twips is 328 pixels wide; 328 * 15 - 2070 gives a box of 2850 twips, which starts at 1920 and
// ends at 4770, 150 short of the frame's edge.
QLineEdit *addBox(QGroupBox *frame, const QString &name, const QString &caption, int top)
{
    auto *label = new QLabel(caption, frame);
    label->setGeometry(PxRect(150, top + 30, 1740, 255));
    auto *box = new QLineEdit(frame);
    box->setObjectName(name);
    box->setGeometry(PxRect(1920, top, frame->width() * 15 - 2070, 315));
    box->setReadOnly(true);
    return box;
}

// The same layout as addBox for text of several lines; it too starts read-only, and the
// constructor unlocks the one box meant for typing.
QPlainTextEdit *addTextBox(QGroupBox *frame, const QString &name, const QString &caption, int top, int height)
{
    auto *label = new QLabel(caption, frame);
    label->setGeometry(PxRect(150, top + 30, 1740, 255));
    auto *box = new QPlainTextEdit(frame);
    box->setObjectName(name);
    // Tab moves on to the next field instead of being typed into the text.
    box->setTabChangesFocus(true);
    box->setGeometry(PxRect(1920, top, frame->width() * 15 - 2070, height));
    box->setReadOnly(true);
    return box;
}

QString dateText(const core::Recordset &rs, const QString &field)
{
    return legacy::Format(rs.value(field));
}
} // namespace

frmClearPatient::frmClearPatient(QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    core::RegisterForm(this);
    setObjectName(QStringLiteral("frmClearPatient"));
    setWindowTitle(QStringLiteral("Clear Patient"));
    setModal(true);
    setFixedSize(core::PxSize(kWidth, kHeight));

    auto *heading = new QLabel(QStringLiteral("Clear Patient for Discharge"), this);
    heading->setObjectName(QStringLiteral("lblHeading"));
    QFont bold = heading->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 3);
    heading->setFont(bold);
    heading->setStyleSheet(QStringLiteral("color: #004000;"));
    heading->setGeometry(PxRect(120, 90, 6000, 420));

    QGroupBox *name = addFrame(this, QStringLiteral("fraName"), QStringLiteral("Patient's Name"),
                               QRect(120, 600, 4920, 1500));
    txtSname = addBox(name, QStringLiteral("txtSname"), QStringLiteral("Last Name "), 300);
    txtFname = addBox(name, QStringLiteral("txtFname"), QStringLiteral("First Name  "), 690);
    txtMname = addBox(name, QStringLiteral("txtMname"), QStringLiteral("Middle Name "), 1080);

    QGroupBox *hospital = addFrame(this, QStringLiteral("fraHospital"), QStringLiteral("Hospital Information"),
                                   QRect(120, 2220, 4920, 2280));
    txtHospNo = addBox(hospital, QStringLiteral("txtHospNo"), QStringLiteral("Hospital No."), 300);
    txtAdmNo = addBox(hospital, QStringLiteral("txtAdmNo"), QStringLiteral("Admission No."), 690);
    txtAdmDate = addBox(hospital, QStringLiteral("txtAdmDate"), QStringLiteral("Admission Date"), 1080);
    txtDoctor = addBox(hospital, QStringLiteral("txtDoctor"), QStringLiteral("Attending Doctor"), 1470);
    txtRoomNo = addBox(hospital, QStringLiteral("txtRoomNo"), QStringLiteral("Room No."), 1860);

    QGroupBox *notice = addFrame(this, QStringLiteral("fraNotice"), QStringLiteral("Notice Information"),
                                 QRect(5160, 600, 4920, 2520));
    txtNoticeDate = addBox(notice, QStringLiteral("txtNoticeDate"), QStringLiteral("Notice Date/Time "), 300);
    txtOrderDate = addBox(notice, QStringLiteral("txtOrderDate"), QStringLiteral("Order Date/Time "), 690);
    txtDischargeNurse = addBox(notice, QStringLiteral("txtDischargeNurse"), QStringLiteral("Discharge Nurse"), 1080);
    txtRemarks = addTextBox(notice, QStringLiteral("txtRemarks"), QStringLiteral("Remarks"), 1470, 900);

    QGroupBox *clearing = addFrame(this, QStringLiteral("fraClearing"), QStringLiteral("Clearing Information"),
                                   QRect(5160, 3240, 4920, 2520));
    txtClearedBy = addBox(clearing, QStringLiteral("txtClearedBy"), QStringLiteral("Cleared by:"), 300);
    txtClearDate = addBox(clearing, QStringLiteral("txtClearDate"), QStringLiteral("Cleared Date:"), 690);
    txtClearRemarks = addTextBox(clearing, QStringLiteral("txtClearRemarks"), QStringLiteral("Remarks"), 1080, 900);
    txtClearRemarks->setReadOnly(false);
    // At most 30 characters, typed or pasted.
    connect(txtClearRemarks, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = txtClearRemarks->toPlainText();
        if (text.size() <= kRemarksLength)
            return;
        // Setting the text fires textChanged once more; that inner call finds 30 characters and
        // returns, so the recursion ends there. With 35 characters the last 5 are dropped, even
        // when the new ones were typed in the middle.
        txtClearRemarks->setPlainText(text.left(kRemarksLength));
        // setPlainText puts the cursor at the start, so without this the next typed letter would
        // land in front of the text.
        txtClearRemarks->moveCursor(QTextCursor::End);
    });

    cmdSave = new QPushButton(QStringLiteral("&Save"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdSave->setGeometry(PxRect(kWidth - 3000, kHeight - 900, 1320, 450));
    // Keeps Enter in one of the line edits from pressing Save; the same holds for Ignore below.
    cmdSave->setAutoDefault(false);
    cmdIgnore = new QPushButton(QStringLiteral("&Ignore"), this);
    cmdIgnore->setObjectName(QStringLiteral("cmdIgnore"));
    cmdIgnore->setGeometry(PxRect(kWidth - 1560, kHeight - 900, 1320, 450));
    cmdIgnore->setAutoDefault(false);
    connect(cmdSave, &QPushButton::clicked, this, &frmClearPatient::save);
    connect(cmdIgnore, &QPushButton::clicked, this, &QDialog::reject);

    // The clearing remarks keep an apostrophe (stored as a grave accent).
    (new ui::KeyPreview(this))->keepApostrophes();
}

// Empties the boxes first, so nothing of an earlier notice remains when the read fails or finds no
// row. It is called before the window is shown and again by showCleared, so it must set the state
// of the buttons and the remarks for either outcome.
void frmClearPatient::Form_Load(const QString &idNum)
{
    m_idNum = idNum;
    for (QLineEdit *box : {txtSname, txtFname, txtMname, txtHospNo, txtAdmNo, txtAdmDate, txtDoctor, txtRoomNo,
                           txtNoticeDate, txtOrderDate, txtDischargeNurse, txtClearedBy, txtClearDate})
        box->clear();
    txtRemarks->clear();
    txtClearRemarks->clear();
    // Nothing to clear until a notice came back.
    cmdSave->setEnabled(false);
    try {
        const core::Recordset rs = data::ReadDischargeNoticePatient(idNum);
        if (rs.EOF_())
            return;
        txtSname->setText(rs.text(QStringLiteral("Lastname")));
        txtFname->setText(rs.text(QStringLiteral("FirstName")));
        txtMname->setText(rs.text(QStringLiteral("MiddleName")));
        txtHospNo->setText(rs.text(QStringLiteral("HospNum")));
        txtAdmNo->setText(rs.text(QStringLiteral("IdNum")));
        txtAdmDate->setText(dateText(rs, QStringLiteral("AdmDate")));
        txtDoctor->setText(rs.text(QStringLiteral("Doctor")));
        txtRoomNo->setText(rs.text(QStringLiteral("RoomID")));
        txtNoticeDate->setText(dateText(rs, QStringLiteral("Noticedate")));
        txtOrderDate->setText(dateText(rs, QStringLiteral("OrderedDate")));
        txtDischargeNurse->setText(rs.text(QStringLiteral("dischargenurse")));
        txtRemarks->setPlainText(rs.text(QStringLiteral("Remarks")));
        // No user stored yet: the box shows the signed-on user, whose code save will record, as
        // "(code) name". A stored user is shown by the bare UserID.
        if (rs.Fields(QStringLiteral("UserID")).isNull()) {
            const core::SessionUserInfo user = core::SessionUser();
            txtClearedBy->setText(QStringLiteral("(") + user.EmployeeCode + QStringLiteral(") ") + user.EmployeeName);
        } else {
            txtClearedBy->setText(rs.text(QStringLiteral("UserID")));
        }
        // The clear date alone decides whether the notice is still open. A null date unlocks the
        // remarks and Save; any other value locks both and turns Ignore into Close, as there is
        // nothing left to ignore.
        if (rs.Fields(QStringLiteral("ClearDate")).isNull()) {
            txtClearDate->setText(QStringLiteral("For clearing"));
            txtClearRemarks->setReadOnly(false);
            cmdSave->setEnabled(true);
            cmdIgnore->setText(QStringLiteral("&Ignore"));
        } else {
            txtClearDate->setText(dateText(rs, QStringLiteral("ClearDate")));
            txtClearRemarks->setPlainText(rs.text(QStringLiteral("ClearRemarks")));
            txtClearRemarks->setReadOnly(true);
            cmdSave->setEnabled(false);
            cmdIgnore->setText(QStringLiteral("&Close"));
        }
    } catch (const std::exception &) {
        modGlobals::ShowErrorMessage();
    }
}

void frmClearPatient::keyPressEvent(QKeyEvent *event)
{
    // Typed remarks are not dropped by a key: Ignore (or the close box) leaves.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// The button's state is the only record of whether the notice is open, so code that enables or
// disables cmdSave also changes what save will accept.
bool frmClearPatient::CanClear() const
{
    return cmdSave->isEnabled();
}

// The data call's count steers the end: above zero confirms and closes the window, zero means that
// nothing was open to clear any more. An exception keeps the window and the typed remarks for
// another try.
void frmClearPatient::save()
{
    if (!CanClear())
        return;
    QString remarks = txtClearRemarks->toPlainText();
    // One character takes the place of one, so the remarks stay within the 30-character limit.
    remarks.replace(QLatin1Char('\''), QChar(96));
    int cleared = 0;
    // Override cursors stack, so this one must be restored exactly once on either path, and before
    // a message box appears under a waiting cursor.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        cleared = data::ClearPatientForDischarge(txtAdmNo->text(), core::SessionUser().EmployeeCode, remarks);
    } catch (const std::exception &) {
        QApplication::restoreOverrideCursor();
        modGlobals::ShowErrorMessage();
        return;
    }
    QApplication::restoreOverrideCursor();
    // The notice was open when the window was filled, so a count of zero points to a clearing made
    // in the meantime. The number kept by Form_Load is used to read it again.
    if (cleared == 0) {
        showCleared(m_idNum);
        return;
    }
    core::MsgBox(QStringLiteral("Patient has been cleared for discharge."), core::vbInformation, kNotification);
    accept();
}

// After the message the reload replaces the typed remarks with the stored ones and shows who
// cleared the notice; the window stays open to be read.
void frmClearPatient::showCleared(const QString &idNum)
{
    core::MsgBox(QStringLiteral("This patient was already cleared for discharge."), core::vbInformation,
                 kNotification);
    Form_Load(idNum);
}

void frmClearPatient::Open()
{
    QWidget *owner = QApplication::activeWindow();
    // The window is a child of the active window, which would delete it if it were itself
    // destroyed during exec. The guarded pointer is then null, and deleting null does nothing.
    QPointer<frmClearPatient> window = new frmClearPatient(owner);
    // Filled before it is shown, so an error message about the read comes up ahead of the window.
    window->Form_Load(mainwindow::DischargeNoticeResult.IdNum);
    ui::CentreOnOwner(window);
    window->exec();
    delete window.data();
}

} // namespace adt
