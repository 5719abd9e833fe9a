#pragma once
// What the tests of the chart's nursing tabs share: a signed-on station
// nurse with the patient and request components on the test connection,
// the chart registered, and two babies admitted to the station.

#include "chart/Registrations.h"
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

#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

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

} // namespace nursingtest
