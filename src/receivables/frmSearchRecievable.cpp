/*
 * Builds a patient search dialog and hands its result on through the core globals, not through a
 * return value. Typing in a box enables Search; SearchReceivablePatients then fills the grid and
 * m_cashBasis in step, ColourPatientList reads both, and PickPatient copies the chosen row into
 * the globals and hides the window. formatList empties the grid and the flags together, which
 * keeps flag r - 1 matched with grid row r. Hiding leaves the object alive with its list, while
 * Unload schedules its deletion.
 */
#include "receivables/frmSearchRecievable.h"

#include "components/CurrentPatientRecord.h"
#include "components/clsPatientSearch.h"
#include "core/FormRegistry.h"
#include "core/Globals.h"
#include "core/MainWindowServices.h"
#include "core/MsgBox.h"
#include "core/Trim.h"
#include "core/Twips.h"
#include "core/modGlobals.h"
#include "core/modPatientChecks.h"
#include "mainwindow/Assets.h"
#include "mainwindow/Picker.h"
#include "receivables/receivabledata.h"
#include "ui/FieldText.h"
#include "ui/KeyPreview.h"

#include <QDebug>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

using core::PxRect;
using core::TrimBlanks;

namespace {

// The leading blank title is column 0, so the six fields sit in columns 1 to 6. PickPatient reads
// columns 1 and 2 and ColourPatientList column 6 by number, so a reordering here must be carried
// through there and in the field list of the search.
const QString kFormat = QStringLiteral("  |<Hospital #|<ADM. Num.|< Patient Name                    |<Admission Date     "
                                       "|<Discharged Date    |<Billing Date       ");
// Serves both as the grid's width and as the base of the column widths in formatList.
constexpr int kListWidth = 7215;
const QColor kBilled(0, 0, 255);
const QColor kCashBasis(255, 0, 0);
const QString kNotification = QStringLiteral("Notification");

// The parent owns the label; the pointer is returned so that a caller can go on styling it, as the
// two legend texts do.
QLabel *label(QWidget *parent, const QString &name, const QString &text, int left, int top, int width, bool bold = false)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setGeometry(PxRect(left, top, width, 255));
    if (bold) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}

// Without the background fill switched on, the palette colour set below would not show, since a
// child widget leaves its background to its parent.
QFrame *square(QWidget *parent, const QString &name, const QColor &colour, int left, int top)
{
    auto *s = new QFrame(parent);
    s->setObjectName(name);
    s->setGeometry(PxRect(left, top, 195, 195));
    s->setAutoFillBackground(true);
    QPalette p = s->palette();
    p.setColor(QPalette::Window, colour);
    s->setPalette(p);
    return s;
}

} // namespace

