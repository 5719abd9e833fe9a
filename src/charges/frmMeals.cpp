/*
 * Builds the doctors' meals popup and moves its values between the boxes and the opener. The
 * setters fill the boxes before showing, and edits then live in the boxes alone until confirm
 * copies them to the opener and accepts. The opener is held by reference, so it must outlive the
 * popup.
 */
#include "charges/frmMeals.h"

#include "charges/ChargeDialogParts.h"
#include "charges/DoctorsMeal.h"
#include "core/LegacyValues.h"
#include "core/Trim.h"
#include "core/Twips.h"
#include "ui/KeyPreview.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

using core::PxRect;

namespace {
// Twips, as are the positions below; core::PxSize and PxRect turn them into pixels.
constexpr int kWidth = 5520;
constexpr int kHeight = 2790;
} // namespace

frmMeals::frmMeals(charges::DoctorsMeal &opener, QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::FramelessWindowHint), m_opener(opener)
{
    setObjectName(QStringLiteral("frmMeals"));
    setModal(true);
    setFixedSize(core::PxSize(kWidth, kHeight));
    // The selector names the class, so the child labels and boxes get no border of their own.
    // WA_StyledBackground makes Qt paint the sheet's background and border on this QDialog
    // subclass.
    setStyleSheet(QStringLiteral("frmMeals { border: 1px solid #404040; background: #E0E0E0; }"));
    setAttribute(Qt::WA_StyledBackground);

    lblTitle = new QLabel(QStringLiteral("Additional Amount (Doctors' Meals)"), this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblTitle->setGeometry(PxRect(0, 0, kWidth, 435));
    lblTitle->setAlignment(Qt::AlignCenter);
    QFont title(QStringLiteral("Arial"), 10);
    title.setBold(true);
    lblTitle->setFont(title);
    lblTitle->setStyleSheet(QStringLiteral("color: white; background: #000040;"));

    lblProcedure = new QLabel(QStringLiteral("Procedure: "), this);
    lblProcedure->setObjectName(QStringLiteral("lblProcedure"));
    lblProcedure->setGeometry(PxRect(120, 525, kWidth - 240, 315));
    QFont bold = lblProcedure->font();
    bold.setBold(true);
    lblProcedure->setFont(bold);

    charges::AddCaption(this, QStringLiteral("Amount:"), 120, 960, 1000);
    txtAmount = new QLineEdit(this);
    txtAmount->setObjectName(QStringLiteral("txtAmount"));
    txtAmount->setGeometry(PxRect(1200, 930, 1800, 375));
    // QLineEdit applies this limit to text set by setAmount as well as to typed text.
    txtAmount->setMaxLength(10);
    txtAmount->setAlignment(Qt::AlignCenter);
    QFont amount(QStringLiteral("Arial"), 11);
    amount.setBold(true);
    txtAmount->setFont(amount);
    txtAmount->setStyleSheet(QStringLiteral("color: #FF0000;"));
    ui::NumericTypedKeys(txtAmount);

    charges::AddCaption(this, QStringLiteral("Remarks:"), 120, 1440, 1000);
    txtRemarks = new QLineEdit(this);
    txtRemarks->setObjectName(QStringLiteral("txtRemarks"));
    txtRemarks->setGeometry(PxRect(1200, 1410, kWidth - 1320, 375));
    txtRemarks->setMaxLength(500);

    chkClear = new QCheckBox(QStringLiteral("Clear"), this);
    chkClear->setObjectName(QStringLiteral("chkClear"));
    chkClear->setGeometry(PxRect(1200, 2040, 1200, 375));

    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setGeometry(PxRect(kWidth - 1320, 2010, 1200, 435));
    // Buttons in a QDialog are auto-default: without this, Enter in the amount or remarks box
    // would press OK.
    cmdOK->setAutoDefault(false);

    connect(chkClear, &QCheckBox::clicked, this, &frmMeals::clearClicked);
    connect(cmdOK, &QPushButton::clicked, this, &frmMeals::confirm);
}

void frmMeals::setAmount(core::Money amount)
{
    txtAmount->setText(amount.toPlainString());
    txtAmount->end(false);
}

void frmMeals::setProcedure(const QString &procedure)
{
    lblProcedure->setText(QStringLiteral("Procedure: ") + procedure);
}

void frmMeals::setRemarks(const QString &remarks)
{
    txtRemarks->setText(remarks);
}

// Runs at each showing. Subtracting the popup's own centre gives its top left corner: 368 by 186
// pixels on a 1920 by 1040 area at the origin goes to (776, 427). Without a primary screen the
// position is left alone.
void frmMeals::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Centred on the screen, not on the opener.
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    txtAmount->setFocus();
    // The window's first focus selects the box's text; the caret goes after
    // the amount instead, once the popup is up.
    QTimer::singleShot(0, txtAmount, [box = txtAmount] { box->end(false); });
}

void frmMeals::clearClicked(bool checked)
{
    // The box never stays ticked: ticking clears the two values.
    if (!checked)
        return;
    // setChecked does not emit clicked, so this does not call the method again.
    chkClear->setChecked(false);
    txtAmount->setText(QStringLiteral("0"));
    txtRemarks->clear();
}

void frmMeals::confirm()
{
    // Blanks around the amount are dropped before the empty test, while the remarks are passed on
    // as typed. Both are stored before accept, so the opener has them when the modal call returns.
    const QString amount = core::TrimBlanks(txtAmount->text());
    m_opener.MealAmount = amount.isEmpty() ? core::Money() : legacy::ValMoney(amount);
    m_opener.MealRemarks = txtRemarks->text();
    accept();
}
