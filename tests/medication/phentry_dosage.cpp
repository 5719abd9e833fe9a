// The pharmacy request window on its dosage layout (frmPHEntrywithDosage):
// the grid and window of the layout; Freq., Dosage and Quantity through the
// keys; the dose kept without Enter; the save with the dose stored on the
// request and its log-book line, in the one transaction; the update routines
// called directly; the STAT bypass, the hidden Amount, the request form and
// the window the openers give.

#include "PHEntryTestTools.h"
#include "chart/ordersdata.h"
#include "core/ChartOrders.h"
#include "core/Twips.h"
#include "core/WindowOpeners.h"
#include "medication/RequestLayout.h"
#include "medication/frmPharmacyRequest.h"
#include "medication/phentrydata.h"
#include "support/NurseActions.h"
#include "support/ValidationAnswers.h"

#include <QApplication>
#include <QJsonDocument>
#include <QLabel>
#include <QPushButton>

#include <memory>

using testing::MessageRecorder;
using testing::TestDatabase;
using namespace phentrytest;

namespace {

QString Text(const QString &sql, const QVariantList &values = {})
{
    core::Recordset rs = TestDatabase::admin().Open(sql, values);
    return rs.EOF_() ? QStringLiteral("<none>") : rs.Fields(0).text();
}

int Count(const QString &sql) { return TestDatabase::admin().Open(sql).Fields(0).toInt(); }

// The admission's requests of this test: pending rows and log-book lines.
int Requests()
{
    return Count(QStringLiteral("SELECT count(*) FROM station.tbnurselogbook WHERE idnum = 'A-1'")) +
           Count(QStringLiteral("SELECT count(*) FROM station.tbnursecommunicationfile WHERE idnum = 'A-1'"));
}

// The doses stored with the admission's requests, in the order saved:
// request number, the pending row's and the log-book line's Frequency.
QStringList StoredDoses()
{
    QStringList out;
    core::Recordset rs = TestDatabase::admin().Open(QStringLiteral(
        "SELECT l.itemid, coalesce(c.frequency, '<null>') AS c, coalesce(l.frequency, '<null>') AS l "
        "FROM station.tbnurselogbook l JOIN station.tbnursecommunicationfile c ON c.logid = l.logid "
        "WHERE l.idnum = 'A-1' ORDER BY l.logid"));
    for (; !rs.EOF_(); rs.MoveNext())
        out << rs.text(QStringLiteral("itemid")).trimmed() + QLatin1Char('|') + rs.text(QStringLiteral("c")) +
                   QLatin1Char('|') + rs.text(QStringLiteral("l"));
    return out;
}

// The log-book procedure wrapped for the executable's run: each call
// records its first 23 values, then the procedure runs.
void SpyLogBook()
{
    Admin(QStringLiteral("CREATE TABLE public.tst_logbook_calls (id bigserial PRIMARY KEY, args text[])"));
    Admin(QStringLiteral("GRANT ALL ON public.tst_logbook_calls TO nurse_station"));
    Admin(QStringLiteral("GRANT ALL ON SEQUENCE public.tst_logbook_calls_id_seq TO nurse_station"));
    QStringList params, args, texts;
    for (int i = 1; i <= 28; ++i) {
        const bool number = i == 22 || i == 24;
        params << QStringLiteral("p%1 %2%3")
                      .arg(i)
                      .arg(number ? QStringLiteral("integer") : QStringLiteral("text"),
                           i == 24   ? QStringLiteral(" DEFAULT 0")
                           : i > 24 ? QStringLiteral(" DEFAULT ''")
                                    : QString());
        args << QStringLiteral("p%1").arg(i);
        if (i <= 23)
            texts << QStringLiteral("p%1::text").arg(i);
    }
    QStringList types;
    for (int i = 1; i <= 28; ++i)
        types << (i == 22 || i == 24 ? QStringLiteral("integer") : QStringLiteral("text"));
    Admin(QStringLiteral("ALTER FUNCTION station.nurse_appendnurselogbook(%1) RENAME TO nurse_appendnurselogbook_spied")
              .arg(types.join(QLatin1Char(','))));
    Admin(QStringLiteral("CREATE FUNCTION station.nurse_appendnurselogbook(%1) RETURNS TABLE (requestnum text) "
                         "LANGUAGE plpgsql AS $f$ BEGIN "
                         "INSERT INTO public.tst_logbook_calls (args) VALUES (ARRAY[%2]); "
                         "RETURN QUERY SELECT * FROM station.nurse_appendnurselogbook_spied(%3); END $f$")
              .arg(params.join(QLatin1Char(',')), texts.join(QLatin1Char(',')), args.join(QLatin1Char(','))));
}

QList<QStringList> LogBookCalls()
{
    QList<QStringList> out;
    core::Recordset rs = TestDatabase::admin().Open(
        QStringLiteral("SELECT array_to_json(args)::text FROM public.tst_logbook_calls ORDER BY id"));
    for (; !rs.EOF_(); rs.MoveNext()) {
        QStringList one;
        for (const QVariant &v : QJsonDocument::fromJson(rs.Fields(0).text().toUtf8()).toVariant().toList())
            one << v.toString();
        out << one;
    }
    return out;
}

} // namespace

