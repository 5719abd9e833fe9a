/*
 * Draws a small figure with QPainter and keeps a speech balloon above it. Play starts a timer
 * whose ticks advance the frame and repaint, and paintEvent reads the frame and the timer's state
 * to lift the figure. Speak fills the balloon, joining texts that arrive before control returns to
 * the event loop, and Stop ends both. The name given at construction picks colours, headgear and
 * screen side, and goes out again with the double-click signal.
 */
#include "mainwindow/AssistantCharacter.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace mainwindow {

namespace {
const int kFigure = 96;       // the character's picture, in pixels
const int kFrames = 8;        // frames of the "announce" animation
const int kFrameMs = 120;
} // namespace

AssistantCharacter::AssistantCharacter(const QString &characterName, QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_name(characterName)
{
    setObjectName(characterName);
    setAttribute(Qt::WA_TranslucentBackground);
    // Appearing must not take the keyboard focus from the window the user is typing in.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowTitle(characterName);

    m_balloon = new QLabel(this);
    m_balloon->setObjectName(QStringLiteral("Balloon"));
    m_balloon->setWordWrap(true);
    m_balloon->setMinimumWidth(200);
    m_balloon->setMaximumWidth(240);
    m_balloon->setStyleSheet(QStringLiteral(
        "QLabel { background: #FFFFE1; color: black; border: 1px solid #606060; border-radius: 8px; padding: 6px; }"));
    m_balloon->setFont(QFont(QStringLiteral("Tahoma"), 9));
    m_balloon->hide();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_balloon, 0, Qt::AlignLeft);
    // Reserves the strip at the bottom where paintEvent draws the figure, so the balloon is laid
    // out above it.
    layout->addSpacing(kFigure);

    m_animationTimer = new QTimer(this);
    m_animationTimer->setInterval(kFrameMs);
    connect(m_animationTimer, &QTimer::timeout, this, [this] {
        // Ticks 1 to 7 show frames 1 to 7; the eighth stops the timer and returns to frame 0, so a
        // run lasts about 8 x 120 = 960 ms. The update that follows repaints the figure at rest.
        if (++m_frame >= kFrames) {
            m_animationTimer->stop();
            m_frame = 0;
        }
        update();
    });
    resize(260, kFigure + 20);
}

void AssistantCharacter::Show()
{
    // Every Show puts the character back in its corner, dropping a position the user dragged it
    // to.
    placeOnScreen();
    show();
    raise();
}

void AssistantCharacter::Hide()
{
    hide();
}

void AssistantCharacter::Stop()
{
    m_animationTimer->stop();
    m_frame = 0;
    m_balloon->clear();
    m_balloon->hide();
    adjustSize();
    update();
}

void AssistantCharacter::Play(const QString &animation)
{
    // The name is only recorded for LastAnimation; whatever it is, the same bounce plays. Starting
    // a running timer restarts it, so a second call replays from frame 0.
    m_animation = animation;
    m_frame = 0;
    m_animationTimer->start();
    update();
}

void AssistantCharacter::Speak(const QString &text)
{
    m_spoken << text;
    // Texts spoken in one go make one announcement; the next announcement
    // replaces it, so a repeated alert never grows the balloon.
    const QString shown = m_announcing ? m_balloon->text() : QString();
    // The zero timer fires once control is back in the event loop. Speak("A") and Speak("B") from
    // one handler therefore show "AB", while a Speak("C") after that shows only "C". Passing this
    // as context drops the callback if the character is destroyed first.
    if (!m_announcing) {
        m_announcing = true;
        QTimer::singleShot(0, this, [this] { m_announcing = false; });
    }
    m_balloon->setText(shown + text);
    m_balloon->show();
    adjustSize();
}

QString AssistantCharacter::BalloonText() const
{
    // isVisibleTo ignores whether the character itself is on screen, so the text is still reported
    // while the whole window is hidden.
    return m_balloon->isVisibleTo(this) ? m_balloon->text() : QString();
}

bool AssistantCharacter::IsAnimating() const
{
    return m_animationTimer->isActive();
}

void AssistantCharacter::placeOnScreen()
{
    QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    // merlin keeps to the lower left, genie to the lower right, so both fit.
    const int x = m_name == QLatin1String("genie") ? area.right() - width() - 24 : area.left() + 24;
    move(x, area.bottom() - height() - 48);
}

void AssistantCharacter::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Measured from the window's bottom edge, so the figure stays at the foot when the balloon
    // makes the window taller. The box is 86 wide and 90 high and ends 6 pixels above the edge.
    const QRectF box(10, height() - kFigure, kFigure - 10, kFigure - 6);
    // A small bounce while "announce" plays.
    const qreal lift = m_animationTimer->isActive() ? (m_frame % 2 ? 6 : 0) : 0;
    const bool genie = m_name == QLatin1String("genie");
    const QColor robe = genie ? QColor(0x1E, 0x88, 0xC8) : QColor(0x4B, 0x2A, 0x8C);
    const QColor trim = genie ? QColor(0xF2, 0xC1, 0x2E) : QColor(0xE8, 0xE8, 0xF0);

    // Raises everything drawn below by 6 pixels on the odd frames, 1, 3, 5 and 7, of a running
    // animation.
    p.translate(0, -lift);
    // Body.
    QPainterPath body;
    body.moveTo(box.center().x(), box.top() + box.height() * 0.35);
    body.lineTo(box.right(), box.bottom());
    body.lineTo(box.left(), box.bottom());
    body.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(robe);
    p.drawPath(body);
    // Head.
    const QPointF head(box.center().x(), box.top() + box.height() * 0.33);
    p.setBrush(QColor(0xF6, 0xD0, 0xA8));
    p.drawEllipse(head, box.width() * 0.16, box.width() * 0.16);
    // Hat (merlin) or turban (genie).
    p.setBrush(trim);
    if (genie) {
        p.drawEllipse(QPointF(head.x(), head.y() - box.width() * 0.16), box.width() * 0.2, box.width() * 0.1);
    } else {
        QPainterPath hat;
        hat.moveTo(head.x() - box.width() * 0.22, head.y() - box.width() * 0.1);
        hat.lineTo(head.x() + box.width() * 0.22, head.y() - box.width() * 0.1);
        hat.lineTo(head.x() + 4, box.top());
        hat.closeSubpath();
        p.setBrush(robe.darker(130));
        p.drawPath(hat);
        p.setBrush(trim);
        p.drawEllipse(QPointF(head.x() + 4, box.top() + 4), 3, 3);
    }
    // Eyes.
    p.setBrush(Qt::black);
    p.drawEllipse(QPointF(head.x() - 4, head.y() - 1), 1.6, 1.6);
    p.drawEllipse(QPointF(head.x() + 4, head.y() - 1), 1.6, 1.6);
}

void AssistantCharacter::mouseDoubleClickEvent(QMouseEvent *)
{
    Q_EMIT DblClick(m_name);
}

void AssistantCharacter::mousePressEvent(QMouseEvent *event)
{
    // Keeps the distance from the window's corner to the pointer; mouseMoveEvent subtracts it so
    // the grabbed point stays under the cursor.
    m_dragStart = event->globalPosition().toPoint() - frameGeometry().topLeft();
}

void AssistantCharacter::mouseMoveEvent(QMouseEvent *event)
{
    // The nurse may move the character out of the way.
    if (event->buttons() & Qt::LeftButton)
        move(event->globalPosition().toPoint() - m_dragStart);
}

} // namespace mainwindow
