/*
 * Asks whether entered requests should be sent and leaves the answer in core::SaveOrdersOnExit.
 * Both buttons go through answer() and accept the dialog, so the result of exec() separates an
 * answer from a cancel but not YES from NO. Every other way of closing ends in reject(), which
 * records a cancel.
 */
#include "corewindows/frmMessage.h"
#include "ui/StandardIcon.h"

#include "core/FormRegistry.h"
#include "core/Globals.h"
#include "core/Twips.h"

#include <QLabel>
#include <QPushButton>
#include <QStyle>

using core::PxRect;

frmMessage::frmMessage(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    core::RegisterForm(this);
    setObjectName(QStringLiteral("frmMessage"));
    setWindowTitle(QStringLiteral("IMPORTANT MESSAGE"));
    setModal(true);
    setFixedSize(core::PxSize(7575, 1620));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0xFF, 0xFF, 0xC0));
    setPalette(p);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(PxRect(120, 420, 480, 480));
    Image1->setPixmap(ui::StandardIcon(QStyle::SP_MessageBoxWarning).pixmap(core::PxSize(480, 480)));

    lblMessage = new QLabel(this);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    lblMessage->setGeometry(PxRect(720, 60, 6735, 1020));
    // Plain text shows any markup in a caller's text literally and keeps runs of blanks, which the
    // default message depends on.
    lblMessage->setTextFormat(Qt::PlainText);
    lblMessage->setWordWrap(true);
    lblMessage->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont f(QStringLiteral("Microsoft Sans Serif"));
    f.setPointSize(12);
    f.setBold(true);
    lblMessage->setFont(f);
    // The sentences are kept apart by 22 and 34 blanks instead of line breaks, so where each one
    // starts depends on word wrap, the label's width and the font. Changing any of these shifts
    // the layout.
    lblMessage->setText(QStringLiteral("  The requests entered are not yet sent to the departments!") +
                        QString(22, QLatin1Char(' ')) + QStringLiteral("Press YES Button to send the requests now") +
                        QString(34, QLatin1Char(' ')) + QStringLiteral("Press NO Button to cancel the requests."));

    const QString captions[2] = {QStringLiteral("YES"), QStringLiteral("NO")};
    const int lefts[2] = {2610, 3990};
    QFont bf(QStringLiteral("Arial"));
    bf.setPointSize(12);
    bf.setBold(true);
    for (int i = 0; i < 2; ++i) {
        cmdOption[i] = new QPushButton(captions[i], this);
        cmdOption[i]->setObjectName(QStringLiteral("cmdOption(%1)").arg(i));
        cmdOption[i]->setGeometry(PxRect(lefts[i], 1110, 945, 375));
        cmdOption[i]->setFont(bf);
        // With auto-default off and no default button, Enter answers neither YES nor NO; a click
        // or the space bar on the focused button is needed.
        cmdOption[i]->setAutoDefault(false);
        // The index is captured by value because the loop variable is gone when the click arrives.
        connect(cmdOption[i], &QPushButton::clicked, this, [this, i] { answer(i); });
    }
}

// Index 0 (YES) stores true and index 1 (NO) stores false. The global is written before accept(),
// so it is ready when exec() returns.
void frmMessage::answer(int index)
{
    m_cancelled = false;
    core::SaveOrdersOnExit = index == 0;
    accept();
}

// QDialog sends both Escape and the close box here, so overriding this one method covers every way
// of leaving without a button.
void frmMessage::reject()
{
    // Closed without an answer: never act on an earlier one.
    m_cancelled = true;
    core::SaveOrdersOnExit = false;
    QDialog::reject();
}