class tst_PHEntryDosage : public QObject {
    Q_OBJECT
    HeaderChart m_chart;
    std::unique_ptr<frmPHEntry> w;

    void open()
    {
        w = std::make_unique<frmPHEntry>(medication::DosageLayout());
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
    }

    // Writes a row as the pick and the keys would have left it.
    void fillRow(int row, const QStringList &cells)
    {
        ui::FlexGrid *g = w->mshflexEntry;
        while (g->Rows() <= row + 1)
            g->setRows(g->Rows() + 1);
        g->setTextMatrix(row, 0, QString::number(row));
        for (int c = 0; c < cells.size(); ++c)
            g->setTextMatrix(row, c + 1, cells.at(c));
        g->setTextMatrix(row + 1, 0, QString::number(row + 1));
        w->Editor()->setRowCounter(qint16(row + 1));
    }

    void typeEnter(const QString &text) { TypeEnter(w.get(), text); }

    // A row typed through the keys: code, Freq., dose, the proposed
    // quantity taken, remarks; STAT answered unless a bypass locks it.
    void typeRow(int row, const QString &code, const QString &freq, const QString &dose, const QString &remarks)
    {
        EnterCode(w.get(), row, code);
        typeEnter(freq);
        typeEnter(dose);
        QTest::keyClick(w->txtEntry, Qt::Key_Return);
        typeEnter(remarks);
        if (!core::IsStatBypass)
            typeEnter(QStringLiteral("N"));
    }

    void answerDoctorAndValidate()
    {
        requesttest::AnswerDoctorAndValidation(QStringLiteral("N02"), QStringLiteral("raf456"));
    }

    void save(MessageRecorder &rec)
    {
        rec.answer(core::vbNo);
        answerDoctorAndValidate();
        testing::click(w->cmdMedOption[0]);
    }

private Q_SLOTS:
    void initTestCase()
    {
        SetUp(m_chart);
        Admin(QStringLiteral("INSERT INTO inventory.tbinvdosage (dosageid, description, frequency) VALUES "
                             "('Q4H', 'EVERY FOUR HOURS', 6), ('Q3H', 'EVERY THREE HOURS', 8) ON CONFLICT DO NOTHING"));
        SpyLogBook();
    }
    void init()
    {
        Reset(m_chart);
        Admin(QStringLiteral("DELETE FROM public.tst_logbook_calls"));
    }
    void cleanup()
    {
        w.reset();
        core::IsStatBypass = false;
    }

