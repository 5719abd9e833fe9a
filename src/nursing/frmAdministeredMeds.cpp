/*
 * Lets a nurse pick a medicine of the loaded chart, see its requests, postings and
 * administrations, and record a dose, an order date with the quantity brought by the patient, or
 * an unused quantity. Form_Load fills the list; a click on it sets the Selected members and the
 * figures in lblMed, which the later steps read. A pending advanced entry waits in m_advanceQty
 * until the dose is saved. Each successful save ends in Form_Load, so the figures are read afresh
 * before the next entry.
 */
#include "nursing/frmAdministeredMeds.h"
#include "ui/StandardIcon.h"

#include "chart/frmFinal.h"
#include "core/Globals.h"
#include "core/LegacyValues.h"
#include "core/MsgBox.h"
#include "core/Trim.h"
#include "core/Twips.h"
#include "core/modGlobals.h"
#include "core/modSettings.h"
#include "corewindows/ValidationLoop.h"
#include "nursing/frmMedQuantity.h"
#include "reports/modReports.h"
#include "ui/FlexGrid.h"
#include "ui/KeyPreview.h"
#include "ui/TabControl.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QFocusEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QTabBar>
#include <QToolButton>

using core::PxRect;
using core::TrimBlanks;
namespace data = nursing::administeredmedsdata;

namespace {

const QString kNotification = QStringLiteral("Notification");
const QString kDateFormat = QStringLiteral("mm/dd/yyyy hh:mm:ss AM/PM");
const QColor kLockedGrey(0xE0, 0xE0, 0xE0);

// Builds the object name of a control array member, for example "lblMed(5)".
QString indexed(const char *name, int index)
{
    return QString::fromLatin1(name) + QLatin1Char('(') + QString::number(index) + QLatin1Char(')');
}

QLabel *addLabel(QWidget *parent, const QString &text, int left, int top, int width)
{
    auto *label = new QLabel(text, parent);
    label->setGeometry(PxRect(left, top, width, 285));
    return label;
}

QLabel *addFigure(QWidget *parent, int index, int left, int top, int width)
{
    auto *label = new QLabel(parent);
    label->setObjectName(indexed("lblMed", index));
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setGeometry(PxRect(left, top, width, 315));
    return label;
}

QDateTimeEdit *addPicker(QWidget *parent, const QString &name, int left, int top, int width)
{
    auto *picker = new QDateTimeEdit(parent);
    picker->setObjectName(name);
    picker->setDisplayFormat(QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
    picker->setCalendarPopup(true);
    picker->setGeometry(PxRect(left, top, width, 315));
    return picker;
}

QPushButton *addButton(QWidget *parent, const QString &name, const QString &caption, int left, int top, int width,
                       int height = 375)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    // Push buttons in a dialog are auto-default from the start, and Enter in an edit box would
    // then press one of them.
    button->setAutoDefault(false);
    button->setGeometry(PxRect(left, top, width, height));
    return button;
}

void setBackground(QWidget *box, const QColor &color)
{
    QPalette p = box->palette();
    p.setColor(QPalette::Base, color);
    box->setPalette(p);
}

// Red while checked, blue otherwise. The colour is taken at the moment of the call, so it has to
// be called again after each change of the box.
void setCaptionColour(QCheckBox *box)
{
    QPalette p = box->palette();
    p.setColor(QPalette::WindowText, box->isChecked() ? QColor(Qt::red) : QColor(Qt::blue));
    box->setPalette(p);
}

// A grid emptied to its given layout: columns, headings and widths (twips).
void layOut(ui::FlexGrid *grid, const QStringList &headings, const QList<int> &widths)
{
    // Two rows remain: the headings and one blank row, which hasData recognises by its empty
    // column 1. A width of 0 hides a column but keeps its text readable, and the click handlers
    // depend on such columns.
    grid->Clear();
    grid->setCols(int(widths.size()));
    grid->setRows(2);
    for (int c = 0; c < widths.size(); ++c) {
        grid->setTextMatrix(0, c, headings.value(c));
        grid->setColWidth(c, widths.at(c));
    }
}

// The drug code in column 3 and the request number in column 6 are hidden but needed:
// selectTransaction reads both from the clicked row.
void layOutTransactions(ui::FlexGrid *grid, int dateWidth)
{
    layOut(grid,
           {QString(), QStringLiteral("Trans. Date"), QStringLiteral("Drug Name"), QStringLiteral("Drug Code"),
            QStringLiteral("Qty"), QStringLiteral("Administered"), QStringLiteral("Requestnum")},
           {0, dateWidth, 4000, 0, 600, 0, 0});
}

// The postings grid: "Quantity" and wider columns when emptied, "Qty" when refilled.
void layOutPostings(ui::FlexGrid *grid, bool refill)
{
    // Of the fourteen columns just 1, 3, 6 and 7 get a width; the rest of the posting is loaded
    // but not shown.
    QStringList headings(14);
    headings[1] = QStringLiteral("Trans. Date");
    headings[3] = QStringLiteral("Issued By");
    headings[6] = QStringLiteral("Transaction");
    headings[7] = refill ? QStringLiteral("Qty") : QStringLiteral("Quantity");
    QList<int> widths(14, 0);
    // Refilled, the dates show whole at the station's font.
    widths[1] = refill ? qMax(1800, grid->DateTimeWidth()) : 2100;
    widths[3] = refill ? 2300 : 2500;
    widths[6] = refill ? 1000 : 1200;
    widths[7] = refill ? 700 : 900;
    layOut(grid, headings, widths);
}

void layOutDetails(ui::FlexGrid *grid)
{
    layOut(grid,
           {QString(), QStringLiteral("Date/Time Entered"), QStringLiteral("Date/Time Administered"),
            QStringLiteral("Administered By"), QStringLiteral("Qty"), QStringLiteral("Remarks")},
           {0, 2000, 2000, 2000, 800, 2000});
}

// The row count alone is not enough, because an emptied grid still has its blank second row.
bool hasData(const ui::FlexGrid *grid)
{
    return grid->Rows() > 1 && !grid->TextMatrix(1, 1).isEmpty();
}

// A date and time as the chart and the lists write it: "mm/dd/yyyy hh:mm:ss
// AM/PM", "mm/dd/yyyy" or the server's "yyyy-mm-dd hh:mm:ss".
QDateTime readDateTime(const QString &text)
{
    // The C locale keeps the AM/PM marks independent of the station's regional settings. The first
    // format that fits wins, a date without a time becomes midnight, and text that fits none gives
    // an invalid value which the callers test for.
    const QString t = TrimBlanks(text);
    const QLocale c = QLocale::c();
    for (const QString &f : {QStringLiteral("MM/dd/yyyy hh:mm:ss AP"), QStringLiteral("M/d/yyyy h:mm:ss AP"),
                             QStringLiteral("MM/dd/yyyy"), QStringLiteral("yyyy-MM-dd HH:mm:ss")}) {
        const QDateTime d = c.toDateTime(t, f);
        if (d.isValid())
            return d;
    }
    return QDateTime();
}

// Shows an exception as a message and lets the caller carry on after it; the rest of the passed
// steps is skipped. Calls can be nested: when a loader traps its own failure, the click handler
// around it still finishes its work.
template <typename Fn>
void trapped(Fn &&fn)
{
    try {
        fn();
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
    }
}

} // namespace

