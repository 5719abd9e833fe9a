#pragma once
// The grid entry editor: one floating entry box (txtEntry) laid over the
// current cell of an entry grid, shown only over cells that may be edited.
// It takes typed text through the column's key filter and length limit, hands
// Enter to the window's handler of the column, appends a numbered row when the
// last row becomes complete and deletes a row with F3. What differs between
// windows lives in their EntryPolicy; this engine holds no window's rules.
//
// Use: lay out the grid, create the editor with the grid, the prompt label,
// the policy and the window, call Start() in the window's load and Activate()
// when the window is first shown. Windows move the cell with
// FlexGrid::setCell(row, col); the grid's LeaveCell, EnterCell and Scroll
// drive the box.
//
// Errors leaving an editor event are caught at the event and shown with
// ShowErrorMessage; the routine's name goes to the debug log. The public
// routines let their errors reach the caller, named after the routine.

#include "ui/EntryPolicy.h"
#include "ui/FlexGrid.h"

#include <QLineEdit>
#include <QObject>
#include <QPointer>
#include <QVector>

#include <functional>
#include <stdexcept>

class QLabel;

namespace ui {

// An error passed up by an editor routine: the description stays as it
// was; source names the routine it left ("FrmRequest_PutTextBox").
class EntryError : public std::runtime_error {
public:
    EntryError(const QString &description, const QString &source)
        : std::runtime_error(description.toStdString()), m_source(source)
    {
    }
    QString source() const { return m_source; }

private:
    QString m_source;
};

class GridEntryEditor : public QObject {
    Q_OBJECT
public:
    // The box goes on the grid's parent, over the grid. With a window, F3
    // deletes the current row and, unless the policy turns the key preview
    // off, the editor previews its keys: an apostrophe is dropped everywhere in it.
    GridEntryEditor(FlexGrid *grid, QLabel *prompt, EntryPolicy policy, QWidget *window = nullptr);

    QLineEdit *txtEntry = nullptr;

    FlexGrid *Grid() const { return m_grid; }
    QLabel *PromptLabel() const { return m_prompt; }
    const EntryPolicy &Policy() const { return m_policy; }

    // The load steps: exempt list from the policy (then its load hook), box
    // emptied, row counter 1, current cell (1, 1), the row height kept as
    // the smallest, and the box laid over (1, 1).
    void Start();
    // The window's activation: the policy's hook, once per first showing.
    void Activate();

    // The number last given to a row.
    qint16 RowCounter() const { return m_rowCounter; }
    void setRowCounter(qint16 counter) { m_rowCounter = counter; }
    // The exempt list (its size is the policy's); hooks rewrite entries.
    QVector<int> &ExemptList() { return m_exempt; }
    const QVector<int> &ExemptList() const { return m_exempt; }
    void setExempt(int entry, int column);

    // Shows the column's prompt and lays the box over the cell, or leaves it
    // hidden when the cell is blocked, or exempt and not one the policy opens.
    void PutTextBox(int col, int row);
    // True when the column may not be edited on the current row.
    bool ExcemptCol(int col) const;
    bool CompleteRow(int row) const;
    // Appends a numbered empty row when the given row and the last are complete.
    void AddRow(int row);
    // F3: blanks row 1 or removes another row; the box ends over column 1
    // of the last row.
    void DeleteRow(int row);
    // True when another row holds the same code.
    bool DuplicateItem(const QString &code) const;
    bool RowHasEntries(int row) const;

    // The typed-length limit of a column (0: none).
    int MaxLength(int col) const;
    // The box's limit now (as set on entering a cell, on focus and on keys).
    int BoxMaxLength() const { return m_maxLength; }
    bool BoxVisible() const;
    // The column's key filter applied to one typed character; false drops it.
    bool FilterKey(int col, QChar &ch) const;
    // Text pasted into the box, as if typed at the caret: filtered, within the limit.
    void PasteText(const QString &text);

    // The cell entry of the current cell, as the grid's EnterCell runs it.
    void EnterCurrentCell();
    // The nearest column right of col (up to limit, 0: the last served) that
    // is not exempt; col itself when there is none.
    int NextOpenColumn(int col, int limit = 0) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onLeaveCell();
    void onScroll();
    void onKeyDown(int key);
    void deleteCurrentRow();
    void showPrompt(int col);
    void placeBox(int col, int row);
    void hideBox();
    bool blocked(int col, int row) const;
    QString numberText() const;
    // Runs an event's work; an error is logged with its source and shown.
    void runEvent(const QString &routine, const std::function<void()> &work, bool quiet = false);
    QString source(const QString &routine) const;

    FlexGrid *m_grid = nullptr;
    QLabel *m_prompt = nullptr;
    EntryPolicy m_policy;
    QPointer<QWidget> m_window;
    QVector<int> m_exempt;
    qint16 m_rowCounter = 1;
    int m_maxLength = 0;
    bool m_activated = false;
    bool m_ownScroll = false;
};

// The first showing of an entry window: centred on the screen, then its
// load. An error of the load is shown (source names the routine for the
// log) and the window stays as far as the load got.
void CentreAndLoad(QWidget *window, const QString &source, const std::function<void()> &formLoad);

} // namespace ui
