/*
 * Builds the patient list window and runs its cycle of search, row entry, click and chart. Each
 * search goes through SearchCommand to SearchPatients, which fills the grid with m_filling set, so
 * that enterRow ignores the row changes of the fill, and then enters row 1 itself. enterRow and
 * clickRow both publish the row's numbers in the core globals, and the chart openers read the grid
 * by the same column numbers. Columns 1 and 2 hold the hospital and admission numbers, 6 the
 * billing date, 7 the cash-basis flag and 8 its note.
 */
#include "mainwindow/frmSearch.h"

#include "components/CurrentPatientRecord.h"
#include "components/clsPatientSearch.h"
#include "core/Database.h"
#include "core/FormRegistry.h"
#include "core/Globals.h"
#include "core/LegacyValues.h"
#include "core/MainWindowServices.h"
#include "core/MsgBox.h"
#include "core/Trim.h"
#include "core/Twips.h"
#include "core/WindowOpeners.h"
#include "core/clsParameters.h"
#include "core/modGlobals.h"
#include "core/modPatientChecks.h"
#include "mainwindow/Picker.h"
#include "mainwindow/frmSearchData.h"
#include "ui/FlexGrid.h"
#include "ui/KeyPreview.h"
#include "ui/modMouseWheel.h"

#include <QAction>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

using core::PxRect;
using core::TrimBlanks;

namespace {

// The bars separate eleven captions, numbered from 0. The two empty ones after the billing date
// are columns 7 and 8, which the code reads but which carry no heading.
const QString kFormat = QStringLiteral(
    "  |<Hospital #|<ADM. Num.|< Patient Name                    |<Admission Date     |<Discharged Date    "
    "|<Billing Date       |||<Room ID   |Birthdate      ");
// One width for each caption of kFormat, in the same order. SearchPatients indexes this array up
// to kCols, so the three must change together. Columns 0, 7 and 8 get width 1 to keep them
// practically out of sight while their text stays readable through TextMatrix.
constexpr int kWidths[] = {1, 960, 960, 3840, 2160, 2160, 2160, 1, 1, 960, 2160};
constexpr int kCols = 11;
constexpr int kPanelWidth = 3855;

const QColor kEvenRow(197, 226, 254);
const QColor kBilled(0, 0, 255);
const QColor kCashBasis(255, 0, 0);

// A QPointer turns null by itself when the window is destroyed, so Open then builds a new list
// instead of touching a dead one.
QPointer<frmSearch> g_instance;

// Takes its place in twips, which PxRect turns into pixels. The parent owns the label, so a caller
// may drop the returned pointer.
QLabel *caption(QWidget *parent, const QString &text, int left, int top, int width, int height = 255)
{
    auto *l = new QLabel(text, parent);
    l->setGeometry(PxRect(left, top, width, height));
    return l;
}

// The disc is 10 pixels wide inside a 12-pixel transparent square; the margin of one pixel leaves
// room for the smoothed edge. The drawing is in pixels, but left and top are in twips.
QLabel *dot(QWidget *parent, const QColor &colour, int left, int top)
{
    QPixmap pm(12, 12);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(colour);
    p.setPen(colour);
    p.drawEllipse(1, 1, 10, 10);
    auto *l = new QLabel(parent);
    l->setPixmap(pm);
    l->setGeometry(PxRect(left, top, 240, 240));
    return l;
}

void setCommand(const char *name, bool enabled)
{
    core::SetMainCommandEnabled(QString::fromLatin1(name), enabled);
}

// The cash-basis flag of a row: the number in column 7.
bool isCashBasisRow(const ui::FlexGrid *grid, int row)
{
    return legacy::Val(TrimBlanks(grid->TextMatrix(row, 7))) == 1.0;
}

} // namespace

frmSearch *frmSearch::Instance()
{
    return g_instance;
}