// The validated user is copied when the window opens. Administrations are recorded under this
// copy, so a change of the global elsewhere does not alter who is recorded.
frmAdministeredMeds::frmAdministeredMeds(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint),
      m_validatedUser(core::ValidatedUserID)
{
    setObjectName(QStringLiteral("frmAdministeredMeds"));
    setWindowTitle(QStringLiteral("Entry for Administered Medicines"));
    setFixedSize(core::PxSize(15600, 9120));
    build();
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

frmAdministeredMeds::~frmAdministeredMeds() = default;

void frmAdministeredMeds::build()
{
    fraList = new QGroupBox(QStringLiteral("List Of Medicines"), this);
    fraList->setObjectName(QStringLiteral("fraList"));
    fraList->setGeometry(PxRect(120, 60, 9300, 2880));
    MSHFlexList = new ui::FlexGrid(fraList);
    MSHFlexList->setObjectName(QStringLiteral("MSHFlexList"));
    MSHFlexList->setGeometry(PxRect(120, 270, 9060, 2490));

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(PxRect(9540, 60, 5940, 2880));
    addLabel(Frame1, QStringLiteral("Drug Name:"), 120, 300, 1500);
    lblMed[5] = addFigure(Frame1, 5, 2100, 270, 3660);
    addLabel(Frame1, QStringLiteral("Qty. Posted"), 120, 690, 1500);
    lblMed[6] = addFigure(Frame1, 6, 2100, 660, 1200);
    addLabel(Frame1, QStringLiteral("Qty. Administered:"), 120, 1080, 1650);
    lblMed[7] = addFigure(Frame1, 7, 2100, 1050, 1200);
    // This hidden figure carries the request number of the clicked medicine; cmdUpdate_Click takes
    // it from here.
    lblMed[4] = addFigure(Frame1, 4, 3420, 1050, 1200);
    lblMed[4]->hide();
    chkOrder = new QCheckBox(QStringLiteral("Order Date"), Frame1);
    chkOrder->setObjectName(QStringLiteral("chkOrder"));
    chkOrder->setGeometry(PxRect(120, 1500, 1950, 315));
    dtpOrder = addPicker(Frame1, QStringLiteral("dtpOrder"), 2100, 1470, 2900);
    dtpOrder->setEnabled(false);
    chkFromPx = new QCheckBox(QStringLiteral("Qty. From Patient"), Frame1);
    chkFromPx->setObjectName(QStringLiteral("chkFromPx"));
    chkFromPx->setGeometry(PxRect(120, 1890, 1950, 315));
    txtRecievedFromPx = new QLineEdit(QStringLiteral("0"), Frame1);
    txtRecievedFromPx->setObjectName(QStringLiteral("txtRecievedFromPx"));
    txtRecievedFromPx->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtRecievedFromPx->setGeometry(PxRect(2100, 1860, 1200, 315));
    txtRecievedFromPx->setEnabled(false);
    setCaptionColour(chkOrder);
    setCaptionColour(chkFromPx);
    cmdUpdate = addButton(Frame1, QStringLiteral("cmdUpdate"), QStringLiteral("Update"), 2100, 2340, 1200, 405);
    cmdUpdate->setEnabled(false);
    cmdPrintMedsSheet = new QToolButton(Frame1);
    cmdPrintMedsSheet->setObjectName(QStringLiteral("cmdPrintMedsSheet"));
    cmdPrintMedsSheet->setToolTip(QStringLiteral("Print/View Medication Sheet"));
    cmdPrintMedsSheet->setIcon(ui::StandardIcon(QStyle::SP_FileDialogDetailedView));
    cmdPrintMedsSheet->setIconSize(QSize(24, 24));
    cmdPrintMedsSheet->setGeometry(PxRect(5100, 2160, 600, 585));

    tabAdministered = new ui::TabControl(this);
    tabAdministered->setObjectName(QStringLiteral("tabAdministered"));
    tabAdministered->setGeometry(PxRect(120, 3000, 9300, 3480));
    auto *page = new QWidget;
    tabAdministered->addTab(page, QStringLiteral("Details of Medicine"));
    fraPostedMeds = new QGroupBox(QStringLiteral("List of Transactions"), page);
    fraPostedMeds->setObjectName(QStringLiteral("fraPostedMeds"));
    fraPostedMeds->setGeometry(PxRect(60, 60, 9060, 1530));
    mshflexMeds = new ui::FlexGrid(fraPostedMeds);
    mshflexMeds->setObjectName(QStringLiteral("mshflexMeds"));
    mshflexMeds->setGeometry(PxRect(90, 240, 8880, 1200));
    fraTrans = new QGroupBox(QStringLiteral("Details of Transaction"), page);
    fraTrans->setObjectName(QStringLiteral("fraTrans"));
    fraTrans->setGeometry(PxRect(60, 1620, 9060, 1440));
    mshFlexTrans = new ui::FlexGrid(fraTrans);
    mshFlexTrans->setObjectName(QStringLiteral("mshFlexTrans"));
    mshFlexTrans->setGeometry(PxRect(90, 240, 8880, 1110));

    fraEntry = new QGroupBox(this);
    fraEntry->setObjectName(QStringLiteral("fraEntry"));
    fraEntry->setGeometry(PxRect(9540, 3000, 5940, 3480));
    // Stays disabled until a medicine is clicked, since an entry without a selection would have
    // nothing to be recorded against.
    fraEntry->setEnabled(false);
    addLabel(fraEntry, QStringLiteral("Date/Time Administered:"), 120, 300, 2400);
    dtpADM = addPicker(fraEntry, QStringLiteral("dtpADM"), 2580, 270, 3200);
    addLabel(fraEntry, QStringLiteral("Qty Administered:"), 120, 720, 2400);
    txtQuantity = new QLineEdit(fraEntry);
    txtQuantity->setObjectName(QStringLiteral("txtQuantity"));
    txtQuantity->setGeometry(PxRect(2580, 690, 1200, 315));
    // Locked from the start; a click in the medicine list or the Reset button opens it through
    // unlockQuantity.
    txtQuantity->setReadOnly(true);
    lblEquivalent = new QLabel(fraEntry);
    lblEquivalent->setObjectName(QStringLiteral("lblEquivalent"));
    lblEquivalent->setGeometry(PxRect(3840, 720, 1980, 285));
    addLabel(fraEntry, QStringLiteral("Remarks:"), 120, 1140, 2400);
    // No geometry is set here because Form_Load places the box according to the advanced quantity
    // setting.
    txtRemarks = new QPlainTextEdit(fraEntry);
    txtRemarks->setObjectName(QStringLiteral("txtRemarks"));
    txtRemarks->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves to the next control instead of being typed into the remarks.
    txtRemarks->setTabChangesFocus(true);
    cmdAdvQty = addButton(fraEntry, QStringLiteral("cmdAdvQty"), QStringLiteral("Advance Quantity Entry"), 120, 2010,
                          2700, 405);
    cmdReset = addButton(fraEntry, QStringLiteral("cmdReset"), QStringLiteral("Reset"), 2940, 2010, 1200, 405);

    fraDetails = new QGroupBox(QStringLiteral("Administered Medicine Details"), this);
    fraDetails->setObjectName(QStringLiteral("fraDetails"));
    fraDetails->setGeometry(PxRect(120, 6540, 9300, 2460));
    mshflexDetails = new ui::FlexGrid(fraDetails);
    mshflexDetails->setObjectName(QStringLiteral("mshflexDetails"));
    mshflexDetails->setGeometry(PxRect(120, 270, 9060, 2070));

    fraUnusedMeds = new QGroupBox(this);
    fraUnusedMeds->setObjectName(QStringLiteral("fraUnusedMeds"));
    fraUnusedMeds->setGeometry(PxRect(9540, 6540, 5940, 1500));
    chkUnusedEntry = new QCheckBox(QStringLiteral("Enter Qty of Unused Medicine(s) / Going Home Medicine(s)"),
                                   fraUnusedMeds);
    chkUnusedEntry->setObjectName(QStringLiteral("chkUnusedEntry"));
    chkUnusedEntry->setGeometry(PxRect(120, 270, 5760, 315));
    {
        QPalette p = chkUnusedEntry->palette();
        p.setColor(QPalette::WindowText, Qt::red);
        chkUnusedEntry->setPalette(p);
    }
    txtUnused = new QLineEdit(fraUnusedMeds);
    txtUnused->setObjectName(QStringLiteral("txtUnused"));
    txtUnused->setGeometry(PxRect(120, 720, 1500, 315));
    cmdUpdateUnusedMeds =
        addButton(fraUnusedMeds, QStringLiteral("cmdUpdateUnusedMeds"), QStringLiteral("Save/Update"), 1740, 690, 1500);

    cmdOption[0] = addButton(this, indexed("cmdOption", 0), QStringLiteral("&Save"), 11880, 8400, 1500, 450);
    cmdOption[1] = addButton(this, indexed("cmdOption", 1), QStringLiteral("&Close"), 13560, 8400, 1500, 450);

    ui::NumericTypedKeys(txtQuantity);
    ui::NumericTypedKeys(txtUnused);
    // A quantity like the others: read as its leading number, "1e9" was a billion and "abc" nothing.
    ui::NumericTypedKeys(txtRecievedFromPx);
    auto *keys = new ui::KeyPreview(this);
    keys->onEscape([] {});  // Escape does not close the window
    keys->enterAsTab(txtQuantity);
    keys->enterAsTab(txtRecievedFromPx);
    keys->enterAsTab(txtUnused);
    // The line edit has no signal for gaining focus, so the filter watches for it and leads to
    // txtQuantity_GotFocus.
    txtQuantity->installEventFilter(this);

    // This handler is not wrapped in trapped because it has its own catch, which must also turn
    // the grid's redraw back on.
    connect(MSHFlexList, &ui::FlexGrid::Click, this, [this] { MSHFlexList_Click(); });
    connect(mshflexMeds, &ui::FlexGrid::Click, this, [this] { trapped([this] { mshflexMeds_Click(); }); });
    // The click signal also comes when the current tab is clicked, which a change signal would not
    // report. With a single tab, a click on its caption therefore reloads the window.
    connect(tabAdministered->tabBar(), &QTabBar::tabBarClicked, this, [this](int) {
        if (tabAdministered->Tab() == 0)
            Form_Load();
    });
    // toggled fires for changes made by code too, but not when the state stays the same. Form_Load
    // and MSHFlexList_Click therefore run these handlers whenever they flip a box.
    connect(chkOrder, &QCheckBox::toggled, this, [this] { trapped([this] { chkOrder_Click(); }); });
    connect(chkFromPx, &QCheckBox::toggled, this, [this] { chkFromPx_Click(); });
    connect(chkUnusedEntry, &QCheckBox::toggled, this, [this] { chkUnusedEntry_Click(); });
    connect(cmdAdvQty, &QPushButton::clicked, this, [this] { trapped([this] { cmdAdvQty_Click(); }); });
    connect(cmdReset, &QPushButton::clicked, this, [this] { trapped([this] { cmdReset_Click(); }); });
    connect(cmdOption[0], &QPushButton::clicked, this, [this] { saveAdministration(); });
    connect(cmdOption[1], &QPushButton::clicked, this, [this] { reject(); });
    connect(cmdUpdate, &QPushButton::clicked, this, [this] { cmdUpdate_Click(); });
    connect(cmdUpdateUnusedMeds, &QPushButton::clicked, this, [this] { cmdUpdateUnusedMeds_Click(); });
    connect(cmdPrintMedsSheet, &QToolButton::clicked, this, [this] { cmdPrintMedsSheet_Click(); });
}

void frmAdministeredMeds::OpenForChart()
{
    // The window lives on the stack and is filled before exec shows it; when exec returns, the
    // window and its selection are gone.
    frmAdministeredMeds window(QApplication::activeWindow());
    window.Form_Load();
    window.exec();
}

// Empty when no chart is loaded. The number is read from the chart at each call rather than kept.
QString frmAdministeredMeds::chartIdNum() const
{
    const frmFinal *chart = frmFinal::Loaded();
    return chart ? TrimBlanks(chart->txtId->text()) : QString();
}

// ---------------------------------------------------------------------------
// Load and reload

void frmAdministeredMeds::Form_Load()
{
    trapped([this] {
        // Unchecking a checked box runs its handler, which disables its entry control and, once
        // both boxes are clear, the Update button.
        chkFromPx->setChecked(false);
        chkOrder->setChecked(false);
        txtRecievedFromPx->setText(QStringLiteral("0"));
        tabAdministered->setTab(0);

        // With the buttons shown, the remarks end at 1410 + 360 = 1770 twips, above the buttons'
        // top at 2010. Without them the height of 870 reaches 2280, through the place they would
        // occupy.
        cmdAdvQty->setVisible(modSettings::AdmMedsAdvQty);
        cmdReset->setVisible(modSettings::AdmMedsAdvQty);
        // Without the advanced entry the remarks take the buttons' place.
        txtRemarks->setGeometry(PxRect(120, 1410, 5700, modSettings::AdmMedsAdvQty ? 360 : 870));

        for (int i = 4; i <= 7; ++i)
            lblMed[i]->clear();
        txtQuantity->clear();
        txtRemarks->clear();

        ClearMedicineDetails();
        LoadPatientMedicines();
        setEntryDateLimit();

        fraUnusedMeds->setEnabled(false);
        chkUnusedEntry->setChecked(false);
        txtUnused->clear();
        txtUnused->setEnabled(false);
        cmdUpdateUnusedMeds->setEnabled(false);

        // A pending advanced entry belongs to the dose just saved or given up and must not go
        // along with the next one.
        clearAdvanceQty();
    });
}

void frmAdministeredMeds::setEntryDateLimit()
{
    // Renews the server time first, then raises the limit, then sets the value. In the other order
    // the new time would be cut back to the limit of the previous load. The limit does not move on
    // by itself while the window is open.
    modGlobals::GetServerDate();
    dtpADM->setMaximumDateTime(core::ServerDate);
    dtpADM->setDateTime(core::ServerDate);
}

void frmAdministeredMeds::LoadPatientMedicines()
{
    // Several hidden columns feed later steps: 1 the drug code, 6 the request number, 7 the
    // quantity from the patient, 8 the order date, 10 and 11 the sequence and reference numbers of
    // the stock card line. A change in the column order of the procedure breaks these reads.
    layOut(MSHFlexList,
           {QString(), QStringLiteral("Code"), QStringLiteral("Description"), QStringLiteral("Frequency"),
            QStringLiteral("Qty"), QStringLiteral("Administered"), QStringLiteral("Requestnum"), QString(), QString(),
            QStringLiteral("Unused/GHM"), QString(), QString()},
           {0, 0, 4000, 1000, 500, 1400, 0, 0, 0, 1000, 0, 0});
    // A failure in here leaves the blank layout, so the code below finds no data and disables the
    // controls instead of leaving them open on a list that was not read.
    trapped([this] {
        const QString idNum = chartIdNum();
        // The refresh has to come first: the read lists what the refresh has put into the
        // station's table.
        data::RefreshPatientMedicines(idNum);
        const core::Recordset medicines = data::ReadPatientMedicines(idNum);
        if (!medicines.EOF_())
            MSHFlexList->setDataSource(medicines, ui::FlexGrid::Headings::Keep);
    });
    for (int c : {4, 5, 9})
        MSHFlexList->setColAlignment(c, Qt::AlignCenter);
    const bool listed = hasData(MSHFlexList);
    for (QWidget *w : std::initializer_list<QWidget *>{MSHFlexList, cmdOption[0], mshflexMeds, mshFlexTrans,
                                                      mshflexDetails, chkFromPx, chkOrder, cmdPrintMedsSheet})
        w->setEnabled(listed);
}

// Empties the tab caption and the three detail grids. The Selected members are left alone; a
// caller that changes the medicine clears them itself.
void frmAdministeredMeds::ClearMedicineDetails()
{
    tabAdministered->setTabText(0, QString());
    layOutTransactions(mshflexMeds, 1000);
    layOutPostings(mshFlexTrans, false);
    layOutDetails(mshflexDetails);
}

// Needs SelectedDrugID to be set. It ends with the first request selected, so the postings grid
// and SelectedTransRequestNum are filled without a further click.
void frmAdministeredMeds::LoadMedicineTransactions()
{
    trapped([this] {
        layOutTransactions(mshflexMeds, qMax(1700, mshflexMeds->DateTimeWidth()));
        const core::Recordset requests = data::ReadMedicineTransactions(chartIdNum(), SelectedDrugID);
        if (!requests.EOF_())
            mshflexMeds->setDataSource(requests, ui::FlexGrid::Headings::Keep);
        // Without a request there is nothing to administer from, so saving is closed until a
        // medicine with requests is clicked.
        if (!hasData(mshflexMeds)) {
            mshflexMeds->setEnabled(false);
            cmdOption[0]->setEnabled(false);
            return;
        }
        mshflexMeds->setEnabled(true);
        cmdOption[0]->setEnabled(true);
        mshflexMeds->setRow(1);
        selectTransaction();
        // The first 19 characters hold exactly "yyyy-mm-dd hh:mm:ss" and drop fractions of a
        // second. A text already in the full AM/PM form loses its mark by the cut, fits no format
        // and is left as it stands.
        for (int r = 1; r < mshflexMeds->Rows(); ++r) {
            const QDateTime when = readDateTime(mshflexMeds->TextMatrix(r, 1).left(19));
            if (when.isValid())
                mshflexMeds->setTextMatrix(r, 1, legacy::FormatDate(when, kDateFormat));
        }
    });
}

// Works from all three of SelectedIdNum, SelectedDrugID and SelectedRequestNum, so it may run only
// after the click handler has set them.
void frmAdministeredMeds::LoadAdministrationDetails()
{
    trapped([this] {
        layOutDetails(mshflexDetails);
        const core::Recordset given =
            data::ReadAdministrationDetails(SelectedIdNum, SelectedDrugID, SelectedRequestNum);
        if (!given.EOF_())
            mshflexDetails->setDataSource(given, ui::FlexGrid::Headings::Keep);
    });
}

void frmAdministeredMeds::paintSelectedRow(ui::FlexGrid *grid, int row, int firstCol)
{
    // Every other row is set back to the normal text colour in the same pass, which removes the
    // red of the earlier selection. Row 0 is skipped to leave the headings alone.
    const QColor text = palette().color(QPalette::WindowText);
    for (int r = 1; r < grid->Rows(); ++r)
        for (int c = firstCol; c < grid->Cols(); ++c)
            grid->setCellForeColor(r, c, r == row ? QColor(255, 0, 0) : text);
}

// ---------------------------------------------------------------------------
// Selection

void frmAdministeredMeds::MSHFlexList_Click()
{
    // The old selection is wiped before the new one is read, so a failure on the way cannot leave
    // the identifiers of one medicine beside the figures of another.
    try {
        ClearMedicineDetails();
        SelectedDrugID.clear();
        txtQuantity->clear();
        txtRemarks->clear();
        for (int i = 4; i <= 7; ++i)
            lblMed[i]->clear();
        clearAdvanceQty();
        SelectedTransRequestNum.clear();
        SelectedRequestNum.clear();
        SelectedIdNum.clear();
        txtRecievedFromPx->setText(QStringLiteral("0"));
        fraUnusedMeds->setEnabled(true);
        // Redraw stays off while the row is read and painted; the catch below turns it on again,
        // or the list would stay frozen after an error.
        MSHFlexList->setRedraw(false);

        const int row = MSHFlexList->Row();
        const auto cell = [&](int c) { return TrimBlanks(MSHFlexList->TextMatrix(row, c)); };
        SelectedRequestNum = cell(6);
        SelectedIdNum = chartIdNum();
        lblMed[4]->setText(cell(6));
        lblMed[5]->setText(cell(2));
        // The posted figure leaves out what the patient brought: a listed quantity of 10 with 2
        // from the patient shows 8.
        lblMed[6]->setText((legacy::ValMoney(cell(4)) - legacy::ValMoney(cell(7))).toPlainString());
        lblMed[7]->setText(cell(5));
        txtRecievedFromPx->setText(cell(7));
        tabAdministered->setTabText(0, QStringLiteral("Detailed Transaction of ( ") + cell(2) + QStringLiteral(" )"));
        // Must be set before the two loaders below, which query by it.
        SelectedDrugID = cell(1);

        fraEntry->setEnabled(true);
        LoadMedicineTransactions();
        LoadAdministrationDetails();

        const QString orderDate = cell(8);
        if (!orderDate.isEmpty()) {
            // Checking comes before the date is set, because the handler of the box moves the
            // picker to the admission date. The other way round, the stored date would be
            // overwritten.
            chkOrder->setChecked(true);
            const QDateTime stored = readDateTime(orderDate);
            // The exception ends the selection here: the message is shown and the steps below,
            // including unlockQuantity, do not run.
            if (!stored.isValid())
                throw core::DbError(QStringLiteral("The order date \"") + orderDate +
                                    QStringLiteral("\" of this medicine is not a date."));
            // Shown as stored, even when it lies before the admission.
            if (stored < dtpOrder->minimumDateTime())
                dtpOrder->setMinimumDateTime(stored);
            dtpOrder->setDateTime(stored);
            dtpOrder->setEnabled(true);
        } else {
            dtpOrder->setEnabled(false);
            chkOrder->setChecked(false);
        }

        paintSelectedRow(MSHFlexList, row, 1);
        MSHFlexList->setCell(row, 1);
        // Selecting the first transaction has moved the focus to the transactions grid; this
        // brings it back to the list.
        MSHFlexList->setFocus();
        MSHFlexList->setRedraw(true);
        // An advanced entry for the previous medicine may have locked the box.
        unlockQuantity();
        clearAdvanceQty();
        txtQuantity->clear();
        txtRemarks->clear();
    } catch (const std::exception &e) {
        MSHFlexList->setRedraw(true);
        modGlobals::ShowErrorMessage(e);
    }
}

void frmAdministeredMeds::mshflexMeds_Click()
{
    selectTransaction();
}

void frmAdministeredMeds::selectTransaction()
{
    // Called both from a click and from LoadMedicineTransactions. Errors are passed on to the trap
    // of the caller once redraw is on again.
    mshflexMeds->setRedraw(false);
    try {
        layOutPostings(mshFlexTrans, true);
        const int row = mshflexMeds->Row();
        // Kept for the save: the administration is recorded with the request of the transaction
        // selected at that moment.
        SelectedTransRequestNum = TrimBlanks(mshflexMeds->TextMatrix(row, 6));
        mshFlexTrans->setDataSource(data::ReadPostedDrugs(chartIdNum(), TrimBlanks(mshflexMeds->TextMatrix(row, 3)),
                                                          SelectedTransRequestNum),
                                    ui::FlexGrid::Headings::Keep);
        paintSelectedRow(mshflexMeds, row, 0);
        mshflexMeds->setCell(row, 1);
        mshflexMeds->setFocus();
    } catch (...) {
        mshflexMeds->setRedraw(true);
        throw;
    }
    mshflexMeds->setRedraw(true);
}

// ---------------------------------------------------------------------------
// Check boxes and the quantity boxes

void frmAdministeredMeds::updateButtonFollowsChecks()
{
    // Either box is enough, since one update carries both values.
    cmdUpdate->setEnabled(chkOrder->isChecked() || chkFromPx->isChecked());
}

void frmAdministeredMeds::chkOrder_Click()
{
    const frmFinal *chart = frmFinal::Loaded();
    const QDateTime admitted = readDateTime(chart ? chart->txtDateAdmitted->text() : QString());
    // Runs on checking and on unchecking. The minimum is moved first, because a date before the
    // old minimum would be cut off. This also restores the limit where an earlier medicine with an
    // older order date had lowered it. Without a readable admission date, range and value stay as
    // they were.
    if (admitted.isValid()) {
        dtpOrder->setMinimumDateTime(admitted);
        dtpOrder->setDateTime(admitted);
    }
    dtpOrder->setEnabled(chkOrder->isChecked());
    setCaptionColour(chkOrder);
    updateButtonFollowsChecks();
}

void frmAdministeredMeds::chkFromPx_Click()
{
    txtRecievedFromPx->setEnabled(chkFromPx->isChecked());
    setCaptionColour(chkFromPx);
    updateButtonFollowsChecks();
}

void frmAdministeredMeds::chkUnusedEntry_Click()
{
    const bool on = chkUnusedEntry->isChecked();
    fraUnusedMeds->setEnabled(on);
    txtUnused->setEnabled(on);
    cmdUpdateUnusedMeds->setEnabled(on);
    if (!on) {
        txtUnused->clear();
        return;
    }
    // Starts from the quantity stored in column 9, selected so that typing replaces it.
    txtUnused->setText(MSHFlexList->TextMatrix(MSHFlexList->Row(), 9));
    txtUnused->selectAll();
    txtUnused->setFocus();
}

// What is left to give: 8 posted and 3 administered leave 5. When either figure is not a number
// there is no result, and the callers treat that like nothing left.
std::optional<core::Money> frmAdministeredMeds::RemainingQuantity() const
{
    const QString posted = lblMed[6]->text();
    const QString administered = lblMed[7]->text();
    if (!legacy::IsNumeric(posted) || !legacy::IsNumeric(administered))
        return std::nullopt;
    return legacy::ValMoney(posted) - legacy::ValMoney(administered);
}

void frmAdministeredMeds::showNoMoreAvailable()
{
    core::MsgBox(QStringLiteral("No more available ") + lblMed[5]->text() +
                     QStringLiteral(" to administer. Please request from Pharmacy department."),
                 core::vbInformation, kNotification);
}

void frmAdministeredMeds::txtQuantity_GotFocus()
{
    // Only warns; the box stays usable, and the refusal itself comes in saveAdministration.
    if (SelectedDrugID.isEmpty())
        return;
    const std::optional<core::Money> remaining = RemainingQuantity();
    if (!remaining || *remaining <= core::Money())
        showNoMoreAvailable();
}

bool frmAdministeredMeds::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtQuantity && event->type() == QEvent::FocusIn) {
        // The focus coming back after a message box or a popup is no new visit.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // The call is queued so that the message box opens after the focus change is complete, not
        // in the middle of it.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            QMetaObject::invokeMethod(this, [this] { txtQuantity_GotFocus(); }, Qt::QueuedConnection);
    }
    return QDialog::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------
