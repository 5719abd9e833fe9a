/*
 * Lists what was posted to one admission and reprints the credit memo slip of a returned line. The
 * first show runs Form_Load, which lays out the grid and puts the admission into the hidden
 * txtFind; cmdFind_Click then loads the patient, fills the boxes and the grid, and has the totals
 * computed. From there the current grid row steers the window: a click decides whether the reprint
 * is offered, and the reprint takes its reference number from that row. The patient and drug
 * objects are shared with the rest of the program, so the patient is loaded again before a slip is
 * printed.
 */
#include "returns/frmListPosted.h"

#include "components/Patient.h"
#include "components/clsDrug.h"
#include "core/ChartHandOver.h"
#include "core/Database.h"
#include "core/FormRegistry.h"
#include "core/LegacyValues.h"
#include "core/MsgBox.h"
#include "core/SessionUserInfo.h"
#include "core/Trim.h"
#include "core/Twips.h"
#include "core/modGlobals.h"
#include "core/modRevenue.h"
#include "core/modSettings.h"
#include "reports/modReports.h"
#include "returns/PatientFrame.h"
#include "returns/returndata.h"
#include "ui/FlexGrid.h"
#include "ui/KeyPreview.h"

#include <QApplication>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>

#include <cmath>

using core::PxRect;
using core::TrimBlanks;

namespace {

const QString kNotification = QStringLiteral("Notification");
const QString kTotalFormat = QStringLiteral("###,###,##0.00");

} // namespace