frmSearch *frmSearch::Open()
{
    if (g_instance) {
        QWidget *frame = g_instance->parentWidget();
        // Inside a work area the sub window has to be activated, not the list it wraps. The other
        // branch serves a list that stands as a window of its own.
        if (auto *sub = qobject_cast<QMdiSubWindow *>(frame)) {
            if (QMdiArea *area = sub->mdiArea())
                area->setActiveSubWindow(sub);
        } else {
            g_instance->raise();
            g_instance->activateWindow();
        }
        return g_instance;
    }
    auto *list = new frmSearch;
    QWidget *shown = core::AddToWorkArea(list);
    // Getting the list itself back means that no sub window wraps it. It must then delete itself
    // on closing, which also clears g_instance.
    if (shown == list)
        list->setAttribute(Qt::WA_DeleteOnClose);
    if (auto *sub = qobject_cast<QMdiSubWindow *>(shown)) {
        // Restored (a chart maximised over it restores it), the list still
        // fills the work area: its own place would lie partly beyond it.
        QObject::connect(sub, &QMdiSubWindow::windowStateChanged, sub, [sub](Qt::WindowStates, Qt::WindowStates now) {
            // Acts only if the new state is neither maximized, minimized nor full screen. With sub
            // as the context object, the connection ends together with the sub window.
            if (!(now & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)) && sub->mdiArea())
                sub->setGeometry(sub->mdiArea()->viewport()->rect());
        });
    }
    core::ShowMaximized(shown);
    return list;
}

