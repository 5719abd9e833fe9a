/*
 * Takes a tank's initial and last reading for one charge row and works out the quantity consumed.
 * The opener sets Grid, SelectedRow, Code and Description, then calls exec. Enter in the tank box
 * looks up the tank's latest reading, which either fills and locks the initial box or leaves both
 * readings to be typed. Save checks both readings, writes them with the tank number into the row
 * and puts the quantity in core::PSIConsumed; Close blanks the row's reading cells and sets that
 * quantity to 0. The legend leaves row and quantity untouched.
 */
#include "charges/frmPSIReading.h"

#include "charges/ChargeDialogParts.h"
#include "charges/chargedialogsdata.h"
#include "core/Globals.h"
#include "core/LegacyValues.h"
#include "core/MsgBox.h"
#include "core/Trim.h"
#include "core/Twips.h"
#include "core/modGlobals.h"
#include "core/modSettings.h"
#include "ui/FlexGrid.h"
#include "ui/KeyPreview.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

using core::PxRect;

namespace {
constexpr int kWidth = 4800;
constexpr int kHeight = 3900;
// Columns of the opener's grid, so they must match its layout. Save fills the last three;
// CloseReading also sets PSIMARK to "0".
enum Column { PSIMARK = 11, INITIAL = 12, LAST = 13, TANK = 14 };

const QString kTitle = QStringLiteral("Notification");

void readingError(const QString &text)
{
    core::MsgBox(text, core::vbCritical | core::vbOKOnly, kTitle);
}

QLabel *caption(QWidget *parent, const QString &text, int top)
{
    auto *l = new QLabel(text, parent);
    l->setGeometry(PxRect(120, top, 1680, 315));
    l->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    return l;
}

QLineEdit *readingBox(QWidget *parent, const QString &name, int top)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setGeometry(PxRect(1920, top, 1500, 330));
    box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ui::NumericTypedKeys(box);
    return box;
}
} // namespace

frmPSIReading::frmPSIReading(QWidget *parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmPSIReading"));
    imgLegend = charges::SetUpBorderless(this, QStringLiteral("OXYGEN PSI READING"), kWidth, kHeight);
    ui::OnClick(imgLegend, [this] { leave(); });

    lblCode = charges::AddValueLabel(this, QStringLiteral("lblCode"), 120, 495, 1200);
    lblDescription = charges::AddValueLabel(this, QStringLiteral("lblDescription"), 1380, 495, kWidth - 1500);

    caption(this, QStringLiteral("Tank #"), 960);
    txtTank = readingBox(this, QStringLiteral("txtTank"), 945);
    caption(this, QStringLiteral("Initial Reading"), 1380);
    txtInitialReading = readingBox(this, QStringLiteral("txtInitialReading"), 1365);
    caption(this, QStringLiteral("Last Reading"), 1800);
    txtLastReading = readingBox(this, QStringLiteral("txtLastReading"), 1785);
    caption(this, QStringLiteral("Qty. Consumed"), 2220);
    lblConsumed = charges::AddValueLabel(this, QStringLiteral("lblConsumed"), 1920, 2220, 1500);
    lblConsumed->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont bold = lblConsumed->font();
    bold.setBold(true);
    lblConsumed->setFont(bold);
    // Tab follows the order in which the readings depend on each other: tank, initial, last.
    setTabOrder(txtTank, txtInitialReading);
    setTabOrder(txtInitialReading, txtLastReading);

    // Close (0) at the left, Save (1) at the right, each a caption over its image.
    const QString captions[2] = {QStringLiteral("Close"), QStringLiteral("Save")};
    for (int i = 0; i < 2; ++i) {
        Option[i] = ui::AddImageButton(this, QStringLiteral("imgOption(%1)").arg(i),
                                            QStringLiteral("lblExit(%1)").arg(i), captions[i], i == 0 ? 1320 : 2940,
                                            2880);
        imgOption[i] = Option[i]->Image();
        lblExit[i] = Option[i]->Caption();
    }
    connect(Option[0], &ui::ImageButton::Click, this, &frmPSIReading::CloseReading);
    connect(Option[1], &ui::ImageButton::Click, this, &frmPSIReading::Save);

    // Enter in these three boxes is handled by eventFilter, which tells them apart by pointer.
    for (QLineEdit *box : {txtTank, txtInitialReading, txtLastReading})
        box->installEventFilter(this);
    new ui::KeyPreview(this);  // the apostrophe never reaches a box
}

// Resets what an earlier showing may have left, such as an initial box disabled by a tank's
// history. Both readings start read-only, so typing begins with the tank number and LookupTank
// opens the boxes that apply.
int frmPSIReading::exec()
{
    Q_ASSERT(Grid);
    lblCode->setText(QStringLiteral(" ") + Code);
    lblDescription->setText(QStringLiteral(" ") + Description);
    lblConsumed->clear();
    txtInitialReading->clear();
    txtLastReading->clear();
    setReading(txtInitialReading, true, false);
    setReading(txtLastReading, true, false);
    txtTank->clear();
    txtTank->setReadOnly(false);
    Option[0]->Restore();
    Option[1]->Restore();
    txtTank->setFocus();
    return QDialog::exec();
}

