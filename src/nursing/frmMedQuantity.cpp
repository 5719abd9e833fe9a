/*
 * Turns an amount given out of a larger amount into a share of the medicine's remaining quantity.
 * The admission and drug must be set before LoadLastAdvancedQuantity, which looks up the last
 * entry by them and either locks the carried values or leaves the boxes open. Change signals keep
 * the amount administered in step with the starting amounts during typing, and save checks the
 * boxes again before it calculates. The result goes back to the owner through SetAdvanceQty.
 */
#include "nursing/frmMedQuantity.h"

#include "core/LegacyValues.h"
#include "core/MsgBox.h"
#include "core/Trim.h"
#include "core/Twips.h"
#include "core/modGlobals.h"
#include "nursing/administeredmedsdata.h"
#include "nursing/frmAdministeredMeds.h"
#include "ui/KeyPreview.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using core::PxRect;
using core::TrimBlanks;
namespace data = nursing::administeredmedsdata;

namespace {

const QString kNotification = QStringLiteral("Notification");
const QColor kTyped(0xC0, 0xFF, 0xFF);     // &HFFFFC0: light background of a typed box
const QColor kCarried(0xE0, 0xE0, 0xE0);   // locked grey of a carried value

QLabel *addCaption(QWidget *parent, const QString &text, int top)
{
    auto *label = new QLabel(text, parent);
    label->setGeometry(PxRect(120, top + 30, 1980, 285));
    return label;
}

QLabel *addShown(QWidget *parent, const QString &name, int top, int width)
{
    auto *label = new QLabel(parent);
    label->setObjectName(name);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setGeometry(PxRect(2100, top, width, 315));
    return label;
}

QLineEdit *addBox(QWidget *parent, const QString &name, int top)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setGeometry(PxRect(2100, top, 1800, 315));
    return box;
}

// Locks or opens a box and colours it to match, so that grey tells the user the value cannot be
// typed over.
void setCarried(QLineEdit *box, bool carried)
{
    box->setReadOnly(carried);
    QPalette p = box->palette();
    p.setColor(QPalette::Base, carried ? kCarried : kTyped);
    box->setPalette(p);
}

} // namespace