    void windowAndGrid()
    {
        open();
        QCOMPARE(w->objectName(), QStringLiteral("frmPHEntrywithDosage"));
        QCOMPARE(w->windowTitle(), QStringLiteral("Pharmacy Request Entry"));
        QVERIFY(w->windowFlags() & Qt::WindowCloseButtonHint);
        QVERIFY(w->windowFlags() & Qt::WindowMaximizeButtonHint);
        QVERIFY(w->minimumSize() != w->maximumSize());
        QCOMPARE(w->size(), core::PxSize(12675, 6825));
        ui::FlexGrid *g = w->mshflexEntry;
        QCOMPARE(g->Cols(), 11);
        const QStringList headers{"#", "Code", "Item Description", "Freq.", "Dosage", "Quantity", "Amount", "Remarks",
                                  "", "", "STAT"};
        const int widths[] = {0, 800, 4900, 800, 800, 1000, 800, 2200, 1, 1, 600};
        for (int c = 0; c < 11; ++c) {
            QCOMPARE(g->TextMatrix(0, c).trimmed(), headers.at(c));
            QVERIFY2(qAbs(g->ColWidth(c) - widths[c]) < core::TwipsPerPixel, qPrintable(QString::number(c)));
        }
        QCOMPARE(w->Editor()->ExemptList(), (QVector<int>{0, 0, 6, 8, 9, 9, 0, 0, 0, 0, 0}));
        QCOMPARE(w->lblMessage->text(),
                 QStringLiteral("Type Item Code or first four(4) letters of Item Name then press <Enter>."));

        // The buttons stand under the grid's right half and keep their places.
        const QPoint close = w->cmdMedOption[1]->pos();
        QVERIFY(w->cmdMedOption[0]->x() < w->cmdMedOption[2]->x());
        QVERIFY(w->cmdMedOption[2]->x() < close.x());
        QVERIFY(w->cmdMedOption[0]->x() > g->x() + g->width() / 2);
        QVERIFY(close.x() + w->cmdMedOption[1]->width() <= g->x() + g->width());
        w->resize(w->width() + 200, w->height() + 100);
        QCOMPARE(w->cmdMedOption[1]->pos(), close);

        // Escape drops nothing; the title bar's close drops the rows without a question.
        EnterCode(w.get(), 1, QStringLiteral("20102"));
        requesttest::EscapeKeepsTheWindow(w.get(), w->txtEntry, g);
        MessageRecorder rec;
        w->close();
        QCOMPARE(rec.count(), 0);
        QVERIFY(!w->isVisible());
    }

