/*
 * Builds the three-page discharge dialog and moves it through its reset and its load. The
 * constructor creates the controls, with a few of them depending on whether the window is the
 * newer or the older one, and wires their signals last, once the pages exist. After that Load runs
 * InitializeSheet and, in patient mode, validates the admission, fills the header, reads the
 * server date and loads the saved sheet; in list mode it loads the patient list instead. The
 * m_resetting flag keeps the tab handler quiet during a reset, and m_openFailed keeps Load from
 * repeating steps that have already failed. The save labels are switched as two sets, draft or
 * print, so code that changes the mode has to apply a set afterwards.
 */
#include "dischargesheets/DischargeSheetWindow.h"

#include "components/clsCodeSearch.h"
#include "components/clsPatientSearch.h"
#include "core/ChartHandOver.h"
#include "core/FormRegistry.h"
#include "core/Globals.h"
#include "core/LegacyValues.h"
#include "core/Trim.h"
#include "core/Twips.h"
#include "core/clsParameters.h"
#include "core/modGlobals.h"
#include "ui/CaptionFit.h"
#include "ui/FlexGrid.h"
#include "ui/ImageButton.h"
#include "ui/PatientBanner.h"
#include "ui/TabControl.h"

#include <QAction>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTextEdit>

namespace dischargesheets {

using core::PxRect;

namespace {

// Sizes and positions here are in twips; PxRect and PxSize turn them into pixels, so a raw number
// must not be passed straight to setGeometry.
constexpr int kWidth = 15300;
constexpr int kHeight = 11580;
constexpr int kTabTop = 600;
// The instruction area of tab 1: both frames at their tallest, or the
// newer window's inner tabs.
constexpr int kAreaLeft = 120, kAreaTop = 2220, kAreaWidth = 14760, kAreaHeight = 6675;
// The instruction area ends at 2220 + 6675 = 8895, so the follow-up row at 9000 clears it by 105.
// A taller area needs this row and the action row moved down too.
constexpr int kFollowUpTop = 9000;
constexpr int kActionTop = 9480;
// The plan frame on tab 2 ends at 1410 + 7650 = 9060, which is why its action row can sit higher
// than the one on tab 1.
constexpr int kPlanActionTop = 9180;

// Each colour is used for both the legend square and its caption, so the two stay matched.
const QColor kDischargedColor(192, 64, 0);
const QColor kForDischargeColor(0, 128, 0);

// Gives control array elements their object names, for example "lblExit" and 2 become
// "lblExit(2)".
QString indexed(const char *name, int index)
{
    return QString::fromLatin1(name) + QLatin1Char('(') + QString::number(index) + QLatin1Char(')');
}

QLabel *label(QWidget *parent, const QString &text, int left, int top, int width)
{
    auto *l = new QLabel(text, parent);
    l->setGeometry(PxRect(left, top, width, 255));
    return l;
}

QLineEdit *lockedBox(QWidget *parent, const char *name, int left, int top, int width)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(PxRect(left, top, width, 315));
    box->setReadOnly(true);
    return box;
}

// Starts from a locked box and unlocks it, so both kinds keep the same height and naming.
QLineEdit *entryBox(QWidget *parent, const char *name, int left, int top, int width)
{
    QLineEdit *box = lockedBox(parent, name, left, top, width);
    box->setReadOnly(false);
    return box;
}

QGroupBox *frame(QWidget *parent, const char *name, const QString &caption, const QRect &at)
{
    auto *f = new QGroupBox(caption, parent);
    f->setObjectName(QString::fromLatin1(name));
    f->setGeometry(at);
    return f;
}

QPlainTextEdit *planBox(QWidget *parent, const char *name, const QRect &at)
{
    auto *box = new QPlainTextEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(at);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves to the next control instead of putting a tab character into the text.
    box->setTabChangesFocus(true);
    return box;
}

QTextEdit *sheetBox(QWidget *parent, const char *name, const QRect &at)
{
    auto *box = new QTextEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    // Pasted text loses its formatting, so the box holds plain text only.
    box->setAcceptRichText(false);
    box->setTabChangesFocus(true);
    box->setGeometry(at);
    return box;
}

// Shows the date alone, although the value underneath also has a time that the user does not see.
QDateTimeEdit *dateTimePicker(QWidget *parent, const char *name, int left, int top, int width)
{
    auto *picker = new QDateTimeEdit(parent);
    picker->setObjectName(QString::fromLatin1(name));
    picker->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    picker->setCalendarPopup(true);
    picker->setGeometry(PxRect(left, top, width, 315));
    return picker;
}

QPushButton *button(QWidget *parent, const char *name, const QString &caption, const QRect &at)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setGeometry(at);
    // Inside a QDialog a push button is auto-default unless told otherwise, and Enter in a line
    // edit could then press it.
    b->setAutoDefault(false);
    return b;
}

