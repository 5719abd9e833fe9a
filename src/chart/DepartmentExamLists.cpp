#include "chart/DepartmentExamLists.h"

#include "ui/CheckListBox.h"

#include <QFont>

#include <map>

namespace chart {

const QStringList &DepartmentExamListNames()
{
    static const QStringList names{QStringLiteral("lstListAudio"), QStringLiteral("lstListHS"),
                                   QStringLiteral("lstListNuclear"), QStringLiteral("lstListPT"),
                                   QStringLiteral("lstListRTS"), QStringLiteral("lstListCT"),
                                   QStringLiteral("lstListNeuro")};
    return names;
}

ui::CheckListBox *DepartmentExamList(const QString &name)
{
    // Never deleted: the lists outlive every chart, as the pickers do.
    static std::map<QString, ui::CheckListBox *> lists;
    if (!DepartmentExamListNames().contains(name))
        return nullptr;
    auto it = lists.find(name);
    if (it == lists.end()) {
        auto *list = new ui::CheckListBox;
        list->setObjectName(name);
        list->setFont(QFont(QStringLiteral("Courier New")));
        it = lists.emplace(name, list).first;
    }
    return it->second;
}

} // namespace chart
