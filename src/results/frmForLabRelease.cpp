/*
 * One window class serves two lists, chosen by Kind: results still to be received, which can be
 * marked and acknowledged, and results already received, which can only be viewed and printed. The
 * open functions keep one window of each kind in a guarded pointer, load its list before showing
 * it, and bring it forward when it is already open. Refresh formats the grid and then loads it, in
 * that order. Acknowledging saves the marked rows in one transaction and refreshes, which closes
 * the release window once nothing is waiting.
 */
#include "results/frmForLabRelease.h"

#include "core/FormRegistry.h"
#include "core/Globals.h"
#include "core/MainWindowServices.h"
#include "core/MsgBox.h"
#include "core/Trim.h"
#include "core/Twips.h"
#include "core/modGlobals.h"
#include "corewindows/frmTransaction_UserValidation.h"
#include "reports/modReports.h"
#include "results/labreleasedata.h"
#include "ui/FlexGrid.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

using core::PxRect;
using core::TrimBlanks;

namespace {

constexpr int kWidth = 13440;
constexpr int kHeight = 6240;
constexpr int kButtonTop = 5640;
constexpr int kButtonWidth = 1320;
constexpr int kButtonHeight = 435;

const QString kNotification = QStringLiteral("Notification");
// Marking, counting and saving all compare the cell with this exact text, so a row counts as
// chosen only while its first column holds it.
const QString kMark = QStringLiteral("X");

// The release list's columns: the mark, then the procedure's nine fields.
enum ReleaseColumn { kMarkCol = 0, kHospNumCol = 1, kIdNumCol = 2, kLabIdCol = 4, kReleaseIdCol = 9 };

// The guarded pointer turns null by itself when the window is destroyed, so a stale address is
// never handed out. closeEvent clears it earlier, as soon as the window closes.
QPointer<frmForLabRelease> &releaseWindow()
{
    static QPointer<frmForLabRelease> w;
    return w;
}

QPointer<frmPatientLabResultReceived> &receivedWindow()
{
    static QPointer<frmPatientLabResultReceived> w;
    return w;
}

// Left for the button at position `slot` counted from the right edge (0 is "&Close").
int buttonLeft(int slot)
{
    // Slot 0 starts at 13440 - 120 - 1320 = 12000. Each further slot lies 1320 + 60 = 1380 more to
    // the left, so slot 1 is at 10620 and slot 4 at 6480.
    return kWidth - 120 - kButtonWidth - slot * (kButtonWidth + 60);
}

// The width list also sets the number of columns, after the format string has been applied, so it
// must have one entry for each heading. Clearing leaves one blank row, and any marks are lost.
void formatGrid(ui::FlexGrid &grid, const QString &format, const QList<int> &widths)
{
    grid.Clear();
    grid.setFormatString(format);
    grid.setRows(2);
    grid.setCols(int(widths.size()));
    grid.setRedraw(true);
    for (int c = 0; c < widths.size(); ++c)
        grid.setColWidth(c, widths.at(c));
}

// In the work area the form sits inside a subwindow, and that is what must be restored, activated
// and raised. Without one, the form is a window of its own and is treated directly.
void bringForward(QWidget *w)
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget())) {
        if (sub->isMinimized())
            sub->showNormal();
        if (QMdiArea *area = sub->mdiArea())
            area->setActiveSubWindow(sub);
        sub->raise();
        return;
    }
    if (w->isMinimized())
        w->showNormal();
    w->raise();
    w->activateWindow();
}

} // namespace

frmForLabRelease::frmForLabRelease() : frmForLabRelease(Kind::Release) {}

// The kind has to be set before build, which chooses the names, the buttons and the connections by
// it.
frmForLabRelease::frmForLabRelease(Kind kind) : m_kind(kind)
{
    core::RegisterForm(this);
    build();
}

