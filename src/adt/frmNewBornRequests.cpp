/*
 * Lists newborn admission requests in a modal window and lets a validated user revoke one that is
 * still pending. The search, date and header handlers feed one shared path: a query result becomes
 * coloured list rows, which are sorted again if the list was already sorted. Each row keeps its
 * request's idnum in a hidden column, and revoking reads the idnum and status back from the
 * selected row. A status of R means revoked and Y admitted; other values are shown as pending.
 * Form_Load has to run before the window is shown, because it puts the server's date in the
 * picker.
 */
#include "adt/frmNewBornRequests.h"

#include "adt/NewBornData.h"
#include "core/Database.h"
#include "core/FormRegistry.h"
#include "core/Globals.h"
#include "core/LegacyValues.h"
#include "core/MsgBox.h"
#include "core/Trim.h"
#include "core/Twips.h"
#include "core/modGlobals.h"
#include "corewindows/frmTransaction_UserValidation.h"
#include "ui/CaptionFit.h"
#include "ui/ListView.h"
#include "ui/modLVSort.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

#include <functional>

namespace adt {

using core::PxRect;
using core::TrimBlanks;

namespace {
const QString kNotificationDot = QStringLiteral("Notification.");
const QString kCantProceed = QStringLiteral("Can't proceed with this transaction.");
// The legend swatches and the list rows share these colours, so a change here keeps the two in
// step.
const QColor kRevoked(0xFF, 0x00, 0x00);
const QColor kAdmitted(0x00, 0x00, 0xC0);
// Header items keep the name of their sort picture under this role, because an icon cannot be read
// back to tell which way the column was last sorted.
constexpr int kPictureRole = Qt::UserRole + 1;

// Selects the query in loadRows. The two name filters use the search box, the two day filters take
// no input and ByDate reads the picker.
enum Filter { ByName, ByMother, Today, Yesterday, ByDate };

struct ColumnSpec {
    const char *heading;
    int width;
};
// The order is a contract: loadRows supplies its texts in this sequence, and the column constants
// are one higher than the index used on an item, so Status - 1 finds the status text. Moving an
// entry means changing all three places.
constexpr ColumnSpec kColumns[] = {{"New Born", 2500}, {"Birthdate/Admission Date", 2400}, {"Mother", 2500},
                                   {"Father", 2500},   {"Sex", 500},                       {"Weight", 1000},
                                   {"Status", 800},    {"IDNum", 0}};

// The header's sort pictures: "down" an ascending, "up" a descending order.
QIcon sortPicture(bool down)
{
    QPixmap pm(12, 12);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x40, 0x40, 0x40));
    // Pixmap y grows downward, so the tip at y = 9 below a base at y = 3 points down; the other
    // triangle swaps the two values.
    const QPolygonF down_ = {QPointF(1, 3), QPointF(11, 3), QPointF(6, 9)};
    const QPolygonF up_ = {QPointF(1, 9), QPointF(11, 9), QPointF(6, 3)};
    p.drawPolygon(down ? down_ : up_);
    return QIcon(pm);
}

// Anything but Y gets the revoked wording, so callers must rule out a pending status first.
void showCantProceed(const QString &status)
{
    if (status == QLatin1String("Y"))
        core::MsgBox(kCantProceed + QStringLiteral(" \r\n\r\nPatient is already admitted. Please coordinate with "
                                                   "Admitting department."),
                     core::vbCritical, kNotificationDot);
    else
        core::MsgBox(kCantProceed + QStringLiteral("\r\n\r\nAdmission request is already revoked."), core::vbCritical,
                     kNotificationDot);
}
} // namespace