frmSearch::frmSearch(QWidget *parent) : QWidget(parent)
{
    // Set first, so Instance already answers with this window while the constructor's own search
    // is running.
    g_instance = this;
    core::RegisterForm(this);
    setObjectName(QStringLiteral("frmSearch"));
    setWindowTitle(QStringLiteral("Patient List"));

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto *heading = caption(Frame1, QStringLiteral("Patient Searching"), 120, 120, 3600, 360);
    QFont hf = heading->font();
    hf.setBold(true);
    hf.setPointSize(11);
    heading->setFont(hf);

    Frame2 = new QGroupBox(QStringLiteral("Search Type"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    // Button 0 makes SearchPatients ask for mode "C", button 1 for mode "A"; clickRow also tests
    // button 1 for the newborn entry. The order of the texts therefore matters.
    const QString optTexts[2] = {QStringLiteral("DRAV Patients"), QStringLiteral("All Patients")};
    for (int i = 0; i < 2; ++i) {
        optSearchType[i] = new QRadioButton(optTexts[i], Frame2);
        optSearchType[i]->setObjectName(QStringLiteral("optSearchType(%1)").arg(i));
        optSearchType[i]->setGeometry(PxRect(120 + i * 1800, 300, 1700, 300));
    }
    // Checked before the toggled signals are connected, so this does not start a search of its
    // own.
    optSearchType[0]->setChecked(true);

    Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setAutoFillBackground(true);
    QPalette pp = Picture1->palette();
    pp.setColor(QPalette::Window, Qt::white);
    Picture1->setPalette(pp);

    auto *category = caption(Picture1, QStringLiteral("Search Category"), 120, 120, 3600);
    QFont bold = category->font();
    bold.setBold(true);
    category->setFont(bold);
    const QString boxTexts[3] = {QStringLiteral("Enter Lastname :"), QStringLiteral("Enter Hospital Number :"),
                                 QStringLiteral("Enter Admission Number :")};
    for (int i = 0; i < 3; ++i) {
        caption(Picture1, boxTexts[i], 120, 450 + i * 660, 3600);
        txtSearch[i] = new QLineEdit(Picture1);
        txtSearch[i]->setObjectName(QStringLiteral("txtSearch(%1)").arg(i));
        txtSearch[i]->setGeometry(PxRect(120, 705 + i * 660, 3555, 330));
        // The filter lets eventFilter see a box gain focus, upon which it empties the other two.
        txtSearch[i]->installEventFilter(this);
    }
    mainwindow::UpperCaseTypedKeys(txtSearch[0], true);

    Command1 = new QPushButton(QStringLiteral("&Search"), Picture1);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(PxRect(120, 2490, 1700, 420));
    Command1->setEnabled(false);
    Command2 = new QPushButton(QStringLiteral("&Refresh"), Picture1);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setGeometry(PxRect(1975, 2490, 1700, 420));

    auto *procedures = caption(Picture1, QStringLiteral("Clinical Procedures"), 120, 3120, 3600);
    procedures->setFont(bold);
    const QString labelTexts[3] = {QStringLiteral("Send Requests / Post charges"),
                                   QStringLiteral("View Clinical Results"), QStringLiteral("Clinical Summary")};
    for (int i = 0; i < 3; ++i) {
        lblProcedures[i] = caption(Picture1, labelTexts[i], 360, 3450 + i * 345, 3300, 300);
        lblProcedures[i]->setObjectName(QStringLiteral("lblProcedures(%1)").arg(i));
        lblProcedures[i]->setStyleSheet(QStringLiteral("QLabel { color: #0000FF; } QLabel:disabled { color: #808080; }"));
        lblProcedures[i]->setCursor(Qt::PointingHandCursor);
        // A QLabel has no clicked signal; eventFilter makes links of these labels from the raw
        // enter and release events.
        lblProcedures[i]->installEventFilter(this);
    }

    caption(Picture1, QStringLiteral("Rec. No."), 120, 4620, 900);
    lblRecNum = caption(Picture1, QString(), 1020, 4620, 2655);
    lblRecNum->setObjectName(QStringLiteral("lblRecNum"));

    lblLegend[0] = caption(Picture1, QStringLiteral("LEGEND:"), 120, 5100, 3600);
    lblLegend[0]->setObjectName(QStringLiteral("lblLegend(0)"));
    lblLegend[0]->setFont(bold);
    dot(Picture1, kBilled, 240, 5430);
    caption(Picture1, QStringLiteral("Billed Patient"), 540, 5430, 3000)->setStyleSheet(QStringLiteral("color: #0000FF;"));
    dot(Picture1, kCashBasis, 240, 5760);
    caption(Picture1, QStringLiteral("Cash Basis Patient"), 540, 5760, 3000)->setStyleSheet(QStringLiteral("color: #FF0000;"));
    lblLegend[1] = caption(Picture1, QString(), 120, 6120, 3555, 900);
    lblLegend[1]->setObjectName(QStringLiteral("lblLegend(1)"));
    lblLegend[1]->setWordWrap(true);
    lblLegend[1]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblLegend[1]->setStyleSheet(QStringLiteral("color: #FF0000; font-weight: bold;"));

    MSHFlexList = new ui::FlexGrid(this);
    MSHFlexList->setObjectName(QStringLiteral("MSHFlexList"));
    MSHFlexList->setSelectionBehavior(QAbstractItemView::SelectRows);
    MSHFlexList->setContextMenuPolicy(Qt::CustomContextMenu);

    for (int i = 0; i < 2; ++i) {
        // A switch toggles both buttons, one off and one on. Testing for on gives one search for
        // each switch instead of two.
        connect(optSearchType[i], &QRadioButton::toggled, this, [this](bool on) {
            if (on)
                switchSearchType();
        });
    }
    for (int i = 0; i < 3; ++i) {
        // Looking at the changed box alone is enough, because focusing a box empties the others.
        // Typing "SMI" enables the button; moving to another box clears "SMI" and so disables it
        // again.
        connect(txtSearch[i], &QLineEdit::textChanged, this,
                [this](const QString &text) { Command1->setEnabled(!text.isEmpty()); });
        connect(txtSearch[i], &QLineEdit::returnPressed, this, &frmSearch::SearchCommand);
    }
    connect(Command1, &QPushButton::clicked, this, &frmSearch::SearchCommand);
    connect(Command2, &QPushButton::clicked, this, &frmSearch::SearchCommand);
    connect(MSHFlexList, &ui::FlexGrid::RowColChange, this, &frmSearch::enterRow);
    connect(MSHFlexList, &ui::FlexGrid::Click, this, [this] {
        // Row 0 is the heading, so a click there must not count as choosing a patient.
        if (MSHFlexList->MouseRow() >= 1)
            clickRow();
    });
    connect(MSHFlexList, &ui::FlexGrid::DblClick, this, &frmSearch::openChartFromGrid);
    // Enter does the work of a click first, so the globals, labels and menus are set for the row
    // before its chart opens.
    connect(MSHFlexList, &ui::FlexGrid::KeyDown, this, [this](int key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            clickRow();
            openChartFromGrid();
        }
    });
    // The right-click menu is the main window's own inquiry menu, shown at the pointer. The
    // position arrives in viewport coordinates and has to be mapped to the screen.
    connect(MSHFlexList, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        if (refusedForRoomTransfer())
            return;
        if (QMenu *menu = core::MainMenu(QStringLiteral("mnuInquiry")))
            menu->popup(MSHFlexList->viewport()->mapToGlobal(at));
    });

    new ui::KeyPreview(this);
    MouseWheelSetup();
    // Must stay last: it searches at once, and that uses the option buttons, search boxes, labels
    // and grid made above.
    loadWindow();
}

