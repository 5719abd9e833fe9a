#include "ui/StandardIcon.h"
#include <QApplication>
#include <QHash>
#include <QPointer>

namespace ui {

QIcon StandardIcon(QStyle::StandardPixmap which)
{
    static QPointer<QStyle> cachedFor;
    static QHash<int, QIcon> icons;
    QStyle *style = QApplication::style();
    if (cachedFor != style) {
        icons.clear();
        cachedFor = style;
    }
    auto it = icons.constFind(int(which));
    if (it == icons.constEnd())
        it = icons.insert(int(which), style->standardIcon(which));
    return *it;
}

} // namespace ui
