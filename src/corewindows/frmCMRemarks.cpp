/*
 * Shows the standard remarks in a grid and keeps the chosen text in SelectedRemarks for the caller
 * to read after exec(). Every showing first empties the last choice and queries the list again,
 * since the same object is reused. Double-click and Enter both lead to pick(), which stores the
 * text before it accepts; the close button and Escape reject.
 */
#include "corewindows/frmCMRemarks.h"
#include "ui/StandardIcon.h"

#include "core/Database.h"
#include "core/FormRegistry.h"
#include "core/modGlobals.h"
#include "ui/FlexGrid.h"
#include "core/Twips.h"

#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

using core::PxRect;

frmCMRemarks *frmCMRemarks::Instance()
{
    // The QPointer turns null if the dialog is ever destroyed, so the next call builds a new one
    // instead of returning a dangling pointer.
    static QPointer<frmCMRemarks> instance;
    if (!instance)
        instance = new frmCMRemarks;
    return instance;
}

frmCMRemarks::frmCMRemarks(QWidget *parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    core::RegisterForm(this);
    setObjectName(QStringLiteral("frmCMRemarks"));
    setModal(true);
    setFixedSize(core::PxSize(4200, 4500));
    setAutoFillBackground(true);

    lblDoctor = new QLabel(this);
    lblDoctor->setObjectName(QStringLiteral("lblDoctor"));
    lblDoctor->setGeometry(PxRect(120, 90, 3400, 330));
    QPalette red = lblDoctor->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    lblDoctor->setPalette(red);
    QFont bold = lblDoctor->font();
    bold.setBold(true);
    lblDoctor->setFont(bold);

    // The window has no frame and therefore no close box of its own; this button takes that place.
    imgLegend1 = new QToolButton(this);
    imgLegend1->setObjectName(QStringLiteral("imgLegend(1)"));
    imgLegend1->setToolTip(QStringLiteral("Exit"));
    imgLegend1->setIcon(ui::StandardIcon(QStyle::SP_DialogCloseButton));
    imgLegend1->setAutoRaise(true);
    imgLegend1->setGeometry(PxRect(3660, 60, 420, 390));
    connect(imgLegend1, &QToolButton::clicked, this, [this] { reject(); });

    mshFlexCMRemarks = new ui::FlexGrid(this);
    mshFlexCMRemarks->setObjectName(QStringLiteral("mshFlexCMRemarks"));
    mshFlexCMRemarks->setGeometry(PxRect(120, 480, 3960, 2700));
    mshFlexCMRemarks->setSelectionBehavior(QAbstractItemView::SelectRows);
    connect(mshFlexCMRemarks, &ui::FlexGrid::DblClick, this, &frmCMRemarks::pick);
    // Both Enter keys are handled, the main one (Key_Return) and the one on the number pad
    // (Key_Enter).
    connect(mshFlexCMRemarks, &ui::FlexGrid::KeyDown, this, [this](int key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            pick();
    });

    auto *frame = new QGroupBox(QStringLiteral("Important Message"), this);
    frame->setObjectName(QStringLiteral("fraMessage"));
    frame->setGeometry(PxRect(120, 3270, 3960, 1110));
    frame->setStyleSheet(QStringLiteral("QGroupBox { color: #006400; font-weight: bold; }"));
    auto *note = new QLabel(QStringLiteral("Double-click the list to select the CM Remark(s) or use the arrow keys "
                                           "Up/Down to choose then press Enter Key."),
                            frame);
    note->setWordWrap(true);
    note->setStyleSheet(QStringLiteral("color: #006400; font-weight: normal;"));
    auto *layout = new QVBoxLayout(frame);
    layout->addWidget(note);
}

// Clearing comes before loading, so a showing that ends without a pick, even after a failed load,
// hands back an empty text.
int frmCMRemarks::exec()
{
    SelectedRemarks.clear();
    LoadCMRemarks();
    return QDialog::exec();
}

void frmCMRemarks::LoadCMRemarks()
{
    ui::FlexGrid *g = mshFlexCMRemarks;
    try {
        g->Clear();
        g->setCols(3);
        g->setRows(2);
        // Width 0 hides the first column. The remark text that pick() reads is in column 2, the
        // widest, so a change in the procedure's column order has to be followed there.
        g->setColWidth(0, 0);
        g->setColWidth(1, 800);
        g->setColWidth(2, 2500);
        const core::Recordset rs = core::Db().OpenProc(QStringLiteral("STATION..sp_Nurse_Get_CMRemarks"), {6});
        if (rs.EOF_()) {
            // A disabled grid is also the signal for pick() that there is nothing to choose; a
            // later load with rows enables it again.
            g->setEnabled(false);
        } else {
            g->setDataSource(rs);
            g->setEnabled(true);
        }
        // Set after the query, so the heading stays blank if the first load fails.
        lblDoctor->setText(QStringLiteral("List of CM Remarks"));
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
    }
}

void frmCMRemarks::pick()
{
    ui::FlexGrid *g = mshFlexCMRemarks;
    // Row 0 is never picked: with the current row at 0 the call does nothing, with 3 it takes the
    // text of row 3.
    if (!g->isEnabled() || g->Row() < 1)
        return;
    SelectedRemarks = g->TextMatrix(g->Row(), 2);
    accept();
}
