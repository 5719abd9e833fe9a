/*
 * Shows five stored amounts in a fixed-size modal dialog that is built on first use and shared by
 * later callers. The constructor lays out one caption and one read-only box per amount, and exec()
 * copies m_values into the boxes before it runs the dialog, so a caller sets the figures first and
 * then calls exec(). The captions, the boxes and m_values are matched by position alone, so their
 * order has to change together.
 */
#include "charges/frmCdfViewing.h"

#include "core/FormRegistry.h"
#include "core/LegacyValues.h"
#include "core/Twips.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

using core::PxRect;

namespace {
constexpr int kWidth = 4980;
constexpr int kHeight = 3330;
} // namespace

frmCdfViewing *frmCdfViewing::Instance()
{
    // The dialog has no parent to delete it. Should it be deleted all the same, the QPointer turns
    // null and the next call builds a new one.
    static QPointer<frmCdfViewing> instance;
    if (!instance)
        instance = new frmCdfViewing;
    return instance;
}

frmCdfViewing::frmCdfViewing(QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    core::RegisterForm(this);
    setObjectName(QStringLiteral("frmCdfViewing"));
    setWindowTitle(QStringLiteral("CDF"));
    setModal(true);
    setFont(QFont(QStringLiteral("Arial"), 9));
    setFixedSize(core::PxSize(kWidth, kHeight));

    lblHeading = new QLabel(QStringLiteral("CDF Details"), this);
    lblHeading->setObjectName(QStringLiteral("lblHeading"));
    lblHeading->setGeometry(PxRect(120, 90, kWidth - 240, 375));
    lblHeading->setAlignment(Qt::AlignCenter);
    QFont heading(QStringLiteral("Arial"), 11);
    heading.setBold(true);
    lblHeading->setFont(heading);

    const QString captions[5] = {QStringLiteral("Hospital Bill :"), QStringLiteral("Total CDF :"),
                                 QStringLiteral("Utilized CDF :"), QStringLiteral("CDF Balance :"),
                                 QStringLiteral("Net Hospital Bill After CDF :")};
    const QString names[5] = {QStringLiteral("txtHospBill"), QStringLiteral("txtTotalCDF"),
                              QStringLiteral("txtPaidCDF"), QStringLiteral("txtCDFBalance"),
                              QStringLiteral("txtNetHospBill")};
    // Holds the addresses of the members, so the loop can assign each new box to its own pointer.
    QLineEdit **boxes[5] = {&txtHospBill, &txtTotalCDF, &txtPaidCDF, &txtCDFBalance, &txtNetHospBill};
    for (int i = 0; i < 5; ++i) {
        // The rows are 420 apart: the last one starts at 600 + 4 * 420 = 2280 and ends at 2595,
        // above the Close button at 2760.
        const int top = 600 + i * 420;
        lblCaption[i] = new QLabel(captions[i], this);
        lblCaption[i]->setObjectName(QStringLiteral("lblCaption(%1)").arg(i));
        lblCaption[i]->setGeometry(PxRect(120, top, 2580, 315));
        lblCaption[i]->setAlignment(Qt::AlignVCenter | Qt::AlignRight);
        auto *box = new QLineEdit(this);
        box->setObjectName(names[i]);
        box->setReadOnly(true);
        box->setAlignment(Qt::AlignVCenter | Qt::AlignRight);
        box->setGeometry(PxRect(2760, top, 2040, 315));
        *boxes[i] = box;
    }
    QFont bold = txtNetHospBill->font();
    bold.setBold(true);
    txtNetHospBill->setFont(bold);
    lblCaption[4]->setFont(bold);

    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setGeometry(PxRect(kWidth - 1440, 2760, 1320, 420));
    // Push buttons in a QDialog are auto-default unless told otherwise; turned off, Enter does not
    // pick Close as the default button.
    cmdClose->setAutoDefault(false);
    // Escape rejects the dialog, which closes it as the button does.
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
}

// Takes the sign off before formatting, so the pattern only sees amounts of zero or more: -75 is
// formatted as 75.00 and then wrapped to give (75.00). Zero is not negative and gets no
// parentheses.
QString frmCdfViewing::AmountText(core::Money amount)
{
    const bool negative = amount < core::Money();
    const QString digits = legacy::FormatNumber((negative ? -amount : amount).toSqlText(), QStringLiteral("#,##0.00"));
    return negative ? QLatin1Char('(') + digits + QLatin1Char(')') : digits;
}

void frmCdfViewing::Form_Load()
{
    QLineEdit *boxes[5] = {txtHospBill, txtTotalCDF, txtPaidCDF, txtCDFBalance, txtNetHospBill};
    for (int i = 0; i < 5; ++i)
        boxes[i]->setText(AmountText(m_values[i]));
}

// The setters change only m_values, so a figure set while the dialog is up appears at the next
// exec(). Showing the dialog by another route would leave the old texts in the boxes.
int frmCdfViewing::exec()
{
    Form_Load();
    return QDialog::exec();
}

void frmCdfViewing::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Screen centre minus half the dialog gives its top left corner. This runs at each showing, so
    // a dialog the user has dragged away comes back to the middle.
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    cmdClose->setFocus();
}
