/*
 * Fills one row of a charge entry grid from the department in column 1 and the item typed or
 * picked in the editor's box. EnterItem sends a department with a stock location to the stock path
 * and others to the rules' service step; PriceService there separates doctors from other services.
 * Each path looks the item up, applies the refusals switched on in ChargeRules, writes code, name,
 * quantity, unit price and amount to columns 2 to 6, and ends with the zero price rule. The
 * lookups leave their result in shared search objects, so prices must be read after a successful
 * search and before another one. Stop means that no item was accepted, Replaced that the box was
 * moved to another cell, and Done that the step is over.
 */
#include "charges/ChargeItemStep.h"

#include "charges/frmDoctorsFee.h"
#include "components/clsCodeSearch.h"
#include "components/clsDrug.h"
#include "components/clsListDrugs.h"
#include "components/clsPatientSearch.h"
#include "core/Database.h"
#include "core/Globals.h"
#include "core/LegacyValues.h"
#include "core/MsgBox.h"
#include "core/Trim.h"
#include "core/clsParameters.h"
#include "core/modCreditPhilHealth.h"
#include "core/modExamChecks.h"
#include "core/modGlobals.h"
#include "core/modPatientChecks.h"
#include "core/modRates.h"
#include "core/modRevenue.h"
#include "core/modSettings.h"
#include "ui/FlexGrid.h"
#include "ui/GridEntryEditor.h"

#include <QLineEdit>

