/*
 * Builds and runs the chart's vital signs tab: a grid of recorded sets above entry boxes that add
 * a new set or correct a chosen one. Get_VitalSigns is the central reset: it ends a correction,
 * empties the entry, sets the pickers to server time and refills the grid, and a successful save
 * or delete finishes with it. onEdit copies the grid's current row into the boxes and keeps its
 * transaction number; from then until a reload or a cancel, onSave corrects that set instead of
 * adding one. The grid's zero-width columns carry the protocol and transaction number that editing
 * and deleting read back.
 */
#include "nursing/VitalSigns.h"

#include "chart/frmFinal.h"
#include "components/clsPatientSearch.h"
#include "components/clsRequest.h"
#include "core/Globals.h"
#include "core/MsgBox.h"
#include "core/Twips.h"
#include "core/clsParameters.h"
#include "core/modGlobals.h"
#include "core/modSettings.h"
#include "corewindows/frmTransaction_UserValidation.h"
#include "corewindows/ValidationLoop.h"
#include "nursing/vitalsignsdata.h"
#include "reports/modReports.h"
#include "ui/FlexGrid.h"
#include "ui/TabControl.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTimeEdit>

using core::PxRect;

namespace nursing {

namespace {

// The order is part of the saved data: onSave stores the list position plus one, and onEdit
// subtracts one to choose the entry again. "Every 2 hours" is at position 2 and is saved as 3, so
// reordering or inserting entries would change the meaning of sets already stored.
const char *const kProtocols[8] = {"Once Every Shift", "Every Hour",       "Every 2 hours",   "Every 4 hours",
                                   "Every 15 minutes", "Every 30 minutes", "Every 5 minutes", "Every 10 minutes"};

const QString kNotification = QStringLiteral("Notification");
const QString kConfirmation = QStringLiteral("Confirmation");

// Builds an object name in control-array style: "txtBloodPressure" with index 0 gives
// "txtBloodPressure(0)".
QString indexed(const char *name, int index)
{
    return QString::fromLatin1(name) + QLatin1Char('(') + QString::number(index) + QLatin1Char(')');
}

// The number at the start of a box's text: leading blanks skipped, then
// digits with at most one decimal point; anything else ends it, and no
// digits read as 0 (so "12AB" is 12 and "120/80" is 120).
double leadingNumber(const QString &text)
{
    // Works in two passes, first over the blanks and then over the number. A minus sign is not
    // accepted, so the result is never below zero.
    qsizetype i = 0;
    while (i < text.size() && text.at(i) == QLatin1Char(' '))
        ++i;
    QString number;
    bool point = false;
    for (; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        if (ch >= QLatin1Char('0') && ch <= QLatin1Char('9'))
            number += ch;
        else if (ch == QLatin1Char('.') && !point)
            point = true, number += ch;
        else
            break;
    }
    return number.toDouble();
}

// Closing the box in a way that returns something other than Yes counts as No, so callers treat it
// as a refusal.
bool ask(const QString &question)
{
    return core::MsgBox(question, core::vbYesNo | core::vbQuestion, kConfirmation) == core::vbYes;
}

QLabel *addLabel(QWidget *parent, const QString &text, int left, int top, int width)
{
    auto *label = new QLabel(text, parent);
    label->setGeometry(PxRect(left, top, width, 255));
    return label;
}

QPushButton *addButton(QWidget *parent, const QString &name, const QString &caption, int left, int top)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(PxRect(left, top, 1100, 375));
    return button;
}

} // namespace

// Looks for the page among the chart's direct children and creates it if none is there, so
// repeated calls return the same object and the typed entry survives between them.
VitalSigns *VitalSigns::For(frmFinal &chart)
{
    if (auto *page = chart.findChild<VitalSigns *>(QStringLiteral("VitalSignsTab"), Qt::FindDirectChildrenOnly))
        return page;
    // The new page is not leaked: the constructor makes the chart its QObject parent, which
    // deletes it along with the chart.
    return new VitalSigns(chart);
}

