#pragma once
// What one entry window tells the grid entry editor (GridEntryEditor): which
// columns the floating box serves, how it filters keys, which cells it may
// not edit and when, when a row is complete and a new one is appended, how
// rows are numbered and deleted, what Enter does in each column, and how
// errors leaving the editor are reported. The editor holds no window's rules;
// everything here is either a value or a hook the window fills in.
//
// Column numbers are the grid's (column 0 holds the row number); rows are
// data rows counted from 1.

#include <QColor>
#include <QFont>
#include <QString>
#include <QVector>

#include <functional>
#include <optional>

namespace ui {

class GridEntryEditor;

// Which typed characters a column takes.
enum class KeyFilter {
    None,       // every character as typed
    Numeric,    // digits, ".", "/" and Backspace only
    Decimal,    // digits, one "." and Backspace only
    AllUppers,  // letters upper-cased
    NoTyping,   // the box stands on the cell but takes no typing, paste or deletion
};

// What the prompt line shows when the box is laid over a column.
enum class PromptMode {
    Keep,   // the previous prompt stays
    Clear,  // the prompt line is emptied
    Text,   // the column's prompt text
};

// What a column's Enter handler answers.
enum class EnterResult {
    Stop,      // refused (the handler told the nurse): nothing more happens
    Replaced,  // the handler wrote the row and placed the cell itself: no navigation
    Done,      // accepted: the row may grow and the cell moves on
};

using EnterHandler = std::function<EnterResult(GridEntryEditor &, int row, int col, const QString &text)>;

struct EntryColumn {
    EntryColumn() = default;
    EntryColumn(int maxLength_, KeyFilter filter_, PromptMode prompt_, QString promptText_ = {},
                EnterHandler onEnter_ = {})
        : maxLength(maxLength_), filter(filter_), prompt(prompt_), promptText(std::move(promptText_)),
          onEnter(std::move(onEnter_))
    {
    }

    int maxLength = 0;  // typed characters at most; 0 = no limit
    KeyFilter filter = KeyFilter::AllUppers;
    PromptMode prompt = PromptMode::Clear;
    QString promptText;
    // Enter in this column: the window's check of the box's text, in place
    // of the policy's onEnter.
    EnterHandler onEnter;
};

// "Column `column` empty (trimmed when asked) blocks the box over columns
// above `blocksAbove`."
struct Prerequisite {
    int column = 0;
    int blocksAbove = 0;
    bool trimmed = false;
};

enum class RowNumbering {
    CounterWithLeadingBlank,  // " 2", " 3": a counter, row 1 carries none of its own
    Counter,                  // "2", "3": the same counter without the blank
    RowIndex,                 // the row's index as text
    // Every row renumbered "1".."n" at each append, and the new row brought
    // to the top of the view; until the first append row 1 carries no number.
    EveryRow,
    None,
};

// Which row DeleteRow blanks instead of removing it.
enum class DeleteRowMode {
    BlankFirstRow,  // row 1 is blanked, any other removed (the row counter goes down)
    BlankLastRow,   // the last row (the one being typed) is blanked, any other
                    // removed; the row counter and the numbers stay as they are
};

enum class ScrollMode {
    HideAndColumnZero,  // box hidden, column 0 current: a click brings it back
    Ignore,             // nothing happens
    Follow,             // the box moves with its cell
    Commit,             // the commit hook takes the typed text, then the box hides
};

// Keys that the box's key handler takes (others reach the box unchanged).
enum NavigationKey : unsigned {
    NavEnter = 1u << 0,
    NavHome = 1u << 1,
    NavEnd = 1u << 2,
    NavUp = 1u << 3,
    NavDown = 1u << 4,
    NavLeft = 1u << 5,
    NavRight = 1u << 6,
    // The seven keys above; the page keys are asked for on their own.
    NavAll = 0x7Fu,
    // Page Up and Page Down: the box hides and the grid moves its current
    // cell by a page, which lays the box over the new cell.
    NavPageUp = 1u << 7,
    NavPageDown = 1u << 8,
};

struct EntryPolicy {
    // The columns the box serves: 1..lastServedColumn. Others never get it.
    int lastServedColumn = 7;
    // Settings of columns 0..lastServedColumn (a missing entry: no limit, no prompt change).
    QVector<EntryColumn> columns;

    // The exempt list: `exemptSize` entries (0 = column 0), of which the first
    // `exemptConsulted` are compared. Hooks below may rewrite it.
    int exemptSize = 8;
    int exemptConsulted = 6;
    QVector<int> exemptAtLoad;  // entries set when the editor starts (others 0)
    // A row whose exempt list does not apply (every served column editable).
    std::function<bool(const GridEntryEditor &, int row)> rowWithoutExempt;
    // A cell the box is laid over although its column is exempt (a click
    // reaches it; the exempt list still steers Enter past it).
    std::function<bool(const GridEntryEditor &, int row, int col)> boxOverExemptCell;

    // Cells that stay closed while another cell of the row is empty.
    QVector<Prerequisite> prerequisites;
    // Whether the box takes the cell's text when the cell is blocked or
    // exempt (it stays hidden either way).
    bool blockedCellLoadsText = false;
    bool exemptCellLoadsText = true;
    // Whether laying the box over an open cell gives it the cell's text (the
    // cell entry always does).
    bool placedCellLoadsText = true;

