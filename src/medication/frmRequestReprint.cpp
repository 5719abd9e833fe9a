/*
 * Lists a patient's earlier requests for one revenue, shows the items of the clicked request and
 * prints a duplicate of its form. RevenueID must be set before Form_Load, which formats both grids
 * and fills the upper one. A click there loads the lower grid and records the request's key in
 * m_shownKey; printing works from that key, after a user validation. The patient is read from the
 * chart's boxes at each use.
 */
#include "medication/frmRequestReprint.h"

#include "chart/frmFinal.h"
#include "core/Database.h"
#include "core/FormRegistry.h"
#include "core/Globals.h"
#include "core/MsgBox.h"
#include "core/Trim.h"
#include "core/Twips.h"
#include "core/modGlobals.h"
#include "corewindows/frmTransaction_UserValidation.h"
#include "medication/RequestForm.h"
#include "ui/FlexGrid.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

using core::PxRect;
using core::TrimBlanks;

namespace {

// Serves both grids: a third argument of 1 asks for the list of requests, 0 together with a key
// asks for the items of one request.
const QString kProcedure = QStringLiteral("STATION..GetRequestByRevenueID");

// Takes a pointer to the chart's member, so one helper reads any of its boxes. Gives an empty
// string when no chart is loaded.
QString chartBox(QLineEdit *frmFinal::*box)
{
    frmFinal *chart = frmFinal::Loaded();
    return chart ? (chart->*box)->text() : QString();
}

// Places a frame across the window and the list that fills it below its caption.
ui::FlexGrid *listInFrame(QGroupBox *frame, const QString &frameName, const QString &gridName, int top, int height)
{
    frame->setObjectName(frameName);
    frame->setGeometry(PxRect(120, top, 11310, height));
    auto *grid = new ui::FlexGrid(frame);
    grid->setObjectName(gridName);
    // The 420 taken off is 300 for the caption above and 120 of margin below; a frame of 2535
    // holds a grid of 2115.
    grid->setGeometry(PxRect(120, 300, 11070, height - 420));
    return grid;
}

} // namespace

frmRequestReprint::frmRequestReprint(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint)
{
    core::RegisterForm(this);
    setObjectName(QStringLiteral("frmRequestReprint"));
    setWindowTitle(QStringLiteral("REQUEST FORM REPRINTING"));
    setModal(true);
    setFixedSize(core::PxSize(11550, 6015));
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    fraTransactions = new QGroupBox(QStringLiteral("List of Requests (per transaction)"), this);
    mshPerTransaction = listInFrame(fraTransactions, QStringLiteral("fraTransactions"),
                                    QStringLiteral("mshPerTransaction"), 60, 2535);
    fraDetailed = new QGroupBox(QStringLiteral("Detailed list"), this);
    mshDetailed = listInFrame(fraDetailed, QStringLiteral("fraDetailed"), QStringLiteral("mshDetailed"), 2655, 2655);

    cmdPrint = new QPushButton(QStringLiteral("&Reprint"), this);
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    cmdPrint->setGeometry(PxRect(8520, 5445, 1335, 435));
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setGeometry(PxRect(9975, 5445, 1335, 435));
    for (QPushButton *b : {cmdPrint, cmdClose})
        b->setAutoDefault(false);

    connect(mshPerTransaction, &ui::FlexGrid::Click, this, &frmRequestReprint::LoadRequestDetails);
    connect(cmdPrint, &QPushButton::clicked, this, &frmRequestReprint::cmdPrint_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::accept);
}

void frmRequestReprint::formatTransactions()
{
    mshPerTransaction->Clear();
    mshPerTransaction->setFormatString(
        QStringLiteral("<# |<Date/Time Requested |<Requesting Nurse    |<No. of Items  "));
    // One column more than the headings: the fifth has zero width and carries the request key that
    // LoadRequestDetails reads from column 4.
    mshPerTransaction->setCols(5);
    mshPerTransaction->setRows(2);
    const int widths[5] = {0, 4000, 4000, 1200, 0};
    for (int c = 0; c < 5; ++c)
        mshPerTransaction->setColWidth(c, widths[c]);
}

