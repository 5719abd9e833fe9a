#include "ui/CheckListBox.h"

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
    return row(it);
}

void CheckListBox::RemoveItem(int index)
{
    m_filling = true;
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
