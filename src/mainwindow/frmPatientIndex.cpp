/*
 * Turns the text of one box into a patient header and a list of posted procedures, and on closing
 * puts the patient component back on the current admission. Enter, or leaving the box by Tab,
 * mouse or shortcut, runs LookUp, which fills the header first and then queries the procedures
 * with the hospital number written back by that step. The look-ups work on the shared
 * components::PatientSearch, which is why done calls reloadCurrentPatient before the dialog ends.
 * m_lookedUp and m_closing keep focus changes from starting repeated or late look-ups.
 */
#include "mainwindow/frmPatientIndex.h"

#include "components/clsPatientSearch.h"
#include "core/FormRegistry.h"
#include "core/Globals.h"
#include "core/LegacyValues.h"
#include "core/MsgBox.h"
#include "core/Trim.h"
#include "core/Twips.h"
#include "core/modGlobals.h"
#include "mainwindow/Picker.h"
#include "mainwindow/frmSearchData.h"
#include "ui/FlexGrid.h"
#include "ui/KeyPreview.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

using core::PxRect;
using core::TrimBlanks;

namespace mainwindow {

// Takes the difference of the years and subtracts one while the birthday in the year of `on` is
// still ahead. Born 15 June 2000: 14 June 2024 gives 24 - 1 = 23, and 15 June 2024 gives 24.
// Someone born on 29 February turns a year older on 1 March in a common year.
int CompletedYears(const QDate &birth, const QDate &on)
{
    int years = on.year() - birth.year();
    if (on.month() < birth.month() || (on.month() == birth.month() && on.day() < birth.day()))
        --years;
    return years;
}

namespace {
// Writes to the boxes only after ValidatePatient has accepted the text, so a failed search leaves
// the previous header standing. Exceptions pass through to LookUpPatientHeader.
bool fillPatientHeader(const PatientHeaderBoxes &boxes)
{
    const QString text = boxes.hospitalNumber->text();
    if (text.isEmpty() || !components::PatientSearch)
        return false;
    QString last, first, middle;
    // A hospital number takes the same road as a name: the text is split and the parts go to
    // ValidatePatient together.
    modGlobals::SplitPatientName(text, last, first, middle);
    if (!components::PatientSearch->ValidatePatient(last, first, middle))
        return false;
    const components::clsPatientMaster &m = components::PatientSearch->PatientMaster();
    // The component's number replaces what was typed, so a search by name ends with the number in
    // the box. LookUp depends on this when it reads the box again for its query.
    boxes.hospitalNumber->setText(m.HospitalNumber);
    QString name = TrimBlanks(m.Lastname) + QStringLiteral(", ") + TrimBlanks(m.FirstName);
    // The middle name brings its own comma, so a patient without one shows as "last, first" with
    // no trailing separator.
    if (!m.MiddleName.isEmpty())
        name += QStringLiteral(", ") + m.MiddleName;
    boxes.patientName->setText(name);
    boxes.address[0]->setText(m.Address.HouseStreet);
    boxes.address[1]->setText(m.Address.Barangay);
    boxes.address[2]->setText(m.Address.Town + QStringLiteral(", ") + m.Address.Province);
    // A missing birth date can appear as an invalid date or as the zero date; both leave the birth
    // date and age boxes blank.
    const bool noBirthDate = !m.BirthDate.isValid() || m.BirthDate == core::ZeroDate();
    boxes.birthDate->setText(noBirthDate ? QString() : legacy::FormatDate(m.BirthDate, QStringLiteral("mm/dd/yyyy")));
    // Before the first clock reading the server date is the zero date.
    if (!noBirthDate && core::ServerDate == core::ZeroDate())
        modGlobals::GetServerDate();
    boxes.age->setText(noBirthDate ? QString()
                                   : QString::number(CompletedYears(m.BirthDate.date(), core::ServerDate.date())));
    boxes.bloodType->setText(m.BloodType);
    boxes.sex->setText(TrimBlanks(m.Sex) == QLatin1String("M") ? QStringLiteral("M") : QStringLiteral("F"));
    return true;
}
} // namespace

bool LookUpPatientHeader(const PatientHeaderBoxes &boxes)
{
    // The look-up runs from event handlers, and Qt does not support exceptions that leave them, so
    // errors are turned into a message and a plain false here.
    try {
        return fillPatientHeader(boxes);
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
        return false;
    }
}

} // namespace mainwindow