void frmRequestReprint::formatDetails()
{
    mshDetailed->Clear();
    mshDetailed->setFormatString(
        QStringLiteral("<# |<Code |<Description    |<Frequency   |<Quantity  |<Remarks"));
    mshDetailed->setCols(6);
    mshDetailed->setRows(2);
    // The frequency column is hidden for supplies, which is why RevenueID has to be known before
    // formatting.
    const int widths[6] = {0, 1000, 5000, RevenueID == QLatin1String("CS") ? 0 : 1300, 1500, 2000};
    for (int c = 0; c < 6; ++c)
        mshDetailed->setColWidth(c, widths[c]);
    // The key is dropped together with the rows, so an emptied grid can't be printed.
    m_shownKey.clear();
}

void frmRequestReprint::Form_Load()
{
    // Formatting comes first because the loads keep the headings that it sets.
    formatTransactions();
    formatDetails();
    LoadRequestTransactions();
}

void frmRequestReprint::LoadRequestTransactions()
{
    try {
        const core::Recordset rs = core::Db().OpenProc(kProcedure, {RevenueID, chartBox(&frmFinal::txtId), 1});
        // An empty result is not bound, so the grid keeps what it showed before: the blank
        // formatted row on the first load.
        if (!rs.EOF_())
            mshPerTransaction->setDataSource(rs, ui::FlexGrid::Headings::Keep);
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
    }
}

void frmRequestReprint::LoadRequestDetails()
{
    const QString key = mshPerTransaction->TextMatrix(mshPerTransaction->Row(), 4);
    // A failed read never leaves the items of another save under this one.
    formatDetails();
    try {
        const core::Recordset rs =
            core::Db().OpenProc(kProcedure, {RevenueID, chartBox(&frmFinal::txtId), 0, key});
        // A request without items leaves the grid blank and the key empty, and cmdPrint_Click then
        // refuses to print.
        if (rs.EOF_())
            return;
        mshDetailed->setDataSource(rs, ui::FlexGrid::Headings::Keep);
        // Set last, so an error in the read or in filling the grid leaves no key behind.
        m_shownKey = key;
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
    }
}

void frmRequestReprint::cmdPrint_Click()
{
    // Needs both a loaded request and an item code in the current row of the lower grid.
    if (m_shownKey.isEmpty() || mshDetailed->TextMatrix(mshDetailed->Row(), 1).isEmpty()) {
        core::MsgBox(QStringLiteral("Please select request transaction to reprint."), core::vbInformation,
                     QStringLiteral("Notification"));
        return;
    }
    // The validation window hands its result back through the core globals; a blank user ID ends
    // the reprint here.
    frmTransaction_UserValidation::Instance()->exec();
    if (TrimBlanks(core::ValidatedUserID).isEmpty())
        return;
    PrintRequestCopy();
    // Also runs after a failed print, since PrintRequestCopy shows its own errors. The lower grid
    // and its key stay, so the same request can be printed again.
    LoadRequestTransactions();
}

void frmRequestReprint::PrintRequestCopy()
{
    medication::RequestFormValues values;
    values.copyLabel = QStringLiteral("DUPLICATE COPY");
    values.patientName = chartBox(&frmFinal::txtPatient);
    values.hospitalNumber = chartBox(&frmFinal::txtPno);
    // Age and sex joined by a slash, such as 34/F; with both boxes empty only the slash remains.
    values.ageSex = chartBox(&frmFinal::txtAge) + QLatin1Char('/') + chartBox(&frmFinal::txtSex);
    values.account = chartBox(&frmFinal::txtPxAccount);
    values.room = chartBox(&frmFinal::txtRoom);
    // The form names the user who was just validated, taken from the same globals as the ID below.
    values.userName = core::ValidatedUserName;
    values.departmentId = RevenueID;
    values.admissionNumber = chartBox(&frmFinal::txtId);
    values.userId = core::ValidatedUserID;
    values.byKey = true;
    // The key of the items on show, not of the upper grid's current row, so the copy matches what
    // the user sees.
    values.requestKey = m_shownKey;
    try {
        // Every revenue other than "PH" prints under the central supplies title.
        medication::PrintRequestForm(values, RevenueID == QLatin1String("PH")
                                                 ? QStringLiteral("PHARMACY REQUEST FORM")
                                                 : QStringLiteral("CENTRAL SUPPLIES REQUEST FORM"));
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
    }
}