namespace charges {

namespace {

using core::TrimBlanks;
using legacy::Val;
using legacy::ValMoney;
using ui::EnterResult;

const QString kNotification = QStringLiteral("Notification");

// Prices and amounts go into the grid as plain decimal text ("1500.5", "150").
QString PlainNumber(const core::Money &amount)
{
    return amount.toPlainString();
}

void notify(const QString &text, int icon, const QString &title = kNotification)
{
    core::MsgBox(text, icon, title);
}

QString noStockText(const QString &name)
{
    return QStringLiteral("There is no stock left for ") + name +
           QStringLiteral(". The system can't process the specified item.");
}

// Admission numbers ending in "B" are priced as out-patient ones below. The test ignores
// surrounding blanks but not case: "1024B " passes, "1024b" doesn't.
bool endsInB(const QString &text) { return TrimBlanks(text).endsWith(QLatin1Char('B')); }

// Empties the row's cells from a column on, and the box.
void clearRow(ui::GridEntryEditor &e, int row, int fromCol)
{
    ui::FlexGrid *g = e.Grid();
    // Columns before fromCol keep their text, so clearing from 2 leaves the department in place
    // for another try.
    for (int c = fromCol; c < g->Cols(); ++c)
        g->setTextMatrix(row, c, QString());
    e.txtEntry->clear();
}

EnterResult replace(ui::GridEntryEditor &e, int row, int col) { return ReplaceBox(e, row, col); }

// The tests run from cheapest to dearest, and the query of IsCashBasisRestricted only for a cash
// basis admission at this one client. That function shows the refusal itself, so callers stop
// without a message of their own.
bool cashBasisRefuses(const ChargeEntry &w, const QString &item, const QString &department)
{
    return modSettings::ClientCode == QLatin1String("QVR") && modGlobals::IsOnCashBasis(w.AdmissionNumber()) &&
           IsCashBasisRestricted(item, department);
}

// The last test of every pricing path, so column 5 must be written before it. A price above 0
// passes; zero or less passes only when the rules accept a shown zero price and amounts are shown.
// Otherwise the row is cleared from the rules' column on and the box goes back to the department.
EnterResult zeroPrice(const ChargeRules &r, ui::GridEntryEditor &e, int row)
{
    if (Val(e.Grid()->TextMatrix(row, 5)) > 0 || (r.zeroPriceShownAccepted && modSettings::IsShowAmount))
        return EnterResult::Done;
    notify(r.zeroPriceText, core::vbCritical);
    clearRow(e, row, r.zeroPriceClearedFrom);
    return replace(e, row, 1);
}

// The stock item's unit price by the rules.
core::Money stockPrice(const ChargeEntry &w, const ChargeRules &r, const QString &code, const QString &dept)
{
    // These prices belong to the item SearchDrug found last, so this may run only after a
    // successful search for the same code.
    const components::clsInvent &invent = components::DrugService->Drug.Invent;
    // Cost is used only when a markup exists, and a markup of 0 counts as existing. The markup
    // isn't part of the unit price returned here; stockItem adds it to the amount.
    if (r.stockPrice == StockPrice::SellingPriceOrCost) {
        const bool atCost = modSettings::islistcost && w.StockMarkup() && modSettings::ClientCode != QLatin1String("FUNV");
        return core::Money::fromVariant(atCost ? invent.averagecost() : invent.SellingPriceIn());
    }
    // Returns before the client and package cases below, so under this rule a code ending in "P"
    // is priced like any other item.
    if (r.stockPrice == StockPrice::ByPatientKind)
        return core::Money::fromVariant(w.IsInPatient() ? invent.SellingPriceIn() : invent.SellingPriceOut());
    // Tested ahead of the package case: at this client a "PH" item ending in "P" gets the
    // out-patient price, not a package rate.
    if (modSettings::ClientCode == QLatin1String("ZOTAV") && TrimBlanks(dept) == QLatin1String("PH"))
        return core::Money::fromVariant(invent.SellingPriceOut());
    // A package: its rate for the room class (none beyond "E").
    if (TrimBlanks(code).endsWith(QLatin1Char('P')))
        return ValMoney(modGlobals::GetPackageRate(code, w.RoomClass()));
    // The one remaining rule kind takes the in-patient price by a site parameter instead of the
    // patient's kind.
    const bool inPatientPrice = r.stockPrice == StockPrice::ByPatientKindOrPackage
                                    ? w.IsInPatient()
                                    : core::Parameters().ClinicalAssessmentRateByAccomodation();
    return core::Money::fromVariant(inPatientPrice ? invent.SellingPriceIn() : invent.SellingPriceOut());
}

// The refusals come first and the item's cells are written after them, so the order of the steps
// decides both which message the user sees and what is left in the row.
EnterResult stockItem(ChargeEntry &w, const ChargeRules &r, ui::GridEntryEditor &e, int row, const QString &dept)
{
    ui::FlexGrid *g = e.Grid();
    const core::clsParameters &params = core::Parameters();
    components::clsDrugItem &drug = components::DrugService->Drug;
    // Copied once, so the search, the formulary test and column 7 use the same location even if
    // the global changes during the step.
    const QString location = core::RevenueLocationID;

    // Text without a positive number opens the item list: "0" does, "1205" is searched as typed.
    // The flag is kept because a picked item also gets a fixed rate further down.
    const bool picked = Val(e.txtEntry->text()) <= 0;
    if (picked) {
        e.txtEntry->setText(components::StockItemList->ShowList(e.txtEntry, false, location));
        if (e.txtEntry->text().isEmpty())
            return EnterResult::Stop;
    }
    QString code = e.txtEntry->text();
    // Runs on the code as typed or picked, before the search replaces it with the item's own code.
    if (r.cashBasisCheck && cashBasisRefuses(w, code, dept))
        return EnterResult::Stop;
    // The admission number is passed only where the window prices by room class; other windows
    // search by code and location alone.
    const bool found = w.UsesRoomClassRate() ? drug.SearchDrug(code, location, QVariant(), w.AdmissionNumber())
                                             : drug.SearchDrug(code, location);
    if (!found) {
        notify(r.itemNotFound, core::vbInformation);
        return EnterResult::Stop;
    }
    if (r.inactiveCheck && drug.Status()) {
        notify(QStringLiteral("Record is inactive. Please check build file of items."), core::vbExclamation);
        return EnterResult::Stop;
    }
    // Each answers whether the item is refused (after its message).
    const auto noStock = [&] {
        // Stock is tested only while AllowZeroOnHand is on, whatever the name suggests. With it
        // on, a stock of 0 or less refuses the item; with it off, nothing is refused here.
        if (!modSettings::AllowZeroOnHand || drug.Invent.StockOnHand() > 0)
            return false;
        notify(r.noStockPrefix + drug.DrugName() + r.noStockSuffix, core::vbCritical);
        if (r.noStockClearsItem)
            clearRow(e, row, 2);
        return true;
    };
    // Captures code by reference and is called after code has become the item's own code, so the
    // comparison uses that and not what was typed.
    const auto duplicate = [&] {
        if (!w.DuplicateItem(code))
            return false;
        notify(QStringLiteral("Can't charge the same Medicine/Supply."), core::vbInformation);
        g->setTextMatrix(row, 3, QString());
        return true;
    };
    // The rules choose whether the stock or the duplicate test comes first, which matters when an
    // item fails both: only the first message appears. The same stock test stands again after the
    // duplicate test, and exactly one of the two runs.
    if (!r.duplicateBeforeStock && noStock())
        return r.noStockClearsItem ? replace(e, row, 2) : EnterResult::Stop;
    // From here on the code stored with the item counts, and the box shows it too.
    code = drug.DrugCode();
    e.txtEntry->setText(code);
    if (r.postedTodayCheck && modGlobals::CheckItemPostedToday(w.AdmissionNumber(), code, dept))
        return EnterResult::Stop;
    if (duplicate())
        return EnterResult::Stop;
    if (r.duplicateBeforeStock && noStock())
        return r.noStockClearsItem ? replace(e, row, 2) : EnterResult::Stop;
    // The item is questioned only if the site checks the list, the location isn't of type "C", the
    // code isn't on the list and the admission requires the form. With NoPNFByPass on it is
    // refused outright; otherwise any answer but Yes stops the step.
    if (r.formularyCheck && params.CheckPNF() && !code.isEmpty() &&
        modGlobals::GetInventoryType(location) != QLatin1String("C") && !modGlobals::IsPNF(code) &&
        modGlobals::IsCF4Required(w.AdmissionNumber())) {
        if (params.NoPNFByPass()) {
            notify(QStringLiteral("Item is not under PNF list."), core::vbInformation);
            return EnterResult::Stop;
        }
        if (core::MsgBox(QStringLiteral("Item is not under PNF list. Would you like to continue?"),
                         core::vbQuestion | core::vbYesNo, QStringLiteral("Confirmation")) != core::vbYes)
            return EnterResult::Stop;
    }

    const QString name = drug.DrugName();
    g->setTextMatrix(row, 2, code);
    g->setTextMatrix(row, 3, modSettings::AppendDrugDescCharge ? name + QStringLiteral(" ") + drug.Description() : name);
    // The quantity must be in the grid before fillAmount runs, because the amount is computed from
    // the cells.
    g->setTextMatrix(row, 4, QStringLiteral("1"));
    g->setTextMatrix(row, 5, PlainNumber(stockPrice(w, r, code, dept)));
    // Recomputes column 6 from columns 5 and 4, so it can be run again when the quantity changes.
    // Where the list is at cost, the markup percentage is added here: a cost of 100, quantity 1
    // and markup 12 give 100 + 12 = 112, while column 5 stays 100.
    const auto fillAmount = [&] {
        const core::Money price = ValMoney(g->TextMatrix(row, 5));
        core::Money amount = price.times(ValMoney(g->TextMatrix(row, 4)));
        const std::optional<core::Money> markup = w.StockMarkup();
        if (r.stockPrice == StockPrice::SellingPriceOrCost && modSettings::islistcost && markup &&
            modSettings::ClientCode != QLatin1String("FUNV"))
            amount += PercentOf(price, *markup);
        g->setTextMatrix(row, 6, PlainNumber(amount));
    };
    fillAmount();
    g->setTextMatrix(row, 7, location);
    // An empty arStation in the rules means that the window keeps no AR code for stock items, and
    // column 8 is blanked rather than left with an earlier item's code.
    g->setTextMatrix(row, 8, r.arStation.isEmpty() ? QString() : modGlobals::GetARCode(TrimBlanks(dept), r.arStation, r.arKind));
    // A negative column number in the rules means that the window has no such column;
    // fixRateColumn works the same way.
    if (r.listPriceColumn >= 0)
        g->setTextMatrix(row, r.listPriceColumn, g->TextMatrix(row, 5));
    // A pick from the list has a fixed rate; a typed code keeps the row's flag.
    if (picked && r.fixRateColumn >= 0)
        g->setTextMatrix(row, r.fixRateColumn, QStringLiteral("Y"));

    if (r.dosageCheck && params.ShowDosagePostMedicines() && modGlobals::IsPharmacyRevenue(dept)) {
        components::clsCodeSearch &search = *components::CodeSearch;
        if (search.SearchListing(QString(), components::clsCodeSearch::Dosage)) {
            // Column 18 holds the dosage code, and the dosage's frequency replaces the quantity of
            // 1 set above.
            g->setTextMatrix(row, 18, search.DosageRecord().ResultCode);
            g->setTextMatrix(row, 4, search.DosageRecord().Frequency);
            // The amount follows the dosage's quantity.
            fillAmount();
            // The earlier stock test asked only for more than 0, so the dosage's quantity is
            // tested again: with 5 on hand, a quantity of 5 passes and 6 is refused. This refusal
            // clears the row from column 2, whatever noStockClearsItem says.
            if (modGlobals::GetRevenueLocation(TrimBlanks(dept)) && modSettings::AllowZeroOnHand &&
                drug.Invent.StockOnHand() < Val(g->TextMatrix(row, 4))) {
                notify(noStockText(drug.DrugName()), core::vbCritical);
                clearRow(e, row, 2);
                return replace(e, row, 2);
            }
        } else if (g->TextMatrix(row, 18).isEmpty()) {
            // Reached only when no dosage was picked and the row has none from before; a row with
            // a dosage code in column 18 goes on with quantity 1.
            notify(QStringLiteral("DOSAGE ID for ") + drug.DrugName() +
                       QStringLiteral(" is empty. The system can't process the specified item."),
                   core::vbCritical);
            return replace(e, row, 2);
        }
    }
    return zeroPrice(r, e, row);
}

EnterResult doctor(ChargeEntry &w, const ChargeRules &r, ui::GridEntryEditor &e, int row, const QString &text, const QString &dept)
{
    ui::FlexGrid *g = e.Grid();
    // PickDoctor writes the doctor's code and name to columns 2 and 3, which the rate lookups
    // below read back from the grid.
    if (!PickDoctor(e, row, text))
        return EnterResult::Stop;
    const components::DoctorRow &doc = components::CodeSearch->DoctorRecord();
    g->setTextMatrix(row, 4, QStringLiteral("1"));
    if (r.cashBasisCheck && cashBasisRefuses(w, doc.ResultCode, dept))
        return EnterResult::Stop;
    // The rate is looked up only for a doctor without a doctor bill and while amounts are shown;
    // in every other case the user chooses a fee. The rate class comes from the out-patient
    // classification for an admission ending in "B", otherwise from the room.
    if (!modGlobals::HasDoctorBill(TrimBlanks(g->TextMatrix(row, 2))) && modSettings::IsShowAmount) {
        const QString rateClass = endsInB(w.AdmissionNumber()) ? modGlobals::GetOPDClassification(w.AdmissionNumber())
                                                           : modGlobals::GetRoomClassification(w.RoomNumber());
        g->setTextMatrix(row, 5, PlainNumber(modGlobals::GetDoctorRate(g->TextMatrix(row, 2), rateClass)));
    } else {
        const frmDoctorsFee::FeeChoice choice =
            frmDoctorsFee::PickFee(e.txtEntry->text(), g->TextMatrix(row, 3),
                                   r.doctorFeeContact.isEmpty() ? frmDoctorsFee::ITDepartment() : r.doctorFeeContact);
        // Two outcomes leave the row without a fee. If nothing is listed, the row is cleared and
        // the box returns to the department; if a list was shown but nothing chosen, the row stays
        // and the box goes to column 2.
        if (!choice.listed) {
            clearRow(e, row, r.doctorFeeClearedFrom);
            return replace(e, row, 1);
        }
        // Left without a pick: the row is not priced.
        if (!choice.fee)
            return replace(e, row, 2);
        g->setTextMatrix(row, 5, PlainNumber(*choice.fee));
    }
    // The quantity is 1, so the amount is the price itself.
    g->setTextMatrix(row, 6, g->TextMatrix(row, 5));
    if (r.listPriceColumn >= 0)
        g->setTextMatrix(row, r.listPriceColumn, g->TextMatrix(row, 5));
    return zeroPrice(r, e, row);
}

// Declared ahead because otherRevenue calls it before its definition.
QString serviceRate(const ChargeEntry &w, const ChargeRules &r, const components::MasterRecord &rec,
                    const QString &dept, int row);

EnterResult otherRevenue(ChargeEntry &w, const ChargeRules &r, ui::GridEntryEditor &e, int row, const QString &text, const QString &dept)
{
    ui::FlexGrid *g = e.Grid();
    const core::clsParameters &params = core::Parameters();
    const QString d = TrimBlanks(dept);
    // The record belongs to the shared search object, so treat it as valid only until the next
    // search. Null means that nothing was picked, and nothing has been written to the row then.
    const components::MasterRecord *service = PickOtherRevenue(e, dept, text);
    if (!service)
        return EnterResult::Stop;
    const components::MasterRecord &rec = *service;
    const QString code = rec.ResultCode;
    if (r.cashBasisCheck && cashBasisRefuses(w, code, dept))
        return EnterResult::Stop;
    if (r.postedTodayCheck && modGlobals::CheckItemPostedToday(w.AdmissionNumber(), code, d))
        return EnterResult::Stop;
    // Tested before the picked code is written to column 2.
    if (w.DuplicateItem(code)) {
        notify(r.duplicateServiceText, core::vbInformation);
        return EnterResult::Stop;
    }
    g->setTextMatrix(row, 2, code);
    g->setTextMatrix(row, 3, rec.Name);
    if (r.serviceRefreshesAdmission && components::PatientSearch)
        components::PatientSearch->Admission().Refresh();
    // Must follow the writing of column 2, which is compared with the tank's item code. It keeps a
    // second tank from being charged while the admission has one open.
    if (dept == QLatin1String("OX") && modSettings::isallowopenclosetank &&
        g->TextMatrix(row, 2) == params.OXTankItemCode() && w.HasOpenTank(w.AdmissionNumber())) {
        notify(QStringLiteral("Sorry, patient still has an open oxygen tank."), core::vbCritical,
               QStringLiteral("Warning"));
        return EnterResult::Stop;
    }
    if (r.serviceRate == ServiceRate::RoomText) {
        const QString letter = w.RoomNumber() == QLatin1String("ER/OPD")
                                   ? QStringLiteral("A")
                                   : TrimBlanks(modGlobals::GetRoomClassification(w.RoomNumber()));
        // The length test is needed because the comparisons are on strings: "AB" also lies between
        // "A" and "H". Any other classification leaves column 5 as it was, and zeroPrice then
        // judges that value.
        if (letter.size() == 1 && letter >= QLatin1String("A") && letter <= QLatin1String("H"))
            g->setTextMatrix(row, 5, rec.Rate(letter));
    } else {
        g->setTextMatrix(row, 5, serviceRate(w, r, rec, dept, row));
    }
    g->setTextMatrix(row, 8, modGlobals::GetARCode(d, r.arStation, r.arKind));
    g->setTextMatrix(row, 4, QStringLiteral("1"));
    if (r.listPriceColumn >= 0)
        g->setTextMatrix(row, r.listPriceColumn, g->TextMatrix(row, 5));
    // Needs both the price and the quantity in place, so it stays below the two writes.
    g->setTextMatrix(row, 6, PlainNumber(ValMoney(g->TextMatrix(row, 5)).times(ValMoney(g->TextMatrix(row, 4)))));
    // The window's hook gets a row whose price, quantity and amount are already filled, and runs
    // before the zero price rule can clear them.
    w.AddMealAmount(row);
    return zeroPrice(r, e, row);
}

// The service's unit price by the rate letter of the rules.
QString serviceRate(const ChargeEntry &w, const ChargeRules &r, const components::MasterRecord &rec,
                    const QString &dept, int row)
{
    // Column 2 is read below for the rates by class, so the caller must have written the service
    // code to this row first.
    const ui::FlexGrid *g = w.EntryGrid();
    const core::clsParameters &params = core::Parameters();
    QString letter;
    if (r.serviceRate == ServiceRate::RoomClass) {
        letter = TrimBlanks(w.RoomClass());
    } else {
        // This sets a global that keeps its value after the call, and only this branch sets it;
        // with the RoomClass rule it is left alone.
        core::PatientTypeCode = endsInB(w.AdmissionNumber()) ? QStringLiteral("O") : QStringLiteral("I");
        letter = modSettings::ClientCode == QLatin1String("ZERT")
                     ? modGlobals::GetPravinoRateClass(w.AdmissionNumber(), core::PatientTypeCode, w.RoomNumber())
                     : modGlobals::GetRateClass(w.AdmissionNumber(), core::PatientTypeCode, w.RoomNumber());
    }
    // Overrides whatever letter was found above, so it has to come after both branches.
    if (params.EnableHMORate() && modGlobals::IsHMOPatient(w.AdmissionNumber()))
        letter = QStringLiteral("H");
    // "H" is left out on purpose: it has its own cases below, and listing it here would bypass the
    // HMO rate by class.
    static const QStringList kLetters = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                                         QStringLiteral("D"), QStringLiteral("E"), QStringLiteral("F"),
                                         QStringLiteral("G"), QStringLiteral("I")};
    QString price;
    // A listed letter reads its rate from the service record. "H" does so too unless HMO rates go
    // by room class and the admission is no "B" one; then the HMO rate by class is looked up. Any
    // other letter, such as "J", falls to the general rate by class.
    if (kLetters.contains(letter))
        price = rec.Rate(letter);
    else if (letter == QLatin1String("H") && (!params.HMORateByRoomClass() || endsInB(w.AdmissionNumber())))
        price = rec.Rate(letter);
    else if (letter == QLatin1String("H"))
        price = PlainNumber(modGlobals::GetHMORateByClass(w.AdmissionNumber(), w.RoomNumber(), dept, g->TextMatrix(row, 2)));
    else
        price = PlainNumber(modGlobals::GetRateByClass(w.AdmissionNumber(), w.RoomNumber(), dept, g->TextMatrix(row, 2)));
    return price;
}

} // namespace

