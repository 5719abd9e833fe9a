/*
 * Edits a FlexGrid through one line edit laid over the current cell, steered by an EntryPolicy of
 * settings and handlers. The grid's LeaveCell hides and clears the box and may add a row;
 * EnterCell loads the cell's text and places the box. Keys typed in the box are filtered or turned
 * into moves of the grid's current cell, which fire those two signals again. The typed text goes
 * to the policy's handlers: nothing here writes it to the grid, so text they don't store is lost
 * when the cell is left. Errors travel up as EntryError to runEvent, which logs and shows them.
 */
#include "ui/GridEntryEditor.h"

#include "core/Trim.h"
#include "core/Twips.h"
#include "core/modGlobals.h"
#include "ui/KeyPreview.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QClipboard>
#include <QDebug>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QScopedValueRollback>

#include <climits>

namespace ui {

namespace {

// F3 anywhere in the window, seen before its controls.
class WindowKeys : public QObject {
public:
    WindowKeys(QWidget *window, std::function<void()> f3, bool onlyWithoutFocus)
        : QObject(window), m_window(window), m_f3(std::move(f3)), m_onlyWithoutFocus(onlyWithoutFocus)
    {
        // An application filter sees the events of every window, so eventFilter must sort out its
        // own window's. Qt drops the filter when the window deletes this child.
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *w = qobject_cast<QWidget *>(watched);
        // isAncestorOf is false for the window itself, hence the separate test. A QWindow, which
        // also receives key presses, is no QWidget and fails the cast.
        if (!w || !m_window || (w != m_window && !m_window->isAncestorOf(w)))
            return false;
        if (static_cast<QKeyEvent *>(event)->key() != Qt::Key_F3)
            return false;
        // In this mode F3 counts only when it is sent to the window itself and no control in it
        // holds the focus.
        if (m_onlyWithoutFocus) {
            const QWidget *focus = QApplication::focusWidget();
            if (w != m_window || (focus && focus != m_window))
                return false;
        }
        m_f3();
        return true;
    }

private:
    QPointer<QWidget> m_window;
    std::function<void()> m_f3;
    bool m_onlyWithoutFocus = false;
};

// Gives the bit that eventFilter tests against the policy's navigationKeys. Return and the
// keypad's Enter share one bit; 0 means the key is no navigation key and goes on to the typing
// rules.
unsigned navigationFlag(int key)
{
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return NavEnter;
    case Qt::Key_Home:
        return NavHome;
    case Qt::Key_End:
        return NavEnd;
    case Qt::Key_Up:
        return NavUp;
    case Qt::Key_Down:
        return NavDown;
    case Qt::Key_Left:
        return NavLeft;
    case Qt::Key_Right:
        return NavRight;
    case Qt::Key_PageUp:
        return NavPageUp;
    case Qt::Key_PageDown:
        return NavPageDown;
    default:
        return 0;
    }
}

} // namespace

