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

const QString kEntryFormat =
    QStringLiteral("<# |<Dept.Code|<Item Code|< Item   Description    |<Quantity |<Unit Price|<Amount ||||||||||||<Dosage ID");
const QString kListFormat = QStringLiteral("  |<Dept. |<Item. #|< Item   Description    |<QTY|<Amount |<ChargeSlip #");
const QString kNotification = QStringLiteral("Notification");
const QString kConfirmation = QStringLiteral("Confirmation");

constexpr int kEntryCols = 19;
constexpr int kPackageCol = 15;
constexpr int kPackageItemCols = 8;
const QColor kPackageColor(255, 192, 192);   // &HC0C0FF
const QColor kRed(255, 0, 0);                // 255
const QColor kOpenTank(128, 255, 128);       // &H80FF80

ui::EntryPolicy ChargePolicy(frmCharge *window)
{
    using ui::EntryColumn;
    using ui::KeyFilter;
    using ui::PromptMode;
    ui::EntryPolicy p;
    p.lastServedColumn = 7;
    p.columns = {
        EntryColumn{0, KeyFilter::AllUppers, PromptMode::Keep},
        EntryColumn{3, KeyFilter::AllUppers, PromptMode::Text,
                    QStringLiteral("Type the Department Code.(See Department Codes for the list)")},
        EntryColumn{8, KeyFilter::AllUppers, PromptMode::Text,
                    QStringLiteral("Type the Service Code or First letters of Service Name then Press the <Enter> Key.")},
        EntryColumn{35, KeyFilter::AllUppers, PromptMode::Keep},
        EntryColumn{0, KeyFilter::Numeric, PromptMode::Text, QStringLiteral("Type quantity to charge.")},
        EntryColumn{0, KeyFilter::Numeric, PromptMode::Keep},
        EntryColumn{0, KeyFilter::AllUppers, PromptMode::Keep},
        EntryColumn{0, KeyFilter::AllUppers, PromptMode::Keep},
    };
    p.exemptSize = 8;
    p.exemptConsulted = 6;
    // No department code: nothing right of it; no description (no item found yet): nothing right of it.
    p.prerequisites = {ui::Prerequisite{1, 1, false}, ui::Prerequisite{3, 3, false}};
    p.blockedCellLoadsText = false;
    p.exemptCellLoadsText = true;
    p.placedCellLoadsText = true;
    p.leaveAddRowBelowColumn = 8;
    p.enterAddRowBelowColumn = 8;
    p.completeRow = [window](const ui::GridEntryEditor &, int row) { return window->CompleteRow(row); };
    p.numbering = ui::RowNumbering::CounterWithLeadingBlank;
    p.deleteFirstColumn = 1;
    p.deleteLastColumn = -1;
    p.duplicateCodeColumn = 2;
    p.duplicateSameColumns = {1};
    p.duplicateSkipsLastRow = true;
    p.entriesLastColumn = -1;
    p.scroll = ui::ScrollMode::Ignore;
    p.clickEntersCell = true;
    p.quietCellEntryErrors = true;
    p.beforeCellEntry = [](ui::GridEntryEditor &e, int row, int) {
        const core::clsParameters &params = core::Parameters();
        ui::FlexGrid *g = e.Grid();
        if (params.NoPackageItemExclude() && !g->TextMatrix(row, kPackageCol).isEmpty())
            return false;
        if (params.DontMixPackages() && !g->TextMatrix(1, kPackageCol).isEmpty())
            return false;
        e.setExempt(1, 3);
        e.setExempt(2, 6);
        // The unit price is typed only for a doctors' fee department or where the site allows price edits.
        const bool priceOpen = modSettings::isAllowEditAmount || modGlobals::IsRevenueDRCRP(g->TextMatrix(row, 1));
        e.setExempt(3, priceOpen ? 0 : 5);
        return true;
    };
    p.beforeDeleteRow = [window](ui::GridEntryEditor &, int row) { window->ForgetUnusedItemsOfRow(row); };
    static const charges::ChargeRules rules = charges::PostChargesRules();
    charges::AddEntryHooks(p, *window, rules);
    return p;
}

QPointer<frmCharge> &instance()
{
    static QPointer<frmCharge> window;
    return window;
}

} // namespace