void frmForLabRelease::build()
{
    const bool release = m_kind == Kind::Release;
    setObjectName(release ? QStringLiteral("frmForLabRelease") : QStringLiteral("frmPatientLabResultReceived"));
    setWindowTitle(release ? QStringLiteral("Laboratory Result Release")
                           : QStringLiteral("List of Patient Lab Result Received"));
    setFixedSize(core::PxSize(kWidth, kHeight));

    Frame1 = new QGroupBox(QStringLiteral("List of Patients"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(PxRect(120, 60, kWidth - 240, 5460));
    grdNewPx = new ui::FlexGrid(Frame1);
    grdNewPx->setObjectName(QStringLiteral("grdNewPx"));
    grdNewPx->setGeometry(PxRect(120, 300, kWidth - 480, 5040));
    // The received list has no mark column: its fields start at column 0.
    if (!release)
        grdNewPx->setFixedCols(0);

    lblLegend = new QLabel(release ? QStringLiteral("RESULT NOT YET RECEIVED") : QStringLiteral("RESULT RECEIVED"),
                           this);
    lblLegend->setObjectName(QStringLiteral("lblLegend"));
    lblLegend->setAlignment(Qt::AlignCenter);
    lblLegend->setAutoFillBackground(true);
    QPalette legend = lblLegend->palette();
    legend.setColor(QPalette::Window, release ? QColor(255, 192, 192) : QColor(192, 255, 192));
    lblLegend->setPalette(legend);
    lblLegend->setFrameShape(QFrame::Box);
    lblLegend->setGeometry(PxRect(120, kButtonTop, 3360, kButtonHeight));

    auto button = [this](const QString &name, const QString &caption, int slot) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setAutoDefault(false);
        b->setGeometry(PxRect(buttonLeft(slot), kButtonTop, kButtonWidth, kButtonHeight));
        return b;
    };
    // The two kinds place Print List and Received in swapped slots. The received window creates no
    // Select All button, so code shared by both kinds must not touch cmdSelectAll.
    if (release) {
        cmdSelectAll = button(QStringLiteral("cmdSelectAll"), QStringLiteral("Select All"), 4);
        cmdPrintList = button(QStringLiteral("cmdPrintList"), QStringLiteral("&Print List"), 3);
        cmdAcknowledge = button(QStringLiteral("cmdAcknowledge"), QStringLiteral("&Received"), 2);
    } else {
        cmdAcknowledge = button(QStringLiteral("cmdAcknowledge"), QStringLiteral("&Received"), 3);
        cmdPrintList = button(QStringLiteral("cmdPrintList"), QStringLiteral("&Print List"), 2);
        // Nothing shows it in this window.
        cmdAcknowledge->setVisible(false);
    }
    cmdRefresh = button(QStringLiteral("cmdRefresh"), QStringLiteral("&Refresh"), 1);
    cmdClose = button(QStringLiteral("cmdClose"), QStringLiteral("&Close"), 0);

    // Marking and acknowledging are connected for the release kind only. The received window keeps
    // just printing, refreshing and closing.
    if (release) {
        connect(cmdSelectAll, &QPushButton::clicked, this, &frmForLabRelease::cmdSelectAll_Click);
        connect(cmdAcknowledge, &QPushButton::clicked, this, &frmForLabRelease::cmdAcknowledge_Click);
        connect(grdNewPx, &ui::FlexGrid::DblClick, this, &frmForLabRelease::gridDblClick);
    }
    connect(cmdPrintList, &QPushButton::clicked, this, &frmForLabRelease::cmdPrintList_Click);
    connect(cmdRefresh, &QPushButton::clicked, this, &frmForLabRelease::cmdRefresh_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmForLabRelease::cmdClose_Click);
}

// The same code goes to the list's query and to the printed report, which keeps the two on the
// same kind of result.
QString frmForLabRelease::KindCode() const
{
    return m_kind == Kind::Release ? QStringLiteral("1") : QStringLiteral("2");
}

// The grid is cleared before the query runs, so after an error it shows headings and a blank row,
// not the previous list.
frmForLabRelease::LoadResult frmForLabRelease::Refresh()
{
    LoadResult result = LoadResult::Failed;
    try {
        if (m_kind == Kind::Release) {
            FormatReleaseGrid();
            result = LoadNewLabResults();
        } else {
            FormatReceivedGrid();
            result = LoadReceivedLabResults();
        }
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
        return LoadResult::Failed;
    }
    // Before the window has been shown, the open function decides what to do with an empty list,
    // so nothing is closed here. Once shown, an empty release window closes itself; a received
    // window stays open with its blank row.
    if (result == LoadResult::NoRow && m_kind == Kind::Release && m_opened)
        Unload();
    return result;
}

void frmForLabRelease::FormatReleaseGrid()
{
    // Ten headings and ten widths. The last three columns have width 0: they are out of sight but
    // still hold their data, and the acknowledgement reads column 9 from there.
    formatGrid(*grdNewPx, QStringLiteral("<|<Hosp. No.|<Adm. No.|<Patient Name|<LabID|<LabExam|<Room No.|<|<|<"),
               {350, 1100, 1100, 3000, 1500, 3000, 2500, 0, 0, 0});
    grdNewPx->setColAlignment(kMarkCol, Qt::AlignCenter);
}

void frmForLabRelease::FormatReceivedGrid()
{
    // The same fields without the mark column, so each stands one column further left than in the
    // release list. The column constants above therefore fit the release list only.
    formatGrid(*grdNewPx, QStringLiteral("<Hosp. No.|<Adm. No.|<Patient Name|<LabID|<LabExam|<Room No.|<|<|<"),
               {1100, 1100, 3000, 1000, 2000, 1000, 0, 0, 0});
}

frmForLabRelease::LoadResult frmForLabRelease::LoadNewLabResults()
{
    return load(QStringLiteral("There are no new patients as of this moment. ") + QStringLiteral("\n\n") +
                QStringLiteral("This window will be closed."));
}

frmForLabRelease::LoadResult frmForLabRelease::LoadReceivedLabResults()
{
    return load(QStringLiteral("There are no new patients as of this moment."));
}

frmForLabRelease::LoadResult frmForLabRelease::load(const QString &noRowMessage)
{
    const core::Recordset rows = results::labreleasedata::LabResults(core::StationCode, KindCode());
    // Tested before the binding, so with no records the grid keeps the headings and the blank row
    // that formatGrid gave it.
    if (rows.RecordCount() == 0) {
        core::MsgBox(noRowMessage, core::vbInformation, kNotification);
        return LoadResult::NoRow;
    }
    grdNewPx->setDataSource(rows, ui::FlexGrid::Headings::Keep);
    return LoadResult::Rows;
}

void frmForLabRelease::gridDblClick()
{
    // A double click on the headings or outside the rows gives a mouse row below 1, and the
    // current row is used instead.
    const int row = grdNewPx->MouseRow() >= 1 ? grdNewPx->MouseRow() : grdNewPx->Row();
    ToggleMark(row);
}

void frmForLabRelease::ToggleMark(int row)
{
    if (m_kind != Kind::Release || row < 1 || row >= grdNewPx->Rows())
        return;
    // Empty becomes marked and marked becomes empty. A cell with any other text is left as it is.
    const QString mark = grdNewPx->TextMatrix(row, kMarkCol);
    if (mark.isEmpty())
        grdNewPx->setTextMatrix(row, kMarkCol, kMark);
    else if (mark == kMark)
        grdNewPx->setTextMatrix(row, kMarkCol, QString());
}

int frmForLabRelease::MarkedCount() const
{
    if (m_kind != Kind::Release)
        return 0;
    int marked = 0;
    for (int r = 1; r < grdNewPx->Rows(); ++r)
        marked += grdNewPx->TextMatrix(r, kMarkCol) == kMark ? 1 : 0;
    return marked;
}

void frmForLabRelease::cmdSelectAll_Click()
{
    // The button's caption is the only record of which way the next click goes, so the text
    // compared here and the text set below must stay the same.
    const bool select = cmdSelectAll->text() == QLatin1String("Select All");
    for (int r = 1; r < grdNewPx->Rows(); ++r)
        grdNewPx->setTextMatrix(r, kMarkCol, select ? kMark : QString());
    cmdSelectAll->setText(select ? QStringLiteral("Unselect All") : QStringLiteral("Select All"));
}

void frmForLabRelease::cmdAcknowledge_Click()
{
    if (MarkedCount() == 0) {
        core::MsgBox(QStringLiteral("Please select atleast one Exam."), core::vbInformation, kNotification);
        return;
    }
    frmTransaction_UserValidation::setPostOrCancel(0);
    frmTransaction_UserValidation::Instance()->exec();
    // The validation window leaves its answer in this global. If it is blank, nothing is saved and
    // the marks stay.
    const QString user = TrimBlanks(core::ValidatedUserID);
    if (user.isEmpty())
        return;
    // Every receipt and its log row, or none of them: the marks stay for another try.
    try {
        core::Transaction transaction(core::Db());
        QString lastIdNum;
        for (int r = 1; r < grdNewPx->Rows(); ++r) {
            if (grdNewPx->TextMatrix(r, kMarkCol) != kMark)
                continue;
            lastIdNum = grdNewPx->TextMatrix(r, kIdNumCol);
            results::labreleasedata::SaveAcknowledgement(lastIdNum, grdNewPx->TextMatrix(r, kHospNumCol),
                                                         grdNewPx->TextMatrix(r, kLabIdCol),
                                                         grdNewPx->TextMatrix(r, kReleaseIdCol), user);
        }
        // Written once for the whole run, under the admission number of the last marked row: with
        // rows 2 and 5 marked, two receipts are saved and the log row carries row 5's number. It
        // stands before the commit, so a failing log row keeps the receipts from being committed
        // too.
        modGlobals::WriteStationLogOrThrow(lastIdNum, QStringLiteral("PX Lab Results Received."), user,
                                           core::StationCode);
        transaction.commit();
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
        return;
    }
    core::MsgBox(QStringLiteral("Results received  by ") + core::StationCode + QStringLiteral(" station ."),
                 core::vbInformation, kNotification);
    // Runs only after a successful commit. It clears the marks with the old rows and closes the
    // window if no result is left.
    Refresh();
}

void frmForLabRelease::cmdPrintList_Click()
{
    try {
        modGlobals::OpenReport(QCoreApplication::applicationDirPath() +
                                   QStringLiteral("\\Reports\\LabResultPatientListforRelease.RPT"),
                               {TrimBlanks(core::StationCode), KindCode()});
        modGlobals::ShowReport(false, QStringLiteral("List of Patient for Laboratory Result Release."), false, false);
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
    }
}

void frmForLabRelease::cmdRefresh_Click()
{
    Refresh();
}

void frmForLabRelease::cmdClose_Click()
{
    Unload();
}

// Shown as a child of the work area, centred in it (on the screen without one).
void frmForLabRelease::ShowInWorkArea()
{
    // Returns the form itself when there is no work area. The form is then a window of its own and
    // has to be told to delete itself on closing.
    QWidget *shown = core::AddToWorkArea(this);
    if (shown == this) {
        setAttribute(Qt::WA_DeleteOnClose);
        if (const QScreen *screen = QGuiApplication::primaryScreen())
            move(screen->availableGeometry().center() - rect().center());
    } else if (auto *sub = qobject_cast<QMdiSubWindow *>(shown)) {
        // The lower limit of 0 keeps the title bar and the left edge within reach in a small work
        // area: 800 wide with a 900 wide window would give -50, and 0 is used.
        if (QMdiArea *area = sub->mdiArea())
            sub->move(qMax(0, (area->viewport()->width() - sub->width()) / 2),
                      qMax(0, (area->viewport()->height() - sub->height()) / 2));
    }
    m_opened = true;
    shown->show();
    bringForward(this);
}

// The pointers are cleared here and not left to the destructor, because deletion comes later than
// closing. An open request in between would otherwise bring a closed window forward.
void frmForLabRelease::closeEvent(QCloseEvent *event)
{
    // Closing (Close, the close box, the program's end): the next road opens a new one.
    if (releaseWindow().data() == this)
        releaseWindow() = nullptr;
    if (static_cast<frmForLabRelease *>(receivedWindow().data()) == this)
        receivedWindow() = nullptr;
    QWidget::closeEvent(event);
}

// Inside the work area the subwindow is closed, and it passes the close on to the form, so
// closeEvent runs on both roads.
void frmForLabRelease::Unload()
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget())) {
        sub->close();
        return;
    }
    setAttribute(Qt::WA_DeleteOnClose);
    close();
}