// The two flags are separate because correct() reads the enabled state: a disabled box holds a
// reading from history, while a read-only one can still take the focus.
void frmPSIReading::setReading(QLineEdit *box, bool enabled, bool editable)
{
    box->setEnabled(enabled);
    box->setReadOnly(!editable);
}

core::Money frmPSIReading::initialReading() const
{
    return legacy::ValMoney(txtInitialReading->text());
}

core::Money frmPSIReading::lastReading() const
{
    return legacy::ValMoney(txtLastReading->text());
}

// The label is more than display: Save takes the quantity from its text. A tank going from 2000 to
// 1500 shows a difference of 500.
void frmPSIReading::showConsumed()
{
    lblConsumed->setText((initialReading() - lastReading()).toPlainString());
}

// With 1500 taken from history and 1800 typed as the last reading, Save refuses the initial
// reading, yet the focus goes to the last one, since a disabled box cannot take it.
void frmPSIReading::correct(QLineEdit *box)
{
    box->selectAll();
    // The initial reading taken from the tank's history is disabled: the
    // nurse corrects the last reading instead.
    (box->isEnabled() ? box : txtLastReading)->setFocus();
}

void frmPSIReading::moveOn(QLineEdit *from)
{
    charges::FocusNext(from);
}

// Handles both the main and the keypad Enter. Returning true consumes the key, so it reaches
// neither the box nor the dialog's default button handling. Other keys and events take the normal
// path.
bool frmPSIReading::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == txtTank)
                LookupTank();
            else if (watched == txtInitialReading)
                initialReadingEntered();
            else if (watched == txtLastReading)
                lastReadingEntered();
            else
                return QDialog::eventFilter(watched, event);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Receives moves over the dialog's own surface and restores both buttons, as exec does at the
// start of a showing.
void frmPSIReading::mouseMoveEvent(QMouseEvent *event)
{
    Option[0]->Restore();
    Option[1]->Restore();
    QDialog::mouseMoveEvent(event);
}

// Decides from the tank's latest recorded reading who supplies the initial one. A recorded 2000 to
// 1500 means the tank now stands at 1500, which becomes the fixed initial reading; with no usable
// record the nurse types both.
void frmPSIReading::LookupTank()
{
    const auto emptyReadings = [this] {
        txtInitialReading->clear();
        txtLastReading->clear();
        lblConsumed->clear();
    };
    if (txtTank->text().isEmpty()) {
        emptyReadings();
        core::MsgBox(QStringLiteral("Please enter Tank #."), core::vbInformation | core::vbOKOnly, kTitle);
        return;
    }
    // With this set, the lookup may return a reading recorded under another item, which is why the
    // item is compared further down.
    const bool anyItem = modSettings::ClientCode == QLatin1String("WUA");
    core::Recordset rs;
    try {
        rs = chargedialogsdata::LatestTankReading(txtTank->text(), Code, anyItem);
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
        return;
    }
    // Emptied after the query has succeeded, so a database error leaves the readings on screen as
    // they were.
    emptyReadings();
    const auto typeBoth = [this] {
        setReading(txtInitialReading, true, true);
        setReading(txtLastReading, true, true);
        txtInitialReading->setFocus();
    };
    // No earlier reading of this tank: both readings are typed.
    if (rs.EOF_()) {
        typeBoth();
        return;
    }
    const core::Money initialR = rs.Fields(QStringLiteral("InitialR")).toMoneyOr();
    const core::Money lastR = rs.Fields(QStringLiteral("LastR")).toMoneyOr();
    // The last recorded reading left nothing in the tank. Normally it may be entered again with
    // new readings; under anyItem the number is refused, both readings are disabled and the focus
    // returns to the tank box. A later lookup that calls typeBoth enables them again.
    if (lastR <= core::Money()) {
        typeBoth();
        if (anyItem) {
            core::MsgBox(QStringLiteral("This Tank # is already consumed. Please enter a new Tank #."),
                         core::vbInformation | core::vbOKOnly, kTitle);
            txtTank->clear();
            setReading(txtInitialReading, false, true);
            setReading(txtLastReading, false, true);
            txtTank->setFocus();
        }
        return;
    }
    // A record that rises, such as 500 to 800, cannot be a consumption, so it is not carried
    // forward.
    if (initialR < lastR) {
        typeBoth();
        return;
    }
    const QString itemID = core::TrimBlanks(rs.text(QStringLiteral("ItemID")));
    // Ignores case and outer blanks, so a difference in those alone does not count as another
    // item.
    if (anyItem && itemID.compare(core::TrimBlanks(Code), Qt::CaseInsensitive) != 0) {
        // A tank whose item has no name is named by its item code.
        QString name = core::TrimBlanks(rs.text(QStringLiteral("OtherRevenue")));
        if (name.isEmpty())
            name = itemID;
        core::MsgBox(QStringLiteral("This tank number is for ") + name +
                         QStringLiteral(". Please make sure the right tank is entered and the corresponding "
                                        "measurement is correct."),
                     core::vbInformation | core::vbOKOnly, kTitle);
        return;
    }
    // The previous last reading is where this use starts; disabling the box keeps the chain of
    // readings unbroken.
    txtInitialReading->setText(lastR.toPlainString());
    setReading(txtInitialReading, false, false);
    // The recorded number replaces the typed one, so Save stores the tank as its history has it.
    txtTank->setText(core::TrimBlanks(rs.text(QStringLiteral("TankNum"))));
    setReading(txtLastReading, true, true);
    txtLastReading->setFocus();
}