VitalSigns::VitalSigns(frmFinal &chart) : QObject(&chart), m_chart(chart)
{
    // This name must equal the one For searches for. If they differed, each call would build
    // another set of controls on the same tab page.
    setObjectName(QStringLiteral("VitalSignsTab"));
    build();
}

// Creates the controls once, then wires them. The grid belongs to the chart and is only positioned
// here, while the other controls are created on the tab page and owned by it. The tab order and
// the connections come after the creation because they use the member pointers filled in above
// them.
void VitalSigns::build()
{
    QWidget *page = m_chart.tabSSTab1->widget(3);
    grid = m_chart.mshflexProcessed[3];
    grid->setGeometry(PxRect(90, 120, 11600, 2880));

    frame5 = new QGroupBox(QStringLiteral("Vital Signs Data Entry:"), page);
    frame5->setObjectName(QStringLiteral("frame5"));
    frame5->setGeometry(PxRect(90, 3060, 7400, 2160));
    struct Box {
        // Address of the member that receives the new box, so that one loop can create all six
        // boxes and fill their pointers.
        QLineEdit **box;
        QString name;
        const char *label;
        const char *unit;
        int maxLength, left, top;
    };
    // Left and top place the box itself; its label and unit are placed relative to it. The second
    // blood pressure box has no label because it shares the first one's.
    const Box boxes[] = {
        {&txtBloodPressure[0], indexed("txtBloodPressure", 0), "Blood Pressure", nullptr, 3, 2000, 300},
        {&txtBloodPressure[1], indexed("txtBloodPressure", 1), nullptr, nullptr, 3, 2900, 300},
        {&txtTemperature, QStringLiteral("txtTemperature"), "Temperature", "\u00B0C", 4, 2000, 720},
        {&txtRespiratoryrate, QStringLiteral("txtRespiratoryrate"), "Respiratory Rate", "/ min.", 3, 2000, 1140},
        {&txtPulserate, QStringLiteral("txtPulserate"), "Pulse Rate", "/ min.", 3, 5900, 300},
        {&txtO2Sat, QStringLiteral("txtO2Sat"), "Oxygen Saturation", nullptr, 3, 5900, 720},
    };
    for (const Box &b : boxes) {
        auto *box = new QLineEdit(frame5);
        box->setObjectName(b.name);
        box->setMaxLength(b.maxLength);
        box->setGeometry(PxRect(b.left, b.top, 700, 315));
        // Sends the box's key presses through eventFilter, which limits the characters and handles
        // Enter.
        box->installEventFilter(this);
        *b.box = box;
        if (b.label)
            addLabel(frame5, QString::fromUtf8(b.label), b.left - 1900, b.top + 30, 1850);
        // The text goes through fromUtf8 because the temperature unit contains a degree sign,
        // which takes two bytes in UTF-8.
        if (b.unit)
            addLabel(frame5, QString::fromUtf8(b.unit), b.left + 760, b.top + 30, 600);
    }
    addLabel(frame5, QStringLiteral("/"), 2740, 330, 150);

    addLabel(frame5, QStringLiteral("Date and Time Taken"), 100, 1590, 1850);
    // Date and time are two separate pickers; dateTimeText joins them for saving and onEdit splits
    // the stored text between them again.
    dtpDate = new QDateEdit(frame5);
    dtpDate->setObjectName(indexed("dtpVitalSigns", 0));
    dtpDate->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    dtpDate->setCalendarPopup(true);
    dtpDate->setGeometry(PxRect(2000, 1560, 1600, 315));
    dtpTime = new QTimeEdit(frame5);
    dtpTime->setObjectName(indexed("dtpVitalSigns", 1));
    dtpTime->setDisplayFormat(QStringLiteral("hh:mm:ss AP"));
    dtpTime->setGeometry(PxRect(3700, 1560, 1500, 315));

    fraMonitoringProfile = new QGroupBox(QStringLiteral("Change Monitoring Profile"), page);
    fraMonitoringProfile->setObjectName(QStringLiteral("fraMonitoringProfile"));
    fraMonitoringProfile->setGeometry(PxRect(7600, 3060, 4090, 900));
    addLabel(fraMonitoringProfile, QStringLiteral("Monitoring Profile"), 120, 390, 1700);
    cmbProfile = new QComboBox(fraMonitoringProfile);
    cmbProfile->setObjectName(QStringLiteral("cmbProfile"));
    cmbProfile->setGeometry(PxRect(1850, 330, 2150, 315));
    for (const char *protocol : kProtocols)
        cmbProfile->addItem(QString::fromLatin1(protocol));
    // Starts with no protocol chosen, as addItem would otherwise leave the first one selected.
    // onSave refuses to go on until the nurse has picked one.
    cmbProfile->setCurrentIndex(-1);

    cmdSaveVitalSign = addButton(page, QStringLiteral("cmdSaveVitalSign"), QStringLiteral("&Save"), 7600, 4080);
    cmdPrintVitalSigns = addButton(page, QStringLiteral("cmdPrintVitalSigns"), QStringLiteral("Print"), 8760, 4080);
    cmdPrintVitalSigns->setEnabled(false);
    cmdVitalExit[1] = addButton(page, indexed("cmdVitalExit", 1), QStringLiteral("&Refresh"), 9920, 4080);
    cmdEditVitalSigns = addButton(page, QStringLiteral("cmdEditVitalSigns"), QStringLiteral("Edit"), 7600, 4560);
    cmdDeleteVitalSign = addButton(page, QStringLiteral("cmdDeleteVitalSign"), QStringLiteral("Delete"), 8760, 4560);
    cmdCancelEditVitalSigns =
        addButton(page, QStringLiteral("cmdCancelEditVitalSigns"), QStringLiteral("Cancel"), 9920, 4560);
    // Hidden explicitly from the start: Get_VitalSigns shows Edit and Delete if the settings allow
    // them, and correcting() relies on the hidden state of the Cancel button.
    cmdEditVitalSigns->setVisible(false);
    cmdDeleteVitalSign->setVisible(false);
    cmdCancelEditVitalSigns->setVisible(false);
    imgVitalSigns[0] = new QLabel(page);
    imgVitalSigns[0]->setObjectName(indexed("imgVitalSigns", 0));
    imgVitalSigns[0]->setGeometry(PxRect(11100, 4560, 480, 480));

    QWidget *order[] = {txtBloodPressure[0], txtBloodPressure[1], txtTemperature, txtRespiratoryrate, txtPulserate,
                        txtO2Sat, dtpDate, dtpTime, cmbProfile, cmdSaveVitalSign};
    // setTabOrder links one pair at a time, so the pairs have to be chained from first to last.
    // moveOn keeps its own, shorter list of the same sequence; change both together.
    for (size_t i = 1; i < std::size(order); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);

    connect(cmdSaveVitalSign, &QPushButton::clicked, this, &VitalSigns::onSave);
    connect(cmdPrintVitalSigns, &QPushButton::clicked, this, &VitalSigns::PrintVitalSigns);
    connect(cmdVitalExit[1], &QPushButton::clicked, this, [this] { onVitalExit(1); });
    connect(cmdEditVitalSigns, &QPushButton::clicked, this, &VitalSigns::onEdit);
    connect(cmdDeleteVitalSign, &QPushButton::clicked, this, &VitalSigns::onDelete);
    connect(cmdCancelEditVitalSigns, &QPushButton::clicked, this, &VitalSigns::onCancelEdit);
    // Gives the empty grid its headings and widths before any data has been loaded.
    resetGrid();
}