// These commands act on the patient chosen in this list, so they go off together with it.
frmSearch::~frmSearch()
{
    for (const char *name : {"mnuInquiry", "mnuMaintained", "mnuInfo", "mnuLedger", "mnuRS", "mnuCrib"})
        setCommand(name, false);
}

void frmSearch::MouseWheel(int mouseKeys, int rotation, int x, int y)
{
    for (ui::FlexGrid *grid : findChildren<ui::FlexGrid *>()) {
        if (modMouseWheel::IsPointInWindow(grid, x, y))
            modMouseWheel::ScrollGridByWheel(grid, mouseKeys, rotation, x, y);
    }
}

void frmSearch::MouseWheelSetup()
{
}

void frmSearch::MousewheelUnload()
{
    modMouseWheel::UnhookMouseWheel(this);
}

// Puts the window back to its state before any click: no cash-basis note and the procedure labels
// disabled until clickRow enables them. It runs on construction and on each switch of the search
// type, and ends in a full search.
void frmSearch::loadWindow()
{
    lblLegend[1]->hide();
    for (QLabel *label : lblProcedures)
        label->setEnabled(false);
    MSHFlexList->Clear();
    MSHFlexList->setFormatString(kFormat);
    MSHFlexList->setEnabled(false);
    SearchCommand();
}

// After a search, row 1 may be current through enterRow, yet the inquiry and mnuRS commands go
// off: entering a row is not enough for them, and only clickRow turns them on again.
void frmSearch::SearchCommand()
{
    core::CurrentHospitalNumber.clear();
    core::CurrentIDNum.clear();
    SearchPatients();
    core::PatientListRow = 1;
    setCommand("mnuInquiry", false);
    setCommand("mnuRS", false);
}

// Refills the grid from the search boxes and, if rows came back, makes row 1 current. Without a
// result the current-patient globals stay empty, as cleared here.
void frmSearch::SearchPatients()
{
    core::CurrentHospitalNumber.clear();
    core::CurrentIDNum.clear();
    lblRecNum->clear();
    m_enterWhenShown = false;
    MSHFlexList->setEnabled(true);
    // Redraw is off during the fill, and each way out, including the one through the catch, has to
    // turn it on again or the grid would stay frozen.
    MSHFlexList->setRedraw(false);
    // While this is set, enterRow returns at once. Otherwise a row change during the fill could
    // load a patient record from a half-filled grid.
    m_filling = true;
    try {
        MSHFlexList->Clear();
        // Two rows are the heading and one empty row, which is what remains on screen when nothing
        // is found.
        MSHFlexList->setRows(2);
        MSHFlexList->setFormatString(kFormat);
        MSHFlexList->setCols(kCols);
        for (int c = 0; c < kCols; ++c)
            MSHFlexList->setColWidth(c, kWidths[c]);
        if (core::HasDb())
            core::Db().CursorLocation = 3;
        core::PatientTypeCode = QStringLiteral("I");

        // The three boxes are passed as they stand, in the order last name, hospital number,
        // admission number; empty ones are passed too.
        const core::Recordset rs = mainwindow::data::PatientList(
            optSearchType[0]->isChecked() ? QStringLiteral("C") : QStringLiteral("A"), txtSearch[0]->text(),
            txtSearch[1]->text(), txtSearch[2]->text());
        bool enter = false;
        if (rs.RecordCount() >= 1) {
            MSHFlexList->setDataSource(rs, ui::FlexGrid::Headings::Keep);
            if (MSHFlexList->Rows() < 2)
                MSHFlexList->setRows(2);
            // A lone data row may be just the empty one, so it counts only if its hospital number
            // is filled. With two patients there are three rows, and the first test already
            // decides.
            if (MSHFlexList->Rows() > 2 || !MSHFlexList->TextMatrix(1, 1).isEmpty()) {
                MSHFlexList->setEnabled(true);
                ColourPatientRows();
                // Done with m_filling still set, so this row change is ignored and row 1 is
                // entered once, by the explicit call below or by showEvent.
                MSHFlexList->setRow(1);
                enter = MSHFlexList->isVisible();
                m_enterWhenShown = !enter;
            } else {
                MSHFlexList->setRows(2);
                MSHFlexList->setEnabled(false);
            }
        }
        // Has to be reset before enterRow is called, which would otherwise do nothing.
        m_filling = false;
        if (enter) {
            MSHFlexList->setFocus();
            enterRow();
        }
    } catch (const std::exception &e) {
        // Lifts the guard and the redraw lock before the message appears, so the grid can repaint
        // behind it and later row changes count again.
        m_filling = false;
        MSHFlexList->setRedraw(true);
        modGlobals::ShowErrorMessage(e);
        return;
    }
    MSHFlexList->setRedraw(true);
}