namespace {
constexpr int kWidth = 11520;
constexpr int kHeight = 6795;
const QString kGuideline = QStringLiteral(
    "Guideline: Enter hospital # or type in the name of the patient (Lastname, FirstName, MiddleName) then press "
    "enter to continue...");

// Stacks a caption of 255 units on a box of 330. Boxes are read-only unless the caller passes
// false for `locked`. captionLabel hands the label back to a caller that has to hide it along with
// its box.
QLineEdit *headerBox(QWidget *parent, const QString &caption, const QString &name, int left, int top, int width,
                     bool locked = true, QLabel **captionLabel = nullptr)
{
    auto *l = new QLabel(caption, parent);
    if (captionLabel)
        *captionLabel = l;
    l->setGeometry(PxRect(left, top, width, 255));
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setReadOnly(locked);
    box->setGeometry(PxRect(left, top + 255, width, 330));
    return box;
}
} // namespace

frmPatientIndex::frmPatientIndex(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint)
{
    core::RegisterForm(this);
    setObjectName(QStringLiteral("frmPatientIndex"));
    setWindowTitle(QStringLiteral("Update Patient Operating Procedure"));
    setModal(true);
    setFont(QFont(QStringLiteral("Arial"), 9));
    setFixedSize(core::PxSize(kWidth, kHeight));

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(PxRect(120, 60, kWidth - 240, 1500));
    txtHospNum = headerBox(Frame1, QStringLiteral("Hospital No."), QStringLiteral("txtHospNum"), 120, 120, 1500, false);
    txtPatientName = headerBox(Frame1, QStringLiteral("Patient Name"), QStringLiteral("txtPatientName"), 1740, 120, 4800);
    txtBirthDate = headerBox(Frame1, QStringLiteral("Birth Date"), QStringLiteral("txtBirthDate"), 6660, 120, 1260);
    txtAge = headerBox(Frame1, QStringLiteral("Age"), QStringLiteral("txtAge"), 8040, 120, 600);
    txtSex = headerBox(Frame1, QStringLiteral("Sex"), QStringLiteral("txtSex"), 8760, 120, 600);
    txtBloodType = headerBox(Frame1, QStringLiteral("B.T."), QStringLiteral("txtBloodType"), 9480, 120, 900, false);
    const QString addressCaptions[3] = {QStringLiteral("House/Stree#"), QStringLiteral("Barangay"),
                                        QStringLiteral("Town/Province")};
    // The boxes are 3360 wide and start 3480 apart, which leaves gaps of 120: their left edges are
    // 120, 3600 and 7080.
    for (int i = 0; i < 3; ++i)
        txtAddress[i] = headerBox(Frame1, addressCaptions[i], QStringLiteral("txtAddress(%1)").arg(i), 120 + i * 3480,
                                  780, 3360);
    QLabel *fileNumberCaption = nullptr;
    txtFileNumber = headerBox(Frame1, QStringLiteral("File No."), QStringLiteral("txtFileNumber"), 10500, 120, 600,
                              false, &fileNumberCaption);
    txtFileNumber->hide();
    // The caption is a sibling of the box, not its child, so hiding the box does not hide it.
    fileNumberCaption->hide();
    Command1 = new QPushButton(QStringLiteral("..."), Frame1);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->hide();
    mainwindow::UpperCaseTypedKeys(txtHospNum);

    tabAdmissions = new QTabWidget(this);
    tabAdmissions->setObjectName(QStringLiteral("tabAdmissions"));
    tabAdmissions->setGeometry(PxRect(120, 1680, kWidth - 240, 4080));
    // Created without a parent: addTab hands the grid to the tab widget, which then owns and
    // deletes it.
    grdAdmissionList = new ui::FlexGrid;
    grdAdmissionList->setObjectName(QStringLiteral("grdAdmissionList"));
    grdAdmissionList->setFixedCols(0);
    grdAdmissionList->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Stays disabled until LookUp finds rows.
    grdAdmissionList->setEnabled(false);
    tabAdmissions->addTab(grdAdmissionList, QStringLiteral("List of Operating Procedure Done"));
    grdUpdates = new ui::FlexGrid;
    grdUpdates->setObjectName(QStringLiteral("grdUpdates"));
    tabAdmissions->addTab(grdUpdates, QStringLiteral("User Updates"));
    tabAdmissions->setTabEnabled(1, false);
    tabAdmissions->setTabVisible(1, false);
    tabAdmissions->setCurrentIndex(0);

    cmdRefresh = new QPushButton(QStringLiteral("&Refresh"), this);
    cmdRefresh->setObjectName(QStringLiteral("cmdRefresh"));
    cmdRefresh->setGeometry(PxRect(8640, 5880, 1320, 420));
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setGeometry(PxRect(10080, 5880, 1320, 420));
    // Push buttons in a dialog are auto-default, so Enter could click one of them. Here Enter
    // belongs to the hospital-number box and to the enterAsTab fields.
    for (QPushButton *b : {cmdRefresh, cmdClose, Command1})
        b->setAutoDefault(false);

    Label3 = new QLabel(this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->setWordWrap(true);
    Label3->setGeometry(PxRect(120, 5820, 8400, 600));

    // The component's patient is refreshed before LookUp copies it into the boxes. If the refresh
    // fails, the handler stops and the old display stays.
    connect(cmdRefresh, &QPushButton::clicked, this, [this] {
        try {
            if (components::PatientSearch)
                components::PatientSearch->PatientMaster().Refresh();
        } catch (const std::exception &e) {
            modGlobals::ShowErrorMessage(e);
            return;
        }
        LookUp();
    });
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    txtHospNum->installEventFilter(this);

    auto *keys = new ui::KeyPreview(this);
    keys->onEscape([this] { reject(); });
    keys->enterAsTab(txtBloodType);
    keys->enterAsTab(grdAdmissionList);

    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().topLeft() + QPoint(core::Px(90), core::Px(90)));
    txtHospNum->setFocus();
}

