/*
 * Builds the discharge order window laid out for case rates, fills it for the chart's patient and
 * revokes a notice already sent. The constructor creates and wires the controls; Load() then
 * formats the grids before filling them, and Check_Notice() lays a stored notice over the result,
 * or new-order dates are set when there is none. The status kept by Check_Notice() decides the
 * buttons and is what Timer1_Timer() tests. m_boundingDate is raised while code here sets date
 * ranges and dates, so that these changes do not run the date rule meant for the user's own.
 * Revoking deletes the stored rows in one transaction and then closes the window through done(),
 * which stops both timers.
 */
#include "dischargeorders/frmHBPSCaseRate.h"

#include "dischargeorders/OrderControls.h"
#include "dischargeorders/caseratedata.h"
#include "dischargeorders/dischargeorderdata.h"

#include "components/clsPatientSearch.h"
#include "core/ChartHandOver.h"
#include "core/Globals.h"
#include "core/LegacyValues.h"
#include "core/MsgBox.h"
#include "core/SessionUserInfo.h"
#include "core/Trim.h"
#include "core/Twips.h"
#include "core/WindowOpeners.h"
#include "core/WindowServices.h"
#include "core/clsParameters.h"
#include "core/modGlobals.h"
#include "core/modSettings.h"
#include "core/modUserRights.h"
#include "corewindows/ValidationLoop.h"
#include "requests/UpperCaseKeys.h"
#include "ui/FlexGrid.h"
#include "ui/KeyPreview.h"

#include <QApplication>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTimeEdit>
#include <QTimer>

using core::PxRect;

namespace {

// The bands of the window, top to bottom: the designed frames overlap (the
// diagnosis frame spans the operation frames), so each band has its own rows.
constexpr int kDiagnosisTop = 390;
// The diagnosis frame starts at 390 and is 4140 high, so it ends at 4530; this band starts 60
// below it. A change to either height has to be carried through the constants that follow.
constexpr int kOperationTop = 4590;
// The posted operations frame is 2070 high: 4590 + 2070 = 6660, plus a gap of 60.
constexpr int kOlderOperationTop = 6720;
// The older operation frame ends at 6720 + 1815 = 8535, and the highest lower frame lands at 4170
// + 4425 = 8595, again 60 below.
constexpr int kLowerShift = 4425;  // the designed lower band (top 4170) moved below the operations
// The lower frames end at a designed 8175, which is 12600 after the shift; the buttons start at
// 12645.
constexpr int kButtonsTop = 8220 + kLowerShift;
// The buttons are 435 high and end at 13080, so the status bar at 13095 clears them by 15.
constexpr int kStatusTop = 8670 + kLowerShift;

// Back colour of the procedure box while "No" is chosen by hand. setOperationEnabled() takes its
// colours from the application's palette instead.
const QColor kLightGrey(0xE0, 0xE0, 0xE0);
const QColor kFirstCaseRate(0xC0, 0xFF, 0xC0);
const QColor kSecondCaseRate(0xC0, 0xFF, 0xFF);

// Gives a control of an array its object name: indexed("optWithOperation", 1) returns
// "optWithOperation(1)".
QString indexed(const char *name, int index)
{
    return QString::fromLatin1(name) + QLatin1Char('(') + QString::number(index) + QLatin1Char(')');
}

// This helper and label(), textBox(), datePicker() and timePicker() hand straight over to the
// shared order builders, so a change of look made there reaches this window too.
QGroupBox *frame(QWidget *parent, const char *name, const QString &caption, const QRect &at)
{
    return dischargeorders::OrderFrame(parent, name, caption, at);
}

QLabel *label(QWidget *parent, const char *name, const QString &text, const QRect &at)
{
    return dischargeorders::OrderLabel(parent, name, text, at);
}

QLabel *shaded(QWidget *parent, const char *name, const QString &text, const QRect &at, const QColor &back)
{
    QLabel *l = label(parent, name, text, at);
    // A child label otherwise leaves its background to the parent, and the Window colour set below
    // would not be seen.
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, back);
    l->setPalette(p);
    return l;
}

QPlainTextEdit *textBox(QWidget *parent, const char *name, const QRect &at)
{
    return dischargeorders::OrderTextBox(parent, name, at);
}

QDateEdit *datePicker(QWidget *parent, const char *name, const QRect &at)
{
    return dischargeorders::OrderDatePicker(parent, name, at);
}

QTimeEdit *timePicker(QWidget *parent, const char *name, const QRect &at)
{
    return dischargeorders::OrderTimePicker(parent, name, at);
}

ui::FlexGrid *grid(QWidget *parent, const char *name, const QRect &at)
{
    auto *g = new ui::FlexGrid(parent);
    g->setObjectName(QString::fromLatin1(name));
    g->setGeometry(at);
    return g;
}

// The heading is held as a bare pointer, so it must outlive the list; the string literals passed
// here do. The width goes to setColWidth() unchanged.
struct Column {
    const char *heading;
    int width;
};

// Clears the grid to its heading row and one empty row.
void formatGrid(ui::FlexGrid *g, const QList<Column> &columns)
{
    g->Clear();
    g->setCols(int(columns.size()));
    g->setRows(2);
    for (int c = 0; c < columns.size(); ++c) {
        g->setTextMatrix(0, c, QString::fromLatin1(columns[c].heading));
        g->setColWidth(c, columns[c].width);
    }
}