frmCharge::frmCharge(QWidget *parent) : QWidget(parent)
{
    core::RegisterForm(this);
    setObjectName(QStringLiteral("frmCharge"));
    setWindowTitle(QStringLiteral("Post Charges"));
    setFont(QFont(QStringLiteral("Arial"), 9));
    setMinimumSize(core::PxSize(15240, 7600));

    frame3 = new QFrame(this);
    frame3->setObjectName(QStringLiteral("frame3"));
    frame3->setFrameShape(QFrame::Box);
    frame3->setFrameShadow(QFrame::Sunken);
    // Its top edge inside the window: above it the frame's border was cut off.
    frame3->setGeometry(PxRect(30, 0, 11835, 1275));
    charges::AddChartHeaderBoxes(frame3, *this);

    fraCharges = new QFrame(this);
    fraCharges->setObjectName(QStringLiteral("fraCharges"));
    fraCharges->setFrameShape(QFrame::Box);
    fraCharges->setGeometry(PxRect(60, 1290, 9675, 3060));
    mshflexEntry = new ui::FlexGrid(fraCharges);
    mshflexEntry->setObjectName(QStringLiteral("mshflexEntry"));
    mshflexEntry->setGeometry(PxRect(30, 30, 9615, 3000));
    m_meals = std::make_unique<charges::DoctorsMeal>(*mshflexEntry);

    const QString commands[6] = {QStringLiteral("&Save"),    QStringLiteral("&View DRAV Packages"),
                                 QStringLiteral("&Close"),   QStringLiteral("&Refresh"),
                                 QStringLiteral("&Delete"),  QStringLiteral("&Ignore All")};
    const QPoint places[6] = {{9840, 2160}, {9840, 2580}, {13650, 7110}, {7170, 7110}, {9840, 1320}, {9840, 1740}};
    for (int i = 0; i < 6; ++i) {
        const bool rightColumn = places[i].x() == 9840;
        Command1[i] = charges::CommandButton(this, QStringLiteral("Command1(%1)").arg(i), commands[i], places[i].x(),
                                             places[i].y(), rightColumn ? 1995 : 1515);
        connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    }

    charges::AddMessageFrame(this, fraMessage, lblMessage);

    cmdCDF = charges::CommandButton(this, QStringLiteral("cmdCDF"), QStringLiteral("CDF"), 9840, 4020, 1995);
    cmdCDF->setEnabled(false);
    cmdCDF->hide();
    connect(cmdCDF, &QPushButton::clicked, this, [this] { cmdCDF_Click(); });

    charges::AddDepartmentCodes(this, Frame1, lvwDepartments);
    connect(lvwDepartments, &QTreeWidget::itemDoubleClicked, this, [this] { lvwDepartments_DblClick(); });

    charges::AddEnteredList(this, QStringLiteral("List of Charges Entered"), QStringLiteral("MSHFlexList"),
                            QStringLiteral("No Charges Entered"), fraList, MSHFlexList, txtMessage);
    connect(MSHFlexList, &ui::FlexGrid::Click, this, [this] { MSHFlexList_Click(); });
    connect(MSHFlexList, &ui::FlexGrid::DblClick, this, [this] { MSHFlexList_DblClick(); });

    lblNote = new QLabel(QStringLiteral("Note  :  To cancel charges, click on the list of charges entered.Use the Arrow "
                                        "Keys to choose and then press the Enter Key or Double Click the Charges.."),
                         this);
    lblNote->setObjectName(QStringLiteral("lblNote"));
    lblNote->setGeometry(PxRect(60, 7020, 7000, 540));
    lblNote->setWordWrap(true);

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
    const QString options[2] = {QStringLiteral("Reprint"), QStringLiteral("Revoke")};
    for (int i = 0; i < 2; ++i) {
        cmdOption[i] =
            charges::CommandButton(this, QStringLiteral("cmdOption(%1)").arg(i), options[i], 8760 + i * 1560, 7110, 1515);
        cmdOption[i]->setEnabled(false);
        connect(cmdOption[i], &QPushButton::clicked, this, [this, i] { cmdOption_Click(i); });
    }

    lblDeptCode = new QLabel(this);
    lblDeptCode->setObjectName(QStringLiteral("lblDeptCode"));
    lblDeptCode->hide();
    mshflexPackageItems = new ui::FlexGrid(this);
    mshflexPackageItems->setObjectName(QStringLiteral("mshflexPackageItems"));
    mshflexPackageItems->hide();

    ui::EntryPolicy policy = ChargePolicy(this);
    for (const ui::EntryColumn &c : policy.columns)
        m_prompts << c.promptText;
    m_editor = new ui::GridEntryEditor(mshflexEntry, lblMessage, std::move(policy), this);
    txtEntry = m_editor->txtEntry;
    LayOutMessageColumn();
}