    // Freq. proposes the quantity, then the box goes to Dosage, then to
    // Quantity, which prices the row on the layout's columns.
    void freqDoseAndQuantity()
    {
        open();
        MessageRecorder rec;
        EnterCode(w.get(), 1, QStringLiteral("20102"));
        QCOMPARE(Row(w.get(), 1),
                 (QStringList{"1", "20102", "AMPICILLIN VIAL", "", "", "", "12.5", "", "0", "12.5", "N"}));
        QCOMPARE(w->mshflexEntry->Col(), 3);
        w->txtEntry->clear();
        testing::type(w->txtEntry, QStringLiteral("tid"));
        QCOMPARE(w->lblMessage->text(),
                 QStringLiteral("Type Dosage Code or first letters of Dosage Name then Press <Enter>."));
        QTest::keyClick(w->txtEntry, Qt::Key_Return);
        QCOMPARE(rec.count(), 0);
        QCOMPARE(w->mshflexEntry->TextMatrix(1, 3), QStringLiteral("TID"));
        QCOMPARE(w->mshflexEntry->TextMatrix(1, 5), QStringLiteral("3"));
        QCOMPARE(w->mshflexEntry->TextMatrix(1, 6), QStringLiteral("37.5"));
        QCOMPARE(w->mshflexEntry->Col(), 4);
        QVERIFY(!w->txtEntry->isHidden());

        // The dose: upper-cased, 20 characters, an apostrophe reaches it; the prompt stays.
        w->txtEntry->clear();
        testing::type(w->txtEntry, QStringLiteral("1 tab's after feeding!"));
        QCOMPARE(w->txtEntry->text(), QStringLiteral("1 TAB'S AFTER FEEDIN"));
        QCOMPARE(w->lblMessage->text(),
                 QStringLiteral("Type Dosage Code or first letters of Dosage Name then Press <Enter>."));
        QTest::keyClick(w->txtEntry, Qt::Key_Return);
        QCOMPARE(w->mshflexEntry->TextMatrix(1, 4), QStringLiteral("1 TAB'S AFTER FEEDIN"));
        QCOMPARE(w->mshflexEntry->Col(), 5);
        QCOMPARE(w->txtEntry->text(), QStringLiteral("3"));

        // Quantity: whole numbers only, Amount = quantity x unit price.
        typeEnter(QStringLiteral("1.5"));
        QCOMPARE(rec.texts(), QStringList{"You are only allowed to enter whole number for quantity."});
        QCOMPARE(w->mshflexEntry->Col(), 5);
        typeEnter(QStringLiteral("4"));
        QCOMPARE(w->mshflexEntry->TextMatrix(1, 6), QStringLiteral("50"));
        QCOMPARE(w->mshflexEntry->Col(), 7);
        QCOMPARE(w->mshflexEntry->Rows(), 3);
        // End finds nothing open up to its bound, the always exempt column 8.
        QTest::keyClick(w->txtEntry, Qt::Key_End);
        QCOMPARE(w->mshflexEntry->Col(), 7);
        typeEnter(QStringLiteral("after feeding"));
        QCOMPARE(w->mshflexEntry->Col(), 10);
        typeEnter(QStringLiteral("y"));
        QCOMPARE(w->mshflexEntry->TextMatrix(1, 10), QStringLiteral("Y"));
        QCOMPARE(w->mshflexEntry->Row(), 2);
        QCOMPARE(w->mshflexEntry->Col(), 1);
    }

    void emptyDose()
    {
        open();
        MessageRecorder rec;
        EnterCode(w.get(), 1, QStringLiteral("20102"));
        typeEnter(QStringLiteral("OD"));
        typeEnter(QString());
        QCOMPARE(rec.texts(), QStringList{"Dosage is required. (DEFAULT VALUE: NA if NOT APPLICABLE)."});
        QCOMPARE(rec.last().title, QStringLiteral("Notification"));
        QCOMPARE(rec.last().icon, int(core::vbInformation));
        // The row completes without a dose and gets a row after it ...
        QCOMPARE(w->mshflexEntry->Col(), 5);
        QCOMPARE(w->mshflexEntry->Rows(), 3);
        // ... but Save refuses it.
        rec.clear();
        testing::click(w->cmdMedOption[0]);
        QCOMPARE(rec.texts(), QStringList{"Dosage cannot be empty!"});
        QCOMPARE(rec.last().icon, int(core::vbCritical));
        QCOMPARE(Requests(), 0);
        QVERIFY(w->isVisible());
    }

    void stockAgainstFrequency_data()
    {
        QTest::addColumn<QString>("freq");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("above the stock") << "Q3H" << false;
        QTest::newRow("equal to the stock") << "Q4H" << true;
    }
    void stockAgainstFrequency()
    {
        QFETCH(QString, freq);
        QFETCH(bool, accepted);
        Setting(QStringLiteral("allowzeroonhand"), true);
        open();
        MessageRecorder rec;
        // Six on hand; the drug component's current item is another one when Freq. is entered.
        EnterCode(w.get(), 1, QStringLiteral("20105"));
        fillRow(2, {"20102", "AMPICILLIN VIAL", "OD", "X", "1", "12.5", "", "0", "12.5", "N"});
        QVERIFY(components::DrugService->Drug.SearchDrug(QStringLiteral("20102"), QStringLiteral("20")));
        w->mshflexEntry->setCell(1, 3);
        w->Editor()->EnterCurrentCell();
        typeEnter(freq);
        if (accepted) {
            QCOMPARE(rec.count(), 0);
            QCOMPARE(w->mshflexEntry->TextMatrix(1, 5), QStringLiteral("6"));
            QCOMPARE(w->mshflexEntry->Col(), 4);
            return;
        }
        QCOMPARE(rec.texts(), QStringList{"There is no enough stock left for INSULIN VIAL. Remaining stock is 6. The "
                                          "system can't process the specified item."});
        QCOMPARE(w->mshflexEntry->TextMatrix(1, 3), QString());
        QCOMPARE(w->mshflexEntry->TextMatrix(1, 5), QString());
        QCOMPARE(w->mshflexEntry->Col(), 3);
        QVERIFY(!w->txtEntry->isHidden());
    }

