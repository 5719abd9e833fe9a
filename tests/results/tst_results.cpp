// The chart's result pages against the real server: the load-once rule of
// the result tabs, which tabs can be selected, the x-ray, ultrasound and CT
// lists as the results service fills them, a clicked result's details and
// stored interpretation, Refresh, and failures that the chart reports and
// survives.

#include "nursing/NursingTestTools.h"

#include "chart/frmFinal.h"
#include "components/clsResults.h"
#include "core/Globals.h"
#include "core/WindowOpeners.h"
#include "core/clsParameters.h"
#include "results/RadiologyResults.h"
#include "results/Registrations.h"
#include "support/TestSupport.h"
#include "ui/FlexGrid.h"
#include "ui/RichTextBox.h"
#include "ui/TabControl.h"

#include <QLabel>
#include <QPushButton>
#include <QTextBlock>
#include <QTextDocument>
#include <QtTest>

using results::RadiologyResults;
using testing::MessageRecorder;
using testing::TestDatabase;
using testing::waitFor;

namespace {

core::Connection &admin()
{
    return TestDatabase::admin();
}

struct Call {
    QString connection;
    QString idNum;
    QString kind;
};

// The results service as the main window makes it, noting each call; made
// to fail on request.
QList<Call> g_calls;
bool g_fail = false;

class RecordingResults : public components::clsResults {
public:
    core::Recordset GetResults(const QString &c, const QString &idNum, const QString &kind) override
    {
        g_calls << Call{c, idNum, kind};
        if (g_fail)
            throw core::DbError(QStringLiteral("results refused for the test"));
        return clsResults::GetResults(c, idNum, kind);
    }
};

void setRights(const QString &rights)
{
    admin().Execute(QStringLiteral("INSERT INTO station.tbnurseuserrights (employeeid, employeerights) VALUES ('N01', ?) "
                                   "ON CONFLICT (employeeid) DO UPDATE SET employeerights = excluded.employeerights"),
                    {rights});
}

void setParameter(const QString &key, bool on)
{
    admin().Execute(QStringLiteral("DELETE FROM station.tbnursesetup WHERE field = ?"), {key});
    if (on)
        admin().Execute(QStringLiteral("INSERT INTO station.tbnursesetup (field, value, status) VALUES (?, '1', '1')"),
                        {key});
    core::Parameters().LoadParameters();
}

// Opens the chart the way the patient list does: every reload flag set first.
frmFinal *openChart(const QString &hosp, const QString &id, int tab = 0)
{
    core::ChartReloadFlags &f = core::Reload;
    f.ReloadXrayResults = f.ReloadUltrasoundResults = f.ReloadCTResults = f.ReloadLabResults = true;
    f.ReloadHeartResults = f.ReloadPTResults = f.ReloadNuclearResults = f.ReloadPulmoResults = true;
    f.ReloadNeuroResults = f.ReloadVitalSigns = f.ReloadClinicalSummary = f.ReloadORSchedule = true;
    core::CurrentIDNum = id;
    core::OpenChart(hosp, id, tab);
    frmFinal *chart = frmFinal::Loaded();
    if (!chart)
        return nullptr;
    if (!waitFor([chart] { return !chart->Timer1->isActive(); }))
        qWarning("the header load did not run");
    return chart;
}

// The chart of the baby with results, entered on "&View  Results".
RadiologyResults *enterResults(const QString &hosp = QStringLiteral("HR1"), const QString &id = QStringLiteral("R-1"))
{
    frmFinal *chart = openChart(hosp, id);
    if (!chart)
        return nullptr;
    chart->tabSSTab1->setTab(2);
    return RadiologyResults::For(*chart);
}

void clickRow(ui::FlexGrid *grid, int row)
{
    grid->scrollToTop();
    const QRect cell = grid->visualRect(grid->model()->index(row - 1, 1));
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
}

QString label(RadiologyResults *r, int index)
{
    return r->lblXrayInfo[index]->text();
}

QStringList row(const ui::FlexGrid *grid, int r)
{
    QStringList out;
    for (int c = 1; c < grid->Cols(); ++c)
        out << grid->TextMatrix(r, c);
    return out;
}

const QString kRtf = QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 IMPRESSION: \\b normal\\b0\\par No effusion.\\'f1}");

} // namespace