// Advanced quantity

void frmAdministeredMeds::SetAdvanceQty(const data::AdvancedEntry &entry, const QString &quantity)
{
    // Keeps the entry pending and locks the box, because the quantity was worked out from the
    // entry and the two must stay in step until saved. An amount of "250" and the unit "mg" show
    // as "= 250 mg". Nothing is written to the database yet.
    m_advanceQty = entry;
    txtQuantity->setReadOnly(true);
    setBackground(txtQuantity, kLockedGrey);
    txtQuantity->setText(quantity);
    lblEquivalent->setText(QStringLiteral("= ") + entry.amountAdministered + QLatin1Char(' ') + entry.unit);
}

void frmAdministeredMeds::clearAdvanceQty()
{
    // Without this, the next administration would be stored together with an entry meant for
    // another dose.
    m_advanceQty.reset();
    lblEquivalent->clear();
}

void frmAdministeredMeds::unlockQuantity()
{
    txtQuantity->setReadOnly(false);
    setBackground(txtQuantity, Qt::white);
}

void frmAdministeredMeds::cmdAdvQty_Click()
{
    if (SelectedDrugID.isEmpty())
        return;
    // The same test as on entering the quantity box, but here it keeps the dialog from opening.
    const std::optional<core::Money> remaining = RemainingQuantity();
    if (!remaining || *remaining <= core::Money()) {
        showNoMoreAvailable();
        return;
    }
    frmMedQuantity dialog(this);
    // The admission and drug must be handed over before LoadLastAdvancedQuantity, which gets no
    // arguments of its own.
    dialog.setIdNum(SelectedIdNum);
    dialog.setDrugID(SelectedDrugID);
    dialog.setDrugName(lblMed[5]->text());
    dialog.setQtyPosted(legacy::CLng(legacy::Val(lblMed[6]->text())));
    dialog.LoadLastAdvancedQuantity();
    dialog.exec();
}

