/*
 * Provides a flat, multi-column list on top of a tree widget, with columns counted from 1 in its
 * cell and header calls and in the ColumnClick signal. Rows are sorted on request only: SortItems
 * reads the key column of each row, converts it to the requested type, orders the results and puts
 * the same items back in that order. The sort key counts from 0, so a click reported as column 3
 * belongs to key 2.
 */
#include "ui/ListView.h"

#include "core/Twips.h"

#include <QDateTime>
#include <QHeaderView>
#include <QLocale>

#include <algorithm>
#include <optional>
#include <stdexcept>

namespace ui {

namespace {

// Commas are dropped wherever they stand, so "1,250.50" gives 1250.5. Blank text counts as 0,
// while text such as "12a" gives no value.
std::optional<double> numberOf(const QString &text)
{
    QString t = text.trimmed();
    t.remove(QLatin1Char(','));
    if (t.isEmpty())
        return 0.0;
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return v;
}

std::optional<QDateTime> dateOf(const QString &text)
{
    // The first format that fits wins, and the month comes first in the slashed ones: "3/4/2024"
    // is March 4. The C locale keeps month names and AM/PM independent of the user's settings.
    static const QStringList formats = {
        QStringLiteral("M/d/yyyy h:mm:ss AP"), QStringLiteral("M/d/yyyy h:mm AP"), QStringLiteral("M/d/yyyy H:mm:ss"),
        QStringLiteral("M/d/yyyy H:mm"),       QStringLiteral("M/d/yyyy"),         QStringLiteral("yyyy-MM-dd HH:mm:ss"),
        QStringLiteral("yyyy-MM-dd HH:mm"),    QStringLiteral("yyyy-MM-dd"),       QStringLiteral("MMM d, yyyy h:mm AP"),
        QStringLiteral("MMM d, yyyy"),         QStringLiteral("MMMM d, yyyy"),     QStringLiteral("M-d-yyyy"),
    };
    const QString t = text.simplified();
    const QLocale c = QLocale::c();
    for (const QString &f : formats) {
        QDateTime d = c.toDateTime(t, f);
        // A format without an hour may also be read as a plain date, which then counts as
        // midnight.
        if (!d.isValid() && !f.contains(QLatin1Char('h'), Qt::CaseInsensitive))
            d = QDateTime(c.toDate(t, f), QTime(0, 0));
        if (d.isValid())
            return d;
    }
    return std::nullopt;
}

} // namespace

ListView::ListView(QWidget *parent) : QTreeWidget(parent)
{
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setColumnCount(0);
    header()->setSectionsClickable(true);
    header()->setStretchLastSection(false);
    connect(header(), &QHeaderView::sectionClicked, this, [this](int section) { Q_EMIT ColumnClick(section + 1); });
}

void ListView::AddColumnHeader(const QString &text, int widthTwips, Qt::Alignment alignment)
{
    const int c = columnCount();
    setColumnCount(c + 1);
    headerItem()->setText(c, text);
    headerItem()->setTextAlignment(c, alignment | Qt::AlignVCenter);
    setColumnWidth(c, core::Px(widthTwips));
}

QString ListView::ColumnHeaderText(int column) const
{
    return column >= 1 && column <= columnCount() ? headerItem()->text(column - 1) : QString();
}

void ListView::ClearColumnHeaders()
{
    setColumnCount(0);
}

QTreeWidgetItem *ListView::AddListItem(const QString &text, const QStringList &subItems)
{
    auto *it = new QTreeWidgetItem(this);
    it->setText(0, text);
    // The text fills the first column, so subItems.at(0) lands in the second. The row goes to the
    // end, even in a list already sorted.
    for (int i = 0; i < subItems.size(); ++i)
        it->setText(i + 1, subItems.at(i));
    return it;
}

QString ListView::Cell(int index, int column) const
{
    const QTreeWidgetItem *it = ListItem(index);
    return it && column >= 1 ? it->text(column - 1) : QString();
}

void ListView::setCell(int index, int column, const QString &text)
{
    if (QTreeWidgetItem *it = ListItem(index); it && column >= 1)
        it->setText(column - 1, text);
}

// Turning it on sorts at once, as text, by the current key and order; turning it off leaves the
// rows where they are.
void ListView::setSorted(bool sorted)
{
    m_sorted = sorted;
    if (sorted)
        SortItems(SortType::Text);
}

void ListView::SortItems(SortType type)
{
    const int key = m_sortKey;
    // With no columns, key 0 is still accepted.
    if (key < 0 || key >= qMax(columnCount(), 1))
        throw std::out_of_range("Invalid property value");

    struct Entry {
        QTreeWidgetItem *item = nullptr;
        QString text;
        double number = 0;
        int dateClass = 0;  // 0 empty, 1 date, 2 other text
        QDateTime date;
    };
    // All keys are converted before a row is moved, so a "Type mismatch" leaves the list's order
    // as it was.
    std::vector<Entry> entries;
    entries.reserve(size_t(topLevelItemCount()));
    for (int i = 0; i < topLevelItemCount(); ++i) {
        Entry e;
        e.item = topLevelItem(i);
        e.text = e.item->text(key);
        if (type == SortType::Number) {
            const auto n = numberOf(e.text);
            if (!n)
                throw std::invalid_argument("Type mismatch");
            e.number = *n;
        } else if (type == SortType::Date) {
            if (e.text.trimmed().isEmpty()) {
                e.dateClass = 0;
            } else if (const auto d = dateOf(e.text)) {
                e.dateClass = 1;
                e.date = *d;
            } else {
                e.dateClass = 2;
            }
        }
        entries.push_back(std::move(e));
    }

    auto less = [type](const Entry &a, const Entry &b) {
        switch (type) {
        case SortType::Number:
            return a.number < b.number;
        case SortType::Date:
            // Ascending, blank cells come first, then dates by time, then text that is no date,
            // compared as text.
            if (a.dateClass != b.dateClass)
                return a.dateClass < b.dateClass;
            if (a.dateClass == 1)
                return a.date < b.date;
            return a.text.compare(b.text, Qt::CaseInsensitive) < 0;
        case SortType::Text:
            break;
        }
        return a.text.compare(b.text, Qt::CaseInsensitive) < 0;
    };
    // Descending swaps the arguments instead of reversing the result, so equal rows keep their
    // order: "a", "B", "A" becomes "B", "a", "A".
    if (m_sortOrder == 1)
        std::stable_sort(entries.begin(), entries.end(), [&](const Entry &a, const Entry &b) { return less(b, a); });
    else
        std::stable_sort(entries.begin(), entries.end(), less);

    // Taking the rows out changes the current item, so it is remembered here and set again
    // afterwards. The items themselves are reused, so pointers to them stay valid.
    QTreeWidgetItem *current = currentItem();
    const bool updates = updatesEnabled();
    setUpdatesEnabled(false);
    while (topLevelItemCount() > 0)
        takeTopLevelItem(0);
    for (const Entry &e : entries)
        addTopLevelItem(e.item);
    if (current)
        setCurrentItem(current);
    setUpdatesEnabled(updates);
    m_sorted = true;
}

} // namespace ui