void frmCharge::LayOutMessageColumn()
{
    // The Message frame grows down until the longest prompt is whole; the
    // CDF button, where shown, stays below it and the list below both.
    const QFontMetrics fm(lblMessage->font());
    int needed = lblMessage->height();
    for (const QString &prompt : std::as_const(m_prompts)) {
        const QRect r = fm.boundingRect(QRect(0, 0, lblMessage->width(), 100000),
                                        Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, prompt);
        needed = qMax(needed, r.height());
    }
    lblMessage->resize(lblMessage->width(), needed);
    fraMessage->resize(fraMessage->width(), lblMessage->y() + needed + core::Px(90));
    int below = fraMessage->geometry().bottom() + 1;
    if (cmdCDF->isVisibleTo(this)) {
        cmdCDF->move(cmdCDF->x(), qMax(core::Px(4020), below + core::Px(60)));
        below = cmdCDF->geometry().bottom() + 1;
    }
    // The list keeps its bottom edge and gives up what the column above needs.
    const int listBottom = core::Px(4440 + 2565);
    const int listTop = qMax(core::Px(4440), below + core::Px(45));
    fraList->setGeometry(fraList->x(), listTop, fraList->width(), listBottom - listTop);
    MSHFlexList->resize(MSHFlexList->width(), fraList->height() - core::Px(300));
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

QString frmCharge::RoomNumber() const
{
    return txtRoom->text();
}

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
    if (TrimBlanks(rs.text(QStringLiteral("admissiontypeid"))) != QLatin1String("9")) {
        MarkupApplies = false;
        return;
    }
    MarkupApplies = true;
    core::Recordset m = core::Db().Open(
        QStringLiteral("SELECT markup FROM station.tbcomarkup WHERE admissiontypeid = '9' LIMIT 1"));
    MarkupPercent = m.EOF_() ? QStringLiteral("0") : m.Fields(QStringLiteral("markup")).toMoney().toPlainString();
}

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
    try {
        core::IsChargeSlipAllocated = false;
        txtEntry->clear();
        modSettings::LoadSettings();
        InitEntryGrid();
        LoadCdfButton();
        LayOutMessageColumn();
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

void frmCharge::InitEntryGrid()
{
    ui::FlexGrid *g = mshflexEntry;
    g->setUpdatesEnabled(false);
    g->setRows(2);
    g->Clear();
    g->setFormatString(kEntryFormat);
    g->setCols(kEntryCols);
    g->setRows(2);
    g->setTextMatrix(1, 0, QStringLiteral(" 1"));
    // Widths follow from each other in twips, not from the pixels a width became.
    const int w3 = g->ColWidth(3);
    const int w4 = 1000;
    const int w0 = w3 / 3 + 50;
    const bool dosage = core::Parameters().ShowDosagePostMedicines();
    g->setColWidth(4, w4);
    g->setColWidth(0, w0);
    g->setColWidth(1, w0 * 2 - 300);
    g->setColWidth(2, w0 * 2 - 300);
    g->setColWidth(3, w4 * 4 - (dosage ? 1000 : 0));
    g->setColWidth(5, modSettings::IsShowAmount ? 1000 : 0);
    g->setColWidth(6, modSettings::IsShowAmount ? 1000 : 0);
    for (int c = 7; c <= 10; ++c)
        g->setColWidth(c, 1);
    for (int c = 11; c <= 17; ++c)
        g->setColWidth(c, 0);
    if (dosage)
        g->setColWidth(18, 1000);
    g->setUpdatesEnabled(true);

    // The package items of earlier packages go with the grid they belonged to.
    ui::FlexGrid *p = mshflexPackageItems;
    p->setRows(2);
    p->Clear();
    p->setCols(kPackageItemCols);
    p->setRows(2);

    m_editor->Start();

    MSHFlexList->setEnabled(false);
    cmdOption[0]->setEnabled(false);
    cmdOption[1]->setEnabled(false);
    cmdCloseTank->setEnabled(false);
}

bool frmCharge::CompleteRow(int row) const
{
    const ui::FlexGrid *g = mshflexEntry;
    if (g->TextMatrix(row, 1).isEmpty() || g->TextMatrix(row, 2).isEmpty() || g->TextMatrix(row, 4).isEmpty())
        return false;
    const bool priced = legacy::Val(g->TextMatrix(row, 5)) > 0 && legacy::Val(g->TextMatrix(row, 6)) > 0;
    // A doctors' meal of section PRC may go at no charge.
    return priced || modGlobals::IsNRSectionPRC(g->TextMatrix(row, 2));
}

void frmCharge::AddRow(int row) { m_editor->AddRow(row); }

void frmCharge::DeleteRow(int row) { m_editor->DeleteRow(row); }

bool frmCharge::RowHasEntries(int row) const { return m_editor->RowHasEntries(row); }

bool frmCharge::GridHasEntries() const
{
    for (int r = 1; r < mshflexEntry->Rows(); ++r) {
        if (RowHasEntries(r))
            return true;
    }
    return false;
}

bool frmCharge::DepartmentCodeExists(const QString &code) const
{
    if (TrimBlanks(code).isEmpty())
        return false;
    for (int i = 1; i <= lvwDepartments->ListItemCount(); ++i) {
        if (lvwDepartments->ListItem(i)->text(0) == code)
            return true;
    }
    return false;
}

bool frmCharge::DuplicateItem(const QString &itemCode) const { return m_editor->DuplicateItem(itemCode); }

bool frmCharge::HasDuplicateEntries() const
{
    // Whole keys are compared, so two rows never match across a row border.
    QList<std::tuple<QString, QString, QString>> keys;
    for (int r = 1; r < mshflexEntry->Rows(); ++r) {
        auto key = std::make_tuple(TrimBlanks(mshflexEntry->TextMatrix(r, 1)), TrimBlanks(mshflexEntry->TextMatrix(r, 2)),
                                   TrimBlanks(mshflexEntry->TextMatrix(r, 3)));
        if (std::get<0>(key).isEmpty() && std::get<1>(key).isEmpty() && std::get<2>(key).isEmpty())
            continue;
        if (keys.contains(key))
            return true;
        keys.append(key);
    }
    return false;
}

bool frmCharge::IsPackageRow(int row) const { return !mshflexEntry->TextMatrix(row, kPackageCol).isEmpty(); }

bool frmCharge::HasPackageItems() const
{
    for (int r = 1; r < mshflexEntry->Rows(); ++r) {
        if (!TrimBlanks(mshflexEntry->TextMatrix(r, kPackageCol)).isEmpty())
            return true;
    }
    return false;
}

void frmCharge::MarkPackageRows()
{
    for (int r = 1; r < mshflexEntry->Rows(); ++r) {
        if (!IsPackageRow(r))
            continue;
        for (int c = 1; c <= 18; ++c)
            mshflexEntry->setCellBackColor(r, c, kPackageColor);
    }
    if (core::Parameters().HidePackageItemPrice())
        HidePackagePrices();
}

void frmCharge::HidePackagePrices()
{
    // The prices stay in the cells; only their text takes the background's colour.
    for (int r = 1; r < mshflexEntry->Rows(); ++r) {
        if (!IsPackageRow(r))
            continue;
        mshflexEntry->setCellForeColor(r, 5, kPackageColor);
        mshflexEntry->setCellForeColor(r, 6, kPackageColor);
    }
}

void frmCharge::ForgetUnusedItemsOfRow(int row)
{
    // The left-out items of a package whose last entry row goes would
    // otherwise be recorded again under every later slip.
    const QString package = TrimBlanks(mshflexEntry->TextMatrix(row, kPackageCol));
    if (package.isEmpty())
        return;
    for (int r = 1; r < mshflexEntry->Rows(); ++r) {
        if (r != row && TrimBlanks(mshflexEntry->TextMatrix(r, kPackageCol)) == package)
            return;
    }
    ui::FlexGrid *p = mshflexPackageItems;
    for (int r = p->Rows() - 1; r >= 1; --r) {
        if (TrimBlanks(p->TextMatrix(r, 7)) != package)
            continue;
        if (p->Rows() > 2) {
            p->RemoveItem(r);
        } else {
            for (int c = 0; c < p->Cols(); ++c)
                p->setTextMatrix(r, c, QString());
        }
    }
}

void frmCharge::SaveUnusedPackageItems(const QString &chargeSlip)
{
    const QString idNum = TrimBlanks(txtId->text());
    ui::FlexGrid *p = mshflexPackageItems;
    core::Transaction t(core::Db());
    for (int r = 1; r < p->Rows(); ++r) {
        if (TrimBlanks(p->TextMatrix(r, 1)).isEmpty())
            continue;
        charges::data::SavePackageItemUnused(idNum, TrimBlanks(p->TextMatrix(r, 7)), TrimBlanks(p->TextMatrix(r, 1)),
                                             TrimBlanks(p->TextMatrix(r, 2)), TrimBlanks(p->TextMatrix(r, 4)),
                                             TrimBlanks(p->TextMatrix(r, 5)), TrimBlanks(p->TextMatrix(r, 6)),
                                             core::ValidatedUserID, chargeSlip);
    }
    t.commit();
}

void frmCharge::LoadPostedCharges()
{
    ++m_loads;
    ui::FlexGrid *l = MSHFlexList;
    try {
        l->hide();
        l->setRedraw(false);
        l->setRows(2);
        l->Clear();
        l->setFormatString(kListFormat);
        l->setCols(8);
        const int w = core::Twips(l->width());
        const int c1 = w / 15;
        const int widths[8] = {1, c1, w / 13, int(std::lround(7.5 * c1)), w / 20,
                               modSettings::IsShowAmount ? 2 * c1 + 60 : 0, 2 * c1 + 160, 2000};
        for (int c = 0; c < 8; ++c)
            l->setColWidth(c, widths[c]);
        l->show();
        const core::Recordset rs =
            charges::data::PostedCharges(txtPno->text(), txtId->text(), lblDeptCode->text());
        if (rs.RecordCount() == 0) {
            l->setEnabled(false);
            txtMessage->show();
            txtMessage->raise();
            l->setRows(2);
        } else {
            l->setDataSource(rs, ui::FlexGrid::Headings::Keep);
            // The columns after the slip: date, poster, location, poster's name, package, dosage.
            const QString headings[6] = {QStringLiteral("Date Posted"), QStringLiteral("User"), QString(),
                                         QStringLiteral("Posted By"), QStringLiteral("Package"),
                                         QStringLiteral("Dosage")};
            // The date posted reads whole, AM/PM with it.
            const int more[6] = {qMax(2000, l->DateTimeWidth()), 700, 0, 2200, 900, 900};
            for (int c = 7; c < l->Cols() && c < 13; ++c) {
                l->setTextMatrix(0, c, headings[c - 7]);
                l->setColWidth(c, more[c - 7]);
            }
            txtMessage->hide();
            l->setEnabled(true);
        }
        l->setRedraw(true);
        MarkNegativeCharges();
        if (modSettings::isallowopenclosetank && txtMessage->isHidden())
            MarkOxygenTanks();
        // No line is current until the nurse picks one: a highlight would
        // hide the colours of the first line.
        l->setCurrentIndex(QModelIndex());
        l->clearSelection();
    } catch (const std::exception &e) {
        l->setRedraw(true);
        l->show();
        qDebug().noquote() << "frmCharge_LoadPostedCharges" << e.what();
        modGlobals::ShowErrorMessage(e);
    }
}

void frmCharge::MarkNegativeCharges()
{
    ui::FlexGrid *l = MSHFlexList;
    for (int r = 1; r < l->Rows(); ++r) {
        if (!l->TextMatrix(r, 4).startsWith(QLatin1Char('-')))
            continue;
        for (int c = 0; c < l->Cols(); ++c)
            l->setCellForeColor(r, c, kRed);
    }
}

bool frmCharge::IsOxygenTankLine(int row) const
{
    const QString tankItem = core::Parameters().OXTankItemCode();
    return !tankItem.isEmpty() && TrimBlanks(MSHFlexList->TextMatrix(row, 1)) == QLatin1String("OX") &&
           TrimBlanks(MSHFlexList->TextMatrix(row, 2)) == tankItem;
}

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
            if (!TankExists(slip, idNum))
                continue;
            const QColor color = IsTankClosed(slip, idNum, true) ? kRed : kOpenTank;
            for (int c = 0; c < l->Cols(); ++c)
                l->setCellBackColor(r, c, color);
        } catch (const std::exception &e) {
            // A tank whose state cannot be read keeps its colours.
            qDebug().noquote() << "frmCharge_MarkOxygenTanks" << e.what();
        }
    }
}