GridEntryEditor::GridEntryEditor(FlexGrid *grid, QLabel *prompt, EntryPolicy policy, QWidget *window)
    : QObject(grid), m_grid(grid), m_prompt(prompt), m_policy(std::move(policy)), m_window(window)
{
    // The box is made a sibling of the grid, so that it can lie over the cells without being
    // scrolled with them; without a parent there is no place for it.
    Q_ASSERT(grid && grid->parentWidget());
    // One slot at least. A slot holding 0 exempts column 0 only, so for the columns from 1 on it
    // is an empty slot.
    m_exempt = QVector<int>(qMax(m_policy.exemptSize, 1), 0);

    txtEntry = new QLineEdit(grid->parentWidget());
    txtEntry->setObjectName(QStringLiteral("txtEntry"));
    txtEntry->setFrame(false);
    txtEntry->setFont(m_policy.boxFont);
    QPalette pal = txtEntry->palette();
    pal.setColor(QPalette::Base, m_policy.boxColor);
    txtEntry->setPalette(pal);
    txtEntry->setAutoFillBackground(true);
    // Text reaches the box only through the column's filter: no drops, and
    // the menu's paste goes the filtered way.
    txtEntry->setAcceptDrops(false);
    txtEntry->setContextMenuPolicy(Qt::CustomContextMenu);
    txtEntry->hide();
    // The editor sees the box's events before the line edit handles them, which is what lets
    // eventFilter refuse or replace a key.
    txtEntry->installEventFilter(this);
    connect(txtEntry, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        QMenu *menu = txtEntry->createStandardContextMenu();
        for (QAction *a : menu->actions()) {
            if (a->objectName() == QLatin1String("edit-paste")) {
                // Cuts the action from the line edit's own paste, which would otherwise insert the
                // raw text beside the filtered one.
                a->disconnect();
                connect(a, &QAction::triggered, this, [this] {
                    runEvent(QStringLiteral("txtEntry"), [this] { PasteText(QApplication::clipboard()->text()); });
                });
            }
        }
        // exec returns only after the menu has closed and the chosen action has run, so the menu,
        // which belongs to the caller, can be deleted right after it.
        menu->exec(txtEntry->mapToGlobal(at));
        delete menu;
    });
    connect(txtEntry, &QLineEdit::textChanged, this, [this] {
        // Text that changes while the box is hidden, as when onLeaveCell clears it, leaves the
        // prompt alone.
        if (m_policy.promptOnChange && !txtEntry->isHidden())
            showPrompt(m_grid->Col());
    });

    connect(grid, &FlexGrid::LeaveCell, this, [this] {
        runEvent(QStringLiteral("MshFlexEntry"), [this] { onLeaveCell(); });
    });
    connect(grid, &FlexGrid::EnterCell, this, [this] {
        runEvent(QStringLiteral("MshFlexEntry"), [this] { EnterCurrentCell(); }, m_policy.quietCellEntryErrors);
    });
    // A click on the cell that is already current moves nothing and so fires no EnterCell; this
    // brings the box back there.
    connect(grid, &FlexGrid::Click, this, [this] {
        if (m_policy.clickEntersCell)
            runEvent(QStringLiteral("MshFlexEntry"), [this] { EnterCurrentCell(); }, m_policy.quietCellEntryErrors);
    });
    connect(grid, &FlexGrid::Scroll, this, [this] { runEvent(QStringLiteral("Scroll"), [this] { onScroll(); }); });

    if (window) {
        if (m_policy.windowKeyPreview)
            new KeyPreview(window);
        // The window owns the filter. onDeleteKey takes precedence over the plain row deletion,
        // and F3 is used up even when the policy sets neither. The last argument is negated: with
        // key preview on, F3 works whichever control has the focus.
        new WindowKeys(window, [this] {
            if (m_policy.onDeleteKey)
                runEvent(QStringLiteral("Form_KeyDown"), [this] { m_policy.onDeleteKey(*this); });
            else if (m_policy.deleteKey)
                runEvent(QStringLiteral("Form_KeyDown"), [this] { deleteCurrentRow(); });
        }, !m_policy.windowKeyPreview);
    }
}

// Names a routine for error reports: with errorSource "Orders", "AddRow" becomes "Orders_AddRow";
// without one the routine's name stands alone.
QString GridEntryEditor::source(const QString &routine) const
{
    return m_policy.errorSource.isEmpty() ? routine : m_policy.errorSource + QLatin1Char('_') + routine;
}

namespace {

// Passes an error up named after the routine it left (an inner name stays).
template <typename F>
auto raisedAs(const QString &source, F &&f) -> decltype(f())
{
    try {
        return f();
    } catch (const EntryError &) {
        // Must come before the general handler, or an outer routine would rename the error: one
        // raised in CompleteRow while AddRow runs keeps CompleteRow as its source.
        throw;
    } catch (const std::exception &e) {
        throw EntryError(QString::fromUtf8(e.what()), source);
    }
}

} // namespace

// Centres the window by the size it has at the call, so it must be sized before. An error from
// formLoad is logged and shown here and goes no further; the source parameter names only errors
// that carry no source of their own.
void CentreAndLoad(QWidget *window, const QString &source, const std::function<void()> &formLoad)
{
    if (QScreen *screen = QGuiApplication::primaryScreen())
        window->move(screen->availableGeometry().center() - window->rect().center());
    try {
        formLoad();
    } catch (const EntryError &e) {
        qDebug().noquote() << e.source() << e.what();
        modGlobals::ShowErrorMessage(e);
    } catch (const std::exception &e) {
        qDebug().noquote() << source << e.what();
        modGlobals::ShowErrorMessage(e);
    }
}

