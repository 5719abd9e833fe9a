/*
 * Turns a double-click on a request grid into a revoked request. For grid index 1 the laboratory
 * switch and the user's right are tested first; revoke then goes through the lock check, the
 * question and the user validation, and a stop at any of them means the stored procedure is not
 * run. Get_CanPenProc runs once revoke returns, whether or not a request was revoked.
 */
#include "chart/CancelRequest.h"

#include "chart/frmFinal.h"
#include "core/Database.h"
#include "core/Globals.h"
#include "core/MsgBox.h"
#include "core/Trim.h"
#include "core/clsParameters.h"
#include "core/modExamChecks.h"
#include "core/modGlobals.h"
#include "core/modUserRights.h"
#include "corewindows/ValidationLoop.h"
#include "ui/FlexGrid.h"

namespace chart {

namespace {

// The number is read from the last column of the current row, found through the column count, so
// it has to stay the last one.
QString requestNumber(const ui::FlexGrid &grid)
{
    return core::TrimBlanks(grid.TextMatrix(grid.Row(), grid.Cols() - 1));
}

void revoke(const ui::FlexGrid &grid)
{
    const QString description = grid.TextMatrix(grid.Row(), 1);
    const QString confirm = QStringLiteral("Are you sure you want to cancel ") + description + QStringLiteral("?");
    if (modGlobals::CheckRequestLocked(requestNumber(grid)))
        return;
    if (core::MsgBox(confirm, core::vbYesNo | core::vbQuestion, QStringLiteral("Confirmation")) != core::vbYes)
        return;
    if (!corewindows::ValidateUserLoop(QStringLiteral("Request was not cancelled! ") + QStringLiteral("\r\n") + confirm, 1))
        return;
    modGlobals::GetServerDate();
    core::Transaction transaction(core::Db());
    // The user and the remark come from globals, not from the loop's return value, so they are
    // read after the loop has succeeded.
    core::Db().ExecProc(QStringLiteral("STATION..sp_Nurse_Revoke_Request"),
                        {requestNumber(grid), core::ValidatedUserID, core::ValidationRemark});
    transaction.commit();
}

} // namespace

void RequestGridDoubleClicked(frmFinal &chart, int index)
{
    try {
        if (index == 1) {
            const ui::FlexGrid &grid = *chart.mshflexProcessed[1];
            if (core::Parameters().DisableLBCancellation() &&
                core::TrimBlanks(grid.TextMatrix(grid.Row(), 3)) == QLatin1String("LB")) {
                core::MsgBox(QStringLiteral("Sorry, cancellation of laboratory requests was disabled by your "
                                            "administrator.\r\n\r\nPlease notify the laboratory department to do the "
                                            "cancellation instead."),
                             core::vbInformation, QStringLiteral("Notification"));
                return;
            }
            if (!modGlobals::HasUserRight(QStringLiteral("2"), QString(), 0)) {
                core::MsgBox(QStringLiteral("Sorry, you don't have access right to Cancel Requested Exams."),
                             core::vbInformation, QStringLiteral("Notification"));
                return;
            }
            revoke(grid);
        }
        chart.Get_CanPenProc();
    } catch (const std::exception &e) {
        // An error can arrive before any database exists or outside a transaction, so both are
        // tested before rolling back.
        if (core::HasDb() && core::Db().inTransaction())
            core::Db().RollbackTrans();
        core::MsgBox(QStringLiteral("Error while cancelling request. ") + QString::fromUtf8(e.what()),
                     core::vbInformation, QStringLiteral("Warning"));
    }
}

} // namespace chart