// Checks on Enter, before the last reading need be known. Equal readings pass here and are refused
// at the last reading.
void frmPSIReading::initialReadingEntered()
{
    if (initialReading() <= core::Money()) {
        readingError(QStringLiteral("INVALID Initial Reading! It should be > 0"));
        txtInitialReading->setFocus();
        return;
    }
    if (lastReading() > initialReading()) {
        readingError(QStringLiteral("INVALID Initial Reading! It should be > Last Reading"));
        correct(txtInitialReading);
        return;
    }
    moveOn(txtInitialReading);
}

// Zero is allowed, as a tank may be emptied, but the last reading must be strictly below the
// initial one: 1500 against 1500 is refused. The consumed quantity is shown once both tests pass.
void frmPSIReading::lastReadingEntered()
{
    if (lastReading() < core::Money()) {
        readingError(QStringLiteral("INVALID Last Reading! It should be >= 0"));
        txtLastReading->setFocus();
        return;
    }
    if (initialReading() > lastReading()) {
        showConsumed();
        moveOn(txtLastReading);
        return;
    }
    readingError(QStringLiteral("INVALID Last Reading! It should be < Initial Reading"));
    correct(txtLastReading);
}

// Repeats the Enter checks for Save, because a reading can be changed and left without pressing
// Enter.
bool frmPSIReading::IsValidInitialReading()
{
    QString refusal;
    if (!(initialReading() > core::Money()))
        refusal = QStringLiteral("INVALID Initial Reading! It should be greater than zero(0)");
    else if (lastReading() > initialReading())
        refusal = QStringLiteral("INVALID Initial Reading! It should be greater than the Last Reading");
    if (refusal.isEmpty())
        return true;
    readingError(refusal);
    correct(txtInitialReading);
    return false;
}

bool frmPSIReading::IsValidLastReading()
{
    QString refusal;
    // The text is tested too, so that a box left empty is not taken for a typed 0.
    if (txtLastReading->text().isEmpty() || lastReading() < core::Money())
        refusal = QStringLiteral("INVALID Last Reading! It should be zero or equal to zero(0).");
    else if (!(initialReading() > lastReading()))
        refusal = QStringLiteral("INVALID Last Reading! It should be less than the Initial Reading");
    if (refusal.isEmpty()) {
        // Brings the label up to date with the boxes before Save reads it.
        showConsumed();
        return true;
    }
    readingError(refusal);
    correct(txtLastReading);
    return false;
}

void frmPSIReading::Save()
{
    // The order matters: the second check refreshes lblConsumed, and it is skipped when the first
    // fails, so one message is shown at a time.
    if (!IsValidInitialReading() || !IsValidLastReading())
        return;
    qint16 consumed = 0;
    // Converted before anything is written. Readings of 40000 and 1000 differ by 39000, above the
    // 16-bit limit of 32767, and end in the catch.
    try {
        consumed = legacy::CInt(legacy::Val(core::TrimBlanks(lblConsumed->text())));
    } catch (const std::exception &e) {
        // Beyond a 16-bit quantity: the row and PSIConsumed stay as they were.
        modGlobals::ShowErrorMessage(e);
        return;
    }
    if (Grid) {
        Grid->setTextMatrix(SelectedRow, INITIAL, txtInitialReading->text());
        Grid->setTextMatrix(SelectedRow, LAST, txtLastReading->text());
        Grid->setTextMatrix(SelectedRow, TANK, txtTank->text());
    }
    core::PSIConsumed = consumed;
    accept();
}

// Ends with accept just as Save does, so exec's result does not tell the two apart; the row's
// cells and PSIConsumed carry the outcome.
void frmPSIReading::CloseReading()
{
    if (Grid) {
        Grid->setTextMatrix(SelectedRow, PSIMARK, QStringLiteral("0"));
        Grid->setTextMatrix(SelectedRow, INITIAL, QString());
        Grid->setTextMatrix(SelectedRow, LAST, QString());
        Grid->setTextMatrix(SelectedRow, TANK, QString());
    }
    core::PSIConsumed = 0;
    accept();
}

// Ends with a rejected result and writes nothing, unlike CloseReading, which clears the row's
// readings.
void frmPSIReading::leave()
{
    QDialog::reject();
}
