// Renders a month of the station log (10 000 rows, about 200 pages) through
// NurseLogs.RPT to PDF and prints the time of each step and the peak memory.
// Needs the test cluster's environment (PGHOST, NURSE_TEST_ADMIN,
// NURSE_TEST_TEMPLATE), as the tests do.

#include "core/Database.h"
#include "core/modSettings.h"
#include "reports/ReportOutput.h"
#include "reports/modReports.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <cstdio>

namespace {
// Reads the process's high-water mark of resident memory, which Linux gives in KiB. It never
// falls, so a later call also covers everything before it.
long peakKiB()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}
} // namespace

int main(int argc, char **argv)
{
    // Must come before QApplication is constructed, which picks the platform plugin then;
    // offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    testing::TestDatabase::setUp();
    modSettings::HospitalName = QStringLiteral("BENCHMARK GENERAL HOSPITAL");
    modSettings::HospitalAddress = QStringLiteral("1 Rizal Avenue");

    const int rows = 10000;
    // Rows are spaced to fill the reported month: row 10000 lies 2,590,000 seconds after November
    // 1, at 23:26:40 on November 30, so a larger row count or interval would push rows past the
    // report's end date. PostgreSQL arrays start at 1, hence 1 + g % 6.
    testing::TestDatabase::admin().Execute(QStringLiteral(
        "INSERT INTO station.tbstationlogs (idnum, transdate, remarks, userid, hostname, stationid) "
        "SELECT 'A-' || (g % 40), timestamp '2026-11-01' + (g * interval '259 seconds'), "
        "       'Send Request: ' || (ARRAY['CBC', 'chest x-ray', 'urinalysis', 'blood typing', 'stool exam', 'serum electrolytes and creatinine'])[1 + g % 6] "
        "       || ' for bed ' || (g % 12), 'N01', 'WS-0' || (g % 3), 'DRA' "
        "FROM generate_series(1, ?) g"),
        {rows});
    // Taken after the insert, so start-up and test data count in the baseline and not as the
    // report's growth.
    const long before = peakKiB();

    QElapsedTimer t;
    t.start();
    modGlobals::OpenReport(QStringLiteral("Reports\\NurseLogs.RPT"),
                           {QString(), modSettings::HospitalAddress, QStringLiteral("F"), QStringLiteral("11/01/2026"),
                            QStringLiteral("11/30/2026"), QString(), QString()});
    // Counting starts after OpenReport, so the printed statements leave out its own, while
    // layoutMs includes its time.
    core::Db().resetCounters();
    const reports::ReportDocument &doc = modGlobals::CurrentReport->document();
    // restart() returns the elapsed time and zeroes the timer, so pdfMs covers the export alone.
    const qint64 layoutMs = t.restart();
    // The PDF is kept where the first argument says, else thrown away.
    QTemporaryDir dir;
    const QString pdf = argc > 1 ? QString::fromLocal8Bit(argv[1]) : dir.filePath(QStringLiteral("month.pdf"));
    reports::ExportPdf(doc, pdf);
    const qint64 pdfMs = t.elapsed();

    std::printf("rows in report:        %zu\n", doc.table.size());
    std::printf("pages:                 %d\n", doc.pageCount());
    std::printf("statements/round trips: %lld/%lld\n", (long long)core::Db().counters().statements,
                (long long)core::Db().counters().roundTrips);
    std::printf("query + layout:        %lld ms\n", (long long)layoutMs);
    std::printf("PDF writing:           %lld ms\n", (long long)pdfMs);
    // The size is read while dir is still in scope; its destructor removes the temporary PDF.
    std::printf("PDF size:              %lld KiB\n", (long long)(QFileInfo(pdf).size() / 1024));
    std::printf("peak memory:           %ld MiB (%ld MiB before the report)\n", peakKiB() / 1024, before / 1024);
    return 0;
}