// The service step for departments without a stock location. It has the signature ChargeRules
// expects, so a window can use it as it stands or put its own step in its place.
ui::EnterResult PriceService(ChargeEntry &w, const ChargeRules &r, ui::GridEntryEditor &e, int row, const QString &text)
{
    const QString dept = e.Grid()->TextMatrix(row, 1);
    if (modGlobals::IsRevenueDRCRP(dept))
        return doctor(w, r, e, row, text, dept);
    return otherRevenue(w, r, e, row, text, dept);
}

// The cell is set first because EnterCurrentCell works on the grid's current cell. Return its
// result straight to the editor, so that it knows the box has already moved.
ui::EnterResult ReplaceBox(ui::GridEntryEditor &e, int row, int col)
{
    e.Grid()->setCell(row, col);
    e.EnterCurrentCell();
    return EnterResult::Replaced;
}

// Gives service steps written elsewhere the same closing test as the paths here.
ui::EnterResult ZeroPriceRule(const ChargeRules &r, ui::GridEntryEditor &e, int row)
{
    return zeroPrice(r, e, row);
}

// On false the box and the row are unchanged. On true the box and column 2 hold the code and
// column 3 the name as "Lastname, FirstName"; quantity and price are left to the caller.
bool PickDoctor(ui::GridEntryEditor &e, int row, const QString &text)
{
    components::clsCodeSearch &search = *components::CodeSearch;
    if (!search.SearchListing(text, components::clsCodeSearch::Doctor))
        return false;
    const components::DoctorRow &doc = search.DoctorRecord();
    e.txtEntry->setText(doc.ResultCode);
    e.Grid()->setTextMatrix(row, 2, doc.ResultCode);
    e.Grid()->setTextMatrix(row, 3, TrimBlanks(doc.Lastname) + QStringLiteral(", ") + TrimBlanks(doc.FirstName));
    return true;
}