bool frmCharge::HasOpenTank(const QString &idNum) { return charges::data::HasOpenTank(idNum); }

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

void frmCharge::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        watchWorkArea();
        setActive(true);
    }
}

void frmCharge::watchWorkArea()
{
    QMdiArea *area = core::MainWorkArea();
    auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget());
    if (!area || !sub)
        return;
    m_lastActiveChild = area->activeSubWindow();
    // A modal dialog closing gives the work area back its active child; that is
    // no change of child and loads nothing.
    connect(area, &QMdiArea::subWindowActivated, this, [this, sub](QMdiSubWindow *active) {
        if (!active || active == m_lastActiveChild)
            return;
        m_lastActiveChild = active;
        setActive(active == sub);
    });
}

void frmCharge::setActive(bool active)
{
    if (active && !m_active) {
        m_active = true;
        Form_Activate();
    } else if (!active) {
        m_active = false;
    }
}

void frmCharge::Form_Activate() { LoadPostedCharges(); }

void frmCharge::lvwDepartments_DblClick()
{
    QTreeWidgetItem *item = lvwDepartments->currentItem();
    // Over a locked package row the box is hidden: there is nothing to fill.
    if (!item || mshflexEntry->Col() != 1 || !m_editor->BoxVisible())
        return;
    txtEntry->setText(item->text(0));
    txtEntry->setFocus();
}

