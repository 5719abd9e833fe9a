#pragma once
// Clicks and typing as a nurse does them: only on a control she can see. Each
// helper fails the running test, and does nothing, when its target is not
// visible, not enabled, or the point lies outside the part of it that its
// window shows (clipped by a parent, outside a scroll area's viewport). A
// test that drives a hidden control on purpose uses QTest directly and says
// why in one line.

#include <QPoint>
#include <QString>
#include <QWidget>

#include <source_location>

namespace testing {

// Empty when a nurse can reach the point (widget coordinates; a null point is
// the centre) of the widget; otherwise why she cannot.
QString unreachable(const QWidget *w, QPoint at = {});
// The part of the widget its window shows, in the widget's coordinates.
QRect visiblePart(const QWidget *w);

bool click(QWidget *w, QPoint at = {}, Qt::KeyboardModifiers modifiers = {},
           std::source_location where = std::source_location::current());
bool doubleClick(QWidget *w, QPoint at = {}, Qt::KeyboardModifiers modifiers = {},
                 std::source_location where = std::source_location::current());
bool rightClick(QWidget *w, QPoint at = {}, std::source_location where = std::source_location::current());
// Types the text into the widget (which takes the focus first).
bool type(QWidget *w, const QString &text, std::source_location where = std::source_location::current());

} // namespace testing