// The connected lambdas capture only this and read the widget members when a signal arrives, so
// they may name widgets that are created further down. No signal that uses such a widget may fire
// before the constructor has made it.
frmSearchRecievable::frmSearchRecievable(QWidget *parent) : QDialog(parent)
{
    core::RegisterForm(this);
    setObjectName(QStringLiteral("frmSearchRecievable"));
    setWindowTitle(QStringLiteral("Search Patient"));
    // Customised hints with only the title asked for give a title bar without a close button,
    // which leaves closing to the dialog's own controls.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(core::PxSize(10680, 6390));
    setModal(true);

    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::Box);
    Frame1->setGeometry(PxRect(120, 120, 3135, 495));
    label(Frame1, QStringLiteral("Label1(0)"), QStringLiteral("Patient Searching"), 120, 120, 2895, true);

    Frame2 = new QFrame(this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Frame2->setFrameShape(QFrame::Box);
    Frame2->setGeometry(PxRect(120, 720, 3135, 855));
    label(Frame2, QStringLiteral("Label2"), QStringLiteral("Patient Type"), 120, 90, 2895, true);
    const QString types[2] = {QStringLiteral("In Patient"), QStringLiteral("Out Patient")};
    for (int i = 0; i < 2; ++i) {
        optPatientType[i] = new QRadioButton(types[i], Frame2);
        optPatientType[i]->setObjectName(QStringLiteral("optPatientType(%1)").arg(i));
        optPatientType[i]->setGeometry(PxRect(240 + i * 1440, 420, 1380, 315));
        // Connected to clicked, which setChecked does not emit: the setChecked below would
        // otherwise run InitPatientList while MSHFlexList is still null.
        connect(optPatientType[i], &QRadioButton::clicked, this, [this] { InitPatientList(); });
    }
    // With the first button checked and the second one hidden and disabled, a user's search runs
    // with type "A".
    optPatientType[0]->setChecked(true);
    optPatientType[1]->setEnabled(false);
    optPatientType[1]->hide();

    Picture1 = new QWidget(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setGeometry(PxRect(120, 1680, 3135, 4560));
    Picture1->setAutoFillBackground(true);
    QPalette white = Picture1->palette();
    white.setColor(QPalette::Window, Qt::white);
    Picture1->setPalette(white);
    label(Picture1, QStringLiteral("Label6(0)"), QStringLiteral("Search Category"), 120, 120, 2895, true);
    const QString captions[3] = {QStringLiteral("Enter Lastname :"), QStringLiteral("Enter Hospital Number :"),
                                 QStringLiteral("Enter Admission Number :")};
    const QString names[3] = {QStringLiteral("Label3"), QStringLiteral("Label4"), QStringLiteral("Label5")};
    for (int i = 0; i < 3; ++i) {
        label(Picture1, names[i], captions[i], 120, 480 + i * 720, 2895);
        txtSearch[i] = new QLineEdit(Picture1);
        txtSearch[i]->setObjectName(QStringLiteral("txtSearch(%1)").arg(i));
        txtSearch[i]->setGeometry(PxRect(120, 750 + i * 720, 2895, 330));
        txtSearch[i]->installEventFilter(this);
        // textChanged fires only on a real change, so the button follows the box that changed
        // last. Returning to a box that already holds the criterion changes nothing and leaves
        // Search enabled.
        connect(txtSearch[i], &QLineEdit::textChanged, this,
                [this](const QString &text) { Command1->setEnabled(!text.isEmpty()); });
        connect(txtSearch[i], &QLineEdit::returnPressed, this, [this] { SearchReceivablePatients(); });
    }
    // The last name takes no digits and is typed in capitals.
    mainwindow::UpperCaseTypedKeys(txtSearch[0], true);

    square(Picture1, QStringLiteral("Shape1"), kBilled, 120, 2760);
    label(Picture1, QStringLiteral("Label1(2)"), QStringLiteral("Billed Patient"), 420, 2730, 2595)
        ->setStyleSheet(QStringLiteral("color: #0000FF;"));
    square(Picture1, QStringLiteral("Shape2"), kCashBasis, 120, 3120);
    label(Picture1, QStringLiteral("Label1(1)"), QStringLiteral("Cash Basis Patient"), 420, 3090, 2595)
        ->setStyleSheet(QStringLiteral("color: #FF0000;"));

    Command1 = new QPushButton(QStringLiteral("&Search"), Picture1);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setGeometry(PxRect(120, 3660, 1380, 435));
    Command1->setEnabled(false);
    // Push buttons in a dialog are auto-default, so Enter in a search box would also click one of
    // them. With that off on both buttons, Enter runs the search once, through returnPressed.
    Command1->setAutoDefault(false);
    Command2 = new QPushButton(QStringLiteral("&Close"), Picture1);
    Command2->setObjectName(QStringLiteral("Command2"));
    Command2->setGeometry(PxRect(1635, 3660, 1380, 435));
    Command2->setAutoDefault(false);
    connect(Command1, &QPushButton::clicked, this, [this] { SearchReceivablePatients(); });
    connect(Command2, &QPushButton::clicked, this, [this] { hide(); });

    MSHFlexList = new ui::FlexGrid(this);
    MSHFlexList->setObjectName(QStringLiteral("MSHFlexList"));
    MSHFlexList->setGeometry(PxRect(3360, 120, kListWidth, 5640));
    MSHFlexList->setSelectionBehavior(QAbstractItemView::SelectRows);
    MSHFlexList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(MSHFlexList, &ui::FlexGrid::DblClick, this, [this] { PickPatient(); });
    connect(MSHFlexList, &ui::FlexGrid::KeyDown, this, [this](int key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            PickPatient();
    });

    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setGeometry(PxRect(3360, 5850, 5520, 255));
    ProgressBar1->setTextVisible(false);
    ProgressBar1->hide();
    lblMessage = label(this, QStringLiteral("lblMessage"), QStringLiteral("Loading..."), 9000, 5850, 1575);
    lblMessage->hide();

    m_background.load(mainwindow::AssetPath(QStringLiteral("receivable-search-tile.png")));
    new ui::KeyPreview(this);
}

// Tiles the image from the top left corner; tiles that pass the right or bottom edge are clipped.
// The null check also protects the loops: a null pixmap has width and height 0, so their steps
// would never advance.
void frmSearchRecievable::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    if (m_background.isNull())
        return;
    QPainter p(this);
    for (int y = 0; y < height(); y += m_background.height()) {
        for (int x = 0; x < width(); x += m_background.width())
            p.drawPixmap(x, y, m_background);
    }
}

