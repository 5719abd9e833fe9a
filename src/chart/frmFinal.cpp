/*
 * Holds the patient chart: one window that shows an admission's header, collects exam orders in a
 * grid and lists the requests already sent. Open() picks the window and sets the two patient
 * numbers, Load() resets grids and lists and starts Timer1, and onTimer1() reads the patient once
 * the event loop runs. Ordering stays disabled until LoadPatientHeader() has found the admission.
 * Several tabs fill when shown, through loaders registered by name and the flags in core::Reload.
 * Unload() or closeEvent() ends the chart once and frees the instance slot for the next one.
 */
#include "chart/frmFinal.h"
#include "ui/StandardIcon.h"

#include "chart/CancelRequest.h"
#include "chart/ChartRoads.h"
#include "chart/DepartmentExamLists.h"
#include "chart/ExamPicks.h"
#include "chart/SaveOrders.h"
#include "chart/ExamCatalogue.h"
#include "chart/RequestGate.h"
#include "chart/chartdata.h"
#include "components/clsPatientSearch.h"
#include "components/clsRequest.h"
#include "core/ChartHandOver.h"
#include "core/FormRegistry.h"
#include "core/ChartOrders.h"
#include "core/Globals.h"
#include "core/LegacyValues.h"
#include "core/MainWindowServices.h"
#include "core/MsgBox.h"
#include "core/Trim.h"
#include "core/Twips.h"
#include "core/WindowOpeners.h"
#include "core/clsParameters.h"
#include "core/modExamChecks.h"
#include "core/modGlobals.h"
#include "core/modPatientChecks.h"
#include "core/modRates.h"
#include "core/modSettings.h"
#include "core/modUserRights.h"
#include "corewindows/frmMessage.h"
#include "reports/modReports.h"
#include "ui/CaptionFit.h"
#include "ui/CheckListBox.h"
#include "ui/FlexGrid.h"
#include "ui/KeyPreview.h"
#include "ui/TabControl.h"
#include "ui/modMouseWheel.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QTabBar>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>

#include <cmath>
#include <map>

using core::PxRect;
using core::TrimBlanks;

namespace {

// The QPointer turns null by itself when the chart is deleted, so Instance() and Loaded() cannot
// hand out a dead window. The local static is built at its first use, which avoids any dependence
// on start-up order.
QPointer<frmFinal> &instance()
{
    static QPointer<frmFinal> chart;
    return chart;
}

// The map belongs to the process and not to a window, so a loader registered once serves every
// chart opened later. runLoader() looks the name up at each call.
std::map<QString, frmFinal::ChartAction> &loaders()
{
    static std::map<QString, frmFinal::ChartAction> m;
    return m;
}

// Empty until SetSaveAction() gives it a function; runSave() then prefers that function to
// chart::cmdSave_Click().
frmFinal::ChartAction &saveAction()
{
    static frmFinal::ChartAction action;
    return action;
}

// Tested at each double-click on the reports grid; while it is empty the double-click does
// nothing.
frmFinal::ChartAction &reportsAction()
{
    static frmFinal::ChartAction action;
    return action;
}

// indexed("mshflexProcessed", 2) gives "mshflexProcessed(2)". ExitToPatientList() uses the same
// form to find "lblProcedures(0)" in the patient list, so the format must not change on one side
// only.
QString indexed(const QString &name, int index)
{
    return name + QLatin1Char('(') + QString::number(index) + QLatin1Char(')');
}

// Places are given in twips, which PxRect turns into pixels. A new box holds one blank and is not
// empty, so a test for nothing entered has to trim its text first.
QLineEdit *addBox(QWidget *parent, const QString &name, int left, int top, int width)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setGeometry(PxRect(left, top, width, 300));
    box->setText(QStringLiteral(" "));
    return box;
}

QLabel *addLabel(QWidget *parent, const QString &text, int left, int top, int width, int height = 255)
{
    auto *label = new QLabel(text, parent);
    label->setGeometry(PxRect(left, top, width, height));
    return label;
}

QPushButton *addButton(QWidget *parent, const QString &name, const QString &caption, int left, int top, int width,
                       int height = 375)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(PxRect(left, top, width, height));
    return button;
}

ui::FlexGrid *addGrid(QWidget *parent, const QString &name, int left, int top, int width, int height)
{
    auto *grid = new ui::FlexGrid(parent);
    grid->setObjectName(name);
    grid->setGeometry(PxRect(left, top, width, height));
    return grid;
}

ui::CheckListBox *addList(QWidget *parent, const QString &name, int left, int top, int width, int height)
{
    auto *list = new ui::CheckListBox(parent);
    list->setObjectName(name);
    list->setGeometry(PxRect(left, top, width, height));
    list->setFont(QFont(QStringLiteral("Courier New")));
    return list;
}

// W/13 and W/5 of the grids' widths, rounded to whole twips (halves to even).
int part(int width, int divisor)
{
    // A width of 5955 twips gives 458 for a thirteenth (458.08 before rounding) and 1191 for a
    // fifth.
    return int(std::lrint(double(width) / divisor));
}

int twipsWidth(const QWidget *w)
{
    return core::Twips(w->width());
}

// The precautions blink, pale yellow to dark olive and back.
const QColor kBlink[12] = {QColor(255, 255, 192), QColor(255, 255, 128), QColor(255, 255, 0), QColor(192, 192, 0),
                           QColor(128, 128, 0),   QColor(64, 64, 0),     QColor(64, 64, 0),   QColor(128, 128, 0),
                           QColor(192, 192, 0),   QColor(255, 255, 0),   QColor(255, 255, 128), QColor(255, 255, 192)};

const char *const kRequestHeadings[] = {"ITEM DESCRIPTION", "QTY", "DEPT", "REQUEST DATE/TIME", "Code",
                                        "REQUESTED BY", "PROCESS DATE/TIME", "PROCESSED BY", "RESULT DATE/TIME",
                                        "RESULT BY", "REMARKS"};
// Runs parallel to kRequestHeadings: entry c - 1 of either array serves grid column c, so an entry
// added or moved in one must move in the other. They differ only in the letter case of the request
// date and the remarks. These are the names looked up in the recordset, the others are the
// headings shown.
const char *const kRequestFields[] = {"ITEM DESCRIPTION", "QTY", "DEPT", "Request Date/Time", "Code",
                                      "REQUESTED BY", "PROCESS DATE/TIME", "PROCESSED BY", "RESULT DATE/TIME",
                                      "RESULT BY", "Remarks"};

// The order of the names fixes the column numbers used throughout: DEPT is 1, CODE 2, DESCRIPTION
// 3 and AMOUNT 5. LIST, STRING and INDEX, 9 to 11, remember which list a picked line came from,
// its text and its place, so that RemoveCurrentOrder() can give it back. A name inserted in the
// middle would shift every number behind it.
const QString kOrdersFormat = QStringLiteral(
    " |<DEPT|<CODE|<DESCRIPTION                                      |QTY|<AMOUNT|<SECTION|STAT|<REMARKS|LIST|STRING|"
    "INDEX|SPECIMEN|TRANSPLANT|DIALYSIS");
const QString kProfileFormat =
    QStringLiteral(" |<ExamID|<ExamName                         |<ProfileID|<ProfileName                      ");

// The patient list's controls that the exit touches, found by their names.
QWidget *patientListControl(const QString &name)
{
    // Looks through all widgets of the application, since the chart holds no pointer to the
    // patient list. The answer is null when no frmSearch exists or it has no child of that name,
    // so the callers test it before use.
    for (QWidget *w : QApplication::allWidgets()) {
        if (w->objectName() == QLatin1String("frmSearch")) {
            if (QWidget *c = w->findChild<QWidget *>(name))
                return c;
        }
    }
    return nullptr;
}

} // namespace

// ---------------------------------------------------------------------------
// Creation, load, activation, unload

frmFinal *frmFinal::Instance()
{
    // Creates the chart when the slot is empty and loads it when it is not loaded yet. It does not
    // show it: a chart obtained here may be loaded and invisible, a case Open() treats separately.
    QPointer<frmFinal> &chart = instance();
    if (!chart)
        chart = new frmFinal;
    if (!chart->m_loaded)
        chart->Load();
    return chart;
}

frmFinal *frmFinal::Loaded()
{
    // Unlike Instance() this creates and loads nothing; without a loaded chart the caller gets
    // null.
    frmFinal *chart = instance();
    return chart && chart->m_loaded ? chart : nullptr;
}

// Three cases come before the opening itself. The same patient on screen only changes tab. Another
// patient's visible chart has to exit first, and if the nurse stays with it the opening ends. A
// loaded but invisible chart is loaded again for this patient. After an exit the instance slot is
// empty, so Instance() makes a new window and does not reuse the closing one.
void frmFinal::Open(const QString &hospitalNumber, const QString &idNum, int tab)
{
    if (frmFinal *open = Loaded(); open && open->isVisible()) {
        if (open->txtId->text() == idNum && open->txtPno->text() == hospitalNumber) {
            open->tabSSTab1->setTab(tab);
            open->activateWindow();
            return;
        }
        // Another patient: this one's unsent orders are asked about first.
        if (!open->ExitToPatientList())
            return;
    } else if (open) {
        // Loaded on demand and never shown: this opening is its load.
        open->Load();
    }
    frmFinal *chart = Instance();
    // onTimer1() takes the patient from these two boxes, so they have to be filled before the
    // event loop runs the timer that Load() has started.
    chart->txtPno->setText(hospitalNumber);
    chart->txtId->setText(idNum);
    chart->tabSSTab1->setTab(tab);
    // A message put up on the way runs its own event loop, in which the chart can be closed; a
    // chart no longer loaded must not be shown.
    if (!chart->m_loaded)
        return;
    // A chart already placed in the work area has its subwindow as parent, and that frame is what
    // must be maximised. One without a parent is added to the work area first.
    QWidget *shown = chart->parentWidget() ? chart->parentWidget() : core::AddToWorkArea(chart);
    shown->showMaximized();
}

// An empty loader removes the name, so runLoader() never meets an entry it cannot call. A second
// loader for the same name replaces the first.
void frmFinal::SetContentLoader(const QString &name, ChartAction loader)
{
    if (loader)
        loaders()[name] = std::move(loader);
    else
        loaders().erase(name);
}

void frmFinal::SetSaveAction(ChartAction action)
{
    saveAction() = std::move(action);
}

void frmFinal::SetReportsAction(ChartAction action)
{
    reportsAction() = std::move(action);
}