frmMedQuantity::frmMedQuantity(frmAdministeredMeds *owner)
    : QDialog(owner, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_owner(owner)
{
    setObjectName(QStringLiteral("frmMedQuantity"));
    setWindowTitle(QStringLiteral("Medicine - Advanced Quantity Entry"));
    setFixedSize(core::PxSize(5400, 3300));

    addCaption(this, QStringLiteral("Medicine:"), 150);
    lblMedicine = addShown(this, QStringLiteral("lblMedicine"), 150, 3180);
    addCaption(this, QStringLiteral("Qty. Posted:"), 540);
    lblPosted = addShown(this, QStringLiteral("lblPosted"), 540, 1200);
    addCaption(this, QStringLiteral("Unit of Measure:"), 930);
    txtUnit = addBox(this, QStringLiteral("txtUnit"), 930);
    addCaption(this, QStringLiteral("Posted Amount:"), 1320);
    txtAmtPosted = addBox(this, QStringLiteral("txtAmtPosted"), 1320);
    addCaption(this, QStringLiteral("Current Amount.:"), 1710);
    txtCurrentAmt = addBox(this, QStringLiteral("txtCurrentAmt"), 1710);
    addCaption(this, QStringLiteral("Amount Administered:"), 2100);
    txtAmtAdministered = addBox(this, QStringLiteral("txtAmtAdministered"), 2100);
    // The unit box is left out because it takes text, while these three take amounts.
    for (QLineEdit *box : {txtAmtPosted, txtCurrentAmt, txtAmtAdministered})
        ui::NumericTypedKeys(box);
    // Escape would drop what was typed: only the buttons leave.
    auto *keys = new ui::KeyPreview(this);
    keys->keepApostrophes();
    keys->onEscape([] {});

    cmdSave = new QPushButton(QStringLiteral("Save"), this);
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    cmdSave->setGeometry(PxRect(2460, 2640, 1260, 405));
    cmdClose = new QPushButton(QStringLiteral("Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setGeometry(PxRect(3840, 2640, 1260, 405));
    // Enter typed in a box must not press a button, so neither may become the dialog's default.
    for (QPushButton *b : {cmdSave, cmdClose})
        b->setAutoDefault(false);

    // A new starting amount makes the amount given earlier meaningless.
    connect(txtAmtPosted, &QLineEdit::textChanged, txtAmtAdministered, &QLineEdit::clear);
    connect(txtCurrentAmt, &QLineEdit::textChanged, txtAmtAdministered, &QLineEdit::clear);
    // This fires on each change of the text, by typing or by code, so the clears wired above pass
    // through the check as well; it lets empty text through.
    connect(txtAmtAdministered, &QLineEdit::textChanged, this, &frmMedQuantity::amountAdministeredChanged);
    connect(cmdSave, &QPushButton::clicked, this, &frmMedQuantity::save);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);

    if (owner)
        move(owner->geometry().center() - rect().center());
}

void frmMedQuantity::setDrugName(const QString &drugName)
{
    m_drugName = drugName;
    lblMedicine->setText(drugName);
}

void frmMedQuantity::setQtyPosted(qint32 quantity)
{
    lblPosted->setText(QString::number(quantity));
}

void frmMedQuantity::LoadLastAdvancedQuantity()
{
    // Stays empty both when there is no earlier entry and when the read fails. After a failure the
    // error is shown and the boxes are opened for typing.
    std::optional<data::LastAdvancedEntry> last;
    try {
        last = data::ReadLastAdvancedEntry(m_idNum, m_drugID);
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
    }
    // Set in both directions, so a later call that finds no entry unlocks what an earlier call
    // locked.
    for (QLineEdit *box : {txtUnit, txtCurrentAmt, txtAmtPosted})
        setCarried(box, last.has_value());
    txtUnit->setText(last ? last->unit : QString());
    // What the last entry left over is the starting amount of this one: after 5 given out of 20,
    // the box shows 15. A changed text here also empties the amount administered, through the
    // connection made in the constructor.
    txtCurrentAmt->setText(last ? last->amountLeft : QString());
    txtAmtPosted->setText(last ? last->postedAmount : QString());
}

void frmMedQuantity::amountAdministeredChanged()
{
    const QString given = txtAmtAdministered->text();
    // An equal amount passes, as it uses up the whole current amount. With a current amount of 20,
    // typing 25 passes at "2" and is refused at "25".
    if (given.isEmpty() || legacy::ValMoney(given) <= legacy::ValMoney(txtCurrentAmt->text()))
        return;
    core::MsgBox(QStringLiteral("Amount administered must not be greater than current amount."), core::vbInformation,
                 kNotification);
    // This clear calls the handler once more, and the empty text ends that call at its first test.
    txtAmtAdministered->clear();
}

bool frmMedQuantity::refuse(const QString &message, QLineEdit *box)
{
    core::MsgBox(message, core::vbInformation, kNotification);
    // A carried value is locked and cannot be corrected by typing, so the focus is not moved to
    // it.
    if (!box->isReadOnly())
        box->setFocus();
    return false;
}

void frmMedQuantity::save()
{
    // The trimmed copies are what is tested, so a box holding only blanks counts as empty.
    const QString unit = TrimBlanks(txtUnit->text());
    const QString posted = TrimBlanks(txtAmtPosted->text());
    const QString current = TrimBlanks(txtCurrentAmt->text());
    const QString given = TrimBlanks(txtAmtAdministered->text());
    if (unit.isEmpty()) {
        refuse(QStringLiteral("Please enter unit."), txtUnit);
        return;
    }
    if (current.isEmpty()) {
        refuse(QStringLiteral("Please enter current amount."), txtCurrentAmt);
        return;
    }
    if (given.isEmpty()) {
        refuse(QStringLiteral("Please enter amount administered."), txtAmtAdministered);
        return;
    }
    // "1/2" or a lone "." would be read as another amount than the one meant.
    const QString validAmount = QStringLiteral("Please enter a valid amount.");
    if (!data::IsPlainDecimal(current)) {
        refuse(validAmount, txtCurrentAmt);
        return;
    }
    if (!data::IsPlainDecimal(given)) {
        refuse(validAmount, txtAmtAdministered);
        return;
    }
    // The posted amount may stay empty; only one that was typed or carried has to be a plain
    // decimal.
    if (!posted.isEmpty() && !data::IsPlainDecimal(posted)) {
        refuse(validAmount, txtAmtPosted);
        return;
    }
    // Protects the division below. The value is tested and not the text, so "0.00" is refused like
    // "0".
    if (data::DecimalValue(current).isZero()) {
        refuse(QStringLiteral("Current amount must be greater than zero(0)."), txtCurrentAmt);
        return;
    }
    const std::optional<core::Money> remaining = m_owner->RemainingQuantity();
    // Given over current is the share taken, applied to the remaining quantity: 5 out of 20 with
    // 10 remaining is 0.25 x 10 = 2.5. If the owner has no remaining quantity to report, zero is
    // used and the result is 0.
    const double quantity = given.toDouble() / current.toDouble() * (remaining ? remaining->toDouble() : 0.0);
    data::AdvancedEntry entry;
    entry.idNum = m_idNum;
    entry.drugID = m_drugID;
    entry.drugName = m_drugName;
    // The unit is handed over as typed, outer blanks included, whereas the amounts go trimmed.
    entry.unit = txtUnit->text();
    entry.postedAmount = posted;
    entry.currentAmount = current;
    entry.amountAdministered = given;
    // The owner receives the entry and the calculated quantity as text before accept closes the
    // dialog.
    m_owner->SetAdvanceQty(entry, data::QuantityText(quantity));
    accept();
}
