/*
 * Discharges a patient of the station or, when modSettings::NurseResultDispositionOnly is set,
 * only records diagnosis, result and disposition. Form_Load fills the list on the first tab;
 * PickPatient takes a row into the members m_idNum, m_admitted, m_room and m_doctor and opens the
 * second tab; Save checks the entries, validates the user and writes everything in one
 * transaction. passesChecks must run before the writes, since it sets m_resultId and
 * m_dispositionId, and validated must set m_userId. Result and disposition come from option
 * buttons or from combo boxes, as IsShowNewResult says. After a save the window goes back to the
 * list.
 */
#include "adt/frmDischargeComm.h"

#include "adt/DischargeDetails.h"
#include "adt/stationdischargedata.h"
#include "components/clsPatientSearch.h"
#include "core/Database.h"
#include "core/FormRegistry.h"
#include "core/Globals.h"
#include "core/LegacyValues.h"
#include "core/MsgBox.h"
#include "core/Trim.h"
#include "core/Twips.h"
#include "core/clsParameters.h"
#include "core/modCreditPhilHealth.h"
#include "core/modGlobals.h"
#include "core/modSettings.h"
#include "core/modUserRights.h"
#include "corewindows/frmTransaction_UserValidation.h"
#include "requests/UpperCaseKeys.h"
#include "ui/FlexGrid.h"
#include "ui/ImageButton.h"
#include "ui/KeyPreview.h"
#include "ui/PatientBanner.h"
#include "ui/StandardIcon.h"
#include "ui/TabControl.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRadioButton>
#include <QStyle>
#include <QTabBar>
#include <QToolButton>

namespace adt {

using core::PxRect;
using core::TrimBlanks;

namespace {
const QString kNotification = QStringLiteral("Notification");
// Used for the list's dates and for the discharge moment passed on as text, so both carry seconds
// and AM/PM.
const QString kDateTimeText = QStringLiteral("mm/dd/yyyy hh:mm:ss AM/PM");
constexpr int kWidth = 9600;
constexpr int kHeight = 7020;
constexpr int kTabTop = 660;
// Zero-based positions in optResults and optDisposition. The stored codes are one higher: a
// disposition stored as "2" is option 1, kTransferred.
constexpr int kDied = 3;
constexpr int kTransferred = 1, kAutopsied = 3, kHama = 4;
// The list's columns: the admission number, the name, the admission date-time, room and doctor.
constexpr int kColIdNum = 1, kColName = 3, kColAdmission = 6, kColRoom = 7, kColDoctor = 8;
// Columns whose text LoadDischargeList replaces with its own date format; kColAdmission has to
// stay among them, because m_admissions is filled in that loop.
constexpr int kDateColumns[] = {4, 5, 6, 9};
// Width 0 hides a column. The admission number, room and doctor are hidden this way but still read
// by PickPatient.
constexpr int kColumnWidths[10] = {0, 0, 0, 2800, 2000, 2000, 0, 0, 0, 2000};

QLabel *addLabel(QWidget *parent, const QString &caption, int left, int top, int width)
{
    auto *label = new QLabel(caption, parent);
    label->setGeometry(PxRect(left, top, width, 255));
    return label;
}

QLineEdit *addLockedBox(QWidget *parent, const QString &name, int left, int top, int width)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setGeometry(PxRect(left, top, width, 315));
    box->setReadOnly(true);
    return box;
}

// Starts hidden; the disposition handlers show it when the chosen disposition has a reason to
// give.
QToolButton *addPicture(QWidget *parent, const QString &name, const QString &tip, int left, int top)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(name);
    button->setToolTip(tip);
    button->setIcon(ui::StandardIcon(QStyle::SP_FileDialogDetailedView));
    button->setGeometry(PxRect(left, top, 360, 300));
    button->hide();
    return button;
}

// Editable, so a text outside the list can be typed; that is why the texts are looked up again for
// their codes before saving. NoInsert keeps typed text from joining the list.
QComboBox *addCombo(QWidget *parent, const QString &name, int left, int top)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setGeometry(PxRect(left, top, 2400, 315));
    return combo;
}

// The code of a disposition as the reason writes compare it: as a number.
QString asNumber(const QString &code)
{
    bool ok = false;
    const int n = TrimBlanks(code).toInt(&ok);
    return ok ? QString::number(n) : TrimBlanks(code);
}
} // namespace