    // Geometry in twips, from the cell's rectangle; height = the cell's
    // height when heightTwips is 0.
    int leftOffset = 25;
    int topOffset = 25;
    int widthAdjust = -20;
    int heightTwips = 0;
    // The row the box is drawn at for a cell (without it: the cell's row).
    std::function<int(const GridEntryEditor &, int row, int col)> placementRow;
    QColor boxColor = QColor(0xC0, 0xFF, 0xFF);
    QFont boxFont = QFont(QStringLiteral("Arial"), 9, QFont::Bold);

    // Leaving a cell appends a row when the row left is complete and the
    // column left is below this; the extra rule, when set, must agree too,
    // and so must it before Enter appends one.
    int leaveAddRowBelowColumn = 7;
    std::function<bool(const GridEntryEditor &, int row, int col)> leaveAddRowAllowed;
    // Enter appends a row when the row is complete and the column is below this.
    int enterAddRowBelowColumn = 8;
    // Enter in this column goes on to column 1 of the next row (0: lastServedColumn).
    int lastEnterColumn = 0;

    // Complete: every listed column holds text (untrimmed); or the hook.
    QVector<int> requiredColumns;
    std::function<bool(const GridEntryEditor &, int row)> completeRow;

    RowNumbering numbering = RowNumbering::CounterWithLeadingBlank;
    // A grid of this many data rows never grows (0: it grows).
    int fixedRows = 0;

    // F3 on row 1 blanks these columns (lastColumn -1: the grid's last);
    // other rows are removed. Off: F3 does nothing.
    bool deleteKey = true;
    int deleteFirstColumn = 1;
    int deleteLastColumn = 12;
    DeleteRowMode deleteMode = DeleteRowMode::BlankFirstRow;
    // F3 runs this (the window's Delete button) in place of DeleteRow.
    std::function<void(GridEntryEditor &)> onDeleteKey;

    // DuplicateItem: rows 1 to Rows-2 (or to the last row when false),
    // skipping the current row, with the code in `duplicateCodeColumn` and
    // the current row's text in each of `duplicateSameColumns`.
    bool duplicateSkipsLastRow = true;
    int duplicateCodeColumn = 1;
    QVector<int> duplicateSameColumns;

    // RowHasEntries looks at columns 1..entriesLastColumn (-1: the grid's last).
    int entriesLastColumn = -1;

    ScrollMode scroll = ScrollMode::HideAndColumnZero;
    // A click on the grid runs the cell entry again (also on the current cell).
    bool clickEntersCell = false;
    std::function<void(GridEntryEditor &, int row, int col, const QString &text)> scrollCommit;

    // An apostrophe typed or pasted into the box is dropped (in every column).
    bool dropApostrophe = true;

    unsigned navigationKeys = NavAll;
    // End stops at this column (0: lastServedColumn).
    int endLimitColumn = 0;
    // End in a column above this one goes to column 1 of the next row (the
    // last row stays); 0: End only moves right.
    int endWrapsAboveColumn = 0;
    // Up and Down: false leaves everything as it is (the box keeps its place
    // and text). Asked also when there is no target row (0 or Rows()).
    std::function<bool(const GridEntryEditor &, int row, int col, int targetRow)> rowMoveAllowed;

    // Where an accepted Enter moves the cell. The line ends (column 1 of the
    // next row, when there is one) where this says so, or without it in the
    // last served column; otherwise the cell goes to the next open column up
    // to enterLimitColumn (0: lastServedColumn), or stays when there is none.
    std::function<bool(const GridEntryEditor &, int row, int col)> enterEndsLine;
    int enterLimitColumn = 0;
    // Where an accepted Enter that does not end the line moves the cell, in
    // place of the next open column (col itself: the cell stays).
    std::function<int(const GridEntryEditor &, int row, int col)> enterNextColumn;

    // Enter in a column without a handler of its own. Without either the cell
    // is only navigated.
    EnterHandler onEnter;
    // Before DeleteRow blanks or removes a row (F3 and the window's callers).
    std::function<void(GridEntryEditor &, int row)> beforeDeleteRow;
    // After Enter's navigation (the window's completion step).
    std::function<void(GridEntryEditor &)> afterEnter;

    // Hooks that may rewrite the exempt list.
    std::function<void(GridEntryEditor &)> onLoad;
    std::function<void(GridEntryEditor &)> onActivate;
    // Before the box is laid over a newly entered cell; false: no box there.
    std::function<bool(GridEntryEditor &, int row, int col)> beforeCellEntry;
    // After the box was laid (or left hidden) over a cell: a companion
    // button or spinner places itself here.
    std::function<void(GridEntryEditor &, int row, int col, bool boxShown)> afterPlaced;
    // Entering a cell selects the box's text, so that typing replaces it.
    bool selectOnCellEntry = true;
    // With a window: its keys are previewed (an apostrophe dropped anywhere
    // in it, F3 from any control). Off: the controls keep their keys and F3
    // reaches the delete only while no control of the window holds the focus.
    bool windowKeyPreview = true;
    // The prompt follows the box: every change of its text while it stands on
    // a cell, and every laying of it over a cell (by a key, a click or code).
    bool promptOnChange = false;
    // Laying the box over a cell shows the column's prompt (always so with
    // promptOnChange); off, the prompt line is left to the window.
    bool promptOnPlace = true;

    // Errors leaving an editor event: the routine's name for the debug log
    // ("FrmRequest" gives "FrmRequest_PutTextBox"), and whether an error
    // entering a cell ends quietly instead of being shown.
    QString errorSource;
    bool quietCellEntryErrors = false;
};

} // namespace ui
