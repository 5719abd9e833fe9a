/*
 * Draws two-state picture buttons in code and turns mouse events on plain labels into clicks. One
 * event filter watches both labels of a button: pointer events on the caption go through setHot,
 * which swaps the picture, and a left release emits Click. OnClick gives other widgets a click
 * through a small filter of their own.
 */
#include "ui/ImageButton.h"

#include "core/Twips.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

namespace ui {

namespace {

QPixmap buttonPicture(const QSize &size, const QColor &top, const QColor &bottom, const QColor &edge)
{
    // A painter cannot work on a null pixmap, so an empty size yields a 1 x 1 picture.
    QPixmap pm(size.isEmpty() ? QSize(1, 1) : size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, pm.height());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.setBrush(g);
    p.setPen(QPen(edge, 1));
    // The 1-pixel pen is centred on the outline, hence the half pixel taken off each side: a
    // picture 92 wide gets its outline from 0.5 to 91.5, and no edge is cut off.
    p.drawRoundedRect(QRectF(pm.rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
    return pm;
}

class Clicks : public QObject {
public:
    Clicks(QWidget *widget, std::function<void()> fn) : QObject(widget), m_widget(widget), m_fn(std::move(fn)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_widget && event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton && m_widget->isEnabled()) {
            m_fn();
            return true;
        }
        return false;
    }

private:
    QWidget *m_widget;
    std::function<void()> m_fn;
};

} // namespace

void OnClick(QWidget *widget, std::function<void()> fn)
{
    // The filter is the widget's child and dies with it. Qt runs the filter installed last first,
    // and this one consumes the click, so a second call on the same widget takes over from the
    // first.
    widget->installEventFilter(new Clicks(widget, std::move(fn)));
}

ImageButton::ImageButton(QLabel *image, QLabel *caption) : QObject(image), m_image(image), m_caption(caption)
{
    // m_hot starts false and setHot ignores an unchanged state, so the first picture has to be set
    // here.
    m_image->setPixmap(Picture4(m_image->size()));
    m_caption->setAttribute(Qt::WA_Hover);
    m_caption->setCursor(Qt::PointingHandCursor);
    m_caption->installEventFilter(this);
    m_image->installEventFilter(this);
    m_caption->raise();
}

QPixmap ImageButton::Picture4(const QSize &size)
{
    return buttonPicture(size, QColor(0xF4, 0xF4, 0xF4), QColor(0xC8, 0xC8, 0xC8), QColor(0x80, 0x80, 0x80));
}

QPixmap ImageButton::Picture5(const QSize &size)
{
    return buttonPicture(size, QColor(0xE8, 0xF2, 0xFF), QColor(0x9C, 0xC4, 0xF0), QColor(0x20, 0x50, 0xA0));
}

void ImageButton::Restore()
{
    setHot(false);
}

void ImageButton::setHoverLook(bool on)
{
    m_hoverLook = on;
    if (!on)
        setHot(false);
}

void ImageButton::setHot(bool hot)
{
    if (hot == m_hot)
        return;
    m_hot = hot;
    m_image->setPixmap(hot ? Picture5(m_image->size()) : Picture4(m_image->size()));
}

bool ImageButton::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Enter:
    case QEvent::MouseMove:
        if (watched == m_caption && m_hoverLook)
            setHot(true);
        break;
    case QEvent::Leave:
        if (watched == m_caption)
            setHot(false);
        break;
    case QEvent::MouseButtonRelease:
        // The caption's enabled state decides, also for a release on the picture.
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton && m_caption->isEnabled()) {
            Q_EMIT Click();
            return true;
        }
        break;
    default:
        break;
    }
    return false;
}

ImageButton *AddImageButton(QWidget *dialog, const QString &imageName, const QString &captionName,
                            const QString &caption, int leftTwips, int topTwips)
{
    const QRect place = core::PxRect(leftTwips, topTwips, 1380, 600);
    auto *image = new QLabel(dialog);
    image->setObjectName(imageName);
    // The size must be set before ImageButton is built, as its constructor draws the picture for
    // it.
    image->setGeometry(place);
    auto *label = new QLabel(caption, dialog);
    label->setObjectName(captionName);
    label->setGeometry(place);
    label->setAlignment(Qt::AlignCenter);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    label->setStyleSheet(QStringLiteral("background: transparent;"));
    return new ImageButton(image, label);
}

} // namespace ui
