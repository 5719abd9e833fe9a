/*
 * Runs the charge entry window for one admission: it opens or reuses the window, loads its
 * settings, carries out its command buttons, colours oxygen tank lines and decides the markup on
 * stock items. The base class ChargeEntryWindow does the shared grid and list work and calls back
 * into the overrides here, while ChargePolicy sets the rules for typing in the grid.
 * OpenPostCharges runs Form_Load first, then ApplyHandOff, and only then stores the window in
 * instance() and shows it. MarkupApplies and MarkupPercent keep the result of BeforeItemLookup for
 * StockMarkup and for later repricing.
 */
#include "charges/frmCharge.h"

#include "charges/ChargeItemStep.h"
#include "charges/ChargeSlipPrint.h"
#include "charges/ChargingWindowParts.h"
#include "charges/chargedata.h"
#include "charges/frmListPackage.h"
#include "core/Database.h"
#include "core/FormRegistry.h"
#include "core/Globals.h"
#include "core/LegacyValues.h"
#include "core/MainWindowServices.h"
#include "core/MsgBox.h"
#include "core/SlipNumberService.h"
#include "core/Trim.h"
#include "core/Twips.h"
#include "core/clsParameters.h"
#include "core/modGlobals.h"
#include "core/modPatientChecks.h"
#include "core/modRevenue.h"
#include "core/modSettings.h"

#include <QCloseEvent>
#include <QDebug>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

#include <array>
#include <tuple>

using core::PxRect;
using core::TrimBlanks;

namespace {

const QString kNotification = QStringLiteral("Notification");
const QString kConfirmation = QStringLiteral("Confirmation");

constexpr int kPackageCol = 15;
const QColor kRed(255, 0, 0);                // 255
const QColor kOpenTank(128, 255, 128);       // &H80FF80

// Extends the frame's policy, passed in by value, with the package and price rules of this window
// and the shared entry hooks, so the rules set by the frame stay unless replaced here.
ui::EntryPolicy ChargePolicy(frmCharge *window, ui::EntryPolicy p)
{
    p.beforeCellEntry = [](ui::GridEntryEditor &e, int row, int) {
        const core::clsParameters &params = core::Parameters();
        ui::FlexGrid *g = e.Grid();
        // The two package rules look at different rows. The first refuses only a row that itself
        // came from a package; the second looks at row 1, so a package there refuses entry in the
        // whole grid.
        if (params.NoPackageItemExclude() && !g->TextMatrix(row, kPackageCol).isEmpty())
            return false;
        if (params.DontMixPackages() && !g->TextMatrix(1, kPackageCol).isEmpty())
            return false;
        e.setExempt(1, 3);
        e.setExempt(2, 6);
        // The unit price is typed only for a doctors' fee department or where the site allows price edits.
        const bool priceOpen = modSettings::isAllowEditAmount || modGlobals::IsRevenueDRCRP(g->TextMatrix(row, 1));
        // Column 5 is the unit price. Slot 3 is written in both cases because the answer depends
        // on the row's department: set only when closed, it would carry the setting of one row
        // over to the next.
        e.setExempt(3, priceOpen ? 0 : 5);
        return true;
    };
    // Static, so the rules outlive this call and a hook that keeps a reference to them stays
    // valid.
    static const charges::ChargeRules rules = charges::PostChargesRules();
    charges::AddEntryHooks(p, *window, rules);
    return p;
}

// The QPointer turns null when the window is deleted, so ChargeWindow() then answers null and
// OpenPostCharges builds a new window.
QPointer<frmCharge> &instance()
{
    static QPointer<frmCharge> window;
    return window;
}

} // namespace