// Builds both tabs once; everything that depends on settings or on a patient is left to Form_Load
// and PickPatient. The event filter goes in last, when the tabs and buttons it refers to exist.
frmDischargeComm::frmDischargeComm(QWidget *parent) : QDialog(parent)
{
    core::RegisterForm(this);
    setObjectName(QStringLiteral("frmDischargeComm"));
    setWindowTitle(QStringLiteral("Discharge Menu"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    setFixedSize(core::PxSize(kWidth, kHeight));

    lblInfo = new QLabel(QStringLiteral("Discharge Menu"), this);
    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    QFont heading = lblInfo->font();
    heading.setBold(true);
    heading.setPointSize(heading.pointSize() + 4);
    lblInfo->setFont(heading);
    lblInfo->setStyleSheet(QStringLiteral("color: #004000;"));
    lblInfo->setGeometry(PxRect(120, 90, 3000, 450));

    const ui::PatientBanner banner = ui::AddPatientBanner(this, PxRect(3300, 135, 360, 360), PxRect(3750, 150, 5100, 330));
    imgPatient = banner.image;
    lblPatient = banner.caption;
    imgLegend[1] = ui::AddCloseImage(this, QStringLiteral("Exit"), PxRect(kWidth - 480, 150, 300, 300), [this] { reject(); });

    tabDcr = new ui::TabControl(this);
    tabDcr->setObjectName(QStringLiteral("tabDcr"));
    tabDcr->setGeometry(PxRect(90, kTabTop, kWidth - 180, kHeight - kTabTop - 90));
    tabDcr->addTab(buildListTab(), QStringLiteral("List of Patients for Discharge"));
    tabDcr->addTab(buildDischargeTab(), QStringLiteral("Discharge Patient"));
    connect(tabDcr, &ui::TabControl::Click, this, [this](int) {
        // Going back to the list by hand reloads it and drops the picked patient. The flag keeps
        // openingSteps, which selects this tab itself, from starting a second load inside the
        // first.
        if (!m_inOpening && tabDcr->Tab() == 0)
            Form_Load();
    });
    // The mouse over the tab area puts both buttons back to their normal
    // picture (seen by the window's filter of the application's events).
    tabDcr->setMouseTracking(true);
    for (int i = 0; i < tabDcr->count(); ++i)
        tabDcr->widget(i)->setMouseTracking(true);

    new ui::KeyPreview(this);
    // Installed on the application, so it sees the events of every widget, other windows included;
    // eventFilter has to sort out its own. Qt removes the filter when this object is destroyed.
    qApp->installEventFilter(this);
}

QWidget *frmDischargeComm::buildListTab()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tabList"));
    mshFlexDcrList = new ui::FlexGrid(page);
    mshFlexDcrList->setObjectName(QStringLiteral("mshFlexDcrList"));
    mshFlexDcrList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    mshFlexDcrList->setSelectionBehavior(QAbstractItemView::SelectRows);
    mshFlexDcrList->setGeometry(PxRect(120, 120, kWidth - 480, kHeight - kTabTop - 660));
    connect(mshFlexDcrList, &ui::FlexGrid::DblClick, this, &frmDischargeComm::PickPatient);
    return page;
}

// Frame4 and Frame5 share their place with frmNewDisposition, so only one of the two layouts may
// be visible; openingSteps makes the switch. The page has no parent here and gets one from addTab.
QWidget *frmDischargeComm::buildDischargeTab()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("tabDischarge"));

    Frame2 = new QGroupBox(QStringLiteral("Discharge Information"), page);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Frame2->setGeometry(PxRect(120, 120, 4440, 1980));
    addLabel(Frame2, QStringLiteral("Admission Date"), 150, 330, 1560);
    txtADMDate = addLockedBox(Frame2, QStringLiteral("txtADMDate"), 1800, 300, 2460);
    addLabel(Frame2, QStringLiteral("Admission Time"), 150, 750, 1560);
    txtADMTime = addLockedBox(Frame2, QStringLiteral("txtADMTime"), 1800, 720, 2460);
    lblDischargeDate = addLabel(Frame2, QStringLiteral("Discharge Date"), 150, 1170, 1560);
    lblDischargeDate->setObjectName(QStringLiteral("lblDischargeDate"));
    dtpDCR[0] = new QDateTimeEdit(Frame2);
    dtpDCR[0]->setObjectName(QStringLiteral("dtpDCR(0)"));
    dtpDCR[0]->setDisplayFormat(QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
    dtpDCR[0]->setCalendarPopup(true);
    dtpDCR[0]->setGeometry(PxRect(1800, 1140, 2460, 330));
    lblDischargeTime = addLabel(Frame2, QStringLiteral("Discharge Time"), 150, 1590, 1560);
    lblDischargeTime->setObjectName(QStringLiteral("lblDischargeTime"));
    // Shows the time of dtpDCR(0); the discharge takes its value from there alone.
    dtpDCR[1] = new QDateTimeEdit(Frame2);
    dtpDCR[1]->setObjectName(QStringLiteral("dtpDCR(1)"));
    dtpDCR[1]->setDisplayFormat(QStringLiteral("hh:mm:ss AP"));
    dtpDCR[1]->setReadOnly(true);
    dtpDCR[1]->setButtonSymbols(QAbstractSpinBox::NoButtons);
    dtpDCR[1]->setGeometry(PxRect(1800, 1560, 2460, 330));
    // One direction only: the second field is read-only and follows the first, so the two cannot
    // show different moments.
    connect(dtpDCR[0], &QDateTimeEdit::dateTimeChanged, dtpDCR[1], &QDateTimeEdit::setDateTime);

    fraFinaldiagnosis = new QGroupBox(QStringLiteral("Final Diagnosis"), page);
    fraFinaldiagnosis->setObjectName(QStringLiteral("fraFinaldiagnosis"));
    fraFinaldiagnosis->setGeometry(PxRect(4680, 120, 4440, 1980));
    txtFinalDiagnosis = new QPlainTextEdit(fraFinaldiagnosis);
    txtFinalDiagnosis->setObjectName(QStringLiteral("txtFinalDiagnosis"));
    txtFinalDiagnosis->setTabChangesFocus(true);
    txtFinalDiagnosis->setGeometry(PxRect(120, 300, 4200, 1560));

    Frame4 = new QGroupBox(QStringLiteral("Result"), page);
    Frame4->setObjectName(QStringLiteral("Frame4"));
    Frame4->setGeometry(PxRect(120, 2220, 2040, 2100));
    for (int i = 0; i < 5; ++i) {
        optResults[i] = new QRadioButton(QString::fromLatin1(kResultCaptions[i]), Frame4);
        optResults[i]->setObjectName(QStringLiteral("optResults(%1)").arg(i));
        optResults[i]->setGeometry(PxRect(180, 300 + i * 360, 1740, 300));
        // The clicked signal comes from the user, not from setChecked, so code that sets an option
        // must call the handler itself where its effects are wanted, as PickPatient does.
        connect(optResults[i], &QRadioButton::clicked, this, [this, i] { resultClicked(i); });
    }
    Frame5 = new QGroupBox(QStringLiteral("Disposition"), page);
    Frame5->setObjectName(QStringLiteral("Frame5"));
    Frame5->setGeometry(PxRect(2280, 2220, 2280, 2250));
    for (int i = 0; i < 6; ++i) {
        optDisposition[i] = new QRadioButton(QString::fromLatin1(kDispositionCaptions[i]), Frame5);
        optDisposition[i]->setObjectName(QStringLiteral("optDisposition(%1)").arg(i));
        optDisposition[i]->setGeometry(PxRect(180, 270 + i * 320, 1500, 300));
        connect(optDisposition[i], &QRadioButton::clicked, this, [this, i] { dispositionClicked(i); });
    }
    pctTransferred =
        addPicture(Frame5, QStringLiteral("pctTransferred"), QStringLiteral("Reason for Transfer"), 1800, 590);
    pctHama = addPicture(Frame5, QStringLiteral("pctHama"), QStringLiteral("Reason for DAMA/HAMA"), 1800, 1550);
    // The pictures open the reason frame again for the code they stand for and leave the typed
    // texts alone.
    connect(pctTransferred, &QToolButton::clicked, this, [this] { showReasonOf(kDispositionTransferred); });
    connect(pctHama, &QToolButton::clicked, this, [this] { showReasonOf(kDispositionHama); });

    frmNewDisposition = new QGroupBox(QStringLiteral("Result and Disposition"), page);
    frmNewDisposition->setObjectName(QStringLiteral("frmNewDisposition"));
    frmNewDisposition->setGeometry(PxRect(120, 2220, 4440, 1380));
    addLabel(frmNewDisposition, QStringLiteral("Result:"), 150, 390, 1200);
    cboResult = addCombo(frmNewDisposition, QStringLiteral("cboResult"), 1400, 360);
    addLabel(frmNewDisposition, QStringLiteral("Disposition:"), 150, 870, 1200);
    cboDisposition = addCombo(frmNewDisposition, QStringLiteral("cboDisposition"), 1400, 840);
    pctNewReason = addPicture(frmNewDisposition, QStringLiteral("pctNewReason"), QStringLiteral("Reason"), 3900, 847);
    // The activated signal fires when the user chooses an entry, not when the code sets the edit
    // text, so loading a patient does not run this handler.
    connect(cboDisposition, &QComboBox::activated, this, &frmDischargeComm::cboDispositionClicked);
    connect(pctNewReason, &QToolButton::clicked, this, &frmDischargeComm::pctNewReasonClicked);
    frmNewDisposition->hide();

    frReason = new ReasonFrame(page);
    frReason->move(core::Px(4680), core::Px(2220));
    requests::UpperCaseTypedLetters(frReason->txtTransferTo);

    for (int i = 0; i < 2; ++i) {
        Option[i] = ui::AddImageButton(page, QStringLiteral("imgOption(%1)").arg(i),
                                       QStringLiteral("lblExit(%1)").arg(i),
                                       i == 0 ? QStringLiteral("Close") : QStringLiteral("Discharge"),
                                       i == 0 ? 7740 : 6240, 5040);
        imgOption[i] = Option[i]->Image();
        lblExit[i] = Option[i]->Caption();
    }
    connect(Option[0], &ui::ImageButton::Click, this, &QDialog::reject);
    connect(Option[1], &ui::ImageButton::Click, this, &frmDischargeComm::Save);
    return page;
}

