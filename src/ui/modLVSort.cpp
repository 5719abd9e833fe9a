/*
 * Sorts a list view's rows by one column. Text goes through the list view's own sorted mode,
 * numbers and dates through SortItems, and a standard exception on either path becomes a message
 * box and a false answer.
 */
#include "ui/modLVSort.h"

#include "core/MsgBox.h"
#include "ui/ListView.h"

#include <stdexcept>

namespace modLVSort {

void SetListViewSort(ui::ListView *listView, qint32 order, qint32 key)
{
    if (order == 0 || order == 1)
        listView->setSortOrder(order);
    listView->setSortKey(key);
    listView->setSorted(true);
}

bool SortListView(ui::ListView *listView, qint16 column, qint32 order, qint32 dataType)
{
    if (dataType < 0 || dataType > 2)
        return true;
    try {
        if (dataType == 0) {
            // The column counts from 1 and the key from 0: column 3 sorts by key 2.
            SetListViewSort(listView, order, column - 1);
        } else {
            if (order == 0 || order == 1)
                listView->setSortOrder(order);
            listView->setSortKey(column - 1);
            listView->SortItems(dataType == 1 ? ui::ListView::SortType::Number : ui::ListView::SortType::Date);
        }
        return true;
    } catch (const std::invalid_argument &e) {
        core::MsgBox(QStringLiteral("ERROR IN SORT ROUTINE:\n13\t") + QString::fromUtf8(e.what()));
    } catch (const std::exception &e) {
        core::MsgBox(QStringLiteral("ERROR IN SORT ROUTINE:\n380\t") + QString::fromUtf8(e.what()));
    }
    return false;
}

} // namespace modLVSort