// Styles the title alone, so the controls inside the frame keep their colours. It replaces
// whatever style sheet the frame had before.
void setCaptionRed(QGroupBox *f)
{
    f->setStyleSheet(QStringLiteral("QGroupBox::title { color: #FF0000; }"));
}

// Base is the palette role a text box paints behind its text; setting Window instead would leave
// the box unchanged.
void setBackColor(QWidget *w, const QColor &color)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, color);
    w->setPalette(p);
}

} // namespace

// Creates and connects the controls; the patient's data comes with Load(), which must follow
// before the window is shown. Two pairs of frames share a place, Frame6 with Frame3 and frmGridPF
// with fraMedicalFees, and Load() settles which of each pair is seen.
frmHBPSCaseRate::frmHBPSCaseRate(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmHBPSCaseRate"));
    setWindowTitle(QStringLiteral("Discharge Order"));
    // CustomizeWindowHint drops the default title bar hints, so the title and the close button
    // have to be named here to be kept.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(core::PxSize(ClientWidth, ClientHeight));

    lblServerDateTime = label(this, "lblServerDateTime", QString(), PxRect(8865, 45, 5580, 330));
    lblServerDateTime->setFrameShape(QFrame::Panel);
    lblServerDateTime->setFrameShadow(QFrame::Sunken);

    // Final Diagnosis (ICD).
    Frame6 = frame(this, "Frame6", QStringLiteral("Final Diagnosis (ICD)"), PxRect(60, kDiagnosisTop, 14430, 4140));
    mshflxICD = grid(Frame6, "mshflxICD", PxRect(555, 255, 13770, 2955));
    cmdICDSearch0 = new QPushButton(QStringLiteral("..."), Frame6);
    cmdICDSearch0->setObjectName(QStringLiteral("cmdICDSearch(0)"));
    // The button fills the strip to the left of the grid: 120 + 435 = 555, the grid's left edge.
    cmdICDSearch0->setGeometry(PxRect(120, 540, 435, 285));
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter pressed in a
    // field could then click this one.
    cmdICDSearch0->setAutoDefault(false);
    cmdICDSearch0->hide();
    connect(cmdICDSearch0, &QPushButton::clicked, this, [this] { cmdICDSearch_Click(0); });
    // Created after the grid in the same frame, so it lies above the grid when it is shown over a
    // cell.
    txtDiagEntry = textBox(Frame6, "txtDiagEntry", PxRect(1500, 540, 1000, 285));
    txtDiagEntry->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtDiagEntry->hide();
    label(Frame6, "lblLegend", QStringLiteral("LEGEND:"), PxRect(555, 3300, 900, 255));
    shaded(Frame6, "lblFirstCaseRate", QStringLiteral("PHIC First Case Rate"), PxRect(1500, 3300, 2100, 255),
           kFirstCaseRate);
    shaded(Frame6, "lblSecondCaseRate", QStringLiteral("PHIC Second Case Rate"), PxRect(3660, 3300, 2280, 255),
           kSecondCaseRate);
    label(Frame6, "lblNote",
          QStringLiteral("NOTE: Right-click on diagnosis to tag as PHIC First Case Rate or Second Case Rate."),
          PxRect(555, 3630, 7800, 255));
    label(Frame6, "lblTotalBenefit", QStringLiteral("Total PhilHealth Benefit"), PxRect(9000, 3270, 3000, 255));
    label(Frame6, "lblTotalHF", QStringLiteral("Total Hospital Fee      :"), PxRect(9000, 3540, 2400, 255));
    lblHF = label(Frame6, "lblHF", QString(), PxRect(11460, 3540, 1500, 255));
    label(Frame6, "lblTotalPF", QStringLiteral("Total Professional Fee :"), PxRect(9000, 3810, 2400, 255));
    lblPF = label(Frame6, "lblPF", QString(), PxRect(11460, 3810, 1500, 255));
    mnuPop = new QMenu(QStringLiteral("PopMenu"), this);
    mnuPop->setObjectName(QStringLiteral("mnuPop"));
    // The menu owns the actions made here; the members assigned below just point at them and must
    // not be deleted separately.
    const auto entry = [this](const char *name, const QString &caption) {
        QAction *a = mnuPop->addAction(caption);
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    mnuCase1 = entry("mnuCase1", QStringLiteral("PHIC First Case Rate"));
    mnuCase2 = entry("mnuCase2", QStringLiteral("PHIC Second Case Rate"));
    mnuUntag = entry("mnuUntag", QStringLiteral("Untag"));
    mnuEdit = entry("mnuEdit", QStringLiteral("Edit ICD Description"));
    mnuEditRVS = entry("mnuEditRVS", QStringLiteral("Edit RVS Description"));
    // Frame3 takes the same band and is the one left visible; Load() swaps the two when ICD entry
    // is switched on.
    Frame6->hide();

    // Final Diagnosis as free text, in the same band.
    Frame3 = frame(this, "Frame3", QStringLiteral("Final Diagnosis"), PxRect(75, kDiagnosisTop, 14400, 1815));
    txtMedDiagnosis = textBox(Frame3, "txtMedDiagnosis", PxRect(120, 240, 14160, 1455));

    // The posted operations.
    frmNewOR = frame(this, "frmNewOR", QStringLiteral("Operation Information"), PxRect(60, kOperationTop, 10245, 2070));
    flxRVS = grid(frmNewOR, "flxRVS", PxRect(90, 240, 10065, 1770));
    // Keeps Tab and mouse clicks from moving the keyboard focus into this grid.
    flxRVS->setFocusPolicy(Qt::NoFocus);
    txtOREntry = textBox(frmNewOR, "txtOREntry", PxRect(90, 525, 1000, 285));
    txtOREntry->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtOREntry->hide();
    frmNewOR->hide();

    lblWithOperation = label(this, "lblWithOperation", QStringLiteral("With Operation?"),
                             PxRect(10440, kOperationTop + 90, 1425, 255));
    optWithOperation[0] = new QRadioButton(QStringLiteral("Yes"), this);
    optWithOperation[0]->setGeometry(PxRect(10440, kOperationTop + 390, 720, 255));
    optWithOperation[1] = new QRadioButton(QStringLiteral("No"), this);
    optWithOperation[1]->setGeometry(PxRect(11220, kOperationTop + 390, 720, 255));
    for (int i = 0; i < 2; ++i) {
        optWithOperation[i]->setObjectName(indexed("optWithOperation", i));
        // Unlike toggled, clicked is not emitted by setChecked(). Load() and Check_Notice() can
        // therefore set the choice without running the handler, and they set the operation fields
        // themselves.
        connect(optWithOperation[i], &QRadioButton::clicked, this, [this, i] { optWithOperation_Click(i); });
    }
    // Radio buttons with the same parent exclude each other, so checking "No" also clears "Yes".
    optWithOperation[1]->setChecked(true);

    // The older operation frame: date, time and the procedure as free text.
    Frame2 = frame(this, "Frame2", QStringLiteral("Operation Information"), PxRect(60, kOlderOperationTop, 10245, 1815));
    label(Frame2, "lblOperationDate", QStringLiteral("Operation Date"), PxRect(120, 300, 1320, 255));
    dtpOperation = datePicker(Frame2, "dtpOperation", PxRect(1500, 240, 1935, 375));
    label(Frame2, "lblOperationTime", QStringLiteral("Operation Time"), PxRect(3660, 300, 1320, 255));
    dtpOperTime = timePicker(Frame2, "dtpOperTime", PxRect(5040, 240, 1935, 375));
    label(Frame2, "lblOperationProcedure", QStringLiteral("Operation Procedure "), PxRect(120, 750, 1380, 255));
    txtOperation = textBox(Frame2, "txtOperation", PxRect(1500, 720, 8610, 975));
    txtOperation->setEnabled(false);
    setBackColor(txtOperation, kLightGrey);

    // Takes a designed position and adds the shift to its top alone: the checklist's 4200 becomes
    // 8625.
    const auto lower = [](int l, int t, int w, int h) { return PxRect(l, t + kLowerShift, w, h); };

    // Billing Checklist.
    fraCheckList = frame(this, "fraCheckList", QStringLiteral("Billing Checklist"), lower(60, 4200, 4095, 3975));
    buildCheckListFrame();

    // Discharge Information.
    fraDischarge = frame(this, "fraDischarge", QStringLiteral("Discharge Information"), lower(4200, 4185, 3570, 1725));
    label(fraDischarge, "lblDateOrdered", QStringLiteral("Date Ordered"), PxRect(90, 300, 1320, 255));
    dtpOrder = datePicker(fraDischarge, "dtpOrder", PxRect(1440, 240, 1935, 375));
    label(fraDischarge, "lblTimeOrdered", QStringLiteral("Time Ordered"), PxRect(90, 780, 1320, 255));
    dtpOrderTime = timePicker(fraDischarge, "dtpOrderTime", PxRect(1440, 720, 1935, 375));
    // Lies in the same rectangle as dtpOrderTime. Load() shows this label for a new order and the
    // picker when a notice exists.
    lblAuto = label(fraDischarge, "lblAuto", QStringLiteral(" Auto (Server Time)"), PxRect(1440, 720, 1935, 375));
    lblAuto->setFrameShape(QFrame::Panel);
    lblAuto->setFrameShadow(QFrame::Sunken);
    lblAuto->hide();
    label(fraDischarge, "lblBillUpTo", QStringLiteral("Bill Up To"), PxRect(90, 1260, 1320, 255));
    dtpBill = datePicker(fraDischarge, "dtpBill", PxRect(1440, 1200, 1935, 375));

    // Remarks.
    Frame5 = frame(this, "Frame5", QStringLiteral("Remarks"), lower(4200, 6060, 3570, 2115));
    txtRemarks = textBox(Frame5, "txtRemarks", PxRect(90, 240, 3390, 1785));

    // Professional Fees: the doctor grids.
    frmGridPF = frame(this, "frmGridPF", QStringLiteral("Professional Fees"), lower(7800, 4170, 6690, 4005));
    lblCase1 = label(frmGridPF, "lblCase1", QStringLiteral("Case Rate 1 Doctor:"), PxRect(90, 240, 2505, 225));
    flxCaseRate1Dr = grid(frmGridPF, "flxCaseRate1Dr", PxRect(105, 480, 6480, 885));
    lblcase2 = label(frmGridPF, "lblcase2", QStringLiteral("Case Rate 2 Doctor:"), PxRect(90, 1380, 2685, 210));
    flxCaseRate2Dr = grid(frmGridPF, "flxCaseRate2Dr", PxRect(105, 1590, 6480, 885));
    QLabel *others = label(frmGridPF, "lblOtherDoctors", QStringLiteral("Other Doctors:"), PxRect(90, 2490, 1995, 225));
    mshflxPF = grid(frmGridPF, "mshflxPF", PxRect(105, 2715, 6480, 1005));
    QLabel *vat = label(frmGridPF, "lblVAT", QStringLiteral("All amount must be VAT-inclusive."),
                        PxRect(90, 3735, 5790, 240));
    for (QLabel *bold : {lblCase1, lblcase2, others}) {
        QFont f = bold->font();
        f.setBold(true);
        bold->setFont(f);
    }
    QPalette darkRed = vat->palette();
    darkRed.setColor(QPalette::WindowText, QColor(0xC0, 0, 0));
    vat->setPalette(darkRed);
    setUpFeeEntry();
    frmGridPF->hide();

    // The older Professional Fees frame, in the same place.
    fraMedicalFees = frame(this, "fraMedicalFees", QStringLiteral("Professional Fees"), lower(7800, 4170, 6300, 2070));
    label(fraMedicalFees, "lblDoctorsName", QStringLiteral("Doctor's Name"), PxRect(120, 240, 3000, 255));
    label(fraMedicalFees, "lblAmount", QStringLiteral("Amount"), PxRect(4320, 240, 1500, 255));
    txtMedicalFees = textBox(fraMedicalFees, "txtMedicalFees", PxRect(120, 510, 6060, 1440));

    // The buttons.
    const auto button = [this](const QString &name, const QString &caption, int left, int width) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setGeometry(PxRect(left, kButtonsTop, width, 435));
        b->setAutoDefault(false);
        return b;
    };
    btnDischargeMedication = button(QStringLiteral("btnDischargeMedication"),
                                    QStringLiteral("Discharge Instructions and Medications Sheet/Home Care Plan"), 60,
                                    3465);
    Command1[0] = button(QStringLiteral("Command1(0)"), QStringLiteral("&Save"), 6210, 1365);
    // Load() shows it again when the setting for the Save button is on.
    Command1[0]->hide();
    cmdRevoke = button(QStringLiteral("cmdRevoke"), QStringLiteral("Revoke Discharge Order"), 7620, 2235);
    // There is nothing to revoke until Check_Notice() has found a notice whose status allows it.
    cmdRevoke->setEnabled(false);
    Command1[1] = button(QStringLiteral("Command1(1)"), QStringLiteral("Send Final Discharge Order to Billing"), 9900, 3435);
    Command1[2] = button(QStringLiteral("Command1(2)"), QStringLiteral("Close"), 13380, 1080);
    connect(btnDischargeMedication, &QPushButton::clicked, this, &frmHBPSCaseRate::btnDischargeMedication_Click);
    for (int i = 0; i < 3; ++i)
        connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });

    // The status bar and its six panels.
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setSizeGripEnabled(false);
    StatusBar1->setGeometry(PxRect(0, kStatusTop, ClientWidth, 315));
    const char *const panelTexts[6] = {"USERID", "", "BILLING DATE", "", "NOTICE DATE", ""};
    // Even indexes are captions of fixed share, odd ones are values that are wider and stretch.
    // The array counts from 0 but the object names from 1, so Panels[3], the billing date, is
    // named "StatusBar1.Panels(4)".
    for (int i = 0; i < 6; ++i) {
        Panels[i] = new QLabel(QString::fromLatin1(panelTexts[i]), StatusBar1);
        Panels[i]->setObjectName(QStringLiteral("StatusBar1.Panels(%1)").arg(i + 1));
        Panels[i]->setMinimumWidth(core::Px(i % 2 ? 3000 : 1440));
        StatusBar1->addWidget(Panels[i], i % 2);
    }

    // Date rules: on every change and when the picker is left.
    for (QDateEdit *picker : {dtpOrder, dtpBill, dtpOperation}) {
        connect(picker, &QDateEdit::dateChanged, this, [this, picker] { boundDate(picker); });
        connect(picker, &QDateEdit::editingFinished, this, [this, picker] { boundDate(picker); });
    }

    // Letters typed into the three free-text boxes arrive in capitals.
    for (QPlainTextEdit *box : {txtOperation, txtMedDiagnosis, txtRemarks})
        requests::UpperCaseTypedLetters(box);
    // A typed apostrophe never reaches a box; no key leaves the window.
    auto *keys = new ui::KeyPreview(this);
    // QDialog rejects itself on Escape by default; the empty handler stands in for that.
    keys->onEscape([] {});

    tmrServerDateTime = new QTimer(this);
    tmrServerDateTime->setObjectName(QStringLiteral("tmrServerDateTime"));
    tmrServerDateTime->setInterval(1000);
    connect(tmrServerDateTime, &QTimer::timeout, this, &frmHBPSCaseRate::tmrServerDateTime_Timer);
    // Runs from construction on, so Load() has to stop it when it fails. The first reading does
    // not wait for this timer: showEvent() makes it directly.
    tmrServerDateTime->start();
    // Its interval and start are left to Load(), which sets them after the notice's status has
    // been read.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    connect(Timer1, &QTimer::timeout, this, &frmHBPSCaseRate::Timer1_Timer);
    connect(cmdRevoke, &QPushButton::clicked, this, &frmHBPSCaseRate::cmdRevoke_Click);
}