// Watches the three search boxes and only observes: the event goes on to the base class, so the
// box still gets its focus. With "CRUZ" typed as last name, entering the hospital number box
// empties the name, and the search then receives just the number.
bool frmSearchRecievable::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        // One criterion only: the box taking the focus empties the other two.
        for (int i = 0; i < 3; ++i) {
            if (watched != txtSearch[i])
                continue;
            for (int other = 0; other < 3; ++other) {
                // Emptying a filled box emits textChanged with an empty text, which disables
                // Search until something is typed in the newly focused box.
                if (other != i)
                    txtSearch[other]->clear();
            }
        }
    }
    return QDialog::eventFilter(watched, event);
}

// The search's own code for the type: in-patients are "A" here, while core::PatientTypeCode holds
// "I" for the same choice. The two must not be exchanged.
QString frmSearchRecievable::typeLetter() const
{
    return optPatientType[1]->isChecked() ? QStringLiteral("O") : QStringLiteral("A");
}

// Leaves the titles and one blank row, row 1, which the search fills with its first record.
void frmSearchRecievable::formatList()
{
    ui::FlexGrid *l = MSHFlexList;
    l->Clear();
    l->setRows(2);
    l->setFormatString(kFormat);
    l->setCols(7);
    // 7215 / 13 + 350 gives 905. Columns 1 and 2 take 905, the name 3620 and the three dates 1955
    // each, together more than the list's own width.
    const int c1 = int(std::lround(double(kListWidth) / 13 + 350));
    l->setColWidth(0, 300);
    l->setColWidth(1, c1);
    l->setColWidth(2, c1);
    l->setColWidth(3, c1 * 4);
    for (int c = 4; c <= 6; ++c)
        l->setColWidth(c, c1 + 1050);
    // The flags belong to the rows just removed; kept, they would colour the next list by the
    // wrong patients.
    m_cashBasis.clear();
}

// A change of patient type makes the listed rows stale. The disabled grid also makes PickPatient
// return at once until a search enables it again.
void frmSearchRecievable::InitPatientList()
{
    formatList();
    MSHFlexList->setEnabled(false);
}

// Reformats the grid, appends one row and one cash-basis flag for each record, then colours the
// rows. An error is shown to the user and leaves whatever rows were loaded by then.
void frmSearchRecievable::SearchReceivablePatients()
{
    ui::FlexGrid *l = MSHFlexList;
    try {
        // An earlier search without result, or InitPatientList, may have left the grid disabled.
        l->setEnabled(true);
        l->setRedraw(false);
        formatList();
        core::PatientTypeCode = optPatientType[1]->isChecked() ? QStringLiteral("O") : QStringLiteral("I");
        core::Recordset rs = receivables::data::SearchPatients(typeLetter(), txtSearch[0]->text(),
                                                               txtSearch[1]->text(), txtSearch[2]->text());
        const int count = rs.RecordCount();
        if (count > 0) {
            ProgressBar1->show();
            lblMessage->show();
            // The upper end is held to what a 16-bit number can take: 40000 records give a range
            // up to 32767, and the bar then stays full for the remaining rows.
            modGlobals::SetProgressRange(ProgressBar1, 1, qint16(qMin(count, 32767)));
        }
        // Disabled, so that the blank row cannot be picked as a patient.
        if (rs.EOF_()) {
            l->setRows(2);
            l->setEnabled(false);
        }
        const QString fields[6] = {QStringLiteral("Hospital #"),     QStringLiteral("Admission #"),
                                   QStringLiteral("Patient Name"),   QStringLiteral("Admission Date"),
                                   QStringLiteral("Discharged Date"), QStringLiteral("Billing Date")};
        int loaded = 0;
        while (!rs.EOF_()) {
            // The first record goes into the blank row 1. Once that row's column 1 holds text, a
            // record gets a new last row: the third one raises Rows() to 4 and lands in row 3.
            int row = 1;
            if (!l->TextMatrix(1, 1).isEmpty()) {
                l->setRows(l->Rows() + 1);
                row = l->Rows() - 1;
            }
            for (int c = 0; c < 6; ++c)
                l->setTextMatrix(row, c + 1, ui::FieldText(rs.Fields(fields[c])));
            // Added in the same pass as the grid row, because ColourPatientList finds the flag by
            // the row's position alone.
            m_cashBasis.append(rs.Fields(QStringLiteral("cashbasis")).toIntOr(0) == 1);
            rs.MoveNext();
            ++loaded;
            ProgressBar1->setValue(qMin(loaded, ProgressBar1->maximum()));
        }
        // With the focus in the list, Enter picks a row straight away.
        if (loaded > 0)
            l->setFocus();
        ColourPatientList();
    } catch (const std::exception &e) {
        qDebug().noquote() << "frmSearchRecievable_SearchReceivablePatients" << e.what();
        modGlobals::ShowErrorMessage(e);
    }
    // Placed after the try block so that a failed search also turns drawing back on and takes the
    // progress display away.
    l->setRedraw(true);
    ProgressBar1->hide();
    lblMessage->hide();
}