frmListPosted::frmListPosted(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint)
{
    core::RegisterForm(this);
    setObjectName(QStringLiteral("frmListPosted"));
    setWindowTitle(QStringLiteral("List of Posted Medicines"));
    setModal(true);
    setFixedSize(core::PxSize(10905, 6405));
    setFont(QFont(QStringLiteral("Arial"), 9));

    // The number after a caption's left and width is the index into lblPatInfo, and cmdFind_Click
    // fills the boxes by that index. Admission is box 7 and hospital number box 0, so the order of
    // these entries may change but the indexes may not.
    const returns::PatientBoxPlace places[8] = {
        {"&Admission No.", 120, 1280, 7, 1440, 1500, 270}, {"Hospital No.", 3060, 1100, 0, 4200, 1500, 270},
        {"Room No.", 5820, 900, 4, 6780, 3840, 270},       {"Name", 120, 1280, 1, 1440, 4260, 690},
        {"Doctor", 5820, 900, 2, 6780, 3840, 690},         {"Station", 120, 1280, 3, 1440, 4260, 1110},
        {"Age", 5820, 900, 5, 6780, 1200, 1110},           {"Sex", 8220, 480, 6, 8760, 600, 1110},
    };
    fraPatInfo = returns::PatientFrame(this, QStringLiteral("fraPatInfo"), 60, 0, 10785, 1530, places, 8, lblPatInfo);

    fraList = new QGroupBox(QStringLiteral("List of Posted Medicines"), this);
    fraList->setObjectName(QStringLiteral("fraList"));
    fraList->setGeometry(PxRect(60, 1560, 10785, 3780));
    flexMSHList = new ui::FlexGrid(fraList);
    flexMSHList->setObjectName(QStringLiteral("flexMSHList"));
    flexMSHList->setGeometry(PxRect(135, 255, GridWidth, 3405));
    flexMSHList->setFixedCols(0);
    // Without tracking, Qt reports mouse moves only while a button is held, and the row tooltips
    // of eventFilter would not follow the pointer.
    flexMSHList->viewport()->setMouseTracking(true);
    flexMSHList->viewport()->installEventFilter(this);
    // The grid and its viewport are watched separately because mouse moves arrive at the viewport
    // and focus changes at the grid.
    flexMSHList->installEventFilter(this);

    // Caption, its left and width, the total's box and its left.
    const auto total = [this](const char *name, const char *caption, int left, int width, int boxLeft) {
        auto *label = new QLabel(QString::fromLatin1(caption), this);
        label->setObjectName(QString::fromLatin1(name) + QStringLiteral("Caption"));
        label->setGeometry(PxRect(left, 5430, width, 315));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto *box = new QLabel(this);
        box->setObjectName(QString::fromLatin1(name));
        box->setGeometry(PxRect(boxLeft, 5430, 1380, 315));
        box->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return box;
    };
    lblTotalPosted = total("lblTotalPosted", "Total Posted:", 60, 1140, 1230);
    lblTotalReturn = total("lblTotalReturn", "Total Returned:", 2670, 1260, 3960);
    lblAdjusted = total("lblAdjusted", "Total Adjusted:", 5400, 1260, 6690);
    lblTotal = total("lblTotal", "Total:", 8130, 600, 8760);

    const auto button = [this](const char *name, const char *caption, const char *tip, int left) {
        auto *b = new QPushButton(QString::fromLatin1(caption), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(PxRect(left, 5850, 1500, 435));
        b->setToolTip(QString::fromLatin1(tip));
        // Keeps Enter from pressing whichever button a QDialog would otherwise pick as its
        // default.
        b->setAutoDefault(false);
        return b;
    };
    cmdPrint = button("cmdPrint", "&Reprint CM", "Print Charge Slip/Credit Memo", 7725);
    // Stays off until flexMSHList_Click finds a returned line under the cursor.
    cmdPrint->setEnabled(false);
    cmdClose = button("cmdClose", "&Close", "Close this Window", 9345);

    txtFind = new QLineEdit(this);
    txtFind->setObjectName(QStringLiteral("txtFind"));
    txtFind->setEnabled(false);
    txtFind->hide();
    cmdFind = new QPushButton(QStringLiteral("&Find"), this);
    cmdFind->setObjectName(QStringLiteral("cmdFind"));
    cmdFind->hide();

    auto *keys = new ui::KeyPreview(this);
    keys->onEscape([this] { close(); });

    // The two working buttons go through runEvent so that an exception is shown there and does not
    // travel into Qt's event loop.
    connect(cmdFind, &QPushButton::clicked, this, [this] { runEvent(&frmListPosted::cmdFind_Click); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { runEvent(&frmListPosted::cmdPrint_Click); });
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::close);
    connect(flexMSHList, &ui::FlexGrid::Click, this, &frmListPosted::flexMSHList_Click);
    connect(flexMSHList, &ui::FlexGrid::EnterCell, this, [this] { SetCurrentCellColors(true); });
    connect(flexMSHList, &ui::FlexGrid::LeaveCell, this, [this] { SetCurrentCellColors(false); });
}

void frmListPosted::runEvent(void (frmListPosted::*event)())
{
    try {
        (this->*event)();
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
        // cmdPrint_Click switches the button off before its work and reaches its own switch-on
        // only when nothing is thrown, so after an error it is switched on here.
        cmdPrint->setEnabled(true);
    }
}

void frmListPosted::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A dialog can be shown more than once, for example after being hidden; the list is loaded and
    // the window centred on the first show only. The flag is set before Form_Load because a
    // message box in there runs its own event loop.
    if (m_loaded)
        return;
    m_loaded = true;
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    Form_Load();
}

// The layout comes first so that the headings stand even when no admission was handed over or the
// search fails. A blank IdNum leaves the window empty without a message.
void frmListPosted::Form_Load()
{
    SetListLayout();
    if (!TrimBlanks(IdNum).isEmpty()) {
        txtFind->setText(TrimBlanks(IdNum));
        // The search is cmdFind's Click; the button itself is never shown.
        runEvent(&frmListPosted::cmdFind_Click);
    }
}

