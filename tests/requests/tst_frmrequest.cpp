// The request entry window driven offscreen: its grid and entry box as the
// nurse types, Accept into a stand-in chart's Orders grid and profile list,
// Delete, and the checks the exam code look-up calls.

#include "core/ChartOrders.h"
#include "core/Twips.h"
#include "core/WindowOpeners.h"
#include "core/modSettings.h"
#include "core/LookupTestSupport.h"
#include "requests/Registrations.h"
#include "requests/frmRequest.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using testing::MessageRecorder;
using testing::PlainGrid;
using testing::TestDatabase;

namespace {

const QString kCodePrompt = QStringLiteral(
    "Type the Examination Code or first few Letter(s) of the Examination name then press the <Enter> Key.");

// The chart as far as the window reaches it: plain grids.
class OrdersChart : public testing::FakeChart {
public:
    PlainGrid profiles{5, 2};
    OrdersChart() { orders = PlainGrid(19, 2); }
    core::Grid *EditableOrdersGrid() override { return &orders; }
    core::Grid *ProfileGrid() override { return &profiles; }
};

std::unique_ptr<frmRequest> Open(const QString &dept, bool statBypass = false)
{
    core::IsStatBypass = statBypass;
    core::OrderDepartmentCode = dept;
    auto w = std::make_unique<frmRequest>();
    w->setWindowTitle(QStringLiteral("Laboratory Request Entry"));
    w->txtDept->setText(dept);
    w->setDepartment(dept);
    w->show();
    return w;
}

// Writes a line's cells from column 1, as the exam look-up would.
void Fill(frmRequest &w, int row, const QStringList &cells)
{
    for (int c = 0; c < cells.size(); ++c)
        w.mshflexEntry->setTextMatrix(row, c + 1, cells.at(c));
}

QStringList Line(const QString &code)
{
    return {code, code + QStringLiteral(" NAME"), QStringLiteral("1"), QStringLiteral("100"), QStringLiteral("HE"),
            QStringLiteral("N"), QStringLiteral("remark ") + code};
}

void Click(ui::FlexGrid *g, int row, int col)
{
    const QRect r = g->visualRect(g->model()->index(row - 1, col));
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
}

QRect BoxOverCell(ui::FlexGrid *g, int row, int col)
{
    QRect r = g->visualRect(g->model()->index(row - 1, col));
    const QPoint at = g->viewport()->mapTo(g->parentWidget(), r.topLeft());
    return QRect(at + QPoint(core::Px(25), core::Px(25)), QSize(core::Px(g->ColWidth(col) - 20), g->rowHeight(row - 1)));
}

} // namespace

