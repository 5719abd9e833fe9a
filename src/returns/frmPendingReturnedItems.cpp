/*
 * Shows one admission's return requests and revokes a chosen one that still waits. Both the first
 * show and each reload lay out an empty grid, bind the rows to it and colour them by status. A
 * revoke checks the row as listed, has the user validated, and then asks the database, whose
 * answer decides, since the status may have changed after the list was read. The validated user,
 * the remark and the station pass through globals of core.
 */
#include "returns/frmPendingReturnedItems.h"

#include "core/ChartHandOver.h"
#include "core/FormRegistry.h"
#include "core/Globals.h"
#include "core/MsgBox.h"
#include "core/Trim.h"
#include "core/Twips.h"
#include "core/modGlobals.h"
#include "corewindows/frmTransaction_UserValidation.h"
#include "returns/PatientFrame.h"
#include "returns/returndata.h"
#include "ui/FlexGrid.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

using core::PxRect;
using core::TrimBlanks;

namespace {

const QString kNotification = QStringLiteral("Notification");
const QString kPendingFormat = QStringLiteral("  |<Date/Time Requested|<Ref. No. |<Code |<Description |<Qty |Net Amount|"
                                              "Status|Credit Memo");
constexpr int kPendingCols = 9;
// Width 0 hides the first column, so the visible ones start at index 1, as the Column enum does.
const int kPendingWidths[kPendingCols] = {0, 2000, 1000, 700, 3000, 500, 1100, 1000, 1300};

// Ignores case but not surrounding blanks. The row colours and the revoke share this test, so a
// row drawn in black is one the revoke accepts.
bool IsPending(const QString &status) { return status.toUpper() == QLatin1String("PENDING"); }

} // namespace

frmPendingReturnedItems::frmPendingReturnedItems(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint)
{
    core::RegisterForm(this);
    setObjectName(QStringLiteral("frmPendingReturnedItems"));
    setWindowTitle(QStringLiteral("Pending Requests for Returned Items"));
    setModal(true);
    setFixedSize(core::PxSize(11205, 6150));
    setFont(QFont(QStringLiteral("Arial"), 9));

    // The number after a caption's left and width is the index into lblPatInfo. Eight boxes are
    // placed among ten slots: 5 and 6 stay null and must not be written to.
    const returns::PatientBoxPlace places[8] = {
        {"&Admission No.", 120, 1280, 9, 1440, 1300, 270}, {"Hospital No.", 2860, 1000, 0, 3900, 1300, 270},
        {"Room No.", 5320, 880, 4, 6240, 1300, 270},       {"Station", 7660, 700, 1, 8400, 2580, 270},
        {"Name", 120, 1280, 2, 1440, 4400, 690},           {"Doctor", 5960, 700, 3, 6700, 2400, 690},
        {"Age", 9200, 380, 7, 9600, 660, 690},             {"Sex", 10360, 300, 8, 10680, 330, 690},
    };
    fraPatInfo = returns::PatientFrame(this, QStringLiteral("fraPatInfo"), 60, 0, 11085, 1140, places, 8, lblPatInfo);

    fraList = new QGroupBox(QStringLiteral("List of Pending Requests"), this);
    fraList->setObjectName(QStringLiteral("fraList"));
    fraList->setGeometry(PxRect(60, 1200, 11085, 4260));
    grdPending = new ui::FlexGrid(fraList);
    grdPending->setObjectName(QStringLiteral("grdPending"));
    grdPending->setGeometry(PxRect(120, 270, 10845, 3870));

    const auto button = [this](const char *name, const char *caption, int left) {
        auto *b = new QPushButton(QString::fromLatin1(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(PxRect(left, 5580, 1335, 435));
        b->setAutoDefault(false);
        return b;
    };
    cmdRevoke = button("cmdRevoke", "&Revoke", 6930);
    cmdRefresh = button("cmdRefresh", "&Refresh", 8370);
    cmdClose = button("cmdClose", "&Close", 9810);

    connect(cmdRevoke, &QPushButton::clicked, this, &frmPendingReturnedItems::cmdRevoke_Click);
    connect(cmdRefresh, &QPushButton::clicked, this, &frmPendingReturnedItems::cmdRefresh_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::close);
}

// The return window hands over its box text, which begins with a blank. Blanks inside the number
// go too, so " 12 345" is kept as "12345".
void frmPendingReturnedItems::setIdNum(const QString &value)
{
    m_idNum = value;
    m_idNum.remove(QLatin1Char(' '));
}

// Loads on the first show only, by which time the opener has set all the values. The flag is
// raised before the load, since an error message in there runs its own event loop.
void frmPendingReturnedItems::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_loaded) {
        m_loaded = true;
        Form_Load();
    }
}

void frmPendingReturnedItems::Form_Load()
{
    lblPatInfo[9]->setText(m_idNum);
    lblPatInfo[0]->setText(m_hospNo);
    lblPatInfo[4]->setText(m_room);
    lblPatInfo[1]->setText(m_station);
    lblPatInfo[2]->setText(m_pName);
    lblPatInfo[3]->setText(m_doctor);
    lblPatInfo[7]->setText(m_age);
    lblPatInfo[8]->setText(m_sex);
    FormatPendingGrid();
    LoadPendingItems();
}