// Resets the grid to headings and one blank row, with the wording for supplies or medicines. It
// serves the first load, the clearing before a search and an admission without postings.
void frmListPosted::SetListLayout()
{
    ui::FlexGrid *g = flexMSHList;
    g->Clear();
    const QString caption = m_isCSRMode ? QStringLiteral("List of Posted Supplies") : QStringLiteral("List of Posted Medicines");
    setWindowTitle(caption);
    fraList->setTitle(caption);
    g->setFormatString(m_isCSRMode ? QStringLiteral("<Trans. Date |<Ref. # |<Issued by |<Supply Name |<Item Code "
                                                    "|<Transaction |<Quantity |<Encoder")
                                   : QStringLiteral("<Trans. Date |<Ref. # |<Issued by |<Drug Name |<Drug Code "
                                                    "|<Transaction |<Quantity |<Encoder"));
    // The heading text names eight columns; the grid is widened to fourteen here, which also gives
    // the tooltip column 13 its place.
    g->setCols(ListCols);
    g->setRows(2);
    // The widths are built from an eleventh of the grid: 10515 / 11 rounds to 956, so the date
    // column is 1156 and a name column 2768. The last two columns have width 0 and stay hidden,
    // though their text can still be read.
    const int w = int(std::lround(double(GridWidth) / 11));
    const int widths[ListCols] = {w + 200, w + 100, 3 * w - 100, 3 * w - 100, w, w + 100, w,
                                  w,       w,       3 * w - 100, 3 * w - 100, w, 0,       0};
    for (int c = 0; c < ListCols; ++c)
        g->setColWidth(c, widths[c]);
}

// Empties txtFind as well, so a caller that still needs the searched number has to read it first
// or set it again afterwards.
void frmListPosted::ClearPatientInfo()
{
    txtFind->clear();
    for (QLabel *box : lblPatInfo)
        box->clear();
    SetListLayout();
}

// txtFind holds the number behind a leading blank; the queries and the reprint need it without, so
// they read it through here.
QString frmListPosted::searchedAdmission() const { return TrimBlanks(txtFind->text()); }

// Loads the patient before anything is cleared, so an unknown number leaves the window as it was.
// The list is then read for the admission number the patient record gives, not for the text that
// was searched.
void frmListPosted::cmdFind_Click()
{
    components::Patient &patient = *components::PatientInfo;
    if (!patient.LoadInfo(TrimBlanks(txtFind->text()))) {
        core::MsgBox(QStringLiteral("Patient number not found."), core::vbInformation | core::vbOKOnly, kNotification);
        return;
    }
    ClearPatientInfo();
    ui::FlexGrid *g = flexMSHList;
    g->setRedraw(false);
    // Must follow ClearPatientInfo, which emptied the box; searchedAdmission reads this value for
    // the list below and later for the reprint.
    txtFind->setText(QLatin1Char(' ') + patient.AdmissionNumber);
    const auto fill = [this](int box, const QString &value) { lblPatInfo[box]->setText(QLatin1Char(' ') + value); };
    fill(7, patient.AdmissionNumber);
    fill(0, patient.HospitalNumber);
    fill(4, patient.RoomNumber + QStringLiteral(" - ") + patient.Room);
    fill(1, patient.Patientname);
    fill(2, patient.Doctor);
    fill(3, patient.StationID + QStringLiteral(" - ") + patient.Station);
    fill(5, patient.Age);
    fill(6, patient.Sex.left(1));
    try {
        components::clsDrugItem &drug = components::DrugService->Drug;
        const core::Recordset list = m_isCSRMode ? drug.ListPostedCSR(searchedAdmission(), 2)
                                                 : drug.ListPostedDrugs(searchedAdmission(), 2);
        // With no postings the grid goes back to its blank row and ComputeTotals is not run, so
        // the total boxes keep what they show.
        if (list.RecordCount() < 1) {
            SetListLayout();
        } else {
            g->setDataSource(list);
            ComputeTotals();
        }
    } catch (...) {
        // Redrawing was switched off above; it is restored on the error path too, or the grid
        // would stay frozen behind the error message.
        g->setRedraw(true);
        throw;
    }
    g->setRedraw(true);
    if (g->Rows() > 1) {
        g->setRow(1);
        g->setCol(0);
    }
    SetCurrentCellColors(true);
}

