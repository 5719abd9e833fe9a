// The Post Charges window's own steps of the frame's Save: the account and
// credit-limit checks, the tank an oxygen tank row opens and a unit price a
// supervisor allowed.

#include "charges/chargedialogsdata.h"
#include "charges/chargesavedata.h"
#include "charges/frmCharge.h"
#include "core/Globals.h"
#include "core/LegacyValues.h"
#include "core/Trim.h"
#include "core/clsParameters.h"
#include "core/modCreditPhilHealth.h"
#include "core/modGlobals.h"
#include "core/modPatientChecks.h"
#include "core/modSettings.h"

#include <QLineEdit>

using core::TrimBlanks;

namespace {

const QString kDateTime = QStringLiteral("mm/dd/yyyy hh:mm:ss AM/PM");

// Entry grid columns that PostRowExtras reads. For an edited price, FIRSTPRICE gives the old value
// and PRICE the new one.
enum Column { DEPT = 1, ITEM = 2, QUANTITY = 4, PRICE = 5, LOCATION = 7, FIRSTPRICE = 9, MARK = 11 };

} // namespace

bool frmCharge::SaveMayStart() { return !modGlobals::IsAccountClosed(txtId->text()); }

bool frmCharge::SaveMayGoOn() { return modGlobals::CreditLimitAllowsSave(txtId->text(), modGlobals::ChargeEntryGrid); }

// Does the extra work of one entry row and returns the notice to show, which is empty unless the
// row opened a tank. The two steps exclude each other: the first needs department OX, the second
// any other department.
QString frmCharge::PostRowExtras(int r, const QString &chargeSlip, const QDateTime &posted)
{
    ui::FlexGrid *g = mshflexEntry;
    auto cell = [g, r](int c) { return g->TextMatrix(r, c); };
    const QString dept = TrimBlanks(cell(DEPT));
    const QString idNum = txtId->text();
    const core::clsParameters &params = core::Parameters();
    QString notice;
    // The location must also be blank: a tank item with a location in column 7 opens no tank.
    if (TrimBlanks(cell(LOCATION)).isEmpty() && dept == QLatin1String("OX") && modSettings::isallowopenclosetank &&
        TrimBlanks(cell(ITEM)) == params.OXTankItemCode()) {
        chargedialogsdata::OpenCloseTank(core::StationCode, txtPno->text(), idNum, cell(ITEM),
                                         legacy::FormatDate(posted, kDateTime), TrimBlanks(core::ValidatedUserID),
                                         QStringLiteral("0"));
        // The quantity and price go in first; with PipeOXNoInitialCharge on, the clearing step
        // follows, so it must stay after this call.
        charges::data::SetOpenTankCharge(idNum, chargeSlip, cell(QUANTITY), cell(PRICE));
        if (params.PipeOXNoInitialCharge())
            charges::data::ClearTankOpeningCharge(idNum, chargeSlip, cell(ITEM));
        notice = QStringLiteral("Oxygen tank successfully opened.");
    }
    // On an oxygen row column 11 is the PSI mark, not a supervisor.
    if (modSettings::isAllowEditAmount && dept != QLatin1String("OX") && !TrimBlanks(cell(MARK)).isEmpty()) {
        // A row first priced 100 and now priced 80 passes "100" and "80", together with the
        // supervisor from column 11 and the user who validated the save.
        charges::data::SaveSupervisorTransaction({idNum, cell(DEPT), cell(ITEM), TrimBlanks(cell(MARK)), chargeSlip,
                                                  QStringLiteral("Editing of Unit Price"),
                                                  legacy::NumberText(legacy::Val(cell(FIRSTPRICE))),
                                                  legacy::NumberText(legacy::Val(cell(PRICE))),
                                                  core::ValidatedUserID});
    }
    return notice;
}

// The grid is emptied before Form_Load runs, so whatever the load puts into it is kept.
void frmCharge::ResetAfterSave()
{
    mshflexEntry->Clear();
    Form_Load();
}