frmNewBornRequests::frmNewBornRequests(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    core::RegisterForm(this);
    setObjectName(QStringLiteral("frmNewBornRequests"));
    setWindowTitle(QStringLiteral("New Born Admission Requests"));
    setModal(true);

    Label1 = new QLabel(QStringLiteral("Enter search key:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(PxRect(120, 180, 1560, 255));
    txtSearch = new QLineEdit(this);
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    txtSearch->setGeometry(PxRect(1740, 150, 4200, 315));
    cmdSearch = new QPushButton(QStringLiteral("Search"), this);
    cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
    cmdSearch->setGeometry(PxRect(6060, 120, 1200, 375));
    Option1 = new QRadioButton(QStringLiteral("New Born Name"), this);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option1->setGeometry(PxRect(1740, 600, 1860, 315));
    Option1->setChecked(true);
    Option2 = new QRadioButton(QStringLiteral("Mother Name"), this);
    Option2->setObjectName(QStringLiteral("Option2"));
    Option2->setGeometry(PxRect(3720, 600, 1860, 315));

    Frame1 = new QGroupBox(QStringLiteral("Advance Search Options"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(PxRect(7560, 60, 4920, 1200));
    Command1 = new QPushButton(QStringLiteral("Today"), Frame1);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(PxRect(120, 300, 1200, 375));
    Command2 = new QPushButton(QStringLiteral("Yesterday"), Frame1);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setGeometry(PxRect(1440, 300, 1200, 375));
    dtDate = new QDateEdit(Frame1);
    dtDate->setObjectName(QStringLiteral("dtDate"));
    dtDate->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    dtDate->setGeometry(PxRect(120, 750, 1560, 345));
    cmdSearchBydate = new QPushButton(QStringLiteral("Search by Date"), Frame1);
    cmdSearchBydate->setObjectName(QStringLiteral("cmdSearchBydate"));
    cmdSearchBydate->setGeometry(PxRect(1800, 735, 1800, 375));

    Label2 = new QLabel(QStringLiteral("Click on column header to sort by selected column"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(PxRect(120, 1320, 6000, 255));

    lvwAdmRequests = new ui::ListView(this);
    lvwAdmRequests->setObjectName(QStringLiteral("lvwAdmRequests"));
    lvwAdmRequests->setGeometry(PxRect(120, 1620, 12360, 5280));
    // The headings must exist before the ID column can be hidden and before header pictures are
    // set.
    for (const ColumnSpec &c : kColumns)
        lvwAdmRequests->AddColumnHeader(QString::fromLatin1(c.heading), c.width);
    // Hidden from the user, but the text stays in each item, where Revoke takes the request's
    // idnum from it.
    lvwAdmRequests->setColumnHidden(IDNum - 1, true);

    // Texts and swatches are paired by index. Each pair sits 1560 units right of the last: for i =
    // 2 the swatch starts at 3240 and its text at 3540, leaving 60 units after the 240-wide
    // swatch.
    const char *const legends[3] = {"Pending", "Revoked", "Admitted"};
    const QColor swatches[3] = {Qt::black, kRevoked, kAdmitted};
    for (int i = 0; i < 3; ++i) {
        shpLegend[i] = new QLabel(this);
        shpLegend[i]->setObjectName(QStringLiteral("shpLegend(%1)").arg(i));
        shpLegend[i]->setGeometry(PxRect(120 + i * 1560, 7080, 240, 240));
        shpLegend[i]->setStyleSheet(QStringLiteral("background-color: %1;").arg(swatches[i].name()));
        lblLegend[i] = new QLabel(QString::fromLatin1(legends[i]), this);
        lblLegend[i]->setObjectName(QStringLiteral("lblLegend(%1)").arg(i));
        lblLegend[i]->setGeometry(PxRect(420 + i * 1560, 7065, 1080, 255));
    }

    cmdRevoke = new QPushButton(QStringLiteral("Revoke"), this);
    cmdRevoke->setObjectName(QStringLiteral("cmdRevoke"));
    cmdRevoke->setGeometry(PxRect(9540, 7020, 1400, 450));
    cmdClose = new QPushButton(QStringLiteral("Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setGeometry(PxRect(11080, 7020, 1400, 450));
    // QDialog buttons are auto-default, so Enter in another field could press one of them. Turning
    // this off leaves Enter to the search box's own handling in eventFilter.
    for (QPushButton *b : findChildren<QPushButton *>())
        b->setAutoDefault(false);
    setFixedSize(core::PxSize(12600, 7620));

    connect(cmdSearch, &QPushButton::clicked, this, &frmNewBornRequests::Search);
    connect(Command1, &QPushButton::clicked, this, [this] { loadRows(Today); });
    connect(Command2, &QPushButton::clicked, this, [this] { loadRows(Yesterday); });
    connect(cmdSearchBydate, &QPushButton::clicked, this, [this] { loadRows(ByDate); });
    connect(lvwAdmRequests, &ui::ListView::ColumnClick, this, &frmNewBornRequests::ColumnClick);
    connect(cmdRevoke, &QPushButton::clicked, this, &frmNewBornRequests::Revoke);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);

    // The filter goes on the window and on every child existing at this point, since a key press
    // reaches the focused widget first. A widget created after this loop would not be covered.
    installEventFilter(this);
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
    ui::FitCaptions(this);
}

// Takes the day from the server rather than the workstation. If the read fails, the error is shown
// and the window can still open, with the picker keeping the date it had.
void frmNewBornRequests::Form_Load()
{
    try {
        modGlobals::GetServerDate();
        dtDate->setDate(core::ServerDate.date());
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
    }
}

// Centres on the first showing only, so a window the user has moved is not pulled back if it is
// shown again. The fixed size set in the constructor makes rect() reliable here.
void frmNewBornRequests::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_centred)
        return;
    m_centred = true;
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

// Returning true swallows the key and returning false lets it go on to its widget. Escape is
// stopped because QDialog would otherwise close on it. In the search box a typed apostrophe is
// dropped, and Enter runs the search and goes no further.
bool frmNewBornRequests::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    // No key leaves this window: Close does.
    if (key->key() == Qt::Key_Escape)
        return true;
    if (watched == txtSearch) {
        if (key->text() == QLatin1String("'"))
            return true;
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            Search();
            return true;
        }
    }
    return false;
}

// Only a completely empty box is refused; blanks count as a key. The key itself is not passed on,
// as loadRows reads the box again.
void frmNewBornRequests::Search()
{
    if (txtSearch->text().isEmpty()) {
        core::MsgBox(QStringLiteral("Please enter search key to filter results."), core::vbInformation,
                     kNotificationDot);
        return;
    }
    loadRows(Option1->isChecked() ? ByName : ByMother);
}

// Clears the list before querying, so a failed or empty search leaves no rows from the previous
// one. An empty result returns early and skips the sort; after an error, control still reaches it
// with whatever rows were added.
void frmNewBornRequests::loadRows(int filter)
{
    lvwAdmRequests->ClearListItems();
    try {
        const QString key = txtSearch->text();
        core::Recordset rs;
        switch (filter) {
        case ByName: rs = data::NewBornRequestsByName(key); break;
        case ByMother: rs = data::NewBornRequestsByMother(key); break;
        case Today: rs = data::NewBornRequestsToday(); break;
        case Yesterday: rs = data::NewBornRequestsYesterday(); break;
        default: rs = data::NewBornRequestsOn(dtDate->date()); break;
        }
        if (rs.EOF_()) {
            core::MsgBox(QStringLiteral("No record found based on key entered."), core::vbInformation,
                         kNotificationDot);
            return;
        }
        for (; !rs.EOF_(); rs.MoveNext()) {
            // A null date becomes an empty cell instead of being formatted.
            const QVariant when = rs.value(QStringLiteral("admissiondatetime"));
            const QString status = rs.text(QStringLiteral("status"));
            // The first text joins the names as "last, first middle". With no middle name it ends
            // in a blank, which Revoke trims before quoting the name.
            QTreeWidgetItem *item = lvwAdmRequests->AddListItem(
                rs.text(QStringLiteral("lastname")) + QStringLiteral(", ") + rs.text(QStringLiteral("firstname")) +
                    QLatin1Char(' ') + rs.text(QStringLiteral("middlename")),
                {when.isNull() ? QString() : legacy::Format(when), rs.text(QStringLiteral("nameofmother")),
                 rs.text(QStringLiteral("nameoffather")), rs.text(QStringLiteral("gender")),
                 rs.text(QStringLiteral("weight")) + QLatin1Char(' ') + rs.text(QStringLiteral("weightunit")), status,
                 rs.text(QStringLiteral("idnum"))});
            // R gives red, Y gives blue, and any other status, including an empty one, gives
            // black. The colour is then set cell by cell, since an item's foreground belongs to a
            // column.
            const QColor colour = status == QLatin1String("R")   ? kRevoked
                                  : status == QLatin1String("Y") ? kAdmitted
                                                                 : QColor(Qt::black);
            for (int c = 0; c < lvwAdmRequests->columnCount(); ++c)
                item->setForeground(c, colour);
        }
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
    }
    // A sorted list stays sorted by its column when it is loaded again.
    if (lvwAdmRequests->Sorted()) {
        // SortKey counts from 0 and SortListView from 1, so key 0 becomes column 1. The birth
        // column passes a different type argument from the others, here and in ColumnClick, and
        // the two calls must agree or a reload would reorder the rows.
        const int column = lvwAdmRequests->SortKey() + 1;
        modLVSort::SortListView(lvwAdmRequests, qint16(column), lvwAdmRequests->SortOrder(),
                                column == BirthDate ? 2 : 0);
    }
}

// Returns an empty string for a column without a picture, which ColumnClick treats as not yet
// sorted.
QString frmNewBornRequests::SortPicture(int column) const
{
    return lvwAdmRequests->headerItem()->data(column - 1, kPictureRole).toString();
}

// Writes the stored name and the icon together so they cannot disagree; an empty key removes both.
void frmNewBornRequests::setSortPicture(int column, const QString &key)
{
    QTreeWidgetItem *header = lvwAdmRequests->headerItem();
    header->setData(column - 1, kPictureRole, key);
    header->setIcon(column - 1, key.isEmpty() ? QIcon() : sortPicture(key == QLatin1String("down")));
}

// Pictures on the other columns are cleared first, so a column returned to later starts ascending
// again. Repeated clicks on one column alternate: the first stores "down" and sorts with order 0,
// the second finds "down", stores "up" and sorts with order 1. The ID column clears the pictures
// but does not sort.
void frmNewBornRequests::ColumnClick(int column)
{
    for (int c = NewBorn; c <= IDNum; ++c)
        if (c != column)
            setSortPicture(c, QString());
    if (column == IDNum)
        return;
    const bool descending = SortPicture(column) == QLatin1String("down");
    setSortPicture(column, descending ? QStringLiteral("up") : QStringLiteral("down"));
    modLVSort::SortListView(lvwAdmRequests, qint16(column), descending ? 1 : 0, column == BirthDate ? 2 : 0);
}

void frmNewBornRequests::Revoke()
{
    QTreeWidgetItem *item = lvwAdmRequests->currentItem();
    if (!item)
        return;
    // The texts are copied now because the item is not used again once the dialogs below start
    // running their own event loops.
    const QString status = item->text(Status - 1);
    const QString idNum = item->text(IDNum - 1);
    const QString name = TrimBlanks(item->text(NewBorn - 1));
    if (status == QLatin1String("R") || status == QLatin1String("Y")) {
        showCantProceed(status);
        return;
    }
    // exec() and the message boxes process events, during which this window could be destroyed.
    // The guarded pointer turns null in that case, and it is checked before members are used
    // again.
    QPointer<frmNewBornRequests> self(this);
    frmTransaction_UserValidation::setPostOrCancel(1);
    frmTransaction_UserValidation::Instance()->exec();
    if (!self)
        return;
    // Copies the shared validation results before another dialog opens. A blank user ID means
    // nobody was validated, and the revocation ends without a message.
    const QString userId = core::ValidatedUserID;
    const QString reason = core::ValidationRemark;
    if (TrimBlanks(userId).isEmpty())
        return;
    if (core::MsgBox(QStringLiteral("Are you sure you want to revoke admission request for ") + name +
                         QStringLiteral("?"),
                     core::vbYesNo, QStringLiteral("Revoke?")) != core::vbYes)
        return;
    bool revoked = false;
    try {
        // Opened only after the user has confirmed, so no transaction is held while a dialog
        // waits. The status change and its log entry share it, and commit is reached only if the
        // request was revoked and the log write did not throw.
        core::Transaction transaction(core::Db());
        revoked = data::RevokeNewBornRequest(idNum);
        if (revoked) {
            modGlobals::WriteStationLog(idNum, QStringLiteral("REVOKED NEW BORN ADMISSION REQUEST: ") + reason, userId,
                                        QStringLiteral("DRAV"));
            transaction.commit();
        }
    } catch (const std::exception &e) {
        if (self)
            modGlobals::ShowErrorMessage(e);
        return;
    }
    if (!self)
        return;
    if (!revoked) {
        // Admitted or revoked elsewhere since the list was read.
        QString stored;
        try {
            stored = data::ReadNewBornRequestStatus(idNum).toString();
        } catch (const std::exception &e) {
            modGlobals::ShowErrorMessage(e);
            return;
        }
        // The list row may be out of date, so the message follows the stored status: Y reports an
        // admission, and anything else is reported as already revoked.
        showCantProceed(stored == QLatin1String("Y") ? stored : QStringLiteral("R"));
    } else {
        core::MsgBox(QStringLiteral("You successfully revoked new born admission request."), core::vbInformation,
                     kNotificationDot);
    }
    if (!self)
        return;
    // Search returns before loading when the box is empty, so clearing here keeps the row with its
    // old status from staying on view.
    lvwAdmRequests->ClearListItems();
    Search();
}

// Each call builds a new parentless window, so it must be disposed of here. The guarded pointer
// skips that if the window was already destroyed while exec() ran.
void frmNewBornRequests::Open()
{
    QPointer<frmNewBornRequests> window = new frmNewBornRequests;
    window->Form_Load();
    window->exec();
    if (window)
        window->deleteLater();
}

} // namespace adt