frmFinal::frmFinal() : QWidget(nullptr)
{
    core::RegisterForm(this);
    setObjectName(QStringLiteral("frmFinal"));
    setWindowTitle(QStringLiteral("Clinical Procedures"));
    // The header is wider than its given twips: the room box and the date of
    // discharge are long enough to reach the height and weight at this face.
    // The tab control below it takes the rest of the chart (layoutTabs).
    resize(core::PxSize(12900, 8600));

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // One millisecond only moves the reading of the patient out of Load() and into the event loop;
    // onTimer1() stops the timer at its first tick.
    Timer1->setInterval(1);
    tmrPrecautions = new QTimer(this);
    tmrPrecautions->setObjectName(QStringLiteral("tmrPrecautions"));
    tmrPrecautions->setInterval(60000);
    tmrBlinkPrecautions = new QTimer(this);
    tmrBlinkPrecautions->setObjectName(QStringLiteral("tmrBlinkPrecautions"));
    // At 50 ms a step, the 12 colours of kBlink come round in 600 ms.
    tmrBlinkPrecautions->setInterval(50);
    connect(Timer1, &QTimer::timeout, this, &frmFinal::onTimer1);
    connect(tmrPrecautions, &QTimer::timeout, this, &frmFinal::checkPrecautions);
    connect(tmrBlinkPrecautions, &QTimer::timeout, this, &frmFinal::blinkPrecautions);

    buildHeader();

    tabSSTab1 = new ui::TabControl(this);
    tabSSTab1->setObjectName(QStringLiteral("tabSSTab1"));
    tabSSTab1->setGeometry(PxRect(60, 2760, 11880, 5800));
    // Every tab of the bar shows its caption whole: the bar is given its full width.
    tabSSTab1->setElideMode(Qt::ElideNone);
    // The order fixes the tab numbers that onTabChanged() switches on: 2 is the results, 3 the
    // vital signs, 4 the notes, 5 the profile, 6 the summary and 7 the operation schedule. The
    // page numbers used below to build the contents follow it too.
    const QString captions[8] = {QStringLiteral("&Send Requests"),  QStringLiteral("Nurses Activity Request"),
                                 QStringLiteral("&View  Results"),  QStringLiteral("Vita&L Signs"),
                                 QStringLiteral("&Nurses Notes"),   QStringLiteral("Patient Pro&File"),
                                 QStringLiteral("&Clinical Summary"), QStringLiteral("Schedule Operation")};
    QWidget *pages[8];
    for (int i = 0; i < 8; ++i) {
        pages[i] = new QWidget;
        tabSSTab1->addTab(pages[i], captions[i]);
    }
    // All eight pages are added before any is filled, because buildRequestLists() puts the vital
    // signs grid on another page through tabSSTab1->widget(3).
    buildSendRequests(pages[0]);
    buildRequestLists(pages[1]);
    buildResults(pages[2]);
    buildProfile(pages[5]);
    rtbClinical = new QTextEdit(pages[6]);
    rtbClinical->setObjectName(QStringLiteral("rtbClinical"));
    rtbClinical->setGeometry(PxRect(90, 360, 11600, 5000));
    MonthView1 = new QCalendarWidget(pages[7]);
    MonthView1->setObjectName(QStringLiteral("MonthView1"));
    MonthView1->setGeometry(PxRect(90, 360, 4200, 3000));
    tabSSTab1->setTab(0);
    connect(tabSSTab1, &ui::TabControl::Click, this, &frmFinal::onTabChanged);
    // A page built or fitted at its first showing may need more room.
    connect(tabSSTab1, &QTabWidget::currentChanged, this, [this] { QTimer::singleShot(0, this, &frmFinal::layoutTabs); });

    // The window sees every key first: no apostrophe reaches any box.
    new ui::KeyPreview(this);
    chart::InstallChartKeys(*this);
    txtPatient->installEventFilter(this);

    // Nothing of the patient may be acted on before a header load found the admission.
    setAdmissionFound(false);
    // Tab content that another library builds.
    runLoader(QStringLiteral("Build_VitalSigns"));
    // The lists are filled by Load(), which every opening runs.
}

frmFinal::~frmFinal()
{
    // releaseChart() may have emptied the slot long before Qt deletes the window, and a newer
    // chart may stand in it by now. Only the chart's own entry is therefore cleared.
    if (instance() == this)
        instance() = nullptr;
}

void frmFinal::buildHeader()
{
    frame3 = new QGroupBox(this);
    frame3->setObjectName(QStringLiteral("frame3"));
    frame3->setGeometry(PxRect(60, 0, 12780, 2100));
    // One row per header box: the member to fill, the object name, the caption and the place in
    // twips. HeaderText() finds boxes by their object name, so renaming one here also means
    // changing its list.
    struct Box {
        QLineEdit **box;
        const char *name;
        const char *label;
        int left, top, width;
    };
    const Box boxes[] = {
        {&txtId, "txtId", "Admission#", 1200, 120, 1500},
        {&txtPno, "txtPno", "Hospital#", 3900, 120, 1500},
        {&txtPatient, "txtPatient", "Patient Name", 1200, 480, 4200},
        {&txtSex, "txtSex", "Sex", 6300, 480, 600},
        {&txtStatus, "txtStatus", "Status", 7700, 480, 1500},
        {&txtDob, "txtDob", "Birthdate", 1200, 840, 1800},
        {&txtAge, "txtAge", "Age", 3900, 840, 900},
        {&txtRoom, "txtRoom", "Room #", 6300, 840, 1200},
        {&txtDateAdmitted, "txtDateAdmitted", "ADM. Date", 1200, 1200, 2700},
        {&txtDateDischarged, "txtDateDischarged", "DCR. Date", 5100, 1200, 2700},
        {&txtDiagnosis, "txtDiagnosis", "Admitting Diagnosis", 1200, 1560, 6600},
        {&txtDoctor1, "txtDoctor1", "Admitting Dr.:", 10200, 120, 2400},
        {&txtDoctor2, "txtDoctor2", "Attending Dr.:", 10200, 480, 2400},
        {&txtDoctor3, "txtDoctor3", "Attending Dr.:", 10200, 840, 2400},
        {&txtPxAccount, "txtPxAccount", "Patient Account", 10200, 1200, 2400},
        {&txtBloodType, "txtBloodType", "B.T.", 6300, 120, 600},
        {&txtAdiet, "txtAdiet", "Diet", 10200, 1560, 2400},
    };
    for (const Box &b : boxes) {
        // Each caption stands right against its box, in the room the box to
        // its left leaves it (the captions' fit widens that room where the
        // station's face needs more).
        int left = b.left - 1150;
        // Example: the caption of Sex would start at 6300 - 1150 = 5150, but the patient name to
        // its left ends at 1200 + 4200 = 5400. With 60 of space the caption starts at 5460 and is
        // 6300 - 50 - 5460 = 790 twips wide.
        for (const Box &other : boxes)
            if (other.top == b.top && other.left < b.left && other.left + other.width + 60 > left)
                left = other.left + other.width + 60;
        QLabel *caption = addLabel(frame3, QString::fromLatin1(b.label), left, b.top + 30, b.left - 50 - left);
        caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        *b.box = addBox(frame3, QString::fromLatin1(b.name), b.left, b.top, b.width);
    }
    // addBox() left a blank in both. Open() compares these numbers as they stand and the admission
    // is looked up by them, so they start really empty; being read-only, they change only through
    // code.
    txtId->setText(QString());
    txtPno->setText(QString());
    txtId->setReadOnly(true);
    txtPno->setReadOnly(true);
    // Load() writes this caption and the one for the weight again, with a count of blanks that
    // depends on the client, and fits the boxes into them.
    lblHt = addLabel(frame3, QStringLiteral("Ht.") + QString(12, QLatin1Char(' ')) + QStringLiteral("cm."), 7860, 870, 1100);
    lblHt->setObjectName(QStringLiteral("lblHt"));
    txtHt = addBox(frame3, QStringLiteral("txtHt"), 8160, 840, 500);
    lblWt = addLabel(frame3, QStringLiteral("Wt.") + QString(11, QLatin1Char(' ')) + QStringLiteral("kg."), 7860, 1230, 1100);
    lblWt->setObjectName(QStringLiteral("lblWt"));
    txtWt = addBox(frame3, QStringLiteral("txtWt"), 8160, 1200, 500);
    lblPhilhealth[0] = addLabel(frame3, QStringLiteral("PHIC TYPE "), 5100, 1590, 1000);
    lblPhilhealth[0]->setObjectName(indexed(QStringLiteral("lblPhilhealth"), 0));
    lblPhilhealth[1] = addLabel(frame3, QStringLiteral("PENSIONER/RETIREE-DEPENDENT"), 6100, 1590, 3000);
    lblPhilhealth[1]->setObjectName(indexed(QStringLiteral("lblPhilhealth"), 1));
    // Below the diagnosis, inside the frame: one line of the face high.
    lblPhilhealth[0]->setGeometry(lblPhilhealth[0]->x(), core::Px(1890), lblPhilhealth[0]->width(), core::Px(200));
    lblPhilhealth[1]->setGeometry(lblPhilhealth[1]->x(), core::Px(1890), lblPhilhealth[1]->width(), core::Px(200));
    cmdShowdoctor = addButton(frame3, QStringLiteral("cmdShowdoctor"), QString(), 12620, 120, 150, 300);
    connect(cmdShowdoctor, &QPushButton::clicked, this, &frmFinal::onShowDoctor);

    cmdPrecautions = addButton(this, QStringLiteral("cmdPrecautions"), QStringLiteral("Precautions"), 60, 2160, 1300);
    cmdPrecautions->hide();
    connect(cmdPrecautions, &QPushButton::clicked, this, &frmFinal::onPrecautionsClick);

    fraActions = new QFrame(this);
    fraActions->setObjectName(QStringLiteral("fraActions"));
    fraActions->setGeometry(PxRect(1400, 2110, 8860, 600));
    // The index of a caption is also the number passed to ActionButtonClicked() and used elsewhere
    // in this class: 1 pharmacy, 2 central supply, 4 room transfer, 11 clinical assessment, 12
    // home care plan. A new button belongs at the end, or those numbers must follow.
    const char *const actions[13] = {"Height and Weight", "&Pharmacy", "&Central Supply", "Change &Diet",
                                     "Room Transfer", "Post Charges", "Send Discharge Order",
                                     "CASH Assessment Entry", "Notification for Hemo", "Medicines Administered",
                                     "Add Additional Doctors", "Clinical Assessment",
                                     "Dcr. Instructions/Home Care Plan"};
    // Seven buttons to a row: button 8 gets column 8 % 7 = 1 and row 8 / 7 = 1, so it stands 1265
    // twips from the left and 300 from the top of the frame.
    for (int i = 0; i < 13; ++i) {
        cmdNextPatient[i] = addButton(fraActions, indexed(QStringLiteral("cmdNextPatient"), i),
                                      QString::fromLatin1(actions[i]), (i % 7) * 1265, (i / 7) * 300, 1250, 285);
        cmdNextPatient[i]->setStyleSheet(QStringLiteral("font-size: 7pt;"));
        connect(cmdNextPatient[i], &QPushButton::clicked, this, [this, i] { chart::ActionButtonClicked(*this, i); });
    }
    cmdExit = addButton(this, QStringLiteral("cmdExit"), QStringLiteral("&Back to Patient List"), 10300, 2160, 1640);
    connect(cmdExit, &QPushButton::clicked, this, [this] { ExitToPatientList(); });
}

