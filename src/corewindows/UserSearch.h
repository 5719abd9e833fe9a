#pragma once
// The employee search of the user-rights window and the user picker.

#include <QString>

namespace ui {
class FlexGrid;
}

namespace corewindows {

// Clears the grid, gives it the headings " | Employee Code | Employee Name |
// Position " (80, 1200, 3000 and 1900 twips) and fills it with the station's
// employees matching the search text. True when some were found. Database
// errors reach the caller.
bool SearchUsers(ui::FlexGrid *grid, const QString &searchText);

} // namespace corewindows
