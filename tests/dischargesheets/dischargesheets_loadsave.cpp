// The saved sheet's load, its save roads and the spell checking.

#include "SheetFixture.h"

#include <QTest>

class tst_sheetloadsave : public QObject {
    Q_OBJECT

    sheettest::SheetChart m_chart;

private Q_SLOTS:
    void initTestCase() { QVERIFY(sheettest::SetUpSheets(m_chart)); }
    void cleanupTestCase() { sheettest::TearDownSheets(); }
};

int RunSheetLoadSaveTests(int argc, char **argv)
{
    tst_sheetloadsave tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "dischargesheets_loadsave.moc"
