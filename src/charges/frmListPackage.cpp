/*
 * Shows the packages on offer, lets the user mark the items of one package as selected or unused,
 * and copies them into the caller's grids. ShowPackageList() hands over the grids and runs
 * Form_Load(), a click on a package loads its items, a click on an item switches its mark, and
 * Accept() copies the lines. The mark lives as text in the item grid's state column; the picture,
 * the text colour and the destination grid all follow from it. Without both grids the dialog
 * serves for browsing only and writes nothing.
 */
#include "charges/frmListPackage.h"

#include "core/Database.h"
#include "core/FormRegistry.h"
#include "core/Globals.h"
#include "core/LegacyValues.h"
#include "core/MainWindowServices.h"
#include "core/MsgBox.h"
#include "core/Trim.h"
#include "core/Twips.h"
#include "core/clsParameters.h"
#include "core/modGlobals.h"
#include "core/modRevenue.h"
#include "core/modSettings.h"
#include "ui/FlexGrid.h"

#include <QDebug>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QToolButton>

using core::PxRect;
using core::TrimBlanks;

namespace {

const QString kNotification = QStringLiteral("Notification");
const QColor kRed(255, 0, 0);
const QColor kBand(0, 0, 128);
const QColor kBlue(0, 0, 192);

// Item grid columns.
constexpr int kItemPackage = 1;
constexpr int kItemCode = 2;
constexpr int kItemRevenue = 3;
constexpr int kItemDescription = 4;
constexpr int kItemQty = 5;
constexpr int kItemAmount = 6;
constexpr int kItemLocation = 7;
// Holds the mark, kSelected or kUnused. Change it together with the picture, since the picture is
// not read back.
constexpr int kItemState = 8;
// This column lies past the nine that LoadPackageItems() sets up by hand and exists once the
// query's result is bound.
constexpr int kItemDosage = 10;
// Entry grid columns.
constexpr int kEntryPackage = 15;
constexpr int kEntryDosage = 18;

// Marks are kept as text. Any other value, a blank among them, is neither selected nor unused, and
// Accept() skips such a line.
const QString kSelected = QStringLiteral("1");
const QString kUnused = QStringLiteral("2");

// "lt" returns early with the bare arrow; every other key starts from the empty box. A key without
// a branch of its own, such as "Unchecked", therefore gives the plain box.
QPixmap DrawImage(const QString &key)
{
    const int size = 16;
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    if (key == QLatin1String("lt")) {
        // A left-pointing arrow.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 128));
        const QPointF arrow[3] = {QPointF(11, 3), QPointF(4, 8), QPointF(11, 13)};
        p.drawPolygon(arrow, 3);
        return pm;
    }
    p.setPen(QPen(QColor(64, 64, 64), 1));
    p.setBrush(Qt::white);
    // The half-pixel offset keeps the border sharp: a pen 1 wide centred on 1.5 covers exactly 1
    // to 2, so antialiasing has nothing to blur.
    p.drawRect(QRectF(1.5, 1.5, 12, 12));
    if (key == QLatin1String("Checked")) {
        p.setPen(QPen(QColor(0, 128, 0), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        const QPointF tick[3] = {QPointF(4, 8), QPointF(6.5, 11), QPointF(12, 4.5)};
        p.drawPolyline(tick, 3);
    } else if (key == QLatin1String("Crossed")) {
        p.setPen(QPen(kRed, 2.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(4.5, 4.5), QPointF(10.5, 10.5));
        p.drawLine(QPointF(10.5, 4.5), QPointF(4.5, 10.5));
    }
    return pm;
}

QLabel *Label(QWidget *parent, const QString &name, const QString &text, const QRect &at)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setGeometry(at);
    return l;
}

// Changes a copy of the widget's palette, so its other colours stay as they were.
void SetTextColor(QWidget *w, const QColor &color)
{
    QPalette pal = w->palette();
    pal.setColor(QPalette::WindowText, color);
    w->setPalette(pal);
}

void SetBold(QWidget *w)
{
    QFont f = w->font();
    f.setBold(true);
    w->setFont(f);
}

} // namespace

// The constructor draws one picture for each of these keys, so a new picture needs an entry here
// as well as a branch in DrawImage().
QStringList frmListPackage::ImageKeys()
{
    return {QStringLiteral("Unchecked"), QStringLiteral("Checked"), QStringLiteral("Crossed"), QStringLiteral("lt")};
}

// Builds the widgets and their connections but reads no data; Form_Load() has to run before the
// dialog is shown.
frmListPackage::frmListPackage(QWidget *parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    core::RegisterForm(this);
    setObjectName(QStringLiteral("frmListPackage"));
    setWindowTitle(QString());
    setModal(true);
    setFont(QFont(QStringLiteral("Arial"), 8));
    setFixedSize(core::PxSize(10740, 6675));
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    // The pictures must exist before the legend buttons below ask ListImage() for two of them.
    for (const QString &key : ImageKeys())
        m_images.insert(key, DrawImage(key));

    auto *band = new QLabel(this);
    band->setObjectName(QStringLiteral("picBand"));
    band->setAutoFillBackground(true);
    QPalette bandPal = band->palette();
    bandPal.setColor(QPalette::Window, kBand);
    band->setPalette(bandPal);
    band->setGeometry(PxRect(0, 0, 10740, 555));
    lblPSI = Label(this, QStringLiteral("lblPSI"), QStringLiteral("NURSERY/DRAV PACKAGE"), PxRect(180, 120, 6000, 330));
    SetTextColor(lblPSI, Qt::white);
    lblPSI->setFont(QFont(QStringLiteral("Arial"), 11, QFont::Bold));

    const QIcon images[3] = {QIcon(ListImage(QStringLiteral("Crossed"))), QIcon(), QIcon(ListImage(QStringLiteral("Checked")))};
    const QRect places[3] = {PxRect(1080, 6180, 255, 255), PxRect(10260, 75, 405, 405), PxRect(1080, 5880, 255, 255)};
    for (int i = 0; i < 3; ++i) {
        imgLegend[i] = new QToolButton(this);
        imgLegend[i]->setObjectName(QStringLiteral("imgLegend(%1)").arg(i));
        imgLegend[i]->setAutoRaise(true);
        imgLegend[i]->setFocusPolicy(Qt::NoFocus);
        imgLegend[i]->setGeometry(places[i]);
        imgLegend[i]->setIcon(images[i]);
        connect(imgLegend[i], &QToolButton::clicked, this, [this, i] { imgLegend_Click(i); });
    }
    // The exit picture: a white cross on the band.
    {
        QPixmap exitPm(24, 24);
        exitPm.fill(Qt::transparent);
        QPainter p(&exitPm);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(6, 6, 18, 18);
        p.drawLine(18, 6, 6, 18);
        // The painter has to finish before the pixmap is used for the icon.
        p.end();
        imgLegend[1]->setIcon(QIcon(exitPm));
        imgLegend[1]->setIconSize(QSize(20, 20));
        imgLegend[1]->setToolTip(QStringLiteral("Exit"));
    }

    lblInfo[0] = Label(this, QStringLiteral("lblInfo(0)"), QStringLiteral("LIST OF PACKAGES"), PxRect(180, 735, 3555, 255));
    lblInfo[0]->setAlignment(Qt::AlignCenter);
    SetTextColor(lblInfo[0], kBlue);
    SetBold(lblInfo[0]);
    lblInfo[1] = Label(this, QStringLiteral("lblInfo(1)"), QString(), PxRect(3960, 735, 4500, 255));
    lblInfo[2] = Label(this, QStringLiteral("lblInfo(2)"), QString(), PxRect(8520, 735, 2175, 255));
    lblInfo[2]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (int i = 1; i < 3; ++i) {
        SetTextColor(lblInfo[i], kBlue);
        SetBold(lblInfo[i]);
    }

    mshflexPackage = new ui::FlexGrid(this);
    mshflexPackage->setObjectName(QStringLiteral("mshflexPackage"));
    mshflexPackage->setGeometry(PxRect(180, 1035, 3555, 4095));
    mshflexPackage->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Nothing is highlighted by the view itself: the click handlers work from the grid's current
    // row and colour the rows on their own.
    mshflexPackage->setSelectionMode(QAbstractItemView::NoSelection);
    connect(mshflexPackage, &ui::FlexGrid::Click, this, [this] { mshflexPackage_Click(); });

    mshflexPackageItems = new ui::FlexGrid(this);
    mshflexPackageItems->setObjectName(QStringLiteral("mshflexPackageItems"));
    mshflexPackageItems->setGeometry(PxRect(3960, 1035, 6735, 5115));
    mshflexPackageItems->setEditTriggers(QAbstractItemView::NoEditTriggers);
    mshflexPackageItems->setSelectionMode(QAbstractItemView::NoSelection);
    connect(mshflexPackageItems, &ui::FlexGrid::Click, this, [this] { mshflexPackageItems_Click(); });

    lblMessage[4] = Label(this, QStringLiteral("lblMessage(4)"), QStringLiteral("Guideline:"), PxRect(180, 5220, 3555, 225));
    lblMessage[0] = Label(this, QStringLiteral("lblMessage(0)"),
                          QStringLiteral("Click on the List of Packages to view the details."), PxRect(180, 5445, 3555, 225));
    lblMessage[3] = Label(this, QStringLiteral("lblMessage(3)"), QStringLiteral("LEGEND:"), PxRect(180, 5895, 855, 225));
    lblMessage[1] = Label(this, QStringLiteral("lblMessage(1)"), QStringLiteral("Selected Item"), PxRect(1380, 5895, 1500, 225));
    lblMessage[2] = Label(this, QStringLiteral("lblMessage(2)"), QStringLiteral("Un-used Item"), PxRect(1380, 6195, 1500, 225));
    for (int i : {3, 4}) {
        SetTextColor(lblMessage[i], kRed);
        SetBold(lblMessage[i]);
    }

    const QString options[2] = {QStringLiteral("Close"), QStringLiteral("Accept ")};
    const int lefts[2] = {9840, 8880};
    for (int i = 0; i < 2; ++i) {
        cmdOption[i] = new QPushButton(options[i], this);
        cmdOption[i]->setObjectName(QStringLiteral("cmdOption(%1)").arg(i));
        // In a dialog, push buttons are auto-default unless told otherwise, so Enter could press
        // Close or Accept by accident.
        cmdOption[i]->setAutoDefault(false);
        cmdOption[i]->setGeometry(PxRect(lefts[i], 6240, 855, 375));
        connect(cmdOption[i], &QPushButton::clicked, this, [this, i] { cmdOption_Click(i); });
    }
    cmdOption[1]->setEnabled(false);
}

// Resets the dialog to an empty package list and then fills it. Both database steps report their
// own errors, so a failure leaves the dialog usable for closing, with the list disabled.
void frmListPackage::Form_Load()
{
    lblInfo[1]->clear();
    lblInfo[2]->clear();
    ui::FlexGrid *g = mshflexPackage;
    g->setRows(2);
    g->Clear();
    g->setCols(4);
    g->setRows(2);
    // Columns 0 and 3 are hidden, not dropped: column 3 holds the gross amount that
    // mshflexPackage_Click() shows above the items.
    const int widths[4] = {0, 500, 2500, 0};
    for (int c = 0; c < 4; ++c)
        g->setColWidth(c, widths[c]);
    g->setTextMatrix(0, 1, QStringLiteral("Code"));
    g->setTextMatrix(0, 2, QStringLiteral("Description"));
    // The list is enabled only once there are rows, and the click handler ignores a disabled list,
    // so the blank row can't be chosen.
    g->setEnabled(false);
    try {
        const core::Recordset rs = core::Db().OpenProc(QStringLiteral("STATION..sp_Get_AdmPackages"), {5});
        if (rs.RecordCount() > 0) {
            g->setDataSource(rs, ui::FlexGrid::Headings::Keep);
            g->setEnabled(true);
        }
    } catch (const std::exception &e) {
        qDebug().noquote() << "frmListPackage_Form_Load" << e.what();
        modGlobals::ShowErrorMessage(e);
    }
    // A separate try block, so the settings are read even when the package list could not be.
    try {
        modSettings::LoadSettings();
    } catch (const std::exception &e) {
        qDebug().noquote() << "frmListPackage_Form_Load" << e.what();
        modGlobals::ShowErrorMessage(e);
    }
    cmdOption[1]->setEnabled(false);
}

// An item without a stock record counts as 0 on hand, so any quantity above 0 is short.
qint32 frmListPackage::GetOnHand(const QString &locationID, const QString &itemCode)
{
    const core::Recordset rs = core::Db().OpenProc(QStringLiteral("INVENTORY..Drug_Invent"), {locationID, itemCode});
    if (rs.EOF_())
        return 0;
    return legacy::CLng(rs.Fields(QStringLiteral("OnHand")).toDouble());
}

QString frmListPackage::GetLabSectionID(const QString &labExamID)
{
    const core::Recordset rs = core::Db().Open(
        QStringLiteral("SELECT labsectionid FROM build_file.tbcolabexam WHERE labexamid = ?"), {labExamID});
    if (rs.EOF_())
        return QString();
    return TrimBlanks(rs.text(QStringLiteral("labsectionid")));
}

// The package stores the amount of the whole line, so the unit price is worked out: amount 150
// with quantity 3 gives 50, and amount 150 with quantity 0 stays 150.
QString frmListPackage::UnitPriceText(const QString &amount, const QString &quantity)
{
    const double a = legacy::Val(amount);
    const double q = legacy::Val(quantity);
    // A line without a usable quantity is priced as one unit.
    return legacy::NumberText(q == 0 ? a : a / q);
}

void frmListPackage::mshflexPackage_Click()
{
    ui::FlexGrid *g = mshflexPackage;
    const int row = g->Row();
    if (row < 1 || !g->isEnabled())
        return;
    lblInfo[1]->clear();
    lblInfo[2]->clear();
    // Accept is enabled before the items are loaded, because LoadPackageItems() may disable it
    // again for an error, an empty package or missing stock. Enabling it afterwards would undo
    // that.
    cmdOption[1]->setEnabled(true);
    LoadPackageItems(g->TextMatrix(row, 1));
    lblInfo[1]->setText(QStringLiteral("(") + g->TextMatrix(row, 1) + QStringLiteral(")") + g->TextMatrix(row, 2));
    lblInfo[2]->setText(QStringLiteral("Gross: ") + TrimBlanks(g->TextMatrix(row, 3)));
    const QColor text = palette().color(QPalette::WindowText);
    g->setRedraw(false);
    // Every row is repainted, not just the clicked one, so the row highlighted before loses its
    // red colour and underline. Redrawing is held back until all cells are done.
    for (int r = 0; r < g->Rows(); ++r) {
        for (int c = 1; c < g->Cols(); ++c) {
            g->setCellForeColor(r, c, r == row ? kRed : text);
            g->setCellFontUnderline(r, c, r == row);
        }
    }
    g->setRedraw(true);
}

// Rebuilds the item grid for one package: layout first, then the rows, then the stock check and
// picture of each row. Accept ends up disabled when the items can't be read, when there are none,
// when the stock check fails, or when a short item makes the package incomplete and the parameters
// forbid that.
void frmListPackage::LoadPackageItems(const QString &packageID)
{
    ui::FlexGrid *g = mshflexPackageItems;
    const core::clsParameters &params = core::Parameters();
    g->hide();
    g->setRows(2);
    g->Clear();
    g->setCols(9);
    g->setRows(2);
    // Width 0 hides a column but keeps its text. With prices hidden, Accept() still reads the
    // amount to work out the unit price.
    const int widths[9] = {0, params.NoPackageItemExclude() ? 0 : 350, 600, 800, 3500, 400,
                           params.HidePackageItemPrice() ? 0 : 800, 0, 0};
    const QString headers[9] = {QString(), QString(), QStringLiteral("Code"), QStringLiteral("Revenue"),
                                QStringLiteral("Description"), QStringLiteral("Qty"), QStringLiteral("Amt"),
                                QStringLiteral("Location"), QString()};
    for (int c = 0; c < 9; ++c) {
        g->setColWidth(c, widths[c]);
        g->setTextMatrix(0, c, headers[c]);
    }
    g->show();

    core::Recordset rs;
    try {
        rs = core::Db().OpenProc(QStringLiteral("STATION..sp_Get_ADMPackage_Items"), {TrimBlanks(packageID), 5});
    } catch (const std::exception &e) {
        qDebug().noquote() << "frmListPackage_LoadPackageItems" << e.what();
        modGlobals::ShowErrorMessage(e);
        g->setEnabled(false);
        cmdOption[1]->setEnabled(false);
        return;
    }
    if (rs.RecordCount() == 0) {
        g->setEnabled(false);
        cmdOption[1]->setEnabled(false);
        return;
    }
    g->setDataSource(rs, ui::FlexGrid::Headings::Keep);
    // The bound result brings columns beyond the nine sized above, so these two can only be hidden
    // after the binding.
    g->setColWidth(9, 0);
    g->setColWidth(kItemDosage, 0);
    g->setEnabled(true);
    cmdOption[1]->setEnabled(true);

    bool incomplete = false;
    g->setRedraw(false);
    for (int r = 1; r < g->Rows(); ++r) {
        // Stock is looked up only while this setting is on; otherwise each item keeps the mark
        // that came with the query.
        if (modSettings::AllowZeroOnHand) {
            bool shortItem = false;
            try {
                shortItem = ShortOfStock(r);
            } catch (const std::exception &e) {
                // Redrawing must be switched on again before this early return, or the grid would
                // stay frozen behind the error message.
                g->setRedraw(true);
                qDebug().noquote() << "frmListPackage_LoadPackageItems" << e.what();
                modGlobals::ShowErrorMessage(e);
                g->setEnabled(false);
                cmdOption[1]->setEnabled(false);
                return;
            }
            if (shortItem) {
                // Marking the line unused sends it to the unused grid in Accept() instead of the
                // entry grid. The mark is set before ShowState() below, which draws from it.
                g->setTextMatrix(r, kItemState, kUnused);
                if (params.DontAllowINCPackage())
                    incomplete = true;
            }
        }
        g->setRowHeight(r, 280);
        ShowState(r);
    }
    g->setRedraw(true);
    // This comes after the loop, so one short item is enough to block the whole package. Clicking
    // items does not enable Accept again; only loading a package does.
    if (params.DontAllowINCPackage() && incomplete)
        cmdOption[1]->setEnabled(false);
}

// Answers whether the stock is below the line's quantity and tells the user when it is, so every
// call that returns true has shown a message. Quantity 5 with 3 on hand is short; 3 with 3 is not.
bool frmListPackage::ShortOfStock(int row)
{
    ui::FlexGrid *g = mshflexPackageItems;
    // A successful lookup leaves the location in core::RevenueLocationID, which the next step
    // reads, so the order matters. A revenue without a location is not checked and counts as in
    // stock.
    if (!modGlobals::GetRevenueLocation(TrimBlanks(g->TextMatrix(row, kItemRevenue))))
        return false;
    const qint32 onHand = GetOnHand(core::RevenueLocationID, g->TextMatrix(row, kItemCode));
    if (legacy::Val(g->TextMatrix(row, kItemQty)) <= onHand)
        return false;
    core::MsgBox(QStringLiteral("There is no stock left for ") + g->TextMatrix(row, kItemDescription) +
                     QStringLiteral(". The item will not be included in the request."),
                 core::vbCritical, kNotification);
    return true;
}

// Any mark other than the two known ones sets an empty picture, which clears an earlier one.
void frmListPackage::ShowState(int row)
{
    const QString state = mshflexPackageItems->TextMatrix(row, kItemState);
    QPixmap picture;
    if (state == kSelected)
        picture = ListImage(QStringLiteral("Checked"));
    else if (state == kUnused)
        picture = ListImage(QStringLiteral("Crossed"));
    mshflexPackageItems->setCellPicture(row, kItemPackage, picture);
}

void frmListPackage::PaintItemRow(int row)
{
    ui::FlexGrid *g = mshflexPackageItems;
    // Only selected lines get the normal text colour; a blank mark is painted red like an unused
    // one.
    const QColor color = g->TextMatrix(row, kItemState) == kSelected ? palette().color(QPalette::WindowText) : kRed;
    g->setRedraw(false);
    for (int c = 1; c < g->Cols(); ++c)
        g->setCellForeColor(row, c, color);
    g->setRedraw(true);
}

// Switches the mark of the clicked item. Nothing happens on the heading, in a disabled list, or
// when the parameters forbid leaving out items.
void frmListPackage::mshflexPackageItems_Click()
{
    ui::FlexGrid *g = mshflexPackageItems;
    const int row = g->Row();
    if (row < 1 || !g->isEnabled() || core::Parameters().NoPackageItemExclude())
        return;
    // Each step that fails is passed over: a mark never depends on the stock being readable.
    try {
        // A short item is set to selected so that the switch below always turns it to unused. An
        // item marked "2" with quantity 5 and 3 on hand becomes "1" here and "2" again below, so
        // it can't be selected.
        if (modSettings::AllowZeroOnHand && ShortOfStock(row))
            g->setTextMatrix(row, kItemState, kSelected);
    } catch (const std::exception &e) {
        qDebug().noquote() << "frmListPackage_mshflexPackageItems_Click" << e.what();
    }
    if (TrimBlanks(g->TextMatrix(row, kItemCode)).isEmpty()) {
        core::MsgBox(QStringLiteral("No Items To Select."), core::vbInformation, QString());
        return;
    }
    // A line with a blank mark becomes selected on its first click, since only kSelected turns to
    // kUnused.
    g->setTextMatrix(row, kItemState, g->TextMatrix(row, kItemState) == kSelected ? kUnused : kSelected);
    ShowState(row);
    PaintItemRow(row);
}

// Row 0 is the heading, so the count is compared with Rows() - 1. With 3 rows, two unused items
// give 2 >= 2, true; one unused item gives 1 >= 2, false. A grid with only its heading gives true
// as well.
bool frmListPackage::AllItemsUnused() const
{
    const ui::FlexGrid *g = mshflexPackageItems;
    int unused = 0;
    for (int r = 1; r < g->Rows(); ++r) {
        if (TrimBlanks(g->TextMatrix(r, kItemState)) == kUnused)
            ++unused;
    }
    return unused >= g->Rows() - 1;
}

// The caller must pass a trimmed ID, because the grid's text is trimmed before the comparison, and
// must have made sure that SourceGrid is set.
bool frmListPackage::PackageAlreadyAdded(const QString &packageID) const
{
    for (int r = 1; r < SourceGrid->Rows(); ++r) {
        if (TrimBlanks(SourceGrid->TextMatrix(r, kEntryPackage)) == packageID)
            return true;
    }
    return false;
}

void frmListPackage::cmdOption_Click(int index)
{
    if (index == 0) {
        reject();
        return;
    }
    try {
        Accept();
    } catch (const std::exception &e) {
        qDebug().noquote() << "frmListPackage_cmdOption" << e.what();
        modGlobals::ShowErrorMessage(e);
    }
}

// All refusals come before the first write, so a refused package leaves both grids untouched and
// the dialog open for another choice.
void frmListPackage::Accept()
{
    // Browsing hands over no grids: there is nothing to write into.
    if (!SourceGrid || !PackageGrid || !cmdOption[1]->isEnabled())
        return;
    const core::clsParameters &params = core::Parameters();
    ui::FlexGrid *entry = SourceGrid;
    ui::FlexGrid *unusedGrid = PackageGrid;
    // Both flags are taken from row 1 alone, which stands for the whole entry grid, and before any
    // line is added.
    const bool rowOneCharged = !TrimBlanks(entry->TextMatrix(1, 1)).isEmpty();
    const bool rowOnePackage = !TrimBlanks(entry->TextMatrix(1, kEntryPackage)).isEmpty();
    if (AllItemsUnused()) {
        core::MsgBox(QStringLiteral("Please select package items."), core::vbCritical, kNotification);
        return;
    }
    if (params.DontMixPackages() && rowOneCharged && !rowOnePackage) {
        core::MsgBox(QStringLiteral("Please don't mix non-package and package items."), core::vbInformation,
                     kNotification);
        return;
    }
    const QString packageID = TrimBlanks(mshflexPackage->TextMatrix(mshflexPackage->Row(), 1));
    // This is checked before the rule against two packages, so adding the same package twice gets
    // the more exact message.
    if (PackageAlreadyAdded(packageID)) {
        core::MsgBox(QStringLiteral("Package was previously added to the list of charges."), core::vbInformation,
                     kNotification);
        return;
    }
    if (params.DontMixPackages() && rowOnePackage) {
        core::MsgBox(QStringLiteral("Please don't mix two or more packages in a single chargeslip."),
                     core::vbInformation, kNotification);
        return;
    }

    // Row 1 while the grid is empty, else a new last row.
    auto nextRow = [](ui::FlexGrid *g) {
        // Row 1 counts as free while its column 1 is blank, so each written line must fill that
        // column: the revenue in the entry grid, the item code in the unused grid. With 4 rows and
        // row 1 taken, the grid grows to 5 and the line goes to row 4.
        if (TrimBlanks(g->TextMatrix(1, 1)).isEmpty())
            return 1;
        g->setRows(g->Rows() + 1);
        return g->Rows() - 1;
    };
    const ui::FlexGrid *items = mshflexPackageItems;
    for (int r = 1; r < items->Rows(); ++r) {
        const QString state = items->TextMatrix(r, kItemState);
        if (state != kSelected && state != kUnused)
            continue;
        auto item = [items, r](int col) { return TrimBlanks(items->TextMatrix(r, col)); };
        const QString unitPrice = UnitPriceText(item(kItemAmount), item(kItemQty));
        if (state == kSelected) {
            const int row = nextRow(entry);
            // The values go to columns 0 to 10 in this order. The unit price is written twice, to
            // column 5 and to column 10, and column 0 gets the row number after a space.
            const QString values[11] = {QLatin1Char(' ') + QString::number(row), item(kItemRevenue), item(kItemCode),
                                        item(kItemDescription), item(kItemQty), unitPrice, item(kItemAmount),
                                        item(kItemLocation), QString(), QString(), unitPrice};
            for (int c = 0; c < 11; ++c)
                entry->setTextMatrix(row, c, values[c]);
            // Row 1 may be a reused row, so these columns are blanked to keep old text out of the
            // new line.
            for (int c = 11; c <= 14; ++c)
                entry->setTextMatrix(row, c, QString());
            entry->setTextMatrix(row, kEntryPackage, packageID);
            entry->setTextMatrix(row, kEntryDosage, item(kItemDosage));
        } else {
            const int row = nextRow(unusedGrid);
            const QString values[7] = {item(kItemCode),  item(kItemRevenue), item(kItemDescription), item(kItemQty),
                                       unitPrice,        item(kItemLocation), packageID};
            // Column 0 is left alone, so the values start at column 1 with the item code and end
            // at column 7 with the package.
            for (int c = 0; c < 7; ++c)
                unusedGrid->setTextMatrix(row, c + 1, values[c]);
        }
    }
    accept();
}

void frmListPackage::imgLegend_Click(int index)
{
    Q_UNUSED(index);
    reject();
}

namespace charges {

// Runs the dialog until it closes; both grids stay the caller's and must live that long. Pass both
// for choosing a package, or null for browsing. The lines are already in the grids when this
// returns, and a closed or cancelled dialog has added none.
void ShowPackageList(ui::FlexGrid *sourceGrid, ui::FlexGrid *packageGrid)
{
    frmListPackage dialog(core::MainWindow());
    dialog.SourceGrid = sourceGrid;
    dialog.PackageGrid = packageGrid;
    // Browsing: no grids, no Accept.
    dialog.cmdOption[1]->setVisible(sourceGrid && packageGrid);
    // The constructor loads nothing, so the list is filled here, before the modal loop starts.
    dialog.Form_Load();
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        dialog.move(screen->availableGeometry().center() - dialog.rect().center());
    dialog.exec();
}

} // namespace charges