frmCharge::frmCharge(QWidget *parent) : charges::ChargeEntryWindow(charges::PostChargesLayout(), parent)
{
    // The base constructor has already made the entry grid. Meals() dereferences this pointer, so
    // it has to be set before any row can be entered.
    m_meals = std::make_unique<charges::DoctorsMeal>(*mshflexEntry);

    cmdCDF = charges::CommandButton(this, QStringLiteral("cmdCDF"), QStringLiteral("CDF"), 9840, 4020, 1995);
    // Stays disabled and hidden until LoadCdfButton, called from Form_Load, has looked at the
    // client and the CDF balance.
    cmdCDF->setEnabled(false);
    cmdCDF->hide();
    connect(cmdCDF, &QPushButton::clicked, this, [this] { cmdCDF_Click(); });

    frOxLegend = new QGroupBox(QStringLiteral("Oxygen Tank  Legend"), this);
    frOxLegend->setObjectName(QStringLiteral("frOxLegend"));
    frOxLegend->setGeometry(PxRect(30, 6990, 3000, 540));
    const std::array<std::tuple<const char *, QColor, int>, 2> legend{
        std::tuple<const char *, QColor, int>{"OPEN", kOpenTank, 120},
        std::tuple<const char *, QColor, int>{"CLOSED", kRed, 1560}};
    for (const auto &[text, color, left] : legend) {
        auto *l = new QLabel(QString::fromLatin1(text), frOxLegend);
        l->setObjectName(QStringLiteral("lblOx") + QString::fromLatin1(text));
        l->setAlignment(Qt::AlignCenter);
        // A label paints no background of its own by default; without this the legend colour set
        // in the palette would not show.
        l->setAutoFillBackground(true);
        QPalette pal = l->palette();
        pal.setColor(QPalette::Window, color);
        l->setPalette(pal);
        l->setGeometry(PxRect(left, 225, 1320, 255));
    }
    frOxLegend->hide();

    cmdCloseTank =
        charges::CommandButton(this, QStringLiteral("cmdCloseTank"), QStringLiteral("Close Tank"), 5610, 7110, 1515);
    connect(cmdCloseTank, &QPushButton::clicked, this, [this] { cmdCloseTank_Click(); });

    attachEditor(ChargePolicy(this, framePolicy()));
    LayOutMessageColumn(cmdCDF);
}

frmCharge::~frmCharge() = default;

QString frmCharge::AdmissionNumber() const
{
    return txtId->text();
}

void frmCharge::SetAdmissionNumber(const QString &idNum)
{
    txtId->setText(idNum);
}

QString frmCharge::HospitalNumber() const
{
    return txtPno->text();
}

// Client QVR goes by the switch that Form_Load read once, so a change to it is seen only after the
// window is opened again. Elsewhere the parameter is asked at each call.
bool frmCharge::UsesRoomClassRate() const
{
    return modSettings::ClientCode == QLatin1String("QVR") ? m_inventorySwitch89
                                                          : core::Parameters().InventoryRoomClassRate();
}

void frmCharge::BeforeItemLookup()
{
    core::Recordset rs = core::Db().Open(
        QStringLiteral("SELECT admissiontypeid FROM patient_data.tbpatient2 WHERE idnum = ?"), {TrimBlanks(txtId->text())});
    if (rs.EOF_())
        return;
    // Only admission type 9 carries the markup. For other types MarkupPercent keeps its old text,
    // which is harmless as long as readers test MarkupApplies first, as StockMarkup does.
    if (TrimBlanks(rs.text(QStringLiteral("admissiontypeid"))) != QLatin1String("9")) {
        MarkupApplies = false;
        return;
    }
    MarkupApplies = true;
    core::Recordset m = core::Db().Open(
        QStringLiteral("SELECT markup FROM station.tbcomarkup WHERE admissiontypeid = '9' LIMIT 1"));
    // With no markup row the percentage becomes 0 while MarkupApplies stays true: the item is
    // still priced as a markup item, with nothing added.
    MarkupPercent = m.EOF_() ? QStringLiteral("0") : m.Fields(QStringLiteral("markup")).toMoney().toPlainString();
}

// No value means that markup pricing does not apply at all, which is different from a markup of 0
// percent.
std::optional<core::Money> frmCharge::StockMarkup() const
{
    if (!MarkupApplies)
        return std::nullopt;
    return legacy::ValMoney(MarkupPercent);
}

void frmCharge::EnterMeal(int row)
{
    Meals().EnterMeal(row, this);
}