void frmAdministeredMeds::cmdReset_Click()
{
    // The selected medicine stays; just the entry is started over, with the box open again and the
    // date moved up to the present server time.
    unlockQuantity();
    clearAdvanceQty();
    txtQuantity->clear();
    txtRemarks->clear();
    setEntryDateLimit();
}

// ---------------------------------------------------------------------------
// Saving roads

void frmAdministeredMeds::saveAdministration()
{
    const QString quantity = txtQuantity->text();
    const core::Money value = data::DecimalValue(quantity);
    const std::optional<core::Money> remaining = RemainingQuantity();
    // The form is tested apart from the value, because DecimalValue turns unreadable text into
    // zero. With 5 remaining, "5" and ".5" pass, while "5.5", "0" and "1/2" are refused. No
    // selection, and so no figures, is refused as well.
    if (!data::IsPlainDecimal(quantity) || value <= core::Money() || !remaining || value > *remaining) {
        core::MsgBox(QStringLiteral("You have entered an invalid quantity."), core::vbInformation, kNotification);
        if (txtQuantity->isEnabled()) {
            txtQuantity->setFocus();
            txtQuantity->selectAll();
        }
        return;
    }
    if (core::MsgBox(QStringLiteral("Save administered medicine?"), core::vbYesNo | core::vbQuestion,
                     QStringLiteral("Confirmation")) == core::vbNo)
        return;
    data::Administration a;
    a.idNum = SelectedIdNum;
    a.drugID = SelectedDrugID;
    // The text itself is sent, not the amount parsed from it, so the digits arrive as typed.
    a.quantity = quantity.trimmed();
    a.requestNum = SelectedRequestNum;
    a.administeredAt = legacy::FormatDate(dtpADM->dateTime(), kDateFormat);
    // The window's own copy, not the global, which another validation may have changed.
    a.userID = m_validatedUser;
    a.transRequestNum = SelectedTransRequestNum;
    a.remarks = txtRemarks->toPlainText();
    try {
        // m_advanceQty is empty for a plain quantity, and then just the administration is stored.
        data::SaveAdministration(core::Db(), a, m_advanceQty);
    } catch (const std::exception &e) {
        // Nothing was stored: the entry stays for another try.
        modGlobals::ShowErrorMessage(e);
        return;
    }
    core::MsgBox(QStringLiteral("Administered medicines successfully recorded."), core::vbInformation, kNotification);
    Form_Load();
}

