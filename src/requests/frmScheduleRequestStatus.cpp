/*
 * Lists the operating room schedule requests of the current station in a grid and lets the user
 * revoke one that is neither revoked nor confirmed. The constructor only builds the controls;
 * Load() must run to fill the grid, and it brings up the frame once there are requests. Clicking a
 * line enables Revoke, which checks the status, asks for confirmation, writes the change and loads
 * the list again. Cells are read by fixed column numbers, so the order of the columns ties the
 * loading, colouring and revoking together.
 */
#include "requests/frmScheduleRequestStatus.h"
#include "ui/StandardIcon.h"

#include "core/Globals.h"
#include "core/LegacyValues.h"
#include "core/MsgBox.h"
#include "core/Trim.h"
#include "core/Twips.h"
#include "core/modGlobals.h"
#include "requests/RevokeConfirmation.h"
#include "requests/orhemodata.h"
#include "ui/FlexGrid.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

using core::PxRect;
using core::TrimBlanks;

namespace {

// Builds the object name of a control array member: "cmdPending" and 1 give "cmdPending(1)".
QString indexed(const char *name, int index)
{
    return QString::fromLatin1(name) + QLatin1Char('(') + QString::number(index) + QLatin1Char(')');
}

// Widths and headings share one index, the grid column. Revoke() reads columns 6 to 9 by number
// and the colouring reads 8, so a change of order here has to be followed there and in the
// listing's fields.
const int kWidths[10] = {1, 2500, 2500, 2500, 2500, 1800, 1000, 1000, 1000, 500};
const char *const kHeaders[10] = {"",         "Patient",  "Procedure", "Surgeon", "Anesthesiologist",
                                  "Schedule", "Adm. No.", "Hosp. No.", "Status",  "Rec. No."};

} // namespace