QLabel *square(QWidget *parent, const char *name, const QColor &color, int left, int top)
{
    auto *shape = new QLabel(parent);
    shape->setObjectName(QString::fromLatin1(name));
    shape->setGeometry(PxRect(left, top, 240, 240));
    shape->setStyleSheet(QStringLiteral("background: %1; border: 1px solid black;").arg(color.name()));
    return shape;
}

QLabel *coloured(QLabel *l, const char *name, const QColor &color)
{
    l->setObjectName(QString::fromLatin1(name));
    l->setStyleSheet(QStringLiteral("color: %1;").arg(color.name()));
    return l;
}

// Trailing blanks removed; leading blanks stay.
QString rightTrimmed(const QString &text)
{
    // Counts back over spaces only; tabs and other white space at the end stay. A text of nothing
    // but spaces gives an empty string.
    qsizetype last = text.size();
    while (last > 0 && text.at(last - 1) == QLatin1Char(' '))
        --last;
    return text.left(last);
}

// Treats an invalid date and core::ZeroDate alike as "no date".
bool isZero(const QDateTime &value)
{
    return !value.isValid() || value == core::ZeroDate();
}

// A missing date becomes an empty string, so a patient not yet discharged shows blank discharge
// boxes rather than a placeholder date.
QString dateText(const QDateTime &value, const char *pattern)
{
    return isZero(value) ? QString() : legacy::FormatDate(value, QString::fromLatin1(pattern));
}

} // namespace

