/*
 * Draws a fixed-size start window and closes it with accept() through a one-shot timer, which
 * needs a running event loop to fire.
 */
#include "mainwindow/frmSplash.h"

#include "core/FormRegistry.h"
#include "mainwindow/Assets.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QTimer>

namespace mainwindow {

frmSplash::frmSplash(QWidget *parent)
    : QDialog(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmSplash"));
    core::RegisterForm(this);
    m_picture.load(AssetPath(QStringLiteral("Main Menu1.jpg")));
    setFixedSize(480, 300);
    // Without a screen the window keeps its default place. On a 1920 by 1080 screen the centres
    // are (959, 539) and (239, 149), so the window moves to (720, 390).
    if (QScreen *s = QGuiApplication::primaryScreen())
        move(s->geometry().center() - rect().center());

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    Timer1->setSingleShot(true);
    connect(Timer1, &QTimer::timeout, this, [this] {
        Timer1->stop();
        accept();
    });
    // The second counts from construction, not from the moment the window is first painted.
    Timer1->start();
}

void frmSplash::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    // A picture that could not be loaded is null; a plain blue then stands in, so the white text
    // stays readable.
    if (!m_picture.isNull())
        p.drawPixmap(rect(), m_picture);
    else
        p.fillRect(rect(), QColor(54, 89, 131));
    p.setPen(Qt::white);
    QFont f(QStringLiteral("Tahoma"), 18, QFont::Bold);
    p.setFont(f);
    p.drawText(rect().adjusted(0, 0, 0, -40), Qt::AlignCenter, QStringLiteral("Nursery Room"));
    p.setFont(QFont(QStringLiteral("Tahoma"), 10));
    p.drawText(rect().adjusted(0, 60, 0, 0), Qt::AlignCenter, QStringLiteral("Loading, please wait..."));
}

} // namespace mainwindow