frmPatientLabResultReceived::frmPatientLabResultReceived() : frmForLabRelease(Kind::Received) {}

namespace results {

// The pointer is set only once the list has rows, so a discarded window is never remembered.
// Refresh has already told the nurse why nothing opens.
void OpenLabRelease()
{
    if (frmForLabRelease *open = releaseWindow()) {
        bringForward(open);
        return;
    }
    auto *w = new frmForLabRelease;
    // Decided before it shows: a list with nothing waiting never opens.
    if (w->Refresh() != frmForLabRelease::LoadResult::Rows) {
        w->deleteLater();
        return;
    }
    releaseWindow() = w;
    w->ShowInWorkArea();
}

void OpenLabResultsReceived()
{
    if (frmPatientLabResultReceived *open = receivedWindow()) {
        bringForward(open);
        return;
    }
    auto *w = new frmPatientLabResultReceived;
    // Only an error stops this window; an empty list opens too, after its message.
    if (w->Refresh() == frmForLabRelease::LoadResult::Failed) {
        w->deleteLater();
        return;
    }
    receivedWindow() = w;
    w->ShowInWorkArea();
}

// Null while no such window is open, so callers must test the result.
frmForLabRelease *LabReleaseWindow()
{
    return releaseWindow();
}

frmPatientLabResultReceived *LabResultsReceivedWindow()
{
    return receivedWindow();
}

} // namespace results
