/*
 * Icons are kept in a static hash by their number, which is emptied once the application has
 * another style.
 */
#include "ui/StandardIcon.h"
#include <QApplication>
#include <QHash>
#include <QPointer>

namespace ui {

QIcon StandardIcon(QStyle::StandardPixmap which)
{
    // Becomes null when the style is deleted, so a new style at the same address is not mistaken
    // for it.
    static QPointer<QStyle> cachedFor;
    static QHash<int, QIcon> icons;
    QStyle *style = QApplication::style();
    if (cachedFor != style) {
        icons.clear();
        cachedFor = style;
    }
    const auto known = icons.constFind(int(which));
    if (known != icons.constEnd())
        return *known;
    return *icons.insert(int(which), style->standardIcon(which));
}

} // namespace ui