// A billing date wins over the cash-basis flag: a billed cash-basis patient is blue. Other rows
// are set to the plain text colour explicitly.
void frmSearchRecievable::ColourPatientList()
{
    ui::FlexGrid *l = MSHFlexList;
    const QColor plain = palette().color(QPalette::WindowText);
    for (int r = 1; r < l->Rows(); ++r) {
        QColor colour = plain;
        // The flag's index is checked because an empty result still has grid row 1 but no flags.
        if (!TrimBlanks(l->TextMatrix(r, 6)).isEmpty())
            colour = kBilled;
        else if (r - 1 < m_cashBasis.size() && m_cashBasis.at(r - 1))
            colour = kCashBasis;
        for (int c = 1; c <= 6; ++c)
            l->setCellForeColor(r, c, colour);
    }
}

// Sets the receivable globals first, then refuses an invoiced account, then loads the
// current-patient record, and enables the menus and hides the window only once that load
// succeeded. On a refusal or an error the window stays open for another pick.
void frmSearchRecievable::PickPatient()
{
    ui::FlexGrid *l = MSHFlexList;
    const int row = l->Row();
    // Before any search, or on the empty row of a search without result, there is no patient.
    if (!l->isEnabled() || row < 1 || row >= l->Rows() || TrimBlanks(l->TextMatrix(row, 2)).isEmpty())
        return;
    try {
        // Emptied first so that company, admission type and membership of an earlier pick do not
        // stay beside the new numbers.
        core::ReceivableHospitalNumber.clear();
        core::ReceivableIDNum.clear();
        core::ReceivableCompany.clear();
        core::ReceivableAdmissionType.clear();
        core::ReceivableMembership.clear();
        core::ReceivableHospitalNumber = l->TextMatrix(row, 1);
        core::ReceivableIDNum = l->TextMatrix(row, 2);
        core::SelectedPatientRow = row;
        core::PatientListRow = row;
        if (!modGlobals::IsReceivableUpdate(core::ReceivableIDNum)) {
            core::MsgBox(QStringLiteral("Record indicates that the Patient's Account was already been invoiced ! ") +
                             QStringLiteral("\r\n") + QStringLiteral(" Please contact Accounts Receivable Section."),
                         core::vbInformation, kNotification);
            // A refused patient must not stay behind as the picked one.
            core::ReceivableHospitalNumber.clear();
            core::ReceivableIDNum.clear();
            return;
        }
        // One patient at a time: the menus the pick enables print this patient.
        core::CurrentHospitalNumber = core::ReceivableHospitalNumber;
        core::CurrentIDNum = core::ReceivableIDNum;
        if (!components::LoadCurrentPatientRecord(core::ReceivableHospitalNumber, core::ReceivableIDNum)) {
            core::MsgBox(QStringLiteral("No Records Found."), core::vbInformation, kNotification);
            return;
        }
        // The company comes from the record loaded just above, so this line cannot move before the
        // load.
        core::ReceivableCompany = core::CurrentCompany;
        for (const char *name : {"mnuLedger", "mnuRS", "mnuCrib"})
            core::SetMainCommandEnabled(QString::fromLatin1(name), true);
        // Hiding ends a modal exec() loop, so control returns to whoever opened the search that
        // way.
        hide();
    } catch (const std::exception &e) {
        qDebug().noquote() << "frmSearchRecievable_PickPatient" << e.what();
        modGlobals::ShowErrorMessage(e);
    }
}

// Disables mnuInfo too, which PickPatient does not enable. deleteLater keeps the object alive
// until control is back in the event loop, so a handler of this window that is still running can
// finish.
void frmSearchRecievable::Unload()
{
    for (const char *name : {"mnuInfo", "mnuLedger", "mnuRS", "mnuCrib"})
        core::SetMainCommandEnabled(QString::fromLatin1(name), false);
    hide();
    deleteLater();
}
