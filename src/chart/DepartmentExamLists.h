#pragma once
// The exam lists of the department exam pickers (lstListPT, lstListCT,
// lstListRTS, lstListAudio, lstListHS, lstListNuclear, lstListNeuro). The
// chart fills them and gives lines back to them; the pickers show them.
// They live for the whole run, like the pickers that stay loaded.

#include <QString>
#include <QStringList>

namespace ui { class CheckListBox; }

namespace chart {

// The names of the seven lists, in the order the chart empties them.
const QStringList &DepartmentExamListNames();
// The list of that name (created hidden on first use); null for another name.
ui::CheckListBox *DepartmentExamList(const QString &name);

} // namespace chart