// The Cancel button's state doubles as the mode flag. isHidden reports the explicit setting,
// whereas isVisible would also be false while another tab is in front and would make a correction
// look like a new entry.
bool VitalSigns::correcting() const
{
    return !cmdCancelEditVitalSigns->isHidden();
}

// ---------------------------------------------------------------------------
// Loading

void VitalSigns::resetEntry()
{
    // Covers the protocol and the six boxes; the date and time pickers are set separately by
    // setPickersToServerDate.
    cmbProfile->setCurrentIndex(-1);
    for (QLineEdit *box : {txtBloodPressure[0], txtBloodPressure[1], txtTemperature, txtRespiratoryrate, txtPulserate,
                           txtO2Sat})
        box->clear();
}

void VitalSigns::setPickersToServerDate()
{
    // Must come before the two reads below, which take the date and time from core::ServerDate.
    modGlobals::GetServerDate();
    dtpDate->setDate(core::ServerDate.date());
    dtpTime->setTime(core::ServerDate.time());
}

// Leaves a heading row and one blank row. Get_VitalSigns depends on that blank row, because it
// writes each record into the last row.
void VitalSigns::resetGrid()
{
    grid->Clear();
    grid->setRows(2);
    grid->setFormatString(QStringLiteral("  |<Date / Time         |<BP      |<Temp. |<R.R |<P.R  |<O.S. |<Encoder |< |< "
                                         "|< |< |<ScheduleTime|<Transaction Number"));
    // The date-time columns at least as wide as a whole date and time at the station's font.
    const int dateTime = qMax(1900, grid->DateTimeWidth());
    // Columns 8 to 11 and 13 have zero width but still hold text: 8 the protocol number, 9 the
    // protocol name and 13 the transaction number. Other methods address these columns by number,
    // so moving one means changing them too.
    const int widths[14] = {1, dateTime, 800, 600, 525, 450, 450, 1700, 0, 0, 0, 0, dateTime, 0};
    for (int c = 0; c < 14; ++c)
        grid->setColWidth(c, widths[c]);
}