void frmAdministeredMeds::cmdUpdate_Click()
{
    // A quantity that is not a plain number ("1/2", a date) is refused rather than read as its first digits.
    const QString typedFromPatient = txtRecievedFromPx->text();
    // Blank is let through and counts as nothing received.
    if (!TrimBlanks(typedFromPatient).isEmpty() && !data::IsPlainDecimal(typedFromPatient)) {
        core::MsgBox(QStringLiteral("You have entered an invalid quantity."), core::vbInformation, kNotification);
        if (txtRecievedFromPx->isEnabled()) {
            txtRecievedFromPx->setFocus();
            txtRecievedFromPx->selectAll();
        }
        return;
    }
    if (chkOrder->isChecked() &&
        core::MsgBox(QStringLiteral("Are you sure you entered the correct Order Date of the Doctor?"),
                     core::vbYesNo | core::vbCritical, QStringLiteral("Confirmation")) == core::vbNo) {
        dtpOrder->setFocus();
        return;
    }
    // The update asks for a user of its own. Once accepted, that user also becomes the one under
    // whom later administrations of this window are recorded.
    if (!corewindows::ValidateUserLoop(QStringLiteral("Transaction data will not be saved! \r\n"
                                                      "Are you sure you want to save this transaction?"),
                                       0, core::vbQuestion)) {
        // Giving up here leaves the window's user for its administrations.
        core::ValidatedUserID = m_validatedUser;
        return;
    }
    m_validatedUser = core::ValidatedUserID;
    const core::Money fromPatient = legacy::ValMoney(txtRecievedFromPx->text());
    // With the order box unchecked no date is passed on, and the procedure receives a Null for it.
    const std::optional<QString> orderDate =
        chkOrder->isChecked() ? std::optional<QString>(legacy::FormatDate(dtpOrder->dateTime(), kDateFormat))
                              : std::nullopt;
    const QString drugName = TrimBlanks(lblMed[5]->text());
    try {
        // The request is identified by the hidden figure. The quantity goes along even when just
        // the order date is checked, as it stands in its box, and anything not above zero is sent
        // as "0".
        data::UpdatePatientMedicine(lblMed[4]->text(),
                                    fromPatient > core::Money() ? fromPatient.toPlainString() : QStringLiteral("0"),
                                    orderDate, core::ValidatedUserID);
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
        return;
    }
    core::MsgBox(QStringLiteral("Medicine : ") + drugName + QStringLiteral(" Successfully Updated."),
                 core::vbInformation, kNotification);
    Form_Load();
    cmdUpdate->setEnabled(false);
}