const components::MasterRecord *PickOtherRevenue(ui::GridEntryEditor &e, const QString &dept, const QString &text)
{
    components::clsCodeSearch &search = *components::CodeSearch;
    // The department must be set before the search, which it narrows. It stays set on the shared
    // object afterwards.
    search.OtherSectionID = TrimBlanks(dept);
    if (!search.SearchListing(TrimBlanks(text), components::clsCodeSearch::OtherRevenue))
        return nullptr;
    const components::MasterRecord &rec = search.OtherRevenueRecord();
    // Only the box is filled here; unlike PickDoctor, this leaves the grid to the caller, which
    // can still refuse the item.
    e.txtEntry->setText(rec.ResultCode);
    return &rec;
}

// True means refused, with the message already shown, so the caller has only to stop.
bool RefusedAsDuplicateService(const ChargeEntry &w, const QString &code)
{
    if (!w.DuplicateItem(code))
        return false;
    notify(QStringLiteral("Can't charge the same service."), core::vbInformation);
    return true;
}

// The percentage is a plain number, not a fraction: 250 at 12 is 250 × 12 × 0.01 = 30. Unit / 100
// units stand for 0.01, which keeps the whole calculation in Money.
core::Money PercentOf(core::Money amount, core::Money percent)
{
    return amount.times(percent).times(core::Money::fromUnits(core::Money::Unit / 100));
}