class tst_Results : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void openingReadsNothingAndEnteringReadsTheXrayListOnce();
    void selectableTabsFollowThePulmonaryParameter_data();
    void selectableTabsFollowThePulmonaryParameter();
    void eachTabLoadsOnceAndRefreshReadsAgain();
    void failedFirstLoadIsReportedAndTriedAgain();
    void listsHoldOneRowPerResult_data();
    void listsHoldOneRowPerResult();
    void emptyListClickDisablesView();
    void doctorLabelLeavesOutTheXrayMiddleName();
    void clickShowsDetailsAndStoredInterpretation();
    void refreshBlanksWhatItsLoaderBlanks();
    void awkwardTransactionsAndLongTexts();
    void failedInterpretationReadIsReported();
    void resultsServiceReadsByKind();
};

void tst_Results::initTestCase()
{
    nursingtest::setUpChartSession(QStringLiteral("R"));
    results::RegisterResultsWindows();
    components::ResultsService = std::make_unique<RecordingResults>();
    core::Connection &a = admin();
    a.Execute(QStringLiteral("INSERT INTO build_file.tbcodoctor (doctorid, lastname, firstname, middlename) VALUES "
                             "('RD1', 'DELA CRUZ', 'JUAN', 'P'), ('RD2', 'SY', 'ANA', '') ON CONFLICT DO NOTHING"));
    a.Execute(QStringLiteral("INSERT INTO build_file.tbcoultraexam (ultraexamid, description) VALUES "
                             "('RU1', 'CRANIAL ULTRASOUND') ON CONFLICT DO NOTHING"));
    a.Execute(QStringLiteral("UPDATE build_file.tbcoultraexam SET formtype = 'C' WHERE ultraexamid = 'RU1'"));
    // R-1 (baby boy H R1): three x-rays, the last not read yet; one ultrasound; one CT stored as RTF.
    a.Execute(QStringLiteral(
        "INSERT INTO radiology.tbxrresult (requestnum, idnum, itemcode, examination, examdate, resultdate, readerid, "
        "interpretation) VALUES "
        "('XR-2', 'R-1', 'X1', 'CHEST AP', '2024-03-02 08:00', '2024-03-02 10:30', 'RD1', 'Clear lungs.'), "
        "('XR-1', 'R-1', 'X1', 'BABYGRAM', '2024-03-01 09:15', '2024-03-01 11:00', 'RD1', 'Tube at T2.'), "
        "('XR-3', 'R-1', 'X1', 'CHEST AP', '2024-03-03 07:00', NULL, 'RD2', NULL)"));
    a.Execute(QStringLiteral(
        "INSERT INTO radiology.tbulresult (requestnum, idnum, itemcode, examination, examdate, resultdate, readerid, "
        "interpretation) VALUES ('US-1', 'R-1', 'RU1', 'CRANIAL ULTRASOUND', '2024-03-02 13:00', "
        "'2024-03-02 15:00', 'RD1', 'No hemorrhage.')"));
    a.Execute(QStringLiteral(
        "INSERT INTO radiology.tbctresult (requestnum, idnum, itemcode, examination, examdate, resultdate, readerid, "
        "interpretation) VALUES ('CT-1', 'R-1', NULL, 'CT HEAD PLAIN', '2024-03-04 14:00', '2024-03-04 18:00', "
        "'RD1', ?)"),
        {kRtf});
}

void tst_Results::init()
{
    setRights(QStringLiteral("|10|16|"));
    g_calls.clear();
    g_fail = false;
    core::ReportPrintAllowed = true;
}

void tst_Results::cleanup()
{
    nursingtest::closeChart();
    g_fail = false;
}