    // The three row checks of Save, in their order, before any dialog.
    void saveChecks_data()
    {
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("icon");
        QTest::newRow("no Freq.") << QStringList{"20102", "AMPICILLIN VIAL", " ", "", "", "12.5"}
                                  << "Please provide dosage for AMPICILLIN VIAL." << int(core::vbInformation);
        QTest::newRow("no quantity") << QStringList{"20102", "AMPICILLIN VIAL", "OD", "", "", "12.5"}
                                     << "Please enter quantity to request for AMPICILLIN VIAL."
                                     << int(core::vbInformation);
        QTest::newRow("no dose") << QStringList{"20102", "AMPICILLIN VIAL", "OD", "", "1", "12.5"}
                                 << "Dosage cannot be empty!" << int(core::vbCritical);
    }
    void saveChecks()
    {
        QFETCH(QStringList, cells);
        QFETCH(QString, message);
        QFETCH(int, icon);
        open();
        fillRow(1, {"123ABC", "PARACETAMOL DROPS", "OD", "NA", "1", "50", "", "0", "50", "N"});
        fillRow(2, cells);
        MessageRecorder rec;
        testing::click(w->cmdMedOption[0]);
        QCOMPARE(rec.texts(), QStringList{message});
        QCOMPARE(rec.last().icon, icon);
        QCOMPARE(rec.last().title, QStringLiteral("Notification"));
        QCOMPARE(Requests(), 0);
    }

    // The dose typed with an apostrophe is stored backquoted on the request
    // and on its log-book line; the log book takes the layout's columns.
    void savedDoseAndLogBookValues()
    {
        open();
        typeRow(1, QStringLiteral("20102"), QStringLiteral("TID"), QStringLiteral("1 TAB'S"),
                QStringLiteral("before feeding"));
        // A row typed by hand is saved with its own trimmed generic flag.
        fillRow(2, {"123ABC", "PARACETAMOL DROPS", "OD", "NA", "2", "100", "", " 0 ", "50", "N"});
        MessageRecorder rec;
        save(rec);
        QCOMPARE(rec.count(), 0);
        QVERIFY(!w->isVisible());
        QCOMPARE(StoredDoses(), (QStringList{"20102|1 TAB`S|1 TAB`S", "123ABC|NA|NA"}));
        const QList<QStringList> calls = LogBookCalls();
        QCOMPARE(calls.size(), 2);
        const auto values = [](const QStringList &call) {
            QStringList out;
            for (int n : {4, 5, 6, 7, 14, 15, 18})
                out << call.value(n - 1);
            return out;
        };
        QCOMPARE(values(calls[0]),
                 (QStringList{"20102", "37.5", "3", "TID", "BEFORE FEEDING", "AMPICILLIN VIAL", "0"}));
        QCOMPARE(values(calls[1]), (QStringList{"123ABC", "100", "2", "OD", "", "PARACETAMOL DROPS", "0"}));
    }

    // A dose typed and followed directly by a click on Save (no Enter).
    void doseKeptOnAClick()
    {
        open();
        EnterCode(w.get(), 1, QStringLiteral("20102"));
        typeEnter(QStringLiteral("OD"));
        QCOMPARE(w->mshflexEntry->Col(), 4);
        testing::type(w->txtEntry, QStringLiteral("2 ML"));
        QVERIFY(w->txtEntry->hasFocus());
        MessageRecorder rec;
        rec.answer(core::vbNo);
        answerDoctorAndValidate();
        testing::click(w->cmdMedOption[0]);
        QCOMPARE(rec.count(), 0);
        QCOMPARE(StoredDoses(), QStringList{"20102|2 ML|2 ML"});
    }