class tst_frmRequest : public QObject {
    Q_OBJECT
    OrdersChart *m_chart = nullptr;

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::setUp();
        TestDatabase::admin().Execute(QStringLiteral(
            "INSERT INTO build_file.tbcolabexam (labexamid, description, unrestricted) VALUES "
            "('CB1', 'RESTRICTED EXAM', NULL), ('CB2', 'OPEN EXAM', 1), ('CB3', 'MARKED EXAM', 0)"));
        TestDatabase::admin().Execute(QStringLiteral(
            "INSERT INTO build_file.tbcoxrayexam (xrayexamid, description, unrestricted) VALUES ('CB1', 'CHEST', 1)"));
        TestDatabase::admin().Execute(QStringLiteral(
            "INSERT INTO build_file.tbcootherrevenue (otherrevenueid, description, unrestricted) VALUES "
            "('OR1', 'MRI BRAIN', 0)"));
    }

    void init()
    {
        delete m_chart;
        m_chart = new OrdersChart;
        core::SetChartWindowProvider([this]() -> core::ChartWindow * { return m_chart; });
        modSettings::ClientCode = QStringLiteral("KRE");
        modSettings::blnRequireRadioReason = false;
        core::IsStatBypass = false;
    }

    void cleanupTestCase()
    {
        core::SetChartWindowProvider({});
        delete m_chart;
    }

    void opensWithTheBoxOverTheCodeCell()
    {
        auto w = Open(QStringLiteral("LB"));
        ui::FlexGrid *g = w->mshflexEntry;
        QCOMPARE(g->Cols(), 16);
        QCOMPARE(g->Rows(), 2);
        QCOMPARE(g->TextMatrix(0, 1), QStringLiteral("CODE"));
        QCOMPARE(g->TextMatrix(0, 13), QStringLiteral("REASON"));
        QCOMPARE(g->TextMatrix(1, 0), QString());
        // W = 11295 / 13 = 869 twips, to the nearest pixel.
        QCOMPARE(g->ColWidth(1), core::Twips(core::Px(869)));
        QCOMPARE(g->ColWidth(7), core::Twips(core::Px(869 + 2650)));
        QCOMPARE(g->ColWidth(8), 0);
        QVERIFY(w->mshflexProfileList->isHidden());
        QCOMPARE(w->mshflexProfileList->Cols(), 5);
        QCOMPARE(g->Row(), 1);
        QCOMPARE(g->Col(), 1);
        QVERIFY(w->txtEntry->isVisible());
        QCOMPARE(w->txtEntry->geometry(), BoxOverCell(g, 1, 1));
        QCOMPARE(w->lblMessage->text(), kCodePrompt);
        QCOMPARE(w->findChild<QGroupBox *>(QStringLiteral("fraMessage"))->title(), QStringLiteral("Message"));
        QCOMPARE(w->findChild<QPushButton *>(QStringLiteral("cmdOption(2)"))->text(), QStringLiteral("&Delete"));
    }

    void whichCellsGetTheBox_data()
    {
        QTest::addColumn<QString>("dept");
        QTest::addColumn<bool>("bypass");
        QTest::addColumn<bool>("named");  // the line's exam name is filled
        QTest::addColumn<int>("col");
        QTest::addColumn<bool>("box");
        QTest::addColumn<QString>("prompt");
        const QString stat = QStringLiteral("Type [Y]-YES if the Examination is STAT and [N]-NO if it is ROUTINE.");
        for (int col : {2, 4, 5})
            QTest::addRow("LB always exempt %d", col) << "LB" << false << true << col << false << kCodePrompt;
        for (int col : {3, 6, 7})
            QTest::addRow("LB no exam name %d", col) << "LB" << false << false << col << false << kCodePrompt;
        QTest::newRow("LB quantity") << "LB" << false << true << 3 << true << QString();
        QTest::newRow("LB stat") << "LB" << false << true << 6 << true << stat;
        QTest::newRow("LB stat under bypass") << "LB" << true << true << 6 << false << kCodePrompt;
        QTest::newRow("LB remarks") << "LB" << false << true << 7 << true << QStringLiteral("Type additional remarks.");
        QTest::newRow("WC quantity") << "WC" << false << true << 3 << false << kCodePrompt;
        QTest::newRow("MR quantity") << "MR" << false << true << 3 << true << QString();
        QTest::newRow("beyond remarks") << "LB" << false << true << 13 << false << kCodePrompt;
    }

    void whichCellsGetTheBox()
    {
        QFETCH(QString, dept);
        QFETCH(bool, bypass);
        QFETCH(bool, named);
        QFETCH(int, col);
        QFETCH(bool, box);
        QFETCH(QString, prompt);
        auto w = Open(dept, bypass);
        w->mshflexEntry->setTextMatrix(1, 3, QStringLiteral("2"));
        if (named)
            w->mshflexEntry->setTextMatrix(1, 2, QStringLiteral("CBC"));
        // Columns too narrow to aim at are entered by code.
        if (w->mshflexEntry->ColWidth(col) < 100)
            w->mshflexEntry->setCell(1, col);
        else
            Click(w->mshflexEntry, 1, col);
        QCOMPARE(w->mshflexEntry->Col(), col);
        QCOMPARE(w->txtEntry->isVisible(), box);
        QCOMPARE(w->lblMessage->text(), prompt);
        if (box) {
            QCOMPARE(w->txtEntry->geometry(), BoxOverCell(w->mshflexEntry, 1, col));
            QCOMPARE(w->txtEntry->text(), w->mshflexEntry->TextMatrix(1, col));
        }
    }

    void keyFilters_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("quantity drops letters, signs, blanks") << 3 << QStringLiteral("a- '1") << QStringLiteral("1");
        QTest::newRow("quantity takes point and slash") << 3 << QStringLiteral("./") << QStringLiteral("./");
        QTest::newRow("quantity length 2") << 3 << QStringLiteral("123") << QStringLiteral("12");
        QTest::newRow("remarks upper-cased") << 7 << QStringLiteral("x ray's") << QStringLiteral("X RAYS");
        QTest::newRow("code length 10") << 1 << QStringLiteral("abcdefghijkl") << QStringLiteral("ABCDEFGHIJ");
        QTest::newRow("stat one letter") << 6 << QStringLiteral("yn") << QStringLiteral("Y");
    }

    void keyFilters()
    {
        QFETCH(int, col);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        auto w = Open(QStringLiteral("LB"));
        w->mshflexEntry->setTextMatrix(1, 2, QStringLiteral("CBC"));
        w->mshflexEntry->setCell(1, col);
        QVERIFY(w->txtEntry->isVisible());
        QTest::keyClicks(w->txtEntry, typed);
        QCOMPARE(w->txtEntry->text(), shown);
    }

    void backspaceAndPasteFollowTheColumnsFilter()
    {
        auto w = Open(QStringLiteral("LB"));
        w->mshflexEntry->setTextMatrix(1, 2, QStringLiteral("CBC"));
        w->mshflexEntry->setCell(1, 3);
        QTest::keyClicks(w->txtEntry, QStringLiteral("12"));
        QTest::keyClick(w->txtEntry, Qt::Key_Backspace);
        QCOMPARE(w->txtEntry->text(), QStringLiteral("1"));

        w->mshflexEntry->setCell(1, 7);
        QApplication::clipboard()->setText(QStringLiteral("o'brien"));
        QTest::keyClick(w->txtEntry, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(w->txtEntry->text(), QStringLiteral("OBRIEN"));
        w->txtEntry->clear();
        QApplication::clipboard()->setText(QString(150, QLatin1Char('a')));
        QTest::keyClick(w->txtEntry, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(w->txtEntry->text(), QString(100, QLatin1Char('A')));

        // An apostrophe typed anywhere in the window never arrives.
        QSignalSpy gridKeys(w->mshflexEntry, &ui::FlexGrid::KeyDown);
        QTest::keyClick(w->mshflexEntry, Qt::Key_Apostrophe, {}, 0);
        QTest::keyClicks(w->mshflexEntry, QStringLiteral("'"));
        QCOMPARE(gridKeys.count(), 0);
    }

    void storedTextLongerThanTheLimitStaysWhole()
    {
        auto w = Open(QStringLiteral("LB"));
        const QString remarks = QString(120, QLatin1Char('R'));
        w->mshflexEntry->setTextMatrix(1, 2, QStringLiteral("CBC"));
        w->mshflexEntry->setTextMatrix(1, 7, remarks);
        w->mshflexEntry->setCell(1, 7);
        QCOMPARE(w->txtEntry->text(), remarks);
        QTest::keyClick(w->txtEntry, Qt::Key_Return);
        QCOMPARE(w->mshflexEntry->TextMatrix(1, 7), remarks);
        QCOMPARE(w->mshflexEntry->Col(), 1);
    }

    void completeRowsAppendOneNumberedRow()
    {
        auto w = Open(QStringLiteral("LB"));
        ui::FlexGrid *g = w->mshflexEntry;
        Fill(*w, 1, Line(QStringLiteral("A1")).mid(0, 6));
        g->setCell(1, 3);
        Click(g, 1, 6);  // leaving column 3 of the complete last row
        QCOMPARE(g->Rows(), 3);
        QCOMPARE(g->TextMatrix(2, 0), QStringLiteral(" 2"));
        QCOMPARE(w->Editor()->RowCounter(), qint16(2));
        Click(g, 1, 7);  // row 1 complete again, but the last row is not
        QCOMPARE(g->Rows(), 3);
        g->setCell(2, 1);  // leaving column 7 adds nothing either
        QCOMPARE(g->Rows(), 3);
    }

    void f3RemovesARowWithoutRenumbering()
    {
        auto w = Open(QStringLiteral("LB"));
        ui::FlexGrid *g = w->mshflexEntry;
        ui::GridEntryEditor *e = w->Editor();
        for (int r = 1; r <= 3; ++r) {
            Fill(*w, r, Line(QStringLiteral("E%1").arg(r)));
            e->AddRow(r);
        }
        QCOMPARE(g->Rows(), 5);
        QCOMPARE(g->TextMatrix(4, 0), QStringLiteral(" 4"));
        g->setCell(2, 1);
        QTest::keyClick(w->txtEntry, Qt::Key_F3);
        QCOMPARE(g->Rows(), 4);
        QCOMPARE(g->TextMatrix(1, 1), QStringLiteral("E1"));
        QCOMPARE(g->TextMatrix(2, 1), QStringLiteral("E3"));
        QCOMPARE(g->TextMatrix(2, 0), QStringLiteral(" 3"));
        QCOMPARE(g->TextMatrix(3, 0), QStringLiteral(" 4"));
        QCOMPARE(e->RowCounter(), qint16(3));
        QCOMPARE(g->Row(), 3);
        QCOMPARE(g->Col(), 1);
        QVERIFY(w->txtEntry->isVisible());
        QCOMPARE(w->txtEntry->geometry(), BoxOverCell(g, 3, 1));
        Fill(*w, 3, Line(QStringLiteral("E4")));
        e->AddRow(3);
        QCOMPARE(g->TextMatrix(4, 0), QStringLiteral(" 4"));

        // On row 1 the line is blanked and stays.
        g->setCell(1, 7);
        QTest::keyClick(w->mshflexEntry, Qt::Key_F3);
        QCOMPARE(g->Rows(), 5);
        QCOMPARE(g->TextMatrix(1, 1), QString());
        QCOMPARE(g->TextMatrix(1, 7), QString());
        QCOMPARE(g->Row(), 4);
    }

    void navigationKeys()
    {
        auto w = Open(QStringLiteral("LB"));
        ui::FlexGrid *g = w->mshflexEntry;
        Fill(*w, 1, Line(QStringLiteral("A1")));
        w->Editor()->AddRow(1);
        Fill(*w, 2, Line(QStringLiteral("A2")));
        QLineEdit *box = w->txtEntry;

        g->setCell(1, 7);
        QTest::keyClick(box, Qt::Key_End);  // nothing served beyond remarks
        QCOMPARE(g->Col(), 7);
        QTest::keyClick(box, Qt::Key_Home);
        QCOMPARE(g->Col(), 6);
        QTest::keyClick(box, Qt::Key_Home);  // over the exempt amount and section
        QCOMPARE(g->Col(), 3);
        QTest::keyClick(box, Qt::Key_Down);
        QCOMPARE(g->Row(), 2);
        QCOMPARE(g->Col(), 3);
        // Leaving complete row 1 while the last row was complete appended one.
        QCOMPARE(g->Rows(), 4);
        QTest::keyClick(box, Qt::Key_Down);
        QTest::keyClick(box, Qt::Key_Down);  // the last row
        QCOMPARE(g->Row(), 3);
        QTest::keyClick(box, Qt::Key_Up);
        QCOMPARE(g->Row(), 2);

        g->setCell(1, 7);
        QTest::keyClicks(box, QStringLiteral("abc"));
        QCOMPARE(box->text(), QStringLiteral("ABC"));
        QTest::keyClick(box, Qt::Key_Left);  // drops what Enter has not taken
        QCOMPARE(box->text(), QStringLiteral("remark A1"));
        QCOMPARE(g->Col(), 7);

        QTest::keyClick(box, Qt::Key_Return);  // remarks: to the next row's code
        QCOMPARE(g->Row(), 2);
        QCOMPARE(g->Col(), 1);
        QCOMPARE(w->lblMessage->text(), kCodePrompt);
        QTest::keyClick(box, Qt::Key_Return);  // code: past the exempt name to the quantity
        QCOMPARE(g->Col(), 3);
        Fill(*w, 3, Line(QStringLiteral("A3")));
        g->setCell(3, 7);
        QTest::keyClick(box, Qt::Key_Return);  // Enter on the complete last row appends one
        QCOMPARE(g->Rows(), 5);
        QCOMPARE(g->TextMatrix(4, 0), QStringLiteral(" 4"));
        QCOMPARE(g->Row(), 4);
        QCOMPARE(g->Col(), 1);
        g->setTextMatrix(4, 2, QStringLiteral("X"));
        g->setCell(4, 7);
        QTest::keyClick(box, Qt::Key_Return);  // the last row, incomplete: stays on it
        QCOMPARE(g->Rows(), 5);
        QCOMPARE(g->Row(), 4);
        QCOMPARE(g->Col(), 1);
    }

    void scrollingHidesTheBoxUntilAClick()
    {
        auto w = Open(QStringLiteral("LB"));
        ui::FlexGrid *g = w->mshflexEntry;
        QVERIFY(w->txtEntry->isVisible());
        QScrollBar *bar = g->horizontalScrollBar();
        QVERIFY(testing::waitFor([bar] { return bar->maximum() > 5; }));
        bar->setValue(5);
        QVERIFY(!w->txtEntry->isVisible());
        QCOMPARE(g->Col(), 0);
        Click(g, 1, 1);
        QVERIFY(w->txtEntry->isVisible());
        QCOMPARE(g->Col(), 1);
    }

    void acceptWithOnlyTheEmptyRowWritesNothing()
    {
        auto w = Open(QStringLiteral("LB"));
        w->cmdOption[0]->click();
        QCOMPARE(w->result(), int(QDialog::Accepted));
        QVERIFY(!w->isVisible());
        QCOMPARE(m_chart->orders.Rows(), 2);
        QCOMPARE(m_chart->orders.TextMatrix(1, 1), QString());
    }

    void acceptCopiesLinesAndProfiles()
    {
        auto w = Open(QStringLiteral("LB"));
        ui::FlexGrid *g = w->mshflexEntry;
        for (int r = 1; r <= 2; ++r) {
            QStringList cells = Line(QStringLiteral("L%1").arg(r));
            for (int c = 8; c <= 14; ++c)
                cells << QStringLiteral("r%1c%2").arg(r).arg(c);
            Fill(*w, r, cells);
            w->Editor()->AddRow(r);
        }
        ui::FlexGrid *p = w->mshflexProfileList;
        p->setTextMatrix(1, 1, QStringLiteral("M1"));
        p->setTextMatrix(1, 2, QStringLiteral("MEMBER ONE"));
        p->setTextMatrix(1, 3, QStringLiteral("L1"));
        p->setTextMatrix(1, 4, QStringLiteral("L1 NAME"));
        p->AddItem(QStringLiteral("\tM2\tMEMBER TWO\tL1\tL1 NAME"));
        // The chart's profile list already holds a row: the window's rows follow it.
        m_chart->profiles.SetTextMatrix(1, 1, QStringLiteral("OLD"));

        w->cmdOption[0]->click();
        QCOMPARE(w->result(), int(QDialog::Accepted));
        const PlainGrid &o = m_chart->orders;
        QCOMPARE(o.Rows(), 3);
        for (int r = 1; r <= 2; ++r) {
            QCOMPARE(o.TextMatrix(r, 1), QStringLiteral("LB"));
            for (int c = 1; c <= 7; ++c)
                QCOMPARE(o.TextMatrix(r, c + 1), g->TextMatrix(r, c));
            for (int c = 9; c <= 11; ++c)
                QCOMPARE(o.TextMatrix(r, c), QString());
            for (int c = 8; c <= 14; ++c)
                QCOMPARE(o.TextMatrix(r, c + 4), QStringLiteral("r%1c%2").arg(r).arg(c));
        }
        const PlainGrid &pl = m_chart->profiles;
        QCOMPARE(pl.Rows(), 4);
        QCOMPARE(pl.TextMatrix(2, 1), QStringLiteral("M1"));
        QCOMPARE(pl.TextMatrix(3, 2), QStringLiteral("MEMBER TWO"));
        QCOMPARE(pl.TextMatrix(3, 4), QStringLiteral("L1 NAME"));
    }

    void acceptAsksForTheReasonOfProcedure_data()
    {
        QTest::addColumn<QString>("client");
        QTest::addColumn<bool>("required");
        QTest::addColumn<QString>("dept");
        QTest::addColumn<bool>("refused");
        QTest::newRow("BXO MR") << "BXO" << false << "MR" << true;
        QTest::newRow("BXO LB") << "BXO" << false << "LB" << false;
        QTest::newRow("setting XR") << "KRE" << true << "XR" << true;
        QTest::newRow("neither, US") << "KRE" << false << "US" << false;
    }

    void acceptAsksForTheReasonOfProcedure()
    {
        QFETCH(QString, client);
        QFETCH(bool, required);
        QFETCH(QString, dept);
        QFETCH(bool, refused);
        modSettings::ClientCode = client;
        modSettings::blnRequireRadioReason = required;
        MessageRecorder messages;
        auto w = Open(dept);
        Fill(*w, 1, Line(QStringLiteral("R1")));
        w->mshflexEntry->setTextMatrix(1, 13, QStringLiteral("follow-up"));
        w->Editor()->AddRow(1);
        Fill(*w, 2, Line(QStringLiteral("R2")));
        w->Editor()->AddRow(2);
        w->cmdOption[0]->click();
        if (refused) {
            QCOMPARE(messages.count(), 1);
            QCOMPARE(messages.last().text, QStringLiteral("Please enter reason of procedure: R2 NAME  ."));
            QCOMPARE(messages.last().title, QStringLiteral("Notification"));
            QCOMPARE(messages.last().icon, int(core::vbCritical));
            QVERIFY(w->isVisible());
            QCOMPARE(m_chart->orders.TextMatrix(1, 1), QString());
        } else {
            QCOMPARE(messages.count(), 0);
            QCOMPARE(m_chart->orders.Rows(), 3);
        }
    }

    void acceptWithoutAChartKeepsTheLines()
    {
        core::SetChartWindowProvider({});
        MessageRecorder messages;
        auto w = Open(QStringLiteral("LB"));
        Fill(*w, 1, Line(QStringLiteral("A1")));
        w->cmdOption[0]->click();
        QCOMPARE(messages.count(), 1);
        QVERIFY(messages.last().text.startsWith(QStringLiteral("The patient chart is not open")));
        QVERIFY(w->isVisible());
        QCOMPARE(w->mshflexEntry->TextMatrix(1, 1), QStringLiteral("A1"));
    }

    void deleteButton()
    {
        MessageRecorder messages;
        auto w = Open(QStringLiteral("LB"));
        ui::FlexGrid *g = w->mshflexEntry;
        w->cmdOption[2]->click();
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("Row cannot be deleted because there are no entries yet.")});
        QCOMPARE(messages.last().icon, int(core::vbInformation));

        Fill(*w, 1, Line(QStringLiteral("P1")));
        w->Editor()->AddRow(1);
        Fill(*w, 2, Line(QStringLiteral("X2")));
        w->Editor()->AddRow(2);
        ui::FlexGrid *p = w->mshflexProfileList;
        p->setTextMatrix(1, 1, QStringLiteral("M1"));
        p->setTextMatrix(1, 3, QStringLiteral("P1"));
        p->AddItem(QStringLiteral("\tQ1\t\tQ"));
        p->AddItem(QStringLiteral("\tM2\t\tP1"));

        g->setCell(1, 1);
        messages.clear();
        messages.answer(core::vbNo);
        w->cmdOption[2]->click();
        QCOMPARE(messages.last().text, QStringLiteral("Are you sure to delete the request?"));
        QCOMPARE(messages.last().title, QStringLiteral("Confirmation"));
        QCOMPARE(g->Rows(), 4);
        QCOMPARE(p->Rows(), 4);
        QCOMPARE(g->TextMatrix(2, 0), QStringLiteral(" 2"));

        messages.answer(core::vbYes);
        w->cmdOption[2]->click();
        QCOMPARE(g->Rows(), 3);
        QCOMPARE(g->TextMatrix(1, 1), QStringLiteral("X2"));
        QCOMPARE(g->TextMatrix(1, 0), QStringLiteral("1"));
        QCOMPARE(g->TextMatrix(2, 0), QStringLiteral("2"));
        QCOMPARE(w->Editor()->RowCounter(), qint16(2));
        QVERIFY(!w->txtEntry->isVisible());
        QCOMPARE(p->Rows(), 2);
        QCOMPARE(p->TextMatrix(1, 1), QStringLiteral("Q1"));

        // The only line: blanked, one empty row stays.
        auto single = Open(QStringLiteral("LB"));
        Fill(*single, 1, Line(QStringLiteral("S1")));
        single->mshflexEntry->setTextMatrix(1, 13, QStringLiteral("why"));
        messages.answer(core::vbYes);
        single->cmdOption[2]->click();
        QCOMPARE(single->mshflexEntry->Rows(), 2);
        QVERIFY(!single->Editor()->RowHasEntries(1));
        QCOMPARE(single->mshflexEntry->TextMatrix(1, 0), QStringLiteral("1"));
    }

    void duplicateLines_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("duplicate");
        QTest::newRow("another line") << " A1 " << true;
        QTest::newRow("the current line") << "B2" << false;
        QTest::newRow("the last row is never compared") << "C3" << false;
        QTest::newRow("no line") << "D4" << false;
    }

    void duplicateLines()
    {
        QFETCH(QString, code);
        QFETCH(bool, duplicate);
        auto w = Open(QStringLiteral("LB"));
        Fill(*w, 1, Line(QStringLiteral("A1")));
        w->Editor()->AddRow(1);
        Fill(*w, 2, Line(QStringLiteral("B2")));
        w->Editor()->AddRow(2);
        w->mshflexEntry->setTextMatrix(3, 1, QStringLiteral("C3"));
        w->mshflexEntry->setCell(2, 1);
        QCOMPARE(w->Editor()->DuplicateItem(code), duplicate);
    }

    void examAlreadyInOrders_data()
    {
        QTest::addColumn<QString>("ordersDept");
        QTest::addColumn<QString>("ordersCode");
        QTest::addColumn<bool>("found");
        QTest::newRow("same department") << "LB" << "123" << true;
        QTest::newRow("blanks around") << " LB " << "123 " << true;
        QTest::newRow("other department") << "XR" << "123" << false;
        QTest::newRow("other code") << "LB" << "1234" << false;
    }

    void examAlreadyInOrders()
    {
        QFETCH(QString, ordersDept);
        QFETCH(QString, ordersCode);
        QFETCH(bool, found);
        auto w = Open(QStringLiteral("LB"));
        m_chart->orders.SetTextMatrix(1, 1, QStringLiteral("US"));
        m_chart->orders.SetTextMatrix(1, 2, QStringLiteral("9"));
        m_chart->orders.AddRow();
        m_chart->orders.SetTextMatrix(2, 1, ordersDept);
        m_chart->orders.SetTextMatrix(2, 2, ordersCode);
        QCOMPARE(w->IsExamInOrdersList(QStringLiteral("123")), found);
    }

    void cashBasisRestriction_data()
    {
        QTest::addColumn<QString>("dept");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("restricted");
        QTest::newRow("null counts as restricted") << "LB" << "CB1" << true;
        QTest::newRow("zero") << "LB" << "CB3" << true;
        QTest::newRow("unrestricted") << "LB" << "CB2" << false;
        QTest::newRow("x-ray master") << "XR" << "CB1" << false;
        QTest::newRow("other revenue") << "MI" << "OR1" << true;
        QTest::newRow("no master row") << "LB" << "NONE" << false;
        QTest::newRow("quote stays a value") << "LB" << "X' OR '1'='1" << false;
    }

    void cashBasisRestriction()
    {
        QFETCH(QString, dept);
        QFETCH(QString, code);
        QFETCH(bool, restricted);
        MessageRecorder messages;
        auto w = Open(dept);
        Fill(*w, 1, {code, QStringLiteral("NAME")});
        QCOMPARE(w->CheckCashBasisRestriction(dept, code), restricted);
        if (restricted) {
            QCOMPARE(messages.count(), 1);
            QCOMPARE(messages.last().text, QStringLiteral("Item/Exam is restricted for Cash Basis Patients! "));
            QCOMPARE(messages.last().title, QStringLiteral("Restricted"));
            QCOMPARE(messages.last().icon, int(core::vbExclamation));
            QCOMPARE(w->mshflexEntry->TextMatrix(1, 1), QString());
            QCOMPARE(w->mshflexEntry->TextMatrix(1, 2), QString());
        } else {
            QCOMPARE(messages.count(), 0);
            QCOMPARE(w->mshflexEntry->TextMatrix(1, 1), code);
        }
    }

    void theChartOpensTheWindowThroughTheRegistry()
    {
        requests::RegisterRequestWindows();
        QVERIFY(core::IsWindowAvailable(QStringLiteral("frmRequest")));
        core::RequestEntryCaption = QStringLiteral("Xray Request Entry");
        core::OrderDepartmentCode = QStringLiteral("XR");
        core::IsStatBypass = true;
        QString caption, dept, property;
        bool statBoxShown = true;
        testing::whenModal<frmRequest>([&](frmRequest *w) {
            caption = w->windowTitle();
            dept = w->txtDept->text();
            property = w->Department();
            w->mshflexEntry->setTextMatrix(1, 2, QStringLiteral("CHEST"));
            w->mshflexEntry->setCell(1, 6);
            statBoxShown = w->txtEntry->isVisible();
            w->cmdOption[1]->click();
        });
        QVERIFY(core::OpenWindow(QStringLiteral("frmRequest")));
        QCOMPARE(caption, QStringLiteral("Xray Request Entry"));
        QCOMPARE(dept, QStringLiteral("XR"));
        QCOMPARE(property, QStringLiteral("XR"));
        QVERIFY(!statBoxShown);
        core::IsStatBypass = false;
    }
};

QTEST_MAIN(tst_frmRequest)
#include "tst_frmrequest.moc"