// Resets the whole tab before querying, so a failed query leaves an empty grid rather than the
// rows of an earlier load. Anything typed but not saved is discarded.
void VitalSigns::Get_VitalSigns()
{
    try {
        // Forgetting the number and hiding Cancel belong together: they end a correction in
        // progress, so the next save adds a new set.
        VitalSignEditTransNum.clear();
        cmdCancelEditVitalSigns->setVisible(false);
        resetEntry();
        setPickersToServerDate();
        cmdEditVitalSigns->setVisible(modSettings::AllowEditDeleteVitalSigns);
        cmdDeleteVitalSign->setVisible(modSettings::AllowEditDeleteVitalSigns);
        resetGrid();
        // Thrown inside the try so that a missing service is reported by the same handler as a
        // failing query.
        if (!components::RequestService)
            throw core::DbError(QStringLiteral("The request service is not available."));
        core::Recordset rs = components::RequestService->GetRequests(core::HasDb() ? core::Db().ConnectionString()
                                                                                   : QString(),
                                                                      m_chart.txtId->text(), QStringLiteral("4"));
        // Field i goes to grid column i + 1, since column 0 is a narrow margin. ItemID, the eighth
        // name, therefore lands in column 8, where onEdit looks for the protocol number.
        static const char *const fields[12] = {"Date / Time", "BLOOD PRESSURE", "Temperature", "RESPIRATORY RATE",
                                               "Pulse RATE",  "Oxygen Saturation", "Encoder", "ItemID",
                                               "Protocol",    "Remarks", "Remarks2", "ScheduleTime"};
        // Painting is off while rows are added; the catch block must switch it on again too, or
        // the grid would stay frozen after an error.
        grid->setRedraw(false);
        for (; !rs.EOF_(); rs.MoveNext()) {
            const int row = grid->Rows() - 1;
            for (int c = 0; c < 12; ++c)
                grid->setTextMatrix(row, c + 1, rs.text(QString::fromLatin1(fields[c])));
            // Without the permission column 13 stays empty, and onEdit and onDelete then do
            // nothing even if they are called.
            if (modSettings::AllowEditDeleteVitalSigns)
                grid->setTextMatrix(row, 13, rs.text(QStringLiteral("TransNum")));
            // Adds the blank row for the next record, so one blank row remains at the end: three
            // records give five rows, counting the heading. That last row has no transaction
            // number.
            grid->setRows(grid->Rows() + 1);
        }
        grid->setRedraw(true);
    } catch (const std::exception &e) {
        grid->setRedraw(true);
        modGlobals::ShowErrorMessage(e);
    }
}

void VitalSigns::onVitalExit(int index)
{
    if (index == 1)
        Get_VitalSigns();
}

// ---------------------------------------------------------------------------
// Typing

