// The grid entry editor and the grid's cell events it runs on, without any
// window's rules: a small fixture policy (thirty fixed rows, the box follows
// its cell when the grid scrolls, Enter stores the text) shows that every
// rule comes from the policy.

#include "core/Twips.h"
#include "support/NurseActions.h"
#include "support/TestSupport.h"
#include "ui/FlexGrid.h"
#include "ui/GridEntryEditor.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

using ui::EntryPolicy;
using ui::FlexGrid;
using ui::GridEntryEditor;

namespace {

// A window with a grid of five columns and thirty data rows.
struct Fixture {
    QWidget window;
    QWidget *frame = nullptr;
    FlexGrid *grid = nullptr;
    QLabel *prompt = nullptr;
    GridEntryEditor *editor = nullptr;

    explicit Fixture(EntryPolicy policy)
    {
        window.resize(600, 400);
        frame = new QWidget(&window);
        frame->setGeometry(10, 10, 560, 300);
        grid = new FlexGrid(frame);
        grid->setGeometry(5, 5, 300, 200);
        grid->setFormatString(QStringLiteral(" |<A|<B|<C|<D"));
        grid->setRows(31);
        for (int c = 1; c < 5; ++c)
            grid->setColWidth(c, 1500);
        prompt = new QLabel(&window);
        prompt->setGeometry(10, 320, 500, 30);
        editor = new GridEntryEditor(grid, prompt, std::move(policy), &window);
        editor->Start();
        window.show();
        editor->Activate();
    }
};

EntryPolicy FixturePolicy()
{
    EntryPolicy p;
    p.lastServedColumn = 4;
    p.columns = {
        ui::EntryColumn{0, ui::KeyFilter::None, ui::PromptMode::Keep, {}},
        ui::EntryColumn{5, ui::KeyFilter::None, ui::PromptMode::Text, QStringLiteral("first")},
        ui::EntryColumn{0, ui::KeyFilter::Numeric, ui::PromptMode::Keep, {}},
        ui::EntryColumn{0, ui::KeyFilter::AllUppers, ui::PromptMode::Clear, {}},
        ui::EntryColumn{0, ui::KeyFilter::None, ui::PromptMode::Text, QStringLiteral("last"),
                        [](GridEntryEditor &e, int row, int col, const QString &text) {
                            if (text == QLatin1String("no"))
                                return ui::EnterResult::Stop;
                            e.Grid()->setTextMatrix(row, col, text.toUpper());
                            return ui::EnterResult::Done;
                        }},
    };
    p.exemptSize = 4;
    p.exemptConsulted = 4;
    p.exemptAtLoad = {0, 3};
    p.requiredColumns = {1};
    p.fixedRows = 30;
    p.numbering = ui::RowNumbering::RowIndex;
    p.scroll = ui::ScrollMode::Follow;
    p.leaveAddRowBelowColumn = 5;
    p.onEnter = [](GridEntryEditor &e, int row, int col, const QString &text) {
        e.Grid()->setTextMatrix(row, col, text);
        return ui::EnterResult::Done;
    };
    return p;
}

QRect cellRect(FlexGrid *g, int row, int col)
{
    QRect r = g->visualRect(g->model()->index(row - 1, col));
    r.moveTopLeft(g->viewport()->mapTo(g->parentWidget(), r.topLeft()));
    return r;
}

} // namespace

