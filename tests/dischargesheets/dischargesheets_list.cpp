// The list of patients on tab 0.

#include "SheetFixture.h"

#include <QTest>

class tst_sheetlist : public QObject {
    Q_OBJECT

    sheettest::SheetChart m_chart;

private Q_SLOTS:
    void initTestCase() { QVERIFY(sheettest::SetUpSheets(m_chart)); }
    void cleanupTestCase() { sheettest::TearDownSheets(); }
};

int RunSheetListTests(int argc, char **argv)
{
    tst_sheetlist tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "dischargesheets_list.moc"