void tst_Results::openingReadsNothingAndEnteringReadsTheXrayListOnce()
{
    // The statements of an opening, without the result pages and with them.
    const auto openingStatements = [] {
        core::Db().resetCounters();
        frmFinal *chart = openChart(QStringLiteral("HR1"), QStringLiteral("R-1"));
        const auto count = core::Db().counters().statements;
        nursingtest::closeChart();
        return chart ? count : -1;
    };
    for (const char *name : {"Get_XrayResults", "Get_UltrasoundResults", "Get_CTResults"})
        frmFinal::SetContentLoader(QString::fromLatin1(name), {});
    const auto without = openingStatements();
    results::RegisterResultsWindows();
    const auto with = openingStatements();
    QVERIFY(without > 0);
    QCOMPARE(with, without);
    QVERIFY(g_calls.isEmpty());

    frmFinal *chart = openChart(QStringLiteral("HR1"), QStringLiteral("R-1"));
    QVERIFY(chart);
    QVERIFY(g_calls.isEmpty());
    chart->tabSSTab1->setTab(2);
    QCOMPARE(g_calls.size(), 1);
    QCOMPARE(g_calls.at(0).idNum, chart->txtId->text());
    QCOMPARE(g_calls.at(0).kind, QStringLiteral("1"));
    QCOMPARE(g_calls.at(0).connection, core::Db().ConnectionString());
    QVERIFY(!core::Reload.ReloadXrayResults);
    QCOMPARE(chart->mshflexXray->Rows(), 4);
    chart->tabSSTab1->setTab(0);
    chart->tabSSTab1->setTab(2);
    QCOMPARE(g_calls.size(), 1);
}

void tst_Results::selectableTabsFollowThePulmonaryParameter_data()
{
    QTest::addColumn<bool>("pulmonary");
    QTest::newRow("EnablePulmoResultPrint 0") << false;
    QTest::newRow("EnablePulmoResultPrint 1") << true;
}

void tst_Results::selectableTabsFollowThePulmonaryParameter()
{
    QFETCH(bool, pulmonary);
    setParameter(QStringLiteral("EnablePulmoResultPrint"), pulmonary);
    frmFinal *chart = openChart(QStringLiteral("HR1"), QStringLiteral("R-1"), 2);
    setParameter(QStringLiteral("EnablePulmoResultPrint"), false);
    QVERIFY(chart);
    QStringList selectable;
    for (int t = 0; t < chart->tabSSTab2->Tabs(); ++t)
        if (chart->tabSSTab2->TabVisible(t) && chart->tabSSTab2->isTabEnabled(t))
            selectable << chart->tabSSTab2->TabCaption(t);
    QStringList expected{QStringLiteral("&X-ray"), QStringLiteral("&Ultrasound"), QStringLiteral("CT-Scan"),
                         QStringLiteral("&Laboratory"), QStringLiteral("Heart Station")};
    if (pulmonary)
        expected << QStringLiteral("Pulmonary");
    QCOMPARE(selectable, expected);
    QCOMPARE(chart->tabSSTab2->Tab(), 0);
    // The buttons: Refresh, no second button, View disabled.
    RadiologyResults *r = RadiologyResults::For(*chart);
    for (auto page : {RadiologyResults::Xray, RadiologyResults::Ultrasound, RadiologyResults::CT}) {
        QCOMPARE(r->Button(page, 0)->text(), QStringLiteral("Refresh"));
        QVERIFY(r->Button(page, 0)->isVisibleTo(r->Button(page, 0)->parentWidget()));
        QVERIFY(!r->Button(page, 1)->isVisibleTo(r->Button(page, 1)->parentWidget()));
        QVERIFY(!r->Button(page, 2)->isEnabled());
    }
}

void tst_Results::eachTabLoadsOnceAndRefreshReadsAgain()
{
    RadiologyResults *r = enterResults();
    QVERIFY(r);
    frmFinal *chart = frmFinal::Loaded();
    g_calls.clear();
    chart->tabSSTab2->setTab(1);
    chart->tabSSTab2->setTab(0);
    chart->tabSSTab2->setTab(1);
    QCOMPARE(g_calls.size(), 1);
    QCOMPARE(g_calls.at(0).kind, QStringLiteral("2"));
    QVERIFY(!core::Reload.ReloadUltrasoundResults);
    QCOMPARE(r->mshflexUltra->Rows(), 2);
    // A page whose loader is not built yet keeps nothing to load.
    chart->tabSSTab2->setTab(3);
    QVERIFY(!core::Reload.ReloadLabResults);
    QCOMPARE(g_calls.size(), 1);

    chart->tabSSTab2->setTab(1);
    setRights(QStringLiteral("|10|"));
    QTest::mouseClick(r->Button(RadiologyResults::Ultrasound, 0), Qt::LeftButton);
    QCOMPARE(g_calls.size(), 2);
    QCOMPARE(g_calls.at(1).kind, QStringLiteral("2"));
    QVERIFY(!core::Reload.ReloadUltrasoundResults);
    QVERIFY(!core::ReportPrintAllowed);
    QCOMPARE(r->mshflexUltra->Rows(), 2);
}