bool frmCharge::Form_Load()
{
    // LoadSettings comes first because LoadCdfButton reads the client code and the tank controls
    // read isallowopenclosetank. An exception in any step is shown and turned into false, on which
    // OpenPostCharges discards the window.
    try {
        core::IsChargeSlipAllocated = false;
        txtEntry->clear();
        modSettings::LoadSettings();
        InitEntryGrid();
        LoadCdfButton();
        // Laid out a second time because LoadCdfButton may just have shown or hidden the button
        // that the constructor's layout was based on.
        LayOutMessageColumn(cmdCDF);
        lblNote->setVisible(!modSettings::isallowopenclosetank);
        frOxLegend->setVisible(modSettings::isallowopenclosetank);
        cmdCloseTank->setVisible(modSettings::isallowopenclosetank);
        m_inventorySwitch89 = modGlobals::GetInventorySwitch89();
        return true;
    } catch (const std::exception &e) {
        qDebug().noquote() << "frmCharge_Form_Load" << e.what();
        modGlobals::ShowErrorMessage(e);
        return false;
    }
}

void frmCharge::ApplyHandOff(const core::ChartHandOff &handOff)
{
    charges::ApplyChartHandOff(handOff, lvwDepartments, lblDeptCode, frame3);
    setWindowTitle(handOff.caption);
}

// Starting the grid afresh withdraws Close Tank; a click on a suitable line of the posted list
// enables it again.
void frmCharge::AfterInitEntryGrid() { cmdCloseTank->setEnabled(false); }

// Asks the frame's rule first. The exception still needs department, item and quantity (columns 1,
// 2 and 4) but does not ask for an amount.
bool frmCharge::CompleteRow(int row) const
{
    if (ChargeEntryWindow::CompleteRow(row))
        return true;
    const ui::FlexGrid *g = mshflexEntry;
    // A doctors' meal of section PRC may go at no charge.
    return !g->TextMatrix(row, 1).isEmpty() && !g->TextMatrix(row, 2).isEmpty() && !g->TextMatrix(row, 4).isEmpty() &&
           modGlobals::IsNRSectionPRC(g->TextMatrix(row, 2));
}

void frmCharge::AfterPostedChargesLoaded()
{
    // isHidden() tells whether the message box itself was hidden. Unlike a test of isVisible(), it
    // gives the right answer even before the window is on screen.
    if (modSettings::isallowopenclosetank && txtMessage->isHidden())
        MarkOxygenTanks();
}

bool frmCharge::IsOxygenTankLine(int row) const
{
    const QString tankItem = core::Parameters().OXTankItemCode();
    // The test for an empty code matters: at a site without a tank item, an OX line with a blank
    // item column would otherwise match.
    return !tankItem.isEmpty() && TrimBlanks(MSHFlexList->TextMatrix(row, 1)) == QLatin1String("OX") &&
           TrimBlanks(MSHFlexList->TextMatrix(row, 2)) == tankItem;
}

// Colours whole lines of the posted list, starting below the heading row. Lines marked AUTO and
// lines whose column 4 is zero or negative are passed over. The try block sits inside the loop, so
// a failed query costs only its own line and the rest are still coloured.
void frmCharge::MarkOxygenTanks()
{
    ui::FlexGrid *l = MSHFlexList;
    const QString idNum = txtId->text();
    for (int r = 1; r < l->Rows(); ++r) {
        if (!IsOxygenTankLine(r) || TrimBlanks(l->TextMatrix(r, 8)) == QLatin1String("AUTO") ||
            legacy::Val(l->TextMatrix(r, 4)) <= 0)
            continue;
        const QString slip = l->TextMatrix(r, 6);
        try {
            // Has to come before the closed test: IsTankClosed only looks for an open tank, so a
            // slip that never had a tank would be painted red.
            if (!TankExists(slip, idNum))
                continue;
            // Silent, or each closed tank in the list would bring up a message box.
            const QColor color = IsTankClosed(slip, idNum, true) ? kRed : kOpenTank;
            for (int c = 0; c < l->Cols(); ++c)
                l->setCellBackColor(r, c, color);
        } catch (const std::exception &e) {
            // A tank whose state cannot be read keeps its colours.
            qDebug().noquote() << "frmCharge_MarkOxygenTanks" << e.what();
        }
    }
}

bool frmCharge::HasOpenTank(const QString &idNum) { return modGlobals::HasOpenTank(idNum); }