// The rules of the Post Charges window. Whatever isn't set here keeps the default of ChargeRules,
// so a new rule needs a default that suits this window or a line here.
ChargeRules PostChargesRules()
{
    ChargeRules r;
    r.departmentRefusal =
        QStringLiteral("Department code does not exist. Please refer to the list of department codes.");
    r.itemNotFound = QStringLiteral("Item code does not exist.");
    r.noStockPrefix = QStringLiteral("There is no stock left for ");
    r.noStockSuffix = QStringLiteral(". The system can't process the specified item.");
    // Makes a stock refusal clear the row from column 2 and put the box there, instead of stopping
    // with the typed code left in it.
    r.noStockClearsItem = true;
    r.arStation = QStringLiteral("DRA");
    r.arKind = QStringLiteral("1");
    r.inactiveCheck = true;
    r.cashBasisCheck = true;
    r.postedTodayCheck = true;
    r.formularyCheck = true;
    r.dosageCheck = true;
    // Column 9 keeps a copy of the unit price as first listed.
    r.listPriceColumn = 9;
    r.zeroPriceText = QStringLiteral("Record(s) indicate that the amount of the item is zero(0)! \r\n"
                                     "Please contact EDP for further assistance.");
    r.plainOxygenChecked = true;
    r.amountEntry = true;
    r.errorTitle = QStringLiteral("Error While Posting Charges");
    // Without a step here, EnterItem would return Done for every non-stock department and leave
    // the row unpriced.
    r.serviceStep = PriceService;
    return r;
}

