#pragma once
// The report-style list view of the windows: column headers, list items with
// sub-items, and a sort by one column.
//
// Columns are counted the list view's way: column 1 is the item's text,
// column n (n >= 2) its sub-item n - 1. Items are counted from 1. Underneath
// is a QTreeWidget without branches: an item is a QTreeWidgetItem whose
// text(0) is the item text and text(n) sub-item n.

#include <QTreeWidget>

namespace ui {

class ListView : public QTreeWidget {
    Q_OBJECT
public:
    explicit ListView(QWidget *parent = nullptr);

    // Column headers; the width is in twips.
    void AddColumnHeader(const QString &text, int widthTwips, Qt::Alignment alignment = Qt::AlignLeft);
    int ColumnHeaderCount() const { return columnCount(); }
    QString ColumnHeaderText(int column) const;
    void ClearColumnHeaders();

    // Items.
    QTreeWidgetItem *AddListItem(const QString &text, const QStringList &subItems = {});
    int ListItemCount() const { return topLevelItemCount(); }
    QTreeWidgetItem *ListItem(int index) const { return topLevelItem(index - 1); }
    // The cell of an item (from 1) in a column (from 1); "" outside.
    QString Cell(int index, int column) const;
    void setCell(int index, int column, const QString &text);
    void ClearListItems() { clear(); }

    // How a column's texts compare.
    enum class SortType { Text, Number, Date };

    // The sort state. SortKey counts columns from 0; SortOrder is 0
    // ascending, 1 descending.
    int SortKey() const { return m_sortKey; }
    int SortOrder() const { return m_sortOrder; }
    bool Sorted() const { return m_sorted; }
    void setSortKey(int key) { m_sortKey = key; }
    void setSortOrder(int order) { m_sortOrder = order; }
    // Switches sorting on (sorting by text at once) or off.
    void setSorted(bool sorted);

    // Sorts the items by the column SortKey() in SortOrder() with the given
    // comparison and switches sorting on; the texts stay as they are. Text
    // compares without regard to case; Number reads each cell as a number
    // (thousands separators allowed, an empty cell is 0); Date reads each
    // cell as a date and time (empty cells first, texts that are not dates
    // last). Equal cells keep their order. Throws std::invalid_argument
    // ("Type mismatch") when a cell of a number column is not a number, and
    // std::out_of_range when the key is not a column; the items then keep
    // their order.
    void SortItems(SortType type);

Q_SIGNALS:
    // A click on a column header (column counted from 1).
    void ColumnClick(int column);

private:
    int m_sortKey = 0;
    int m_sortOrder = 0;
    bool m_sorted = false;
};

} // namespace ui