bool frmCharge::TankExists(const QString &referenceNumber, const QString &idNum)
{
    try {
        return charges::data::TankExists(referenceNumber, idNum);
    } catch (const std::exception &e) {
        qDebug().noquote() << "frmCharge_TankExists" << e.what();
        return false;
    }
}

bool frmCharge::IsTankClosed(const QString &referenceNumber, const QString &idNum, bool silent)
{
    if (charges::data::IsTankOpen(referenceNumber, idNum))
        return false;
    if (!silent)
        core::MsgBox(QStringLiteral("Sorry, this tank is already closed."), core::vbCritical, QStringLiteral("Warning"));
    return true;
}

void frmCharge::MSHFlexList_Click()
{
    const int row = MSHFlexList->Row();
    if (row < 1 || !MSHFlexList->isEnabled())
        return;
    // Set at each click, so moving from a tank line to another line disables the button again. The
    // frame's handler runs afterwards; a click on the heading or on a disabled list has already
    // returned and changes nothing.
    cmdCloseTank->setEnabled(modSettings::isallowopenclosetank && IsOxygenTankLine(row) &&
                             MSHFlexList->TextMatrix(row, 8) != QLatin1String("AUTO"));
    ChargeEntryWindow::MSHFlexList_Click();
}

// The index is the button's position in the command row. An exception that reaches this handler is
// shown and then unloads the window without the ConfirmLeaving() question that button 2 asks.
void frmCharge::Command1_Click(int index)
{
    try {
        switch (index) {
        case 0:
            SaveCharges();
            break;
        case 1:
            // The patient's package tag is looked up only where the site's parameter asks for it;
            // elsewhere the package list opens at once.
            if (core::Parameters().DisablePackageIfNotTagged() && !modGlobals::HasPackage(txtId->text())) {
                core::MsgBox(QStringLiteral("Sorry, no package was tagged for this patient.\r\n\r\n"
                                            "Please call the Admitting Department."),
                             core::vbInformation, kNotification);
                txtEntry->hide();
                break;
            }
            ShowPackages();
            break;
        case 2:
            if (ConfirmLeaving())
                Unload();
            break;
        case 3:
            LoadPostedCharges();
            break;
        case 4:
            DeleteCurrentLine();
            break;
        case 5:
            if (core::MsgBox(QStringLiteral("Entered data will be cleared. Do you want to continue?"),
                             core::vbYesNo | core::vbQuestion, kConfirmation) == core::vbYes)
                InitEntryGrid();
            break;
        default:
            break;
        }
    } catch (const std::exception &e) {
        qDebug().noquote() << "frmCharge_Command1" << e.what();
        modGlobals::ShowErrorMessage(e);
        Unload();
    }
}

namespace charges {

frmCharge *ChargeWindow() { return instance().data(); }


void OpenPostCharges(const core::ChartHandOff &handOff)
{
    // An open window is not changed here directly. Its state and the possible steps are packed
    // into o, and ReopenWithHandOff decides which of them to run.
    if (frmCharge *open = instance()) {
        OpenEntryWindow o;
        o.window = open;
        o.name = QStringLiteral("Post Charges");
        o.idNum = open->txtId->text();
        o.hospitalNumber = open->txtPno->text();
        o.patient = open->txtPatient->text();
        o.hasEntries = open->GridHasEntries();
        // Captures handOff by reference, so it must be run before this function returns. The
        // header is taken over in either case, but the grid is cleared only for another patient,
        // so lines typed for the same admission survive.
        o.take = [open, &handOff](bool otherPatient) {
            open->ApplyHandOff(handOff);
            if (otherPatient)
                open->InitEntryGrid();
        };
        o.listLoads = [open] { return open->PostedChargesLoads(); };
        o.loadList = [open] { open->LoadPostedCharges(); };
        ReopenWithHandOff(o, handOff);
        return;
    }
    auto *w = new frmCharge;
    // On failure instance() has not been set yet, so ChargeWindow() stays null and the next call
    // starts with a new window.
    if (!w->Form_Load()) {
        w->deleteLater();
        return;
    }
    w->ApplyHandOff(handOff);
    instance() = w;
    ShowInWorkArea(w);
}

} // namespace charges