// The controls, the menu and the timers are children of the window, so Qt deletes them with it.
frmHBPSCaseRate::~frmHBPSCaseRate() = default;

QDate frmHBPSCaseRate::today() const
{
    return dischargeorders::OrderToday();
}

QDate frmHBPSCaseRate::admissionDate() const
{
    return dischargeorders::OrderAdmissionDate();
}

// Must run before the fees and procedures are loaded, because formatting clears the rows. The
// diagnosis grid is not among these; Load() formats it when ICD entry is on.
void frmHBPSCaseRate::formatGrids()
{
    flxRVS->setFixedCols(0);
    formatGrid(flxRVS, {{"RVS Code", 1000},
                        {"Description", 4000},
                        {"RUV Points", 1000},
                        {"Operation Date", 1300},
                        {"Hospital Fee", 1200},
                        {"Professional Fee", 1500},
                        {"Case Rate", 4000}});
    // The doctor's code is a column the nurse edits, not a fixed one.
    for (ui::FlexGrid *fees : {mshflxPF, flxCaseRate1Dr, flxCaseRate2Dr}) {
        fees->setFixedCols(0);
        formatGrid(fees, {{"Doctor's ID", 1000}, {"Doctor's Name", 4000}, {"Amount", 1000}});
    }
}

// The order of steps matters: grids are formatted, then filled, then the stored notice is laid
// over the controls, and the choice between label and time picker comes last because it depends on
// that notice. A standard exception from any step is shown and gives False, and the window may
// then be only partly filled.
bool frmHBPSCaseRate::Load()
{
    // The ranges of the new order are set here, not by the change rule.
    m_boundingDate = true;
    try {
        Panels[3]->clear();
        Panels[5]->clear();
        dtpOperation->setEnabled(false);
        dtpOperTime->setEnabled(false);
        txtOperation->setEnabled(false);
        core::DCRSheetFromChart = true;
        // Visibility follows the setting alone; whether the button can be pressed is decided
        // separately in Check_Notice().
        Command1[0]->setVisible(modSettings::EnableSaveButtonDischargeOrder);
        // Both diagnosis frames are marked, as the choice between them is made further down.
        if (modSettings::isClearFinalDiag) {
            setCaptionRed(Frame3);
            setCaptionRed(Frame6);
        }
        if (modSettings::RequireNurseMedicalFee) {
            setCaptionRed(frmGridPF);
            setCaptionRed(fraMedicalFees);
        }
        if (modSettings::MultipleDxNurseCaseRate) {
            lblCase1->setText(QStringLiteral("Case Rate 1 Doctors:"));
            lblcase2->setText(QStringLiteral("Case Rate 2 Doctors:"));
        }

        // The case-rate layout.
        frmGridPF->show();
        fraMedicalFees->hide();
        frmNewOR->show();
        lblWithOperation->hide();
        formatGrids();
        // The three fee editors are placed on their grids and then hidden together with
        // txtOREntry, so no editor stands open when the window appears.
        ShowCellEditor(0, 1, mshflxPF, txtEntry);
        ShowCellEditor(0, 1, flxCaseRate1Dr, txtCase1Dr);
        ShowCellEditor(0, 1, flxCaseRate2Dr, txtCase2Dr);
        for (QWidget *editor : std::initializer_list<QWidget *>{txtEntry, txtOREntry, txtCase1Dr, txtCase2Dr})
            editor->hide();
        // Comes after formatGrids(), which would otherwise wipe the rows filled here.
        dischargeorders::LoadProfessionalFees(*this);
        dischargeorders::LoadPostedProcedures(*this);

        if (modSettings::UseICDNurseDischarge) {
            Frame6->show();
            Frame3->hide();
            // Column 0 has no width, so the first column to be seen is column 1, the ICD code.
            // Code that addresses cells has to count the hidden one.
            formatGrid(mshflxICD, {{"", 0},
                                   {"ICD", 1000},
                                   {"RVS Code", 1000},
                                   {"Description/Diagnosis", 4300},
                                   {"RUV Pts.", 1000},
                                   {"Case Rate/Subgroup", 4000},
                                   {"Hosp. Fee", 1000},
                                   {"Prof. Fee", 1000},
                                   {"Operation Date", 2000}});
            // Emptied along with the grid, so that no entry from an earlier fill outlasts its row.
            m_tags.clear();
            // formatGrid() leaves a heading and one empty row; this adds a second empty row before
            // the current cell is set and the diagnoses are read.
            mshflxICD->setRows(3);
            mshflxICD->setRow(1);
            mshflxICD->setCol(1);
            loadICDDiagnoses();
            // The remaining steps work on the rows just loaded, with the totals last because they
            // follow from the filled fee columns.
            dischargeorders::PlaceICDSearchButtons(*this);
            dischargeorders::FillCaseRateColumns(*this);
            computeCaseRateTotals();
        }

        // Besides the answer, this call sets the buttons, the dates and the status that Timer1
        // tests.
        blnNoticeExists = Check_Notice();
        // Null while the patient component does not exist; each use below tests for it, and the
        // billing date then stays blank.
        components::clsAdmission *admission =
            components::PatientSearch ? &components::PatientSearch->Admission() : nullptr;
        if (blnNoticeExists) {
            if (admission)
                admission->Refresh();
            // Read after Refresh(), so the panel shows the admission as reloaded and not as it was
            // when the chart was opened.
            const QDateTime billed = admission ? admission->BillingDate : QDateTime();
            // A missing billing date can come as an invalid value or as the zero date; both give
            // an empty panel.
            Panels[3]->setText(!billed.isValid() || billed == core::ZeroDate()
                                   ? QString()
                                   : legacy::FormatDate(billed, QStringLiteral("mm/dd/yyyy hh:mm:ss AM/PM")));
        } else {
            optWithOperation[1]->setChecked(true);
            dtpOperation->setEnabled(false);
            dtpOperTime->setEnabled(false);
            txtOperation->setEnabled(false);
            if (admission)
                admission->Refresh();
            // The server's date is read anew before the pickers are set, so a new order does not
            // start from an older reading.
            modGlobals::GetServerDate();
            setNewOrderDates();
        }

        // With automatic date and time on, the user cannot change either picker, even for a notice
        // that already exists.
        dtpOrder->setEnabled(!modSettings::IsAutoSavingOfDischargeOrderDateTime);
        dtpOrderTime->setEnabled(!modSettings::IsAutoSavingOfDischargeOrderDateTime);
        // The label and the time picker share one place, so exactly one of them is shown: the
        // picker for a stored notice of whatever status, the label for a new order.
        lblAuto->setVisible(!blnNoticeExists);
        lblAuto->setEnabled(!blnNoticeExists);
        dtpOrderTime->setVisible(blnNoticeExists);
        Panels[1]->setText(core::SessionUser().EmployeeCode);
        Timer1->setInterval(1000);
        Timer1->start();
        LoadBillingChecklist();
    } catch (const std::exception &e) {
        m_boundingDate = false;
        // Both timers stop before the error is shown, since the message box runs an event loop in
        // which they could still fire. Stopping Timer1 is harmless if it was not started yet.
        Timer1->stop();
        tmrServerDateTime->stop();
        modGlobals::ShowErrorMessage(e);
        return false;
    }
    m_boundingDate = false;
    return true;
}

