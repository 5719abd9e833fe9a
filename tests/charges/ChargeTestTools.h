#pragma once
// What the charge window tests share: a main window whose work area the
// charge windows open in, as the program's main window offers it.

#include "charges/frmCharge.h"
#include "core/MainWindowServices.h"
#include "core/WindowOpeners.h"
#include "core/WindowServices.h"
#include "support/TestSupport.h"

#include <QMainWindow>
#include <QMdiArea>

#include <memory>

namespace chargetest {

// The patient component's admission as the chart leaves it: open, no billing date.
class OpenAdmission : public core::PatientAdmission {
public:
    explicit OpenAdmission(QString idNum) : m_idNum(std::move(idNum)) {}
    void Refresh() override {}
    QDateTime BillingDate() const override { return {}; }
    QString AdmissionNumber() const override { return m_idNum; }

private:
    QString m_idNum;
};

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
// The closed-account refusal with another admission in the patient component
// (chargeitems_account.cpp), run last by the same executable.
int RunChargeAccountTests(int argc, char **argv);

// Opens the Post Charges window through the chart's hand-off for one
// admission at the station DRA, with its charging departments.
inline frmCharge *openPostCharges(const QString &idNum, const QString &hospitalNumber, const QString &room,
                                  const QList<QPair<QString, QString>> &departments = {
                                      {QStringLiteral("PH"), QStringLiteral("PHARMACY")},
                                      {QStringLiteral("OX"), QStringLiteral("OXYGEN")}})
{
    core::ChartHandOff h;
    h.caption = QStringLiteral("POST CHARGES");
    h.deptCode = QStringLiteral("DRA");
    h.departments = departments;
    h.header[QStringLiteral("txtPatient")] = QStringLiteral("ROXAS, BABY GIRL");
    h.header[QStringLiteral("txtId")] = idNum;
    h.header[QStringLiteral("txtPno")] = hospitalNumber;
    h.header[QStringLiteral("txtRoom")] = room;
    core::OpenHandOffWindow(QStringLiteral("frmCharge"), h);
    return charges::ChargeWindow();
}

// The texts of some cells of an entry row.
inline QStringList Cells(frmCharge *w, int row, const QList<int> &cols)
{
    QStringList out;
    for (int c : cols)
        out << w->mshflexEntry->TextMatrix(row, c);
    return out;
}

// Closes the open Post Charges window at once.
inline void closePostCharges()
{
    if (frmCharge *w = charges::ChargeWindow())
        delete (w->parentWidget() ? w->parentWidget() : w);
}

} // namespace chargetest