void frmSearch::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The load's search ran before the window was shown: its row 1 is entered
    // now, as after every later search.
    if (m_enterWhenShown) {
        // Reset before entering, so showing the window again later does not enter the row a second
        // time.
        m_enterWhenShown = false;
        MSHFlexList->setFocus();
        enterRow();
    }
}

// Runs after each fill and settles both the colours and the final value of the cash-basis flag, so
// it must come before row 1 is entered.
void frmSearch::ColourPatientRows()
{
    const QColor windowText = palette().color(QPalette::WindowText);
    for (int r = 1; r < MSHFlexList->Rows(); ++r) {
        QColor text = windowText;
        if (!TrimBlanks(MSHFlexList->TextMatrix(r, 6)).isEmpty()) {
            // A billed patient never counts as cash basis.
            text = kBilled;
            // Overwriting the flag in the grid also reaches enterRow, which reads the same cell: a
            // billed patient gets no red note either.
            MSHFlexList->setTextMatrix(r, 7, QStringLiteral("0"));
        } else if (isCashBasisRow(MSHFlexList, r)) {
            text = kCashBasis;
        }
        // Row 1 is white, row 2 light blue, row 3 white again. Column 0 keeps the grid's own look,
        // and the second bound guards against a result with fewer columns.
        const QColor back = r % 2 == 1 ? QColor(255, 255, 255) : kEvenRow;
        for (int c = 1; c < kCols && c < MSHFlexList->Cols(); ++c) {
            MSHFlexList->setCellBackColor(r, c, back);
            MSHFlexList->setCellForeColor(r, c, text);
        }
    }
}

// Makes the grid's row the current patient, whether it was reached by mouse, keyboard or code.
// Unlike clickRow it leaves menus and procedure labels alone and shows no message.
void frmSearch::enterRow()
{
    // m_entering stops recursion: setting the column below can raise RowColChange, which is
    // connected to this method.
    if (m_filling || m_entering)
        return;
    const int row = MSHFlexList->Row();
    if (row < 1)
        return;
    m_entering = true;
    MSHFlexList->setFocusRectVisible(false);
    core::CurrentHospitalNumber = MSHFlexList->TextMatrix(row, 1);
    core::CurrentIDNum = MSHFlexList->TextMatrix(row, 2);
    core::SelectedPatientRow = row;
    core::PatientListRow = row;
    try {
        MSHFlexList->setCol(1);
    } catch (const std::exception &) {
    }
    // The selection takes over the row's own text colour, so a billed row stays blue and a
    // cash-basis row red while selected.
    const QColor cellText = MSHFlexList->CellForeColor(row, 1);
    MSHFlexList->setForeColorSel(cellText.isValid() ? cellText : palette().color(QPalette::WindowText));
    lblLegend[1]->clear();
    if (isCashBasisRow(MSHFlexList, row)) {
        // The last character of the trimmed note is cut off, so "ABC;" shows as "ABC". An empty
        // note stays empty.
        QString note = TrimBlanks(MSHFlexList->TextMatrix(row, 8));
        note.chop(1);
        lblLegend[1]->setText(note);
        lblLegend[1]->show();
    } else {
        lblLegend[1]->hide();
    }
    // The heading row is not counted: in a grid of 26 rows, row 3 reads "3  out of  25".
    lblRecNum->setText(QString::number(row) + QStringLiteral("  out of  ") + QString::number(MSHFlexList->Rows() - 1));
    // The whole record of the row becomes current, so that nothing printed
    // for this patient carries another patient's name or room.
    try {
        loadPatientRecord(row);
    } catch (const std::exception &) {
    }
    m_entering = false;
}