// Answers true once the patient is found and the query has run, even when it returns no
// procedures. A header that cannot be filled or a query that throws gives false.
bool frmPatientIndex::LookUp()
{
    if (!mainwindow::LookUpPatientHeader({txtHospNum, txtPatientName, {txtAddress[0], txtAddress[1], txtAddress[2]},
                                          txtBirthDate, txtAge, txtBloodType, txtSex}))
        return false;
    // Taken after the header was filled, so it holds the hospital number rather than a typed name,
    // and matches what the box now shows. It is set before the query, so a failed query is not
    // repeated each time the box loses focus; Enter does repeat it.
    m_lookedUp = txtHospNum->text();
    try {
        const core::Recordset rs = mainwindow::data::PostedProcedures(txtHospNum->text());
        grdAdmissionList->setDataSource(rs);
        const bool rows = rs.RecordCount() > 0;
        grdAdmissionList->setEnabled(rows);
        const QString headings[] = {QStringLiteral("Adm. No."), QStringLiteral("Date Done"), QStringLiteral("Code"),
                                    QStringLiteral("Qty"),      QStringLiteral("Procedure"), QStringLiteral("Done By"),
                                    QString()};
        // Headings and widths follow the query's column order; the seventh column gets an empty
        // heading and width 0. The loops also stop at Cols(), so a narrower result is not written
        // past its end.
        const int widths[] = {1000, 2000, 1000, 1000, 4000, 2000, 0};
        for (int c = 0; c < 7 && c < grdAdmissionList->Cols(); ++c)
            grdAdmissionList->setTextMatrix(0, c, headings[c]);
        if (rows) {
            for (int c = 0; c < 7 && c < grdAdmissionList->Cols(); ++c)
                grdAdmissionList->setColWidth(c, widths[c]);
            // The grid must be enabled by now, as a disabled widget cannot take the focus. This
            // call carries no Tab or mouse reason, so the event filter does not treat it as
            // leaving the box and starts no second look-up.
            grdAdmissionList->setFocus();
        } else {
            core::MsgBox(QStringLiteral("This patient has no operating procedure record on file."), core::vbCritical,
                         QStringLiteral("Notification"));
        }
        return true;
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
        return false;
    }
}