    // Two rows of the same generic keep their own doses.
    void genericRowsKeepTheirDoses()
    {
        Setting(QStringLiteral("bygeneric"), true);
        components::DrugList = std::make_unique<components::clsListGeneric>();
        open();
        typeRow(1, QStringLiteral("901"), QStringLiteral("OD"), QStringLiteral("5 ML"), QString());
        typeRow(2, QStringLiteral("901"), QStringLiteral("TID"), QStringLiteral("2.5 ML"), QString());
        QCOMPARE(w->mshflexEntry->TextMatrix(2, 4), QStringLiteral("2.5 ML"));
        MessageRecorder rec;
        save(rec);
        QCOMPARE(rec.count(), 0);
        QCOMPARE(StoredDoses(), (QStringList{"901|5 ML|5 ML", "901|2.5 ML|2.5 ML"}));
        const QList<QStringList> calls = LogBookCalls();
        QCOMPARE(calls.size(), 2);
        QCOMPARE(calls[0].value(17), QStringLiteral("1"));
    }

    // A failed dose update of row 2 fails the whole save.
    void failedDoseUpdate()
    {
        open();
        fillRow(1, {"123ABC", "PARACETAMOL DROPS", "OD", "NA", "1", "50", "", "0", "50", "N"});
        fillRow(2, {"20102", "AMPICILLIN VIAL", "TID", "1 VIAL", "3", "37.5", "", "0", "12.5", "N"});
        Admin(QStringLiteral("CREATE FUNCTION station.tst_refuse_dose() RETURNS trigger LANGUAGE plpgsql AS "
                             "$$ BEGIN RAISE EXCEPTION 'the dose was refused'; END $$"));
        Admin(QStringLiteral("CREATE TRIGGER tst_refuse_dose BEFORE UPDATE OF frequency ON station.tbnurselogbook "
                             "FOR EACH ROW WHEN (NEW.itemid = '20102') EXECUTE FUNCTION station.tst_refuse_dose()"));
        MessageRecorder rec;
        save(rec);
        Admin(QStringLiteral("DROP TRIGGER tst_refuse_dose ON station.tbnurselogbook"));
        Admin(QStringLiteral("DROP FUNCTION station.tst_refuse_dose()"));
        QCOMPARE(rec.count(), 1);
        QVERIFY(rec.last().text.startsWith(QStringLiteral("Error While Saving Pharmacy Requests  ")));
        QVERIFY(rec.last().text.contains(QStringLiteral("the dose was refused")));
        QCOMPARE(Requests(), 0);
        QVERIFY(w->isVisible());
        QCOMPARE(w->mshflexEntry->TextMatrix(1, 4), QStringLiteral("NA"));
        QCOMPARE(w->mshflexEntry->TextMatrix(2, 4), QStringLiteral("1 VIAL"));
    }