// The setting is read anew at each call. A failed read counts as false, which falls back to the
// option buttons without a message.
bool frmDischargeComm::IsShowNewResult()
{
    try {
        return data::ReadShowNewResult();
    } catch (const std::exception &) {
        return false;
    }
}

// An empty m_idNum marks that no patient is picked, and Save does nothing in that state. The final
// diagnosis box is not emptied here; PickPatient does that itself.
void frmDischargeComm::clearPick()
{
    m_idNum.clear();
    m_loadedFinalDiagnosis.clear();
    m_room.clear();
    m_doctor.clear();
    m_admitted = QDateTime();
    txtADMDate->clear();
    txtADMTime->clear();
    imgPatient->hide();
    lblPatient->hide();
    lblPatient->clear();
}

// The outer guard for the whole opening. It also resets m_inOpening, because an exception between
// the flag's two assignments would otherwise leave the list tab unable to reload.
void frmDischargeComm::Form_Load()
{
    try {
        openingSteps();
    } catch (const std::exception &) {
        m_inOpening = false;
        modGlobals::ShowErrorMessage();
    }
}

// Brings the window back to its first state: no pick, the list tab in front, no option chosen. It
// runs at opening, on each return to the list and after a save, so each step must also work on a
// window already used.
void frmDischargeComm::openingSteps()
{
    m_inOpening = true;
    clearPick();
    tabDcr->setTab(0);
    // The second tab stays closed until PickPatient has a patient to show on it.
    tabDcr->setTabEnabled(1, false);
    for (QRadioButton *option : optDisposition)
        SetOption(option, false);
    for (QRadioButton *option : optResults)
        SetOption(option, false);
    cboResult->setEditText(QString());
    cboDisposition->setEditText(QString());
    m_inOpening = false;

    // Caught here and not left to Form_Load, so that a failed list is reported while the captions
    // and the layout below are still set.
    try {
        LoadDischargeList();
    } catch (const std::exception &) {
        modGlobals::ShowErrorMessage();
    }
    m_dayRule.Withdraw();

    // In this mode nobody is discharged, so the date fields are hidden and the captions speak of
    // information and saving. passesChecks skips the date check under the same setting, and Save
    // picks its writer by it.
    const bool informationOnly = modSettings::NurseResultDispositionOnly;
    for (QWidget *picker : {static_cast<QWidget *>(lblDischargeDate), static_cast<QWidget *>(lblDischargeTime),
                            static_cast<QWidget *>(dtpDCR[0]), static_cast<QWidget *>(dtpDCR[1])})
        picker->setVisible(!informationOnly);
    lblExit[1]->setText(informationOnly ? QStringLiteral("Save") : QStringLiteral("Discharge"));
    tabDcr->setTabText(1, informationOnly ? QStringLiteral("Discharge Information")
                                          : QStringLiteral("Discharge Patient"));
    Frame2->setTitle(informationOnly ? QStringLiteral("Admission Information")
                                     : QStringLiteral("Discharge Information"));

    if (IsShowNewResult()) {
        Frame4->hide();
        Frame5->hide();
        frmNewDisposition->show();
        const QStringList dispositions = data::ReadDispositionTexts();
        // An empty answer keeps the entries already in the box instead of wiping them; the same
        // goes for the results.
        if (!dispositions.isEmpty()) {
            cboDisposition->clear();
            cboDisposition->addItems(dispositions);
        }
        const QStringList results = data::ReadResultTexts();
        if (!results.isEmpty()) {
            cboResult->clear();
            cboResult->addItems(results);
        }
        // Adding items to an empty combo box makes the first one current and puts its text in the
        // edit field. Cleared again, so that no result or disposition is chosen by default.
        cboResult->setEditText(QString());
        cboDisposition->setEditText(QString());
    }
}

