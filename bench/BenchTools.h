#pragma once
// What the benchmark and the soak workstations both do to the program's own
// windows: open a chart as the patient list does, close report viewers, put
// an exam of the chart's lists into its Orders grid as a pick leaves it,
// answer a save's dialogs, and the station monitors the main window runs.

#include "chart/ExamCatalogue.h"
#include "chart/ordersdata.h"
#include "chart/frmFinal.h"
#include "core/Database.h"
#include "core/Globals.h"
#include "core/WindowOpeners.h"
#include "core/modGlobals.h"
#include "corewindows/frmCustomMessage.h"
#include "corewindows/frmTransaction_UserValidation.h"
#include "mainwindow/mainwindowdata.h"
#include "reports/frmReportMedicationsheet.h"
#include "requests/frmRequestingDoctor.h"
#include "ui/CheckListBox.h"
#include "ui/FlexGrid.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QDeadlineTimer>
#include <QTimer>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QWidget>

#include <functional>
#include <iterator>
#include <utility>
#include <vector>

namespace bench {

// Opens the chart the way the patient list does and runs events until its
// header load has run, for waitMs at most; false when it had not run by then.
inline bool OpenChart(const QString &hosp, const QString &id, int waitMs)
{
    core::CurrentIDNum = id;
    core::OpenChart(hosp, id, 0);
    frmFinal *chart = frmFinal::Loaded();
    if (!chart)
        throw core::DbError(QStringLiteral("the chart did not open for %1").arg(id));
    QDeadlineTimer deadline(waitMs);
    while (chart->Timer1->isActive() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    return !chart->Timer1->isActive();
}

// Closes the report viewers an action left open, so that runs do not pile them up.
inline void CloseViewers()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->inherits("frmReportViewer"))
            w->close();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Writes item `index` of one of the chart's exam lists into Orders row `row`
// (adding the row when it is past the first), as the list's pick does.
inline void PlaceListOrder(ui::FlexGrid *grid, int row, ui::CheckListBox *list, const char *listName, int index,
                           bool laboratory, const QString &remark)
{
    const QString line = list->List(index);
    const QString department = line.mid(50, 2);
    const QString code = chart::LineExamCode(line);
    const core::Recordset amount = chart::data::ReadExamAmount(department, core::ExamRateCode, code);
    const QString values[] = {department, code, line.left(45), QStringLiteral("1"),
                              amount.EOF_() ? QString() : chart::data::SignedAmountText(amount.Fields(0).toMoney()),
                              laboratory ? line.mid(52, 3) : QString(), QString(), remark,
                              QString::fromLatin1(listName), line, QString::number(index),
                              laboratory ? QStringLiteral("BLD") : QStringLiteral("0"), QStringLiteral("0"),
                              QStringLiteral("0"), QStringLiteral("0"),
                              laboratory ? QString() : QStringLiteral("0"), QString(), QString(), QString()};
    if (row > 1)
        grid->setRows(grid->Rows() + 1);
    for (int c = 0; c < int(std::size(values)); ++c)
        grid->setTextMatrix(row, c + 1, values[c]);
}

// Answers a save's dialogs as they show: the validation with the given
// employee and access code (and a reason where it asks for one), the
// requesting doctor as proposed, the message window with OK.
class SaveDialogAnswerer : public QObject {
public:
    SaveDialogAnswerer(QString employee, QString code) : m_employee(std::move(employee)), m_code(std::move(code))
    {
        qApp->installEventFilter(this);
    }
    ~SaveDialogAnswerer() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Show)
            return false;
        if (auto *d = qobject_cast<frmTransaction_UserValidation *>(watched)) {
            QTimer::singleShot(0, d, [d, employee = m_employee, code = m_code] {
                d->txtUserID->setText(employee);
                d->txtAccessCode->setText(code);
                if (!d->fraRemarks->isHidden())
                    d->txtRemarks->setPlainText(QStringLiteral("SOAK"));
                d->cmdOK->click();
            });
        } else if (auto *d = qobject_cast<frmRequestingDoctor *>(watched)) {
            QTimer::singleShot(0, d, [d] { d->cmdOption->click(); });
        } else if (auto *m = qobject_cast<frmCustomMessage *>(watched)) {
            // A save's message read and closed with OK.
            QTimer::singleShot(0, m, [m] { m->Command1->click(); });
        } else if (auto *v = qobject_cast<frmReportMedicationsheet *>(watched)) {
            // A slip shown in the modal viewer is read and closed.
            QTimer::singleShot(0, v, [v] { v->close(); });
        }
        return false;
    }

private:
    QString m_employee;
    QString m_code;
};

// The monitors of one workstation and their intervals, as the main window runs them.
struct Monitor {
    const char *name;
    int intervalMs;
    std::function<void(const QString &)> tick;
};
inline const std::vector<Monitor> &Monitors()
{
    using namespace mainwindowdata;
    static const std::vector<Monitor> all = {
        {"laboratory results", 5000, [](const QString &s) { HasNewLabResults(s); }},
        {"verified results", 5000, [](const QString &s) { HasResultsToPrint(s); }},
        {"discharge", 10000, [](const QString &s) { PatientsForDischarge(s); }},
        {"claim slips", 10000, [](const QString &s) { HasClaimSlips(s); }},
        {"discharge instructions", 10000, [](const QString &s) { HasDischargeInstructions(s); }},
        {"discharge notices", 60000, [](const QString &) { DischargeNoticeCount(); }},
        {"server time", 30000, [](const QString &) { modGlobals::GetServerDate(); }},
    };
    return all;
}

} // namespace bench
