// The home care plan page.

#include "SheetFixture.h"

#include <QTest>

class tst_sheethomecare : public QObject {
    Q_OBJECT

    sheettest::SheetChart m_chart;

private Q_SLOTS:
    void initTestCase() { QVERIFY(sheettest::SetUpSheets(m_chart)); }
    void cleanupTestCase() { sheettest::TearDownSheets(); }
};

int RunSheetHomeCareTests(int argc, char **argv)
{
    tst_sheethomecare tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "dischargesheets_homecare.moc"