bool VitalSigns::eventFilter(QObject *watched, QEvent *event)
{
    // Handles key presses in the entry boxes; other events and other objects go to the base class.
    // Returning true swallows the key, and returning false lets the box process it.
    auto *box = qobject_cast<QLineEdit *>(watched);
    if (!box || event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        if (enterCheck(box))
            moveOn(box);
        // Enter is swallowed whether or not the check passed; after a refusal enterCheck has
        // already placed the focus.
        return true;
    }
    if (key->key() == Qt::Key_Backspace)
        return false;
    const QString text = key->text();
    // Arrow keys give no text, and Tab or Ctrl shortcuts give none or a control character, so they
    // all pass through here.
    if (text.isEmpty() || !text.at(0).isPrint())
        return false;  // navigation and editing keys
    for (const QChar ch : text) {
        // isDigit also accepts digits of other scripts, hence the ASCII limit; leadingNumber
        // understands 0 to 9 only.
        if (!(ch.isDigit() && ch.unicode() < 128) && ch != QLatin1Char('.') && ch != QLatin1Char('/'))
            return true;
    }
    return false;
}

void VitalSigns::moveOn(QLineEdit *box)
{
    QWidget *order[] = {txtBloodPressure[0], txtBloodPressure[1], txtTemperature, txtRespiratoryrate, txtPulserate,
                        txtO2Sat, dtpDate};
    // Stops one short of the end because each step looks at the following entry. Enter in the
    // oxygen box therefore leads to the date picker.
    for (size_t i = 0; i + 1 < std::size(order); ++i) {
        if (order[i] == box) {
            order[i + 1]->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

// Checks one box when Enter is pressed and returns whether the focus may move on. Blood pressure,
// temperature and pulse outside their range can be kept by answering Yes; respiratory rate and
// oxygen saturation cannot and are cleared. onSave applies its own conditions separately.
bool VitalSigns::enterCheck(QLineEdit *box)
{
    const double value = leadingNumber(box->text());
    if (box == txtBloodPressure[0]) {
        // The question is asked only when the limit is passed, because && stops at the first false
        // operand. 300 goes through silently, 301 needs a Yes.
        if ((value > 300 && !ask(QStringLiteral("Systolic is too high. Is this entry correct?"))) ||
            (value < 0 && !ask(QStringLiteral("Systolic is too low. Is this entry correct?")))) {
            txtBloodPressure[0]->setFocus();
            return false;
        }
        return true;
    }
    if (box == txtBloodPressure[1]) {
        if ((value > 300 && !ask(QStringLiteral("Diastolic is too high. Is this entry correct?"))) ||
            (value < 0 && !ask(QStringLiteral("Diastolic is too low. Is this entry correct?")))) {
            txtBloodPressure[0]->setFocus();
            return false;
        }
        // Equal values pass. For 80 over 120 the focus goes back to the systolic box, since either
        // of the two numbers may be the wrong one.
        if (leadingNumber(txtBloodPressure[0]->text()) < value) {
            core::MsgBox(QStringLiteral("Invalid entry. Diastolic should not be higher than systolic."),
                         core::vbInformation, kNotification);
            txtBloodPressure[0]->setFocus();
            return false;
        }
        return true;
    }
    if (box == txtTemperature || box == txtPulserate) {
        // The limits themselves are accepted: 28 and 42.2 pass without a question. An empty
        // temperature box reads as 0 and so is asked about, while an empty pulse box reads as 0
        // and passes.
        const bool outside = box == txtTemperature ? (value < 28 || value > 42.2) : (value < 0 || value > 200);
        if (outside && !ask(QStringLiteral("Is this Entry Correct?"))) {
            box->setFocus();
            return false;
        }
        return true;
    }
    if (box == txtRespiratoryrate) {
        // The upper limit comes from the parameters and is also quoted in the message, so the text
        // follows the setting.
        const int maximum = core::Parameters().MaxRespiratoryRate();
        if (value > maximum) {
            core::MsgBox(QStringLiteral("Please enter valid Respiratory Rate Range 0 - ") + QString::number(maximum) +
                             QLatin1Char('.'),
                         core::vbCritical, kNotification);
            box->clear();
            box->setFocus();
            return false;
        }
        return true;
    }
    if (box == txtO2Sat) {
        if (value < 0 || value > 100) {
            core::MsgBox(QStringLiteral("Please Enter Valid Oxygen Saturation Value Range 0 - 100"), core::vbCritical,
                         core::AppTitle());
            box->clear();
            box->setFocus();
            return false;
        }
        return true;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Correction

QString VitalSigns::currentTransNum() const
{
    const int row = grid->Row();
    // Row 0 holds the headings and never counts as a record. An empty result means there is
    // nothing to edit or delete.
    return row >= 1 && row < grid->Rows() ? grid->TextMatrix(row, 13) : QString();
}

// Starts a correction by loading the current row into the entry controls; nothing is written until
// onSave.
void VitalSigns::onEdit()
{
    const QString transNum = currentTransNum();
    if (transNum.isEmpty())
        return;
    const int row = grid->Row();
    // onSave passes this number to CorrectSet, so the set being corrected stays the same even if
    // another grid row is selected meanwhile.
    VitalSignEditTransNum = transNum;
    cmdCancelEditVitalSigns->setVisible(true);
    cmdDeleteVitalSign->setVisible(false);
    cmdEditVitalSigns->setVisible(false);

    // A protocol number outside the eight chooses none.
    const double protocol = leadingNumber(grid->TextMatrix(row, 8));
    // Column 8 counts from 1 and the list from 0: "3" gives position 2, "Every 2 hours". An empty
    // cell reads as 0 and gives -1; a fraction such as 2.5 fails the whole-number comparison
    // below.
    const int position = int(protocol) - 1;
    cmbProfile->setCurrentIndex(protocol == double(int(protocol)) && position >= 0 && position < 8 ? position : -1);

    const QString bp = grid->TextMatrix(row, 2);
    const int slash = bp.indexOf(QLatin1Char('/'));
    // "120/80" has its slash at position 3 and splits into "120" and "80". A set saved without a
    // systolic value, "/80", leaves that box empty.
    txtBloodPressure[0]->setText(slash >= 0 ? bp.left(slash) : QString());
    txtBloodPressure[1]->setText(slash >= 0 ? bp.mid(slash + 1) : bp);
    txtTemperature->setText(grid->TextMatrix(row, 3));
    txtRespiratoryrate->setText(grid->TextMatrix(row, 4));
    txtPulserate->setText(grid->TextMatrix(row, 5));
    txtO2Sat->setText(grid->TextMatrix(row, 6));

    // The date and the time of day apart, zone-free as they are saved: a time
    // inside a spring-forward hour is a local moment that does not exist.
    const QString taken = grid->TextMatrix(row, 1).trimmed();
    const QLocale c = QLocale::c();
    // The first ten characters are the date and the rest is the time, matching what dateTimeText
    // writes. The C locale keeps the parsing independent of the workstation's language.
    const QDate day = c.toDate(taken.left(10), QStringLiteral("MM/dd/yyyy"));
    const QTime time = c.toTime(taken.mid(10).trimmed(), QStringLiteral("hh:mm:ss AP"));
    // If either part cannot be read, both pickers keep their present values, so a date is never
    // combined with a time from elsewhere.
    if (day.isValid() && time.isValid()) {
        dtpDate->setDate(day);
        dtpTime->setTime(time);
    }
}

void VitalSigns::onCancelEdit()
{
    if (!ask(QStringLiteral("Are you sure you want to cancel editing this patient's vital signs?")))
        return;
    // Leaves correction mode without reloading the grid, so its rows and current row stay as they
    // are.
    VitalSignEditTransNum.clear();
    cmdCancelEditVitalSigns->setVisible(false);
    cmdEditVitalSigns->setVisible(true);
    cmdDeleteVitalSign->setVisible(true);
    resetEntry();
    try {
        setPickersToServerDate();
    } catch (...) {
    }
}

// ---------------------------------------------------------------------------
// Save, delete, print

QString VitalSigns::dateTimeText() const
{
    // The C locale gives the same text on every workstation. The second format begins with a
    // blank, which separates date and time; 14:05:09 becomes " 02:05:09 PM".
    const QLocale c = QLocale::c();
    return c.toString(dtpDate->date(), QStringLiteral("MM/dd/yyyy")) +
           c.toString(dtpTime->time(), QStringLiteral(" hh:mm:ss AP"));
}

// Checks the admission, the protocol and the values, then asks for a user and writes. Every
// refusal or error returns early with the boxes untouched, so the nurse can amend the entry and
// save again.
void VitalSigns::onSave()
{
    const QString idNum = m_chart.txtId->text();
    try {
        if (!components::PatientSearch || !components::PatientSearch->ValidateAdmission(idNum)) {
            core::MsgBox(QStringLiteral("Invalid patient information. Please notify your IT department."),
                         core::vbCritical, kNotification);
            return;
        }
        if (cmbProfile->currentIndex() < 0) {
            core::MsgBox(QStringLiteral("Please select Monitoring Protocol"), core::vbInformation, kNotification);
            cmbProfile->setFocus();
            return;
        }
        const bool incomplete = modSettings::VSAllowINC;
        // Shows the message and moves the focus if a box is given. It returns void, which is what
        // lets the checks below write "return refuse(...)" in one statement.
        auto refuse = [](const QString &text, QWidget *focus) {
            core::MsgBox(text, core::vbCritical, kNotification);
            if (focus)
                focus->setFocus();
        };
        // With VSAllowINC on, these three checks are skipped. Pulse rate and oxygen saturation are
        // not required in either mode.
        if (!incomplete && (txtBloodPressure[0]->text().isEmpty() || txtBloodPressure[1]->text().isEmpty()))
            return refuse(QStringLiteral("Please enter blood pressure."), nullptr);
        if (!incomplete && txtTemperature->text().isEmpty())
            return refuse(QStringLiteral("Please enter body temperature."), txtTemperature);
        if (!incomplete && txtRespiratoryrate->text().isEmpty())
            return refuse(QStringLiteral("Please enter respiratory rate."), txtRespiratoryrate);
        const int systolicMax = core::Parameters().SystolicMax();
        // An empty systolic is exempt from the limit only when incomplete sets are allowed. The
        // limit itself is accepted: with a maximum of 250, 250 passes and 251 is refused.
        if ((!txtBloodPressure[0]->text().trimmed().isEmpty() || !incomplete) &&
            leadingNumber(txtBloodPressure[0]->text()) > systolicMax)
            return refuse(QStringLiteral("Please verify the Systolic. It must be equal or lesser than ") +
                              QString::number(systolicMax) + QLatin1Char('.'),
                          txtBloodPressure[0]);
        const int diastolicMin = core::Parameters().DiastolicMin();
        // The exemption matters more here, because an empty box reads as 0 and would fall below
        // any positive minimum.
        if ((!txtBloodPressure[1]->text().trimmed().isEmpty() || !incomplete) &&
            leadingNumber(txtBloodPressure[1]->text()) < diastolicMin)
            return refuse(QStringLiteral("Please verify the Diastolic. It must be equal or greater than ") +
                              QString::number(diastolicMin) + QLatin1Char('.'),
                          txtBloodPressure[1]);

        vitalsignsdata::VitalSet set;
        set.idNum = idNum;
        set.dateTime = dateTimeText();
        // The slash is written even when a value is missing, so onEdit can tell which side a
        // single number belongs to.
        set.bloodPressure = txtBloodPressure[0]->text().trimmed() + QLatin1Char('/') +
                            txtBloodPressure[1]->text().trimmed();
        set.temperature = txtTemperature->text();
        set.pulseRate = txtPulserate->text();
        set.respiratoryRate = txtRespiratoryrate->text();
        set.o2Sat = txtO2Sat->text();
        set.protocol = cmbProfile->currentText();
        set.protocolNumber = QString::number(cmbProfile->currentIndex() + 1);

        // The user is asked for last, once the entry has passed its checks; giving up saves
        // nothing.
        if (!corewindows::ValidateUserLoop(QStringLiteral("Unable to continue this transaction. \nAre you sure you want to SAVE "
                                             "VITAL SIGNS?")))
            return;
        const QString userID = core::ValidatedUserID;
        if (correcting()) {
            // A false result means the set no longer exists. The method returns with the values
            // still in the boxes and the correction still open.
            if (!vitalsignsdata::CorrectSet(VitalSignEditTransNum, set, userID, core::StationCode)) {
                core::MsgBox(QStringLiteral("These vital signs were deleted at another workstation and cannot be "
                                            "corrected. Nothing was saved."),
                             core::vbInformation, kNotification);
                return;
            }
        } else {
            vitalsignsdata::AddSet(set, userID);
        }
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
        return;
    }
    for (QLineEdit *box : {txtBloodPressure[0], txtBloodPressure[1], txtTemperature, txtRespiratoryrate, txtPulserate,
                           txtO2Sat})
        box->clear();
    txtBloodPressure[0]->setFocus();
    // Shows the saved set in the grid and also ends a correction, which hides Cancel again.
    Get_VitalSigns();
}

// Asks for confirmation with the row's details first, then for the user, and deletes only after
// both.
void VitalSigns::onDelete()
{
    const QString transNum = currentTransNum();
    if (transNum.isEmpty())
        return;
    const int row = grid->Row();
    const QString details =
        QStringLiteral("Are you sure to delete this patient's vital signs? Click Yes to  permanently delete this "
                       "record.\n\nDetails of the vital signs you are about to delete: \n\n") +
        QStringLiteral("Date/Time Entered: ") + grid->TextMatrix(row, 1) + QLatin1Char('\n') +
        QStringLiteral("Blood Pressure: ") + grid->TextMatrix(row, 2) + QLatin1Char('\n') +
        QStringLiteral("Temperature: ") + grid->TextMatrix(row, 3) + QLatin1Char('\n') +
        QStringLiteral("Respiratory Rate: ") + grid->TextMatrix(row, 4) + QLatin1Char('\n') +
        QStringLiteral("Pulse Rate: ") + grid->TextMatrix(row, 5) + QLatin1Char('\n') +
        QStringLiteral("Oxygen Saturation: ") + grid->TextMatrix(row, 6) + QLatin1Char('\n') +
        QStringLiteral("Monitoring Protocol: ") + grid->TextMatrix(row, 9) + QLatin1Char('\n');
    if (!ask(details))
        return;
    try {
        // Shown once, without the retry loop of onSave: if nobody is validated, the deletion is
        // dropped without a message.
        frmTransaction_UserValidation::Instance()->exec();
        const QString userID = core::ValidatedUserID.trimmed();
        if (userID.isEmpty())
            return;
        const QString idNum = m_chart.txtId->text();
        // With EditVSByAuthor on, the validated user must be the set's author; the refusal names
        // the encoder from column 7 of the row.
        if (modSettings::EditVSByAuthor && !vitalsignsdata::IsVitalSignAuthor(transNum, idNum, userID)) {
            core::MsgBox(QStringLiteral("Sorry, only Mr./Ms. ") + grid->TextMatrix(row, 7) +
                             QStringLiteral(" may delete this patient's vital signs."),
                         core::vbInformation, kNotification);
            return;
        }
        vitalsignsdata::DeleteSet(transNum, idNum, userID, core::StationCode);
        // Reached only if DeleteSet did not throw; after an error the grid keeps showing the row.
        Get_VitalSigns();
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
    }
}

void VitalSigns::PrintVitalSigns()
{
    try {
        // The values are passed as an ordered list in which the chart's ID fills both the first
        // and the fourth place.
        modGlobals::OpenReport(QCoreApplication::applicationDirPath() + QStringLiteral("\\Reports\\Vital Signs.rpt"),
                               {m_chart.txtId->text(), m_chart.txtPatient->text(), m_chart.txtDateAdmitted->text(),
                                m_chart.txtId->text(), m_chart.txtPno->text(), m_chart.txtRoom->text(),
                                m_chart.txtSex->text(), m_chart.txtAge->text()});
        modGlobals::ShowReport(false, QStringLiteral("Vital Signs"), false, false);
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
    }
}

} // namespace nursing
