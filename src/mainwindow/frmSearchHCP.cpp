/*
 * Shows home care plans in a grid and copies the chosen one into the boxes of the sheet that
 * opened the picker. prepare() runs the single query, using the station code and whatever the
 * sheet has put into txtSearchStr, so that text must be set before the picker opens. The same
 * column order is shared by the query, applyLayout() and Pick(): a change to one of them has to be
 * made in the others. Errors of the query are shown here and do not reach the opener.
 */
#include "mainwindow/frmSearchHCP.h"

#include "core/FormRegistry.h"
#include "core/Globals.h"
#include "core/Trim.h"
#include "core/Twips.h"
#include "core/modGlobals.h"
#include "mainwindow/frmSearchData.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <iterator>

using core::PxRect;

namespace {
constexpr int kWidth = 8490;
constexpr int kHeight = 6900;
// Code, description, status, then the five hidden texts a pick takes.
constexpr int kWidths[] = {80, 0, 5200, 3000, 0, 0, 0, 0, 0};

// Widens the grid to at least nine columns, because Pick() reads up to column 8, and then sets
// widths and captions. A grid that already has more columns keeps them. The code in column 1 has
// width 0 like the texts in columns 4 to 8, so the user sees only description and status.
void applyLayout(ui::FlexGrid *grid)
{
    if (grid->Cols() < int(std::size(kWidths)))
        grid->setCols(int(std::size(kWidths)));
    for (int c = 0; c < int(std::size(kWidths)); ++c)
        grid->setColWidth(c, kWidths[c]);
    grid->setTextMatrix(0, 1, QStringLiteral("Code"));
    grid->setTextMatrix(0, 2, QStringLiteral("Description"));
    grid->setTextMatrix(0, 3, QStringLiteral("Status"));
}

} // namespace

frmSearchHCP::frmSearchHCP(QWidget *parent) : Picker(parent)
{
    core::RegisterForm(this);
    setObjectName(QStringLiteral("frmSearchHCP"));
    setWindowTitle(QStringLiteral("Search Home Care Plan"));
    setFixedSize(core::PxSize(kWidth, kHeight));

    lblSTitle = mainwindow::AddTitleLabel(this, QStringLiteral("lblSTitle"), QStringLiteral("Products"), true, kWidth);
    lblTitle = mainwindow::AddTitleLabel(this, QStringLiteral("lblTitle"), QStringLiteral("Products "), false, kWidth);
    lblCompany = new QLabel(this);
    lblCompany->setObjectName(QStringLiteral("lblCompany"));
    lblCompany->setStyleSheet(QStringLiteral("background: #FFFF00;"));
    lblCompany->setGeometry(PxRect(120, 660, kWidth - 240, 300));

    txtSearchStr = new QLineEdit(this);
    txtSearchStr->setObjectName(QStringLiteral("txtSearchStr"));
    txtSearchStr->setGeometry(PxRect(120, 1080, 6600, 360));
    txtSearchStr->installEventFilter(this);
    cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setGeometry(PxRect(6900, 1050, 1440, 420));

    fraDispWinFrame = new QGroupBox(QStringLiteral("Records List"), this);
    fraDispWinFrame->setObjectName(QStringLiteral("fraDispWinFrame"));
    fraDispWinFrame->setGeometry(PxRect(120, 1560, kWidth - 240, 4680));
    grdDispWindow = new ui::FlexGrid(fraDispWinFrame);
    grdDispWindow->setObjectName(QStringLiteral("grdDispWindow"));
    grdDispWindow->setGeometry(PxRect(120, 300, kWidth - 480, 3960));
    setPickList(grdDispWindow);
    auto *totalCaption = new QLabel(QStringLiteral("Total Records Listed:"), fraDispWinFrame);
    totalCaption->setGeometry(PxRect(120, 4320, 2000, 300));
    totalCaption->hide();
    lblTotal = new QLabel(QStringLiteral("0"), fraDispWinFrame);
    lblTotal->setObjectName(QStringLiteral("lblTotal"));
    lblTotal->setGeometry(PxRect(2160, 4320, 1000, 300));

    lblHelpTip = new QLabel(QStringLiteral("Double-Click on Table to Select, Cancel to abort"), this);
    lblHelpTip->setObjectName(QStringLiteral("lblHelpTip"));
    lblHelpTip->setGeometry(PxRect(120, 6360, kWidth - 240, 300));

    cmdSelect = new QPushButton(QStringLiteral("&Select"), this);
    cmdSelect->setObjectName(QStringLiteral("cmdSelect"));
    cmdSelect->hide();
    chkAutoSearch = new QCheckBox(QStringLiteral("AutoSearch"), this);
    chkAutoSearch->setObjectName(QStringLiteral("chkAutoSearch"));
    chkAutoSearch->hide();

    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Gives the grid its headings and widths already at construction, before prepare() has loaded
    // anything.
    prepareList();
}