void frmCharge::MSHFlexList_Click()
{
    const int row = MSHFlexList->Row();
    if (row < 1 || !MSHFlexList->isEnabled())
        return;
    cmdCloseTank->setEnabled(modSettings::isallowopenclosetank && IsOxygenTankLine(row) &&
                             MSHFlexList->TextMatrix(row, 8) != QLatin1String("AUTO"));
    cmdOption[0]->setEnabled(modSettings::IsPrintChargeSlip);
    cmdOption[1]->setEnabled(true);
    cmdOption[1]->setVisible(true);
}

void frmCharge::cmdOption_Click(int index)
{
    if (index != 0) {
        MSHFlexList_DblClick();
        return;
    }
    if (!MSHFlexList->isEnabled() || MSHFlexList->Row() < 1)
        return;
    try {
        charges::ReprintChargeSlip(*this, MSHFlexList->Row());
    } catch (const std::exception &e) {
        qDebug().noquote() << "frmCharge_cmdOption" << e.what();
        modGlobals::ShowErrorMessage(e);
    }
}

void frmCharge::Command1_Click(int index)
{
    try {
        switch (index) {
        case 0:
            SaveCharges();
            break;
        case 1:
            if (core::Parameters().DisablePackageIfNotTagged() && !modGlobals::HasPackage(txtId->text())) {
                core::MsgBox(QStringLiteral("Sorry, no package was tagged for this patient.\r\n\r\n"
                                            "Please call the Admitting Department."),
                             core::vbInformation, kNotification);
                txtEntry->hide();
                break;
            }
            charges::ShowPackageList(mshflexEntry, mshflexPackageItems);
            // The list adds numbered rows of its own.
            m_editor->setRowCounter(qint16(mshflexEntry->Rows() - 1));
            MarkPackageRows();
            // Leaving a complete row adds an empty one: the box goes to the row that is last then.
            mshflexEntry->setCell(mshflexEntry->Rows() - 1, 1);
            if (mshflexEntry->Row() != mshflexEntry->Rows() - 1)
                mshflexEntry->setCell(mshflexEntry->Rows() - 1, 1);
            m_editor->EnterCurrentCell();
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

void frmCharge::DeleteCurrentLine()
{
    ui::FlexGrid *g = mshflexEntry;
    const int row = g->Row();
    if (row < 1)
        return;
    if (core::Parameters().NoPackageItemExclude() && IsPackageRow(row)) {
        core::MsgBox(QStringLiteral("Sorry, you are not allowed to exclude package items.\r\n\r\n"
                                    "If you want to clear the grid, please use Ignore All button."),
                     core::vbInformation, kNotification);
        return;
    }
    if (!RowHasEntries(row)) {
        core::MsgBox(QStringLiteral("Row cannot be deleted because there are no entries yet."), core::vbInformation,
                     kNotification);
        return;
    }
    if (core::MsgBox(QStringLiteral("Are you sure to delete ") + g->TextMatrix(row, 3) + QStringLiteral("?"),
                     core::vbYesNo | core::vbQuestion, kConfirmation) != core::vbYes)
        return;
    ForgetUnusedItemsOfRow(row);
    if (g->Rows() < 3) {
        txtEntry->clear();
        for (int c = 1; c < g->Cols(); ++c)
            g->setTextMatrix(row, c, QString());
    } else {
        g->RemoveItem(row);
        m_editor->setRowCounter(qint16(m_editor->RowCounter() - 1));
        txtEntry->setText(g->TextMatrix(g->Row(), g->Col()));
    }
    txtEntry->hide();
    for (int r = 1; r < g->Rows(); ++r)
        g->setTextMatrix(r, 0, QString::number(r));
}

bool frmCharge::ConfirmLeaving()
{
    return core::MsgBox(QStringLiteral("Are you sure you want to leave Post Charges?"),
                        core::vbYesNo | core::vbQuestion, kConfirmation) == core::vbYes;
}

void frmCharge::closeEvent(QCloseEvent *event)
{
    // The work area's close box leaves as Close does: typed lines never go
    // without the question. Unload (after Close's Yes, or an error) and the
    // program's end close at once.
    if (!m_unloading && !modGlobals::IsUnloadingAllForms() && GridHasEntries() && !ConfirmLeaving()) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void frmCharge::Unload()
{
    m_unloading = true;
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget())) {
        sub->close();
        return;
    }
    setAttribute(Qt::WA_DeleteOnClose);
    close();
}

namespace charges {

frmCharge *ChargeWindow() { return instance().data(); }

namespace {

void BringToFront(frmCharge *w)
{
    QWidget *shown = w->parentWidget() ? w->parentWidget() : w;
    shown->showMaximized();
    shown->raise();
    if (QMdiArea *area = core::MainWorkArea()) {
        if (auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget()))
            area->setActiveSubWindow(sub);
    }
    shown->activateWindow();
}

} // namespace

void OpenPostCharges(const core::ChartHandOff &handOff)
{
    if (frmCharge *open = instance()) {
        const QString idNum = handOff.header.value(QStringLiteral("txtId"));
        const bool otherPatient = idNum != open->txtId->text() ||
                                  handOff.header.value(QStringLiteral("txtPno")) != open->txtPno->text();
        if (otherPatient && open->GridHasEntries()) {
            core::MsgBox(QStringLiteral("Post Charges is still open for ") + open->txtPatient->text() +
                             QStringLiteral(". Please save or clear its entries first."),
                         core::vbInformation, QStringLiteral("Notification"));
            BringToFront(open);
            return;
        }
        open->ApplyHandOff(handOff);
        if (otherPatient)
            open->InitEntryGrid();
        const int loads = open->PostedChargesLoads();
        BringToFront(open);
        if (open->PostedChargesLoads() == loads)
            open->LoadPostedCharges();
        return;
    }
    auto *w = new frmCharge;
    if (!w->Form_Load()) {
        w->deleteLater();
        return;
    }
    w->ApplyHandOff(handOff);
    instance() = w;
    QWidget *shown = core::AddToWorkArea(w);
    if (shown == w)
        w->setAttribute(Qt::WA_DeleteOnClose);
    shown->showMaximized();
}

} // namespace charges