void frmFinal::buildSendRequests(QWidget *page)
{
    fraCommon = new QGroupBox(QStringLiteral("Common Diagnostic Exams"), page);
    fraCommon->setObjectName(QStringLiteral("fraCommon"));
    fraCommon->setGeometry(PxRect(60, 60, 11700, 2900));
    addLabel(fraCommon, QStringLiteral("Laboratory"), 90, 240, 3000);
    lstListLaboratory = addList(fraCommon, QStringLiteral("lstListLaboratory"), 90, 480, 3700, 1950);
    cmdLabMore = addButton(fraCommon, QStringLiteral("cmdLabMore"), QStringLiteral("Search Laboratory Exams"), 90, 2460, 3700);
    addLabel(fraCommon, QStringLiteral("X-ray"), 3900, 240, 3000);
    lstListXray = addList(fraCommon, QStringLiteral("lstListXray"), 3900, 480, 2900, 1950);
    cmdXrayMore = addButton(fraCommon, QStringLiteral("cmdXrayMore"), QStringLiteral("Search Xray Exams"), 3900, 2460, 2900);
    addLabel(fraCommon, QStringLiteral("Ultrasound"), 6900, 240, 3000);
    lstListUltra = addList(fraCommon, QStringLiteral("lstListUltra"), 6900, 480, 2900, 1950);
    cmdUltraMore = addButton(fraCommon, QStringLiteral("cmdUltraMore"), QStringLiteral("Search Ultrasound Exams"), 6900, 2460, 2900);
    addLabel(fraCommon, QStringLiteral("Other Departments"), 9900, 240, 1700);
    lstListOthers = addList(fraCommon, QStringLiteral("lstListOthers"), 9900, 480, 1700, 2355);

    addLabel(page, QStringLiteral("Orders:            Examination Name"), 60, 3000, 4000);
    mshflexOrders = addGrid(page, QStringLiteral("mshflexOrders"), 60, 3240, 9600, 2000);
    connect(mshflexOrders, &ui::FlexGrid::DblClick, this, &frmFinal::RemoveCurrentOrder);
    // Shares its place with the orders grid and is hidden at once: it keeps exam and profile codes
    // as data beside the orders. RemoveCurrentOrder() takes an exam out of it when the order goes.
    mshflexProfileList = addGrid(page, QStringLiteral("mshflexProfileList"), 60, 3240, 6100, 2000);
    mshflexProfileList->hide();
    cmdSave = addButton(page, QStringLiteral("cmdSave"), QStringLiteral("&Save"), 9780, 3240, 1900);
    connect(cmdSave, &QPushButton::clicked, this, &frmFinal::runSave);
    // A pick runs after the list has finished changing the line's check box,
    // since the pick itself takes lines out of the list and puts them back.
    const std::pair<ui::CheckListBox *, chart::PickList> picks[] = {{lstListLaboratory, chart::PickList::Laboratory},
                                                                     {lstListUltra, chart::PickList::Ultrasound},
                                                                     {lstListXray, chart::PickList::Xray}};
    // The lambda copies kind under its own name because C++17 does not allow a structured binding
    // to be captured directly; the same goes for gate below.
    for (const auto &[list, kind] : picks) {
        connect(
            list, &ui::CheckListBox::ItemCheck, this, [this, kind = kind](int index) { chart::PickExam(*this, kind, index); },
            Qt::QueuedConnection);
    }
    connect(
        lstListOthers, &ui::CheckListBox::ItemCheck, this,
        [this](int index) { chart::OtherDepartmentClicked(*this, index); }, Qt::QueuedConnection);
    // The table keeps the functions and not their results: gate() runs at each click, so every
    // search starts with a newly built GateInstance and nothing of an earlier one carries over.
    const std::pair<QPushButton *, chart::GateInstance (*)()> searches[] = {{cmdLabMore, &chart::LaboratorySearchGate},
                                                                            {cmdUltraMore, &chart::UltrasoundSearchGate},
                                                                            {cmdXrayMore, &chart::XraySearchGate}};
    for (const auto &[button, gate] : searches)
        connect(button, &QPushButton::clicked, this, [this, gate = gate] { chart::RunRequestGate(*this, gate()); });
    cmdDelete = addButton(page, QStringLiteral("cmdDelete"), QStringLiteral("&Delete"), 9780, 3720, 1900);
    connect(cmdDelete, &QPushButton::clicked, this, &frmFinal::RemoveCurrentOrder);
}

void frmFinal::buildRequestLists(QWidget *page)
{
    const QString headings[4] = {QStringLiteral("Reports"), QStringLiteral("List of Processed Requests"),
                                 QStringLiteral("List of Pending Requests"), QStringLiteral("List of Exams with Results")};
    // "Reports" stands just below the pending-requests pictures, which reach 3105.
    const QRect places[4] = {PxRect(6060, 3105, 3000, 300), PxRect(90, 360, 3195, 300), PxRect(6090, 360, 2925, 300),
                             PxRect(60, 2460, 3060, 255)};
    for (int i = 0; i < 4; ++i) {
        imgRequest[i] = new QLabel(headings[i], page);
        imgRequest[i]->setObjectName(indexed(QStringLiteral("imgRequest"), i));
        imgRequest[i]->setGeometry(places[i]);
        imgRequest[i]->setStyleSheet(QStringLiteral("font-weight: bold; color: #000080;"));
    }
    // The index tells what a grid holds: 0 the processed requests, 1 the pending ones, 2 the exams
    // with results and 3 the vital signs. The headings count differently, since "Reports" is their
    // 0: the heading over grid 1, for example, is imgRequest[2]. Get_CanPenProc() fills 0 to 2 by
    // these numbers.
    mshflexProcessed[0] = addGrid(page, indexed(QStringLiteral("mshflexProcessed"), 0), 90, 660, 5955, 1755);
    mshflexProcessed[2] = addGrid(page, indexed(QStringLiteral("mshflexProcessed"), 2), 90, 2760, 5955, 1755);
    mshflexProcessed[1] = addGrid(page, indexed(QStringLiteral("mshflexProcessed"), 1), 6060, 660, 5685, 2025);
    // The vital signs grid lives on its own page.
    mshflexProcessed[3] = addGrid(tabSSTab1->widget(3), indexed(QStringLiteral("mshflexProcessed"), 3), 90, 360,
                                  11600, 5000);
    for (int i = 0; i < 4; ++i)
        connect(mshflexProcessed[i], &ui::FlexGrid::DblClick, this, [this, i] { chart::RequestGridDoubleClicked(*this, i); });

    fraList = new QGroupBox(QStringLiteral("List of Assessment Entered"), page);
    fraList->setObjectName(QStringLiteral("fraList"));
    fraList->setGeometry(PxRect(90, 4560, 5955, 2775));
    mshflexList = addGrid(fraList, QStringLiteral("mshflexList"), 60, 240, 5835, 2460);
    // Lies over the assessment list. Get_CanPenProc() shows it when no assessment came back and
    // hides it otherwise.
    txtMessage = new QLineEdit(QStringLiteral("No Assessment Entered"), fraList);
    txtMessage->setObjectName(QStringLiteral("txtMessage"));
    txtMessage->setGeometry(PxRect(1320, 960, 3495, 510));
    txtMessage->setAlignment(Qt::AlignCenter);
    txtMessage->setReadOnly(true);

    const QString labels[2] = {QStringLiteral("Pending Requests Current Station"),
                               QStringLiteral("Pending Requests All Station")};
    const int pictureLeft[2] = {6090, 9150};
    const int labelLeft[2] = {6570, 9600};
    const int labelWidth[2] = {2565, 2175};
    for (int i = 0; i < 2; ++i) {
        imgPendingRequest[i] = new QToolButton(page);
        imgPendingRequest[i]->setObjectName(indexed(QStringLiteral("imgPendingRequest"), i));
        imgPendingRequest[i]->setGeometry(PxRect(pictureLeft[i], 2730, 405, 375));
        imgPendingRequest[i]->setIcon(ui::StandardIcon(QStyle::SP_FileDialogDetailedView));
        imgPendingRequest[i]->setToolTip(labels[i]);
        imgPendingRequest[i]->setAutoRaise(true);
        lblPendingRequest[i] = addLabel(page, labels[i], labelLeft[i], 2820, labelWidth[i], 225);
        lblPendingRequest[i]->setObjectName(indexed(QStringLiteral("lblPendingRequest"), i));
        connect(imgPendingRequest[i], &QToolButton::clicked, this, [this, i] { openPendingRequestsReport(i); });
    }
    mshflexReports = addGrid(page, QStringLiteral("mshflexReports"), 6060, 3480, 5685, 3390);
    connect(mshflexReports, &ui::FlexGrid::DblClick, this, [this] {
        if (reportsAction())
            reportsAction()(*this);
    });
    cmdView[0] = addButton(page, indexed(QStringLiteral("cmdView"), 0), QStringLiteral("Refresh"), 10770, 6960, 975);
    connect(cmdView[0], &QPushButton::clicked, this, [this] {
        // Get_CanPenProc() lets database errors through, and an exception must not leave a slot
        // and run into Qt's event loop.
        try {
            Get_CanPenProc();
        } catch (const std::exception &e) {
            modGlobals::ShowErrorMessage(e);
        }
    });

    // A child of the chart and not of a page, so that LoadPatientHeader() can raise it above
    // whichever tab is showing. placeRequests() moves the bar while the request lists are filled.
    pctMeter = new QFrame(this);
    pctMeter->setObjectName(QStringLiteral("pctMeter"));
    pctMeter->setFrameShape(QFrame::Box);
    pctMeter->setGeometry(PxRect(3600, 4000, 4800, 900));
    pctMeter->setAutoFillBackground(true);
    lblMeter = addLabel(pctMeter, QStringLiteral("Loading Patient Records"), 120, 90, 4500);
    lblMeter->setObjectName(QStringLiteral("lblMeter"));
    ProgressBarMeter = new QProgressBar(pctMeter);
    ProgressBarMeter->setObjectName(QStringLiteral("ProgressBarMeter"));
    ProgressBarMeter->setGeometry(PxRect(120, 420, 4500, 330));
    ProgressBarMeter->setRange(0, 100);
    pctMeter->hide();
}