// Fills the grid and, beside it, m_admissions with the admission moments. Failures are passed on
// to the caller after the grid has been put into its empty state.
void frmDischargeComm::LoadDischargeList()
{
    ui::FlexGrid *grid = mshFlexDcrList;
    m_admissions.clear();
    grid->Clear();
    grid->setRows(2);
    grid->setCols(10);
    grid->setRedraw(false);
    // Set before the read as well, so the code columns are hidden even when the read fails.
    for (int c = 0; c < 10; ++c)
        grid->setColWidth(c, kColumnWidths[c]);
    try {
        core::Recordset rs = data::ReadPatientsForDischarge(core::StationCode);
        grid->setDataSource(rs);
        grid->setCols(10);
        for (int c = 0; c < 10; ++c)
            grid->setColWidth(c, kColumnWidths[c]);
        // The blank second row remains but the grid is disabled, which is what PickPatient tests
        // before it trusts a row.
        if (rs.RecordCount() == 0) {
            grid->setRows(2);
            grid->setEnabled(false);
            grid->setRedraw(true);
            return;
        }
        // One entry more than there are patients, so the index equals the grid row and entry 0
        // stands for the heading. Three patients give a size of 4 and valid rows 1 to 3.
        m_admissions.resize(rs.RecordCount() + 1);
        int row = 1;
        for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext(), ++row) {
            for (int c : kDateColumns) {
                // Grid columns count the fixed ones and recordset fields do not, hence the shift.
                // With one fixed column, grid column 6 reads field 5.
                const core::Field field = rs.Fields(c - grid->FixedCols());
                const QDateTime value = field.isNull() ? QDateTime() : field.toDateTime();
                grid->setTextMatrix(row, c, value.isValid() ? legacy::FormatDate(value, kDateTimeText) : QString());
                // Kept as a date-time so that PickPatient need not parse the displayed text. A
                // null admission date is kept as an invalid value, which PickPatient allows for.
                if (c == kColAdmission)
                    m_admissions[row] = ToTheSecond(value);
            }
        }
        grid->setEnabled(true);
        grid->setRedraw(true);
    } catch (...) {
        // The grid is made usable again before the exception goes on; without this, redrawing
        // would stay off. Disabling it also keeps PickPatient away from entries of m_admissions
        // filled halfway.
        grid->setRows(2);
        grid->setEnabled(false);
        grid->setRedraw(true);
        throw;
    }
}