frmScheduleRequestStatus::frmScheduleRequestStatus(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmScheduleRequestStatus"));
    setWindowTitle(QStringLiteral("List of OR Schedule Requests"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    setFixedSize(core::PxSize(12000, 5400));

    fraPendingRequest = new QGroupBox(this);
    fraPendingRequest->setObjectName(QStringLiteral("fraPendingRequest"));
    fraPendingRequest->setGeometry(PxRect(120, 60, 11760, 5220));
    // Hiding the frame hides everything inside it, so an empty first load shows no grid and no
    // buttons.
    fraPendingRequest->hide();

    mshflexPending = new ui::FlexGrid(fraPendingRequest);
    mshflexPending->setObjectName(QStringLiteral("mshflexPending"));
    mshflexPending->setGeometry(PxRect(120, 240, 11520, 4080));
    mshflexPending->setSelectionBehavior(QAbstractItemView::SelectRows);

    auto *mouse = new QLabel(fraPendingRequest);
    mouse->setObjectName(QStringLiteral("imgMouse"));
    mouse->setPixmap(ui::StandardIcon(QStyle::SP_ArrowUp).pixmap(24, 24));
    mouse->setGeometry(PxRect(120, 4440, 450, 450));
    auto *instruction = new QLabel(QStringLiteral("Click on the item to select request."), fraPendingRequest);
    instruction->setObjectName(QStringLiteral("lblInstruction"));
    instruction->setGeometry(PxRect(600, 4500, 3600, 300));

    auto *recCaption = new QLabel(QStringLiteral("Rec. No."), fraPendingRequest);
    recCaption->setObjectName(QStringLiteral("lblRecCaption"));
    recCaption->setGeometry(PxRect(4320, 4500, 900, 300));
    lblRecNum = new QLabel(fraPendingRequest);
    lblRecNum->setObjectName(QStringLiteral("lblRecNum"));
    lblRecNum->setGeometry(PxRect(5220, 4500, 2100, 300));

    cmdPending[1] = new QPushButton(QStringLiteral("&Revoke"), fraPendingRequest);
    cmdPending[1]->setObjectName(indexed("cmdPending", 1));
    cmdPending[1]->setGeometry(PxRect(8520, 4440, 1500, 420));
    cmdPending[1]->setEnabled(false);
    cmdPending[2] = new QPushButton(QStringLiteral("&Close"), fraPendingRequest);
    cmdPending[2]->setObjectName(indexed("cmdPending", 2));
    cmdPending[2]->setGeometry(PxRect(10140, 4440, 1500, 420));

    // Revoke becomes available only after a click on the grid, while the record label follows each
    // change of cell, by keyboard too.
    connect(mshflexPending, &ui::FlexGrid::Click, this, [this] { cmdPending[1]->setEnabled(true); });
    connect(mshflexPending, &ui::FlexGrid::EnterCell, this, &frmScheduleRequestStatus::updateRecordLabel);
    connect(cmdPending[1], &QPushButton::clicked, this, &frmScheduleRequestStatus::Revoke);
    connect(cmdPending[2], &QPushButton::clicked, this, &QDialog::reject);
}

void frmScheduleRequestStatus::Load()
{
    // Two rows are the heading and one blank line, so cell (1, 1) exists for the test below even
    // when nothing gets bound. A failed query leaves the grid in this state and goes on as an
    // empty list.
    mshflexPending->Clear();
    mshflexPending->setCols(10);
    mshflexPending->setRows(2);
    try {
        const core::Recordset rs = requests::orhemo::ListORScheduleRequests(core::StationCode);
        if (!rs.EOF_()) {
            mshflexPending->setDataSource(rs);
            fraPendingRequest->show();
        }
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
    }
    // Done after the binding so that these headings and widths are the ones that remain.
    for (int c = 0; c < 10; ++c) {
        mshflexPending->setColWidth(c, kWidths[c]);
        mshflexPending->setTextMatrix(0, c, QString::fromLatin1(kHeaders[c]));
    }
    // An empty patient cell on the first line, with no further lines, means there is nothing to
    // list. Three requests give four rows and keep the grid enabled.
    const bool empty = mshflexPending->TextMatrix(1, 1).isEmpty();
    if (empty && mshflexPending->Rows() <= 2) {
        mshflexPending->setRows(2);
        mshflexPending->setEnabled(false);
    } else {
        mshflexPending->setEnabled(true);
    }
    if (!empty && mshflexPending->Rows() > 1) {
        updateRecordLabel();
        ColorRequestStatus();
    }
    // The lines may have changed with the reload, so the user has to click one again before
    // revoking.
    cmdPending[1]->setEnabled(false);
}

void frmScheduleRequestStatus::ColorRequestStatus()
{
    // The colour reads the status as written; only the revoke trims it.
    const QColor revoked = modGlobals::ColorFromVb(0x000000FF);
    const QColor confirmed = modGlobals::ColorFromVb(0x00C00000);
    for (int r = 1; r < mshflexPending->Rows(); ++r) {
        const QString status = mshflexPending->TextMatrix(r, 8).toUpper();
        const QColor *colour = status == QLatin1String("REVOKED")     ? &revoked
                               : status == QLatin1String("CONFIRMED") ? &confirmed
                                                                      : nullptr;
        // The whole line takes the colour; a line with another status keeps the grid's own.
        if (colour)
            for (int c = 0; c < mshflexPending->Cols(); ++c)
                mshflexPending->setCellForeColor(r, c, *colour);
    }
}

void frmScheduleRequestStatus::updateRecordLabel()
{
    // Row 0 is the heading, so the row number is also the record number and the total is one less
    // than the rows: row 2 of 6 reads "2  out of  5".
    lblRecNum->setText(QString::number(mshflexPending->Row()) + QStringLiteral("  out of  ")
                       + QString::number(mshflexPending->Rows() - 1));
}

void frmScheduleRequestStatus::Revoke()
{
    // The row is fixed before any message opens, so the status checked and the keys sent come from
    // the same line.
    const int row = mshflexPending->Row();
    const QString status = TrimBlanks(mshflexPending->TextMatrix(row, 8));
    // Trimming and ignoring case make " Confirmed " match too. The message prints the word from
    // this list, not the cell's text.
    for (const char *refused : {"REVOKED", "CONFIRMED"}) {
        if (status.compare(QLatin1String(refused), Qt::CaseInsensitive) == 0) {
            core::MsgBox(QStringLiteral("Can't revoke this request! It is already been ") + QLatin1String(refused)
                             + QLatin1Char('.'),
                         core::vbExclamation, QStringLiteral("Notification"));
            return;
        }
    }
    const QString user = requests::ConfirmedRevoker(QStringLiteral("Are you sure to revoke  this request?"));
    // An empty user means the revoke was not confirmed, and nothing is written.
    if (user.isEmpty())
        return;
    try {
        // Columns 6, 7 and 9 are the admission, hospital and record numbers; the record number is
        // converted from text inside the try, so a standard exception there is reported as well.
        requests::orhemo::RevokeORScheduleRequest(mshflexPending->TextMatrix(row, 6), mshflexPending->TextMatrix(row, 7),
                                                  user, legacy::CLng(TrimBlanks(mshflexPending->TextMatrix(row, 9))));
    } catch (const std::exception &e) {
        // Confirmed or revoked meanwhile: show why and what the list is now.
        modGlobals::ShowErrorMessage(e);
        Load();
        return;
    }
    core::MsgBox(QStringLiteral("OR Schedule request successfully revoked."), core::vbExclamation,
                 QStringLiteral("Notification"));
    // Reading the list again shows the new status and its colour, and disables Revoke.
    Load();
}