// Sorts the amounts into three sums by the transaction kind, compared in capitals. A kind that is
// neither issued nor adjusted counts as returned. Issues of 1,250.00 with 50.00 adjusted and
// 200.00 returned leave a total of 1,000.00.
void frmListPosted::ComputeTotals()
{
    double posted = 0;
    double returned = 0;
    double adjusted = 0;
    ui::FlexGrid *g = flexMSHList;
    for (int r = 1; r < g->Rows(); ++r) {
        const QString kind = TrimBlanks(g->TextMatrix(r, KindCol)).toUpper();
        // The thousands commas are taken out before the text is read as a number, so 1,250.00
        // counts as 1250.
        const double value = legacy::Val(g->TextMatrix(r, AmountCol).remove(QLatin1Char(',')));
        if (kind == QLatin1String("ISSUED"))
            posted += value;
        else if (kind == QLatin1String("ADJUSTED"))
            adjusted += value;
        else
            returned += value;
    }
    lblTotalPosted->setText(legacy::FormatNumber(posted, kTotalFormat));
    lblTotalReturn->setText(legacy::FormatNumber(returned, kTotalFormat));
    lblAdjusted->setText(legacy::FormatNumber(adjusted, kTotalFormat));
    lblTotal->setText(legacy::FormatNumber(posted - adjusted - returned, kTotalFormat));
}

// Marks the current cell with the tooltip colour on entering and gives it the normal background on
// leaving. It works on whatever cell is current at the call, so the leave call has to come before
// the grid moves on. Row 0 holds the headings and is skipped.
void frmListPosted::SetCurrentCellColors(bool entering)
{
    ui::FlexGrid *g = flexMSHList;
    if (g->Rows() < 2 || g->Row() < 1)
        return;
    const QPalette &p = g->palette();
    g->setCellBackColor(g->Row(), g->Col(), entering ? p.color(QPalette::ToolTipBase) : p.color(QPalette::Base));
    g->setCellForeColor(g->Row(), g->Col(), p.color(QPalette::Text));
}

void frmListPosted::flexMSHList_Click()
{
    ui::FlexGrid *g = flexMSHList;
    cmdPrint->setEnabled(TrimBlanks(g->TextMatrix(g->Row(), KindCol)) == QLatin1String("Returned"));
}

void frmListPosted::cmdPrint_Click()
{
    cmdPrint->setEnabled(false);
    ui::FlexGrid *g = flexMSHList;
    const int row = g->Row();
    // The kind is tested again at the moment of printing, because the current row can move by
    // keyboard after the click that enabled the button.
    if (TrimBlanks(g->TextMatrix(row, KindCol)) == QLatin1String("Returned"))
        GetChargeRecords(searchedAdmission(), TrimBlanks(g->TextMatrix(row, RefCol)));
    cmdPrint->setEnabled(true);
}

