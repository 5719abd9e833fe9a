#pragma once
// The sweep's look at one window as a nurse sees it: every visible caption
// whole, every control inside what its parent shows, no two visible controls
// of one frame over each other.

#include <QString>
#include <QStringList>

class QWidget;

namespace sweep {

struct Finding {
    QString window;
    QString control;
    QString text;
    QString what;  // "cut", "outside", "overlaps <other>"
    int needed = 0;
    int given = 0;
    QString detail = QString();  // how much two controls overlap
    // The finding without its measures, and with them.
    QString key() const;
    QString line() const;
};

// The findings of the window's visible controls (the main window's MDI
// children are windows of their own and left out).
QList<Finding> Audit(QWidget *window, const QString &windowName);

} // namespace sweep
