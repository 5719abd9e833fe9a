/*
 * Sends mouse and key events to a widget only after checking that a nurse could reach it at that
 * point, since QTest delivers events to hidden or clipped widgets too. Each action passes through
 * reach, which asks unreachable for a reason; an empty reason lets the event go out, any other
 * records a test failure and makes the action return false.
 */
#include "support/NurseActions.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QTest>

namespace testing {

namespace {
// Falls back to the class name where no object name is set, and puts the window's name first, as
// in "window/control".
QString describe(const QWidget *w)
{
    QString name = w->objectName();
    if (name.isEmpty())
        name = QString::fromLatin1(w->metaObject()->className());
    const QWidget *window = w->window();
    if (window && window != w)
        name = (window->objectName().isEmpty() ? QString::fromLatin1(window->metaObject()->className())
                                               : window->objectName()) +
               QLatin1Char('/') + name;
    return name;
}

// A null w is caught here, because unreachable dereferences it.
bool reach(const QWidget *w, QPoint at, const char *action, const SourcePlace &where)
{
    const QString why = w ? unreachable(w, at) : QStringLiteral("no such control");
    if (why.isEmpty())
        return true;
    const QString message = QStringLiteral("cannot %1 %2: %3")
                                .arg(QLatin1String(action), w ? describe(w) : QStringLiteral("(null)"), why);
    // qFail records the failure at the caller's place but does not leave the test function, so the
    // false result has to stop the action.
    QTest::qFail(qPrintable(message), where.file_name(), int(where.line()));
    return false;
}

// QPoint(0, 0) counts as null, so it means the centre, not the top left corner.
QPoint pointIn(const QWidget *w, QPoint at)
{
    return at.isNull() ? w->rect().center() : at;
}
} // namespace

QRect visiblePart(const QWidget *w)
{
    QRect part = w->rect();
    QPoint offset; // w's origin in the current ancestor's coordinates
    // Stops at the window, whose pos() is not relative to a parent's area.
    for (const QWidget *p = w; p && !p->isWindow(); p = p->parentWidget()) {
        offset += p->pos();
        const QWidget *parent = p->parentWidget();
        if (!parent)
            break;
        // Brings the parent's rectangle into w's coordinates: a 50x20 box at (10, 90) in a 100x100
        // parent keeps only its top 10 rows.
        part &= parent->rect().translated(-offset);
        if (part.isEmpty())
            return {};
    }
    return part;
}

QString unreachable(const QWidget *w, QPoint at)
{
    if (!w->isVisible()) {
        if (!w->window()->isVisible())
            return QStringLiteral("its window is not shown");
        // isHidden is true only for a widget hidden itself, so the walk upwards finds the nearest
        // one responsible.
        for (const QWidget *p = w; p; p = p->parentWidget())
            if (p->isHidden())
                return p == w ? QStringLiteral("it is hidden")
                              : QStringLiteral("its container %1 is hidden").arg(describe(p));
        return QStringLiteral("it is not visible");
    }
    if (!w->isEnabled())
        return QStringLiteral("it is disabled");
    const QPoint point = pointIn(w, at);
    if (!w->rect().contains(point))
        return QStringLiteral("the point (%1, %2) lies outside it").arg(point.x()).arg(point.y());
    const QRect part = visiblePart(w);
    if (part.isEmpty())
        return QStringLiteral("it lies wholly outside the visible area of its parents");
    if (!part.contains(point))
        return QStringLiteral("the point (%1, %2) lies outside the visible part of it").arg(point.x()).arg(point.y());
    return {};
}

bool click(QWidget *w, QPoint at, Qt::KeyboardModifiers modifiers, SourcePlace where)
{
    if (!reach(w, at, "click", where))
        return false;
    QTest::mouseClick(w, Qt::LeftButton, modifiers, pointIn(w, at));
    return true;
}

bool doubleClick(QWidget *w, QPoint at, Qt::KeyboardModifiers modifiers, SourcePlace where)
{
    if (!reach(w, at, "double-click", where))
        return false;
    QTest::mouseDClick(w, Qt::LeftButton, modifiers, pointIn(w, at));
    return true;
}

bool rightClick(QWidget *w, QPoint at, SourcePlace where)
{
    if (!reach(w, at, "right-click", where))
        return false;
    QTest::mouseClick(w, Qt::RightButton, {}, pointIn(w, at));
    return true;
}

bool drag(QWidget *w, QPoint from, QPoint to, SourcePlace where)
{
    // Both ends are checked before the press, so a refused drag leaves no button held down.
    if (!reach(w, from, "drag from", where) || !reach(w, to, "drag to", where))
        return false;
    QTest::mousePress(w, Qt::LeftButton, {}, from);
    QTest::mouseMove(w, to);
    QTest::mouseRelease(w, Qt::LeftButton, {}, to);
    return true;
}

bool type(QWidget *w, const QString &text, SourcePlace where)
{
    // The empty point checks the centre of the box.
    if (!reach(w, {}, "type into", where))
        return false;
    QTest::keyClicks(w, text);
    return true;
}

} // namespace testing
