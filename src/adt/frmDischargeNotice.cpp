/*
 * Lists the discharge notices in a modal window and hands the chosen admission number back to the
 * main window. Open builds the window, fills it through Form_Load, runs it and deletes it;
 * Form_Load has to come before exec, as the constructor leaves the list and the legend pictures
 * empty. Select stores the number and accepts, while any other way of closing erases it in done.
 * Both ways end in handBack, which publishes the result and restarts the notice monitor once per
 * window.
 */
#include "adt/frmDischargeNotice.h"

#include "adt/clearancedata.h"
#include "core/FormRegistry.h"
#include "core/LegacyValues.h"
#include "core/Twips.h"
#include "core/modGlobals.h"
#include "mainwindow/Assets.h"
#include "mainwindow/mdiOrMenu.h"
#include "ui/CentreOnOwner.h"
#include "ui/KeyPreview.h"
#include "ui/ListView.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace adt {

using core::PxRect;

namespace {
// In twips, which PxSize and PxRect turn into pixels: at 96 dpi, 15 twips make one pixel and the
// window is 660 by 372.
constexpr int kWidth = 9900;
constexpr int kHeight = 5580;

// A picture that cannot be loaded is replaced by a 16 by 16 pixmap, so list rows and legend keep
// the room for an icon.
QPixmap asset(const QString &name)
{
    QPixmap picture(mainwindow::AssetPath(name));
    return picture.isNull() ? QPixmap(16, 16) : picture;
}
} // namespace

QPixmap frmDischargeNotice::ClearPicture()
{
    return asset(QStringLiteral("discharge-notice-clear.png"));
}

QPixmap frmDischargeNotice::OpenPicture()
{
    return asset(QStringLiteral("discharge-notice-open.png"));
}

frmDischargeNotice::frmDischargeNotice(QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    core::RegisterForm(this);
    setObjectName(QStringLiteral("frmDischargeNotice"));
    setWindowTitle(QStringLiteral("Discharge Notice"));
    setModal(true);
    setFixedSize(core::PxSize(kWidth, kHeight));

    lvwRequest = new ui::ListView(this);
    lvwRequest->setObjectName(QStringLiteral("lvwRequest"));
    lvwRequest->setGeometry(PxRect(120, 120, kWidth - 240, kHeight - 1020));

    auto *legend = new QLabel(QStringLiteral("Legend:"), this);
    legend->setGeometry(PxRect(120, kHeight - 750, 900, 300));
    imgClear = new QLabel(this);
    imgClear->setObjectName(QStringLiteral("imgClear"));
    imgClear->setGeometry(PxRect(1080, kHeight - 750, 300, 300));
    auto *cleared = new QLabel(QStringLiteral("Cleared"), this);
    cleared->setGeometry(PxRect(1440, kHeight - 750, 1200, 300));
    imgOpen = new QLabel(this);
    imgOpen->setObjectName(QStringLiteral("imgOpen"));
    imgOpen->setGeometry(PxRect(2700, kHeight - 750, 300, 300));
    auto *open = new QLabel(QStringLiteral("Not Cleared"), this);
    open->setGeometry(PxRect(3060, kHeight - 750, 1500, 300));

    cmdSelect = new QPushButton(QStringLiteral("&Select"), this);
    cmdSelect->setObjectName(QStringLiteral("cmdSelect"));
    cmdSelect->setGeometry(PxRect(kWidth - 3000, kHeight - 810, 1320, 420));
    // Without this, Return in the dialog could press a button the user did not choose.
    cmdSelect->setAutoDefault(false);
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setGeometry(PxRect(kWidth - 1560, kHeight - 810, 1320, 420));
    cmdClose->setAutoDefault(false);
    connect(cmdSelect, &QPushButton::clicked, this, &frmDischargeNotice::select);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);

    auto *keys = new ui::KeyPreview(this);
    keys->onEscape([this] { reject(); });
}

