// Column sort of the report-style list view: typed comparisons that leave
// the cell texts as they were.

#include "support/TestSupport.h"
#include "ui/ListView.h"
#include "ui/modLVSort.h"

#include <QTest>

using ui::ListView;

namespace {
// One item per row: the item text, then the sub-items.
void fill(ListView &lv, const QList<QStringList> &rows)
{
    // Clearing first makes the rows passed in the whole content, so a second call on the same view
    // would not append to the rows of the first.
    lv.ClearListItems();
    // An empty row yields an empty item text, since value(0) falls back to an empty string, and a
    // one-cell row yields no sub-items.
    for (const QStringList &r : rows)
        lv.AddListItem(r.value(0), r.mid(1));
}

// Rows and columns count from 1 here, so the loop runs up to and including the item count. The
// list follows the view's current row order, which is how the tests observe a sort.
QStringList column(const ListView &lv, int col)
{
    QStringList out;
    for (int i = 1; i <= lv.ListItemCount(); ++i)
        out << lv.Cell(i, col);
    return out;
}
} // namespace

// QTest runs each private slot as a test and pairs sortsByType with sortsByType_data by name. Each
// test builds its own view, so no sort state passes between them.
class tst_ListView : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sortsByType_data()
    {
        // Names and types must match the QFETCH calls in sortsByType. In the rows below, order 0
        // is ascending and 1 descending; type 0 compares text, 1 numbers and 2 dates.
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<int>("order");
        QTest::addColumn<int>("type");
        QTest::addColumn<QStringList>("sorted");
        const QStringList numbers = {QStringLiteral("5"), QStringLiteral("100"), QStringLiteral("12.25")};
        QTest::newRow("numbers ascending") << numbers << 0 << 1
                                           << QStringList{QStringLiteral("5"), QStringLiteral("12.25"),
                                                          QStringLiteral("100")};
        QTest::newRow("numbers descending") << numbers << 1 << 1
                                            << QStringList{QStringLiteral("100"), QStringLiteral("12.25"),
                                                           QStringLiteral("5")};
        // The same cells as above in a different order: as text "100" precedes "12.25" because '0'
        // sorts before '2', and "5" comes last.
        QTest::newRow("numbers as text") << numbers << 0 << 0
                                         << QStringList{QStringLiteral("100"), QStringLiteral("12.25"),
                                                        QStringLiteral("5")};
        // An empty cell ranks as 0, so it lands between -2 and 3 and keeps its place ahead of the
        // "0" it ties with. The comma is a thousands separator: read only up to it, "1,250.50"
        // would be 1 and sort before 3.
        QTest::newRow("empty cells with the zeros")
            << QStringList{QStringLiteral("3"), QString(), QStringLiteral("-2"), QStringLiteral("0"),
                           QStringLiteral("1,250.50")}
            << 0 << 1
            << QStringList{QStringLiteral("-2"), QString(), QStringLiteral("0"), QStringLiteral("3"),
                           QStringLiteral("1,250.50")};
        // Text order would fail here twice: "04:09:00 PM" would precede "09:30:00 AM", and
        // "01/02/2027" would come first although its year is the latest. A date without a time is
        // accepted too.
        QTest::newRow("dates by date and time")
            << QStringList{QStringLiteral("12/14/2026 04:09:00 PM"), QStringLiteral("12/14/2026 09:30:00 AM"),
                           QStringLiteral("01/02/2027"), QStringLiteral("12/13/2026 11:59:59 PM")}
            << 0 << 2
            << QStringList{QStringLiteral("12/13/2026 11:59:59 PM"), QStringLiteral("12/14/2026 09:30:00 AM"),
                           QStringLiteral("12/14/2026 04:09:00 PM"), QStringLiteral("01/02/2027")};
        // Two date notations are mixed in one column, and an empty cell counts as earlier than any
        // date in it, so descending order puts it at the end.
        QTest::newRow("dates descending, empty last")
            << QStringList{QString(), QStringLiteral("2026-12-14 16:09:00"), QStringLiteral("12/15/2026")}
            << 1 << 2
            << QStringList{QStringLiteral("12/15/2026"), QStringLiteral("2026-12-14 16:09:00"), QString()};
        QTest::newRow("text ignores case")
            << QStringList{QStringLiteral("beta"), QStringLiteral("Alpha"), QStringLiteral("alpha2")} << 0 << 0
            << QStringList{QStringLiteral("Alpha"), QStringLiteral("alpha2"), QStringLiteral("beta")};
    }

    void sortsByType()
    {
        QFETCH(QStringList, cells);
        QFETCH(int, order);
        QFETCH(int, type);
        QFETCH(QStringList, sorted);
        // The same cells as item text (column 1) and as a sub-item (column 3);
        // column 2 tells the rows apart.
        for (int col : {1, 3}) {
            // A new view for each column keeps the sort state of the first pass out of the second.
            ListView lv;
            lv.AddColumnHeader(QStringLiteral("A"), 1200);
            lv.AddColumnHeader(QStringLiteral("Row"), 600);
            lv.AddColumnHeader(QStringLiteral("C"), 1200);
            QList<QStringList> rows;
            for (int i = 0; i < cells.size(); ++i) {
                // For column 3 the item texts are all "x", so sorting by the wrong column could
                // not produce the expected order.
                if (col == 1)
                    rows << QStringList{cells[i], QString::number(i)};
                else
                    rows << QStringList{QStringLiteral("x"), QString::number(i), cells[i]};
            }
            fill(lv, rows);
            QVERIFY(modLVSort::SortListView(&lv, qint16(col), order, type));
            QCOMPARE(column(lv, col), sorted);
            // The column argument counts from 1 but the stored key from 0: sorting column 3 leaves
            // a key of 2.
            QCOMPARE(lv.SortKey(), col - 1);
            QVERIFY(lv.Sorted());
        }
    }

    void orderOutsideZeroOneKeepsThePreviousOrder()
    {
        ListView lv;
        lv.AddColumnHeader(QStringLiteral("N"), 1200);
        fill(lv, {{QStringLiteral("1")}, {QStringLiteral("3")}, {QStringLiteral("2")}});
        QVERIFY(modLVSort::SortListView(&lv, 1, 1, 1));
        // Order 7 is accepted and the call still succeeds, but the descending order set by the
        // call before stays in force, giving 3, 2, 1.
        QVERIFY(modLVSort::SortListView(&lv, 1, 7, 1));
        QCOMPARE(lv.SortOrder(), 1);
        QCOMPARE(column(lv, 1), (QStringList{QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("1")}));
    }

    void otherTypesChangeNothing()
    {
        ListView lv;
        lv.AddColumnHeader(QStringLiteral("N"), 1200);
        fill(lv, {{QStringLiteral("b")}, {QStringLiteral("a")}});
        // Type 3 is outside the three handled types: the call reports success, yet "b" stays ahead
        // of "a" and the view is not marked as sorted.
        QVERIFY(modLVSort::SortListView(&lv, 1, 0, 3));
        QCOMPARE(column(lv, 1), (QStringList{QStringLiteral("b"), QStringLiteral("a")}));
        QVERIFY(!lv.Sorted());
    }

    void aTextInANumberColumnIsAnError()
    {
        // The recorder has to exist before the sort runs, so that the message raised by the
        // failing sort is captured.
        testing::MessageRecorder messages;
        ListView lv;
        lv.AddColumnHeader(QStringLiteral("N"), 1200);
        // "abc" sits between 2 and 1, so a sort that moved rows before failing would show up in
        // the final comparison.
        fill(lv, {{QStringLiteral("2")}, {QStringLiteral("abc")}, {QStringLiteral("1")}});
        QVERIFY(!modLVSort::SortListView(&lv, 1, 0, 1));
        QCOMPARE(messages.count(), 1);
        // The text is a heading line, then the error number 13, a tab and the error's description.
        QCOMPARE(messages.last().text, QStringLiteral("ERROR IN SORT ROUTINE:\n13\tType mismatch"));
        QCOMPARE(messages.last().buttons, int(core::vbOKOnly));
        QCOMPARE(column(lv, 1), (QStringList{QStringLiteral("2"), QStringLiteral("abc"), QStringLiteral("1")}));
    }
};

// Supplies main() and runs the slots. The moc include below it is needed because the Q_OBJECT
// class is declared in this source file.
QTEST_MAIN(tst_ListView)
#include "tst_listview.moc"
