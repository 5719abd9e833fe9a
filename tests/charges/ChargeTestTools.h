#pragma once
// What the charge window tests share: a main window whose work area the
// charge windows open in, as the program's main window offers it.

#include "core/MainWindowServices.h"

#include <QMainWindow>
#include <QMdiArea>

#include <memory>

namespace chargetest {

// A shown main window registered as the program's, with its work area.
inline std::unique_ptr<QMainWindow> makeMainWindow(QMdiArea **workArea = nullptr)
{
    auto main = std::make_unique<QMainWindow>();
    auto *area = new QMdiArea(main.get());
    main->setCentralWidget(area);
    main->resize(1280, 800);
    core::SetMainWindow(main.get(), area);
    main->show();
    if (workArea)
        *workArea = area;
    return main;
}

// The charge entry key tests (chargeitems_entry.cpp), run by the item column's
// executable after its own, on the same database.
int RunChargeEntryTests(int argc, char **argv);

} // namespace chargetest