// The outermost frame of the signal and key handlers: Qt does not support exceptions thrown
// through its event delivery, so standard exceptions must end here. With quiet set the message is
// left out, but the error is still logged.
void GridEntryEditor::runEvent(const QString &routine, const std::function<void()> &work, bool quiet)
{
    try {
        work();
    } catch (const EntryError &e) {
        qDebug().noquote() << e.source() << e.what();
        if (!quiet)
            modGlobals::ShowErrorMessage(e);
    } catch (const std::exception &e) {
        qDebug().noquote() << source(routine) << e.what();
        if (!quiet)
            modGlobals::ShowErrorMessage(e);
    }
}

// Puts a column in an exemption slot, replacing what the slot held; an entry outside the slots is
// ignored. ExcemptCol consults only the first exemptConsulted slots.
void GridEntryEditor::setExempt(int entry, int column)
{
    if (entry >= 0 && entry < m_exempt.size())
        m_exempt[entry] = column;
}

void GridEntryEditor::Start()
{
    raisedAs(source(QStringLiteral("FormLoad")), [this] {
        // Exemptions are laid down before onLoad, so that the handler can change them with
        // setExempt; values beyond the number of slots are dropped.
        m_exempt.fill(0);
        for (int i = 0; i < m_policy.exemptAtLoad.size() && i < m_exempt.size(); ++i)
            m_exempt[i] = m_policy.exemptAtLoad.at(i);
        if (m_policy.onLoad)
            m_policy.onLoad(*this);
        txtEntry->clear();
        // Stands for the first data row, so the first row AddRow appends gets number 2.
        m_rowCounter = 1;
        // The heading row and one data row must exist before cell (1, 1) can become current.
        if (m_grid->Rows() < 2)
            m_grid->setRows(2);
        m_grid->setCell(1, 1);
        m_grid->setRowHeightMin(m_grid->RowHeight(1));
        // Done by hand because setCell fires no EnterCell when (1, 1) was already the current
        // cell.
        m_maxLength = MaxLength(1);
        PutTextBox(1, 1);
        if (BoxVisible())
            txtEntry->setFocus();
    });
}

void GridEntryEditor::Activate()
{
    if (m_activated)
        return;
    // Set before the handler runs, so that a second activation during it, for instance after a
    // message box closes, doesn't start it again.
    m_activated = true;
    if (m_policy.onActivate)
        m_policy.onActivate(*this);
}

// Gives 0 for a column the policy doesn't describe; the typing and pasting code takes 0 as no
// limit.
int GridEntryEditor::MaxLength(int col) const
{
    return col >= 0 && col < m_policy.columns.size() ? m_policy.columns.at(col).maxLength : 0;
}

// Tells whether the box has been shown, even if its window is not on the screen yet. isVisible
// would be false then, and Start would not give the box the focus.
bool GridEntryEditor::BoxVisible() const { return !txtEntry->isHidden(); }

// Tells whether the column is skipped by the entry. rowWithoutExempt is asked about the grid's
// current row, whatever row the caller is working on. With slots 3, 0, 5 and exemptConsulted 2,
// column 3 is exempt and column 5 is not.
bool GridEntryEditor::ExcemptCol(int col) const
{
    return raisedAs(source(QStringLiteral("ExcemptCol")), [&] {
        if (m_policy.rowWithoutExempt && m_policy.rowWithoutExempt(*this, m_grid->Row()))
            return false;
        const int n = qMin(m_policy.exemptConsulted, int(m_exempt.size()));
        for (int i = 0; i < n; ++i) {
            if (m_exempt.at(i) == col)
                return true;
        }
        return false;
    });
}

// A prerequisite closes the columns to the right of blocksAbove while its own column is empty in
// that row. With column 2 and blocksAbove 2, an empty column 2 blocks column 3 onwards but can
// itself still be filled in.
bool GridEntryEditor::blocked(int col, int row) const
{
    for (const Prerequisite &p : m_policy.prerequisites) {
        if (col <= p.blocksAbove)
            continue;
        const QString text = m_grid->TextMatrix(row, p.column);
        if ((p.trimmed ? core::TrimBlanks(text) : text).isEmpty())
            return true;
    }
    return false;
}

void GridEntryEditor::showPrompt(int col)
{
    if (!m_prompt || col < 0 || col >= m_policy.columns.size())
        return;
    const EntryColumn &c = m_policy.columns.at(col);
    switch (c.prompt) {
    case PromptMode::Keep:
        break;
    case PromptMode::Clear:
        m_prompt->clear();
        break;
    case PromptMode::Text:
        m_prompt->clear();
        m_prompt->setText(c.promptText);
        break;
    }
}

