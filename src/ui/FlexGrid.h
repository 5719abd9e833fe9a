#pragma once
// The grid of the windows: a QTableWidget that behaves the way the windows
// expect of their hierarchical flex grid.
//
// Rows and columns are counted the grid's way: row 0 is the heading row
// (shown as the table's frozen header, but read and written like any row
// through TextMatrix(0, c)), data rows are 1..Rows()-1. Column 0 is a fixed
// column (grey, not selectable) unless setFixedCols(0). Widths are in twips;
// a width of 0 hides the column.
//
// The QTableWidget members underneath count data rows from 0 (grid row - 1):
// windows use the members below, not rowCount()/item().

#include "core/Database.h"
#include "core/WindowServices.h"

#include <QColor>
#include <QPixmap>
#include <QTableWidget>

#include <memory>

namespace ui {

class FlexGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit FlexGrid(QWidget *parent = nullptr);

    // Rows counts the heading row: Rows() == 1 means no data rows. At least 1.
    int Rows() const;
    void setRows(int rows);
    int Cols() const;
    void setCols(int cols);
    // Fixed columns at the left (0 or more, default 1).
    int FixedCols() const { return m_fixedCols; }
    void setFixedCols(int cols);

    // Cell text; row 0 is the heading. Reading outside the grid gives "".
    QString TextMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString &text);

    // Current cell (1 and FixedCols() once there is a data row; 0 without).
    int Row() const;
    void setRow(int row);
    int Col() const;
    void setCol(int col);
    // First data row shown at the top; setting it scrolls the grid.
    int TopRow() const;
    void setTopRow(int row);
    // True when some part of the row is inside the visible area.
    bool RowIsVisible(int row) const;
    // The row and column under the mouse at the last click (-1 outside).
    int MouseRow() const { return m_mouseRow; }
    int MouseCol() const { return m_mouseCol; }

    // "<Name|^Code|>Amount": one heading per column, separated by "|", each
    // optionally led by an alignment mark (< left, ^ centre, > right). Sets
    // Cols, the headings, the columns' alignment and a width that fits each
    // heading. Text after ";" gives the headings of column 0, row by row.
    QString FormatString() const { return m_formatString; }
    void setFormatString(const QString &format);

    // Width in twips (0 for a hidden column).
    int ColWidth(int col) const;
    void setColWidth(int col, int twips);
    // The width in twips a cell needs to show the text whole at the grid's
    // font, and that of a date and time "mm/dd/yyyy hh:mm:ss AM/PM".
    int FitWidth(const QString &text) const;
    int DateTimeWidth() const;
    Qt::Alignment ColAlignment(int col) const;
    void setColAlignment(int col, Qt::Alignment alignment);

    // Per-cell appearance (row 0 styles the heading).
    QColor CellBackColor(int row, int col) const;
    void setCellBackColor(int row, int col, const QColor &color);
    QColor CellForeColor(int row, int col) const;
    void setCellForeColor(int row, int col, const QColor &color);
    void setCellFontBold(int row, int col, bool bold);
    bool CellFontUnderline(int row, int col) const;
    void setCellFontUnderline(int row, int col, bool underline);
    QPixmap CellPicture(int row, int col) const;
    void setCellPicture(int row, int col, const QPixmap &picture);

    // Empties every cell (headings too) and its colours and pictures; keeps
    // Rows, Cols and widths.
    void Clear();

    // Adds a row of tab-separated texts at the end, or before the given row.
    void AddItem(const QString &tabSeparated, int beforeRow = -1);
    // Removes one data row.
    void RemoveItem(int row);

    enum class Headings { FieldNames, Keep };
    // Fills the grid from a result, as binding a recordset does: Cols =
    // FixedCols() + fields, one row per record from row 1 (an empty result
    // leaves one empty row), field values from column FixedCols(). The
    // headings become the field names unless kept.
    void setDataSource(const core::Recordset &result, Headings headings = Headings::FieldNames);

Q_SIGNALS:
    void Click();
    void DblClick();
    // The current cell moved.
    void RowColChange();
    // Every key pressed in the grid, before the grid handles it.
    void KeyDown(int key, Qt::KeyboardModifiers modifiers);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    QTableWidgetItem *cell(int row, int col);
    const QTableWidgetItem *cellIfAny(int row, int col) const;
    void styleItem(QTableWidgetItem *item, int col) const;
    void restyleColumns();
    void ensureCurrent();
    void ensureHeadings();

    int m_fixedCols = 1;
    int m_mouseRow = -1;
    int m_mouseCol = -1;
    QString m_formatString;
    QVector<Qt::Alignment> m_align;

public:
    ~FlexGrid() override;
    // Row heights in twips (row 0 is the heading row).
    int RowHeight(int row) const;
    void setRowHeight(int row, int twips);
    // The least height of every data row, in twips (0: no minimum).
    int RowHeightMin() const { return m_rowHeightMin; }
    void setRowHeightMin(int twips);
    // The grid as the shared routines take it (profile and orders grids).
    core::Grid &AsGrid();

private:
    int m_rowHeightMin = 0;
    std::unique_ptr<core::Grid> m_asGrid;

public:
    // Painting switched off while a window fills and colours the grid; turning
    // it on again repaints once. Meanwhile the data cells' texts reach the
    // view as one change at the end, not a change a cell.
    bool Redraw() const { return updatesEnabled(); }
    void setRedraw(bool on);
    // The dotted rectangle around the current cell.
    bool FocusRectVisible() const { return m_focusRect; }
    void setFocusRectVisible(bool visible);
    // Text colour of the selected cells (an invalid colour gives the style's).
    void setForeColorSel(const QColor &color);

private:
    bool m_focusRect = true;
    bool m_redrawOff = false;
    bool m_quietTexts = false;
    QAbstractItemDelegate *m_plainDelegate = nullptr;

public:
    // Moves the current cell to a data row (from 1) and column in one move:
    // one LeaveCell, one EnterCell. setRow and setCol each make a move of their own.
    void setCell(int row, int col);
    // The cell's offsets inside the grid, in twips, as the grid shows it now
    // (scrolled columns and rows move); -1 outside the grid.
    int ColPos(int col) const;
    int RowPos(int row) const;

Q_SIGNALS:
    // The current cell is about to change: Row() and Col() still give the old
    // cell. Fired for moves by the user and by code alike; a move made while a
    // LeaveCell or EnterCell handler runs fires nothing more, and rows taken
    // out or laid out again fire nothing.
    void LeaveCell();
    // The current cell has changed (after LeaveCell).
    void EnterCell();
    // The user scrolled the grid (not the scrolling that shows a new current cell).
    void Scroll();

protected:
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void rowsAboutToBeRemoved(const QModelIndex &parent, int start, int end) override;
    void verticalScrollbarValueChanged(int value) override;
    void horizontalScrollbarValueChanged(int value) override;

private:
    void installCellEvents();

    int m_cellEventDepth = 0;
    int m_movingDepth = 0;
    int m_removingDepth = 0;
    bool m_leaving = false;
    int m_leaveRow = 0;
    int m_leaveCol = 0;
};

} // namespace ui