void frmFinal::buildResults(QWidget *page)
{
    tabSSTab2 = new ui::TabControl(page);
    tabSSTab2->setObjectName(QStringLiteral("tabSSTab2"));
    tabSSTab2->setGeometry(PxRect(60, 60, 11640, 5300));
    const char *const captions[9] = {"&X-ray", "&Ultrasound", "CT-Scan", "&Laboratory", "Heart Station",
                                     "Rehabilitation Medicine", "Nuclear", "Pulmonary", "Neurology"};
    QWidget *pages[9];
    for (int i = 0; i < 9; ++i) {
        pages[i] = new QWidget;
        tabSSTab2->addTab(pages[i], QString::fromLatin1(captions[i]));
    }
    mshflexXray = addGrid(pages[0], QStringLiteral("mshflexXray"), 60, 360, 5600, 4400);
    // Pointers to the member arrays themselves, so the loop fills the members directly. pageOf
    // gives the page of each group: the first three follow the page order, cmdPulmo sits on page
    // 7.
    QPushButton **views[4] = {cmdResultX, cmdResultU, cmdCTExit, cmdPulmo};
    const char *const names[4] = {"cmdResultX", "cmdResultU", "cmdCTExit", "cmdPulmo"};
    const int pageOf[4] = {0, 1, 2, 7};
    for (int k = 0; k < 4; ++k) {
        for (int i = 0; i < 3; ++i) {
            const QString caption = i == 2 ? QStringLiteral("View") : i == 1 ? QStringLiteral("Print") : QStringLiteral("Refresh");
            // Index and place differ: Refresh (0) stands at 6000 twips, View (2) at 7100 and Print
            // (1) at 8200, so hiding Print leaves no gap between the other two.
            views[k][i] = addButton(pages[pageOf[k]], indexed(QString::fromLatin1(names[k]), i), caption,
                                    6000 + (i == 2 ? 1100 : i * 2200), 4500, 1000);
        }
        // Index 1 has no use on these pages; View waits for a clicked result.
        views[k][1]->hide();
        views[k][2]->setEnabled(false);
    }
    // Even indexes go to the left at 60 twips, odd ones to the right at 5860. All start without
    // text; only 10 and 11 are given one and moved below.
    for (int i = 0; i < 12; ++i) {
        lblHead[i] = addLabel(pages[7], QString(), 60 + (i % 2) * 5800, 120, 3000);
        lblHead[i]->setObjectName(indexed(QStringLiteral("lblHead"), i));
    }
    // The interpretation frame stands left of the list, so that the print
    // layout (Activate) can widen the list from the frame's left edge.
    lblHead[10]->setText(QStringLiteral("List of Examinations"));
    lblHead[11]->setText(QStringLiteral("Interpretation"));
    lblHead[10]->move(core::Px(6000), core::Px(120));
    lblHead[11]->move(core::Px(60), core::Px(120));
    mshflexPulmo = addGrid(pages[7], QStringLiteral("mshflexPulmo"), 6000, 360, 5500, 4000);
    fraPulmo = new QGroupBox(pages[7]);
    fraPulmo->setObjectName(QStringLiteral("fraPulmo"));
    fraPulmo->setGeometry(PxRect(60, 360, 5800, 4000));
    // Shown only by the print layout.
    cmdPulmo[2]->hide();
    // Each result page loads the first time it shows after a chart was opened
    // (its loader by name: "Get_UltrasoundResults", "Get_CTResults",
    // "LoadLabResults", "Get_HeartResults", "Get_PTResults",
    // "Get_NuclearResults", "Get_PulmoResults", "Get_NeuroResults"); its flag
    // is cleared only once the loader has returned, so a failed load is tried
    // again at the next showing.
    connect(tabSSTab2, &ui::TabControl::Click, this, [this] {
        struct ResultPage {
            const char *loader;
            bool core::ChartReloadFlags::*flag;
        };
        // The row number is the tab number. Row 0, the x-ray page, is empty because onTabChanged()
        // loads it when the results tab itself opens. The second member is a pointer to a member
        // of ChartReloadFlags, applied to core::Reload further down.
        static const ResultPage pages[9] = {
            {nullptr, nullptr},
            {"Get_UltrasoundResults", &core::ChartReloadFlags::ReloadUltrasoundResults},
            {"Get_CTResults", &core::ChartReloadFlags::ReloadCTResults},
            {"LoadLabResults", &core::ChartReloadFlags::ReloadLabResults},
            {"Get_HeartResults", &core::ChartReloadFlags::ReloadHeartResults},
            {"Get_PTResults", &core::ChartReloadFlags::ReloadPTResults},
            {"Get_NuclearResults", &core::ChartReloadFlags::ReloadNuclearResults},
            {"Get_PulmoResults", &core::ChartReloadFlags::ReloadPulmoResults},
            {"Get_NeuroResults", &core::ChartReloadFlags::ReloadNeuroResults},
        };
        const int tab = tabSSTab2->Tab();
        // Keeps the index inside the table and away from row 0, whose null flag must not be
        // applied.
        if (tab < 1 || tab > 8)
            return;
        try {
            if (core::Reload.*pages[tab].flag) {
                runLoader(QString::fromLatin1(pages[tab].loader));
                core::Reload.*pages[tab].flag = false;
            }
        } catch (const std::exception &e) {
            modGlobals::ShowErrorMessage(e);
        }
    });
}

void frmFinal::buildProfile(QWidget *page)
{
    tabPatientProfile = new ui::TabControl(page);
    tabPatientProfile->setObjectName(QStringLiteral("tabPatientProfile"));
    tabPatientProfile->setGeometry(PxRect(60, 60, 11640, 5300));
    auto *first = new QWidget;
    tabPatientProfile->addTab(first, QStringLiteral("Patient Profile"));
    frame6 = new QGroupBox(first);
    frame6->setObjectName(QStringLiteral("frame6"));
    frame6->setGeometry(PxRect(60, 60, 11400, 1800));
    addLabel(frame6, QStringLiteral("Admitting Diagnosis:"), 90, 150, 1900);
    // Shows the same diagnosis as txtDiagnosis in the header; LoadPatientHeader() fills both.
    txtADMDiagnosis = addBox(frame6, QStringLiteral("txtADMDiagnosis"), 2000, 120, 9200);
    addLabel(frame6, QStringLiteral("Chief Complaints:"), 90, 510, 1900);
    txtChiefComplaints = addBox(frame6, QStringLiteral("txtChiefComplaints"), 2000, 480, 9200);
    addLabel(frame6, QStringLiteral("Impression:"), 90, 870, 1900);
    txtImpression = addBox(frame6, QStringLiteral("txtImpression"), 2000, 840, 9200);
    addLabel(frame6, QStringLiteral("Manner of Admission:"), 90, 1230, 1900);
    txtMannerOfAdmission = addBox(frame6, QStringLiteral("txtMannerOfAdmission"), 2000, 1200, 9200);
}

// Resets the window for an opening. Open() runs it again for a chart that was loaded on demand and
// never shown, so every step has to bear repeating. The patient is not read here: that waits for
// Timer1, when the numbers are in their boxes. Clearing m_activated makes the next showing count
// as the first.
void frmFinal::Load()
{
    m_loaded = true;
    m_activated = false;
    update();
    Initialize();
    // Rehabilitation, nuclear, pulmonary and neurology results start out hidden. Activate() brings
    // back number 7 where printing of pulmonary results is switched on.
    for (int i = 5; i <= 8; ++i)
        tabSSTab2->setTabVisible(i, false);
    MonthView1->setSelectedDate(core::ServerDate.date());
    Timer1->start();
    for (QPushButton *b : {cmdResultX[2], cmdResultU[2], cmdCTExit[2]})
        b->setVisible(modSettings::IsNursePrint);
    MouseWheelSetup();
    try {
        // An error here costs only the package name: the caption falls back to the plain text, the
        // message is shown and the load goes on.
        const QString package = modGlobals::GetAdmissionPackage(core::CurrentIDNum, QStringLiteral("I"));
        m_baseCaption = TrimBlanks(package).isEmpty() ? QStringLiteral("Clinical Procedure")
                                                      : QStringLiteral("Package Type : ") + package;
    } catch (const std::exception &e) {
        m_baseCaption = QStringLiteral("Clinical Procedure");
        modGlobals::ShowErrorMessage(e);
    }
    SetCaption(m_baseCaption);
    // For this client code the two boxes are 600 twips wide and not 500, and both captions get
    // three more blanks to hold them: 15 for 12 in the height, 14 for 11 in the weight.
    const bool qvr = modSettings::ClientCode == QLatin1String("QVR");
    lblHt->setText(QStringLiteral("Ht.") + QString(qvr ? 15 : 12, QLatin1Char(' ')) + QStringLiteral("cm."));
    lblWt->setText(QStringLiteral("Wt.") + QString(qvr ? 14 : 11, QLatin1Char(' ')) + QStringLiteral("kg."));
    const int boxWidth = core::Px(qvr ? 600 : 500);
    txtHt->resize(boxWidth, txtHt->height());
    txtWt->resize(boxWidth, txtWt->height());
    // Each box sits in the blanks of its caption, between the measure and its unit.
    ui::PlaceInBlanks(lblHt, txtHt);
    ui::PlaceInBlanks(lblWt, txtWt);
    // The value is shared and outlives a chart; a schedule left from an earlier patient must not
    // reach the orders of this one.
    core::ExamScheduleDateTime.clear();
}

// The department names are read whole: the list grows to its longest line,
// and its frame with it.
void frmFinal::fitOtherDepartments()
{
    // Has to run after fillCatalogues(), because the width is measured on the lines present.
    // Neither the list nor the frame is ever made narrower here.
    const int need = lstListOthers->FitWidth();
    if (need > lstListOthers->width())
        lstListOthers->resize(need, lstListOthers->height());
    // QRect::right() is the last pixel inside the rectangle, hence the + 1 to reach the edge; 100
    // twips more stay free between the list and its frame.
    const int right = lstListOthers->geometry().right() + 1 + core::Px(100);
    if (right > fraCommon->width())
        fraCommon->resize(right, fraCommon->height());
    layoutTabs();
}

// What the tab control needs to show every tab of its bar and every page whole.
QSize frmFinal::tabsNeed() const
{
    const int margin = core::Px(60);
    QSize pages;
    for (int i = 0; i < tabSSTab1->count(); ++i) {
        const QWidget *page = tabSSTab1->widget(i);
        // A page with a layout knows its own minimum size. One whose controls are placed by hand
        // is measured by the farthest right and bottom edges of its children. Hidden children are
        // left out, so a control shown later gets its room only at the next layoutTabs().
        if (page->layout()) {
            pages = pages.expandedTo(page->layout()->minimumSize());
            continue;
        }
        for (const QObject *o : page->children()) {
            const auto *w = qobject_cast<const QWidget *>(o);
            if (w && !w->isWindow() && !w->isHidden())
                pages = pages.expandedTo(QSize(w->geometry().right() + 1 + margin, w->geometry().bottom() + 1 + margin));
        }
    }
    // The bar and the pane's frame around a page.
    const QTabBar *bar = tabSSTab1->tabBar();
    // Before the control is visible its page has no settled size, so the room around a page is
    // estimated from the tab bar's height and a margin. Once it is visible, the real difference
    // between control and page is used where that is larger.
    QSize chrome(margin, bar->sizeHint().height() + margin);
    if (const QWidget *page = tabSSTab1->currentWidget(); page && tabSSTab1->isVisible())
        chrome = chrome.expandedTo(tabSSTab1->size() - page->size());
    // In width the larger of two needs counts, the widest page or the whole tab bar. The result
    // never falls below the 11880 by 5800 twips that the control was built with.
    return QSize(std::max(pages.width() + chrome.width(), bar->sizeHint().width() + margin),
                 pages.height() + chrome.height())
        .expandedTo(core::PxSize(11880, 5800));
}

// The tab control fills the chart below the header, and the chart is never
// smaller than the header and the tab control need.
void frmFinal::layoutTabs()
{
    // Callers such as resizeEvent() need not know whether the header and the tabs have been built
    // yet.
    if (!tabSSTab1 || !frame3)
        return;
    const int margin = core::Px(60);
    const QSize need = tabsNeed();
    const QPoint at = tabSSTab1->pos();
    // The minimum covers both parts, the wider of header and tabs and the full height down to the
    // last tab page. The tab control then takes the needed size or the room left in the window,
    // whichever is larger, so it also grows with a maximised chart.
    setMinimumSize(std::max(frame3->geometry().right() + 1, at.x() + need.width()) + margin,
                   at.y() + need.height() + margin);
    tabSSTab1->resize(std::max(need.width(), width() - at.x() - margin),
                      std::max(need.height(), height() - at.y() - margin));
}

void frmFinal::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutTabs();
}

void frmFinal::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Done at each showing, since tabsNeed() can measure the frame around a page only while the
    // tabs are visible.
    layoutTabs();
    // Spontaneous events come from the window system, for example when a minimised window is
    // restored. Only the first showing by the program after Load() goes further, so the connection
    // below is made once.
    if (event->spontaneous() || m_activated)
        return;
    m_activated = true;
    // From now on Activate() runs whenever the chart's subwindow comes to the front. The chart is
    // the context of the connection, so Qt drops it when the chart is deleted; m_loaded covers the
    // time between unloading and deletion.
    if (QMdiArea *area = core::MainWorkArea()) {
        connect(area, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow *sub) {
            if (sub && sub->widget() == this && m_loaded)
                Activate();
        });
    }
    // The first activation is run directly and does not rely on the signal, which was connected
    // only a moment ago and is not connected at all without a work area.
    Activate();
}