// The result matters to clickRow, which reports false as no record found; enterRow ignores it.
bool frmSearch::loadPatientRecord(int row)
{
    return components::LoadCurrentPatientRecord(MSHFlexList->TextMatrix(row, 1), MSHFlexList->TextMatrix(row, 2));
}

// Does what choosing a patient means beyond entering the row: it enables the procedure labels,
// loads the record again and sets the patient commands by what holds for this admission.
void frmSearch::clickRow()
{
    for (QLabel *label : lblProcedures)
        label->setEnabled(true);
    const int row = MSHFlexList->Row();
    core::CurrentHospitalNumber.clear();
    core::CurrentIDNum.clear();
    core::CurrentHospitalNumber = MSHFlexList->TextMatrix(row, 1);
    core::CurrentIDNum = MSHFlexList->TextMatrix(row, 2);
    core::SelectedPatientRow = row;
    core::PatientListRow = row;
    try {
        // Without a record the method ends before any menu command is touched. This is also the
        // message for a click on the empty row of a search without result.
        if (!loadPatientRecord(row)) {
            core::MsgBox(QStringLiteral("No records found."), core::vbInformation, QStringLiteral("Notification"));
            return;
        }
        // The newborn entry shows only for a patient whose SEX field is F, and only under All
        // Patients. Under the other search type it is hidden without a lookup.
        bool newBorn = false;
        if (optSearchType[1]->isChecked())
            newBorn = TrimBlanks(modGlobals::GetPatientMasterField(core::CurrentHospitalNumber, QStringLiteral("SEX"))) ==
                      QLatin1String("F");
        if (QAction *entry = core::MainCommand(QStringLiteral("mnuNewBorn")))
            entry->setVisible(newBorn);

        setCommand("mnuInquiry", true);
        // The inquiry command is switched on first and taken back for a pending room transfer. The
        // transfer is looked up only if the parameter asks for this check.
        if (core::Parameters().DisableRoomTransferNotice() &&
            modGlobals::HasPendingRoomTransfer(MSHFlexList->TextMatrix(row, 2)))
            setCommand("mnuInquiry", false);
        for (const char *name : {"mnuRS", "mnuInfo", "mnuLedger", "mnuCrib"})
            setCommand(name, true);
        // Kept apart from the loop above because it depends on a lookup for this admission.
        setCommand("mnuMaintained", modGlobals::HasMaintainedRoom(core::CurrentIDNum));
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
    }
}

// Answers true after telling the user why, so a caller just has to stop. With the parameter off it
// answers false without a lookup. The right-click menu and both ways to the chart ask here first.
bool frmSearch::refusedForRoomTransfer()
{
    if (!core::Parameters().DisableRoomTransferNotice())
        return false;
    if (!modGlobals::HasPendingRoomTransfer(MSHFlexList->TextMatrix(MSHFlexList->Row(), 2)))
        return false;
    core::MsgBox(QStringLiteral("Patient has a pending request for room transfer.\r\n\r\n"
                                "Please call Admitting department to process or cancel it."),
                 core::vbInformation, QStringLiteral("Notification"));
    return true;
}

void frmSearch::openChart(const QString &hospitalNumber, const QString &idNum, int tab)
{
    // Every road to the chart sets every tab up again.
    core::Reload = core::ChartReloadFlags{true, true, true, true, true, true, true, true, true, true, true, true};
    // A false answer means no chart came up, and the user is told so instead of seeing nothing
    // happen.
    if (!core::OpenChart(hospitalNumber, idNum, tab))
        core::MsgBox(core::NotAvailableText(), core::vbInformation, QStringLiteral("Notification"));
}