// Works in twips relative to the box's parent: the grid's origin there, plus the cell's offset
// inside the grid, plus the policy's adjustments. PxRect turns the result into pixels at the end.
void GridEntryEditor::placeBox(int col, int row)
{
    QWidget *host = txtEntry->parentWidget();
    const QPoint origin = m_grid->mapTo(host, QPoint(0, 0));
    // Changes only the row used for the geometry here; the callers go on with the row they passed.
    if (m_policy.placementRow)
        row = m_policy.placementRow(*this, row, col);
    const int left = core::Twips(origin.x()) + m_grid->ColPos(col) + m_policy.leftOffset;
    const int top = core::Twips(origin.y()) + m_grid->RowPos(row) + m_policy.topOffset;
    const int width = m_grid->ColWidth(col) + m_policy.widthAdjust;
    const int height = m_policy.heightTwips > 0 ? m_policy.heightTwips : m_grid->RowHeight(row);
    // The width is held to one pixel at least: a hidden column has width 0, and a widthAdjust of
    // -30 would make it -30.
    txtEntry->setGeometry(core::PxRect(left, top, qMax(width, core::TwipsPerPixel), height));
    // Backspace, Delete and cutting reach the box past the key filter.
    txtEntry->setReadOnly(col >= 0 && col < m_policy.columns.size() &&
                          m_policy.columns.at(col).filter == KeyFilter::NoTyping);
    txtEntry->raise();
    if (txtEntry->isHidden())
        txtEntry->show();
}

void GridEntryEditor::hideBox() { txtEntry->hide(); }

// Shows the box on an open cell and tells afterPlaced whether it did. It never hides the box: on
// an exempt or blocked cell the box stays as it was, normally hidden already by onLeaveCell.
void GridEntryEditor::PutTextBox(int col, int row)
{
    raisedAs(source(QStringLiteral("PutTextBox")), [&] {
        bool shown = false;
        if (!ExcemptCol(col) || (m_policy.boxOverExemptCell && m_policy.boxOverExemptCell(*this, row, col))) {
            // A blocked cell ends here, before the prompt and the text rules below; only
            // blockedCellLoadsText decides whether its text is loaded.
            if (blocked(col, row)) {
                if (m_policy.blockedCellLoadsText)
                    txtEntry->setText(m_grid->TextMatrix(row, col));
                if (m_policy.afterPlaced)
                    m_policy.afterPlaced(*this, row, col, false);
                return;
            }
            // A prompt that follows the box names the column it now stands
            // on, also when code moved it there without changing its text.
            if (m_policy.promptOnPlace || m_policy.promptOnChange)
                showPrompt(col);
            placeBox(col, row);
            shown = true;
        }
        if (shown ? m_policy.placedCellLoadsText : m_policy.exemptCellLoadsText)
            txtEntry->setText(m_grid->TextMatrix(row, col));
        if (m_policy.afterPlaced)
            m_policy.afterPlaced(*this, row, col, shown);
    });
}

// Decides whether a row has enough in it for another to follow. The completeRow handler replaces
// the requiredColumns check altogether. With neither set the answer is false, so AddRow adds
// nothing. The check doesn't trim: a cell holding only a blank counts as filled.
bool GridEntryEditor::CompleteRow(int row) const
{
    return raisedAs(source(QStringLiteral("CompleteRow")), [&] {
        if (m_policy.completeRow)
            return m_policy.completeRow(*this, row);
        if (m_policy.requiredColumns.isEmpty())
            return false;
        for (int c : m_policy.requiredColumns) {
            if (m_grid->TextMatrix(row, c).isEmpty())
                return false;
        }
        return true;
    });
}

// Text for column 0 of the row just added, so it must be called after the counter and Rows() have
// grown: with counter 3 it gives " 3" or "3", and with Rows() 4 the row index gives "3". An empty
// result leaves column 0 untouched.
QString GridEntryEditor::numberText() const
{
    switch (m_policy.numbering) {
    case RowNumbering::CounterWithLeadingBlank:
        return QLatin1Char(' ') + QString::number(m_rowCounter);
    case RowNumbering::Counter:
        return QString::number(m_rowCounter);
    case RowNumbering::RowIndex:
        return QString::number(m_grid->Rows() - 1);
    case RowNumbering::EveryRow:
    case RowNumbering::None:
        break;
    }
    return QString();
}