// The order matters: the pages are created first, then filled, then given their action labels, and
// only then are the tab signal and the event filter connected. The filter uses ExitButton, which
// buildActionLabels sets.
DischargeSheetWindow::DischargeSheetWindow(const QString &name, bool newer, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_newer(newer)
{
    core::RegisterForm(this);
    setObjectName(name);
    setModal(true);
    resize(core::PxSize(kWidth, kHeight));

    lblTitle = new QLabel(QStringLiteral("Discharge Instructions & Medications Sheet / Home Care Plan"), this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    QFont heading = lblTitle->font();
    heading.setBold(true);
    heading.setPointSize(heading.pointSize() + 3);
    lblTitle->setFont(heading);
    lblTitle->setStyleSheet(QStringLiteral("color: #000080;"));
    lblTitle->setGeometry(PxRect(150, 90, 8400, 420));

    const ui::PatientBanner banner = ui::AddPatientBanner(this, PxRect(8700, 120, 360, 360), PxRect(9150, 135, 5400, 330));
    imgPatient = banner.image;
    lblPatient = banner.caption;
    imgLegend[1] = ui::AddCloseImage(this, QStringLiteral("Close"), PxRect(kWidth - 480, 150, 300, 300),
                                     [this] { imgLegend_Click(1); });

    mnuPop = new QMenu(QStringLiteral("PopMenu"), this);
    mnuPop->setObjectName(QStringLiteral("mnuPop"));
    mnuSuggestions[0] = mnuPop->addAction(QStringLiteral("Suggestions"));
    mnuSuggestions[0]->setObjectName(QStringLiteral("mnuSuggestions(0)"));

    tabDcr = new ui::TabControl(this);
    tabDcr->setObjectName(QStringLiteral("tabDcr"));
    tabDcr->setGeometry(PxRect(90, kTabTop, kWidth - 180, kHeight - kTabTop - 90));
    m_listPage = new QWidget;
    m_listPage->setObjectName(QStringLiteral("tabDcrList"));
    m_entryPage = new QWidget;
    m_entryPage->setObjectName(QStringLiteral("tabDcrEntry"));
    m_homeCarePage = new QWidget;
    m_homeCarePage->setObjectName(QStringLiteral("tabDcrHomeCare"));
    tabDcr->addTab(m_listPage, QStringLiteral("List of Patients for Discharge or Discharged Today"));
    tabDcr->addTab(m_entryPage, QStringLiteral("Discharge Instructions && Medications Sheet Entry"));
    tabDcr->addTab(m_homeCarePage, QStringLiteral("Home Care Plan"));
    buildListPage();
    buildEntryPage();
    buildHomeCarePage();
    buildActionLabels();
    // Connected after the pages are filled, so tabDcr_Click cannot meet a half-built window. While
    // m_resetting is set, tab changes are ignored, because InitializeSheet switches tabs itself.
    connect(tabDcr, &ui::TabControl::Click, this, [this](int previous) {
        if (!m_resetting)
            tabDcr_Click(previous);
    });
    // The mouse over the tab control's own surface gives the tab-1 buttons
    // their normal look again.
    for (QWidget *surface : {static_cast<QWidget *>(tabDcr), m_listPage, m_entryPage, m_homeCarePage}) {
        // Without mouse tracking Qt sends move events only while a button is held, and the hover
        // look would not be cleared by plain movement.
        surface->setMouseTracking(true);
        surface->installEventFilter(this);
    }

    SetUpPlanSearch();
    // Runs once all captions exist; the window is then fixed at its size, since the layout is made
    // of absolute positions.
    ui::FitCaptions(this);
    setFixedSize(size());
}

DischargeSheetWindow::~DischargeSheetWindow() = default;

void DischargeSheetWindow::buildListPage()
{
    QWidget *page = m_listPage;
    mshFlexDcrList = new ui::FlexGrid(page);
    mshFlexDcrList->setObjectName(QStringLiteral("mshFlexDcrList"));
    // The list is for choosing a patient, so its cells cannot be edited in place.
    mshFlexDcrList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    mshFlexDcrList->setGeometry(PxRect(120, 120, 14760, 8700));
    connect(mshFlexDcrList, &ui::FlexGrid::DblClick, this, &DischargeSheetWindow::mshFlexDcrList_DblClick);
    connect(mshFlexDcrList, &ui::FlexGrid::EnterCell, this, &DischargeSheetWindow::mshFlexDcrList_EnterCell);

    lblLegend = label(page, QStringLiteral("LEGEND:"), 120, 9030, 900);
    lblLegend->setObjectName(QStringLiteral("lblLegend"));
    shpDischarged = square(page, "shpDischarged", kDischargedColor, 1080, 9038);
    lblDischarged = coloured(label(page, QStringLiteral("Discharged Patient(s)"), 1410, 9030, 2250), "lblDischarged",
                             kDischargedColor);
    shpForDischarge = square(page, "shpForDischarge", kForDischargeColor, 3780, 9038);
    lblForDischarge =
        coloured(label(page, QStringLiteral("For Discharge"), 4110, 9030, 1650), "lblForDischarge", kForDischargeColor);
    cmdRefreshList = button(page, "cmdRefreshList", QStringLiteral("Refresh List"), PxRect(13200, 8970, 1680, 390));
    connect(cmdRefreshList, &QPushButton::clicked, this, &DischargeSheetWindow::cmdRefreshList_Click);
}

// Builds the patient header, then either the newer window's inner tabs or the older window's
// frames, then the follow-up row. The controls of the other variant stay null, so code shared by
// both has to check m_newer or the pointer before using them.
void DischargeSheetWindow::buildEntryPage()
{
    QWidget *page = m_entryPage;
    fraPatientInfo = frame(page, "fraPatientInfo", QStringLiteral("Patient Information"), PxRect(120, 90, 14760, 2040));
    QWidget *f = fraPatientInfo;
    label(f, QStringLiteral("Admission No."), 150, 330, 1500);
    txtIDnum = lockedBox(f, "txtIDnum", 1680, 300, 1500);
    label(f, QStringLiteral("Admission Date"), 3330, 330, 1500);
    txtADMDate = lockedBox(f, "txtADMDate", 4860, 300, 2700);
    label(f, QStringLiteral("Admission Time"), 7710, 330, 1500);
    txtADMTime = lockedBox(f, "txtADMTime", 9240, 300, 1500);
    label(f, QStringLiteral("Sex"), 10890, 330, 600);
    txtSex = lockedBox(f, "txtSex", 11520, 300, 1200);
    label(f, QStringLiteral("Age"), 12870, 330, 600);
    txtAge = lockedBox(f, "txtAge", 13500, 300, 1140);
    label(f, QStringLiteral("Discharge Date"), 3330, 750, 1500);
    txtDcrDate = lockedBox(f, "txtDcrDate", 4860, 720, 2700);
    label(f, QStringLiteral("Discharge Time"), 7710, 750, 1500);
    txtDcrTime = lockedBox(f, "txtDcrTime", 9240, 720, 1500);
    label(f, QStringLiteral("Civil Status"), 10890, 750, 1260);
    txtCS = lockedBox(f, "txtCS", 12180, 720, 2460);
    label(f, QStringLiteral("Attending Physician(s)"), 150, 1200, 2100);
    txtDoctors = lockedBox(f, "txtDoctors", 2280, 1170, 5280);
    label(f, QStringLiteral("Final Diagnosis"), 7710, 1200, 1500);
    txtFinalDiagnosis = new QPlainTextEdit(f);
    txtFinalDiagnosis->setObjectName(QStringLiteral("txtFinalDiagnosis"));
    txtFinalDiagnosis->setReadOnly(true);
    txtFinalDiagnosis->setTabChangesFocus(true);
    txtFinalDiagnosis->setGeometry(PxRect(9240, 1140, 5400, 780));

    if (m_newer) {
        SSTab2 = new ui::TabControl(page);
        SSTab2->setObjectName(QStringLiteral("SSTab2"));
        SSTab2->setGeometry(PxRect(kAreaLeft, kAreaTop, kAreaWidth, kAreaHeight));
        auto *special = new QWidget;
        special->setObjectName(QStringLiteral("SSTab2Special"));
        auto *medications = new QWidget;
        medications->setObjectName(QStringLiteral("SSTab2Medications"));
        SSTab2->addTab(special, QStringLiteral("SPECIAL INSTRUCTIONS"));
        SSTab2->addTab(medications, QStringLiteral("DISCHARGE MEDICATIONS"));
        txtDCRInstructions = sheetBox(special, "txtDCRInstructions", PxRect(90, 90, kAreaWidth - 300, kAreaHeight - 660));
        grdDrugs = new ui::FlexGrid(medications);
        grdDrugs->setObjectName(QStringLiteral("grdDrugs"));
        grdDrugs->setGeometry(PxRect(90, 90, kAreaWidth - 300, kAreaHeight - 660));
        cmdFind = button(medications, "cmdFind", QStringLiteral("..."), PxRect(8000, 400, 300, 285));
        cmdFind->hide();
        connect(cmdFind, &QPushButton::clicked, this, &DischargeSheetWindow::cmdFind_Click);
        connect(SSTab2, &ui::TabControl::Click, this, [this](int) {
            // Index 1 is the medications page; opening it calls PutTextBox for column 1, row 1.
            if (SSTab2->Tab() == 1)
                PutTextBox(1, 1);
        });
        // Called after grdDrugs and cmdFind have been created, as the grid's set-up belongs to
        // those controls.
        SetUpMedicationGrid();
    } else {
        // The designed heights leave room for "Other Instructions" below.
        const int framesHeight = kAreaHeight - 2340;
        fraDCRInstructions = frame(page, "fraDCRInstructions", QStringLiteral("Discharge Instructions"),
                                   PxRect(kAreaLeft, kAreaTop, 7320, framesHeight));
        txtDCRInstructions = sheetBox(fraDCRInstructions, "txtDCRInstructions", PxRect(120, 270, 7080, framesHeight - 390));
        fraDCRMedications = frame(page, "fraDCRMedications", QStringLiteral("Discharge Medications"),
                                  PxRect(kAreaLeft + 7440, kAreaTop, 7320, framesHeight));
        txtDCRMedications = sheetBox(fraDCRMedications, "txtDCRMedications", PxRect(120, 270, 7080, framesHeight - 390));
        fraDCROtherInstructions = frame(page, "fraDCROtherInstructions", QStringLiteral("Other Instructions"),
                                        PxRect(kAreaLeft, kAreaTop + framesHeight + 120, kAreaWidth, 2220));
        txtDCROtherInsrtuctions =
            sheetBox(fraDCROtherInstructions, "txtDCROtherInsrtuctions", PxRect(120, 270, kAreaWidth - 240, 1830));
        // Starts hidden, but its space stays reserved, so showing it needs no new layout.
        fraDCROtherInstructions->hide();
        SetUpSpellChecking();
    }

    lblCheckUp = label(page, m_newer ? QStringLiteral("Follow-up/Check-up with") : QStringLiteral("Follow-up/Check-up With"),
                       120, kFollowUpTop + 30, 2340);
    lblCheckUp->setObjectName(QStringLiteral("lblCheckUp"));
    txtCheckUp = entryBox(page, "txtCheckUp", 2520, kFollowUpTop, 5400);
    lblCheckInOn = label(page, QStringLiteral("On/In"), 8520, kFollowUpTop + 30, 660);
    lblCheckInOn->setObjectName(QStringLiteral("lblCheckInOn"));
    // The newer window takes the follow-up as a real date and adds a doctor search and a diet box;
    // the older one has a free-text box for the "On/In" part.
    if (m_newer) {
        cmdSearchDoctor = button(page, "cmdSearchDoctor", QStringLiteral("..."), PxRect(7950, kFollowUpTop, 435, 315));
        connect(cmdSearchDoctor, &QPushButton::clicked, this, &DischargeSheetWindow::cmdSearchDoctor_Click);
        dtpFollowUp = dateTimePicker(page, "dtpFollowUp", 9240, kFollowUpTop, 2700);
        lblDiet = label(page, QStringLiteral("Diet:"), 120, kFollowUpTop + 450, 600);
        lblDiet->setObjectName(QStringLiteral("lblDiet"));
        txtDiet = entryBox(page, "txtDiet", 2520, kFollowUpTop + 420, 5400);
        // Lets eventFilter turn Enter in this box into a doctor search. The older window installs
        // no filter here, so Enter does not search there.
        txtCheckUp->installEventFilter(this);
    } else {
        txtCheckInOn = entryBox(page, "txtCheckInOn", 9240, kFollowUpTop, 2700);
    }
}

// Builds the plan page, which is the same for both windows: a short patient header, the search
// row, and two inner tabs holding the plan texts and the follow-up details.
void DischargeSheetWindow::buildHomeCarePage()
{
    QWidget *page = m_homeCarePage;
    fraPatientInfo2 =
        frame(page, "fraPatientInfo2", QStringLiteral("Patient Information"), PxRect(120, 90, 14760, 1200));
    QWidget *f = fraPatientInfo2;
    label(f, QStringLiteral("Patient Name"), 150, 330, 1400);
    txtName = lockedBox(f, "txtName", 1600, 300, 5000);
    label(f, QStringLiteral("Attending Physician(s)"), 6750, 330, 2100);
    txtPhysician = lockedBox(f, "txtPhysician", 8900, 300, 5700);
    label(f, QStringLiteral("Age"), 150, 750, 1400);
    txtAge2 = lockedBox(f, "txtAge2", 1600, 720, 1500);
    label(f, QStringLiteral("Admission No."), 3300, 750, 1500);
    txtAdmNum = lockedBox(f, "txtAdmNum", 4850, 720, 1750);
    label(f, QStringLiteral("Date"), 6750, 750, 700);
    dtpOrder = new QDateEdit(f);
    dtpOrder->setObjectName(QStringLiteral("dtpOrder"));
    dtpOrder->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    dtpOrder->setCalendarPopup(true);
    dtpOrder->setGeometry(PxRect(8900, 720, 1800, 315));

    fraHomeCarePlan = frame(page, "fraHomeCarePlan", QStringLiteral("Home Care Plan"), PxRect(120, 1410, 14760, 7650));
    f = fraHomeCarePlan;
    lblSearch = label(f, QStringLiteral("Search Home Care Plan"), 150, 330, 2400);
    lblSearch->setObjectName(QStringLiteral("lblSearch"));
    txtSearch = entryBox(f, "txtSearch", 2600, 300, 8000);
    txtDescID = lockedBox(f, "txtDescID", 10700, 300, 1500);
    // Created and named like the other boxes but kept out of sight; it lies beside the search box.
    txtDescID->hide();
    SSTab1 = new ui::TabControl(f);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    SSTab1->setGeometry(PxRect(120, 720, 14520, 6810));
    auto *instructions = new QWidget;
    instructions->setObjectName(QStringLiteral("SSTab1Instructions"));
    auto *others = new QWidget;
    others->setObjectName(QStringLiteral("SSTab1Others"));
    SSTab1->addTab(instructions, QStringLiteral("Instructions"));
    SSTab1->addTab(others, QStringLiteral("Others"));

    // Creates a frame with a text box filling it, returns the box and hands the frame back through
    // frameOut. The frame's size is already in pixels, so it goes back to twips before the margins
    // come off: a frame of 7140 by 2940 gets a box of about 6900 by 2550.
    const auto planFrame = [](QWidget *on, const char *frameName, const QString &caption, const char *boxName,
                              const QRect &at, QGroupBox *&frameOut) {
        frameOut = frame(on, frameName, caption, at);
        return planBox(frameOut, boxName, PxRect(120, 270, core::Twips(at.width()) - 240, core::Twips(at.height()) - 390));
    };
    txtActivityLevel = planFrame(instructions, "fraActivityLevel", QStringLiteral("Activity Level"), "txtActivityLevel",
                                 PxRect(60, 60, 7140, 2940), fraActivityLevel);
    txtDietInstructions = planFrame(instructions, "fraDietInstructions", QStringLiteral("Diet Instructions"),
                                    "txtDietInstructions", PxRect(7260, 60, 7140, 2940), fraDietInstructions);
    txtConsideration = planFrame(instructions, "fraConsideration", QStringLiteral("Other Considerations"),
                                 "txtConsideration", PxRect(60, 3060, 7140, 2940), fraConsideration);
    txtObserve = planFrame(instructions, "fraObserve", QStringLiteral("What To Observe"), "txtObserve",
                           PxRect(7260, 3060, 7140, 2940), fraObserve);
    txtTreatments = planFrame(others, "fraTreatments", QStringLiteral("Treatments"), "txtTreatments",
                              PxRect(60, 60, 14340, 3600), fraTreatments);

    fraFollowUp = frame(others, "fraFollowUp", QStringLiteral("Follow-Up Information"), PxRect(60, 3780, 14340, 2040));
    f = fraFollowUp;
    label(f, QStringLiteral("Follow-up/Check-up With"), 120, 330, 2340);
    txtDoc = entryBox(f, "txtDoc", 2520, 300, 6000);
    // Enter in this box starts a doctor search through eventFilter, in both windows.
    txtDoc->installEventFilter(this);
    cmdShowdoctor = button(f, "cmdShowdoctor", QStringLiteral("..."), PxRect(8550, 300, 435, 315));
    connect(cmdShowdoctor, &QPushButton::clicked, this, &DischargeSheetWindow::cmdShowdoctor_Click);
    label(f, QStringLiteral("On/In"), 9150, 330, 700);
    dtDocDate = dateTimePicker(f, "dtDocDate", 9900, 300, 2400);
    label(f, QStringLiteral("Received By:"), 120, 750, 2340);
    txtReceivedBy = entryBox(f, "txtReceivedBy", 2520, 720, 6000);
    label(f, QStringLiteral("Date"), 9150, 750, 700);
    dtReceivedDate = dateTimePicker(f, "dtReceivedDate", 9900, 720, 2400);
    label(f, QStringLiteral("Parent/Guardian:"), 120, 1170, 2340);
    txtGuardian = entryBox(f, "txtGuardian", 2520, 1140, 6000);
    label(f, QStringLiteral("Discharge Nurse"), 120, 1590, 2340);
    txtDiscNurse = entryBox(f, "txtDiscNurse", 2520, 1560, 6000);
}

// Builds the six action labels from two tables and stores the button, picture and caption of each
// under its own number, so that the label sets can later show or hide picture and caption
// separately.
void DischargeSheetWindow::buildActionLabels()
{
    // Caption, picture and place of each label; "Save & Print" and the
    // draft label share a place, only one of them showing at a time.
    struct Action {
        const char *name;
        // Position in ExitButton or HomeCareButton, and the number given to the click handler.
        int index;
        // Position in imgOption, which the two tabs share, so it often differs from index: "Save
        // as Draft" is lblExit(2) but imgOption(4).
        int image;
        const char *caption;
        int left;
    };
    const Action exits[3] = {{"lblExit", 0, 0, "Close", 13500},
                             {"lblExit", 1, 1, "Save & Print", 12000},
                             {"lblExit", 2, 4, "Save as Draft", 12000}};
    const Action plans[3] = {{"lblHomeCare", 0, 3, "Close", 13500},
                             {"lblHomeCare", 1, 2, "Save & Print", 12000},
                             {"lblHomeCare", 2, 5, "Save As Draft", 12000}};
    for (const Action &a : exits) {
        ExitButton[a.index] = ui::AddImageButton(m_entryPage, indexed("imgOption", a.image), indexed(a.name, a.index),
                                                 QString::fromLatin1(a.caption), a.left, kActionTop);
        imgOption[a.image] = ExitButton[a.index]->Image();
        lblExit[a.index] = ExitButton[a.index]->Caption();
        // The index is copied into the lambda, because the loop's reference to the table row is
        // gone by the time a click arrives.
        connect(ExitButton[a.index], &ui::ImageButton::Click, this, [this, i = a.index] { lblExit_Click(i); });
    }
    // Only "Close" and "Save & Print" of tab 1 light up under the mouse.
    ExitButton[2]->setHoverLook(false);
    for (const Action &a : plans) {
        HomeCareButton[a.index] = ui::AddImageButton(m_homeCarePage, indexed("imgOption", a.image),
                                                     indexed(a.name, a.index), QString::fromLatin1(a.caption), a.left,
                                                     kPlanActionTop);
        HomeCareButton[a.index]->setHoverLook(false);
        imgOption[a.image] = HomeCareButton[a.index]->Image();
        lblHomeCare[a.index] = HomeCareButton[a.index]->Caption();
        connect(HomeCareButton[a.index], &ui::ImageButton::Click, this, [this, i = a.index] { lblHomeCare_Click(i); });
    }
    // Must follow both loops, since it touches elements 1 and 2 of each button array. Until a set
    // is applied, the labels sharing a place would overlap.
    ApplyDraftSet();
}

QRect DischargeSheetWindow::InstructionArea()
{
    return PxRect(kAreaLeft, kAreaTop, kAreaWidth, kAreaHeight);
}

// Shows element 2 and hides element 1 on both tabs; element 0, "Close", is left alone. On tab 1
// SheetSavable also has a say: after a failed sheet load neither save label appears there, while
// the plan's label on tab 2 still does.
void DischargeSheetWindow::ApplyDraftSet()
{
    for (int i : {1, 2}) {
        const bool shown = i == 2;
        lblExit[i]->setVisible(shown && SheetSavable());
        ExitButton[i]->Image()->setVisible(shown && SheetSavable());
        lblHomeCare[i]->setVisible(shown);
        HomeCareButton[i]->Image()->setVisible(shown);
    }
}

// The mirror of ApplyDraftSet, with element 1 shown instead. The later call of the two wins, so a
// caller wanting the print set must apply it after the draft set.
void DischargeSheetWindow::ApplyPrintSet()
{
    for (int i : {1, 2}) {
        const bool shown = i == 1;
        lblExit[i]->setVisible(shown && SheetSavable());
        ExitButton[i]->Image()->setVisible(shown && SheetSavable());
        lblHomeCare[i]->setVisible(shown);
        HomeCareButton[i]->Image()->setVisible(shown);
    }
}

void DischargeSheetWindow::HidePatientBanner()
{
    imgPatient->hide();
    lblPatient->hide();
    lblPatient->clear();
}

// Leaves tab 0 alone; patient mode switches that one off separately.
void DischargeSheetWindow::SetListTabsEnabled(bool patientChosen)
{
    tabDcr->setTabEnabled(1, patientChosen);
    tabDcr->setTabEnabled(2, patientChosen);
}

void DischargeSheetWindow::SetPickersToServerDate()
{
    // Uses the stored core::ServerDate, so the callers run modGlobals::GetServerDate first.
    const QDateTime now = core::ServerDate;
    dtpOrder->setDate(now.date());
    dtDocDate->setDateTime(now);
    dtReceivedDate->setDateTime(now);
    // The older window has no such picker, and the pointer is null there.
    if (dtpFollowUp)
        dtpFollowUp->setDateTime(now);
}

// Returns false without a message when there is no number, no search component or no valid
// admission. An exception from the component passes through to InitializeSheet or Load, which
// report it.
bool DischargeSheetWindow::ValidatePatientAdmission()
{
    // Only a null string counts as no number; an empty but non-null one still goes on to
    // ValidateAdmission.
    const QString number = PatientModeIDNo();
    if (number.isNull() || !components::PatientSearch)
        return false;
    // The admission object is shared through PatientSearch, so it is refreshed before it is
    // validated for this number.
    components::PatientSearch->Admission().Refresh();
    return components::PatientSearch->ValidateAdmission(number);
}

// Reads PatientSearch without a null check, so call it only after ValidatePatientAdmission has
// returned true.
void DischargeSheetWindow::FillHeader(bool full)
{
    const components::clsAdmission &a = components::PatientSearch->Admission();
    // A blank doctor code means that no physician is assigned, and the boxes are then emptied
    // whatever name the record holds.
    const QString doctor = core::TrimBlanks(a.AttendingDoctor1.Code).isEmpty() ? QString() : a.AttendingDoctor1.CompleteName;
    // Blanks at the end of each part are dropped before joining, so padded "Doe  ", "Jane " and
    // "Ann " give "Doe, Jane Ann".
    if (full)
        txtName->setText(rightTrimmed(a.Patient.Lastname) + QStringLiteral(", ") + rightTrimmed(a.Patient.FirstName) +
                         QLatin1Char(' ') + rightTrimmed(a.Patient.MiddleName));
    txtSex->setText(a.Patient.Sex);
    txtCS->setText(a.Patient.CivilStatus.Description);
    txtFinalDiagnosis->setPlainText(a.History.admittingdiagnosis);
    txtAge->setText(a.Age);
    txtIDnum->setText(a.IDNumber());
    txtAdmNum->setText(a.IDNumber());
    if (full) {
        txtADMDate->setText(dateText(a.AdmissionDate, "mm/dd/yyyy"));
        txtADMTime->setText(dateText(a.AdmissionDate, "hh:mm:ss AM/PM"));
        txtDcrDate->setText(dateText(a.DischargeDate, "mm/dd/yyyy"));
        txtDcrTime->setText(dateText(a.DischargeDate, "hh:mm:ss AM/PM"));
    } else {
        // This fill puts date and time together in the date boxes and leaves the separate time
        // boxes, the name and the physician on tab 2 as the full fill set them.
        txtADMDate->setText(dateText(a.AdmissionDate, "mm/dd/yyyy hh:mm:ss AM/PM"));
        txtDcrDate->setText(dateText(a.DischargeDate, "mm/dd/yyyy hh:mm:ss AM/PM"));
    }
    txtDoctors->setText(doctor);
    if (full)
        txtPhysician->setText(doctor);
}

// Empties the window and, in patient mode, fills it again from the admission. The clearing comes
// first, so nothing of the previous patient's sheet is left in the boxes cleared here if a later
// step fails.
void DischargeSheetWindow::InitializeSheet()
{
    m_resetting = true;
    // Clears the flag on every way out, exceptions included; otherwise tab changes would stay
    // ignored for good.
    const auto done = qScopeGuard([this] { m_resetting = false; });
    // Back to TransNum 0, meaning no saved sheet, until a load fills it.
    LoadedSheet = SheetValues();
    for (QLineEdit *box : {txtADMDate, txtADMTime, txtDcrDate, txtDcrTime, txtAge, txtSex, txtCS, txtDoctors})
        box->clear();
    txtDCRInstructions->clear();
    // The derived window clears the boxes that only it has.
    ResetOwnBoxes();
    tabDcr->setTab(0);
    for (QPlainTextEdit *box : {txtActivityLevel, txtDietInstructions, txtObserve, txtTreatments, txtConsideration})
        box->clear();

    m_openFailed = false;
    if (core::DCRSheetFromChart) {
        try {
            if (ValidatePatientAdmission()) {
                FillHeader(true);
                modGlobals::GetServerDate();
                SetPickersToServerDate();
                LoadDischargeSheet();
                // Tab 1 is brought up before tab 0 is disabled, so the page being switched off is
                // not the one on show.
                tabDcr->setTab(1);
                tabDcr->setTabEnabled(0, false);
                SetListTabsEnabled(true);
                ApplyDraftSet();
                HidePatientBanner();
            }
        } catch (const std::exception &e) {
            // Remembered so that Load does not run the same steps again and report the same error
            // twice. What was filled before the failure stays.
            m_openFailed = true;
            modGlobals::ShowErrorMessage(e);
        }
    } else {
        // In list mode tabs 1 and 2 stay closed until a patient has been chosen.
        SetListTabsEnabled(false);
    }
    // Comes after the ApplyDraftSet above, because with this parameter on the print labels have to
    // replace the draft ones.
    if (core::Parameters().AllowPrintHCPDraft())
        ShowPrintButtons();
    AfterInitialize();
}

// In patient mode the header and the sheet are filled twice: by InitializeSheet with the full
// header, then here with the shorter one. The mode steps therefore have to give the same result
// when repeated.
void DischargeSheetWindow::Load()
{
    InitializeSheet();
    if (core::DCRSheetFromChart) {
        // Repeated from the reset because InitializeSheet skips these steps when validation
        // returns false or an earlier call throws; the window still has to open on tab 1.
        tabDcr->setTab(1);
        tabDcr->setTabEnabled(0, false);
        SetListTabsEnabled(true);
        ApplyDraftSet();
        // A reset that failed has told the nurse once; the window stays as it got.
        try {
            if (!m_openFailed && ValidatePatientAdmission()) {
                FillHeader(false);
                modGlobals::GetServerDate();
                SetPickersToServerDate();
                LoadDischargeSheet();
            }
        } catch (const std::exception &e) {
            modGlobals::ShowErrorMessage(e);
        }
    } else {
        LoadDischargeList();
    }
    // Needed again, since the ApplyDraftSet in this method has undone the print set that the reset
    // applied.
    if (core::Parameters().AllowPrintHCPDraft())
        ShowPrintButtons();
    AfterLoad();
}

// Gives false for a missing component, a search without a pick and an error alike, so callers
// cannot tell them apart. The box is written only after a successful search and otherwise keeps
// its text.
bool DischargeSheetWindow::SearchDoctor(QLineEdit *box, const QString &searchText)
{
    try {
        if (!components::CodeSearch ||
            !components::CodeSearch->SearchListing(searchText, components::clsCodeSearch::Doctor))
            return false;
        const components::DoctorRow &doctor = components::CodeSearch->DoctorRecord();
        box->setText(core::TrimBlanks(doctor.Lastname) + QStringLiteral(", ") + core::TrimBlanks(doctor.FirstName));
        return true;
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
        return false;
    }
}

void DischargeSheetWindow::cmdShowdoctor_Click()
{
    // Searches with an empty text, whatever is typed in txtDoc; pressing Enter in that box
    // searches for the typed text instead.
    if (SearchDoctor(txtDoc, QString()))
        focusNextChild();
}

void DischargeSheetWindow::cmdSearchDoctor_Click()
{
    if (SearchDoctor(txtCheckUp, core::TrimBlanks(txtCheckUp->text())))
        focusNextChild();
}

// Watches the page surfaces for mouse moves and the doctor boxes for Enter. Mouse moves return
// false, so the widgets still receive them; a handled Enter returns true, which keeps it from the
// box and from the dialog.
bool DischargeSheetWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseMove &&
        (watched == tabDcr || watched == m_listPage || watched == m_entryPage || watched == m_homeCarePage)) {
        // Only these two are restored, because the hover look is turned off for the other action
        // buttons.
        ExitButton[0]->Restore();
        ExitButton[1]->Restore();
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent *>(event)->key();
    // Key_Return is the main key and Key_Enter the one on the numeric keypad; both start the
    // search.
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    if (watched == txtDoc) {
        // Here a pick moves the focus on and a search without one leaves it in place, the opposite
        // of txtCheckUp below.
        if (SearchDoctor(txtDoc, core::TrimBlanks(txtDoc->text())))
            focusNextChild();
        return true;
    }
    if (watched == txtCheckUp && m_newer) {
        // A pick leaves the focus in the box; without one it moves on.
        if (!SearchDoctor(txtCheckUp, core::TrimBlanks(txtCheckUp->text())))
            focusNextChild();
        return true;
    }
    return false;
}

void DischargeSheetWindow::keyPressEvent(QKeyEvent *event)
{
    // No control box: Escape leaves nothing.
    if (event->key() == Qt::Key_Escape) {
        // QDialog would close the window on Escape, so the key is taken here and not passed on.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// The window is frameless, so it draws its own border.
void DischargeSheetWindow::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    QPainter p(this);
    p.setPen(palette().color(QPalette::WindowText));
    // With a one-pixel pen drawRect covers one pixel more than the width and height given. Without
    // the -1 the right and bottom edges would fall outside the window: at a width of 100 the last
    // visible column is 99.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace dischargesheets