    void updateRoutines()
    {
        Admin(QStringLiteral("CREATE TABLE IF NOT EXISTS public.t (x int)"));
        QString requestNum;
        {
            core::Transaction t(core::Db());
            core::IsStatBypass = false;
            core::ValidatedUserID = QStringLiteral("N01");
            requestNum = chart::data::AppendNurseLogBook(
                {"H001", "A-1", "I", "20102", "12.5", "1", "OD", " ", "03/05/2024 02:07:09 PM", "PH", "D01", " ",
                 "N01", "", "AMPICILLIN VIAL", "DRA", "Y", "0", "0", "0", "0", 0, "SANTOS, MARIO"});
            t.commit();
        }
        const QString attack = QStringLiteral("x'); DROP TABLE t; --");
        medication::phdata::UpdateCommunicationFileField(QStringLiteral("A-1 "), requestNum + QLatin1Char(' '),
                                                         QStringLiteral("Frequency"), attack, QStringLiteral(" 20102"));
        medication::phdata::UpdateLogBookField(QStringLiteral("A-1"), requestNum, QStringLiteral("Frequency"), attack,
                                               QStringLiteral("20102"));
        QCOMPARE(StoredDoses(), QStringList{"20102|x`); DROP TABLE t; --|x`); DROP TABLE t; --"});
        QCOMPARE(Text(QStringLiteral("SELECT to_regclass('public.t')::text")), QStringLiteral("t"));

        // Any other field is refused before it reaches the database.
        for (const auto update : {&medication::phdata::UpdateCommunicationFileField,
                                  &medication::phdata::UpdateLogBookField}) {
            QVERIFY_THROWS_EXCEPTION(std::exception, update(QStringLiteral("A-1"), requestNum,
                                                            QStringLiteral("RequestNum"), QStringLiteral("1"),
                                                            QStringLiteral("20102")));
        }
        QCOMPARE(Count(QStringLiteral("SELECT count(*) FROM station.tbnurselogbook WHERE idnum = 'A-1' AND "
                                      "requestnum = '") + requestNum + QStringLiteral("'")),
                 1);
        QCOMPARE(StoredDoses(), QStringList{"20102|x`); DROP TABLE t; --|x`); DROP TABLE t; --"});
        // An empty request number finds no row.
        medication::phdata::UpdateLogBookField(QStringLiteral("A-1"), QString(), QStringLiteral("Frequency"),
                                               QStringLiteral("NA"), QStringLiteral("20102"));
        QCOMPARE(StoredDoses(), QStringList{"20102|x`); DROP TABLE t; --|x`); DROP TABLE t; --"});
    }

    // Under a STAT bypass: "Y" without a box, Remarks ends the row, and the
    // bypass record goes with the dose.
    void statBypass()
    {
        core::IsStatBypass = true;
        core::SupervisorUserID = QStringLiteral("N03");
        core::ValidationRemark = QStringLiteral("Allowed");
        open();
        ui::FlexGrid *g = w->mshflexEntry;
        EnterCode(w.get(), 1, QStringLiteral("20102"));
        QCOMPARE(g->TextMatrix(1, 10), QStringLiteral("Y"));
        QCOMPARE(w->Editor()->ExemptList().at(5), 10);
        g->setCell(1, 10);
        w->Editor()->EnterCurrentCell();
        QVERIFY(w->txtEntry->isHidden());
        g->setCell(1, 3);
        w->Editor()->EnterCurrentCell();
        typeEnter(QStringLiteral("OD"));
        typeEnter(QStringLiteral("NA"));
        typeEnter(QStringLiteral("2"));
        typeEnter(QStringLiteral("stat"));
        QCOMPARE(g->Row(), 2);
        QCOMPARE(g->Col(), 1);
        MessageRecorder rec;
        save(rec);
        QCOMPARE(rec.count(), 0);
        QCOMPARE(StoredDoses(), QStringList{"20102|NA|NA"});
        QCOMPARE(Text(QStringLiteral("SELECT b.amount::text || '|' || b.quantity::text FROM station.tbbilladjustinfo b "
                                     "JOIN station.tbnurselogbook l ON l.requestnum = b.requestnum")),
                 QStringLiteral("25.0000|2.0000"));
    }

    void hiddenAmount()
    {
        Setting(QStringLiteral("isshowamount"), false);
        open();
        QCOMPARE(w->mshflexEntry->ColWidth(6), 0);
        typeRow(1, QStringLiteral("123ABC"), QStringLiteral("OD"), QStringLiteral("NA"), QString());
        QCOMPARE(w->mshflexEntry->TextMatrix(1, 6), QStringLiteral("50"));
        MessageRecorder rec;
        save(rec);
        QCOMPARE(rec.count(), 0);
        QCOMPARE(Text(QStringLiteral("SELECT amount::text FROM station.tbnurselogbook WHERE idnum = 'A-1'")),
                 QStringLiteral("50.0000"));
    }