frmDischargeNotice::~frmDischargeNotice()
{
    // Covers a window deleted without passing through done, which would otherwise leave the notice
    // monitor stopped. After a normal close the call does nothing.
    handBack();
}

void frmDischargeNotice::Form_Load()
{
    m_idNum.clear();
    m_valid = false;
    // Override cursors are stacked in Qt, so each way out must restore exactly once. The error
    // path does so before its message, which then appears with the normal cursor.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        core::Recordset rs = data::ReadDischargeNotices();
        lvwRequest->ClearColumnHeaders();
        lvwRequest->AddColumnHeader(QStringLiteral("Patient"), 3000);
        lvwRequest->AddColumnHeader(QStringLiteral("Room"), 1440);
        lvwRequest->AddColumnHeader(QStringLiteral("Adm. #"), 1440);
        lvwRequest->AddColumnHeader(QStringLiteral("Discharge Nurse"), 1440);
        lvwRequest->AddColumnHeader(QStringLiteral("Notice Time"), 2100);
        lvwRequest->ClearListItems();
        const QPixmap clear = ClearPicture();
        const QPixmap open = OpenPicture();
        for (; !rs.EOF_(); rs.MoveNext()) {
            // The order of the values must match the headers above: patient is column 0, room 1
            // and admission number 2. select() reads the number from column 2.
            QTreeWidgetItem *item = lvwRequest->AddListItem(
                rs.text(QStringLiteral("Patientname")),
                {rs.text(QStringLiteral("RoomID")), rs.text(QStringLiteral("IdNum")),
                 rs.text(QStringLiteral("dischargenurse")), legacy::Format(rs.value(QStringLiteral("Noticedate")))});
            // A notice counts as cleared as soon as it has a ClearDate, whatever the date is.
            const bool cleared = !rs.Fields(QStringLiteral("ClearDate")).isNull();
            item->setIcon(0, cleared ? clear : open);
            item->setData(0, Qt::UserRole, cleared ? QStringLiteral("clear") : QStringLiteral("open"));
        }
    } catch (const std::exception &) {
        QApplication::restoreOverrideCursor();
        modGlobals::ShowErrorMessage();
        imgClear->setPixmap(ClearPicture());
        imgOpen->setPixmap(OpenPicture());
        return;
    }
    QApplication::restoreOverrideCursor();
    imgClear->setPixmap(ClearPicture());
    imgOpen->setPixmap(OpenPicture());
}

void frmDischargeNotice::select()
{
    QTreeWidgetItem *item = lvwRequest->currentItem();
    // A row can be current without being selected, so both are tested. With nothing selected the
    // button does nothing and the window stays open.
    if (!item || !item->isSelected())
        return;
    // Number and flag must be set before accept(), because accept() runs done, which hands them
    // over at once.
    m_idNum = item->text(2);
    m_valid = true;
    accept();
}

void frmDischargeNotice::done(int result)
{
    // Qt brings the close button, Escape and "&Close" here as a rejection, so a number from an
    // earlier choice cannot be handed back.
    if (result != QDialog::Accepted) {
        m_idNum.clear();
        m_valid = false;
    }
    QDialog::done(result);
    handBack();
}

void frmDischargeNotice::handBack()
{
    // Both done and the destructor call this. The guard stops the second call from writing the
    // result again and restarting the monitor twice.
    if (m_handedBack)
        return;
    m_handedBack = true;
    // The result is in place before the monitor starts, so whatever the monitor triggers finds
    // this window's choice.
    mainwindow::DischargeNoticeResult = {m_valid, m_idNum};
    mainwindow::EnableDischargeNoticeMonitor();
}

void frmDischargeNotice::Open()
{
    // The active window is the parent and may delete this window during exec. The pointer is then
    // null, and deleting null does nothing.
    QPointer<frmDischargeNotice> window = new frmDischargeNotice(QApplication::activeWindow());
    window->Form_Load();
    ui::CentreOnOwner(window);
    window->exec();
    delete window.data();
}

} // namespace adt
