/*
 * Shows four lists of waiting results on four tabs and prints from them, one row or a whole list
 * at a time. The tabs share one set of code: m_pages holds each tab's widgets and a pointer to its
 * has-rows flag, and the tab number picks the entry. Form_Load fills the lists before the window
 * is shown, and SetResultTabs then selects a tab or closes the window. Printing works on the
 * grid's current row, goes through printRow, and is followed by a reload. IsPrintAll tells
 * PrintLabResult which kind of run it is part of.
 */
#include "results/frmAutoPrint.h"

#include "components/Labresultviewer.h"
#include "core/Database.h"
#include "core/FormRegistry.h"
#include "core/Globals.h"
#include "core/MsgBox.h"
#include "core/SessionUserInfo.h"
#include "core/Trim.h"
#include "core/Twips.h"
#include "core/WindowOpeners.h"
#include "core/modGlobals.h"
#include "results/RadiologyPrint.h"
#include "results/autoprintdata.h"
#include "ui/FlexGrid.h"
#include "ui/TabControl.h"

#include <QApplication>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>

using core::PxRect;

namespace {

constexpr int kWidth = 11700;
constexpr int kHeight = 6420;
// Inside a tab's page.
constexpr int kFrameWidth = 11160;
constexpr int kFrameHeight = 4440;
// Twips, like the sizes above: 120 for the frame's top margin, 4440 for the frame and a gap of 120
// give 4680, so the status line, bar and buttons start just below the frame.
constexpr int kBandTop = 4680;

// The list columns the window reads.
enum Column { Patient = 1, Exam = 2, Date = 3, ChargeSlip = 4, Request = 5, Admission = 6 };

// The pointer: the hourglass while a print runs, and back to normal (every
// hourglass set, also one a print routine left after an error).
void hourglass()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void normalPointer()
{
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

// Column 3 as "mm/dd/yyyy hh:mm:ss AM/PM"; a text that reads as no date
// keeps its first 19 characters.
void showDates(ui::FlexGrid &grid)
{
    // Row 0 holds the headings and is left out. The cell text itself is replaced, so this has to
    // run after the grid has been bound to its records.
    for (int r = 1; r < grid.Rows(); ++r) {
        const QString value = grid.TextMatrix(r, Date);
        grid.setTextMatrix(r, Date, results::ReadsAsDate(value) ? results::AutoPrintDateText(value) : value.left(19));
    }
}

} // namespace

frmAutoPrint::frmAutoPrint(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint)
{
    core::RegisterForm(this);
    setObjectName(QStringLiteral("frmAutoPrint"));
    setWindowTitle(QStringLiteral("Verified Results"));
    setModal(true);
    setFixedSize(core::PxSize(kWidth, kHeight));

    tabViewResults = new ui::TabControl(this);
    tabViewResults->setObjectName(QStringLiteral("tabViewResults"));
    tabViewResults->setGeometry(PxRect(120, 120, kWidth - 240, kHeight - 240));

    // The grids, buttons, bars and labels are made without a parent. buildPage gives each one to
    // its tab's frame or page, which owns it from then on, so a widget added here also needs its
    // place there.
    grdResults = new ui::FlexGrid;
    grdResults->setObjectName(QStringLiteral("grdResults"));
    for (int i = 0; i < 3; ++i) {
        mshflexRadiology[i] = new ui::FlexGrid;
        mshflexRadiology[i]->setObjectName(QStringLiteral("mshflexRadiology(%1)").arg(i));
    }
    const QString printAll = QStringLiteral("Print &All");
    const QString printTagged = QStringLiteral("&Print Tagged");
    const QString close = QStringLiteral("&Close");
    auto button = [](const QString &name, const QString &caption) {
        auto *b = new QPushButton(caption);
        b->setObjectName(name);
        b->setAutoDefault(false);
        return b;
    };
    cmdAll = button(QStringLiteral("cmdAll"), printAll);
    cmdPrint = button(QStringLiteral("cmdPrint"), printTagged);
    cmdClose = button(QStringLiteral("cmdClose"), close);
    cmdXrayPrintAll = button(QStringLiteral("cmdXrayPrintAll"), printAll);
    cmdPrintTag = button(QStringLiteral("cmdPrintTag"), printTagged);
    cmdXrayExit = button(QStringLiteral("cmdXrayExit"), close);
    cmdPrintAllCT = button(QStringLiteral("cmdPrintAllCT"), printAll);
    cmdPrintCT = button(QStringLiteral("cmdPrintCT"), printTagged);
    cmdCTExit = button(QStringLiteral("cmdCTExit"), close);
    cmdPrintAllUltra = button(QStringLiteral("cmdPrintAllUltra"), printAll);
    cmdPrintUltra = button(QStringLiteral("cmdPrintUltra"), printTagged);
    cmdUltraExit = button(QStringLiteral("cmdUltraExit"), close);
    auto bar = [](const QString &name) {
        auto *b = new QProgressBar;
        b->setObjectName(name);
        return b;
    };
    pbarPrint = bar(QStringLiteral("pbarPrint"));
    pbarXray = bar(QStringLiteral("pbarXray"));
    pbarCT = bar(QStringLiteral("pbarCT"));
    pbarUltra = bar(QStringLiteral("pbarUltra"));
    auto label = [](const QString &name) {
        auto *l = new QLabel;
        l->setObjectName(name);
        return l;
    };
    lblStatus = label(QStringLiteral("lblStatus"));
    lblXray = label(QStringLiteral("lblXray"));
    lblCT = label(QStringLiteral("lblCT"));
    lblUltra = label(QStringLiteral("lblUltra"));

    // The index is the Tab value, and loadList passes the same number to the radiology procedure
    // as the kind, so the order of the enum can't change freely. The last member points at the
    // window's own flag, which keeps the flag and the page in step.
    m_pages[Laboratory] = {nullptr, grdResults, cmdAll, cmdPrint, cmdClose, pbarPrint, lblStatus, &LabListHasRows};
    m_pages[Xray] = {nullptr,  mshflexRadiology[0], cmdXrayPrintAll, cmdPrintTag, cmdXrayExit,
                     pbarXray, lblXray,             &XrayListHasRows};
    m_pages[CT] = {nullptr, mshflexRadiology[1], cmdPrintAllCT, cmdPrintCT, cmdCTExit, pbarCT, lblCT, &CTListHasRows};
    m_pages[Ultrasound] = {nullptr,   mshflexRadiology[2], cmdPrintAllUltra, cmdPrintUltra, cmdUltraExit,
                           pbarUltra, lblUltra,            &UltrasoundListHasRows};
    // addTab appends, so these calls must follow the order of the Tab values; otherwise tab
    // numbers and m_pages entries no longer match.
    buildPage(Laboratory, QStringLiteral("Laboratory"), QStringLiteral("Patients with Results"), "fraLaboratory");
    buildPage(Xray, QStringLiteral("Xray"), QStringLiteral("List of Patients With Results"), "fraXray");
    buildPage(CT, QStringLiteral("CT-Scan"), QStringLiteral("List of Patients With Results"), "fraCT");
    buildPage(Ultrasound, QStringLiteral("Ultrasound"), QStringLiteral("List of Patients With Results"),
              "fraUltrasound");
    // The lists' columns before the first load, so their widths hold.
    grdResults->setCols(7);
    for (ui::FlexGrid *g : mshflexRadiology)
        g->setCols(15);
    SetResultGridWidths();

    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void frmAutoPrint::buildPage(int tab, const QString &caption, const QString &frameCaption, const char *frameName)
{
    Page &p = m_pages[tab];
    auto *page = new QWidget;
    page->setObjectName(caption + QStringLiteral("Page"));
    tabViewResults->addTab(page, caption);
    p.frame = new QGroupBox(frameCaption, page);
    p.frame->setObjectName(QString::fromLatin1(frameName));
    p.frame->setGeometry(PxRect(120, 120, kFrameWidth, kFrameHeight));
    p.list->setParent(p.frame);
    p.list->setGeometry(PxRect(120, 300, kFrameWidth - 240, kFrameHeight - 420));
    p.status->setParent(page);
    p.status->setGeometry(PxRect(120, kBandTop, 6600, 285));
    p.status->setVisible(false);
    p.bar->setParent(page);
    p.bar->setGeometry(PxRect(120, kBandTop + 345, 6600, 300));
    p.bar->setTextVisible(true);
    p.bar->setVisible(false);
    p.printAll->setParent(page);
    p.printAll->setGeometry(PxRect(7140, kBandTop + 60, 1260, 450));
    p.printTagged->setParent(page);
    p.printTagged->setGeometry(PxRect(8520, kBandTop + 60, 1500, 450));
    // Off until a click leaves a data row current, and switched off again after each tagged print,
    // so every such print needs a fresh click on the list.
    p.printTagged->setEnabled(false);
    p.close->setParent(page);
    p.close->setGeometry(PxRect(10140, kBandTop + 60, 1140, 450));

    connect(p.list, &ui::FlexGrid::Click, this, [this, tab] {
        if (m_pages[tab].list->Row() >= 1)
            m_pages[tab].printTagged->setEnabled(true);
    });
    connect(p.printTagged, &QPushButton::clicked, this, [this, tab] { printTagged(tab); });
    connect(p.printAll, &QPushButton::clicked, this, [this, tab] { printAll(tab); });
    connect(p.close, &QPushButton::clicked, this, &frmAutoPrint::unload);
}

void frmAutoPrint::keyPressEvent(QKeyEvent *event)
{
    // No key leaves the window; its Close buttons and close box do.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Can run before the window is visible, when SetResultTabs finds nothing during Form_Load. There
// is no dialog loop to end then, so only the flag is set, and Form_Load turns it into a false
// result.
void frmAutoPrint::unload()
{
    m_unloaded = true;
    if (isVisible())
        done(QDialog::Accepted);
}

// Runs before exec, so a failed load or an empty set of lists ends with a message and no window.
// An exception and a window already told to unload both come back as false.
bool frmAutoPrint::Form_Load()
{
    LabListHasRows = XrayListHasRows = CTListHasRows = UltrasoundListHasRows = false;
    try {
        RefreshResultLists();
    } catch (const std::exception &e) {
        normalPointer();
        modGlobals::ShowErrorMessage(e);
        return false;
    }
    return !m_unloaded;
}

// Sets the widths on all four lists, whichever one was just loaded. The loop also stops at the
// grid's own column count, so a list with fewer than 11 columns is fine.
void frmAutoPrint::SetResultGridWidths()
{
    static const int widths[11] = {300, 3000, 4000, 2000, 1000, 1000, 1000, 1000, 1000, 1000, 1000};
    for (const Page &p : m_pages) {
        for (int c = 0; c < 11 && c < p.list->Cols(); ++c)
            p.list->setColWidth(c, widths[c]);
        // A date column shows its date and time whole (the radiology lists'
        // column 4 holds the date verified).
        const int dates = p.list == grdResults ? 3 : 4;
        // The laboratory list widens column 3 only; the radiology lists widen columns 3 and 4.
        // Column 4 of a radiology list starts at 1000 and grows to the date-time width if that is
        // larger.
        for (int c = 3; c <= dates && c < p.list->Cols(); ++c)
            p.list->setColWidth(c, qMax(p.list->ColWidth(c), p.list->DateTimeWidth()));
    }
}

void frmAutoPrint::loadList(int tab)
{
    // The radiology tabs are numbered as the station numbers the kinds: 1 x-ray, 2 CT, 3 ultrasound.
    const core::Recordset rows = tab == Laboratory ? results::autoprintdata::LabAutoPrint(core::StationCode)
                                                   : results::autoprintdata::RadiologyAutoPrint(core::StationCode, tab);
    Page &p = m_pages[tab];
    ui::FlexGrid &grid = *p.list;
    // The old rows go before the new ones are looked at, so a list that has become empty is left
    // with one blank row under the headings instead of results already dealt with.
    grid.Clear();
    grid.setRows(2);
    SetResultGridWidths();
    *p.hasRows = !rows.EOF_();
    if (*p.hasRows) {
        grid.setDataSource(rows);
        // Needed a second time because the binding can bring a different number of columns from
        // the one the first call saw.
        SetResultGridWidths();
    }
    // The tab follows its list; the selected tab stays where it is.
    const int current = tabViewResults->Tab();
    tabViewResults->setTabEnabled(tab, *p.hasRows);
    if (tabViewResults->Tab() != current)
        tabViewResults->setTab(current);
    if (*p.hasRows)
        showDates(grid);
}

void frmAutoPrint::LoadLabAutoPrintList() { loadList(Laboratory); }
void frmAutoPrint::LoadXrayAutoPrintList() { loadList(Xray); }
void frmAutoPrint::LoadCTAutoPrintList() { loadList(CT); }
void frmAutoPrint::LoadUltrasoundAutoPrintList() { loadList(Ultrasound); }

// The order matters only for errors and the last step: an exception in one list leaves the later
// lists and the tabs as they were. SetResultTabs needs all four flags and so comes last.
void frmAutoPrint::RefreshResultLists()
{
    LoadLabAutoPrintList();
    LoadXrayAutoPrintList();
    LoadCTAutoPrintList();
    LoadUltrasoundAutoPrintList();
    SetResultTabs();
}

// Finds the first tab with rows in tab order. With rows only in the CT and ultrasound lists, first
// becomes 2, tabs 2 and 3 are enabled and CT is selected. With none, first stays -1, the nurse is
// told and the window unloads with every tab disabled.
void frmAutoPrint::SetResultTabs()
{
    for (int t = 0; t < 4; ++t)
        tabViewResults->setTabEnabled(t, false);
    int first = -1;
    for (int t = 0; t < 4; ++t) {
        if (*m_pages[t].hasRows && first < 0)
            first = t;
    }
    if (first < 0) {
        core::MsgBox(QStringLiteral("No results are available for printing."), core::vbInformation,
                     QStringLiteral("Notification"));
        unload();
        return;
    }
    for (int t = 0; t < 4; ++t)
        tabViewResults->setTabEnabled(t, *m_pages[t].hasRows);
    // Selected after the enabling loop, so that the chosen tab is already enabled when it becomes
    // current.
    tabViewResults->setTab(first);
}

// Hands the current row to the shared viewer object and then opens the viewer's window, so every
// field must be set before OpenWindow. A missing viewer or a window that can't be opened throws,
// which skips the mark at the end and leaves the request unmarked.
void frmAutoPrint::PrintLabResult()
{
    components::Labresultviewer *viewer = components::LabResultViewer.get();
    if (!viewer)
        throw core::DbError(QStringLiteral("The laboratory result viewer is not available."));
    const ui::FlexGrid &grid = *grdResults;
    const int row = grid.Row();
    const QString request = core::TrimBlanks(grid.TextMatrix(row, Request));
    viewer->SQLConnection = &core::Db();
    viewer->RequestNum = request;
    viewer->IDNumber = grid.TextMatrix(row, Admission);
    viewer->UserID = core::SessionUser().EmployeeCode;
    viewer->CSNumber = grid.TextMatrix(row, ChargeSlip);
    // True only for a tagged print with IsClientGAW set: AutoPrint is then false and ViewMode 0.
    // In a Print All run, or without IsClientGAW, AutoPrint is true and ViewMode 1.
    const bool shownToTheNurse = core::IsClientGAW && !IsPrintAll;
    viewer->AutoPrint = !shownToTheNurse;
    viewer->ViewMode = shownToTheNurse ? 0 : 1;
    // The viewer's window tells this row's patient, not the one a chart
    // handed it last.
    viewer->Patientname = grid.TextMatrix(row, Patient);
    viewer->HospitalNumber.clear();
    viewer->RoomNumber.clear();
    viewer->Age.clear();
    viewer->Sex.clear();
    viewer->Status.clear();
    // A window that waits for the nurse shows the normal pointer.
    if (shownToTheNurse)
        normalPointer();
    if (!core::OpenWindow(QStringLiteral("frmLabResultViewer")))
        throw core::DbError(core::NotAvailableText());
    // Reached only after OpenWindow has reported success. The request number was copied before the
    // window opened, so the mark doesn't depend on what the grid or the viewer holds by now.
    normalPointer();
    results::autoprintdata::MarkLabPrinted(request);
}

// The row isn't a parameter: it is the grid's current one, left by the nurse's click or set by
// printAll. Radiology grids are numbered from 0, one less than their tab.
void frmAutoPrint::printRow(int tab)
{
    switch (tab) {
    case Laboratory:
        PrintLabResult();
        break;
    case Xray:
        results::PrintXrayResult(*mshflexRadiology[0]);
        break;
    case CT:
        results::PrintCTResult(*mshflexRadiology[1]);
        break;
    case Ultrasound:
        results::PrintUltrasoundResult(*mshflexRadiology[2]);
        break;
    }
}

void frmAutoPrint::printTagged(int tab)
{
    Page &p = m_pages[tab];
    try {
        hourglass();
        // Only PrintLabResult reads this flag. It has to be cleared here because an earlier Print
        // All leaves it true.
        if (tab == Laboratory)
            IsPrintAll = false;
        printRow(tab);
    } catch (const std::exception &e) {
        normalPointer();
        modGlobals::ShowErrorMessage(e);
    }
    normalPointer();
    // Reached after an error as well: the message is shown first, then the button goes off and the
    // list is read again.
    p.printTagged->setEnabled(false);
    try {
        // A laboratory print reloads all four lists and ends in SetResultTabs, which may select
        // another tab or close the window. A radiology print reloads its own list and leaves the
        // selected tab alone.
        if (tab == Laboratory)
            RefreshResultLists();
        else
            loadList(tab);
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
    }
}

// Prints the rows from top to bottom and stops at the first error. Rows before the failing one
// have been through printRow by then, and the reload at the end shows what is still waiting.
void frmAutoPrint::printAll(int tab)
{
    Page &p = m_pages[tab];
    ui::FlexGrid &grid = *p.list;
    // An empty list still has its blank row, so the flag decides, not the row count. A grid of 6
    // rows with the flag set gives 5 results, rows 1 to 5. The lists are reloaded only after the
    // loop, which keeps these row numbers valid.
    const int rows = *p.hasRows ? grid.Rows() - 1 : 0;
    const QString prefix = tab == Laboratory ? QStringLiteral("  Printing : ") : QStringLiteral("Printing : ");
    try {
        hourglass();
        p.status->setVisible(true);
        p.bar->setVisible(true);
        p.bar->setRange(0, rows);
        p.bar->setValue(0);
        if (tab == Laboratory)
            IsPrintAll = true;
        for (int r = 1; r <= rows; ++r) {
            grid.setRow(r);
            p.status->setText(prefix + QLatin1Char(' ') + grid.TextMatrix(r, Patient) + QStringLiteral("'s ") +
                              grid.TextMatrix(r, Exam) + QStringLiteral(" result."));
            // Moved on before the print, so the bar counts the result being worked on: with 5 rows
            // it stands at 1 while the first one prints.
            p.bar->setValue(p.bar->value() + 1);
            // Shown as it goes, without letting the nurse's clicks in between.
            p.status->repaint();
            p.bar->repaint();
            printRow(tab);
            // A print routine sets the pointer back; the run goes on with the hourglass.
            if (!QApplication::overrideCursor())
                hourglass();
        }
    } catch (const std::exception &e) {
        p.status->setVisible(false);
        p.bar->setVisible(false);
        normalPointer();
        modGlobals::ShowErrorMessage(e);
    }
    p.status->setVisible(false);
    p.bar->setVisible(false);
    normalPointer();
    try {
        RefreshResultLists();
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
    }
}

namespace results {

// The window lives on the stack and is gone when this returns, so nothing may keep a pointer to
// it. The call blocks until the nurse closes the window.
void ShowAutoPrint()
{
    frmAutoPrint window;
    if (!window.Form_Load())
        return;
    window.exec();
}

} // namespace results