// Loads the double-clicked patient into the second tab. The order matters: the old pick is cleared
// first, then the members, the stored choices and the diagnosis are filled, and the tab is opened
// last, so a failed read does not bring the user to a half-filled page.
void frmDischargeComm::PickPatient()
{
    ui::FlexGrid *grid = mshFlexDcrList;
    const int row = grid->Row();
    if (!grid->isEnabled() || row < 1 || row >= m_admissions.size())
        return;
    try {
        modGlobals::GetServerDate();
        clearPick();
        txtFinalDiagnosis->clear();
        // Tells the disposition handler that the choice comes from the stored record and not from
        // the user; the handler uses the flag up.
        m_loading = true;

        m_admitted = m_admissions.at(row);
        txtADMDate->setText(legacy::FormatDate(m_admitted, QStringLiteral("MM/DD/YYYY")));
        txtADMTime->setText(legacy::FormatDate(m_admitted, QStringLiteral("hh:mm:ss AM/PM")));
        const QDateTime server = ToTheSecond(core::ServerDate);
        // The discharge can lie neither before the admission nor after the server's time. Admitted
        // at 08:00 with the server at 10:00, the field takes 08:00 to 10:00. An unknown or later
        // admission leaves the server's moment as the only value.
        if (m_admitted.isValid() && m_admitted <= server)
            dtpDCR[0]->setDateTimeRange(m_admitted, server);
        else
            dtpDCR[0]->setDateTimeRange(server, server);
        // Set after the range, because the field forces its value into the range in force, and
        // that of the patient before may not include this moment.
        dtpDCR[0]->setDateTime(server);

        m_idNum = TrimBlanks(grid->TextMatrix(row, kColIdNum));
        m_room = TrimBlanks(grid->TextMatrix(row, kColRoom));
        m_doctor = TrimBlanks(grid->TextMatrix(row, kColDoctor));
        lblPatient->setText(TrimBlanks(grid->TextMatrix(row, kColName)));
        imgPatient->show();
        lblPatient->show();

        const QString resultId = data::ReadStoredResultId(m_idNum);
        const QString dispositionId = data::ReadStoredDispositionId(m_idNum);
        if (IsShowNewResult()) {
            // The stored codes are turned back into texts, since the combo boxes show and look up
            // texts.
            cboDisposition->setEditText(data::ReadDispositionText(dispositionId));
            cboResult->setEditText(data::ReadResultText(resultId));
        }
        for (QRadioButton *option : optResults)
            SetOption(option, false);
        for (QRadioButton *option : optDisposition)
            SetOption(option, false);
        // Only a single digit counts: "3" checks optResults[2], while an empty code or "12" gives
        // -1 and leaves all options off.
        const int result = resultId.size() == 1 ? resultId.at(0).digitValue() : -1;
        if (result >= 1 && result <= 5)
            SetOption(optResults[result - 1], true);
        const int disposition = dispositionId.size() == 1 ? dispositionId.at(0).digitValue() : -1;
        if (disposition >= 1 && disposition <= 6) {
            // The stored reason has to be in the frame before dispositionClicked runs, as that
            // call shows the frame without filling it while loading.
            if (disposition - 1 == kTransferred) {
                frReason->txtReason->setPlainText(LoadReasonReferredTo(m_idNum));
                frReason->txtTransferTo->setText(LoadTransferredTo(m_idNum));
            } else if (disposition - 1 == kHama) {
                frReason->txtReason->setPlainText(LoadHAMAReason(m_idNum));
            }
            SetOption(optDisposition[disposition - 1], true);
            // Called directly because setting an option in code does not emit clicked. It finds
            // m_loading set and therefore keeps the texts loaded just above.
            dispositionClicked(disposition - 1);
        }

        // The search object may be null, so it is tested first. The diagnosis is taken from the
        // refreshed admission and remembered, so that passesChecks can put it back if the box is
        // emptied.
        if (components::PatientSearch && components::PatientSearch->ValidateAdmission(m_idNum)) {
            components::PatientSearch->Admission().Refresh();
            m_loadedFinalDiagnosis = components::PatientSearch->Admission().History.FinalDiagnosis;
            txtFinalDiagnosis->setPlainText(m_loadedFinalDiagnosis);
        }

        // Without this right the tab stays closed and the window stays on the list, although the
        // patient's data has been loaded.
        if (modSettings::IsAllowNurseToDischarge) {
            tabDcr->setTabEnabled(1, true);
            tabDcr->setTab(1);
        }
    } catch (const std::exception &) {
        modGlobals::ShowErrorMessage();
    }
}