// Switches the pulmonary page to its print layout where the setting is on: tab and View button
// appear, the interpretation frame goes and the list starts at that frame's left edge. It runs at
// every activation, which is harmless because the positions are taken from lblHead[11] and
// fraPulmo, and these do not move here. With the setting off it changes nothing.
void frmFinal::Activate()
{
    if (!core::Parameters().EnablePulmoResultPrint())
        return;
    tabSSTab2->setTabVisible(7, true);
    cmdPulmo[2]->setVisible(true);
    lblHead[11]->hide();
    fraPulmo->hide();
    lblHead[10]->move(lblHead[11]->x(), lblHead[10]->y());
    mshflexPulmo->setGeometry(fraPulmo->x(), mshflexPulmo->y(), core::Px(twipsWidth(tabSSTab2) - 200),
                              mshflexPulmo->height());
}

void frmFinal::stopTimers()
{
    Timer1->stop();
    tmrPrecautions->stop();
    tmrBlinkPrecautions->stop();
}

// The common end of Unload() and closeEvent(). Clearing m_loaded makes methods that are still
// waiting behind a message box stop at their next check. Emptying the slot lets Open() create a
// new chart although Qt has not deleted this one yet.
void frmFinal::releaseChart()
{
    // The department pickers keep their lists; nothing of this patient stays in them.
    stopTimers();
    m_loaded = false;
    // A supervisor's STAT bypass was approved for this patient's orders only.
    core::SupervisorUserID.clear();
    core::IsStatBypass = false;
    if (instance() == this)
        instance() = nullptr;
}

// m_closing lets the ending run once, whichever of Unload() and closeEvent() comes first. The
// deletion is left to deleteLater() because the call may come from a click on one of the chart's
// own buttons, and that button must survive until its handler has returned.
void frmFinal::Unload()
{
    if (m_closing)
        return;
    m_closing = true;
    releaseChart();
    // In the work area the subwindow is the frame to hide and delete, and the chart goes with it
    // as its child. Deleting the chart alone would leave an empty frame behind.
    auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget());
    QWidget *frame = sub ? static_cast<QWidget *>(sub) : this;
    frame->hide();
    frame->deleteLater();
}

void frmFinal::closeEvent(QCloseEvent *event)
{
    // The close box (or the main window closing): nothing is saved.
    event->accept();
    if (m_closing)
        return;
    m_closing = true;
    releaseChart();
    // A chart inside a subwindow is left to that frame, its owner; only one standing alone deletes
    // itself.
    if (!qobject_cast<QMdiSubWindow *>(parentWidget()))
        deleteLater();
}

bool frmFinal::hasUnsentOrders() const
{
    // Row 0 holds the headings and one row below it always remains, so two rows may be an empty
    // grid: there the department in column 1 decides. Three rows or more mean orders.
    return mshflexOrders->Rows() > 2 || (mshflexOrders->Rows() == 2 && !mshflexOrders->TextMatrix(1, 1).isEmpty());
}

// True means that the chart is gone, also when something else closed it while a question was open;
// false means that it stays. Each dialog and the save can run an event loop, so self and m_loaded
// are tested afterwards before the method goes on. Open() relies on the answer before it loads
// another patient.
bool frmFinal::ExitToPatientList()
{
    QPointer<frmFinal> self(this);
    int answer = core::vbNo;
    if (hasUnsentOrders()) {
        frmMessage message(this);
        message.exec();
        if (!self || !self->m_loaded)
            return true;
        // Closed with its close box: the nurse has not chosen, the chart stays with its orders.
        if (message.Cancelled())
            return false;
        // The choice from the dialog is read from the shared SaveOrdersOnExit. The orders tab is
        // brought to the front first, so the nurse sees the grid being saved. The save does not
        // end the exit by itself: the question below still follows, so after a save that failed
        // she can stay and keep the orders.
        if (core::SaveOrdersOnExit) {
            tabSSTab1->setTab(0);
            runSave();
            if (!self || !self->m_loaded)
                return true;
        }
        answer = core::MsgBox(QStringLiteral("Do you want to exit?"), core::vbYesNo | core::vbQuestion,
                              QStringLiteral("Confirmation"));
    } else {
        answer = core::MsgBox(QStringLiteral("Do you really want to exit?"), core::vbYesNo | core::vbQuestion,
                              QStringLiteral("Confirmation"));
    }
    if (!self || !self->m_loaded)
        return true;
    if (answer != core::vbYes)
        return false;
    chart::UnloadExamPickers({QStringLiteral("frmPTFile"), QStringLiteral("frmCTfile"), QStringLiteral("frmRTfile"),
                              QStringLiteral("frmAudio"), QStringLiteral("frmHeart"), QStringLiteral("frmNuclear"),
                              QStringLiteral("frmNeuRoExams")});
    // The deletion is only deferred, so this method can still finish. From here on it touches the
    // patient list and no longer the chart's own controls: the three procedure labels are switched
    // off and the list gets the focus.
    Unload();
    for (int i = 0; i < 3; ++i) {
        if (QWidget *label = patientListControl(indexed(QStringLiteral("lblProcedures"), i)))
            label->setEnabled(false);
    }
    if (QWidget *list = patientListControl(QStringLiteral("MSHFlexList")))
        list->setFocus();
    return true;
}

void frmFinal::runSave()
{
    if (saveAction()) {
        saveAction()(*this);
        return;
    }
    chart::cmdSave_Click(*this);
}

// ---------------------------------------------------------------------------
// ChartWindow

QString frmFinal::AdmissionNumber() const
{
    return txtId->text();
}

QString frmFinal::RoomNumber() const
{
    return txtRoom->text();
}

QString frmFinal::HeaderText(const QString &boxName) const
{
    // Only the header's own boxes: a name of another control answers "".
    static const QStringList boxes{
        QStringLiteral("txtId"),  QStringLiteral("txtPno"),  QStringLiteral("txtPatient"), QStringLiteral("txtAge"),
        QStringLiteral("txtSex"), QStringLiteral("txtRoom"), QStringLiteral("txtPxAccount"),
        QStringLiteral("txtDoctor1"), QStringLiteral("txtDoctor2"), QStringLiteral("txtDateAdmitted"),
        QStringLiteral("txtADMDiagnosis"), QStringLiteral("txtStatus")};
    if (!boxes.contains(boxName))
        return QString();
    // findChild() searches all pages and not only the header frame, which is how txtADMDiagnosis
    // on the profile page is found. The list above decides what may be asked for.
    const QLineEdit *box = findChild<QLineEdit *>(boxName);
    return box ? box->text() : QString();
}

void frmFinal::SetCaption(const QString &caption)
{
    setWindowTitle(caption);
}

const core::GridReader &frmFinal::OrdersGrid() const
{
    return mshflexOrders->AsGrid();
}

int frmFinal::LaboratoryListCount() const
{
    return lstListLaboratory->ListCount();
}

// The index is the place at the moment of the call. Removing a line moves the later ones up, so a
// caller that removes several should go from the end to the start.
void frmFinal::RemoveLaboratoryListItem(int index)
{
    lstListLaboratory->RemoveItem(index);
}

void frmFinal::AddLaboratoryListItem(const QString &text)
{
    lstListLaboratory->AddItem(text);
}

// The grid stays the chart's own; the pointer is good only as long as the chart exists and must
// not be kept beyond it.
core::Grid *frmFinal::EditableOrdersGrid()
{
    return &mshflexOrders->AsGrid();
}

core::Grid *frmFinal::ProfileGrid()
{
    return &mshflexProfileList->AsGrid();
}

void frmFinal::CSR()
{
    chart::CSR(*this);
}

int frmFinal::OtherDepartmentsCount() const
{
    return lstListOthers->ListCount();
}

QString frmFinal::OtherDepartmentsLine(int index) const
{
    return lstListOthers->List(index);
}

void frmFinal::RemoveOtherDepartmentsLine(int index)
{
    lstListOthers->RemoveItem(index);
}

void frmFinal::AddOtherDepartmentsLine(const QString &text)
{
    lstListOthers->AddItem(text);
}

// ---------------------------------------------------------------------------
// Tabs and keys

void frmFinal::runLoader(const QString &name)
{
    // A name without a loader is passed over silently, so a tab whose content no library has
    // registered just stays as it is.
    const auto it = loaders().find(name);
    if (it != loaders().end())
        it->second(*this);
}

// Returning to tab 0 loads nothing, because onTabChanged() has no case for it.
void frmFinal::refuseTab(const QString &message)
{
    core::MsgBox(message, core::vbInformation, QStringLiteral("Notification"));
    tabSSTab1->setTab(0);
}

// Loads a tab's content when the tab is shown. Rights come before any reading, and a refusal sends
// the nurse back to tab 0. Where a reload flag exists it is cleared after the loader has returned,
// so a load that threw is tried again next time. The notes (4) and the profile (5) have no flag
// and are read at every showing.
void frmFinal::onTabChanged()
{
    core::ChartReloadFlags &flags = core::Reload;
    const QString none;
    try {
        switch (tabSSTab1->Tab()) {
        case 2:
            if (!modGlobals::HasUserRight(QStringLiteral("10"), none, 0))
                return refuseTab(QStringLiteral("Sorry, you don't have access right to View Results."));
            // Right "10" opens the tab, while "16" refuses nothing here: its answer only goes into
            // the shared print permission, renewed at each showing.
            core::ReportPrintAllowed = modGlobals::HasUserRight(QStringLiteral("16"), none, 0);
            if (flags.ReloadXrayResults) {
                runLoader(QStringLiteral("Get_XrayResults"));
                flags.ReloadXrayResults = false;
            }
            break;
        case 3:
            if (flags.ReloadVitalSigns) {
                Get_VitalSigns();
                flags.ReloadVitalSigns = false;
            }
            break;
        case 4:
            runLoader(QStringLiteral("LoadNurseNotes"));
            break;
        case 5:
            if (!modGlobals::HasUserRight(QStringLiteral("11"), none, 0))
                return refuseTab(QStringLiteral("Sorry, you don't have access right to Update Patient Profile."));
            runLoader(QStringLiteral("LoadPatientProfile"));
            break;
        case 6:
            if (flags.ReloadClinicalSummary) {
                runLoader(QStringLiteral("LoadClinicalSummary"));
                flags.ReloadClinicalSummary = false;
            }
            break;
        case 7:
            if (!modGlobals::HasUserRight(QStringLiteral("12"), none, 0))
                return refuseTab(QStringLiteral("Sorry, you don't have access right to Schedule Operation."));
            if (flags.ReloadORSchedule) {
                runLoader(QStringLiteral("LoadORRooms"));
                runLoader(QStringLiteral("ResetScheduleRequest"));
                flags.ReloadORSchedule = false;
            }
            break;
        default:
            break;
        }
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
    }
}

void frmFinal::Get_VitalSigns()
{
    runLoader(QStringLiteral("Get_VitalSigns"));
}