// Appends an empty row once the given row is complete. With more than one data row the last must
// be complete too, so going back to row 1 of two while row 2 is still empty doesn't pile up a
// second empty row.
void GridEntryEditor::AddRow(int row)
{
    raisedAs(source(QStringLiteral("AddRow")), [&] {
        if (m_policy.fixedRows > 0)
            return;
        const int last = m_grid->Rows() - 1;
        if (m_grid->Rows() > 2 && !CompleteRow(last))
            return;
        if (!CompleteRow(row))
            return;
        ++m_rowCounter;
        m_grid->setRows(m_grid->Rows() + 1);
        if (m_policy.numbering == RowNumbering::EveryRow) {
            for (int r = 1; r < m_grid->Rows(); ++r)
                m_grid->setTextMatrix(r, 0, QString::number(r));
            {
                // The editor's own scrolling, not the nurse's: the box stays.
                const QScopedValueRollback<bool> own(m_ownScroll, true);
                m_grid->setTopRow(m_grid->Rows() - 1);
            }
            m_grid->setRedraw(true);
            return;
        }
        const QString number = numberText();
        if (!number.isEmpty())
            m_grid->setTextMatrix(m_grid->Rows() - 1, 0, number);
    });
}

// Removes a data row or only blanks it, so that one data row is always left, then takes the entry
// to column 1 of the last row. Rows outside the data rows are ignored.
void GridEntryEditor::DeleteRow(int row)
{
    if (row < 1 || row >= m_grid->Rows())
        return;
    // Runs while the row still holds its texts.
    if (m_policy.beforeDeleteRow)
        m_policy.beforeDeleteRow(*this, row);
    const bool lastMode = m_policy.deleteMode == DeleteRowMode::BlankLastRow;
    // With Rows() 5, BlankLastRow blanks row 4 and removes rows 1 to 3; the other mode blanks row
    // 1 and removes rows 2 to 4. BlankLastRow also blanks the row when it is the only one.
    const bool blank = lastMode ? (row == m_grid->Rows() - 1 || m_grid->Rows() < 3) : row == 1;
    if (blank) {
        const int lastCol = m_policy.deleteLastColumn < 0 ? m_grid->Cols() - 1
                                                          : qMin(m_policy.deleteLastColumn, m_grid->Cols() - 1);
        if (lastMode)
            txtEntry->clear();
        for (int c = m_policy.deleteFirstColumn; c <= lastCol; ++c)
            m_grid->setTextMatrix(row, c, QString());
    } else {
        m_grid->RemoveItem(row);
        if (!lastMode)
            --m_rowCounter;
    }
    // Read again, since RemoveItem may have shortened the grid. The box is then placed explicitly,
    // because setCell fires nothing if that cell is current already.
    const int last = m_grid->Rows() - 1;
    txtEntry->setText(m_grid->TextMatrix(last, 1));
    m_grid->setCell(last, 1);
    PutTextBox(1, last);
    if (BoxVisible())
        txtEntry->setFocus();
}

void GridEntryEditor::deleteCurrentRow()
{
    const int row = m_grid->Row();
    if (row >= 1)
        DeleteRow(row);
}

// Looks for another row with the same code, blanks at the ends ignored, whose duplicateSameColumns
// also match those of the current row. With no such columns the code alone decides.
bool GridEntryEditor::DuplicateItem(const QString &code) const
{
    const QString wanted = core::TrimBlanks(code);
    const int current = m_grid->Row();
    // With Rows() 5 this checks rows 1 to 4, or 1 to 3 when the last row is skipped.
    const int lastRow = m_policy.duplicateSkipsLastRow ? m_grid->Rows() - 2 : m_grid->Rows() - 1;
    for (int r = 1; r <= lastRow; ++r) {
        if (r == current)
            continue;
        if (core::TrimBlanks(m_grid->TextMatrix(r, m_policy.duplicateCodeColumn)) != wanted)
            continue;
        bool same = true;
        for (int c : m_policy.duplicateSameColumns) {
            if (core::TrimBlanks(m_grid->TextMatrix(r, c)) != core::TrimBlanks(m_grid->TextMatrix(current, c))) {
                same = false;
                break;
            }
        }
        if (same)
            return true;
    }
    return false;
}

// Starts at column 1 because column 0 carries the row number. A negative entriesLastColumn means
// up to the grid's last column.
bool GridEntryEditor::RowHasEntries(int row) const
{
    const int lastCol = m_policy.entriesLastColumn < 0 ? m_grid->Cols() - 1
                                                       : qMin(m_policy.entriesLastColumn, m_grid->Cols() - 1);
    for (int c = 1; c <= lastCol; ++c) {
        if (!core::TrimBlanks(m_grid->TextMatrix(row, c)).isEmpty())
            return true;
    }
    return false;
}

