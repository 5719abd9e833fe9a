/*
 * Two arrow buttons, one above the other, pass their clicks on as UpClick and DownClick; nothing
 * is counted here, so the receiver does the stepping. No layout is used: resizeEvent places the
 * buttons.
 */
#include "ui/UpDown.h"

#include <QToolButton>

namespace ui {

UpDown::UpDown(QWidget *parent) : QWidget(parent)
{
    const auto arrow = [this](Qt::ArrowType type, const char *name) {
        auto *b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setArrowType(type);
        b->setAutoRaise(false);
        // The box beside keeps the focus: the nurse types on while she spins.
        b->setFocusPolicy(Qt::NoFocus);
        // Holding a button down repeats its click.
        b->setAutoRepeat(true);
        return b;
    };
    m_up = arrow(Qt::UpArrow, "UpDownUp");
    m_down = arrow(Qt::DownArrow, "UpDownDown");
    connect(m_up, &QToolButton::clicked, this, &UpDown::UpClick);
    connect(m_down, &QToolButton::clicked, this, &UpDown::DownClick);
}

void UpDown::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int upper = height() / 2;
    m_up->setGeometry(0, 0, width(), upper);
    // The lower button takes the odd pixel: a height of 25 gives 12 and 13.
    m_down->setGeometry(0, upper, width(), height() - upper);
}

} // namespace ui