void tst_Results::failedFirstLoadIsReportedAndTriedAgain()
{
    RadiologyResults *r = enterResults();
    QVERIFY(r);
    frmFinal *chart = frmFinal::Loaded();
    MessageRecorder messages;
    g_fail = true;
    chart->tabSSTab2->setTab(2);
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.last().text, QStringLiteral("results refused for the test\n\nPlease notify your IT department."));
    QCOMPARE(messages.last().title, QStringLiteral("Notification"));
    QVERIFY(core::Reload.ReloadCTResults);
    QCOMPARE(frmFinal::Loaded(), chart);
    QVERIFY(chart->isVisible());
    g_fail = false;
    chart->tabSSTab2->setTab(0);
    chart->tabSSTab2->setTab(2);
    QCOMPARE(messages.count(), 1);
    QVERIFY(!core::Reload.ReloadCTResults);
    QCOMPARE(r->mshflexCT->TextMatrix(1, 1), QStringLiteral("CT-1"));

    // Refresh that fails keeps the chart open and reports the error; the flag stays as it was.
    g_fail = true;
    QTest::mouseClick(r->Button(RadiologyResults::CT, 0), Qt::LeftButton);
    QCOMPARE(messages.count(), 2);
    QVERIFY(!core::Reload.ReloadCTResults);
    QCOMPARE(frmFinal::Loaded(), chart);
}

void tst_Results::listsHoldOneRowPerResult_data()
{
    QTest::addColumn<QString>("hosp");
    QTest::addColumn<QString>("id");
    QTest::addColumn<int>("page");
    QTest::addColumn<QList<QStringList>>("rows");
    const QString none;
    QTest::newRow("three x-rays, by transaction date")
        << QStringLiteral("HR1") << QStringLiteral("R-1") << int(RadiologyResults::Xray)
        << QList<QStringList>{
               {"XR-1", "BABYGRAM", "03/01/2024 09:15:00 AM", "03/01/2024 11:00:00 AM", "DELA CRUZ", "JUAN", "",
                "Tube at T2."},
               {"XR-2", "CHEST AP", "03/02/2024 08:00:00 AM", "03/02/2024 10:30:00 AM", "DELA CRUZ", "JUAN", "",
                "Clear lungs."},
               {"XR-3", "CHEST AP", "03/03/2024 07:00:00 AM", "", "SY", "ANA", "", ""}};
    QTest::newRow("one ultrasound")
        << QStringLiteral("HR1") << QStringLiteral("R-1") << int(RadiologyResults::Ultrasound)
        << QList<QStringList>{{"US-1", "CRANIAL ULTRASOUND", "03/02/2024 01:00:00 PM", "03/02/2024 03:00:00 PM",
                               "DELA CRUZ", "JUAN", "P", "No hemorrhage."}};
    QTest::newRow("one CT, its stored RTF as plain text")
        << QStringLiteral("HR1") << QStringLiteral("R-1") << int(RadiologyResults::CT)
        << QList<QStringList>{{"CT-1", "CT HEAD PLAIN", "03/04/2024 02:00:00 PM", "03/04/2024 06:00:00 PM",
                               "DELA CRUZ", "JUAN", "P", "IMPRESSION: normal\nNo effusion.\u00f1"}};
    QTest::newRow("no x-rays: the header and one blank row")
        << QStringLiteral("HR2") << QStringLiteral("R-2") << int(RadiologyResults::Xray)
        << QList<QStringList>{QStringList(8, none)};
}