    void requestForm()
    {
        Setting(QStringLiteral("printphcsrequest"), true);
        m_chart.boxes.insert(QStringLiteral("txtPatient"), QStringLiteral("DELA PAZ, BABY BOY"));
        open();
        QCOMPARE(w->cmdMedOption[0]->text(), QStringLiteral("Save/&Print"));
        typeRow(1, QStringLiteral("20102"), QStringLiteral("TID"), QStringLiteral("1 VIAL"), QString());
        typeRow(2, QStringLiteral("123ABC"), QStringLiteral("OD"), QStringLiteral("0.6 ML"), QStringLiteral("pt's own"));
        MessageRecorder rec;
        rec.answer(core::vbNo);
        answerDoctorAndValidate();
        const auto shown = requesttest::CatchRequestForm();
        testing::click(w->cmdMedOption[0]);
        QCOMPARE(rec.count(), 0);
        QCOMPARE(shown->caption, QStringLiteral("PHARMACY REQUEST FORM"));
        // The viewer had a report.
        QVERIFY(!shown->values.isEmpty());
        QCOMPARE(int(shown->values.size()), 13);
        const QString &text = shown->text;
        for (const char *s : {"DELA PAZ, BABY BOY", "AMPICILLIN VIAL", "1 VIAL", "PARACETAMOL DROPS", "0.6 ML", "TID"})
            QVERIFY2(text.contains(QLatin1String(s)), s);
        // Labels whole, headings apart, whole quantities without a point, the
        // nurse's apostrophe as typed (it is stored as a backquote).
        static const QRegularExpression requestedBy(QStringLiteral("Requested by: +SISON, RAFAEL"));
        static const QRegularExpression headings(QStringLiteral("Qty +Remarks"));
        static const QRegularExpression firstLine(QStringLiteral("TID +1 VIAL +3( |$)"));
        static const QRegularExpression secondLine(QStringLiteral("0.6 ML +1 +PT'S OWN"));
        QVERIFY2(text.contains(requestedBy), qPrintable(text));
        QVERIFY2(text.contains(headings), qPrintable(text));
        const QString first = requesttest::PrintedLine(text, QStringLiteral("AMPICILLIN VIAL"));
        QVERIFY2(first.contains(firstLine), qPrintable(first));
        const QString second = requesttest::PrintedLine(text, QStringLiteral("PARACETAMOL DROPS"));
        QVERIFY2(second.contains(secondLine), qPrintable(second));
        QVERIFY(!text.contains(QLatin1Char('`')));
    }

    // The pharmacy menu's choice opens this layout; the chart's F6 the plain one.
    void openers()
    {
        testing::SetParameter(QStringLiteral("NurseShowDosage"), QStringLiteral("1"));
        testing::SetParameter(QStringLiteral("NurseShowRoute"), QStringLiteral("1"));
        const QString chosen = frmPharmacyRequest::ChosenEntryWindow();
        QCOMPARE(chosen, QStringLiteral("frmPHEntrywithDosage"));
        for (const QString &name : {chosen, QStringLiteral("frmPHEntry")}) {
            QString opened;
            int cols = 0;
            testing::whenModal<frmPHEntry>([&](frmPHEntry *e) {
                opened = e->objectName();
                cols = e->mshflexEntry->Cols();
                e->reject();
            });
            QVERIFY(core::OpenWindow(name));
            QCOMPARE(opened, name);
            QCOMPARE(cols, name == chosen ? 11 : 10);
        }
        testing::SetParameter(QStringLiteral("NurseShowDosage"), QString());
        testing::SetParameter(QStringLiteral("NurseShowRoute"), QString());
    }
};

int RunPHEntryDosageTests(int argc, char **argv)
{
    tst_PHEntryDosage tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "phentry_dosage.moc"
