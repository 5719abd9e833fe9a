// The billing checklist of the case-rate discharge order: the frame, the
// load and the click. The grid is the only copy of the states while the
// window is open; the send stores the done items.

#include "dischargeorders/frmHBPSCaseRate.h"

#include "dischargeorders/OrderControls.h"

#include "core/Database.h"
#include "core/Globals.h"
#include "core/Trim.h"
#include "core/Twips.h"
#include "core/modSettings.h"
#include "ui/FlexGrid.h"

#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScopeGuard>

using core::PxRect;

namespace {

// The grid's columns, by position after the fixed column 0.
constexpr int kPictureCol = 1;
constexpr int kDescriptionCol = 2;
constexpr int kItemCol = frmHBPSCaseRate::CheckListItemCol;
constexpr int kStateCol = frmHBPSCaseRate::CheckListStateCol;
constexpr int kRowHeight = 280;

// Pictures of the image list.
constexpr int kUnchecked = 1;
constexpr int kChecked = 2;
constexpr int kCrossed = 3;

// Only the items 1 to 5 stand in the remarks while pending.
bool followsRemarks(int item)
{
    return item >= 1 && item <= 5;
}

} // namespace

void frmHBPSCaseRate::buildCheckListFrame()
{
    mshFlexCheckList = new ui::FlexGrid(fraCheckList);
    mshFlexCheckList->setObjectName(QStringLiteral("mshFlexCheckList"));
    mshFlexCheckList->setGeometry(PxRect(60, 240, 3975, 2685));
    mshFlexCheckList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(mshFlexCheckList, &ui::FlexGrid::Click, this, &frmHBPSCaseRate::mshFlexCheckList_Click);

    const auto message = [this](int index, const QString &text, const QRect &at) {
        lblMessage[index] = dischargeorders::OrderLabel(
            fraCheckList, qPrintable(QStringLiteral("lblMessage(%1)").arg(index)), text, at);
    };
    // The designed legend overlaps itself and the frame's foot: "LEGEND:" ends
    // where the pictures begin, the second picture sits below the first, and
    // "Pending" is as high as "Checked/Done".
    message(0, QStringLiteral("Guideline: Click on the item to Select/Unselect"), PxRect(120, 3090, 3855, 270));
    message(3, QStringLiteral("LEGEND:"), PxRect(120, 3435, 780, 315));
    message(1, QStringLiteral("Checked/Done"), PxRect(1200, 3435, 1695, 255));
    message(2, QStringLiteral("Pending"), PxRect(1200, 3675, 2355, 255));
    QPalette red = lblMessage[3]->palette();
    red.setColor(QPalette::WindowText, QColor(0xFF, 0, 0));
    lblMessage[3]->setPalette(red);

    const QRect legendAt[2] = {PxRect(900, 3390, 300, 270), PxRect(900, 3660, 300, 270)};
    const int legendPicture[2] = {kChecked, kCrossed};
    for (int i = 0; i < 2; ++i) {
        imgLegend[i] = new QLabel(fraCheckList);
        imgLegend[i]->setObjectName(QStringLiteral("imgLegend(%1)").arg(i));
        imgLegend[i]->setGeometry(legendAt[i]);
        imgLegend[i]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        imgLegend[i]->setPixmap(ImageList1.Picture(legendPicture[i]));
    }
}

void frmHBPSCaseRate::LoadBillingChecklist()
{
    if (!modSettings::IsAllowBillingCheckListEntry) {
        mshFlexCheckList->setEnabled(false);
        return;
    }
    fraCheckList->setEnabled(true);
    mshFlexCheckList->setEnabled(true);
    mshFlexCheckList->setRedraw(false);
    // Painting comes back also when the read fails and the load stops.
    const auto redraw = qScopeGuard([this] { mshFlexCheckList->setRedraw(true); });
    mshFlexCheckList->Clear();
    mshFlexCheckList->setCols(10);
    mshFlexCheckList->setRows(2);
    const int widths[] = {0, 300, 3400, 0, 0};
    for (int c = 0; c < 5; ++c)
        mshFlexCheckList->setColWidth(c, widths[c]);
    mshFlexCheckList->setDataSource(
        core::Db().OpenProc(QStringLiteral("STATION..sp_Nurse_Get_Patient_BillingCheckList"), {AdmissionNumber()}),
        ui::FlexGrid::Headings::Keep);

    ui::FlexGrid &g = *mshFlexCheckList;
    for (int r = 1; r < g.Rows(); ++r) {
        g.setCell(r, kPictureCol);
        g.setRowHeight(r, kRowHeight);
        const QString state = core::TrimBlanks(g.TextMatrix(r, kStateCol));
        if (state == QLatin1String("0")) {
            g.setCellPicture(r, kPictureCol, ImageList1.Picture(kUnchecked));
        } else if (state == QLatin1String("1")) {
            g.setCellPicture(r, kPictureCol, ImageList1.Picture(kCrossed));
            const int item = g.TextMatrix(r, kItemCol).toInt();
            // A stored notice's remarks stay as they are.
            if ((item == 4 || item == 5) && core::TrimBlanks(txtRemarks->toPlainText()).isEmpty())
                txtRemarks->setPlainText(core::TrimBlanks(g.TextMatrix(r, kDescriptionCol)));
        } else {
            g.setCellPicture(r, kPictureCol, ImageList1.Picture(kChecked));
        }
    }
}

void frmHBPSCaseRate::mshFlexCheckList_Click()
{
    ui::FlexGrid &g = *mshFlexCheckList;
    const int r = g.Row();
    // Only an item's row: not the blank below the rows, nor the empty row of
    // a checklist without items.
    if (g.MouseRow() < 1 || r < 1 || core::TrimBlanks(g.TextMatrix(r, kItemCol)).isEmpty())
        return;
    g.setRedraw(false);
    g.setCol(kPictureCol);
    const int item = g.TextMatrix(r, kItemCol).toInt();
    const QString description = core::TrimBlanks(g.TextMatrix(r, kDescriptionCol));
    QString remarks = txtRemarks->toPlainText();
    if (core::TrimBlanks(g.TextMatrix(r, kStateCol)) == QLatin1String("1")) {
        g.setTextMatrix(r, kStateCol, QStringLiteral("2"));
        g.setCellPicture(r, kPictureCol, ImageList1.Picture(kChecked));
        if (followsRemarks(item)) {
            // Exact letters only: the same words typed in other case stay.
            if (!description.isEmpty())
                remarks.remove(description, Qt::CaseSensitive);
            txtRemarks->setPlainText(core::TrimBlanks(remarks));
        }
    } else {
        g.setTextMatrix(r, kStateCol, QStringLiteral("1"));
        g.setCellPicture(r, kPictureCol, ImageList1.Picture(kCrossed));
        if (followsRemarks(item)) {
            remarks = core::TrimBlanks(remarks).isEmpty() ? description : remarks + QLatin1Char(' ') + description;
            txtRemarks->setPlainText(core::TrimBlanks(remarks));
        }
    }
    g.setRedraw(true);
}