ui::EnterResult EnterItem(ChargeEntry &w, const ChargeRules &r, ui::GridEntryEditor &e, int row, const QString &text)
{
    const QString dept = e.Grid()->TextMatrix(row, 1);
    // An unknown department isn't refused here: the step ends with nothing looked up or written.
    if (!w.DepartmentCodeExists(dept))
        return EnterResult::Done;
    // Called for stock items and services alike, before any search begins.
    w.BeforeItemLookup();
    if (modGlobals::GetRevenueLocation(TrimBlanks(dept)))
        return stockItem(w, r, e, row, dept);
    return r.serviceStep ? r.serviceStep(w, r, e, row, text) : EnterResult::Done;
}

// Answers true only after showing the restriction message. An error in either query is shown and
// answered with false, so the item then goes on as unrestricted.
bool IsCashBasisRestricted(const QString &item, const QString &department)
{
    try {
        // The left join tells two cases apart: a department without a stock location still gives a
        // row, with a blank locationid, while an unknown department gives none.
        core::Recordset loc = core::Db().Open(
            QStringLiteral("SELECT coalesce(l.locationid::text, '') AS locationid FROM build_file.tbcorevenuecode r "
                           "LEFT JOIN inventory.tbinvlocation l ON l.locationid = r.locationid "
                           "WHERE r.revenueid = ? LIMIT 1"),
            {TrimBlanks(department)});
        // Thrown inside the try, so the handler below shows it like a database error.
        if (loc.EOF_())
            throw core::DbError(QStringLiteral("Department %1 has no revenue code.").arg(TrimBlanks(department)));
        const bool stock = !TrimBlanks(loc.text(QStringLiteral("locationid"))).isEmpty();
        // The department decides the table: with a location the item is looked up among stock
        // items, without one among the other services.
        core::Recordset rs = core::Db().Open(
            stock ? QStringLiteral("SELECT coalesce(unrestricted, 0) AS u FROM inventory.tbinvmaster WHERE itemid = ?")
                  : QStringLiteral("SELECT coalesce(unrestricted, 0) AS u FROM build_file.tbcootherrevenue "
                                   "WHERE otherrevenueid = ?"),
            {TrimBlanks(item)});
        // An item that isn't found, or whose flag isn't 0, is allowed. A null flag is read as 0
        // and so counts as restricted.
        if (rs.EOF_() || rs.Fields(QStringLiteral("u")).value().toInt() != 0)
            return false;
        core::MsgBox(QStringLiteral("This ITEM/SERVICE/EXAM is restricted for cash basis patients."),
                     core::vbExclamation, kNotification);
        return true;
    } catch (...) {
        modGlobals::ShowErrorMessage();
        return false;
    }
}

} // namespace charges
