/*
 * Runs the employee search for the current station and puts the result into a grid supplied by the
 * caller. The grid is emptied and given its headings before the query, so an empty result leaves
 * headings without old rows.
 */
#include "corewindows/UserSearch.h"

#include "core/Database.h"
#include "core/Globals.h"
#include "core/Trim.h"
#include "ui/FlexGrid.h"

namespace corewindows {

bool SearchUsers(ui::FlexGrid *grid, const QString &searchText)
{
    grid->Clear();
    grid->setRows(2);
    grid->setFormatString(QStringLiteral(" | Employee Code | Employee Name | Position "));
    const int widths[] = {80, 1200, 3000, 1900};
    for (int c = 0; c < 4; ++c)
        grid->setColWidth(c, widths[c]);
    const core::Recordset rs = core::Db().OpenProc(QStringLiteral("STATION..spNurse_SearchNurseUsers"),
                                                   {core::TrimBlanks(core::StationCode), searchText});
    if (rs.EOF_())
        return false;
    // Keep asks the grid to retain the headings set above when the recordset is bound.
    grid->setDataSource(rs, ui::FlexGrid::Headings::Keep);
    return true;
}

} // namespace corewindows