// The Enter key's path. When procedures were found, LookUp has already moved the focus to the grid
// and it stays there. Otherwise the focus goes to Refresh with the Tab reason; the filter sees
// that as leaving, but the text equals m_lookedUp, so nothing is searched again.
void frmPatientIndex::lookUpAndMoveOn()
{
    if (!LookUp()) {
        txtHospNum->setFocus();
        return;
    }
    // Found without procedures: Enter moves on as Tab does.
    if (txtHospNum->hasFocus())
        cmdRefresh->setFocus(Qt::TabFocusReason);
}

bool frmPatientIndex::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtHospNum) {
        switch (event->type()) {
        case QEvent::FocusIn:
            Label3->setText(kGuideline);
            break;
        case QEvent::FocusOut: {
            Label3->clear();
            // Focus lost for another reason, such as switching to another window or opening a
            // message box, does not count as leaving the box.
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            const bool leaving = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                                 reason == Qt::MouseFocusReason || reason == Qt::ShortcutFocusReason;
            // Leaving towards Close never looks up; a text just looked up is not looked up again.
            if (m_closing || !leaving || QApplication::focusWidget() == cmdClose || txtHospNum->text() == m_lookedUp)
                break;
            // The focus is still moving while this event is handled, so the return to the box
            // waits for the event loop. Passing the box as context drops the call if the box is
            // destroyed first.
            if (!LookUp())
                QTimer::singleShot(0, txtHospNum, [box = txtHospNum] { box->setFocus(); });
            break;
        }
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                lookUpAndMoveOn();
                // Swallows Enter so that neither the box nor the dialog acts on it as well.
                return true;
            }
            break;
        }
        default:
            break;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Accepting, rejecting and closing the window all pass through here. The flag is set before the
// reload, because messages shown during it can move the focus and must not start a look-up, and
// because a second call must not reload again.
void frmPatientIndex::done(int result)
{
    if (!m_closing) {
        m_closing = true;
        reloadCurrentPatient();
    }
    QDialog::done(result);
}

// With either current number blank there is no patient to go back to, and the component keeps the
// one last looked up.
void frmPatientIndex::reloadCurrentPatient()
{
    const QString hospitalNumber = TrimBlanks(core::CurrentHospitalNumber);
    const QString idNum = TrimBlanks(core::CurrentIDNum);
    if (hospitalNumber.isEmpty() || idNum.isEmpty() || !components::PatientSearch)
        return;
    try {
        components::clsPatientSearch &patients = *components::PatientSearch;
        bool found = false;
        // The last letter picks the kind of record: "1234" is opened as an admission, while
        // "1234B" or "1234b" is opened as an out-patient record, which needs the hospital number
        // too. Refresh runs only on a record that was found.
        if (!idNum.endsWith(QLatin1Char('B'), Qt::CaseInsensitive)) {
            found = patients.ValidateAdmission(idNum);
            if (found)
                patients.Admission().Refresh();
        } else {
            components::OutPatientRecord &outPatient = patients.PatientClass().clsOutPatient;
            found = outPatient.OpenOutPatient(idNum, hospitalNumber);
            if (found)
                outPatient.Refresh();
        }
        if (!found)
            core::MsgBox(QStringLiteral("No records found."), core::vbInformation, QStringLiteral("Notification"));
    } catch (const std::exception &e) {
        // The error is shown and goes no further, so done still closes the dialog.
        modGlobals::ShowErrorMessage(e);
    }
}
