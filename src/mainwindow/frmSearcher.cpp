/*
 * Runs a statement supplied by the opener and lets the user narrow the result by typing again and
 * pressing Enter. The opener sets query, criteria and caption first; prepare() then makes the
 * first search with the criteria, and searchFromBox() makes later ones with the box's text. Both
 * go through SearchRecords(), which keeps the Select button in step with the rows found. A pick is
 * kept in m_code and m_description, and m_valid tells the opener whether there was one.
 */
#include "mainwindow/frmSearcher.h"

#include "core/FormRegistry.h"
#include "core/Globals.h"
#include "core/Twips.h"
#include "core/modGlobals.h"
#include "mainwindow/frmSearchData.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

using core::PxRect;

namespace {
constexpr int kWidth = 8400;
constexpr int kHeight = 6615;

} // namespace

frmSearcher::frmSearcher(QWidget *parent) : Picker(parent)
{
    core::RegisterForm(this);
    setObjectName(QStringLiteral("frmSearcher"));
    setFixedSize(core::PxSize(kWidth, kHeight));

    // The shadow title under the other one.
    lblSTitle = mainwindow::AddTitleLabel(this, QStringLiteral("lblSTitle"), QString(), true, kWidth);
    lblTitle = mainwindow::AddTitleLabel(this, QStringLiteral("lblTitle"), QString(), false, kWidth);

    lblHospital = new QLabel(this);
    lblHospital->setObjectName(QStringLiteral("lblHospital"));
    QFont hf(QStringLiteral("Arial"), 9);
    hf.setPointSizeF(9.75);
    hf.setBold(true);
    hf.setItalic(true);
    lblHospital->setFont(hf);
    lblHospital->setStyleSheet(QStringLiteral("background: #FFFF00;"));
    lblHospital->setAlignment(Qt::AlignCenter);
    lblHospital->setGeometry(PxRect(120, 660, kWidth - 240, 300));

    txtSearchStr = new QLineEdit(this);
    txtSearchStr->setObjectName(QStringLiteral("txtSearchStr"));
    QFont sf(QStringLiteral("Arial"), 9);
    sf.setBold(true);
    txtSearchStr->setFont(sf);
    txtSearchStr->setStyleSheet(QStringLiteral("color: #000080;"));
    txtSearchStr->setGeometry(PxRect(120, 1080, 6600, 360));
    mainwindow::UpperCaseTypedKeys(txtSearchStr);
    txtSearchStr->installEventFilter(this);

    fraDispWinFrame = new QGroupBox(QStringLiteral("Records List"), this);
    fraDispWinFrame->setObjectName(QStringLiteral("fraDispWinFrame"));
    fraDispWinFrame->setGeometry(PxRect(120, 1500, 6600, 4920));
    grdDispWindow = new ui::FlexGrid(fraDispWinFrame);
    grdDispWindow->setObjectName(QStringLiteral("grdDispWindow"));
    auto *layout = new QVBoxLayout(fraDispWinFrame);
    layout->addWidget(grdDispWindow);
    setPickList(grdDispWindow);

    cmdSelect = new QPushButton(QStringLiteral("SELECT"), this);
    cmdSelect->setObjectName(QStringLiteral("cmdSelect"));
    QFont bf = cmdSelect->font();
    bf.setBold(true);
    cmdSelect->setFont(bf);
    cmdSelect->setGeometry(PxRect(6840, 1560, 1440, 480));
    cmdCancel = new QPushButton(QStringLiteral("CANCEL"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setGeometry(PxRect(6840, 2100, 1440, 480));

    connect(cmdSelect, &QPushButton::clicked, this, &frmSearcher::PickCurrentRow);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(txtSearchStr, &QLineEdit::returnPressed, this, &frmSearcher::searchFromBox);
    // Moving through the list copies the row's description into the search box, so pressing Enter
    // there searches for that description. The heading row and an empty list are left out, which
    // keeps the typed text when nothing was found.
    connect(grdDispWindow, &ui::FlexGrid::RowColChange, this, [this] {
        const int row = grdDispWindow->Row();
        if (row >= 1 && HasRecords())
            txtSearchStr->setText(grdDispWindow->TextMatrix(row, 1));
    });
}

void frmSearcher::prepare()
{
    // Cleared at each opening, so a dialog used twice does not report the first pick after the
    // second was cancelled. The code and description are not cleared, so Valid() has to be asked
    // before them.
    m_valid = false;
    SearchRecords(m_criteria);
    lblHospital->setText(core::CurrentHospitalNumber);
    setWindowTitle(m_caption);
    lblSTitle->setText(m_caption);
    lblTitle->setText(m_caption);
    for (int c = 1; c < grdDispWindow->Cols(); ++c)
        grdDispWindow->setCellFontBold(0, c, true);
    if (HasRecords())
        grdDispWindow->setRow(1);
    // The number of columns depends on the opener's statement, so each column is checked before it
    // is selected or sized.
    if (grdDispWindow->Cols() > 1)
        grdDispWindow->setCol(1);
    grdDispWindow->setColWidth(0, 200);
    if (grdDispWindow->Cols() > 1)
        grdDispWindow->setColWidth(1, 4150);
    if (grdDispWindow->Cols() > 2)
        grdDispWindow->setColWidth(2, 2000);
}

// Lets a database error through: from prepare() it goes on to the opener, while searchFromBox()
// catches it and keeps the dialog open.
void frmSearcher::SearchRecords(const QString &text)
{
    grdDispWindow->Clear();
    grdDispWindow->setRows(1);
    // Disabled before the query, so a search that throws leaves nothing to select.
    cmdSelect->setEnabled(false);
    FillList(mainwindow::data::PickerQuery(m_query, text), ui::FlexGrid::Headings::FieldNames);
    cmdSelect->setEnabled(HasRecords());
}

void frmSearcher::searchFromBox()
{
    try {
        SearchRecords(txtSearchStr->text());
    } catch (const std::exception &e) {
        grdDispWindow->Clear();
        grdDispWindow->setRows(2);
        cmdSelect->setEnabled(false);
        modGlobals::ShowErrorMessage(e);
    }
}

bool frmSearcher::CanPick() const
{
    // The state of the Select button also governs picks made in other ways than by the button.
    return cmdSelect->isEnabled() && Picker::CanPick();
}

void frmSearcher::Pick(int row)
{
    // The statement must return the description first and the code second. A row "Ward A", "W1"
    // gives m_description "Ward A" and m_code "W1".
    m_code = grdDispWindow->TextMatrix(row, 2);
    m_description = grdDispWindow->TextMatrix(row, 1);
    m_valid = true;
}

void frmSearcher::showEvent(QShowEvent *event)
{
    Picker::showEvent(event);
    // The focus is set from the event loop, after the showing has been handled. With the box as
    // context, the call is dropped if the box is gone by then.
    QTimer::singleShot(0, txtSearchStr, [box = txtSearchStr] { box->setFocus(); });
}

bool frmSearcher::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtSearchStr) {
        // Selecting is put off because the mouse click that gives the focus would otherwise clear
        // the selection again. With the text selected, typing replaces it.
        if (event->type() == QEvent::FocusIn)
            QTimer::singleShot(0, txtSearchStr, [box = txtSearchStr] { box->selectAll(); });
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Down) {
            // Down leads from the box into the list, starting at the first row in view. With only
            // the heading row left no row is chosen, but the focus still moves.
            if (grdDispWindow->Rows() > 1)
                grdDispWindow->setRow(grdDispWindow->TopRow());
            grdDispWindow->setFocus();
            return true;
        }
    }
    return Picker::eventFilter(watched, event);
}