void tst_Results::listsHoldOneRowPerResult()
{
    QFETCH(QString, hosp);
    QFETCH(QString, id);
    QFETCH(int, page);
    QFETCH(QList<QStringList>, rows);
    RadiologyResults *r = enterResults(hosp, id);
    QVERIFY(r);
    frmFinal::Loaded()->tabSSTab2->setTab(page);
    const ui::FlexGrid *grid = r->Grid(RadiologyResults::Page(page));
    QCOMPARE(grid->Rows(), rows.size() + 1);
    QCOMPARE(grid->Cols(), 9);
    for (int i = 0; i < rows.size(); ++i)
        QCOMPARE(row(grid, i + 1), rows.at(i));
    QCOMPARE(grid->TextMatrix(0, 2), QStringLiteral("Exam. Name") + QString(15, ' '));
    QCOMPARE(grid->TextMatrix(0, 8), QStringLiteral("Interpretation"));
    QCOMPARE(grid->ColWidth(2), grid->ColWidth(0) + 3000);
    QCOMPARE(grid->ColWidth(8), grid->ColWidth(0) + 1500);
}

void tst_Results::emptyListClickDisablesView()
{
    RadiologyResults *r = enterResults(QStringLiteral("HR2"), QStringLiteral("R-2"));
    QVERIFY(r);
    r->lblXrayInfo[6]->setText(QStringLiteral("left over"));
    r->txtXrayInterp->setTextRTF(QStringLiteral("left over"));
    clickRow(frmFinal::Loaded()->mshflexXray, 1);
    QCOMPARE(label(r, 6), QString());
    QCOMPARE(r->txtXrayInterp->Text(), QString());
    QVERIFY(!r->Button(RadiologyResults::Xray, 2)->isEnabled());
}

void tst_Results::doctorLabelLeavesOutTheXrayMiddleName()
{
    RadiologyResults *r = enterResults();
    QVERIFY(r);
    frmFinal *chart = frmFinal::Loaded();
    clickRow(chart->mshflexXray, 2);
    QCOMPARE(label(r, 11), QStringLiteral("DELA CRUZ , JUAN "));
    chart->tabSSTab2->setTab(1);
    clickRow(r->mshflexUltra, 1);
    QCOMPARE(label(r, 12), QStringLiteral("DELA CRUZ , JUAN P"));
}

