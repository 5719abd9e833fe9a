/*
 * Builds the widgets a charge dialog is put together from and moves the focus between its
 * controls. Positions and sizes come in as twips and pass through core::PxRect or core::PxSize
 * before they reach a widget. SetUpBorderless joins the pieces: it frames the dialog, lays the
 * title band in it and the exit image in the band, and hands the image back. Each label is created
 * with a parent, so Qt deletes it along with the dialog. The exit image is a plain label with no
 * click handling here; the dialog that receives it has to supply that.
 */
#include "charges/ChargeDialogParts.h"

#include "core/Twips.h"
#include "core/modGlobals.h"

#include <QDialog>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>

namespace charges {

void FocusNext(QWidget *from)
{
    QWidget *window = from->window();
    // The focus chain is a ring, so coming back to the starting control ends the search; when
    // nothing qualifies the focus stays put.
    for (QWidget *next = from->nextInFocusChain(); next && next != from; next = next->nextInFocusChain()) {
        if ((next->focusPolicy() & Qt::TabFocus) && next->isEnabled() && next->isVisibleTo(window) &&
            window->isAncestorOf(next)) {
            next->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

QLabel *SetUpBorderless(QDialog *dialog, const QString &caption, int widthTwips, int heightTwips)
{
    // In twips. The 300 wide exit image starts 375 from the right edge, leaving 75 beside it, and
    // the top of 38 centres it: (375 - 300) / 2 = 37.5.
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
    // The caption ends 480 twips before the right edge (120 + width - 600), clear of the exit
    // image.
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
    // The half pixel inset keeps the one pixel outline inside the pixmap.
    p.drawRoundedRect(QRectF(pm.rect()).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    p.setPen(QPen(Qt::white, 2));
    const int m = pm.width() / 4;
    p.drawLine(m, m, pm.width() - m, pm.height() - m);
    p.drawLine(pm.width() - m, m, m, pm.height() - m);
    // The painter has to let go of the pixmap before the label takes it.
    p.end();
    img->setPixmap(pm);
    return img;
}

} // namespace charges
