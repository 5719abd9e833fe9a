#pragma once
// What the tests of the chart's nursing tabs share: a signed-on station
// nurse with the patient and request components on the test connection,
// the chart registered, and two babies admitted to the station.

#include "chart/Registrations.h"
#include "support/NurseActions.h"
#include "chart/frmFinal.h"
#include "components/clsPatientSearch.h"
#include "components/clsRequest.h"
#include "core/SessionUserInfo.h"
#include "corewindows/frmTransaction_UserValidation.h"
#include "reports/ReportOutput.h"
#include "reports/ReportTestTools.h"
#include "reports/frmReportViewer.h"
#include "support/TestSupport.h"
#include "support/ValidationAnswers.h"
#include "ui/CaptionFit.h"

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <ctime>

namespace nursingtest {

// Babies H<tag>1 / <tag>-1 (a boy) and H<tag>2 / <tag>-2 (a girl) in room NUR-1.
inline void setUpChartSession(const QString &tag)
{
    using testing::TestDatabase;
    TestDatabase::setUp();
    core::SetSessionUserSource([] { return core::SessionUserInfo{QStringLiteral("N01"), QStringLiteral("DRA")}; });
    components::PatientSearch = std::make_unique<components::clsPatientSearch>();
    QString server;
    QVERIFY(components::PatientSearch->InitConnection(core::Db(), server));
    components::RequestService = std::make_unique<components::clsRequest>();
    chart::RegisterChartWindows();
    const QString boy = QStringLiteral("H") + tag + QStringLiteral("1");
    const QString girl = QStringLiteral("H") + tag + QStringLiteral("2");
    const QString boyVisit = tag + QStringLiteral("-1");
    const QString girlVisit = tag + QStringLiteral("-2");
    core::Connection &admin = TestDatabase::admin();
    admin.Execute(QStringLiteral(
        "INSERT INTO patient_data.tbmaster (hospnum, lastname, firstname, middlename, sex, birthdate) VALUES "
        "(?, 'GARCIA', 'BABY BOY', '', 'M', '2024-03-01 08:00'), (?, 'LIM', 'BABY GIRL', '', 'F', '2024-03-02')"),
                  {boy, girl});
    admin.Execute(QStringLiteral(
        "INSERT INTO patient_data.tbpatient (idnum, hospnum, admdate, roomid, accountnum, stationid) VALUES "
        "(?, ?, '2024-03-01 09:00', 'NUR-1', ?, 'DRA'), (?, ?, '2024-03-02 10:00', 'NUR-1', ?, 'DRA')"),
                  {boyVisit, boy, boy, girlVisit, girl, girl});
    admin.Execute(QStringLiteral("INSERT INTO patient_data.tbpatient2 (idnum) VALUES (?), (?)"), {boyVisit, girlVisit});
}

// A second nurse of the station, N02 (SISON, RAFAEL; access code raf789),
// signed on as `login`, who validates while N01 is signed on.
inline void addSecondNurse(const QString &login)
{
    core::Connection &admin = testing::TestDatabase::admin();
    admin.Execute(QStringLiteral(
        "INSERT INTO build_file.tbcoemployee (employeeid, loginname, lastname, firstname, middlename, initial, station) "
        "VALUES ('N02', ?, 'SISON', 'RAFAEL', 'DIZON', 'RDS', 'DRA')"),
                  {login});
    admin.Execute(QStringLiteral("INSERT INTO build_file.tbcoemployeedepartment (employeeid, deptcode) "
                                 "VALUES ('N02', 'DRAV'), ('N02', 'DRA')"));
    admin.Execute(QStringLiteral("SELECT station.nurse_set_accesscode('N02', 'raf789')"));
}


// Unloads the open chart and lets its deletion happen.
inline void closeChart()
{
    if (frmFinal *chart = frmFinal::Loaded())
        chart->Unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTest::qWait(5);
}

// The report viewer showing with that caption, or null.
inline frmReportViewer *shownViewer(const QString &caption)
{
    frmReportViewer *found = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *v = qobject_cast<frmReportViewer *>(w); v && v->isVisible() && v->windowTitle() == caption)
            found = v;
    return found;
}

// The viewer's report printed to PDF and read back as text.
inline QString printedText(frmReportViewer *viewer)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("report.pdf"));
    reports::ExportPdf(viewer->report()->document(), pdf);
    return reporttest::pdfText(pdf);
}

// The workstation in another time zone while it lives (the process's TZ).
class WorkstationZone {
public:
    explicit WorkstationZone(const char *zone) : m_old(qgetenv("TZ")), m_had(qEnvironmentVariableIsSet("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~WorkstationZone()
    {
        if (m_had)
            qputenv("TZ", m_old);
        else
            qunsetenv("TZ");
        tzset();
    }
    WorkstationZone(const WorkstationZone &) = delete;
    WorkstationZone &operator=(const WorkstationZone &) = delete;

private:
    QByteArray m_old;
    bool m_had;
};

// A click on tab `index` of a tab control's bar, as the nurse makes it.
inline void clickTab(QTabWidget *tabs, int index)
{
    QTabBar *bar = tabs->tabBar();
    testing::click(bar, bar->tabRect(index).center());
}

// The station's face while it lives, as the program sets it at start: the
// compact 8-point face the windows are laid out for.
class StationFont {
public:
    StationFont() : m_old(QApplication::font()) { ui::UseStationFont(); }
    ~StationFont() { QApplication::setFont(m_old); }
    StationFont(const StationFont &) = delete;
    StationFont &operator=(const StationFont &) = delete;

private:
    QFont m_old;
};

// With NURSE_SCREENSHOTS naming a folder, the window as drawn is kept there
// as name.png, to be looked at.
inline void screenshot(QWidget *window, const QString &name)
{
    const QString dir = qEnvironmentVariable("NURSE_SCREENSHOTS");
    if (dir.isEmpty())
        return;
    QApplication::processEvents();
    window->grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
}

} // namespace nursingtest