void tst_Results::clickShowsDetailsAndStoredInterpretation()
{
    RadiologyResults *r = enterResults();
    QVERIFY(r);
    frmFinal *chart = frmFinal::Loaded();
    QCOMPARE(label(r, 0), QStringLiteral("Trans. No."));
    QCOMPARE(label(r, 18), QStringLiteral("Sonologist"));
    QCOMPARE(label(r, 30), QStringLiteral("Radiologist"));
    // Built on the page's first showing, every part shows, inside its page and
    // clear of the buttons.
    for (auto page : {RadiologyResults::Xray, RadiologyResults::Ultrasound, RadiologyResults::CT}) {
        chart->tabSSTab2->setTab(page);
        QWidget *tab = chart->tabSSTab2->widget(page);
        QList<QWidget *> parts{r->Grid(page), r->Interpretation(page)};
        for (QLabel *l : r->lblXrayInfo)
            if (l->parentWidget() == tab)
                parts << l;
        QCOMPARE(parts.size(), 14);
        for (QWidget *w : parts) {
            QVERIFY2(w->isVisible(), qPrintable(w->objectName()));
            QVERIFY2(tab->rect().contains(w->geometry()), qPrintable(w->objectName()));
            for (int b : {0, 2})
                QVERIFY2(!w->geometry().intersects(r->Button(page, b)->geometry()), qPrintable(w->objectName()));
        }
    }
    chart->tabSSTab2->setTab(0);
    clickRow(chart->mshflexXray, 2);
    QCOMPARE((QStringList{label(r, 6), label(r, 7), label(r, 8), label(r, 9), label(r, 10)}),
             (QStringList{"XR-2", "03/02/2024 08:00:00 AM", "03/02/2024 10:30:00 AM", "CHEST AP", ""}));
    QCOMPARE(r->txtXrayInterp->Text(), QStringLiteral("Clear lungs."));
    QVERIFY(r->Button(RadiologyResults::Xray, 2)->isEnabled());
    // Not read yet: the details, a blank box, and View all the same.
    clickRow(chart->mshflexXray, 3);
    QCOMPARE(label(r, 6), QStringLiteral("XR-3"));
    QCOMPARE(label(r, 8), QString());
    QCOMPARE(r->txtXrayInterp->Text(), QString());
    QVERIFY(r->Button(RadiologyResults::Xray, 2)->isEnabled());

    // The CT's interpretation as the department formatted it.
    chart->tabSSTab2->setTab(2);
    clickRow(r->mshflexCT, 1);
    QCOMPARE((QStringList{label(r, 29), label(r, 28), label(r, 27), label(r, 26), label(r, 24)}),
             (QStringList{"CT-1", "03/04/2024 02:00:00 PM", "03/04/2024 06:00:00 PM", "CT HEAD PLAIN",
                          "DELA CRUZ , JUAN P"}));
    QCOMPARE(r->txtCTInterp->Text(), QStringLiteral("IMPRESSION: normal\nNo effusion.\u00f1"));
    const QTextBlock first = r->txtCTInterp->document()->begin();
    bool boldNormal = false;
    for (auto it = first.begin(); !it.atEnd(); ++it)
        if (it.fragment().text() == QLatin1String("normal"))
            boldNormal = it.fragment().charFormat().fontWeight() >= QFont::Bold;
    QVERIFY(boldNormal);

    // Printing is the next step: View says so and changes nothing.
    MessageRecorder messages;
    setRights(QStringLiteral("|10|"));
    QTest::mouseClick(r->Button(RadiologyResults::CT, 2), Qt::LeftButton);
    QCOMPARE(messages.texts(), QStringList{core::NotAvailableText()});
    QVERIFY(!core::ReportPrintAllowed);
    QCOMPARE(label(r, 29), QStringLiteral("CT-1"));
}

void tst_Results::refreshBlanksWhatItsLoaderBlanks()
{
    RadiologyResults *r = enterResults();
    QVERIFY(r);
    frmFinal *chart = frmFinal::Loaded();
    clickRow(chart->mshflexXray, 1);
    chart->tabSSTab2->setTab(1);
    clickRow(r->mshflexUltra, 1);
    chart->tabSSTab2->setTab(2);
    clickRow(r->mshflexCT, 1);
    QCOMPARE(label(r, 17), QStringLiteral("US-1"));

    chart->tabSSTab2->setTab(1);
    QTest::mouseClick(r->Button(RadiologyResults::Ultrasound, 0), Qt::LeftButton);
    QCOMPARE(label(r, 17), QStringLiteral("US-1"));
    QCOMPARE(label(r, 12), QStringLiteral("DELA CRUZ , JUAN P"));
    QCOMPARE(r->txtUltraInterp->Text(), QString());
    QCOMPARE(r->txtCTInterp->Text(), QStringLiteral("IMPRESSION: normal\nNo effusion.\u00f1"));
    QVERIFY(r->Button(RadiologyResults::Ultrasound, 2)->isEnabled());

    chart->tabSSTab2->setTab(0);
    QTest::mouseClick(r->Button(RadiologyResults::Xray, 0), Qt::LeftButton);
    for (int i : {6, 7, 8, 9, 11, 12, 14, 15, 16, 17, 24, 26, 27, 28, 29})
        QVERIFY2(label(r, i).isEmpty(), qPrintable(QString::number(i)));
    QCOMPARE(label(r, 0), QStringLiteral("Trans. No."));
    QCOMPARE(r->txtXrayInterp->Text(), QString());
    QCOMPARE(r->txtCTInterp->Text(), QStringLiteral("IMPRESSION: normal\nNo effusion.\u00f1"));
    QCOMPARE(chart->mshflexXray->Rows(), 4);
}