// Collects the memo's rows, replaces the employee's print lines for that memo, and opens the slip
// on them. If no rows are found it ends without a slip and without touching the stored lines.
void frmListPosted::GetChargeRecords(const QString &idNum, const QString &referenceNumber)
{
    const QString reference = TrimBlanks(referenceNumber);
    const QString remarks = returns::data::CreditMemoRemarks(reference);
    QString dispenser;
    QString encoder;
    try {
        core::Recordset rows = returns::data::CreditMemoPrintRows(TrimBlanks(idNum), reference);
        if (rows.EOF_())
            return;
        // Both names are taken from the first row, before the loop below moves the recordset to
        // its end.
        dispenser = rows.text(QStringLiteral("DispenserName"));
        encoder = rows.text(QStringLiteral("Encoder"));
        const QString employee = core::SessionUser().EmployeeCode;
        const QString location = m_isCSRMode ? QStringLiteral("21") : QStringLiteral("20");
        components::clsDrugItem &drug = components::DrugService->Drug;
        // The slip's lines are replaced whole or not at all.
        core::Transaction t(core::Db());
        modGlobals::EraseCreditMemo(employee, idNum, reference);
        for (; !rows.EOF_(); rows.MoveNext()) {
            // An item the drug service does not find at this location is left off the slip, and
            // the remaining lines are still written.
            if (!drug.SearchDrug(rows.text(QStringLiteral("ItemID")), location))
                continue;
            // With generic name G, description D and drug name N the line reads "G D (N)"; without
            // a generic name it reads "N D".
            QString description = TrimBlanks(drug.GenericName()).isEmpty()
                                      ? TrimBlanks(drug.DrugName()) + QLatin1Char(' ') + TrimBlanks(drug.Description())
                                      : TrimBlanks(drug.GenericName()) + QLatin1Char(' ') +
                                            TrimBlanks(drug.Description()) + QStringLiteral(" (") +
                                            TrimBlanks(drug.DrugName()) + QLatin1Char(')');
            if (drug.Classification.ClassificationCode() == QLatin1String("I"))
                description += QStringLiteral(" (") + drug.Classification.Classification() + QLatin1Char(')');
            modGlobals::AppendCreditMemo(employee, reference, description,
                                         std::fabs(rows.Fields(QStringLiteral("Quantity")).toDouble()),
                                         rows.Fields(QStringLiteral("Amount")).toMoneyOr(), rows.text(QStringLiteral("REFNUM")),
                                         0, idNum);
        }
        t.commit();
    } catch (const std::exception &e) {
        qWarning("frmListPosted.GetChargeRecords: %s", e.what());
        throw;
    }
    components::Patient &patient = *components::PatientInfo;
    // The lines are already committed at this point; if the patient can't be loaded, only the slip
    // is not opened.
    if (!patient.LoadInfo(idNum))
        return;
    // The report takes these values by position, in the same order as the return window's own
    // slip, so a change of order has to be made in both places.
    modGlobals::OpenReport(QCoreApplication::applicationDirPath() + QStringLiteral("\\Reports\\CMSlip.rpt"),
                           {TrimBlanks(patient.Patientname), TrimBlanks(patient.AdmissionNumber),
                            TrimBlanks(patient.RoomNumber), TrimBlanks(patient.HospitalNumber), TrimBlanks(dispenser),
                            TrimBlanks(encoder), TrimBlanks(core::SessionUser().EmployeeCode), reference,
                            modSettings::HospitalName, modSettings::HospitalAddress, remarks});
    modGlobals::ShowReport(false, QStringLiteral("Reprint Credit Memo Slip"), false, true);
}

bool frmListPosted::eventFilter(QObject *watched, QEvent *event)
{
    ui::FlexGrid *g = flexMSHList;
    if (watched == g->viewport() && event->type() == QEvent::MouseMove) {
        const QModelIndex at = g->indexAt(static_cast<QMouseEvent *>(event)->position().toPoint());
        // Below the last row the tooltip stays as it was.
        if (at.isValid()) {
            // The view's row 0 is the first line under the headings, while TextMatrix counts the
            // heading as row 0, hence the added one.
            const QString tip = g->TextMatrix(at.row() + 1, TooltipCol);
            g->setToolTip(tip);
            g->viewport()->setToolTip(tip);
        }
    } else if (watched == g && event->type() == QEvent::FocusIn) {
        SetCurrentCellColors(true);
    }
    return QDialog::eventFilter(watched, event);
}

namespace returns {

// The mode and the admission must be set before exec, because showing the window runs Form_Load,
// which reads both. The window lives on the stack and is gone when exec returns.
void OpenListPosted()
{
    frmListPosted window(QApplication::activeWindow());
    window.setisCSRMode(core::ListPostedIsCSRMode);
    window.IdNum = core::ListPostedIdNum;
    window.exec();
}

} // namespace returns
