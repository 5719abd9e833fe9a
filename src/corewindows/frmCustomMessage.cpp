/*
 * Shows a caller's text in a box that scrolls when the text is long, with OK as the one control
 * that takes the focus. ShowCustomMessage creates a window per message, fills it, waits in exec()
 * and then schedules its deletion. The event filter returns the focus to OK if it lands on the
 * text or the picture.
 */
#include "corewindows/frmCustomMessage.h"
#include "ui/StandardIcon.h"

#include "core/FormRegistry.h"
#include "core/Twips.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>

using core::PxRect;

frmCustomMessage::frmCustomMessage(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    core::RegisterForm(this);
    setObjectName(QStringLiteral("frmCustomMessage"));
    setWindowTitle(QStringLiteral("Message"));
    setModal(true);
    setFixedSize(core::PxSize(6555, 1710));

    Picture1 = new QLabel(this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setGeometry(PxRect(120, 270, 540, 540));
    Picture1->setPixmap(ui::StandardIcon(QStyle::SP_MessageBoxInformation).pixmap(core::PxSize(480, 480)));
    Picture1->setFocusPolicy(Qt::NoFocus);

    txtMessage = new QPlainTextEdit(this);
    txtMessage->setObjectName(QStringLiteral("txtMessage"));
    txtMessage->setGeometry(PxRect(810, 270, 5505, 945));
    txtMessage->setReadOnly(true);
    txtMessage->setFrameShape(QFrame::NoFrame);
    // The focus always rests on OK: the text can be neither edited nor selected.
    txtMessage->setFocusPolicy(Qt::NoFocus);
    txtMessage->setTextInteractionFlags(Qt::NoTextInteraction);
    txtMessage->viewport()->setCursor(Qt::ArrowCursor);
    // The box takes the dialog's button colour as its background, so it reads as part of the
    // window and not as an input field.
    QPalette p = txtMessage->palette();
    p.setColor(QPalette::Base, palette().color(QPalette::Button));
    txtMessage->setPalette(p);
    txtMessage->setPlainText(QStringLiteral("Message here.\n"));

    Command1 = new QPushButton(QStringLiteral("OK"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    // Centres the button: (6555 - 1215) / 2 puts its left edge at 2670 twips.
    Command1->setGeometry(PxRect((6555 - 1215) / 2, 1260, 1215, 375));
    // As the default button, OK is what Enter presses.
    Command1->setAutoDefault(true);
    Command1->setDefault(true);
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
    Command1->setFocus();
    // The NoFocus policy keeps out Tab and mouse clicks but not a setFocus() call from code; the
    // filter covers that case.
    txtMessage->installEventFilter(this);
    Picture1->installEventFilter(this);
}

bool frmCustomMessage::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn && (watched == txtMessage || watched == Picture1))
        Command1->setFocus();
    // The FocusIn event is still passed on, not swallowed, so the widget that briefly had the
    // focus completes its own handling.
    return QDialog::eventFilter(watched, event);
}

void frmCustomMessage::ShowCustomMessage(const QString &text, QWidget *parent)
{
    auto *form = new frmCustomMessage(parent);
    form->txtMessage->setPlainText(text);
    form->Command1->setFocus();
    form->exec();
    // Needed even with a parent, which would otherwise keep each closed message window until it is
    // itself destroyed.
    form->deleteLater();
}
