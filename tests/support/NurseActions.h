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

#include <version>
#if defined(__cpp_lib_source_location)
#include <source_location>
#endif

namespace testing {

#if defined(__cpp_lib_source_location)
using SourcePlace = std::source_location;
#else
// A compiler without it (the static analyser's): a failure names no caller.
struct SourcePlace {
    static constexpr SourcePlace current() { return {}; }
    constexpr const char *file_name() const { return ""; }
    constexpr unsigned line() const { return 0; }
};
#endif

// Empty when a nurse can reach the point (widget coordinates; a null point is
// the centre) of the widget; otherwise why she cannot.
QString unreachable(const QWidget *w, QPoint at = {});
// The part of the widget its window shows, in the widget's coordinates.
QRect visiblePart(const QWidget *w);

bool click(QWidget *w, QPoint at = {}, Qt::KeyboardModifiers modifiers = {},
           SourcePlace where = SourcePlace::current());
bool doubleClick(QWidget *w, QPoint at = {}, Qt::KeyboardModifiers modifiers = {},
                 SourcePlace where = SourcePlace::current());
bool rightClick(QWidget *w, QPoint at = {}, SourcePlace where = SourcePlace::current());
// Presses the left button at one point, moves to another and lets go there.
bool drag(QWidget *w, QPoint from, QPoint to, SourcePlace where = SourcePlace::current());
// Types the text into the widget (which takes the focus first).
bool type(QWidget *w, const QString &text, SourcePlace where = SourcePlace::current());

} // namespace testing
