/*
 * Gives the chart access by name to exam lists that belong to the department pickers, and unloads
 * those pickers. Since the pickers own the lists, a pointer from DepartmentExamList must not be
 * kept across UnloadExamPickers.
 */
#include "chart/DepartmentExamLists.h"

#include "requests/frmDepartmentPicker.h"
#include "ui/CheckListBox.h"

namespace chart {

const QStringList &DepartmentExamListNames()
{
    // Built once on the first call, so the returned reference stays valid for the whole run.
    static const QStringList names{QStringLiteral("lstListAudio"), QStringLiteral("lstListHS"),
                                   QStringLiteral("lstListNuclear"), QStringLiteral("lstListPT"),
                                   QStringLiteral("lstListRTS"), QStringLiteral("lstListCT"),
                                   QStringLiteral("lstListNeuro")};
    return names;
}

ui::CheckListBox *DepartmentExamList(const QString &name)
{
    // The list is the picker's own: reaching it loads the picker, hidden.
    return requests::frmDepartmentPicker::ExamList(name);
}

void UnloadExamPickers(const QStringList &windows)
{
    for (const QString &window : windows)
        requests::frmDepartmentPicker::Unload(window);
}

} // namespace chart
