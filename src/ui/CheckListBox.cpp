/*
 * Keeps a sorted list of checkable lines addressed by row. Item changes are passed on as
 * ItemCheck, except while AddItem or RemoveItem holds m_filling; setSelected does not hold it, so
 * ticking from code is announced too when the state changes. Sorting means a row number can shift
 * with each addition.
 */
#include "ui/CheckListBox.h"

#include <QRegularExpression>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>

namespace ui {

CheckListBox::CheckListBox(QWidget *parent) : QListWidget(parent)
{
    setSortingEnabled(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QListWidget::itemChanged, this, [this](QListWidgetItem *item) {
        if (!m_filling)
            Q_EMIT ItemCheck(row(item));
    });
}

int CheckListBox::FitWidth() const
{
    static const QRegularExpression padding(QStringLiteral("\\s{3,}"));
    int text = 0;
    // Only the text before the first run of three or more spaces counts, so columns padded out
    // behind it do not widen the list.
    for (int i = 0; i < count(); ++i)
        text = std::max(text, fontMetrics().horizontalAdvance(item(i)->text().trimmed().section(padding, 0, 0)));
    // The check box and its gap, the text's margins, the frame and the bar.
    const int box = style()->pixelMetric(QStyle::PM_IndicatorWidth) + 8;
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, verticalScrollBar());
    return 2 * frameWidth() + box + text + 6 + bar;
}

QString CheckListBox::List(int index) const
{
    const QListWidgetItem *it = item(index);
    return it ? it->text() : QString();
}

int CheckListBox::AddItem(const QString &text)
{
    m_filling = true;
    auto *it = new QListWidgetItem(text);
    it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    it->setCheckState(Qt::Unchecked);
    addItem(it);
    m_filling = false;
    // Asked for after insertion because sorting decides the place: adding "Apple" to a list
    // holding "Banana" returns 0.
    return row(it);
}

void CheckListBox::RemoveItem(int index)
{
    m_filling = true;
    // takeItem hands over ownership, so the item must be deleted here; an index out of range gives
    // null, which delete ignores.
    delete takeItem(index);
    m_filling = false;
}

int CheckListBox::IndexOf(const QString &text) const
{
    for (int i = 0; i < count(); ++i) {
        if (item(i)->text() == text)
            return i;
    }
    return -1;
}

bool CheckListBox::Selected(int index) const
{
    const QListWidgetItem *it = item(index);
    return it && it->checkState() == Qt::Checked;
}

void CheckListBox::setSelected(int index, bool checked)
{
    if (QListWidgetItem *it = item(index))
        it->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

} // namespace ui
