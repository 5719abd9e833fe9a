// The grid behaviour later windows rely on: format strings, TextMatrix with
// the heading row 0, Rows and Cols, widths in twips, filling from a result,
// scrolling by TopRow, and the inert mouse-wheel routines.

#include "ui/FlexGrid.h"
#include "core/Twips.h"
#include "ui/modMouseWheel.h"

#include <QHeaderView>
#include <QSignalSpy>
#include <QTest>

#include <stdexcept>

using ui::FlexGrid;

// Checks a table widget addressed as a grid whose row 0 is the heading row, while the Qt model
// beneath counts data rows from 0: grid row 1 is item row 0. The tests fill a grid by format
// string, by single cells or from a Recordset, then read it back through the grid's own calls and
// through Qt's, which catches a slip between the two numberings. Column widths go in and out as
// twips but are held in whole pixels. Scrolling and point checks need windows that are really on
// screen, so those tests wait for exposure first.
class tst_FlexGrid : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void formatStringSetsColumnsHeadingsAndAlignment()
    {
        FlexGrid g;
        g.setFormatString(QStringLiteral("<Name|^Code|>Amount|Plain"));
        // Each "|" starts a new column, so three of them make four. A leading "<", "^" or ">" sets
        // the alignment and is not part of the heading text.
        QCOMPARE(g.Cols(), 4);
        QCOMPARE(g.TextMatrix(0, 0), QStringLiteral("Name"));
        QCOMPARE(g.TextMatrix(0, 1), QStringLiteral("Code"));
        QCOMPARE(g.TextMatrix(0, 2), QStringLiteral("Amount"));
        QCOMPARE(g.TextMatrix(0, 3), QStringLiteral("Plain"));
        QCOMPARE(g.ColAlignment(0) & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
        QCOMPARE(g.ColAlignment(1) & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        QCOMPARE(g.ColAlignment(2) & Qt::AlignHorizontal_Mask, Qt::AlignRight);
        g.setRows(3);
        g.setTextMatrix(2, 2, QStringLiteral("12.50"));
        // A cell filled after the format string takes its column's alignment. Grid row 2 is item
        // row 1.
        QCOMPARE(Qt::Alignment(g.item(1, 2)->textAlignment()) & Qt::AlignHorizontal_Mask, Qt::AlignRight);
        // Blanks inside the headings stay.
        g.setFormatString(QStringLiteral(" | Employee Code | Employee Name | Position "));
        QCOMPARE(g.Cols(), 4);
        QCOMPARE(g.TextMatrix(0, 1), QStringLiteral(" Employee Code "));
        QCOMPARE(g.TextMatrix(0, 3), QStringLiteral(" Position "));
        // Row headings after ";".
        FlexGrid r;
        r.setFormatString(QStringLiteral("|A|B;|first|second"));
        // The part after ";" is split at "|" as well: an empty field for the heading row, then
        // "first" and "second", three rows in all.
        QCOMPARE(r.Rows(), 3);
        QCOMPARE(r.TextMatrix(1, 0), QStringLiteral("first"));
        QCOMPARE(r.TextMatrix(2, 0), QStringLiteral("second"));
    }

    void rowsColsAndTextMatrix()
    {
        FlexGrid g;
        QCOMPARE(g.Rows(), 2);  // a heading row and one empty row, as the control starts
        QCOMPARE(g.Cols(), 2);
        QCOMPARE(g.Row(), 1);
        QCOMPARE(g.Col(), 1);
        g.setCols(3);
        g.setRows(4);
        g.setTextMatrix(0, 1, QStringLiteral("Head"));
        g.setTextMatrix(3, 2, QStringLiteral("last"));
        QCOMPARE(g.TextMatrix(0, 1), QStringLiteral("Head"));
        QCOMPARE(g.TextMatrix(3, 2), QStringLiteral("last"));
        QCOMPARE(g.TextMatrix(2, 2), QString());
        // Reading outside the grid gives an empty text, while writing there throws. With four rows
        // the valid ones are 0 to 3, so row 4 is the first to fail.
        QCOMPARE(g.TextMatrix(9, 9), QString());
        QVERIFY_THROWS_EXCEPTION(std::out_of_range, g.setTextMatrix(4, 0, QStringLiteral("x")));
        // The fixed column is not selectable; data cells are.
        QVERIFY(!(g.item(0, 0) ? g.item(0, 0)->flags() & Qt::ItemIsSelectable : Qt::ItemFlags()));
        g.setTextMatrix(1, 0, QStringLiteral("fixed"));
        QVERIFY(!(g.item(0, 0)->flags() & Qt::ItemIsSelectable));
        g.setTextMatrix(1, 1, QStringLiteral("data"));
        QVERIFY(g.item(0, 1)->flags() & Qt::ItemIsSelectable);

        // Fewer rows drop the last ones; one row leaves only the headings.
        g.setRows(2);
        QCOMPARE(g.TextMatrix(3, 2), QString());
        g.setRows(1);
        QCOMPARE(g.Rows(), 1);
        // With no data row left, the current row falls back to the heading row.
        QCOMPARE(g.Row(), 0);
        QCOMPARE(g.TextMatrix(0, 1), QStringLiteral("Head"));
        g.setRows(0);
        // The heading row cannot be taken away, so a count of 0 still leaves 1.
        QCOMPARE(g.Rows(), 1);

        // Tabs part the columns, and the leading tab leaves the fixed column 0 empty.
        g.AddItem(QStringLiteral("\tA\tB"));
        // Given a row, AddItem inserts there: "Z" takes row 1 and pushes the "A", "B" line down to
        // row 2.
        g.AddItem(QStringLiteral("\tZ"), 1);
        QCOMPARE(g.Rows(), 3);
        QCOMPARE(g.TextMatrix(1, 1), QStringLiteral("Z"));
        QCOMPARE(g.TextMatrix(2, 2), QStringLiteral("B"));
        g.RemoveItem(1);
        QCOMPARE(g.TextMatrix(1, 1), QStringLiteral("A"));

        g.setCellBackColor(1, 2, Qt::red);
        g.setCellForeColor(0, 1, Qt::blue);
        QCOMPARE(g.CellBackColor(1, 2), QColor(Qt::red));
        QCOMPARE(g.CellForeColor(0, 1), QColor(Qt::blue));
        QPixmap pic(8, 8);
        pic.fill(Qt::green);
        g.setCellPicture(1, 1, pic);
        QVERIFY(!g.CellPicture(1, 1).isNull());

        g.Clear();
        // Clear empties the texts, headings, colours and pictures, but the grid still has its 2
        // rows and 3 columns.
        QCOMPARE(g.Rows(), 2);
        QCOMPARE(g.Cols(), 3);
        QCOMPARE(g.TextMatrix(1, 1), QString());
        QCOMPARE(g.TextMatrix(0, 1), QString());
        QVERIFY(!g.CellBackColor(1, 2).isValid());
        QVERIFY(g.CellPicture(1, 1).isNull());
        // An empty heading never shows the table's column numbers.
        QCOMPARE(g.model()->headerData(1, Qt::Horizontal).toString(), QString());
    }

    void widthsInTwips()
    {
        // One pixel is 15 twips, so 1440 / 15 = 96.
        QCOMPARE(core::Px(1440), 96);
        QCOMPARE(core::Px(15), 1);
        QCOMPARE(core::Twips(96), 1440);
        FlexGrid g;
        g.setCols(3);
        g.setColWidth(1, 1200);
        g.setColWidth(2, 80);
        QCOMPARE(g.ColWidth(1), 1200);
        QCOMPARE(g.columnWidth(1), 80);
        QCOMPARE(g.ColWidth(2), 75);  // 80 twips round to 5 pixels
        // A width of 0 hides the column, and any later width must show it again, not just store
        // the number.
        g.setColWidth(0, 0);
        QCOMPARE(g.ColWidth(0), 0);
        QVERIFY(g.isColumnHidden(0));
        g.setColWidth(0, 300);
        QVERIFY(!g.isColumnHidden(0));
        QCOMPARE(g.ColWidth(0), 300);
    }

    // A given width is a minimum: a heading or a date and time is never cut;
    // a column of a few pixels, hidden on purpose, stays so.
    void widthsGrowToHeadingsAndDateTimes()
    {
        FlexGrid g;
        g.setCols(4);
        g.setRows(2);
        g.setTextMatrix(0, 1, QStringLiteral("REQUESTED BY"));
        g.setColWidth(1, 300);
        // 300 twips are only 20 pixels, too narrow for this heading, so the column takes the width
        // the text needs.
        QCOMPARE(g.ColWidth(1), g.FitWidth(QStringLiteral("REQUESTED BY")));
        g.setColWidth(2, 15);
        g.setTextMatrix(0, 2, QStringLiteral("AMOUNT"));
        // 15 twips are 1 pixel, which counts as hidden on purpose, so the heading set afterwards
        // does not widen the column.
        QCOMPARE(g.ColWidth(2), 15);
        g.setColWidth(3, 900);
        // Here the width comes first and the text second, the other way round from column 1: both
        // orders must lead to the fitting width.
        g.setTextMatrix(1, 3, QStringLiteral("12/16/2026 10:30:00 PM"));
        QCOMPARE(g.ColWidth(3), g.FitWidth(QStringLiteral("12/16/2026 10:30:00 PM")));
        g.setTextMatrix(0, 1, QStringLiteral("BY"));
        QVERIFY(g.ColWidth(1) > 300);  // never narrower than it grew
    }

    void fillsFromAResult()
    {
        const core::Recordset rs(
            {QStringLiteral("code"), QStringLiteral("name"), QStringLiteral("born")},
            {{QStringLiteral("N01"), QStringLiteral("REYES"), QDateTime(QDate(2026, 12, 14), QTime(16, 9))},
             {QStringLiteral("N02"), QVariant(), QDateTime(QDate(2026, 1, 2), QTime(0, 0))}});
        FlexGrid g;
        g.setFormatString(QStringLiteral("|Code|Name|Born"));
        // Field 0 of the result goes to grid column 1, as column 0 is the fixed one. Three fields
        // make 4 columns, and two records plus the heading row make 3 rows.
        g.setDataSource(rs, FlexGrid::Headings::Keep);
        QCOMPARE(g.Cols(), 4);
        QCOMPARE(g.Rows(), 3);
        QCOMPARE(g.TextMatrix(0, 1), QStringLiteral("Code"));
        QCOMPARE(g.TextMatrix(1, 1), QStringLiteral("N01"));
        // The null name of the second record shows as an empty text.
        QCOMPARE(g.TextMatrix(2, 2), QString());
        // A date with a time is shown on the 12-hour clock, 16:09 as 04:09 PM; at midnight the
        // time is left out, as the second record shows.
        QCOMPARE(g.TextMatrix(1, 3), QStringLiteral("12/14/2026 04:09:00 PM"));
        QCOMPARE(g.TextMatrix(2, 3), QStringLiteral("01/02/2026"));
        QCOMPARE(g.Row(), 1);

        // Without Headings::Keep the field names replace the headings, so "Code" becomes "code".
        g.setDataSource(rs);
        QCOMPARE(g.TextMatrix(0, 1), QStringLiteral("code"));
        QCOMPARE(g.TextMatrix(0, 3), QStringLiteral("born"));

        // An empty result leaves one empty row.
        g.setDataSource(core::Recordset({QStringLiteral("code")}, {}));
        QCOMPARE(g.Rows(), 2);
        QCOMPARE(g.Cols(), 2);
        QCOMPARE(g.TextMatrix(1, 1), QString());
    }

    void textsFilledWithoutRedrawReachTheViewOnce()
    {
        FlexGrid g;
        g.setCols(3);
        g.setRows(4);
        QSignalSpy changes(g.model(), &QAbstractItemModel::dataChanged);
        g.setRedraw(false);
        g.setTextMatrix(0, 1, QStringLiteral("Heading"));
        // The count is taken after the heading is written, so whatever that write reports is left
        // out of the comparisons below.
        const int headingChanges = int(changes.count());
        for (int r = 1; r < 4; ++r) {
            for (int c = 0; c < 3; ++c)
                g.setTextMatrix(r, c, QStringLiteral("%1-%2").arg(r).arg(c));
        }
        g.setTextMatrix(2, 1, QStringLiteral("again"));
        // Nothing reached the view cell by cell, yet the cells hold their texts.
        QCOMPARE(int(changes.count()), headingChanges);
        QCOMPARE(g.TextMatrix(3, 2), QStringLiteral("3-2"));
        // The model must give the latest text even while the view has not been told; grid row 2 is
        // model row 1.
        QCOMPARE(g.model()->data(g.model()->index(1, 1)).toString(), QStringLiteral("again"));

        // Redraw back on: one change over every cell.
        g.setRedraw(true);
        QCOMPARE(int(changes.count()), headingChanges + 1);
        const QList<QVariant> all = changes.last();
        QCOMPARE(all.at(0).toModelIndex(), g.model()->index(0, 0));
        // Four grid rows are three model rows, so the last cell of the reported range is (2, 2).
        QCOMPARE(all.at(1).toModelIndex(), g.model()->index(2, 2));
        // Signals left blocked on the model would keep every later change from the view.
        QVERIFY(!g.model()->signalsBlocked());

        // With the redraw on, a cell's change is told at once.
        g.setTextMatrix(1, 2, QStringLiteral("now"));
        QCOMPARE(int(changes.count()), headingChanges + 2);
        // Turning it on again with nothing filled meanwhile tells nothing.
        g.setRedraw(false);
        g.setRedraw(true);
        QCOMPARE(int(changes.count()), headingChanges + 2);
    }

    void topRowAndWheel()
    {
        FlexGrid g;
        g.resize(300, 200);
        g.setRows(51);
        for (int r = 1; r < 51; ++r)
            g.setTextMatrix(r, 1, QString::number(r));
        g.show();
        QVERIFY(QTest::qWaitForWindowExposed(&g));
        QCOMPARE(g.TopRow(), 1);
        QVERIFY(g.RowIsVisible(1));
        QVERIFY(!g.RowIsVisible(50));
        // Setting the top row really scrolls: row 10 comes to the top and row 1 leaves the view.
        g.setTopRow(10);
        QCOMPARE(g.TopRow(), 10);
        QVERIFY(!g.RowIsVisible(1));

        g.setTopRow(1);
        // A positive delta scrolls up, and at row 1 there is nowhere to go. One notch is 120, and
        // each notch moves the grid by one row.
        modMouseWheel::ScrollGridByWheel(&g, 0, 120, 0, 0);
        QCOMPARE(g.TopRow(), 1);
        modMouseWheel::ScrollGridByWheel(&g, 0, -120, 0, 0);
        QCOMPARE(g.TopRow(), 2);
        modMouseWheel::ScrollGridByWheel(&g, 0, 120, 0, 0);
        QCOMPARE(g.TopRow(), 1);

        // A grid that shows a single row does not move.
        FlexGrid one;
        one.setRows(10);
        one.show();
        // The height is the header, one row and the frame at top and bottom, so exactly one data
        // row fits.
        one.resize(200, one.horizontalHeader()->height() + one.rowHeight(0) + 2 * one.frameWidth());
        QVERIFY(QTest::qWaitForWindowExposed(&one));
        // The new size may reach the viewport only after events have run, so this waits before the
        // wheel is tried.
        QTRY_VERIFY(!one.RowIsVisible(2));
        modMouseWheel::ScrollGridByWheel(&one, 0, -120, 0, 0);
        QCOMPARE(one.TopRow(), 1);
    }

    void pointInWindowAndHooks()
    {
        QWidget w;
        w.setGeometry(100, 100, 50, 40);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QPoint tl = w.mapToGlobal(QPoint(0, 0));
        // The right and bottom edges are left + width and top + height, one past the last pixel
        // inside. They still count as in the window: with a width of 50, l + 50 is in and l + 51
        // is out.
        const int l = tl.x(), t = tl.y(), r = l + w.width(), b = t + w.height();
        QVERIFY(modMouseWheel::IsPointInWindow(&w, l, t));
        QVERIFY(modMouseWheel::IsPointInWindow(&w, r, t));
        QVERIFY(modMouseWheel::IsPointInWindow(&w, l, b));
        QVERIFY(modMouseWheel::IsPointInWindow(&w, r, b));
        QVERIFY(!modMouseWheel::IsPointInWindow(&w, l - 1, t));
        QVERIFY(!modMouseWheel::IsPointInWindow(&w, r + 1, t));
        QVERIFY(!modMouseWheel::IsPointInWindow(&w, l, t - 1));
        QVERIFY(!modMouseWheel::IsPointInWindow(&w, l, b + 1));

        modMouseWheel::HookMouseWheel(&w);
        // Hooking must leave no PrevWndProc property on the widget; an invalid QVariant means that
        // it is not set.
        QVERIFY(!w.property("PrevWndProc").isValid());
        modMouseWheel::UnhookMouseWheel(&w);
        QVERIFY(!w.property("PrevWndProc").isValid());
        // The property is set by hand here to show that unhooking removes it even when
        // HookMouseWheel did not put it there.
        w.setProperty("PrevWndProc", 42);
        modMouseWheel::UnhookMouseWheel(&w);
        QVERIFY(!w.property("PrevWndProc").isValid());
    }
};

QTEST_MAIN(tst_FlexGrid)
#include "tst_flexgrid.moc"
