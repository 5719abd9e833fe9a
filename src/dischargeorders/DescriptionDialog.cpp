/*
 * Builds the shell that the description dialogs share and handles the ways out of it. The
 * constructor sets size, colours and buttons; a derived dialog then adds its band and captions,
 * connects OK itself and ends its entry through written. Cancel and Escape go through reject,
 * which marks the owner as cancelled. Both ways lead to done, which flags the dialog as unloaded
 * and schedules its deletion, so no plain pointer to it may be used later.
 */
#include "dischargeorders/DescriptionDialog.h"

#include "dischargeorders/frmHBPSCaseRate.h"

#include "core/Twips.h"
#include "core/clsParameters.h"
#include "requests/UpperCaseKeys.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

using core::PxRect;

namespace dischargeorders {

namespace {

const QColor kPanel(0xE0, 0xE0, 0xE0);

QFont bandFont(const QWidget *w)
{
    QFont f = w->font();
    f.setPointSizeF(13.5);
    f.setBold(true);
    return f;
}

} // namespace

DescriptionDialog::DescriptionDialog(frmHBPSCaseRate &owner, const QString &name, const QColor &frame, int width,
                                     int height, int buttonsTop)
    : QDialog(&owner, Qt::Dialog | Qt::FramelessWindowHint), m_owner(owner), m_frame(frame)
{
    setObjectName(name);
    // The caption is the window's name only: a borderless window shows none.
    setWindowTitle(QStringLiteral("Entry for ICD Description"));
    setModal(true);
    setFixedSize(core::PxSize(width, height));
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);

    const auto button = [this, buttonsTop](const char *objectName, const QString &caption, int left) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(objectName));
        b->setGeometry(PxRect(left, buttonsTop, 1215, 375));
        // Without this, Enter in a field of the dialog could press one of the buttons.
        b->setAutoDefault(false);
        return b;
    };
    cmdOk = button("cmdOk", QStringLiteral("OK"), 4800);
    cmdCancel = button("cmdCancel", QStringLiteral("Cancel"), 6090);
    connect(cmdCancel, &QPushButton::clicked, this, &DescriptionDialog::reject);
}

QLineEdit *DescriptionDialog::addCodeBand(const QString &caption, int codeLeft)
{
    constexpr int kLeft = 150, kTop = 120, kWidth = 2475, kHeight = 285;
    // Kept for paintEvent. A dialog that never adds a band leaves it invalid, and nothing is
    // painted for it.
    m_band = PxRect(kLeft, kTop, kWidth, kHeight);
    // The band is painted; its caption stops where the code begins.
    auto *label = new QLabel(caption, this);
    label->setObjectName(QStringLiteral("lblCode"));
    label->setGeometry(PxRect(kLeft, kTop, codeLeft - kLeft, kHeight));
    label->setFont(bandFont(label));
    QPalette onBand = label->palette();
    onBand.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(onBand);

    auto *code = new QLineEdit(this);
    code->setGeometry(PxRect(codeLeft, kTop, 1260, 315));
    code->setReadOnly(true);
    code->setFrame(false);
    code->setFocusPolicy(Qt::NoFocus);
    code->setFont(bandFont(code));
    QPalette box = code->palette();
    // The same colour as the band, so the locked box seems to be part of it.
    box.setColor(QPalette::Base, m_frame);
    box.setColor(QPalette::Text, Qt::white);
    code->setPalette(box);
    return code;
}

void DescriptionDialog::addCaption(const QString &text, int left, int top, int width, int height, bool bold)
{
    auto *label = new QLabel(text, this);
    label->setGeometry(PxRect(left, top, width, height));
    if (bold) {
        QFont f = label->font();
        f.setBold(true);
        label->setFont(f);
    }
}

void DescriptionDialog::upperCaseTypedLetters(QPlainTextEdit *box)
{
    if (!core::Parameters().DisableAutoUCaseHBPS())
        requests::UpperCaseTypedLetters(box);
}

void DescriptionDialog::written()
{
    // Calls the base accept by name, so a derived dialog may override accept, do its writing there
    // and end with this call without running itself again.
    QDialog::accept();
}

void DescriptionDialog::reject()
{
    // Set before the base call, since that closes the dialog and the owner may then go on and read
    // the flag.
    m_owner.blnCancelled = true;
    QDialog::reject();
}

void DescriptionDialog::done(int result)
{
    // Set before the base call, so code that runs on the dialog's closing signals already sees it
    // as unloaded.
    m_unloaded = true;
    QDialog::done(result);
    // Deletion waits for the event loop, because the button click or exec that led here is still
    // running on this object.
    deleteLater();
}

void DescriptionDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Subtracting the dialog's own centre turns the screen's centre into a top left corner: centre
    // x 960 with a dialog centre of 300 gives left 660.
    if (const QScreen *s = screen())
        move(s->availableGeometry().center() - rect().center());
}

void DescriptionDialog::paintEvent(QPaintEvent *event)
{
    QDialog::paintEvent(event);
    QPainter p(this);
    // The light grey panel inside the white, framed in the dialog's colour.
    const QRect panel = rect().adjusted(core::Px(45), core::Px(45), -core::Px(45), -core::Px(45));
    p.fillRect(panel, kPanel);
    // A pen two pixels wide straddles its line, so the rectangle below is drawn one pixel further
    // in to stay on the panel.
    p.setPen(QPen(m_frame, 2));
    p.drawRect(panel.adjusted(1, 1, -1, -1));
    p.setPen(QPen(m_frame, 1));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    if (m_band.isValid())
        p.fillRect(m_band, m_frame);
}

} // namespace dischargeorders