// Tells whether a character may enter the column, and may change it: callers must insert ch as it
// stands afterwards, since AllUppers turns it into a capital. Columns the policy doesn't describe
// are treated as AllUppers.
bool GridEntryEditor::FilterKey(int col, QChar &ch) const
{
    // An apostrophe would end a statement's text where one is built by hand.
    if (ch == QLatin1Char('\'') && m_policy.dropApostrophe)
        return false;
    const KeyFilter filter = col >= 0 && col < m_policy.columns.size() ? m_policy.columns.at(col).filter
                                                                       : KeyFilter::AllUppers;
    switch (filter) {
    case KeyFilter::Numeric:
        // Codes 46 to 57 are the point, the slash and the digits; a minus sign, 45, is refused.
        return ch == QLatin1Char('\b') || (ch.unicode() >= 46 && ch.unicode() <= 57);
    case KeyFilter::Decimal: {
        if (ch == QLatin1Char('\b') || (ch >= QLatin1Char('0') && ch <= QLatin1Char('9')))
            return true;
        if (ch != QLatin1Char('.'))
            return false;
        // A second point would make the number read only up to it.
        QString kept = txtEntry->text();
        // Selected text is about to be replaced and doesn't count: with "1.5" wholly selected a
        // new point is accepted, with nothing selected it is refused.
        if (txtEntry->hasSelectedText())
            kept.remove(txtEntry->selectionStart(), txtEntry->selectedText().size());
        return !kept.contains(QLatin1Char('.'));
    }
    case KeyFilter::AllUppers:
        ch = ch.toUpper();
        return true;
    case KeyFilter::None:
        return true;
    case KeyFilter::NoTyping:
        return false;
    }
    return true;
}

void GridEntryEditor::PasteText(const QString &text)
{
    const int col = m_grid->Col();
    const qsizetype kept = txtEntry->text().size() - txtEntry->selectedText().size();
    // With a limit of 10 and 8 characters in the box, 3 of them selected, 5 are kept and 5 more
    // fit. Refused characters take up no room.
    const qsizetype room = m_maxLength > 0 ? qMax<qsizetype>(m_maxLength - kept, 0) : LLONG_MAX;
    QString typed;
    for (QChar ch : text) {
        if (typed.size() >= room)
            break;
        // A single-line box: line breaks and other control characters are not typed.
        if (ch.unicode() < 32)
            continue;
        // FilterKey looks only at the box, which doesn't hold the pasted text yet, so a second
        // point within that text is caught here: "1.2.3" pasted into an empty box becomes "1.23".
        if (ch == QLatin1Char('.') && typed.contains(QLatin1Char('.')) && col >= 0 &&
            col < m_policy.columns.size() && m_policy.columns.at(col).filter == KeyFilter::Decimal)
            continue;
        if (FilterKey(col, ch))
            typed += ch;
    }
    txtEntry->insert(typed);
}

// Gives the next column to the right that isn't exempt, or col itself when there is none, so that
// the caller stays put. From column 2 with column 3 exempt it gives 4. A limit of 0 means
// lastServedColumn.
int GridEntryEditor::NextOpenColumn(int col, int limit) const
{
    const int last = limit > 0 ? limit : m_policy.lastServedColumn;
    for (int c = col + 1; c <= last && c < m_grid->Cols(); ++c) {
        if (!ExcemptCol(c))
            return c;
    }
    return col;
}

void GridEntryEditor::EnterCurrentCell()
{
    raisedAs(source(QStringLiteral("MshFlexEntry")), [this] {
        const int col = m_grid->Col();
        const int row = m_grid->Row();
        if (row < 1 || col > m_policy.lastServedColumn)
            return;
        // The handler can refuse the entry; the box and its text then stay as they are.
        if (m_policy.beforeCellEntry && !m_policy.beforeCellEntry(*this, row, col))
            return;
        m_maxLength = MaxLength(col);
        txtEntry->setText(m_grid->TextMatrix(row, col));
        PutTextBox(col, row);
        // Typing replaces the stored text.
        if (m_policy.selectOnCellEntry)
            txtEntry->selectAll();
        if (BoxVisible())
            txtEntry->setFocus();
    });
}

