#pragma once
// Helpers of the request entry windows' tests (pharmacy and central supply):
// the chart's header boxes, Enter in a cell, the nurses who validate and
// approve, the answers to the requesting-doctor and validation dialogs, a
// log-book line refused on purpose, the bypass records a save wrote and the
// request form it showed.

#include "core/Database.h"
#include "core/LookupTestSupport.h"
#include "reports/Report.h"
#include "reports/ReportOutput.h"
#include "reports/ReportTestTools.h"
#include "reports/ReportView.h"
#include "reports/frmReportMedicationsheet.h"
#include "requests/frmRequestingDoctor.h"
#include "support/TestSupport.h"
#include "support/ValidationAnswers.h"
#include "ui/FlexGrid.h"
#include "ui/GridEntryEditor.h"

#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace requesttest {

inline void Admin(const QString &sql) { testing::TestDatabase::admin().Execute(sql); }

// The chart as the request windows read it: its header boxes.
class HeaderChart : public testing::FakeChart {
public:
    QMap<QString, QString> boxes;
    QString HeaderText(const QString &name) const override { return boxes.value(name); }
};

// Enter with the box over the row's Code cell holding the text.
template <typename Window>
void EnterCode(Window *w, int row, const QString &text)
{
    w->mshflexEntry->setCell(row, 1);
    w->Editor()->EnterCurrentCell();
    w->txtEntry->setText(text);
    QTest::keyClick(w->txtEntry, Qt::Key_Return);
}

// The box's text replaced by typing, then Enter.
inline void TypeEnter(QLineEdit *box, const QString &text)
{
    box->clear();
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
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
        const auto &pv = report->parameterValues();
        for (size_t i = 0; i < pv.values.size(); ++i)
            shown->values << (pv.hasValue(int(i)) ? pv.values[i]->toString() : QString());
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("form.pdf"));
        reports::ExportPdf(report->document(), pdf);
        shown->text = reporttest::pdfText(pdf);
    }, 10000);
    return shown;
}

} // namespace requesttest
