/*
 * Lists the station's bill claim slips and prints the one the nurse double-clicks. Open builds the
 * dialog, fills the grid through Form_Load and runs it modally; the grid's DblClick signal leads
 * to PrintClaimSlip, which works on the grid's current row. That method validates the user, shows
 * the report and marks the slips printed, strictly in this order, because the mark needs both the
 * validated user and the viewer's answer. The user and the answer arrive through globals,
 * core::ValidatedUserID and modGlobals::LastViewerPrinted.
 */
#include "adt/frmClaimBillSLip.h"

#include "adt/clearancedata.h"
#include "core/FormRegistry.h"
#include "core/Globals.h"
#include "core/MsgBox.h"
#include "core/Trim.h"
#include "core/Twips.h"
#include "core/modGlobals.h"
#include "corewindows/frmTransaction_UserValidation.h"
#include "reports/modReports.h"
#include "ui/CentreOnOwner.h"
#include "ui/FlexGrid.h"
#include "ui/ImageButton.h"
#include "ui/KeyPreview.h"
#include "ui/StandardIcon.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QStyle>

namespace adt {

using core::PxRect;
using core::TrimBlanks;

namespace {
// Sizes are in twips and turned into pixels by PxSize and PxRect; at 15 twips to the pixel, 7500
// becomes 500.
constexpr int kWidth = 7500;
constexpr int kHeight = 5220;
// A width of 0 hides the column, so column 0 is not seen; the last width is only a minimum, raised
// in Form_Load.
constexpr int kColumnWidths[5] = {0, 800, 800, 2800, 800};
} // namespace

frmClaimBillSLip::frmClaimBillSLip(QWidget *parent) : QDialog(parent)
{
    core::RegisterForm(this);
    setObjectName(QStringLiteral("frmClaimBillSLip"));
    setWindowTitle(QStringLiteral("Print Bill Claim Slip"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    setFixedSize(core::PxSize(kWidth, kHeight));
    // Without tracking, move events come only while a button is held, and mouseMoveEvent could not
    // restore the buttons on a plain hover.
    setMouseTracking(true);

    auto *strip = new QLabel(this);
    strip->setObjectName(QStringLiteral("picHeader"));
    strip->setGeometry(PxRect(0, 0, kWidth, 600));
    strip->setStyleSheet(QStringLiteral("background: #E8F0E8;"));
    auto *picture = new QLabel(strip);
    picture->setObjectName(QStringLiteral("imgHeader"));
    picture->setPixmap(ui::StandardIcon(QStyle::SP_FileDialogDetailedView).pixmap(core::PxSize(360, 360)));
    picture->setGeometry(PxRect(120, 120, 360, 360));
    lblInfo = new QLabel(QStringLiteral("Print Bill Claim Slip"), strip);
    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    QFont bold = lblInfo->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 3);
    lblInfo->setFont(bold);
    lblInfo->setStyleSheet(QStringLiteral("color: #004000;"));
    lblInfo->setGeometry(PxRect(600, 90, 4800, 420));

    mshflexClaimBillSlip = new ui::FlexGrid(this);
    mshflexClaimBillSlip->setObjectName(QStringLiteral("mshflexClaimBillSlip"));
    mshflexClaimBillSlip->setEditTriggers(QAbstractItemView::NoEditTriggers);
    mshflexClaimBillSlip->setSelectionBehavior(QAbstractItemView::SelectRows);
    mshflexClaimBillSlip->setGeometry(PxRect(120, 720, kWidth - 240, 3120));
    connect(mshflexClaimBillSlip, &ui::FlexGrid::DblClick, this, &frmClaimBillSLip::PrintClaimSlip);

    lblNote = new QLabel(QStringLiteral("Note :  Double-click the item to print the bill claim slip."), this);
    lblNote->setObjectName(QStringLiteral("lblNote"));
    lblNote->setGeometry(PxRect(120, 3900, kWidth - 240, 255));

    for (int i = 0; i < 2; ++i) {
        Option[i] = ui::AddImageButton(this, QStringLiteral("imgOption(%1)").arg(i), QStringLiteral("lblExit(%1)").arg(i),
                                       i == 0 ? QStringLiteral("Close") : QStringLiteral("Save Discharge"),
                                       i == 0 ? kWidth - 1560 : kWidth - 3060, 4380);
        imgOption[i] = Option[i]->Image();
        lblExit[i] = Option[i]->Caption();
    }
    connect(Option[0], &ui::ImageButton::Click, this, &QDialog::reject);
    // The second button is kept hidden and does nothing.
    imgOption[1]->hide();
    lblExit[1]->hide();
    imgOption[1]->setEnabled(false);
    lblExit[1]->setEnabled(false);

    new ui::KeyPreview(this);
}

// Two rows are the grid's empty shape: the heading and one blank row. The grid is enabled only
// when slips came back, and PrintClaimSlip relies on that to ignore a double-click on the blank
// row.
void frmClaimBillSLip::Form_Load()
{
    ui::FlexGrid *grid = mshflexClaimBillSlip;
    grid->Clear();
    grid->setRows(2);
    grid->setCols(5);
    // Every way out, the error path included, must switch redrawing on again, or the grid would
    // stay frozen.
    grid->setRedraw(false);
    try {
        const core::Recordset rs = data::ReadClaimSlips(core::StationCode);
        grid->setDataSource(rs);
        grid->setCols(5);
        for (int c = 0; c < 5; ++c)
            grid->setColWidth(c, kColumnWidths[c]);
        // The slip's date and time shown whole.
        grid->setColWidth(4, qMax(kColumnWidths[4], grid->DateTimeWidth()));
        const bool any = rs.RecordCount() > 0;
        if (!any)
            grid->setRows(2);
        grid->setEnabled(any);
    } catch (const std::exception &) {
        grid->setRows(2);
        grid->setEnabled(false);
        grid->setRedraw(true);
        modGlobals::ShowErrorMessage();
        return;
    }
    grid->setRedraw(true);
}

// Column 1 holds the admission number, which is both the report's parameter and the key for the
// later mark. A disabled grid, the heading row or a blank number ends the call without a message.
void frmClaimBillSLip::PrintClaimSlip()
{
    ui::FlexGrid *grid = mshflexClaimBillSlip;
    const QString idNum = TrimBlanks(grid->TextMatrix(grid->Row(), 1));
    if (!grid->isEnabled() || grid->Row() < 1 || idNum.isEmpty())
        return;
    // The nested dialogs run their own event loops, in which this window may be destroyed; the
    // guarded pointer is tested after them before going on.
    QPointer<frmClaimBillSLip> self(this);
    try {
        // An empty validated user leads to the question: Yes goes round to the validation again,
        // any other answer gives up the print.
        for (;;) {
            frmTransaction_UserValidation::Instance()->exec();
            if (!self)
                return;
            if (!TrimBlanks(core::ValidatedUserID).isEmpty())
                break;
            if (core::MsgBox(QStringLiteral("Invalid User Login! \r\nAre you sure you want to print this bill claim slip?"),
                             core::vbYesNo | core::vbQuestion, QStringLiteral("Confirmation")) != core::vbYes)
                return;
        }
        // Copied before the viewer opens, so the mark carries the user who was validated for this
        // print.
        const QString userId = TrimBlanks(core::ValidatedUserID);
        modGlobals::OpenReport(QCoreApplication::applicationDirPath() + QStringLiteral("\\Reports\\Bill_Claim_Slip.rpt"),
                               {idNum});
        modGlobals::ShowReport(false, QStringLiteral("Print Bill Claim Slip"), false, true);
        // A viewer closed without printing leaves the slips unmarked, so they can be printed
        // later.
        if (!self || !modGlobals::LastViewerPrinted)
            return;
        data::MarkClaimSlipsPrinted(idNum, userId);
    } catch (const std::exception &) {
        modGlobals::ShowErrorMessage();
    }
}

void frmClaimBillSLip::mouseMoveEvent(QMouseEvent *event)
{
    Option[0]->Restore();
    Option[1]->Restore();
    QDialog::mouseMoveEvent(event);
}

void frmClaimBillSLip::keyPressEvent(QKeyEvent *event)
{
    // Only its Close button leaves the window.
    if (event->key() == Qt::Key_Escape) {
        // QDialog would reject on Escape; accepting the event here keeps it from getting that far.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmClaimBillSLip::Open()
{
    QPointer<frmClaimBillSLip> window = new frmClaimBillSLip;
    window->Form_Load();
    ui::CentreOnOwner(window);
    window->exec();
    delete window.data();
}

} // namespace adt
