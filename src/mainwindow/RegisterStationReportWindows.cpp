/*
 * Fills the window-opener registry with the report commands, the patient print-outs and a few
 * dialogs. Commands are registered as plain functions, while three of the dialogs get a small
 * lambda that builds the dialog and runs it until it closes. Nothing is opened or loaded during
 * registration; that work starts when an opener is called. Some commands stand under two names, so
 * a change to one of them shows in both places.
 */
#include "mainwindow/Registrations.h"

#include "core/WindowOpeners.h"
#include "core/modGlobals.h"
#include "mainwindow/PatientPrintouts.h"
#include "mainwindow/StationReports.h"
#include "mainwindow/frmLocation.h"
#include "mainwindow/frmReport.h"
#include "mainwindow/frmReportDate.h"
#include "mainwindow/frmStockMonitoring.h"

namespace mainwindow {

// The names are plain text that the compiler cannot check, so renaming one here means changing
// whatever asks for it as well.
void RegisterStationReportWindows()
{
    using core::RegisterWindowOpener;
    namespace R = StationReports;
    namespace P = PatientPrintouts;

    // Reports menu, under the menu entries' given names.
    RegisterWindowOpener(QStringLiteral("mnuAudit"), R::mnuAudit_Click);
    RegisterWindowOpener(QStringLiteral("mnuMonthly"), R::mnuMonthly_Click);
    RegisterWindowOpener(QStringLiteral("mnuDiet"), R::mnuDiet_Click);
    RegisterWindowOpener(QStringLiteral("mnuCensus"), R::mnuCensus_Click);
    RegisterWindowOpener(QStringLiteral("mnuDischarge"), R::mnuDischarge_Click);
    RegisterWindowOpener(QStringLiteral("mnuDetailed"), R::mnuDetailed_Click);
    RegisterWindowOpener(QStringLiteral("mnuSummary"), R::mnuSummary_Click);
    // Unlike the old format below, this command uses a template of its own and has no Excel
    // export.
    RegisterWindowOpener(QStringLiteral("TARKIncomeFormatDetailed"), R::TARKIncomeFormatDetailed_Click);
    // Runs the same command as mnuDetailed, with the same user right, template and caption.
    RegisterWindowOpener(QStringLiteral("mnuOldIncomeFormatDetailed"), R::mnuDetailed_Click);
    RegisterWindowOpener(QStringLiteral("TARKIncomeSummary"), R::TARKIncomeSummary_Click);
    // Shares its command with mnuSummary in the same way.
    RegisterWindowOpener(QStringLiteral("mnuOldIncomeSummary"), R::mnuSummary_Click);
    RegisterWindowOpener(QStringLiteral("mnuPriceList"), R::mnuPriceList_Click);
    RegisterWindowOpener(QStringLiteral("mnuDrugConsumption"), R::mnuDrugConsumption_Click);
    RegisterWindowOpener(QStringLiteral("mnuInventoryMonitoring"), R::mnuInventoryMonitoring_Click);
    RegisterWindowOpener(QStringLiteral("mnuStocksMonitoring"), R::mnuStocksMonitoring_Click);
    RegisterWindowOpener(QStringLiteral("mnuOccupancyReport"), R::mnuOccupancyReport_Click);
    RegisterWindowOpener(QStringLiteral("mnuLabResultReceivingReport"), R::mnuLabResultReceivingReport_Click);
    RegisterWindowOpener(QStringLiteral("mnuDischargeNoticeStatus"), R::mnuDischargeNoticeStatus_Click);
    // Works on the selected patient rather than on the station, so it comes from the print-outs
    // although it stands among the reports.
    RegisterWindowOpener(QStringLiteral("mnuLedger"), P::mnuLedger_Click);

    // Inquiry menu print-outs.
    RegisterWindowOpener(QStringLiteral("mnuApgar"), P::mnuApgar_Click);
    RegisterWindowOpener(QStringLiteral("mnuNewBornClassification"), P::mnuNewBornClassification_Click);
    RegisterWindowOpener(QStringLiteral("mnuFluidIO"), P::mnuFluidIO_Click);
    RegisterWindowOpener(QStringLiteral("mnuLabChemistry"), P::mnuLabChemistry_Click);
    RegisterWindowOpener(QStringLiteral("mnuLabHematology"), P::mnuLabHematology_Click);
    RegisterWindowOpener(QStringLiteral("mnuLabImmunoSerology"), P::mnuLabImmunoSerology_Click);
    RegisterWindowOpener(QStringLiteral("mnuLabMicrobiology"), P::mnuLabMicrobiology_Click);
    RegisterWindowOpener(QStringLiteral("mnuLabMicroscopic"), P::mnuLabMicroscopic_Click);
    RegisterWindowOpener(QStringLiteral("mnuNewBornDiscInstructions"), P::mnuNewBornDiscInstructions_Click);
    RegisterWindowOpener(QStringLiteral("mnuMaturity"), P::mnuMaturity_Click);
    RegisterWindowOpener(QStringLiteral("mnuScreening"), P::mnuScreening_Click);
    RegisterWindowOpener(QStringLiteral("mnuCrib"), P::mnuCrib_Click);
    RegisterWindowOpener(QStringLiteral("mnuPrintDSheet"), P::mnuPrintDSheet_Click);
    RegisterWindowOpener(QStringLiteral("mnuPrintWristBand"), P::mnuPrintWristBand_Click);
    RegisterWindowOpener(QStringLiteral("mnuRS"), P::mnuRS_Click);
    RegisterWindowOpener(QStringLiteral("mnuClinicalAbstract"), P::mnuClinicalAbstract_Click);
    RegisterWindowOpener(QStringLiteral("mnuDischargeSummary"), P::mnuDischargeSummary_Click);

    // The dialogs, shown modally with their given captions.
    RegisterWindowOpener(QStringLiteral("frmReport"), [] {
        // No report follows when the dialog is opened this way: the opener ends as the dialog
        // closes. The report commands go through frmReport::Ask() instead and continue only when
        // it answers true.
        frmReport dialog;
        dialog.exec();
    });
    RegisterWindowOpener(QStringLiteral("frmReportDate"), [] {
        frmReportDate dialog;
        dialog.exec();
    });
    RegisterWindowOpener(QStringLiteral("frmLocation"), [] {
        frmLocation dialog;
        try {
            // The locations are loaded before the dialog is shown, so a failed load ends in a
            // message and not in a dialog without its list. The catch covers the load alone;
            // exec() runs outside it.
            dialog.LoadLocations();
        } catch (...) {
            modGlobals::ShowErrorMessage();
            return;
        }
        dialog.exec();
    });
    // Goes through the command and not a lambda, so errors from building or running the dialog are
    // reported by Command().
    RegisterWindowOpener(QStringLiteral("frmStockMonitoring"), R::mnuStocksMonitoring_Click);
}

} // namespace mainwindow