// Load() and Check_Notice() both call this with m_boundingDate raised; a new caller has to do the
// same, or each picker change would run boundDate().
void frmHBPSCaseRate::setNewOrderDates()
{
    dischargeorders::SetNewOrderDates(dtpOrder, dtpBill, dtpOperation, dtpOrderTime, dtpOperTime);
}

// Used when a stored notice is shown, while a click on the radio buttons goes through
// optWithOperation_Click().
void frmHBPSCaseRate::setOperationEnabled(bool enabled)
{
    dtpOperation->setEnabled(enabled);
    dtpOperTime->setEnabled(enabled);
    txtOperation->setEnabled(enabled);
    // Asks the application for the standard palette, not the box for its own: the box's palette
    // may still hold the colour set by an earlier call.
    const QPalette standard = QApplication::palette(txtOperation);
    setBackColor(txtOperation, enabled ? standard.color(QPalette::Base) : standard.color(QPalette::Button));
}

// Called by Load(), and again after a refused revocation to show what is now stored. Status S gets
// new-order dates and leaves the buttons as they are; for other statuses the buttons, the ranges
// and the dates come from the notice.
bool frmHBPSCaseRate::Check_Notice()
{
    // Lowered first and raised at the very end, so a failed read or an empty result leaves it
    // false.
    blnNoticeExists = false;
    core::Recordset notice = dischargeorders::data::CheckNotice(AdmissionNumber());
    if (notice.EOF_())
        return false;
    // Trimmed for the comparisons below, so a padded "F " counts as "F".
    const QString status = core::TrimBlanks(notice.text(QStringLiteral("RecordStatus")));
    const bool ownsPrinting = modSettings::ClientCode == QLatin1String("BXO");
    // Load() calls this with the flag already raised and goes on setting dates afterwards.
    // Restoring the earlier value, instead of plain false, keeps the date rule off for the rest of
    // Load().
    const bool wasBounding = m_boundingDate;
    m_boundingDate = true;
    if (status == QLatin1String("S")) {
        setNewOrderDates();
    } else {
        // Starts with everything allowed and takes away by status. F blocks sending but can be
        // revoked; P blocks both; R blocks both but leaves Save on. For F and P, Save stays on
        // just for the one client code tested above. Any other status that gets here keeps all
        // three.
        bool save = true, send = true, revoke = true;
        if (status == QLatin1String("F")) {
            save = ownsPrinting;
            send = false;
        } else if (status == QLatin1String("P")) {
            save = ownsPrinting;
            send = revoke = false;
        } else if (status == QLatin1String("R")) {
            send = revoke = false;
        }
        Command1[0]->setEnabled(save);
        Command1[1]->setEnabled(send);
        cmdRevoke->setEnabled(revoke);

        const QDate admitted = admissionDate();
        // The ranges are set before the dates, because a picker holds a date within the range it
        // has at that moment. An order or operation lies between admission and today; the billing
        // date gets a lower limit here and no upper one.
        dtpOrder->setDateRange(admitted, today());
        dtpBill->setMinimumDate(admitted);
        dtpOperation->setDateRange(admitted, today());
        // A missing date leaves its picker on the server's day.
        const QDateTime billUpTo = notice.value(QStringLiteral("BillUpTo")).toDateTime();
        dtpBill->setDate(billUpTo.isValid() ? billUpTo.date() : today());
        const QDateTime operation = notice.value(QStringLiteral("OperationDate")).toDateTime();
        // The operation date is tested first: without it the choice is "No", and the procedure
        // text is not copied into the box.
        if (!operation.isValid()) {
            optWithOperation[1]->setChecked(true);
            dtpOperation->setEnabled(false);
            dtpOperTime->setEnabled(false);
            txtOperation->setEnabled(false);
        } else {
            const QString procedures = notice.text(QStringLiteral("procedures"));
            // A date alone does not make an operation. With a date and the text "NONE", the choice
            // is "No" and the fields are disabled, yet the date, the time and "NONE" are still
            // filled in.
            const bool with = !procedures.isEmpty() && procedures != QLatin1String("NONE");
            optWithOperation[with ? 0 : 1]->setChecked(true);
            setOperationEnabled(with);
            dtpOperation->setDate(operation.date());
            dtpOperTime->setTime(operation.time());
            txtOperation->setPlainText(procedures);
        }
        const QDateTime ordered = notice.value(QStringLiteral("OrderedDate")).toDateTime();
        dtpOrder->setDate(ordered.isValid() ? ordered.date() : today());
        // Without an ordered date the time picker keeps the time it had, while the date falls back
        // to today.
        if (ordered.isValid())
            dtpOrderTime->setTime(ordered.time());
    }
    m_boundingDate = wasBounding;
    // These texts are filled for every status, S included.
    txtMedicalFees->setPlainText(notice.text(QStringLiteral("medicalfees")));
    txtRemarks->setPlainText(notice.text(QStringLiteral("Remarks")));
    txtMedDiagnosis->setPlainText(notice.text(QStringLiteral("FinalDiagnosis")));
    const QDateTime noticed = notice.value(QStringLiteral("Noticedate")).toDateTime();
    // The panel is filled for P and F alone; a notice with status R, for example, leaves it blank
    // even when it has a date.
    Panels[5]->setText((status == QLatin1String("P") || status == QLatin1String("F")) && noticed.isValid()
                           ? legacy::FormatDate(noticed, QStringLiteral("mm/dd/yyyy hh:mm:ss AM/PM"))
                           : QString());
    // Kept as read, unlike the trimmed copy above, with a missing status turned into a blank.
    QVariant stored = notice.value(QStringLiteral("RecordStatus"));
    strNoticeStatus = modGlobals::NullToSpace(stored);
    blnNoticeExists = true;
    return true;
}

