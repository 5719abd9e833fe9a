#pragma once
// What the charge window tests share: a main window whose work area the
// charge windows open in, as the program's main window offers it.

#include "charges/frmCharge.h"
#include "core/MainWindowServices.h"
#include "core/WindowOpeners.h"
#include "support/TestSupport.h"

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

// Opens the Post Charges window through the chart's hand-off for one
// admission at the station DRA.
inline frmCharge *openPostCharges(const QString &idNum, const QString &hospitalNumber, const QString &room)
{
    core::ChartHandOff h;
    h.caption = QStringLiteral("POST CHARGES");
    h.deptCode = QStringLiteral("DRA");
    h.departments = {{QStringLiteral("PH"), QStringLiteral("PHARMACY")}, {QStringLiteral("OX"), QStringLiteral("OXYGEN")}};
    h.header[QStringLiteral("txtPatient")] = QStringLiteral("ROXAS, BABY GIRL");
    h.header[QStringLiteral("txtId")] = idNum;
    h.header[QStringLiteral("txtPno")] = hospitalNumber;
    h.header[QStringLiteral("txtRoom")] = room;
    core::OpenHandOffWindow(QStringLiteral("frmCharge"), h);
    return charges::ChargeWindow();
}

// Replaces a stored procedure (by its signature, "station.sp_x(text)") with
// the given definition for the object's lifetime, then puts the original back.
class ReplacedFunction {
public:
    ReplacedFunction(const QString &signature, const QString &replacement)
        : m_original(testing::TestDatabase::admin()
                         .Open(QStringLiteral("SELECT pg_get_functiondef(?::regprocedure) AS def"), {signature})
                         .text(QStringLiteral("def")))
    {
        testing::TestDatabase::admin().Execute(replacement);
    }
    ~ReplacedFunction() { testing::TestDatabase::admin().Execute(m_original); }
    ReplacedFunction(const ReplacedFunction &) = delete;
    ReplacedFunction &operator=(const ReplacedFunction &) = delete;

private:
    QString m_original;
};

// Closes the open Post Charges window at once.
inline void closePostCharges()
{
    if (frmCharge *w = charges::ChargeWindow())
        delete (w->parentWidget() ? w->parentWidget() : w);
}

} // namespace chargetest