// Runs before the grid moves, so Row() and Col() are still those of the cell being left. Leaving a
// complete row from a column below leaveAddRowBelowColumn adds the next row.
void GridEntryEditor::onLeaveCell()
{
    raisedAs(source(QStringLiteral("MshFlexEntry")), [this] {
        const int row = m_grid->Row();
        const int col = m_grid->Col();
        // Hidden before it is cleared, so that the textChanged handler doesn't set the prompt
        // again for the cell being left.
        hideBox();
        txtEntry->clear();
        if (row < 1 || col >= m_policy.leaveAddRowBelowColumn)
            return;
        if (m_policy.leaveAddRowAllowed && !m_policy.leaveAddRowAllowed(*this, row, col))
            return;
        if (CompleteRow(row))
            AddRow(row);
    });
}

void GridEntryEditor::onScroll()
{
    // Scrolling done by AddRow must not hide or commit the box.
    if (m_ownScroll)
        return;
    const int row = m_grid->Row();
    const int col = m_grid->Col();
    switch (m_policy.scroll) {
    case ScrollMode::Ignore:
        break;
    case ScrollMode::HideAndColumnZero:
        hideBox();
        if (m_grid->Rows() > 1)
            m_grid->setCell(row < 1 ? 1 : row, 0);
        break;
    case ScrollMode::Follow:
        // The cell's offsets have changed with the scrolling, so the box is laid again over the
        // same cell.
        if (BoxVisible() && row >= 1)
            PutTextBox(col, row);
        break;
    case ScrollMode::Commit:
        // The text is handed over before the box is hidden and afterPlaced is told so.
        if (BoxVisible() && m_policy.scrollCommit)
            m_policy.scrollCommit(*this, row, col, txtEntry->text());
        hideBox();
        if (m_policy.afterPlaced)
            m_policy.afterPlaced(*this, row, col, false);
        break;
    }
}

// Works out a target cell for the key, then makes one move and enters the cell. The box is
// reloaded from the grid even without a move, so typed text stays only if a handler has stored it.
void GridEntryEditor::onKeyDown(int key)
{
    const int row = m_grid->Row();
    const int col = m_grid->Col();
    const int lastRow = m_grid->Rows() - 1;
    int newRow = row;
    int newCol = col;
    switch (key) {
    case Qt::Key_Home:
        // Goes to the nearest open column on the left, not to the first one; End does the same to
        // the right.
        for (int c = col - 1; c >= 1; --c) {
            if (!ExcemptCol(c)) {
                newCol = c;
                break;
            }
        }
        break;
    case Qt::Key_End: {
        // With endWrapsAboveColumn 4, End in column 5 of row 2 goes to column 1 of row 3; in the
        // last row it goes to column 1 of the same row.
        if (m_policy.endWrapsAboveColumn > 0 && col > m_policy.endWrapsAboveColumn) {
            newCol = 1;
            if (row < lastRow)
                newRow = row + 1;
            break;
        }
        const int limit = m_policy.endLimitColumn > 0 ? m_policy.endLimitColumn : m_policy.lastServedColumn;
        for (int c = col + 1; c <= limit && c < m_grid->Cols(); ++c) {
            if (!ExcemptCol(c)) {
                newCol = c;
                break;
            }
        }
        break;
    }
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
        // The grid's own page move; its cell entry lays the box again.
        hideBox();
        if (m_policy.afterPlaced)
            m_policy.afterPlaced(*this, row, col, false);
        QKeyEvent page(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(m_grid, &page);
        // If the page move changed nothing, no EnterCell has brought the box back, so it is
        // entered again here.
        if (m_grid->Row() == row && m_grid->Col() == col)
            EnterCurrentCell();
        return;
    }
    case Qt::Key_Up:
    case Qt::Key_Down: {
        const int target = key == Qt::Key_Up ? row - 1 : row + 1;
        // The handler is asked before the range check, so the target it gets can be 0 or one past
        // the last row.
        if (m_policy.rowMoveAllowed && !m_policy.rowMoveAllowed(*this, row, col, target))
            return;
        if (target >= 1 && target <= lastRow)
            newRow = target;
        break;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        // The column's own handler takes precedence over the general one; the two are never both
        // called.
        const EnterHandler &handler = col >= 0 && col < m_policy.columns.size() && m_policy.columns.at(col).onEnter
                                          ? m_policy.columns.at(col).onEnter
                                          : m_policy.onEnter;
        if (handler) {
            const EnterResult result = handler(*this, row, col, txtEntry->text());
            // Stop leaves cell and box as they are and skips afterEnter. Replaced also skips the
            // usual move, but afterEnter still runs.
            if (result == EnterResult::Stop)
                return;
            if (result == EnterResult::Replaced) {
                if (m_policy.afterEnter)
                    m_policy.afterEnter(*this);
                return;
            }
        }
        // Comes before the move is worked out, so that a row added here can be its target.
        if (col < m_policy.enterAddRowBelowColumn && CompleteRow(row) &&
            (!m_policy.leaveAddRowAllowed || m_policy.leaveAddRowAllowed(*this, row, col)))
            AddRow(row);
        const int lastColumn = m_policy.lastEnterColumn > 0 ? m_policy.lastEnterColumn : m_policy.lastServedColumn;
        const bool lineEnds = m_policy.enterEndsLine ? m_policy.enterEndsLine(*this, row, col) : col == lastColumn;
        if (lineEnds) {
            newCol = 1;
            // Rows() is read afresh because a row may have been added above: from row 3, the last,
            // a new row 4 makes the move possible, which lastRow would not show.
            if (row < m_grid->Rows() - 1)
                newRow = row + 1;
        } else if (m_policy.enterNextColumn) {
            newCol = m_policy.enterNextColumn(*this, row, col);
        } else {
            newCol = NextOpenColumn(col, m_policy.enterLimitColumn);
        }
        break;
    }
    default:
        break;
    }
    if (key != Qt::Key_Left && key != Qt::Key_Right)
        m_maxLength = MaxLength(newCol);
    if (newRow != row || newCol != col)
        m_grid->setCell(newRow, newCol);
    // The box shows the stored text of the (new) current cell again.
    EnterCurrentCell();
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && m_policy.afterEnter)
        m_policy.afterEnter(*this);
}

