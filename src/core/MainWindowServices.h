#pragma once
// What other windows use of the main window (mdiOrMenu): its menus and
// commands by their given names, and its work area. The main window registers
// them when it builds its menus; until then every look-up answers null and
// the callers do nothing.

#include <QString>

class QAction;
class QMdiArea;
class QMenu;
class QWidget;

namespace core {

// A menu entry or toolbar command by its given name ("mnuInquiry", "mnuInfo").
void RegisterMainCommand(const QString &name, QAction *action);
QAction *MainCommand(const QString &name);
// Enables or disables a command; nothing when it is not registered.
void SetMainCommandEnabled(const QString &name, bool enabled);

// A drop-down menu by its given name, for windows that pop it up ("mnuInquiry").
void RegisterMainMenu(const QString &name, QMenu *menu);
QMenu *MainMenu(const QString &name);

// The main window and its MDI work area; null before it exists.
void SetMainWindow(QWidget *mainWindow, QMdiArea *workArea);
QWidget *MainWindow();
QMdiArea *MainWorkArea();

// Adds a window to the work area as a child (shown by the caller) when the
// main window exists; otherwise the window stays top-level.
QWidget *AddToWorkArea(QWidget *window);

// Windows that open maximised. A top-level window first takes its screen's
// available area as its size, so that it fills the screen also where no
// window manager maximises it (a bare X server, a kiosk desktop); a child of
// the work area fills the work area. FillAvailableArea sizes a window that
// is shown later (a modal dialog before its exec).
void FillAvailableArea(QWidget *window);
void ShowMaximized(QWidget *window);

} // namespace core
