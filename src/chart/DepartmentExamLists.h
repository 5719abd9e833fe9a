#pragma once
// The exam lists of the department exam pickers (lstListPT, lstListCT,
// lstListRTS, lstListAudio, lstListHS, lstListNuclear, lstListNeuro). The
// chart fills them and gives lines back to them; the pickers show them.
// Each is its picker's list: it lives as long as the picker stays loaded.

#include <QString>
#include <QStringList>

namespace ui { class CheckListBox; }

namespace chart {

// The names of the seven lists, in the order the chart empties them.
const QStringList &DepartmentExamListNames();
// The list of that name (its picker loaded hidden on first use); null for another name.
ui::CheckListBox *DepartmentExamList(const QString &name);
// Unloads the pickers of these window names (frmPTFile, ...), lists and ticks with them.
void UnloadExamPickers(const QStringList &windows);

} // namespace chart