void frmSearch::openChartFromGrid()
{
    core::Reload = core::ChartReloadFlags{true, true, true, true, true, true, true, true, true, true, true, true};
    if (refusedForRoomTransfer())
        return;
    // The row comes from the global that enterRow and clickRow write, so one of them must have run
    // for this row before.
    const int row = core::SelectedPatientRow;
    const QString hospitalNumber = MSHFlexList->TextMatrix(row, 1);
    const QString idNum = MSHFlexList->TextMatrix(row, 2);
    // The empty row of a search without result: the click said so already.
    if (TrimBlanks(hospitalNumber).isEmpty() || TrimBlanks(idNum).isEmpty())
        return;
    openChart(hospitalNumber, idNum, 0);
}

// Expects an index from 0 to 2. Unlike the way from the grid, it takes the grid's present row and
// reports an empty one, since no click on the grid has done so just before.
void frmSearch::openChartFromLabel(int index)
{
    if (refusedForRoomTransfer())
        return;
    const int row = MSHFlexList->Row();
    const QString hospitalNumber = MSHFlexList->TextMatrix(row, 1);
    const QString idNum = MSHFlexList->TextMatrix(row, 2);
    if (TrimBlanks(hospitalNumber).isEmpty() || TrimBlanks(idNum).isEmpty()) {
        core::MsgBox(QStringLiteral("No records found."), core::vbInformation, QStringLiteral("Notification"));
        return;
    }
    // One chart tab for each label, in the order of the label texts: label 1, "View Clinical
    // Results", opens tab 2. Reordering the labels means reordering this table.
    static const int tabs[3] = {0, 2, 6};
    openChart(hospitalNumber, idNum, tabs[index]);
}

// The search runs with whatever the boxes still hold. The focus moves last, because the search may
// give it to the grid; gaining it, the last name box makes eventFilter empty the other two.
void frmSearch::switchSearchType()
{
    core::CurrentHospitalNumber.clear();
    core::CurrentIDNum.clear();
    lblRecNum->clear();
    loadWindow();
    txtSearch[0]->setFocus();
}

// Sets all three fonts, so the underline moves from the label left before to the one now under the
// pointer.
void frmSearch::underlineLabel(int index)
{
    for (int i = 0; i < 3; ++i) {
        QFont f = lblProcedures[i]->font();
        f.setUnderline(i == index);
        lblProcedures[i]->setFont(f);
    }
}

// Only watches: each event still goes on to the base class, so the boxes and labels handle it as
// usual. A release counts only on an enabled label, that is, after a click on a row.
bool frmSearch::eventFilter(QObject *watched, QEvent *event)
{
    for (int i = 0; i < 3; ++i) {
        if (watched == txtSearch[i] && event->type() == QEvent::FocusIn) {
            // One criterion at a time.
            for (int other = 0; other < 3; ++other) {
                if (other != i)
                    txtSearch[other]->clear();
            }
        }
        if (watched == lblProcedures[i]) {
            if (event->type() == QEvent::Enter)
                underlineLabel(i);
            else if (event->type() == QEvent::MouseButtonRelease && lblProcedures[i]->isEnabled())
                openChartFromLabel(i);
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Lays the window out in twips: a left panel of fixed width and the grid in the remaining space.
void frmSearch::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int innerWidth = core::Twips(width());
    const int innerHeight = core::Twips(height());
    Frame1->setGeometry(PxRect(20, 0, kPanelWidth, 600));
    // Frame1's pixel height is turned back into twips, so both frames are equally high and end at
    // about 1200, where Picture1 begins.
    Frame2->setGeometry(PxRect(20, 600, kPanelWidth, Frame1->height() * core::TwipsPerPixel));
    // Down to the window's bottom edge, not beyond it: the legend stays in sight.
    Picture1->setGeometry(PxRect(20, 1200, kPanelWidth, qMax(innerHeight - 1200, 0)));
    // Read after Frame2 has been placed: 3855 plus 100 puts the grid at about 3955 twips. A window
    // 8000 twips wide leaves it some 4045, and a narrower one than the panel gives width 0, not a
    // negative one.
    const int gridLeft = core::Twips(Frame2->width()) + 100;
    MSHFlexList->setGeometry(PxRect(gridLeft, 0, qMax(innerWidth - gridLeft, 0), innerHeight));
}
