#pragma once
// Helpers of the request entry windows' tests (pharmacy and central supply):
// the chart's header boxes, Enter in a cell, the nurses who validate and
// approve, the answers to the requesting-doctor and validation dialogs, a
// log-book line refused on purpose, the bypass records a save wrote and the
// request form it showed.

#include "components/clsCodeSearch.h"
#include "components/clsDrug.h"
#include "components/clsPatientSearch.h"
#include "core/Database.h"
#include "core/Globals.h"
#include "core/WindowServices.h"
#include "core/LookupTestSupport.h"
#include "reports/Report.h"
#include "reports/ReportOutput.h"
#include "reports/ReportReadBack.h"
#include "reports/ReportTestTools.h"
#include "reports/ReportView.h"
#include "reports/frmReportMedicationsheet.h"
#include "requests/frmRequestingDoctor.h"
#include "support/BadInput.h"
#include "support/TestSupport.h"
#include "support/ValidationAnswers.h"
#include "ui/FlexGrid.h"
#include "ui/GridEntryEditor.h"

#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QTest>

#include <functional>

#include <memory>

namespace requesttest {

inline void Admin(const QString &sql, const QVariantList &values = {})
{
    testing::TestDatabase::admin().Execute(sql, values);
}

// The chart as the request windows read it: its header boxes.
class HeaderChart : public testing::FakeChart {
public:
    QMap<QString, QString> boxes;
    QString HeaderText(const QString &name) const override { return boxes.value(name); }
};

// Enter with the box over the row's Code cell holding the text.
template <typename Window>
void EnterCode(Window *w, int row, const QString &text);

// Enter in a cell with the box holding the text.
template <typename Window>
void EnterCell(Window *w, int row, int col, const QString &text)
{
    w->mshflexEntry->setCell(row, col);
    w->Editor()->EnterCurrentCell();
    w->txtEntry->setText(text);
    QTest::keyClick(w->txtEntry, Qt::Key_Return);
}

template <typename Window>
void EnterCode(Window *w, int row, const QString &text)
{
    EnterCell(w, row, 1, text);
}

// One value of the bad-input sweep through a request window whose row 1
// holds a picked item: typed into every cell, the required cells the window
// refused it in then typed right (`required`: column and text), so that the
// save runs with what the window kept; then Save with the dialogs answered
// by `answerSave`. No server error reaches the nurse raw; either
// the lines are saved as the grid held them (nothing cut at the commit) or
// nothing is saved and the grid keeps what was typed.
template <typename Window>
void BadInputThroughTheRow(Window *w, const QString &value, int remarksColumn,
                           const QList<QPair<int, QString>> &required, const std::function<void()> &answerSave)
{
    testing::DialogCloser closer;
    closer.keep(w);
    testing::MessageRecorder rec;
    testing::TypeIntoEveryCell(w, 1, value);
    ui::FlexGrid *g = w->mshflexEntry;
    for (const auto &[column, text] : required) {
        if (g->TextMatrix(1, column).trimmed().isEmpty())
            EnterCell(w, 1, column, text);
    }
    QStringList typed;
    for (int c = 0; c < g->Cols(); ++c)
        typed << g->TextMatrix(1, c);
    answerSave();
    w->cmdMedOption[0]->click();
    const QStringList raw = testing::RawServerErrors(rec);
    QVERIFY2(raw.isEmpty(), qPrintable(raw.join(QLatin1Char('\n'))));
    core::Recordset saved = testing::TestDatabase::admin().Open(
        QStringLiteral("SELECT itemid, remarks FROM station.tbnurselogbook WHERE idnum = 'A-1' ORDER BY logid"));
    if (saved.EOF_()) {
        QVERIFY(w->isVisible());
        for (int c = 0; c < g->Cols(); ++c)
            QCOMPARE(g->TextMatrix(1, c), typed.at(c));
        return;
    }
    QVERIFY(!w->isVisible());
    const auto stored = [](QString t) { return t.replace(QLatin1Char('\''), QLatin1Char('`')).trimmed(); };
    QCOMPARE(saved.text(QStringLiteral("itemid")).trimmed(), typed.at(1).trimmed());
    QCOMPARE(stored(saved.text(QStringLiteral("remarks"))), stored(typed.at(remarksColumn)));
}

// Quantities Enter refuses, as a _data table: typed, message.
inline void QuantityRefusalCases()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::newRow("decimal point") << "1.5" << "You are only allowed to enter whole number for quantity.";
    QTest::newRow("fraction") << "2/3" << "You are only allowed to enter whole number for quantity.";
    QTest::newRow("zero") << "0" << "Quantity should be greater than zero(0).";
    QTest::newRow("empty") << "" << "Quantity should be greater than zero(0).";
}