// Billing holds the processing sheet: the order can no longer change here.
void frmHBPSCaseRate::Timer1_Timer()
{
    // Tests the status kept by Check_Notice(); the tick itself reads nothing from the database.
    if (strNoticeStatus != QLatin1String("Y"))
        return;
    // Stopped before the message, whose event loop would otherwise let the next tick, a second
    // later, open another one.
    Timer1->stop();
    core::MsgBox(QStringLiteral("The patient`s processing sheet has been forwarded to Billing."), core::vbInformation,
                 QStringLiteral("Notification"));
    reject();
}

// Asks for confirmation, has a user validated, checks that user's right and then deletes
// everything in one transaction. Declining, lacking the right or failing leaves the window open;
// success closes it with accept().
void frmHBPSCaseRate::cmdRevoke_Click()
{
    const QString notification = QStringLiteral("Notification.");
    if (core::MsgBox(QStringLiteral("Revoking discharge order will also delete entered final diagnosis and "
                                    "professional fees. \r\n\r\nAre you sure you want to REVOKE the Discharge Order?"),
                     core::vbYesNo | core::vbQuestion, notification) != core::vbYes)
        return;
    // The dialogs below run event loops in which the window could be destroyed. The guarded
    // pointer turns null in that case and is tested before members are used after a dialog.
    QPointer<frmHBPSCaseRate> self(this);
    if (!corewindows::ValidateUserLoop(QStringLiteral("You have entered invalid user information! \r\n"
                                                      "Are you sure you want to REVOKE the Discharge Order?"),
                                       1, core::vbInformation, notification) ||
        !self)
        return;
    // The validation leaves its results in globals; they are copied at once, so that a later
    // validation cannot change whom and what this revocation records.
    const QString userId = core::ValidatedUserID;
    const QString reason = core::ValidationRemark;
    const QString admission = AdmissionNumber();
    try {
        // The validated user is the one recorded, so that user's right counts.
        if (!modGlobals::HasUserRight(QStringLiteral("6"), userId, 1)) {
            core::MsgBox(QStringLiteral("Sorry, you don't have access right to Send Clearance/Discharge Order."),
                         core::vbInformation, QStringLiteral("Notification"));
            return;
        }
        // Fees, diagnoses, tags, the notice and the log row stand or fall together.
        core::Transaction transaction(core::Db());
        dischargeorders::caseratedata::DeleteProfessionalFees(admission);
        // With ICD entry off, the stored diagnoses and case rate lines are left as they are.
        if (modSettings::UseICDNurseDischarge) {
            dischargeorders::caseratedata::DeleteFinalDiagnoses(admission);
            dischargeorders::caseratedata::DeleteCaseRateLines(admission);
        }
        // May refuse by throwing, after the fees and diagnoses have been deleted; the shared
        // transaction is what lets those deletions be undone.
        dischargeorders::data::RevokeNotice(admission, userId, reason);
        // Written inside the transaction and in the form that throws, so a failed log entry also
        // cancels the revocation. The reason given at validation is appended to the text.
        modGlobals::WriteStationLogOrThrow(admission, QStringLiteral("REVOKED DISCHARGE ORDER: ") + reason, userId,
                                           core::StationCode);
        // Reached when each step above has succeeded; an exception leaves the block without it.
        transaction.commit();
    } catch (const core::DbError &e) {
        // Separates a refusal, which the user can understand and act on, from other database
        // errors, which are reported as such.
        if (!dischargeorders::data::IsNoticeRefusal(e)) {
            modGlobals::ShowErrorMessage(e);
            return;
        }
        // Revoked from another workstation, or taken up by billing, since
        // the window read it: nothing was deleted, and the window shows it so.
        core::MsgBox(e.description(), core::vbInformation, QStringLiteral("Notification"));
        if (self) {
            // Put back to the state of a window without a notice before reading again.
            // Check_Notice() leaves the buttons alone when it finds no notice or status S, so
            // without this they would still show the state of the notice that has gone.
            Command1[0]->setEnabled(true);
            Command1[1]->setEnabled(true);
            cmdRevoke->setEnabled(false);
            Check_Notice();
        }
        return;
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
        return;
    }
    core::MsgBox(QStringLiteral("Discharge order was successfully revoked."), core::vbInformation,
                 QStringLiteral("Notification"));
    // accept() ends in done(), which stops the timers and closes the description dialogs.
    if (self)
        accept();
}

