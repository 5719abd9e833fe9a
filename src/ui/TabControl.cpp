#include "ui/TabControl.h"

namespace ui {

TabControl::TabControl(QWidget *parent) : QTabWidget(parent)
{
    connect(this, &QTabWidget::currentChanged, this, [this](int index) {
        const int previous = m_previous;
        m_previous = index;
        // The first page added is no change of tab.
        if (previous >= 0)
            Q_EMIT Click(previous);
    });
}

} // namespace ui