// Serves the user's click and the loading of a patient alike. A click discards the texts typed for
// the earlier disposition and fetches the stored ones; loading keeps what PickPatient has put in.
// The flag is read and reset first, so an error further down cannot carry it over to the next
// click.
void frmDischargeComm::dispositionClicked(int index)
{
    const bool loading = m_loading;
    m_loading = false;
    if (!loading)
        frReason->ClearTexts();
    SetResultForDisposition(index, optResults);
    try {
        if (index == kHama || index == kTransferred) {
            const QString code = index == kHama ? kDispositionHama : kDispositionTransferred;
            if (!loading)
                FillStoredReasons(frReason, code, m_idNum);
            ShowReasonFrame(frReason, code, pctTransferred, pctHama, !loading);
        } else {
            HideReasonFrame(frReason, pctTransferred, pctHama);
        }
    } catch (const std::exception &) {
        modGlobals::ShowErrorMessage();
    }
}

void frmDischargeComm::showReasonOf(const QString &dispositionId)
{
    ShowReasonFrame(frReason, dispositionId, pctTransferred, pctHama);
}

// An autopsy goes only with a death, so any other result takes the Autopsied disposition off
// again. The other dispositions are left as they are.
void frmDischargeComm::resultClicked(int index)
{
    if (index != kDied)
        SetOption(optDisposition[kAutopsied], false);
}

// Gives the code for the text in the box, or an empty string after a message when the text has
// none; callers have to test for empty.
QString frmDischargeComm::resultIdOfText()
{
    const QString code = data::ReadResultIdByText(cboResult->currentText());
    if (code.isEmpty())
        core::MsgBox(QStringLiteral("Invalid selection for RESULT."), core::vbCritical, kNotification);
    return code;
}

QString frmDischargeComm::dispositionIdOfText()
{
    const QString code = data::ReadDispositionIdByText(cboDisposition->currentText());
    if (code.isEmpty())
        core::MsgBox(QStringLiteral("Invalid selection for DISPOSITION."), core::vbCritical, kNotification);
    return code;
}

// The combo box counterpart of dispositionClicked. An unknown text gives an empty code, which
// matches neither reason disposition, so the frame is hidden and emptied as for a disposition
// without a reason.
void frmDischargeComm::cboDispositionClicked()
{
    if (m_loading)
        m_loading = false;
    else
        frReason->ClearTexts();
    try {
        const QString code = asNumber(dispositionIdOfText());
        if (code != kDispositionTransferred && code != kDispositionHama) {
            pctNewReason->hide();
            frReason->hide();
            frReason->ClearTexts();
            return;
        }
        // The frame keeps the layout the last option handler gave it.
        const bool transfer = code == kDispositionTransferred;
        const bool asked =
            transfer ? core::Parameters().AskForReasonTransfer() : core::Parameters().AskForHAMADetails();
        // Red means that the parameters ask for this reason, blue that it is optional.
        frReason->setForeColor(asked ? QColor(0xFF, 0x00, 0x00) : QColor(0x00, 0x00, 0xC0));
        frReason->setTitle(transfer ? QStringLiteral("Reason for Transfer") : QStringLiteral("Reason for DAMA/HAMA"));
        pctNewReason->show();
        frReason->show();
        frReason->raise();
    } catch (const std::exception &) {
        modGlobals::ShowErrorMessage();
    }
}

// Brings the frame back to the front with the colour for the current disposition. The texts are
// not touched, so the picture can be used to look at a reason already typed.
void frmDischargeComm::pctNewReasonClicked()
{
    try {
        const QString code = asNumber(dispositionIdOfText());
        if (code == kDispositionTransferred)
            frReason->setForeColor(core::Parameters().AskForReasonTransfer() ? QColor(0xFF, 0x00, 0x00)
                                                                             : QColor(0x00, 0x00, 0xC0));
        else if (code == kDispositionHama)
            frReason->setForeColor(core::Parameters().AskForHAMADetails() ? QColor(0xFF, 0x00, 0x00)
                                                                          : QColor(0x00, 0x00, 0xC0));
        frReason->show();
        frReason->raise();
    } catch (const std::exception &) {
        modGlobals::ShowErrorMessage();
    }
}