// The search of the row beside the button is the diagnosis entry's.
void frmHBPSCaseRate::cmdICDSearch_Click(int)
{
    core::MsgBox(core::NotAvailableText(), core::vbInformation, QStringLiteral("Notification"));
}

void frmHBPSCaseRate::EnableSecondCaseRateGrid(bool enabled)
{
    flxCaseRate2Dr->setEnabled(enabled);
}

void frmHBPSCaseRate::boundDate(QDateEdit *picker)
{
    if (m_boundingDate)
        return;
    // Bounding may itself change the picker's date and so emit dateChanged, which leads back here;
    // the raised flag ends that second call at once. The billing date is singled out by the second
    // argument, as its rule differs from the other two.
    m_boundingDate = true;
    dischargeorders::BoundOrderDate(picker, picker == dtpBill);
    m_boundingDate = false;
}

// Index 0 is "Yes" and 1 is "No". The fields are switched but their contents stay, so going back
// to "Yes" finds the text as it was.
void frmHBPSCaseRate::optWithOperation_Click(int index)
{
    const bool with = index == 0;
    m_boundingDate = true;
    // Narrowing the range can move the picker's date and emit dateChanged, hence the flag around
    // it.
    dtpOperation->setDateRange(admissionDate(), today());
    m_boundingDate = false;
    dtpOperation->setEnabled(with);
    dtpOperTime->setEnabled(with);
    txtOperation->setEnabled(with);
    setBackColor(txtOperation, with ? QColor(Qt::white) : kLightGrey);
}

