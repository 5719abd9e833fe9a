/*
 * Builds a fixed modal dialog with a read-only patient header, and gives derived windows the
 * helpers to add captions, boxes and buttons. The constructor only creates widgets.
 * LoadHeaderAndRoom later fills the header from the shared patient state and uses the admission
 * number now shown there to look up the maintained room. OpenModal runs the derived window's
 * Form_Load first and shows the window only if that succeeds.
 */
#include "adt/MaintainedRoomWindow.h"

#include "components/clsPatientSearch.h"
#include "core/Database.h"
#include "core/FormRegistry.h"
#include "core/Globals.h"
#include "core/LegacyValues.h"
#include "core/Trim.h"
#include "core/Twips.h"
#include "ui/FixedPlace.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

namespace adt {

using core::PxRect;

namespace {
constexpr int kWidth = 6720;
}

MaintainedRoomWindow::MaintainedRoomWindow(const QString &name, const QString &caption, int heightTwips,
                                           QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint)
{
    core::RegisterForm(this);
    setObjectName(name);
    setWindowTitle(caption);
    setModal(true);
    setFixedSize(core::PxSize(kWidth, heightTwips));
    // Centred before it is first shown, and kept there.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    new ui::FixedPlace(this);

    fraPatient = new QGroupBox(this);
    fraPatient->setObjectName(QStringLiteral("fraPatient"));
    fraPatient->setGeometry(PxRect(120, 60, kWidth - 240, 1500));
    // Each box starts 60 twips after its caption: the name box is at 120 + 1320 + 60 = 1500 and
    // ends at 6240, inside the group's width of 6480. Captions sit 30 lower to line up with the
    // text.
    const auto header = [this](const QString &text, const QString &boxName, int left, int top, int captionWidth,
                               int boxWidth) {
        auto *label = new QLabel(text, fraPatient);
        label->setGeometry(PxRect(left, top + 30, captionWidth, 255));
        auto *box = new QLineEdit(fraPatient);
        box->setObjectName(boxName);
        box->setReadOnly(true);
        box->setFocusPolicy(Qt::NoFocus);
        // The values stand in white boxes, as entry boxes do.
        QPalette white = box->palette();
        white.setColor(QPalette::Base, Qt::white);
        box->setPalette(white);
        box->setGeometry(PxRect(left + captionWidth + 60, top, boxWidth, 315));
        return box;
    };
    txtPatientName = header(QStringLiteral("PATIENT NAME"), QStringLiteral("txtPatientName"), 120, 240, 1320, 4740);
    txtAdmDate = header(QStringLiteral("ADM DATE"), QStringLiteral("txtAdmDate"), 120, 660, 1320, 2700);
    txtHospNum = header(QStringLiteral("HOSP. #"), QStringLiteral("txtHospNum"), 120, 1080, 1320, 1500);
    txtAdmNum = header(QStringLiteral("ADM. #"), QStringLiteral("txtAdmNum"), 3240, 1080, 900, 1980);
}

QLabel *MaintainedRoomWindow::addCaption(const QString &caption, int left, int top, int width)
{
    auto *label = new QLabel(caption, this);
    label->setGeometry(PxRect(left, top + 30, width, 255));
    return label;
}

QLineEdit *MaintainedRoomWindow::addValueBox(const QString &name, int left, int top, int width, bool locked)
{
    auto *box = new QLineEdit(this);
    box->setObjectName(name);
    box->setReadOnly(locked);
    // A locked box also refuses the focus, so Tab passes over it to the controls that can be used.
    if (locked)
        box->setFocusPolicy(Qt::NoFocus);
    box->setGeometry(PxRect(left, top, width, 315));
    return box;
}

QPushButton *MaintainedRoomWindow::addButton(int index, const QString &caption, int left, int top)
{
    auto *button = new QPushButton(caption, this);
    button->setObjectName(QStringLiteral("cmdOption(%1)").arg(index));
    button->setGeometry(PxRect(left, top, 1800, 450));
    // Enter in the room box looks the room up; it never presses a button.
    button->setAutoDefault(false);
    // The index must be 0 or 1, as cmdOption has two places.
    cmdOption[index] = button;
    return button;
}

QString MaintainedRoomWindow::AdmissionNumber() const
{
    // Read back from the header box, so it has no number to give until LoadHeaderAndRoom has
    // filled it.
    return core::TrimBlanks(txtAdmNum->text());
}

MaintainedRoom MaintainedRoomWindow::LoadHeaderAndRoom()
{
    txtPatientName->setText(core::CurrentPatientName);
    if (components::PatientSearch) {
        const components::clsAdmission &admission = components::PatientSearch->Admission();
        txtAdmDate->setText(legacy::FormatDate(admission.AdmissionDate, QStringLiteral("mm/dd/yyyy hh:mm:ss AM/PM")));
        txtHospNum->setText(admission.HospitalNumber);
        txtAdmNum->setText(core::TrimBlanks(admission.IDNumber()));
    }
    // setText leaves the cursor at the end, which would scroll a long name out of view at its
    // start.
    for (QLineEdit *box : {txtPatientName, txtAdmDate, txtHospNum, txtAdmNum})
        box->setCursorPosition(0);

    MaintainedRoom room;
    // This must follow the filling of the header, because AdmissionNumber reads txtAdmNum.
    const core::Recordset rs =
        core::Db().OpenProc(QStringLiteral("STATION..sp_Nurse_Check_Maintained_Room"), {AdmissionNumber()});
    // No row means no open maintained room: found stays false and the other fields keep their
    // defaults.
    if (rs.EOF_())
        return room;
    room.found = true;
    room.OldRoomID = rs.text(QStringLiteral("OldRoomID"));
    room.Station = rs.text(QStringLiteral("Station"));
    room.RoomRate = rs.Fields(QStringLiteral("RoomRate")).toMoneyOr();
    return room;
}

void MaintainedRoomWindow::keyPressEvent(QKeyEvent *event)
{
    // QDialog closes on Escape, so the key is accepted here and not passed on; other keys keep
    // their usual handling.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace adt