// Leaves headings and one blank row. Running it before each load clears the earlier rows, which
// would otherwise stay when the new result is empty.
void frmPendingReturnedItems::FormatPendingGrid()
{
    ui::FlexGrid *g = grdPending;
    g->Clear();
    g->setFormatString(kPendingFormat);
    // Row 1 exists even with nothing to list; cmdRevoke_Click recognises that blank row by its
    // empty reference number.
    g->setRows(2);
    g->setCols(kPendingCols);
    g->setRedraw(true);
    for (int c = 0; c < kPendingCols; ++c)
        g->setColWidth(c, kPendingWidths[c]);
}

// An empty result is not bound, so the laid-out blank row stays. An error is shown here and not
// passed on, which lets the window open with an empty list.
void frmPendingReturnedItems::LoadPendingItems()
{
    try {
        const core::Recordset rs = returns::data::PendingReturnedItems(m_idNum);
        // The procedure's field names are the headings.
        if (!rs.EOF_())
            grdPending->setDataSource(rs);
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
    }
    MarkPendingRows();
}

// Draws pending rows in black and rows with any other status in red, cell by cell. It has to run
// after the data is bound, as it goes over the rows the grid then has.
void frmPendingReturnedItems::MarkPendingRows()
{
    ui::FlexGrid *g = grdPending;
    for (int r = 1; r < g->Rows(); ++r) {
        // The legacy colour &H000000FF is red (its low byte is the red part).
        const QColor colour = IsPending(g->TextMatrix(r, StatusCol)) ? QColor(0, 0, 0) : QColor(255, 0, 0);
        for (int c = 0; c < g->Cols(); ++c)
            g->setCellForeColor(r, c, colour);
    }
}

// Refuses a row without a reference number or no longer pending before it troubles the user with
// the validation window.
void frmPendingReturnedItems::cmdRevoke_Click()
{
    ui::FlexGrid *g = grdPending;
    const int row = g->Row();
    if (row < 1 || TrimBlanks(g->TextMatrix(row, RefNoCol)).isEmpty()) {
        core::MsgBox(QStringLiteral("Please select item to revoke."), core::vbInformation, kNotification);
        return;
    }
    const QString notPending = QStringLiteral("Sorry, you can't revoke this item. It's no longer pending.");
    if (!IsPending(g->TextMatrix(row, StatusCol))) {
        core::MsgBox(notPending, core::vbInformation, kNotification);
        return;
    }
    // The row's texts are copied before the validation window opens, so the request and the final
    // message speak of the row that was chosen, whatever becomes of the grid meanwhile.
    const QString chargeSlip = g->TextMatrix(row, RefNoCol);
    const QString itemCode = g->TextMatrix(row, CodeCol);
    const QString description = g->TextMatrix(row, DescriptionCol);
    const QString creditMemo = g->TextMatrix(row, CreditMemoCol);

    // The mode is set before exec so that the window opens for a cancellation and collects the
    // reason passed on below as ValidationRemark.
    frmTransaction_UserValidation::setPostOrCancel(1);
    frmTransaction_UserValidation::Instance()->exec();
    // An empty user is the sign that nobody was validated; the request is then left alone.
    if (core::ValidatedUserID.isEmpty())
        return;
    try {
        // False means the request was no longer pending when the database looked, and nothing was
        // revoked. Both answers lead on to the reload, so the list shows the present status.
        if (!returns::data::RevokeReturnRequest(m_idNum, chargeSlip, itemCode, creditMemo, core::ValidatedUserID,
                                                core::ValidationRemark, core::StationCode)) {
            // The pharmacy took it up after the list was read.
            core::MsgBox(notPending, core::vbInformation, kNotification);
        } else {
            core::MsgBox(QStringLiteral("You have successfully revoked ") + description + QStringLiteral("."),
                         core::vbInformation, kNotification);
        }
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
        // After an error the list is not reloaded, and the chosen row stays for another try.
        return;
    }
    FormatPendingGrid();
    LoadPendingItems();
}

void frmPendingReturnedItems::cmdRefresh_Click()
{
    FormatPendingGrid();
    LoadPendingItems();
}

namespace returns {

// All eight values are set before exec, because Form_Load copies them into the boxes during the
// first show and does not look at them again.
void OpenPendingReturnedItems()
{
    frmPendingReturnedItems window(QApplication::activeWindow());
    window.setIdNum(core::PendingReturnsIdNum);
    window.setHospNo(core::PendingReturnsHospNo);
    window.setRoom(core::PendingReturnsRoom);
    window.setStation(core::PendingReturnsStation);
    window.setPName(core::PendingReturnsPName);
    window.setDoctor(core::PendingReturnsDoctor);
    window.setAge(core::PendingReturnsAge);
    window.setSex(core::PendingReturnsSex);
    window.exec();
}

} // namespace returns