// A tick waits for nothing: while the previous read runs (a modal dialog's
// loop lets the timer fire inside it) the tick is skipped, and a failing read
// is told once until a read succeeds again.
void frmHBPSCaseRate::tmrServerDateTime_Timer()
{
    if (m_clockBusy)
        return;
    m_clockBusy = true;
    try {
        // Leaves its reading in core::ServerDate, which the next statement formats.
        modGlobals::GetServerDate();
        lblServerDateTime->setText(QStringLiteral(" SERVER DATE/TIME: ") +
                                   legacy::FormatDate(core::ServerDate, QStringLiteral("mm/dd/yyyy hh:mm:ss AM/PM")));
        m_clockFailing = false;
    } catch (const std::exception &e) {
        if (!m_clockFailing) {
            // Set before the message opens; m_clockBusy is still raised as well, so ticks that
            // fire while the message is open are skipped.
            m_clockFailing = true;
            modGlobals::ShowErrorMessage(e);
        }
    }
    // Reached after success and failure alike, since the handler above does not rethrow; left
    // raised, it would stop the clock for good.
    m_clockBusy = false;
}

void frmHBPSCaseRate::btnDischargeMedication_Click()
{
    QString sheet = QStringLiteral("frmDCRInstructionMedicationSheet");
    if (core::Parameters().NewDischargeMedication()) {
        // Handed over through a global, so it has to be set before the window is opened. The older
        // sheet is opened without it.
        core::DCRSheetIDNo = AdmissionNumber();
        sheet = QStringLiteral("frmDCRInstructionMedicationSheetNew");
    }
    // False means that no window was opened under that name, and the user is told so.
    if (!core::OpenWindow(sheet))
        core::MsgBox(core::NotAvailableText(), core::vbInformation, QStringLiteral("Notification"));
}

void frmHBPSCaseRate::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A window can get more than one show event; the flag limits the immediate clock reading to
    // the first. Without that reading the label would stay empty until the first timer tick, a
    // second later.
    if (m_shown)
        return;
    m_shown = true;
    tmrServerDateTime_Timer();
}

void frmHBPSCaseRate::done(int result)
{
    // accept(), reject() and the title bar's close button all come through here, so this is the
    // one place to stop the timers. They would otherwise go on firing for as long as the hidden
    // window object exists.
    tmrServerDateTime->stop();
    Timer1->stop();
    // The description dialogs go with the window.
    for (const char *name : {"frmSpecificDiagnosis", "frmSpecificProcedure"})
        if (auto *dialog = findChild<QWidget *>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly))
            dialog->close();
    QDialog::done(result);
}

namespace dischargeorders {

// The shared template does the opening; the window class is all that is chosen here.
void OpenCaseRateDischargeOrder()
{
    OpenOrderWindow<frmHBPSCaseRate>();
}

} // namespace dischargeorders