// Returning true keeps the event from the line edit; false lets it handle the event itself.
bool GridEntryEditor::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != txtEntry)
        return false;
    switch (event->type()) {
    case QEvent::FocusIn:
        runEvent(QStringLiteral("txtEntry"), [this] { m_maxLength = MaxLength(m_grid->Col()); });
        return false;
    case QEvent::MouseButtonRelease: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // The middle button pastes the mouse selection where the platform has one. Its release is
        // always used up, so the line edit's unfiltered paste doesn't run.
        if (mouse->button() == Qt::MiddleButton) {
            if (QApplication::clipboard()->supportsSelection())
                runEvent(QStringLiteral("txtEntry"),
                         [this] { PasteText(QApplication::clipboard()->text(QClipboard::Selection)); });
            return true;
        }
        return false;
    }
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        const unsigned nav = navigationFlag(key->key());
        // Keypad keys carry this modifier; without masking it they would not count as plain
        // navigation keys.
        const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
        // With Shift or Ctrl the navigation keys stay with the line edit, so Shift+Home still
        // selects text; Enter counts with any modifier.
        if (nav && (m_policy.navigationKeys & nav) && (mods == Qt::NoModifier || nav == NavEnter)) {
            const int k = key->key();
            runEvent(QStringLiteral("txtEntry_KeyDown"), [this, k] { onKeyDown(k); });
            return true;
        }
        if (key->matches(QKeySequence::Paste)) {
            runEvent(QStringLiteral("txtEntry"), [this] { PasteText(QApplication::clipboard()->text()); });
            return true;
        }
        const QString text = key->text();
        if (text.size() != 1)
            return false;
        QChar ch = text.at(0);
        if (ch == QLatin1Char('\b'))
            return false;  // Backspace passes every filter
        // Control characters, such as those of Ctrl+C or Tab, are left to the normal handling.
        if (ch.unicode() < 32 || ch.unicode() == 127)
            return false;  // not a typed character
        runEvent(QStringLiteral("txtEntry"), [&] {
            const int col = m_grid->Col();
            if (!FilterKey(col, ch))
                return;
            // Selected characters will be replaced: with a limit of 5 and 5 characters, 2 of them
            // selected, only 3 count and the key is accepted.
            const qsizetype kept = txtEntry->text().size() - txtEntry->selectedText().size();
            if (m_maxLength > 0 && kept >= m_maxLength)
                return;
            txtEntry->insert(QString(ch));
        });
        // Used up even when refused, or the line edit would insert the unfiltered character
        // itself.
        return true;
    }
    default:
        return false;
    }
}

} // namespace ui