// The box's text replaced by typing, then Enter.
inline void TypeEnter(QLineEdit *box, const QString &text, testing::SourcePlace where = testing::SourcePlace::current())
{
    testing::typeEnter(box, text, where);
}

inline QStringList GridRow(const ui::FlexGrid *g, int row)
{
    QStringList out;
    for (int c = 0; c < g->Cols(); ++c)
        out << g->TextMatrix(row, c);
    return out;
}

// Two more nurses of the station: N02 (access code "raf456") validates
// saves, N03 ("liz789") approves bypasses.
inline void AddStationNurses()
{
    Admin(QStringLiteral("INSERT INTO build_file.tbcoemployee (employeeid, loginname, lastname, firstname, station) "
                         "VALUES ('N02', 'tn02', 'SISON', 'RAFAEL', 'DRA'), ('N03', 'tn03', 'GARCIA', 'LIZA', 'DRA') "
                         "ON CONFLICT DO NOTHING"));
    Admin(QStringLiteral("INSERT INTO build_file.tbcoemployeedepartment (employeeid, deptcode) VALUES "
                         "('N02', 'DRAV'), ('N02', 'DRA'), ('N03', 'DRAV'), ('N03', 'DRA') ON CONFLICT DO NOTHING"));
    Admin(QStringLiteral("SELECT station.nurse_set_accesscode('N02', 'raf456')"));
    Admin(QStringLiteral("SELECT station.nurse_set_accesscode('N03', 'liz789')"));
}

// What the request windows' tests start with: the chart's header boxes,
// the drug, code search and patient components, the station's nurses and
// one row of hospital information and of nursing settings.
inline void SetUpRequestWindows(HeaderChart &chart)
{
    testing::TestDatabase::setUp();
    core::SetChartWindowProvider([&chart]() -> core::ChartWindow * { return &chart; });
    components::DrugService = std::make_unique<components::clsDrug>();
    components::CodeSearch = std::make_unique<components::clsCodeSearch>();
    components::PatientSearch = std::make_unique<components::clsPatientSearch>();
    QString server;
    QVERIFY(components::PatientSearch->InitConnection(core::Db(), server));
    AddStationNurses();
    Admin(QStringLiteral("INSERT INTO patient_data.tbhospitalinfo DEFAULT VALUES"));
    Admin(QStringLiteral("INSERT INTO station.tbnursing_settings DEFAULT VALUES"));
}

// Before each test: patient A-1 (hospital number H001) in the chart, its
// requests and every bypass record gone, no approval held.
inline void ResetRequests(HeaderChart &chart)
{
    chart.admission = QStringLiteral("A-1");
    chart.boxes = {{"txtId", "A-1"}, {"txtPno", "H001"}};
    Admin(QStringLiteral("DELETE FROM station.tbnurselogbook WHERE idnum IN ('A-1', 'A-2')"));
    Admin(QStringLiteral("DELETE FROM station.tbbilladjustinfo"));
    core::SupervisorUserID.clear();
    core::ValidationRemark.clear();
    core::PatientTypeCode = QStringLiteral("I");
    core::AttendingDoctor1Code = QStringLiteral("D01");
    QVERIFY(components::PatientSearch->ValidateAdmission(QStringLiteral("A-1")));
}

// The cases of the Amount column's width and the Save button's caption,
// as a _data table: showAmount (IsShowAmount), hideParameter
// (NurseHideCSPHRequestAmt), print (PrintPHCSRequest), the width, the caption.
inline void AmountAndSaveCaptionCases()
{
    QTest::addColumn<bool>("showAmount");
    QTest::addColumn<QString>("hideParameter");
    QTest::addColumn<bool>("print");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("caption");
    QTest::newRow("amount shown") << true << "" << false << 800 << "&Save";
    QTest::newRow("amount off") << false << "" << true << 0 << "Save/&Print";
    QTest::newRow("hidden by the parameter") << true << "1" << false << 0 << "&Save";
}

// Escape, in the entry box and on the grid, neither closes the window nor
// touches its rows, and asks nothing.
inline void EscapeKeepsTheWindow(QDialog *window, QLineEdit *box, ui::FlexGrid *grid)
{
    QVector<QStringList> before;
    for (int r = 0; r < grid->Rows(); ++r)
        before << GridRow(grid, r);
    testing::MessageRecorder rec;
    QTest::keyClick(box, Qt::Key_Escape);
    QTest::keyClick(grid, Qt::Key_Escape);
    QTest::keyClick(window, Qt::Key_Escape);
    QCoreApplication::processEvents();
    QVERIFY(window->isVisible());
    QCOMPARE(rec.count(), 0);
    QVector<QStringList> after;
    for (int r = 0; r < grid->Rows(); ++r)
        after << GridRow(grid, r);
    QCOMPARE(after, before);
}