void tst_Results::awkwardTransactionsAndLongTexts()
{
    QString longText;
    for (int i = 0; longText.size() < 2000; ++i)
        longText += QStringLiteral("Finding %1: no abnormality. ").arg(i);
    longText.truncate(2000);
    admin().Execute(QStringLiteral(
        "INSERT INTO radiology.tbxrresult (requestnum, idnum, examination, examdate, readerid, interpretation) VALUES "
        "('XR''01%', 'R-3', 'SKULL', '2024-03-05 08:00', 'RD2', 'Quote found.'), "
        "('XR-LONG', 'R-3', 'ABDOMEN', '2024-03-06 08:00', 'RD2', ?)"),
        {longText});
    admin().Execute(QStringLiteral("INSERT INTO patient_data.tbmaster (hospnum, lastname, firstname, sex) "
                                   "VALUES ('HR3', 'ONG', 'BABY', 'M')"));
    admin().Execute(QStringLiteral("INSERT INTO patient_data.tbpatient (idnum, hospnum, admdate, roomid, stationid) "
                                   "VALUES ('R-3', 'HR3', '2024-03-05 07:00', 'NUR-1', 'DRA')"));
    admin().Execute(QStringLiteral("INSERT INTO patient_data.tbpatient2 (idnum) VALUES ('R-3')"));
    RadiologyResults *r = enterResults(QStringLiteral("HR3"), QStringLiteral("R-3"));
    QVERIFY(r);
    frmFinal *chart = frmFinal::Loaded();
    QCOMPARE(chart->mshflexXray->TextMatrix(1, 1), QStringLiteral("XR'01%"));
    clickRow(chart->mshflexXray, 1);
    QCOMPARE(r->txtXrayInterp->Text(), QStringLiteral("Quote found."));
    clickRow(chart->mshflexXray, 2);
    QCOMPARE(r->txtXrayInterp->Text(), longText);
    QCOMPARE(chart->mshflexXray->TextMatrix(2, 8), longText);
}

void tst_Results::failedInterpretationReadIsReported()
{
    RadiologyResults *r = enterResults();
    QVERIFY(r);
    frmFinal *chart = frmFinal::Loaded();
    MessageRecorder messages;
    admin().Execute(QStringLiteral("ALTER TABLE radiology.tbxrresult RENAME TO tbxrresult_away"));
    clickRow(chart->mshflexXray, 1);
    admin().Execute(QStringLiteral("ALTER TABLE radiology.tbxrresult_away RENAME TO tbxrresult"));
    QCOMPARE(messages.count(), 1);
    QVERIFY(messages.last().text.endsWith(QLatin1String("\n\nPlease notify your IT department.")));
    QCOMPARE(frmFinal::Loaded(), chart);
    QVERIFY(!r->Button(RadiologyResults::Xray, 2)->isEnabled());
    // The table back, the same click reads it.
    clickRow(chart->mshflexXray, 1);
    QCOMPARE(messages.count(), 1);
    QCOMPARE(r->txtXrayInterp->Text(), QStringLiteral("Tube at T2."));
}

void tst_Results::resultsServiceReadsByKind()
{
    // The service itself: an unknown kind gives no rows, codes compare as the hospital's did.
    components::clsResults service;
    const QString cs = core::Db().ConnectionString();
    QCOMPARE(service.GetResults(cs, QStringLiteral("R-1"), QStringLiteral("1")).RecordCount(), 3);
    QCOMPARE(service.GetResults(cs, QStringLiteral("r-1 "), QStringLiteral("2")).RecordCount(), 1);
    QCOMPARE(service.GetResults(cs, QStringLiteral("R-1"), QStringLiteral("4")).RecordCount(), 0);
    core::Recordset ct = service.GetResults(cs, QStringLiteral("R-1"), QStringLiteral("3"));
    QCOMPARE(ct.fieldCount(), 8);
    for (const char *name : {"TRANS. NO", "EXAM. NAME", "TRANS. DATE", "RESULT DATE", "DR. LASTNAME", "DR. FIRSTNAME",
                             "Dr. MiddleName", "Interpretation"})
        QVERIFY2(ct.hasField(QString::fromLatin1(name)), name);
    QCOMPARE(ct.text(QStringLiteral("Interpretation")), kRtf);
}

QTEST_MAIN(tst_Results)
#include "tst_results.moc"
