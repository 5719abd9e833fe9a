#pragma once
// The windows of the program in the order they were loaded, so that shut-down
// can unload them last-opened first while the main window stays.

#include <QList>
#include <QPointer>
#include <QWidget>

namespace core {

// A window calls this once when it is created; it leaves the list when destroyed.
void RegisterForm(QWidget *form);
// The loaded windows, first loaded first.
QList<QWidget *> LoadedForms();
int LoadedFormCount();

} // namespace core