// The printed line of a PDF's text that holds `needle` ("" when none does).
inline QString PrintedLine(const QString &text, const QString &needle)
{
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        if (line.contains(needle))
            return line;
    }
    return QString();
}

// Close with an item in row 1: the question, No keeps the window, Yes closes it.
inline void CloseAsksFirst(QDialog *window, QPushButton *close)
{
    testing::MessageRecorder rec;
    rec.answer(core::vbNo);
    close->click();
    QCOMPARE(rec.texts(), QStringList{"You will lose entered requests. Do you want to close the window?"});
    QVERIFY(window->isVisible());
    rec.answer(core::vbYes);
    close->click();
    QVERIFY(!window->isVisible());
}

// The requesting doctor as proposed, then the validation as that nurse.
inline void AnswerDoctorAndValidation(const QString &user, const QString &code)
{
    testing::whenModal<frmRequestingDoctor>([](frmRequestingDoctor *d) { d->cmdOption->click(); });
    testing::validateAs(user, code);
}

// While it lives, the log book refuses every line of the item.
class RefusedLogBookItem {
public:
    explicit RefusedLogBookItem(const QString &item)
    {
        Admin(QStringLiteral("CREATE FUNCTION station.tst_refuse_line() RETURNS trigger LANGUAGE plpgsql AS "
                             "$$ BEGIN RAISE EXCEPTION 'the log book refused the line'; END $$"));
        testing::TestDatabase::admin().Execute(
            QStringLiteral("CREATE TRIGGER tst_refuse BEFORE INSERT ON station.tbnurselogbook FOR EACH ROW "
                           "WHEN (NEW.itemid = '%1') EXECUTE FUNCTION station.tst_refuse_line()")
                .arg(QString(item).remove(QLatin1Char('\''))));
    }
    ~RefusedLogBookItem()
    {
        Admin(QStringLiteral("DROP TRIGGER tst_refuse ON station.tbnurselogbook"));
        Admin(QStringLiteral("DROP FUNCTION station.tst_refuse_line()"));
    }
    RefusedLogBookItem(const RefusedLogBookItem &) = delete;
    RefusedLogBookItem &operator=(const RefusedLogBookItem &) = delete;
};

// The bypass records in the order of their log-book lines, each joined to
// the line of its own request number: department|item|amount|quantity|
// supervisor|remarks.
inline QStringList BypassRecords()
{
    core::Recordset rs = testing::TestDatabase::admin().Open(QStringLiteral(
        "SELECT b.revenueid, b.itemid, b.amount::text AS amount, b.quantity::text AS quantity, b.supervisorid, "
        "b.remarks FROM station.tbbilladjustinfo b JOIN station.tbnurselogbook l ON l.requestnum = b.requestnum "
        "AND l.itemid = b.itemid ORDER BY l.logid"));
    QStringList lines;
    for (; !rs.EOF_(); rs.MoveNext())
        lines << QStringList{rs.text(QStringLiteral("revenueid")), rs.text(QStringLiteral("itemid")),
                             QString::number(rs.Fields(QStringLiteral("amount")).toMoney().toDouble()),
                             QString::number(rs.Fields(QStringLiteral("quantity")).toMoney().toDouble()),
                             rs.text(QStringLiteral("supervisorid")), rs.text(QStringLiteral("remarks"))}
                     .join(QLatin1Char('|'));
    return lines;
}

// The request form a save shows in its viewer (closed at once): the
// viewer's caption, the thirteen values and the text of its PDF.
struct ShownForm {
    QString caption;
    QStringList values;
    QString text;
};

// Catches the next request form viewer; the form is filled in once it was shown.
inline std::shared_ptr<ShownForm> CatchRequestForm()
{
    auto shown = std::make_shared<ShownForm>();
    testing::whenModal<frmReportMedicationsheet>([shown](frmReportMedicationsheet *v) {
        shown->caption = v->windowTitle();
        const std::shared_ptr<reports::Report> report = v->CRViewer1->reportSource();
        v->close();
        if (!report)
            return;
        shown->values = reporttest::valueTexts(*report);
        shown->text = reporttest::pageText(*report);
    }, 10000);
    return shown;
}

} // namespace requesttest
