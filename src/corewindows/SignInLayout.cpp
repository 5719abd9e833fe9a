/*
 * Builds the parts of a sign-in dialog as child widgets of the given form, so Qt deletes them
 * together with it. The functions share no state and leave the returned widget for the caller to
 * connect or adjust. Positions go through PxRect, which keeps callers in twips. Nothing is stacked
 * automatically: the band fills the top 450 twips, so an instruction line placed at 450 ends at
 * 780 and the boxes must start below that.
 */
#include "corewindows/SignInLayout.h"

#include "core/Twips.h"

namespace corewindows {

using core::PxRect;

QLabel *AddBand(QWidget *form, const QString &heading, int widthTwips)
{
    auto *band = new QLabel(QStringLiteral("  ") + heading, form);
    band->setObjectName(QStringLiteral("lblHeading"));
    band->setGeometry(PxRect(0, 0, widthTwips, 450));
    // A label normally lets its parent show through; without this the Window colour set below
    // would not be painted.
    band->setAutoFillBackground(true);
    QPalette p = band->palette();
    p.setColor(QPalette::Window, QColor(0, 0, 192));
    p.setColor(QPalette::WindowText, Qt::white);
    band->setPalette(p);
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(12);
    f.setBold(true);
    band->setFont(f);
    return band;
}

QLabel *AddInstruction(QWidget *form, const QString &text, int topTwips, int widthTwips)
{
    auto *line = new QLabel(QStringLiteral("  ") + text, form);
    line->setObjectName(QStringLiteral("lblInstruction"));
    line->setGeometry(PxRect(0, topTwips, widthTwips, 330));
    line->setAutoFillBackground(true);
    QPalette p = line->palette();
    p.setColor(QPalette::Window, QColor(224, 224, 224));
    line->setPalette(p);
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(9.75);
    line->setFont(f);
    return line;
}

// Captions get no object name, so they cannot be looked up by one. The 420 twips are slightly less
// than the 450 of a box, and the dialogs place a caption 30 twips below its box's top (960 against
// 930) to bring the two texts level.
QLabel *AddCaption(QWidget *form, const QString &text, int leftTwips, int topTwips, int widthTwips)
{
    auto *label = new QLabel(text, form);
    label->setGeometry(PxRect(leftTwips, topTwips, widthTwips, 420));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

QLineEdit *AddSignInBox(QWidget *form, const QString &name, bool password, int leftTwips, int topTwips,
                        int widthTwips)
{
    auto *box = new QLineEdit(form);
    box->setObjectName(name);
    box->setGeometry(PxRect(leftTwips, topTwips, widthTwips, 450));
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(14.25);
    box->setFont(f);
    if (password) {
        box->setEchoMode(QLineEdit::Password);
        // 42 is the character code of the asterisk; without it the widget style chooses the mask
        // character. A style sheet replaces the previous one entirely, so both branches have to
        // carry the blue colour.
        box->setStyleSheet(QStringLiteral("QLineEdit { color: blue; lineedit-password-character: 42; }"));
    } else {
        box->setStyleSheet(QStringLiteral("QLineEdit { color: blue; }"));
    }
    return box;
}

QPushButton *AddButton(QWidget *form, const QString &name, const QString &caption, int leftTwips, int topTwips,
                       int widthTwips, int heightTwips)
{
    auto *b = new QPushButton(caption, form);
    b->setObjectName(name);
    b->setGeometry(PxRect(leftTwips, topTwips, widthTwips, heightTwips));
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in a sign-in box
    // would then click one as well as emit returnPressed, running the check twice.
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
}

} // namespace corewindows