void frmSearchHCP::prepare()
{
    LoadHomeCarePlans();
}

void frmSearchHCP::prepareList()
{
    grdDispWindow->Clear();
    // Row 0 holds the headings; the second row is a blank one, so an empty list still shows a line
    // under them.
    grdDispWindow->setRows(2);
    applyLayout(grdDispWindow);
}

void frmSearchHCP::LoadHomeCarePlans()
{
    // Emptying the grid before the query keeps the rows of an earlier load from staying beside a
    // new search text.
    prepareList();
    try {
        const bool rows = FillList(mainwindow::data::HomeCarePlans(core::TrimBlanks(core::StationCode),
                                                                   txtSearchStr->text()),
                                   ui::FlexGrid::Headings::FieldNames);
        // The fill is asked to take its headings from the field names, so the fixed captions and
        // widths are set again after it.
        applyLayout(grdDispWindow);
        // Without rows the grid is disabled, which keeps a double-click from picking the blank
        // line.
        grdDispWindow->setEnabled(rows);
    } catch (const std::exception &e) {
        // The fill may have stopped half way, so the grid goes back to its blank state before the
        // message appears.
        prepareList();
        grdDispWindow->setEnabled(false);
        modGlobals::ShowErrorMessage(e);
    }
}

void frmSearchHCP::Pick(int row)
{
    // Column 3, the status, is shown to the user but not handed over. A pick in row 2 thus takes
    // the cells (2,1), (2,2) and (2,4) to (2,8). WriteBox is given the boxes as they are, null
    // ones included.
    mainwindow::WriteBox(m_boxes.txtDescID, grdDispWindow->TextMatrix(row, 1));
    mainwindow::WriteBox(m_boxes.txtSearch, grdDispWindow->TextMatrix(row, 2));
    mainwindow::WriteBox(m_boxes.txtActivityLevel, grdDispWindow->TextMatrix(row, 4));
    mainwindow::WriteBox(m_boxes.txtDietInstructions, grdDispWindow->TextMatrix(row, 5));
    mainwindow::WriteBox(m_boxes.txtTreatments, grdDispWindow->TextMatrix(row, 6));
    mainwindow::WriteBox(m_boxes.txtObserve, grdDispWindow->TextMatrix(row, 7));
    mainwindow::WriteBox(m_boxes.txtConsideration, grdDispWindow->TextMatrix(row, 8));
}

bool frmSearchHCP::eventFilter(QObject *watched, QEvent *event)
{
    // Enter in the search box starts nothing: a new search is made from the sheet.
    if (watched == txtSearchStr && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Returning true swallows the key. Otherwise it would go on to the dialog, where Enter can
        // press an auto-default button such as Cancel and close the picker. Qt reports the main
        // key as Key_Return and the keypad's as Key_Enter, so both are tested.
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            return true;
    }
    return Picker::eventFilter(watched, event);
}