void frmAdministeredMeds::cmdUpdateUnusedMeds_Click()
{
    const int row = MSHFlexList->Row();
    // The limit comes from the list itself: a quantity of 10 with 6 administered allows up to 4,
    // so "4" is accepted and "4.5" refused. Zero is accepted too and takes the going-home mark off
    // the line.
    const core::Money ceiling =
        legacy::ValMoney(MSHFlexList->TextMatrix(row, 4)) - legacy::ValMoney(MSHFlexList->TextMatrix(row, 5));
    const QString quantity = txtUnused->text();
    if (TrimBlanks(quantity).isEmpty()) {
        core::MsgBox(QStringLiteral("Please enter quantity of unused medicine(s)."), core::vbCritical, kNotification);
        txtUnused->setFocus();
        return;
    }
    if (!data::IsPlainDecimal(quantity) || data::DecimalValue(quantity) > ceiling) {
        core::MsgBox(QStringLiteral("Invalid quantity entered! It should be <=") + ceiling.toPlainString(),
                     core::vbInformation, kNotification);
        // The refused text gives way to the stored quantity, so the box again shows what the
        // database holds.
        txtUnused->setText(MSHFlexList->TextMatrix(row, 9));
        txtUnused->setFocus();
        return;
    }
    try {
        // The sequence number is rewritten as a whole number because the statement casts it to
        // bigint, where a decimal part in the text would fail.
        data::SaveUnusedQuantity(QString::number(qlonglong(legacy::Val(MSHFlexList->TextMatrix(row, 10)))),
                                 TrimBlanks(MSHFlexList->TextMatrix(row, 11)), quantity.trimmed());
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
        return;
    }
    core::MsgBox(QStringLiteral("Unused medicine(s) successfully saved."), core::vbInformation, kNotification);
    // Reloading shows the new quantity in the list and closes the unused entry again until the
    // next medicine is clicked.
    Form_Load();
}

void frmAdministeredMeds::cmdPrintMedsSheet_Click()
{
    trapped([this] {
        // The values fill the report's parameters by position: admission number, hospital number,
        // address.
        modGlobals::OpenReport(QCoreApplication::applicationDirPath() + QStringLiteral("\\Reports\\Medication_Sheet.rpt"),
                               {chartIdNum(), core::CurrentHospitalNumber, modSettings::HospitalAddress});
        modGlobals::ShowReport(false, QStringLiteral("Medication Sheet"), false, true);
    });
}