bool frmFinal::eventFilter(QObject *watched, QEvent *event)
{
    // The patient name is typed in capitals (the window has already dropped apostrophes).
    if (watched == txtPatient && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const QString text = key->text();
        // Keys without printable text, such as arrows and Backspace, and text already in capitals
        // go their normal way. Otherwise the capitals are inserted here, and returning true stops
        // the original key, which would add the small letter as well.
        if (!text.isEmpty() && text.at(0).isPrint() && text != text.toUpper()) {
            txtPatient->insert(text.toUpper());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmFinal::MouseWheelSetup()
{
    modMouseWheel::HookMouseWheel(this);
}

void frmFinal::MouseWheel(int mouseKeys, int rotation, int x, int y)
{
    // The place of the pointer decides which grid scrolls, not the keyboard focus.
    for (ui::FlexGrid *grid : findChildren<ui::FlexGrid *>()) {
        if (modMouseWheel::IsPointInWindow(grid, x, y))
            modMouseWheel::ScrollGridByWheel(grid, mouseKeys, rotation, x, y);
    }
}

void frmFinal::MousewheelUnload()
{
    modMouseWheel::UnhookMouseWheel(this);
}

// ---------------------------------------------------------------------------
// Header

void frmFinal::onTimer1()
{
    // Stopped before anything else: LoadPatientHeader() can open a message box, and in that box's
    // event loop a running timer would start a second load inside the first.
    Timer1->stop();
    QPointer<frmFinal> self(this);
    try {
        LoadPatientHeader();
    } catch (const std::exception &e) {
        // LoadPatientHeader() hides the meter only after the request lists have been read, so a
        // load that threw in between may have left it standing over the tabs.
        if (self)
            pctMeter->hide();
        modGlobals::ShowErrorMessage(e);
    }
    if (!self || !m_loaded)
        return;
    tabSSTab2->setTab(0);
    if (modSettings::ShowPrecautions) {
        cmdPrecautions->setVisible(true);
        tmrPrecautions->start();
        // Checked at once, since the timer's first tick comes only after its 60 seconds.
        checkPrecautions();
    }
}

// One switch for everything that orders or acts for a patient: the exam lists, the action buttons,
// Save and Delete. The exit button stands outside fraActions and stays usable, so a chart without
// an admission can still be left. ApplyServiceAvailability() then adjusts single controls within
// what is enabled here.
void frmFinal::setAdmissionFound(bool found)
{
    m_admissionFound = found;
    fraCommon->setEnabled(found);
    fraActions->setEnabled(found);
    cmdSave->setEnabled(found);
    cmdDelete->setEnabled(found);
}

// Reads one admission into the boxes and into the shared values that other windows use. What an
// earlier patient left is cleared before the validation, so a number that is not found leaves no
// foreign data behind. Room class and rate code, master record, diet, membership and the request
// lists follow. Ordering is enabled only after all that, so an error on the way leaves a new chart
// closed for orders.
void frmFinal::LoadPatientHeader()
{
    core::ChartPhilHealthStatus.clear();
    core::ChartMembership.clear();
    core::ChartAdmissionType.clear();
    lblPhilhealth[1]->setText(QStringLiteral(" "));
    // Nothing of a patient shown before may stay in the shared values.
    core::ChartPatientAddress.clear();
    core::CurrentAccountNumber.clear();

    // The validation reads the admission afresh.
    components::clsPatientSearch *search = components::PatientSearch.get();
    if (!search || !search->ValidateAdmission(txtId->text())) {
        setAdmissionFound(false);
        // An empty number gets no message; the chart just stays closed for orders.
        if (!TrimBlanks(txtId->text()).isEmpty())
            core::MsgBox(QStringLiteral("Admission ") + TrimBlanks(txtId->text()) + QStringLiteral(" was not found."),
                         core::vbInformation, QStringLiteral("Notification"));
        tabSSTab1->setEnabled(true);
        return;
    }
    components::clsAdmission &adm = search->Admission();
    // Cuts blanks at the right end only, so padded name parts join without gaps while a leading
    // blank would be kept.
    const auto right = [](const QString &s) {
        QString t = s;
        while (t.endsWith(QLatin1Char(' ')))
            t.chop(1);
        return t;
    };
    txtPatient->setText(right(adm.Patient.Lastname) + QStringLiteral(", ") + right(adm.Patient.FirstName) +
                        QLatin1Char(' ') + right(adm.Patient.MiddleName));
    txtSex->setText(adm.Patient.Sex);
    txtStatus->setText(adm.Patient.CivilStatus.Description);
    // The zero date counts as no date and leaves the box empty. The discharge date below is judged
    // in the same way and must also be valid.
    txtDob->setText(adm.Patient.BirthDate == core::ZeroDate() ? QString() : legacy::Format(adm.Patient.BirthDate));

    txtDiagnosis->setText(adm.History.admittingdiagnosis);
    txtADMDiagnosis->setText(adm.History.admittingdiagnosis);
    txtChiefComplaints->setText(adm.History.ChiefComplaint);
    txtImpression->setText(adm.History.AdmittingImpression);
    txtHt->setText(adm.History.Height);
    txtWt->setText(adm.History.Weight);

    const bool discharged = adm.DischargeDate.isValid() && adm.DischargeDate != core::ZeroDate();
    const QString stamp = QStringLiteral("mm/dd/yyyy hh:mm:ss AM/PM");
    core::CurrentAdmissionDate = legacy::Format(adm.AdmissionDate);
    core::CurrentDischargeDate = discharged ? legacy::Format(adm.DischargeDate) : QString();
    txtAge->setText(adm.Age);
    txtRoom->setText(adm.Room.RoomID);
    core::CurrentRoomClassID = adm.Room.RoomClassID;
    core::CurrentRoomRate = adm.Room.RoomRate.toString();
    txtDateAdmitted->setText(legacy::FormatDate(adm.AdmissionDate, stamp));
    txtDateDischarged->setText(discharged ? legacy::FormatDate(adm.DischargeDate, stamp) : QString());
    txtMannerOfAdmission->setText(adm.HowAdmitted.Description);
    core::AttendingDoctor1Code = adm.AttendingDoctor1.Code;
    txtDoctor2->setText(adm.AttendingDoctor1.CompleteName);
    txtDoctor3->setText(adm.AttendingDoctor2.CompleteName);
    txtDoctor1->setText(adm.AdmittingDoctor.CompleteName);

    // Rate code of exam amounts.
    core::ExamRateCode = core::CurrentRoomClassID;
    const auto &parameters = core::Parameters();
    // For an HMO patient the rate code has to be formed before the room class is overwritten. With
    // rates by room class, a class "P" would give the code "SP"; without them the code is "H".
    // Only then does the shared room class itself become "H". In the reverse order every such code
    // would end as "SH".
    if (parameters.EnableHMORate() && modGlobals::IsHMOPatient(txtId->text())) {
        core::ExamRateCode = parameters.HMORateByRoomClass() ? QStringLiteral("S") + core::CurrentRoomClassID
                                                             : QStringLiteral("H");
        core::CurrentRoomClassID = QStringLiteral("H");
    }

    // Address, account number, blood type and companies depend on the master record being found.
    // Without it the shared address and account number stay cleared, as set at the start.
    if (search->PatientMaster().LoadPatient(txtPno->text())) {
        core::ChartPatientAddress = search->PatientMaster().Address.CompleteAddress;
        core::CurrentAccountNumber = adm.Account.AccountNumber;
        txtBloodType->setText(search->PatientMaster().BloodType);
        txtPxAccount->setText(modGlobals::GetAccountCompanies(txtId->text()));
    }

    const core::Recordset diet = chart::data::ReadDiet(txtId->text());
    txtAdiet->setText(diet.EOF_() ? QString() : diet.text(QStringLiteral("diet")));

    const core::Recordset membership = chart::data::ReadMembership(TrimBlanks(txtId->text()));
    if (!membership.EOF_()) {
        core::ChartMembership = membership.text(QStringLiteral("Membership"));
        core::ChartAdmissionType = membership.text(QStringLiteral("ADMType"));
        core::ChartPhilHealthStatus = core::ChartMembership;
    }

    // PhilHealth label.
    const bool outPatient = TrimBlanks(txtId->text()).toUpper().endsWith(QLatin1Char('B'));
    // An in-patient's label shows the membership itself, or NON-PHIC when there is none. A number
    // ending in B is an out-patient's, and there the master record's value is taken when a row
    // exists; "0" is then shown as NON-PHIC.
    if (!outPatient) {
        const QString status = TrimBlanks(core::ChartPhilHealthStatus);
        lblPhilhealth[1]->setText(QLatin1Char(' ') + (status.isEmpty() ? QStringLiteral("NON-PHIC") : status));
    } else {
        const core::Recordset master = chart::data::ReadMasterPhilHealth(txtPno->text());
        if (!master.EOF_())
            core::ChartPhilHealthStatus = master.text(QStringLiteral("Philhealth"));
        lblPhilhealth[1]->setText(QLatin1Char(' ') + (TrimBlanks(core::ChartPhilHealthStatus) == QLatin1String("0")
                                                          ? QStringLiteral("NON-PHIC")
                                                          : QStringLiteral("WITH-PHIC")));
    }

    // Covers the call of Get_CanPenProc() below: if the chart was deleted during it, none of its
    // members may be touched afterwards.
    QPointer<frmFinal> self(this);
    pctMeter->show();
    pctMeter->raise();
    lblMeter->setEnabled(true);
    lblMeter->setVisible(true);
    Get_CanPenProc();
    if (!self)
        return;
    pctMeter->hide();
    modGlobals::LoadOtherInfo();
    // Comes before ApplyServiceAvailability(), which then closes single lists again. In the other
    // order the chart would open for orders before those lists had been judged.
    setAdmissionFound(true);
    ApplyServiceAvailability();
    tabSSTab1->setEnabled(true);
}

// Turns the admission's department flags into open or closed controls. A refused laboratory, x-ray
// or ultrasound closes its list, and one refusal among all the departments tested is enough to
// open the assessment button. With every flag set that button stays closed, as nothing is left to
// assess. Where the setting allows assessment without validation, the button is simply opened and
// the lists are left as they are.
void frmFinal::ApplyServiceAvailability()
{
    QPushButton *assessment = cmdNextPatient[11];
    if (modSettings::IsAllowClinicalAssessmentWithoutValidation) {
        assessment->setEnabled(true);
        return;
    }
    assessment->setEnabled(false);
    components::clsPatientSearch *search = components::PatientSearch.get();
    if (!search)
        return;
    // The header load has just read the admission.
    const components::clsAdmission &adm = search->Admission();
    // A refusal closes the list but leaves its search button alone, since a click there goes
    // through RunRequestGate(). If only OkeyLab is false, the laboratory list closes and the
    // assessment opens, while x-ray and ultrasound stay open.
    const auto list = [&](bool okey, ui::CheckListBox *box, QPushButton *more) {
        box->setEnabled(okey);
        if (okey)
            more->setEnabled(true);
        else
            assessment->setEnabled(true);
    };
    list(adm.OkeyLab, lstListLaboratory, cmdLabMore);
    list(adm.OkeyXray, lstListXray, cmdXrayMore);
    list(adm.OkeyUltra, lstListUltra, cmdUltraMore);
    if (adm.OkeyPH)
        cmdNextPatient[1]->setEnabled(true);
    else
        assessment->setEnabled(true);
    if (adm.OkeyCS)
        cmdNextPatient[2]->setEnabled(true);
    else
        assessment->setEnabled(true);
    for (bool okey : {adm.OkeyCT, adm.OkeyPT, adm.OkeyHS, adm.OkeyRTS, adm.OkeyNU}) {
        if (!okey)
            assessment->setEnabled(true);
    }
}

void frmFinal::onShowDoctor()
{
    QPointer<frmFinal> self(this);
    // This chart's own patient, whatever another road handed over before.
    core::DoctorsSMSMode = false;
    core::DoctorsIdNum = txtId->text();
    core::DoctorsPName = txtPatient->text();
    if (!core::OpenWindow(QStringLiteral("frmDoctors"))) {
        core::MsgBox(core::NotAvailableText(), core::vbInformation, QStringLiteral("Notification"));
        return;
    }
    if (!self || !m_loaded)
        return;
    try {
        components::clsPatientSearch *search = components::PatientSearch.get();
        if (!search)
            return;
        // The doctors window may have changed the doctors, so the admission is read again. The
        // same three boxes and the shared code are then set as in LoadPatientHeader().
        search->Admission().Refresh();
        const components::clsAdmission &adm = search->Admission();
        core::AttendingDoctor1Code = adm.AttendingDoctor1.Code;
        txtDoctor2->setText(adm.AttendingDoctor1.CompleteName);
        txtDoctor3->setText(adm.AttendingDoctor2.CompleteName);
        txtDoctor1->setText(adm.AdmittingDoctor.CompleteName);
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
    }
}

// ---------------------------------------------------------------------------
// Precautions

void frmFinal::checkPrecautions()
{
    const QString precautions = modGlobals::GetPrecautions(txtId->text());
    if (!m_loaded)
        return;
    // A timer already running is left alone, because starting it again would restart its interval.
    // When no precautions remain, the button gets its default palette back; otherwise it would
    // keep the last colour of the blinking.
    if (!TrimBlanks(precautions).isEmpty()) {
        if (!tmrBlinkPrecautions->isActive())
            tmrBlinkPrecautions->start();
    } else {
        tmrBlinkPrecautions->stop();
        cmdPrecautions->setPalette(QPalette());
        cmdPrecautions->setAutoFillBackground(false);
    }
}

void frmFinal::blinkPrecautions()
{
    QPalette palette = cmdPrecautions->palette();
    // Clamped to 0 to 11, so whatever the step holds, the index stays inside the 12 colours.
    palette.setColor(QPalette::Button, kBlink[qBound(0, int(PrecautionsBlinkStep), 11)]);
    cmdPrecautions->setAutoFillBackground(true);
    cmdPrecautions->setPalette(palette);
    // After 11 the step goes back to 0. The first and the last colour are equal, so the cycle
    // closes without a jump.
    PrecautionsBlinkStep = PrecautionsBlinkStep >= 11 ? 0 : qint16(PrecautionsBlinkStep + 1);
}

void frmFinal::onPrecautionsClick()
{
    QPointer<frmFinal> self(this);
    if (!core::OpenWindow(QStringLiteral("frmPrecautions")))
        core::MsgBox(core::NotAvailableText(), core::vbInformation, QStringLiteral("Notification"));
    // Precautions may have been entered or ended in that window; the blinking is settled now and
    // does not wait for the next minute.
    if (self && m_loaded)
        checkPrecautions();
}

// ---------------------------------------------------------------------------
// Initialisation: reports grid, grids, settings, exam lists

void frmFinal::Initialize()
{
    fillReportsGrid();
    core::ExamSpecimenCode = QStringLiteral("0");
    core::TransplantCode = QStringLiteral("0");
    core::DialysisCode = QStringLiteral("0");
    ResetOrdersGrid();
    ResetProfileGrid();
    // fillCatalogues() only adds lines, so each list is emptied first. The department lists
    // outlive a chart and Load() can run twice on one; without the clearing every exam would then
    // stand there double.
    for (const QString &name : chart::DepartmentExamListNames())
        chart::DepartmentExamList(name)->Clear();
    for (ui::CheckListBox *list : {lstListLaboratory, lstListXray, lstListUltra, lstListOthers})
        list->Clear();
    core::PendingExamMessageHead = QStringLiteral("The same exam had been requested at...");
    core::PendingExamMessageTail = QStringLiteral("   and it is pending.");
    fillCatalogues();
    fitOtherDepartments();
    if (modSettings::ClientCode == QLatin1String("BXO"))
        cmdNextPatient[12]->setEnabled(true);
    if (modSettings::NoRoomTransfer)
        cmdNextPatient[4]->setEnabled(false);
}

// Binds the report list and gives each row an icon in column 2. Headings and widths are set again
// after the binding, because the grid then shows the recordset's columns. The report type in
// column 1 has width 0: it stays out of sight but can be read from the row. Without any report the
// grid is disabled.
void frmFinal::fillReportsGrid()
{
    ui::FlexGrid *grid = mshflexReports;
    grid->Clear();
    grid->setCols(4);
    grid->setRows(2);
    grid->setTextMatrix(0, 1, QString());
    grid->setTextMatrix(0, 2, QStringLiteral("Report Name"));
    const int widths[4] = {0, 0, 350, 4800};
    const auto applyWidths = [&] {
        for (int c = 0; c < 4; ++c)
            grid->setColWidth(c, widths[c]);
    };
    applyWidths();
    try {
        const core::Recordset rs = chart::data::ReadReportList();
        if (rs.RecordCount() > 0) {
            grid->setDataSource(rs);
            grid->setTextMatrix(0, 1, QStringLiteral("ReportType"));
            grid->setTextMatrix(0, 2, QString());
            grid->setTextMatrix(0, 3, QStringLiteral("Report Name"));
            applyWidths();
            grid->setEnabled(true);
        } else {
            grid->setEnabled(false);
        }
    } catch (const std::exception &) {
        // A report list that cannot be read leaves the grid without rows.
        grid->setEnabled(false);
        return;
    }
    if (!grid->isEnabled())
        return;
    // The icons follow the rows' places in name order.
    const QStyle::StandardPixmap images[] = {QStyle::SP_FileIcon, QStyle::SP_FileDialogDetailedView,
                                             QStyle::SP_FileDialogInfoView, QStyle::SP_FileDialogContentsView,
                                             QStyle::SP_DialogSaveButton, QStyle::SP_DirIcon,
                                             QStyle::SP_DriveHDIcon, QStyle::SP_ComputerIcon};
    // i counts from 1 and wraps after the eighth picture, so 9 gives the first one again and a
    // long list never runs out of icons.
    const auto image = [&](int i) {
        return ui::StandardIcon(images[(i - 1) % int(std::size(images))]).pixmap(16, 16);
    };
    const auto over = [&](int top, int bottom) {
        QPixmap result = image(bottom);
        QPainter painter(&result);
        painter.drawPixmap(0, 0, image(top));
        return result;
    };
    // Rows 1, 2 and 5 take the picture of their own number, and rows 3 and 4 are two pictures laid
    // over each other. From row 6 on it is the next number: row 6 takes picture 7, and row 8 asks
    // for 9, which wraps to the first.
    for (int i = 1; i < grid->Rows(); ++i) {
        grid->setRowHeight(i, 280);
        QPixmap icon;
        if (i == 1 || i == 2 || i == 5)
            icon = image(i);
        else if (i == 3)
            icon = over(4, 3);
        else if (i == 4)
            icon = over(5, 6);
        else
            icon = image(i + 1);
        grid->setCellPicture(i, 2, icon);
    }
}

// Leaves the headings and one empty row, the form that hasUnsentOrders() and both removal methods
// count on. What was in the grid is lost without a question, so it belongs only where orders may
// be discarded.
void frmFinal::ResetOrdersGrid()
{
    ui::FlexGrid *grid = mshflexOrders;
    grid->Clear();
    grid->setUpdatesEnabled(false);
    grid->setRows(2);
    grid->setCols(20);
    grid->setFormatString(kOrdersFormat);
    // The format names 15 columns; the last five carry no heading (AM
    // pick-up, portable machine, reason, reader, and the row's schedule).
    grid->setCols(20);
    const int w = twipsWidth(grid);
    // A grid 9600 twips wide gives 738 for the thirteenth (738.46 before rounding) and so 1238 for
    // a narrow column.
    const int narrow = part(w, 13) + 500;
    grid->setColWidth(0, 1);
    grid->setColWidth(3, grid->ColWidth(0) + 4000);
    for (int c : {1, 2, 4})
        grid->setColWidth(c, narrow);
    // The settings are read again, so that the amount column follows the present IsShowAmount; at
    // width 0 it keeps its values out of sight.
    modSettings::LoadSettings();
    grid->setColWidth(5, modSettings::IsShowAmount ? narrow : 0);
    grid->setColWidth(6, narrow);
    grid->setColWidth(7, narrow);
    grid->setColWidth(8, part(w, 13) + 3000);
    // These columns carry data and no display. Among them are 9 to 11, from which
    // RemoveCurrentOrder() returns a line to its list.
    for (int c = 9; c <= 19; ++c)
        grid->setColWidth(c, 0);
    grid->setRowHeightMin(grid->RowHeight(1));
    grid->setUpdatesEnabled(true);
}

void frmFinal::ResetProfileGrid()
{
    ui::FlexGrid *grid = mshflexProfileList;
    grid->Clear();
    grid->setRows(2);
    grid->setCols(5);
    grid->setFormatString(kProfileFormat);
    const int widths[5] = {1, 700, 2000, 700, 2000};
    for (int c = 0; c < 5; ++c)
        grid->setColWidth(c, widths[c]);
}

// Goes once through the recordset of all catalogues and adds each row to the list of its own
// catalogue. Other departments are taken as they come. The rest need status "A", and laboratory,
// x-ray and ultrasound also need common "Y", which keeps the chart's own lists to the common
// exams.
void frmFinal::fillCatalogues()
{
    using chart::data::Catalogue;
    struct Source {
        Catalogue catalogue;
        ui::CheckListBox *list;
        const char *department;
        bool commonOnly;
    };
    // One entry per catalogue, with its target list and the department code that ExamLine()
    // receives. Laboratory and Others do not use that code, since their lines are made by
    // functions of their own. commonOnly marks the three catalogues that are filtered by the
    // common column.
    const Source sources[] = {
        {Catalogue::Laboratory, lstListLaboratory, "LB", true},
        {Catalogue::Xray, lstListXray, "XR", true},
        {Catalogue::Ultrasound, lstListUltra, "US", true},
        {Catalogue::Others, lstListOthers, "", false},
        {Catalogue::PT, chart::DepartmentExamList(QStringLiteral("lstListPT")), "PT", false},
        {Catalogue::CT, chart::DepartmentExamList(QStringLiteral("lstListCT")), "CT", false},
        {Catalogue::RTS, chart::DepartmentExamList(QStringLiteral("lstListRTS")), "PA", false},
        {Catalogue::Audio, chart::DepartmentExamList(QStringLiteral("lstListAudio")), "AU", false},
        {Catalogue::HS, chart::DepartmentExamList(QStringLiteral("lstListHS")), "HS", false},
        {Catalogue::Nuclear, chart::DepartmentExamList(QStringLiteral("lstListNuclear")), "NU", false},
        {Catalogue::Neuro, chart::DepartmentExamList(QStringLiteral("lstListNeuro")), "NE", false},
    };
    core::Recordset rs;
    try {
        rs = chart::data::ReadCatalogues();
    } catch (const std::exception &) {
        // Catalogues that cannot be read leave the lists empty.
        return;
    }
    // The columns by position, looked up once (a missing one throws as by name).
    const int catalogueField = rs.indexOf(QStringLiteral("catalogue"));
    const int descriptionField = rs.indexOf(QStringLiteral("Description"));
    const int codeField = rs.indexOf(QStringLiteral("Code"));
    const int statusField = rs.indexOf(QStringLiteral("Status"));
    const int sectionField = rs.indexOf(QStringLiteral("sectioncode"));
    const int commonField = rs.indexOf(QStringLiteral("Common"));
    for (; !rs.EOF_(); rs.MoveNext()) {
        try {
            const auto catalogue = Catalogue(rs.Fields(catalogueField).toInt());
            const auto found = std::find_if(std::begin(sources), std::end(sources),
                                            [catalogue](const Source &s) { return s.catalogue == catalogue; });
            // A catalogue number without an entry in sources is passed over, so a branch added to
            // the statement shows nothing until its entry is added here.
            if (found == std::end(sources))
                continue;
            const Source &source = *found;
            const QVariant description = rs.Fields(descriptionField).value();
            const QVariant code = rs.Fields(codeField).value();
            if (source.catalogue == Catalogue::Others) {
                source.list->AddItem(chart::DepartmentLine(description, code));
                continue;
            }
            if (rs.Fields(statusField).text() != QLatin1String("A"))
                continue;
            if (source.commonOnly && rs.Fields(commonField).text() != QLatin1String("Y"))
                continue;
            source.list->AddItem(source.catalogue == Catalogue::Laboratory
                                     ? chart::LaboratoryLine(description, rs.Fields(sectionField).value(), code)
                                     : chart::ExamLine(description, QString::fromLatin1(source.department), code));
        } catch (const std::exception &) {
            // A row whose values cannot be read is passed over.
        }
    }
}

// ---------------------------------------------------------------------------
// Orders grid

ui::CheckListBox *frmFinal::ExamList(const QString &name) const
{
    // The names are those kept in column 9 of the orders grid. The chart's four lists are answered
    // here, and any other name is looked for among the department lists; the caller has to allow
    // for null.
    if (name == QLatin1String("lstListLaboratory"))
        return lstListLaboratory;
    if (name == QLatin1String("lstListXray"))
        return lstListXray;
    if (name == QLatin1String("lstListUltra"))
        return lstListUltra;
    if (name == QLatin1String("lstListOthers"))
        return lstListOthers;
    return chart::DepartmentExamList(name);
}

// Gives the exam of a removed order back to the list it was picked from. A copy still in that list
// is taken out and a fresh line is added at the end of the work, so the exam stands there once and
// not twice. Lines of the other departments need no return, and an order without a known list
// changes nothing.
void frmFinal::returnLineToList(const QString &listName, const QString &line, const QString &index)
{
    if (listName == QLatin1String("lstListOthers"))
        return;
    ui::CheckListBox *list = ExamList(listName);
    if (!list)
        return;
    bool ok = false;
    int at = index.toInt(&ok);
    // The recorded place normally holds the line; should it not, the line is
    // looked up, so another exam's line is never taken out of the list.
    if (!ok || list->List(at) != line)
        at = list->IndexOf(line);
    if (at >= 0)
        list->RemoveItem(at);
    list->AddItem(line);
    list->update();
}

// Serves both the Delete button and a double-click on the grid; with the heading row or no row
// current it does nothing. List and profile grid are dealt with first, while the row still holds
// its texts. The last remaining row is blanked and not removed, which keeps one row below the
// headings.
void frmFinal::RemoveCurrentOrder()
{
    ui::FlexGrid *grid = mshflexOrders;
    const int r = grid->Row();
    if (r < 1 || r >= grid->Rows())
        return;
    returnLineToList(grid->TextMatrix(r, 9), grid->TextMatrix(r, 10), grid->TextMatrix(r, 11));
    modGlobals::RemoveExamFromGrid(TrimBlanks(grid->TextMatrix(r, 2)), mshflexProfileList->AsGrid());
    if (grid->Rows() == 2) {
        for (int c = 1; c < grid->Cols(); ++c)
            grid->setTextMatrix(1, c, QString());
    } else {
        grid->RemoveItem(r);
    }
}

// Takes its input from SelectedExamCode and SelectedExamDepartment, which must be set beforehand.
// The first matching row goes and the search ends. Unlike RemoveCurrentOrder() it returns nothing
// to an exam list and leaves the profile grid alone.
void frmFinal::RemoveOrderByExamCode()
{
    ui::FlexGrid *grid = mshflexOrders;
    const QString code = TrimBlanks(SelectedExamCode);
    const QString department = TrimBlanks(SelectedExamDepartment);
    for (int i = 1; i < grid->Rows(); ++i) {
        // The department too: a laboratory and an x-ray exam may share a code.
        if (TrimBlanks(grid->TextMatrix(i, 2)) != code || TrimBlanks(grid->TextMatrix(i, 1)) != department)
            continue;
        if (grid->Rows() > 2) {
            grid->RemoveItem(i);
        } else {
            for (int c = 1; c < grid->Cols(); ++c)
                grid->setTextMatrix(1, c, QString());
        }
        return;
    }
}

// Question and answer both pass through members: SelectedExamCode is set before the call and
// ExamAlreadyOrdered is read after it. The answer is reset first, so one from an earlier call
// cannot remain.
void frmFinal::IsExamInOrders()
{
    ExamAlreadyOrdered = false;
    const QString code = TrimBlanks(SelectedExamCode);
    for (int i = 1; i < mshflexOrders->Rows(); ++i) {
        if (TrimBlanks(mshflexOrders->TextMatrix(i, 2)) == code) {
            ExamAlreadyOrdered = true;
            return;
        }
    }
}

// ---------------------------------------------------------------------------
// Request lists

void frmFinal::resetRequestGrid(int index, int cols, bool pendingReload)
{
    // Empties one request grid down to its headings and a blank row. It has to run before each
    // filling, because bindPendingRequests() keeps the headings and widths set here.
    ui::FlexGrid *grid = mshflexProcessed[index];
    grid->Clear();
    grid->setRows(2);
    grid->setCols(cols);
    const int w = twipsWidth(grid);
    grid->setColWidth(0, 1);
    const int col0 = grid->ColWidth(0);
    // The position in the array is the column number. With pendingReload the process and result
    // columns, 7 to 10, get width 0, and the code column gains 200 twips.
    const int widths[12] = {1,
                            col0 + 3000,
                            part(w, 13),
                            part(w, 13),
                            col0 + 2000,
                            part(w, 13) + (pendingReload ? 200 : 0),
                            part(w, 5),
                            pendingReload ? 0 : col0 + 2000,
                            pendingReload ? 0 : part(w, 5),
                            pendingReload ? 0 : col0 + 2000,
                            pendingReload ? 0 : part(w, 5),
                            col0 + 3000};
    for (int c = 1; c < 12; ++c)
        grid->setColWidth(c, widths[c]);
    // Only the pending grid is made with 13 columns; the heading loop below stops at 11, so this
    // one gets no heading here.
    if (cols > 12)
        grid->setColWidth(12, 1000);
    for (int c = 1; c <= 11; ++c)
        grid->setTextMatrix(0, c, QString::fromLatin1(kRequestHeadings[c - 1]));
}

// The callers pass "1" for processed requests, "2" for pending ones and "3" for exams with
// results. Without a request service the answer is an empty recordset, and the grids then show no
// rows.
core::Recordset frmFinal::requests(const QString &kind) const
{
    if (!components::RequestService)
        return {};
    return components::RequestService->GetRequests(core::Db().ConnectionString(), txtId->text(), kind);
}

// Copies the requests of one kind into a grid, cell by cell, and moves the progress meter along.
// Without rows the grid gets a shorter set of headings and one blank line and is disabled, so a
// double-click there meets no empty request.
void frmFinal::placeRequests(int index, const QString &kind)
{
    ui::FlexGrid *grid = mshflexProcessed[index];
    core::Recordset rs = requests(kind);
    if (rs.RecordCount() == 0) {
        grid->setFormatString(QStringLiteral(" |<ITEM DESCRIPTION") + QString(37, QLatin1Char(' ')) +
                              QStringLiteral("|QTY|DEPT|<DATE/TIME") + QString(21, QLatin1Char(' ')) +
                              QStringLiteral("|<Code"));
        grid->setRows(2);
        grid->setEnabled(false);
        return;
    }
    const int count = rs.RecordCount();
    // The columns by position, looked up once (a missing one throws as by name).
    int fields[11];
    for (int c = 1; c <= 11; ++c)
        fields[c - 1] = rs.indexOf(QString::fromLatin1(kRequestFields[c - 1]));
    // The grid grows once and is painted once: a row added or a cell painted
    // at a time makes a long list slow.
    const bool redraw = grid->Redraw();
    grid->setRedraw(false);
    // One row more than there are requests, for the headings; the requests start at row 1.
    grid->setRows(count + 1);
    // The meter paints itself at once on every change: it moves at most once a
    // screen frame (a screen shows no more), and ends full.
    QElapsedTimer sinceMeter;
    sinceMeter.start();
    for (int n = 1; !rs.EOF_(); ++n, rs.MoveNext()) {
        if (n == count || sinceMeter.elapsed() >= 16) {
            // With 200 requests, row 50 gives 50 / 200 * 100 = 25. The division is made in double,
            // since whole numbers would give 0 until the last row.
            ProgressBarMeter->setValue(int(double(n) / count * 100));
            sinceMeter.restart();
        }
        for (int c = 1; c <= 11; ++c)
            grid->setTextMatrix(n, c, rs.Fields(fields[c - 1]).text());
    }
    // The state found at the start is put back and not simply switched on, so a caller that had
    // painting off keeps it off.
    grid->setRedraw(redraw);
    grid->setEnabled(true);
}

// Hands the whole recordset to the grid, where placeRequests() copies cells. resetRequestGrid(1,
// ...) must have run before. Without rows the grid is disabled, and it is enabled again as soon as
// a later call finds some.
void frmFinal::bindPendingRequests()
{
    core::Db().CursorLocation = 3;
    ui::FlexGrid *grid = mshflexProcessed[1];
    const core::Recordset rs = requests(QStringLiteral("2"));
    if (rs.RecordCount() == 0) {
        grid->setRows(2);
        grid->setEnabled(false);
        return;
    }
    // The headings set by the reset name the returned columns.
    grid->setDataSource(rs, ui::FlexGrid::Headings::Keep);
    grid->setEnabled(true);
}

// Reads only the pending grid again and leaves the other lists as they are. The process and result
// columns are hidden after this call, until Get_CanPenProc() resets the grid with them.
void frmFinal::Reload_PendingRequests()
{
    resetRequestGrid(1, 13, true);
    bindPendingRequests();
}

// Refreshes the three request grids and the assessment list for the admission in txtId. All three
// grids are reset before the first read, so if a read throws, none of them goes on showing old
// requests. Errors are left to the callers, onTimer1() and the Refresh button, which show them.
void frmFinal::Get_CanPenProc()
{
    resetRequestGrid(0, 12, false);
    resetRequestGrid(1, 13, false);
    resetRequestGrid(2, 12, false);
    bindPendingRequests();
    placeRequests(0, QStringLiteral("1"));
    placeRequests(2, QStringLiteral("3"));

    ui::FlexGrid *list = mshflexList;
    list->Clear();
    list->setRows(2);
    list->setCols(12);
    // Columns at width 0 keep their values for code that reads the row. Column 5 is shown only
    // where the station shows amounts.
    const int widths[12] = {1, 0, 0, 1000, 0, modSettings::IsShowAmount ? 3000 : 0, 0, 0, 2500, 1000, 0, 1000};
    for (int c = 0; c < 12; ++c)
        list->setColWidth(c, widths[c]);
    const core::Recordset assessments = chart::data::ReadAssessments(txtId->text());
    list->setDataSource(assessments);
    if (assessments.RecordCount() == 0) {
        txtMessage->show();
    } else {
        txtMessage->hide();
        list->setRow(1);
    }
}

// Index 0 is the button for the current station and passes its code to the report; index 1 is the
// one for all stations. The window title follows the same choice.
void frmFinal::openPendingRequestsReport(int index)
{
    try {
        modGlobals::OpenReport(QCoreApplication::applicationDirPath() +
                                   QStringLiteral("\\Reports\\List_Of_All_PendingRequest_ByAll_Station.Rpt"),
                               {index == 0 ? core::StationCode : QString()});
        modGlobals::ShowReport(false,
                               index == 0 ? QStringLiteral("List of All Pending Requests By Station")
                                          : QStringLiteral("List of All Pending Requests By All Station"),
                               false, false);
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
    }
}