class tst_GridEntryEditor : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void oneMoveFiresOneLeaveThenOneEnter()
    {
        QWidget host;
        FlexGrid g(&host);
        g.setCols(4);
        g.setRows(6);
        g.setCell(1, 1);
        QStringList events;
        connect(&g, &FlexGrid::LeaveCell, &g, [&] {
            events << QStringLiteral("leave %1,%2").arg(g.Row()).arg(g.Col());
            // A handler that adds a row and moves the cell itself fires nothing more.
            g.setRows(g.Rows() + 1);
            if (g.Row() == 2)
                g.setCell(4, 3);
        });
        connect(&g, &FlexGrid::EnterCell, &g,
                [&] { events << QStringLiteral("enter %1,%2").arg(g.Row()).arg(g.Col()); });

        g.setCell(2, 2);  // by code
        QCOMPARE(events, QStringList({QStringLiteral("leave 1,1"), QStringLiteral("enter 2,2")}));
        events.clear();
        g.setCell(2, 2);  // no move
        QVERIFY(events.isEmpty());
        QTest::keyClick(&g, Qt::Key_Right);  // by the user; the leave handler moves on to (4, 3)
        QCOMPARE(events, QStringList({QStringLiteral("leave 2,2"), QStringLiteral("enter 4,3")}));
        QCOMPARE(g.Row(), 4);
        events.clear();
        // Taking out the current row moves nothing of the user's or the window's.
        g.RemoveItem(4);
        QVERIFY(events.isEmpty());
    }

    void scrollIsTheUsersNotTheMoveToAHiddenRow()
    {
        QWidget host;
        FlexGrid g(&host);
        g.setGeometry(0, 0, 200, 120);
        g.setCols(3);
        g.setRows(40);
        host.show();
        QSignalSpy scrolls(&g, &FlexGrid::Scroll);
        g.setCell(35, 1);  // shows row 35: the grid scrolls for the move
        QCOMPARE(scrolls.count(), 0);
        g.verticalScrollBar()->setValue(2);
        QCOMPARE(scrolls.count(), 1);
    }

    void fixturePolicyRulesComeFromThePolicy()
    {
        Fixture f(FixturePolicy());
        QLineEdit *box = f.editor->txtEntry;
        QCOMPARE(box->objectName(), QStringLiteral("txtEntry"));
        QVERIFY(f.editor->BoxVisible());
        QCOMPARE(f.prompt->text(), QStringLiteral("first"));
        // Geometry: the cell's rectangle moved 25 twips in, 20 twips narrower.
        const QRect cell = cellRect(f.grid, 1, 1);
        QCOMPARE(box->geometry().topLeft(), cell.topLeft() + QPoint(core::Px(25), core::Px(25)));
        QCOMPARE(box->width(), core::Px(f.grid->ColWidth(1) - 20));

        // Column 3 is exempt: Enter in column 2 skips it, and column 3 shows no box.
        testing::type(box, QStringLiteral("ab"));
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(f.grid->TextMatrix(1, 1), QStringLiteral("ab"));
        QCOMPARE(f.grid->Col(), 2);
        testing::type(box, QStringLiteral("4x5"));
        QCOMPARE(box->text(), QStringLiteral("45"));
        QCOMPARE(f.prompt->text(), QStringLiteral("first"));  // column 2 keeps the prompt
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(f.grid->Col(), 4);
        QCOMPARE(f.prompt->text(), QStringLiteral("last"));
        // Column 4 has a handler of its own: a refusal stops Enter where it is.
        testing::type(box, QStringLiteral("no"));
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(f.grid->Col(), 4);
        QCOMPARE(f.grid->TextMatrix(1, 4), QString());
        box->setText(QStringLiteral("yes"));
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(f.grid->TextMatrix(1, 4), QStringLiteral("YES"));
        QCOMPARE(f.grid->Row(), 2);
        QCOMPARE(f.grid->Col(), 1);
        f.grid->setCell(1, 3);
        QVERIFY(!f.editor->BoxVisible());

        // Thirty fixed rows: a complete row adds none, and Enter in the last
        // served column of the last row stays on that row.
        QCOMPARE(f.grid->Rows(), 31);
        f.grid->setCell(30, 4);
        QTest::keyClick(f.editor->txtEntry, Qt::Key_Return);
        QCOMPARE(f.grid->Rows(), 31);
        QCOMPARE(f.grid->Row(), 30);
        QCOMPARE(f.grid->Col(), 1);

        // The box follows its cell when the grid scrolls.
        f.grid->setCell(12, 1);
        f.grid->verticalScrollBar()->setValue(5);
        QVERIFY(f.editor->BoxVisible());
        QCOMPARE(box->geometry().topLeft(), cellRect(f.grid, 12, 1).topLeft() + QPoint(core::Px(25), core::Px(25)));
        QCOMPARE(f.grid->Col(), 1);
    }

    // A prompt that follows the box names the column the box stands on, also
    // when code moved it there and its text stayed what it was.
    void promptFollowsTheBoxMovedByCode()
    {
        EntryPolicy p = FixturePolicy();
        p.promptOnChange = true;
        p.promptOnPlace = false;
        Fixture f(std::move(p));
        f.prompt->setText(QStringLiteral("the window's own"));
        f.grid->setCell(1, 4);
        QCOMPARE(f.prompt->text(), QStringLiteral("last"));
        f.grid->setCell(2, 1);
        QCOMPARE(f.prompt->text(), QStringLiteral("first"));
        f.grid->setCell(2, 2);  // a column that keeps the prompt
        QCOMPARE(f.prompt->text(), QStringLiteral("first"));
        // Over an exempt cell the box is hidden and names no column, whatever its text does.
        f.grid->setCell(2, 4);
        f.grid->setCell(2, 3);
        QVERIFY(!f.editor->BoxVisible());
        f.editor->txtEntry->setText(QStringLiteral("typed"));
        QCOMPARE(f.prompt->text(), QStringLiteral("last"));
    }

    void windowDecidesWhereEnterEndsAndWhetherUpOrDownMoves()
    {
        EntryPolicy p = FixturePolicy();
        p.exemptAtLoad = {0};
        // The line ends in column 2 of an odd row; otherwise Enter goes no further than column 3.
        p.enterEndsLine = [](const GridEntryEditor &, int row, int col) { return col == 2 && row % 2 == 1; };
        p.enterLimitColumn = 3;
        // Up and Down only between rows whose column 1 holds text.
        p.rowMoveAllowed = [](const GridEntryEditor &e, int, int, int target) {
            return target >= 1 && target < e.Grid()->Rows() && !e.Grid()->TextMatrix(target, 1).isEmpty();
        };
        Fixture f(std::move(p));
        QLineEdit *box = f.editor->txtEntry;
        const auto place = [&] { return QPoint(f.grid->Row(), f.grid->Col()); };
        box->setText(QStringLiteral("a"));
        QTest::keyClick(box, Qt::Key_Return);
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(place(), QPoint(2, 1));  // ended in column 2 of row 1
        box->setText(QStringLiteral("b"));
        QTest::keyClick(box, Qt::Key_Return);
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(place(), QPoint(2, 3));
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(place(), QPoint(2, 3));  // nothing open up to column 3: the cell stays
        // Refused moves leave the box and its text alone.
        box->setText(QStringLiteral("typed"));
        QTest::keyClick(box, Qt::Key_Down);
        QCOMPARE(place(), QPoint(2, 3));
        QCOMPARE(box->text(), QStringLiteral("typed"));
        QTest::keyClick(box, Qt::Key_Up);
        QCOMPARE(place(), QPoint(1, 3));
        QCOMPARE(box->text(), f.grid->TextMatrix(1, 3));
    }

    // Numbering every row: none until the first append, then "1".."n" in every
    // row, stale numbers rewritten. The editor scrolls the appended row into
    // view itself, which neither hides the box nor moves its cell; and the
    // window may say where Enter goes instead of the next open column.
    void everyRowNumberingAndTheWindowsEnterColumn()
    {
        EntryPolicy p = FixturePolicy();
        p.fixedRows = 0;
        p.numbering = ui::RowNumbering::EveryRow;
        p.scroll = ui::ScrollMode::HideAndColumnZero;
        p.exemptAtLoad = {0};
        p.enterNextColumn = [](const GridEntryEditor &, int, int col) { return col == 1 ? 3 : col; };
        Fixture f(std::move(p));
        f.grid->setRows(2);
        f.grid->setCell(1, 1);
        QLineEdit *box = f.editor->txtEntry;
        const auto place = [&] { return QPoint(f.grid->Row(), f.grid->Col()); };
        QCOMPARE(f.grid->TextMatrix(1, 0), QString());
        testing::type(box, QStringLiteral("a"));
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(f.grid->Rows(), 3);
        QCOMPARE(f.grid->TextMatrix(1, 0), QStringLiteral("1"));
        QCOMPARE(f.grid->TextMatrix(2, 0), QStringLiteral("2"));
        QCOMPARE(place(), QPoint(1, 3));
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(place(), QPoint(1, 3));  // the window's answer: the cell stays
        f.grid->setCell(1, 4);
        box->setText(QStringLiteral("b"));
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(place(), QPoint(2, 1));  // the line still ends in the last served column

        f.grid->setRows(20);
        for (int r = 1; r < 20; ++r) {
            f.grid->setTextMatrix(r, 0, QStringLiteral("x"));
            f.grid->setTextMatrix(r, 1, QStringLiteral("d"));
        }
        f.grid->setCell(19, 4);
        QVERIFY(!f.grid->RowIsVisible(1));
        box->setText(QStringLiteral("z"));
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(f.grid->Rows(), 21);
        for (int r = 1; r <= 20; ++r)
            QCOMPARE(f.grid->TextMatrix(r, 0), QString::number(r));
        QVERIFY(f.grid->RowIsVisible(20));
        QCOMPARE(place(), QPoint(20, 1));
        QVERIFY(f.editor->BoxVisible());
        QCOMPARE(box->geometry().topLeft(), cellRect(f.grid, 20, 1).topLeft() + QPoint(core::Px(25), core::Px(25)));

        // The window's own call: the grid scrolls, the box and its text stay.
        f.grid->setTextMatrix(20, 1, QStringLiteral("e"));
        box->setText(QStringLiteral("typed"));
        const int top = f.grid->TopRow();
        f.editor->AddRow(20);
        QCOMPARE(f.grid->Rows(), 22);
        QCOMPARE(f.grid->TextMatrix(21, 0), QStringLiteral("21"));
        QVERIFY(f.grid->TopRow() > top);
        QCOMPARE(place(), QPoint(20, 1));
        QVERIFY(f.editor->BoxVisible());
        QCOMPARE(box->text(), QStringLiteral("typed"));
    }

    void typedLengthLimitAndPaste_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("cellText");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("box");
        QTest::newRow("limit cuts a paste") << 1 << QString() << QStringLiteral("abcdefgh") << QStringLiteral("abcde");
        QTest::newRow("numeric paste") << 2 << QString() << QStringLiteral("1a2-3 .4") << QStringLiteral("123.4");
        QTest::newRow("upper-cased, no apostrophe") << 3 << QString() << QStringLiteral("o'brien")
                                                    << QStringLiteral("OBRIEN");
        // A stored text longer than the limit is shown whole; a paste adds nothing.
        QTest::newRow("stored text kept whole") << 1 << QStringLiteral("1234567") << QStringLiteral("x")
                                                << QStringLiteral("1234567");
    }

    void typedLengthLimitAndPaste()
    {
        QFETCH(int, col);
        QFETCH(QString, cellText);
        QFETCH(QString, pasted);
        QFETCH(QString, box);
        EntryPolicy p = FixturePolicy();
        p.exemptAtLoad = {0};
        Fixture f(std::move(p));
        f.grid->setTextMatrix(2, 1, QStringLiteral("x"));
        f.grid->setTextMatrix(2, col, cellText);
        f.grid->setCell(2, col);
        QLineEdit *entry = f.editor->txtEntry;
        QVERIFY(f.editor->BoxVisible());
        QCOMPARE(entry->text(), cellText);
        entry->setCursorPosition(int(entry->text().size()));
        QApplication::clipboard()->setText(pasted);
        QTest::keyClick(entry, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(entry->text(), box);
    }

    // A column of decimal numbers: digits and one point, typed or pasted.
    void decimalColumnTakesOnePoint_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("box");
        QTest::addColumn<bool>("paste");
        QTest::newRow("minus dropped") << "-3" << "3" << false;
        QTest::newRow("letters dropped") << "abc" << "" << false;
        QTest::newRow("second point dropped") << "1.5.2" << "1.52" << false;
        QTest::newRow("no fraction bar") << "1/2" << "12" << false;
        QTest::newRow("pasted, one point") << "1.5.2" << "1.52" << true;
    }
    void decimalColumnTakesOnePoint()
    {
        QFETCH(QString, typed);
        QFETCH(QString, box);
        QFETCH(bool, paste);
        EntryPolicy p = FixturePolicy();
        p.columns[1].filter = ui::KeyFilter::Decimal;
        p.columns[1].maxLength = 0;
        Fixture f(std::move(p));
        QLineEdit *entry = f.editor->txtEntry;
        if (paste) {
            QApplication::clipboard()->setText(typed);
            QTest::keyClick(entry, Qt::Key_V, Qt::ControlModifier);
        } else {
            QTest::keyClicks(entry, typed);
        }
        QCOMPARE(entry->text(), box);
        // A point in the selected text may be typed over.
        entry->setText(QStringLiteral("2.5"));
        entry->selectAll();
        QTest::keyClicks(entry, QStringLiteral(".7"));
        QCOMPARE(entry->text(), QStringLiteral(".7"));
    }

    // Page Up and Page Down, asked for, move the cell a page and the box with
    // it; End from a column past the wrap goes to column 1 of the next row.
    void pageKeysAndEndToTheNextRow()
    {
        EntryPolicy p = FixturePolicy();
        p.exemptAtLoad = {0};
        p.navigationKeys = ui::NavAll | ui::NavPageUp | ui::NavPageDown;
        p.endWrapsAboveColumn = 2;
        Fixture f(std::move(p));
        QLineEdit *box = f.editor->txtEntry;
        QTest::keyClick(box, Qt::Key_PageDown);
        const int paged = f.grid->Row();
        QVERIFY(paged > 2);
        QCOMPARE(f.grid->Col(), 1);
        QVERIFY(f.editor->BoxVisible());
        QCOMPARE(box->geometry().topLeft(), cellRect(f.grid, paged, 1).topLeft() + QPoint(core::Px(25), core::Px(25)));
        QTest::keyClick(box, Qt::Key_PageUp);
        QCOMPARE(f.grid->Row(), 1);
        // End from column 1 moves right; from column 3 it ends the line.
        QTest::keyClick(box, Qt::Key_End);
        QCOMPARE(f.grid->Col(), 2);
        f.grid->setCell(1, 3);
        QTest::keyClick(box, Qt::Key_End);
        QCOMPARE(QPoint(f.grid->Row(), f.grid->Col()), QPoint(2, 1));
        f.grid->setCell(30, 4);
        QTest::keyClick(box, Qt::Key_End);
        QCOMPARE(QPoint(f.grid->Row(), f.grid->Col()), QPoint(30, 1));
        // Without asking, the page keys stay with the box.
        Fixture plain(FixturePolicy());
        QTest::keyClick(plain.editor->txtEntry, Qt::Key_PageDown);
        QCOMPARE(plain.grid->Row(), 1);
    }

    // An accepted Enter on the last row in view: the grid shows the next row
    // before the box is laid, so the box stands on the new current cell.
    void anAcceptedEnterBelowTheViewLaysTheBoxOnTheNewRow()
    {
        EntryPolicy p = FixturePolicy();
        p.enterEndsLine = [](const GridEntryEditor &, int, int col) { return col == 1; };
        Fixture f(std::move(p));
        int last = 1;
        while (last < 30 && f.grid->RowIsVisible(last + 1) &&
               cellRect(f.grid, last + 1, 1).bottom() < f.grid->viewport()->mapTo(f.frame, QPoint(0, f.grid->viewport()->height())).y())
            ++last;
        QVERIFY(last < 30);
        f.grid->setCell(last, 1);
        QTest::keyClicks(f.editor->txtEntry, QStringLiteral("a"));
        QTest::keyClick(f.editor->txtEntry, Qt::Key_Return);
        QCOMPARE(f.grid->Row(), last + 1);
        QVERIFY(f.editor->BoxVisible());
        QCOMPARE(f.editor->txtEntry->geometry().topLeft(),
                 cellRect(f.grid, last + 1, 1).topLeft() + QPoint(core::Px(25), core::Px(25)));
        QVERIFY(f.grid->viewport()->rect().contains(
            f.grid->viewport()->mapFrom(f.frame, f.editor->txtEntry->geometry().center())));
    }

    void errorsInAHookAreShownAndTheGridStays()
    {
        EntryPolicy p = FixturePolicy();
        p.errorSource = QStringLiteral("FrmFixture");
        p.beforeCellEntry = [](GridEntryEditor &, int row, int) {
            if (row == 3)
                throw std::runtime_error("broken hook");
            return true;
        };
        testing::MessageRecorder messages;
        Fixture f(std::move(p));
        f.grid->setCell(3, 1);
        QCOMPARE(messages.count(), 1);
        QVERIFY(messages.last().text.startsWith(QStringLiteral("broken hook")));
        QCOMPARE(f.grid->Row(), 3);
        f.grid->setCell(4, 1);
        QVERIFY(f.editor->BoxVisible());
    }
};

QTEST_MAIN(tst_GridEntryEditor)
#include "tst_gridentryeditor.moc"
