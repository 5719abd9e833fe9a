/*
 * Keeps process-wide references to the main window, its work area, menus and commands, so that
 * other windows reach them by name or getter. Guarded pointers hold them all: nothing here owns
 * the objects, and a deleted one reads as null. The rest places windows, either inside the work
 * area or over a whole screen.
 */
#include "core/MainWindowServices.h"

#include <QAction>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QScreen>

#include <map>

namespace core {

namespace {
std::map<QString, QPointer<QAction>> &commands()
{
    // Created on first use, so it exists however early a registration comes.
    static std::map<QString, QPointer<QAction>> m;
    return m;
}
std::map<QString, QPointer<QMenu>> &menus()
{
    static std::map<QString, QPointer<QMenu>> m;
    return m;
}
QPointer<QWidget> g_mainWindow;
QPointer<QMdiArea> g_workArea;
} // namespace

void RegisterMainCommand(const QString &name, QAction *action)
{
    // Registering a name again replaces the earlier action.
    commands()[name] = action;
}

QAction *MainCommand(const QString &name)
{
    const auto it = commands().find(name);
    // Null for an unknown name and for an action deleted since.
    return it == commands().end() ? nullptr : it->second.data();
}

void SetMainCommandEnabled(const QString &name, bool enabled)
{
    if (QAction *a = MainCommand(name))
        a->setEnabled(enabled);
}

void RegisterMainMenu(const QString &name, QMenu *menu)
{
    menus()[name] = menu;
}

QMenu *MainMenu(const QString &name)
{
    const auto it = menus().find(name);
    return it == menus().end() ? nullptr : it->second.data();
}

void SetMainWindow(QWidget *mainWindow, QMdiArea *workArea)
{
    g_mainWindow = mainWindow;
    g_workArea = workArea;
}

QWidget *MainWindow()
{
    return g_mainWindow.data();
}

QMdiArea *MainWorkArea()
{
    return g_workArea.data();
}

QWidget *AddToWorkArea(QWidget *window)
{
    if (!g_workArea || !window)
        return window;
    // Taken first, because adding the window may resize it.
    const QSize size = window->size();
    QMdiSubWindow *sub = g_workArea->addSubWindow(window);
    // Closing the child frame deletes it together with the window inside.
    sub->setAttribute(Qt::WA_DeleteOnClose);
    // Its normal size holds the window at the size it was built with, so that
    // a maximised child restored by the work area is not left a title bar.
    sub->resize(size.grownBy(sub->contentsMargins()));
    return sub;
}

void FillAvailableArea(QWidget *window)
{
    // A child of the work area is left alone here.
    if (!window || !window->isWindow())
        return;
    QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (screen)
        window->setGeometry(screen->availableGeometry());
    // Adds the flag and keeps the other states.
    window->setWindowState(window->windowState() | Qt::WindowMaximized);
}

void ShowMaximized(QWidget *window)
{
    if (!window)
        return;
    FillAvailableArea(window);
    window->showMaximized();
}

} // namespace core
