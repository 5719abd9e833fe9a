#include "charges/ChargeDialogParts.h"

#include "core/Twips.h"
#include "core/modGlobals.h"

#include <QDialog>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>

namespace charges {

namespace {

QPixmap buttonPicture(const QSize &size, const QColor &top, const QColor &bottom, const QColor &edge)
{
    QPixmap pm(size.isEmpty() ? QSize(1, 1) : size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(0, 0, 0, pm.height());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.setBrush(g);
    p.setPen(QPen(edge, 1));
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
    widget->installEventFilter(new Clicks(widget, std::move(fn)));
}

void FocusNext(QWidget *from)
{
    QWidget *window = from->window();
    for (QWidget *next = from->nextInFocusChain(); next && next != from; next = next->nextInFocusChain()) {
        if ((next->focusPolicy() & Qt::TabFocus) && next->isEnabled() && next->isVisibleTo(window) &&
            window->isAncestorOf(next)) {
            next->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

ImageButton::ImageButton(QLabel *image, QLabel *caption) : QObject(image), m_image(image), m_caption(caption)
{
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
        if (watched == m_caption)
            setHot(true);
        break;
    case QEvent::Leave:
        if (watched == m_caption)
            setHot(false);
        break;
    case QEvent::MouseButtonRelease:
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

QLabel *SetUpBorderless(QDialog *dialog, const QString &caption, int widthTwips, int heightTwips)
{
    constexpr int band = 375;
    dialog->setModal(true);
    dialog->setFixedSize(core::PxSize(widthTwips, heightTwips));
    dialog->setAttribute(Qt::WA_StyledBackground);
    dialog->setStyleSheet(dialog->objectName() +
                          QStringLiteral(" { border: 1px solid #404040; background: #E0E0E0; }"));
    dialog->setMouseTracking(true);
    return AddExitImage(AddTitleBand(dialog, caption, widthTwips, band), widthTwips - band, 38);
}

QLabel *AddCaption(QWidget *dialog, const QString &text, int leftTwips, int topTwips, int widthTwips)
{
    auto *l = new QLabel(text, dialog);
    l->setGeometry(core::PxRect(leftTwips, topTwips, widthTwips, 315));
    l->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    return l;
}

QLabel *AddValueLabel(QWidget *dialog, const QString &name, int leftTwips, int topTwips, int widthTwips,
                      int heightTwips)
{
    auto *l = new QLabel(dialog);
    l->setObjectName(name);
    l->setGeometry(core::PxRect(leftTwips, topTwips, widthTwips, heightTwips));
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    l->setStyleSheet(QStringLiteral("background: white;"));
    return l;
}

ImageButton *AddImageButton(QWidget *dialog, const QString &imageName, const QString &captionName,
                            const QString &caption, int leftTwips, int topTwips)
{
    const QRect place = core::PxRect(leftTwips, topTwips, 1380, 600);
    auto *image = new QLabel(dialog);
    image->setObjectName(imageName);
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

QLabel *AddTitleBand(QWidget *dialog, const QString &caption, int widthTwips, int heightTwips)
{
    auto *band = new QLabel(dialog);
    band->setObjectName(QStringLiteral("picTitle"));
    band->setGeometry(core::PxRect(0, 0, widthTwips, heightTwips));
    band->setStyleSheet(QStringLiteral("background: #000080;"));
    auto *text = new QLabel(caption, band);
    text->setObjectName(QStringLiteral("lblCaption"));
    QFont f(QStringLiteral("Arial"), 10);
    f.setBold(true);
    text->setFont(f);
    text->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    text->setGeometry(core::PxRect(120, 0, widthTwips - 600, heightTwips));
    text->setAlignment(Qt::AlignVCenter | Qt::AlignLeft);
    return band;
}

QLabel *AddExitImage(QWidget *band, int leftTwips, int topTwips)
{
    auto *img = new QLabel(band);
    img->setObjectName(QStringLiteral("imgLegend"));
    img->setToolTip(QStringLiteral("Exit"));
    img->setGeometry(core::PxRect(leftTwips, topTwips, 300, 300));
    img->setCursor(Qt::PointingHandCursor);
    QPixmap pm(img->size());
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor(0xC0, 0x20, 0x20));
    p.setPen(QPen(Qt::white, 1));
    p.drawRoundedRect(QRectF(pm.rect()).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    p.setPen(QPen(Qt::white, 2));
    const int m = pm.width() / 4;
    p.drawLine(m, m, pm.width() - m, pm.height() - m);
    p.drawLine(pm.width() - m, m, m, pm.height() - m);
    p.end();
    img->setPixmap(pm);
    return img;
}

} // namespace charges