bool frmDischargeComm::eventFilter(QObject *watched, QEvent *event)
{
    // Moves over the tab control or its two pages restore the buttons. False is returned so that
    // the widget still gets the event.
    if (event->type() == QEvent::MouseMove && (watched == tabDcr || watched == tabDcr->widget(0) ||
                                               watched == tabDcr->widget(1))) {
        Option[0]->Restore();
        Option[1]->Restore();
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *widget = qobject_cast<QWidget *>(watched);
    // Key presses also pass through objects that are not widgets, and through other windows;
    // isAncestorOf holds only within the same window. A dialog opened on top therefore keeps its
    // keys.
    if (!widget || (widget != this && !isAncestorOf(widget)))
        return false;
    // The result goes back to Qt: true swallows the key, false lets the focused widget have it.
    // Save is handed over as a callback, so the rule can start the same path as the button.
    return m_dayRule.KeyPressed(static_cast<QKeyEvent *>(event)->key(), m_idNum, true, [this] { Save(); });
}

void frmDischargeComm::keyPressEvent(QKeyEvent *event)
{
    // No key leaves this window: "Close" or the exit picture does.
    if (event->key() == Qt::Key_Escape) {
        // Accepted so that QDialog does not take Escape as a reject and close the window with
        // unsaved entries.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}


// Stops at the first failing check, after telling the user why. On success m_resultId and
// m_dispositionId hold the codes that the writes and the log text use, so no save may go round
// this method.
bool frmDischargeComm::passesChecks()
{
    if (!m_dayRule.Passes(m_idNum, optResults, optDisposition))
        return false;

    // The range on the field was set when the patient was picked; the value is checked once more
    // against the admission before it is used.
    if (!modSettings::NurseResultDispositionOnly && !IsValidDischargeDate(dtpDCR[0]->dateTime(), m_admitted)) {
        core::MsgBox(QStringLiteral("Invalid discharge date."), core::vbExclamation, kNotification);
        return false;
    }

    QString diagnosis = txtFinalDiagnosis->toPlainText();
    // Works on a copy, to find out whether anything but line breaks and blanks was typed. Two
    // empty lines and a space come out as an empty text and are refused.
    diagnosis.remove(QLatin1Char('\n')).remove(QLatin1Char('\r'));
    if (TrimBlanks(diagnosis).isEmpty()) {
        core::MsgBox(QStringLiteral("Please enter FINAL DIAGNOSIS."), core::vbCritical, kNotification);
        txtFinalDiagnosis->setFocus();
        // Puts the diagnosis from the admission back into the box but still returns false, so the
        // user sees the text and has to save again to accept it.
        if (!TrimBlanks(m_loadedFinalDiagnosis).isEmpty())
            txtFinalDiagnosis->setPlainText(m_loadedFinalDiagnosis);
        return false;
    }

    if (IsShowNewResult()) {
        if (TrimBlanks(cboResult->currentText()).isEmpty() || TrimBlanks(cboDisposition->currentText()).isEmpty()) {
            core::MsgBox(QStringLiteral("Please provide RESULT and DISPOSITION."), core::vbCritical, kNotification);
            return false;
        }
        // Looked up again at saving because the text may have been typed, and typing does not run
        // the handler for a chosen entry.
        m_resultId = resultIdOfText();
        m_dispositionId = dispositionIdOfText();
        if (m_resultId.isEmpty()) {
            core::MsgBox(QStringLiteral("Invalid selection for RESULT."), core::vbCritical, kNotification);
            return false;
        }
        if (m_dispositionId.isEmpty()) {
            core::MsgBox(QStringLiteral("Invalid selection for DISPOSITION."), core::vbCritical, kNotification);
            return false;
        }
    } else {
        // The numbers are the sizes of the two option arrays, 5 results and 6 dispositions. An
        // empty code means that no option is chosen.
        m_resultId = SelectedCode(optResults, 5);
        m_dispositionId = SelectedCode(optDisposition, 6);
        if (m_resultId.isEmpty()) {
            core::MsgBox(QStringLiteral("Please choose discharge result for the patient."), core::vbInformation,
                         kNotification);
            return false;
        }
        if (m_dispositionId.isEmpty()) {
            core::MsgBox(QStringLiteral("Please choose discharge disposition for the patient."), core::vbInformation,
                         kNotification);
            return false;
        }
    }

    // The code is normalised so that "02" is treated like "2" when reasons are checked. The
    // callback brings up the reason frame, which may be hidden at this point.
    return DispositionReasonsGiven(asNumber(m_dispositionId), frReason, [this] {
        frReason->show();
        frReason->raise();
    });
}

// Runs the validation dialog until a user is accepted or the question is answered with anything
// but Yes. On true, m_userId holds a user with the right to discharge; on false the caller must
// return at once, as the window itself may be gone.
bool frmDischargeComm::validated(const QString &refusedQuestion, int questionIcon)
{
    QPointer<frmDischargeComm> self(this);
    for (;;) {
        frmTransaction_UserValidation::Instance()->exec();
        if (!self)
            return false;
        if (!TrimBlanks(core::ValidatedUserID).isEmpty())
            break;
        if (core::MsgBox(refusedQuestion, core::vbYesNo | questionIcon, QStringLiteral("Confirmation")) !=
            core::vbYes)
            return false;
    }
    m_userId = TrimBlanks(core::ValidatedUserID);
    // The right is checked for the user just validated, not for the one signed on. Without it the
    // save ends here, with no second round of the loop.
    if (!modGlobals::HasUserRight(QStringLiteral("4"), m_userId, 1)) {
        core::MsgBox(kNoDischargeRight, core::vbInformation, kNotification);
        return false;
    }
    return true;
}

// Reads the codes set by passesChecks and the boxes as they stand, so it has to be called before
// afterSave clears the pick.
QString frmDischargeComm::logRemarks() const
{
    QString diagnosis = txtFinalDiagnosis->toPlainText();
    return QStringLiteral("Discharged patient; Saved Result: ") + m_resultId +
           QStringLiteral(";Saved Final Diagnosis: ") + TrimBlanks(diagnosis) +
           QStringLiteral(";Saved Disposition: ") + m_dispositionId + QStringLiteral(";Saved Reason: ") +
           frReason->txtReason->toPlainText() + QStringLiteral(";Saved TransferTo: ") +
           frReason->txtTransferTo->text();
}

// Reached from the Discharge button and from the key rule in eventFilter, which can fire while no
// patient is picked; the empty number stops it then.
void frmDischargeComm::Save()
{
    if (m_idNum.isEmpty())
        return;
    try {
        if (!passesChecks())
            return;
        if (modSettings::NurseResultDispositionOnly)
            saveInformation();
        else
            discharge();
    } catch (const std::exception &) {
        // The transaction has rolled back; the entries stay for another try.
        modGlobals::ShowErrorMessage();
    }
}

// Writes the entries without discharging, in one transaction together with the station log, so
// that either all of them are stored or none.
void frmDischargeComm::saveInformation()
{
    if (!validated(QStringLiteral("Do you really want to save this information?"), core::vbQuestion))
        return;
    {
        // The inner block ends the transaction before the message box opens; otherwise it would
        // stay open for as long as the user takes to answer.
        core::Transaction transaction(core::Db());
        data::WriteFinalDiagnosis(m_idNum, TrimBlanks(txtFinalDiagnosis->toPlainText()));
        data::WriteResultDisposition(m_idNum, m_resultId, m_dispositionId);
        SaveDischargeReasons(m_idNum, asNumber(m_dispositionId), frReason->txtReason->toPlainText(),
                             frReason->txtTransferTo->text());
        modGlobals::WriteStationLog(m_idNum, logRemarks(), m_userId, core::StationCode);
        transaction.commit();
    }
    core::MsgBox(QStringLiteral("Information successfully saved."), core::vbInformation, kNotification);
    afterSave();
}

// Asks, validates, then writes. The discharge itself goes first in the transaction, and the other
// writes follow only when it reports success, so a patient already discharged elsewhere gets no
// new diagnosis, reasons or log entry.
void frmDischargeComm::discharge()
{
    // Fixed before the dialogs open, so the time that was checked is the time that is written,
    // however long the validation takes.
    const QString when = legacy::FormatDate(ToTheSecond(dtpDCR[0]->dateTime()), kDateTimeText);
    if (core::MsgBox(QStringLiteral("The patient is about to be discharged. Do you want to proceed?"),
                     core::vbYesNo | core::vbCritical, QStringLiteral("WARNING")) != core::vbYes)
        return;
    // Asked only when the validation came back without a user: Yes repeats the validation, any
    // other answer leaves the patient undischarged.
    if (!validated(QStringLiteral("Selected patient will not be discharged. \r\n"
                                  "Are you sure you want to discharge this patient?"),
                   core::vbQuestion))
        return;
    bool discharged = false;
    {
        core::Transaction transaction(core::Db());
        discharged = components::PatientSearch->Admission().DischargePatient(m_idNum, when, m_resultId,
                                                                             m_dispositionId, m_userId, m_room,
                                                                             m_doctor);
        // Not discharged: the transaction rolls back as it goes out of scope.
        if (discharged) {
            writeDischarge();
            transaction.commit();
        }
    }
    // Told outside the block, when the rollback is done. The pick and the entries stay in the
    // window, as afterSave is not called.
    if (!discharged) {
        core::MsgBox(QStringLiteral("Patient was not discharged. The admission is not found or is already "
                                    "discharged."),
                     core::vbExclamation, kNotification);
        return;
    }
    core::MsgBox(QStringLiteral("Patient successfully discharged."), core::vbInformation, kNotification);
    afterSave();
}

// Has to run inside the transaction opened by discharge: it neither commits nor catches, so a
// failing write throws past the commit and undoes the discharge too.
void frmDischargeComm::writeDischarge()
{
    data::WriteFinalDiagnosis(m_idNum, TrimBlanks(txtFinalDiagnosis->toPlainText()));
    if (modSettings::AutoBillingDate)
        data::WriteBillingDateIfOpen(m_idNum);
    SaveDischargeReasons(m_idNum, asNumber(m_dispositionId), frReason->txtReason->toPlainText(),
                         frReason->txtTransferTo->text());
    modGlobals::WriteStationLog(m_idNum, logRemarks(), m_userId, core::StationCode);
}

// Reloading clears the pick and closes the second tab, so a second Save on the same entries does
// nothing.
void frmDischargeComm::afterSave()
{
    Form_Load();
}

// Loaded before exec, so the list is there when the window appears. The pointer is tested
// afterwards because the window may have been destroyed while it ran; deletion is left to the
// event loop.
void frmDischargeComm::Open()
{
    QPointer<frmDischargeComm> window = new frmDischargeComm;
    window->Form_Load();
    window->exec();
    if (window)
        window->deleteLater();
}

} // namespace adt
