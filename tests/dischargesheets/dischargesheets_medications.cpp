// The newer window's medication grid.

#include "SheetFixture.h"

#include <QTest>

class tst_sheetmedications : public QObject {
    Q_OBJECT

    sheettest::SheetChart m_chart;

private Q_SLOTS:
    void initTestCase() { QVERIFY(sheettest::SetUpSheets(m_chart)); }
    void cleanupTestCase() { sheettest::TearDownSheets(); }
};

int RunSheetMedicationTests(int argc, char **argv)
{
    tst_sheetmedications tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "dischargesheets_medications.moc"
