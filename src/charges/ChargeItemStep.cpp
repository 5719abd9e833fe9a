#include "charges/ChargeItemStep.h"

#include "charges/frmCharge.h"
#include "charges/frmDoctorsFee.h"
#include "components/clsCodeSearch.h"
#include "components/clsDrug.h"
#include "components/clsListDrugs.h"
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

bool endsInB(const QString &text) { return TrimBlanks(text).endsWith(QLatin1Char('B')); }

// Empties the row's cells from a column on, and the box.
void clearRow(ui::GridEntryEditor &e, int row, int fromCol)
{
    ui::FlexGrid *g = e.Grid();
    for (int c = fromCol; c < g->Cols(); ++c)
        g->setTextMatrix(row, c, QString());
    e.txtEntry->clear();
}

EnterResult replace(ui::GridEntryEditor &e, int row, int col) { return ReplaceBox(e, row, col); }

// The admission's type decides whether the average cost and markup price
// the stock items; without the admission's row the state stays.
void readMarkup(frmCharge &w)
{
    core::Recordset rs = core::Db().Open(
        QStringLiteral("SELECT admissiontypeid FROM patient_data.tbpatient2 WHERE idnum = ?"), {TrimBlanks(w.txtId->text())});
    if (rs.EOF_())
        return;
    if (TrimBlanks(rs.text(QStringLiteral("admissiontypeid"))) != QLatin1String("9")) {
        w.MarkupApplies = false;
        return;
    }
    w.MarkupApplies = true;
    core::Recordset m = core::Db().Open(
        QStringLiteral("SELECT markup FROM station.tbcomarkup WHERE admissiontypeid = '9' LIMIT 1"));
    w.MarkupPercent = m.EOF_() ? QStringLiteral("0") : m.Fields(QStringLiteral("markup")).toMoney().toPlainString();
}

bool cashBasisRefuses(frmCharge &w, const QString &item, const QString &department)
{
    return modSettings::ClientCode == QLatin1String("QVR") && modGlobals::IsOnCashBasis(w.txtId->text()) &&
           IsCashBasisRestricted(item, department);
}

EnterResult zeroPrice(ui::GridEntryEditor &e, int row)
{
    if (Val(e.Grid()->TextMatrix(row, 5)) > 0 || modSettings::IsShowAmount)
        return EnterResult::Done;
    notify(QStringLiteral("Record(s) indicate that the amount of the item is zero(0)! \r\n"
                          "Please contact EDP for further assistance."),
           core::vbCritical);
    clearRow(e, row, 0);
    return replace(e, row, 1);
}

EnterResult stockItem(frmCharge &w, ui::GridEntryEditor &e, int row, const QString &dept)
{
    ui::FlexGrid *g = e.Grid();
    const core::clsParameters &params = core::Parameters();
    components::clsDrugItem &drug = components::DrugService->Drug;
    const QString location = core::RevenueLocationID;

    if (Val(e.txtEntry->text()) <= 0) {
        e.txtEntry->setText(components::StockItemList->ShowList(e.txtEntry, false, location));
        if (e.txtEntry->text().isEmpty())
            return EnterResult::Stop;
    }
    QString code = e.txtEntry->text();
    if (cashBasisRefuses(w, code, dept))
        return EnterResult::Stop;
    const bool withAdmission = modSettings::ClientCode == QLatin1String("QVR") ? w.InventorySwitch89()
                                                                             : params.InventoryRoomClassRate();
    const bool found = withAdmission ? drug.SearchDrug(code, location, QVariant(), w.txtId->text())
                                     : drug.SearchDrug(code, location);
    if (!found) {
        notify(QStringLiteral("Item code does not exist."), core::vbInformation);
        return EnterResult::Stop;
    }
    if (drug.Status()) {
        notify(QStringLiteral("Record is inactive. Please check build file of items."), core::vbExclamation);
        return EnterResult::Stop;
    }
    if (modSettings::AllowZeroOnHand && drug.Invent.StockOnHand() <= 0) {
        notify(noStockText(drug.DrugName()), core::vbCritical);
        clearRow(e, row, 2);
        return replace(e, row, 2);
    }
    code = drug.DrugCode();
    e.txtEntry->setText(code);
    if (modGlobals::CheckItemPostedToday(w.txtId->text(), code, dept))
        return EnterResult::Stop;
    if (w.DuplicateItem(code)) {
        notify(QStringLiteral("Can't charge the same Medicine/Supply."), core::vbInformation);
        g->setTextMatrix(row, 3, QString());
        return EnterResult::Stop;
    }
    if (params.CheckPNF() && !code.isEmpty() && modGlobals::GetInventoryType(location) != QLatin1String("C") &&
        !modGlobals::IsPNF(code) && modGlobals::IsCF4Required(w.txtId->text())) {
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
    g->setTextMatrix(row, 4, QStringLiteral("1"));
    const bool atCost = modSettings::islistcost && w.MarkupApplies && modSettings::ClientCode != QLatin1String("FUNV");
    g->setTextMatrix(row, 5, PlainNumber(core::Money::fromVariant(
                                 atCost ? drug.Invent.averagecost() : drug.Invent.SellingPriceIn())));
    const core::Money price = ValMoney(g->TextMatrix(row, 5));
    const core::Money quantity = ValMoney(g->TextMatrix(row, 4));
    core::Money amount = price.times(quantity);
    if (atCost)
        amount += PercentOf(price, ValMoney(w.MarkupPercent));
    g->setTextMatrix(row, 6, PlainNumber(amount));
    g->setTextMatrix(row, 7, location);
    g->setTextMatrix(row, 8, modGlobals::GetARCode(TrimBlanks(dept), QStringLiteral("DRA"), QStringLiteral("1")));
    g->setTextMatrix(row, 9, g->TextMatrix(row, 5));

    if (params.ShowDosagePostMedicines() && modGlobals::IsPharmacyRevenue(dept)) {
        components::clsCodeSearch &search = *components::CodeSearch;
        if (search.SearchListing(QString(), components::clsCodeSearch::Dosage)) {
            g->setTextMatrix(row, 18, search.DosageRecord().ResultCode);
            g->setTextMatrix(row, 4, search.DosageRecord().Frequency);
            if (modGlobals::GetRevenueLocation(TrimBlanks(dept)) && modSettings::AllowZeroOnHand &&
                drug.Invent.StockOnHand() < Val(g->TextMatrix(row, 4))) {
                notify(noStockText(drug.DrugName()), core::vbCritical);
                clearRow(e, row, 2);
                return replace(e, row, 2);
            }
        } else if (g->TextMatrix(row, 18).isEmpty()) {
            notify(QStringLiteral("DOSAGE ID for ") + drug.DrugName() +
                       QStringLiteral(" is empty. The system can't process the specified item."),
                   core::vbCritical);
            return replace(e, row, 2);
        }
    }
    return zeroPrice(e, row);
}

EnterResult doctor(frmCharge &w, ui::GridEntryEditor &e, int row, const QString &text, const QString &dept)
{
    ui::FlexGrid *g = e.Grid();
    components::clsCodeSearch &search = *components::CodeSearch;
    if (!search.SearchListing(text, components::clsCodeSearch::Doctor))
        return EnterResult::Stop;
    const components::DoctorRow &doc = search.DoctorRecord();
    e.txtEntry->setText(doc.ResultCode);
    g->setTextMatrix(row, 2, doc.ResultCode);
    g->setTextMatrix(row, 3, TrimBlanks(doc.Lastname) + QStringLiteral(", ") + TrimBlanks(doc.FirstName));
    g->setTextMatrix(row, 4, QStringLiteral("1"));
    if (cashBasisRefuses(w, doc.ResultCode, dept))
        return EnterResult::Stop;
    if (!modGlobals::HasDoctorBill(TrimBlanks(g->TextMatrix(row, 2))) && modSettings::IsShowAmount) {
        const QString rateClass = endsInB(w.txtId->text()) ? modGlobals::GetOPDClassification(w.txtId->text())
                                                           : modGlobals::GetRoomClassification(w.txtRoom->text());
        g->setTextMatrix(row, 5, PlainNumber(modGlobals::GetDoctorRate(g->TextMatrix(row, 2), rateClass)));
    } else {
        const frmDoctorsFee::FeeChoice choice =
            frmDoctorsFee::PickFee(e.txtEntry->text(), g->TextMatrix(row, 3), frmDoctorsFee::ITDepartment());
        if (!choice.listed) {
            clearRow(e, row, 1);
            return replace(e, row, 1);
        }
        // Left without a pick: the row is not priced.
        if (!choice.fee)
            return replace(e, row, 2);
        g->setTextMatrix(row, 5, PlainNumber(*choice.fee));
    }
    g->setTextMatrix(row, 6, g->TextMatrix(row, 5));
    g->setTextMatrix(row, 9, g->TextMatrix(row, 5));
    return zeroPrice(e, row);
}

EnterResult otherRevenue(frmCharge &w, ui::GridEntryEditor &e, int row, const QString &text, const QString &dept)
{
    ui::FlexGrid *g = e.Grid();
    const core::clsParameters &params = core::Parameters();
    components::clsCodeSearch &search = *components::CodeSearch;
    const QString d = TrimBlanks(dept);
    search.OtherSectionID = d;
    if (!search.SearchListing(TrimBlanks(text), components::clsCodeSearch::OtherRevenue))
        return EnterResult::Stop;
    const components::MasterRecord &rec = search.OtherRevenueRecord();
    const QString code = rec.ResultCode;
    e.txtEntry->setText(code);
    if (cashBasisRefuses(w, code, dept))
        return EnterResult::Stop;
    if (modGlobals::CheckItemPostedToday(w.txtId->text(), code, d))
        return EnterResult::Stop;
    if (w.DuplicateItem(code)) {
        notify(QStringLiteral("Can't charge the same service."), core::vbInformation);
        return EnterResult::Stop;
    }
    g->setTextMatrix(row, 2, code);
    g->setTextMatrix(row, 3, rec.Name);
    if (dept == QLatin1String("OX") && modSettings::isallowopenclosetank &&
        g->TextMatrix(row, 2) == params.OXTankItemCode() && w.HasOpenTank(w.txtId->text())) {
        notify(QStringLiteral("Sorry, patient still has an open oxygen tank."), core::vbCritical,
               QStringLiteral("Warning"));
        return EnterResult::Stop;
    }
    core::PatientTypeCode = endsInB(w.txtId->text()) ? QStringLiteral("O") : QStringLiteral("I");
    QString letter = modSettings::ClientCode == QLatin1String("ZERT")
                         ? modGlobals::GetPravinoRateClass(w.txtId->text(), core::PatientTypeCode, w.txtRoom->text())
                         : modGlobals::GetRateClass(w.txtId->text(), core::PatientTypeCode, w.txtRoom->text());
    if (params.EnableHMORate() && modGlobals::IsHMOPatient(w.txtId->text()))
        letter = QStringLiteral("H");
    static const QStringList kLetters = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                                         QStringLiteral("D"), QStringLiteral("E"), QStringLiteral("F"),
                                         QStringLiteral("G"), QStringLiteral("I")};
    QString price;
    if (kLetters.contains(letter))
        price = rec.Rate(letter);
    else if (letter == QLatin1String("H") && (!params.HMORateByRoomClass() || endsInB(w.txtId->text())))
        price = rec.Rate(letter);
    else if (letter == QLatin1String("H"))
        price = PlainNumber(modGlobals::GetHMORateByClass(w.txtId->text(), w.txtRoom->text(), dept, g->TextMatrix(row, 2)));
    else
        price = PlainNumber(modGlobals::GetRateByClass(w.txtId->text(), w.txtRoom->text(), dept, g->TextMatrix(row, 2)));
    g->setTextMatrix(row, 5, price);
    g->setTextMatrix(row, 8, modGlobals::GetARCode(d, QStringLiteral("DRA"), QStringLiteral("1")));
    g->setTextMatrix(row, 4, QStringLiteral("1"));
    g->setTextMatrix(row, 9, g->TextMatrix(row, 5));
    g->setTextMatrix(row, 6, PlainNumber(ValMoney(g->TextMatrix(row, 5)).times(ValMoney(g->TextMatrix(row, 4)))));
    w.Meals().AddMealAmount(row);
    return zeroPrice(e, row);
}

} // namespace

ui::EnterResult ReplaceBox(ui::GridEntryEditor &e, int row, int col)
{
    e.Grid()->setCell(row, col);
    e.EnterCurrentCell();
    return EnterResult::Replaced;
}

core::Money PercentOf(core::Money amount, core::Money percent)
{
    return amount.times(percent).times(core::Money::fromUnits(core::Money::Unit / 100));
}

ui::EnterResult EnterItem(frmCharge &w, ui::GridEntryEditor &e, int row, const QString &text)
{
    const QString dept = e.Grid()->TextMatrix(row, 1);
    if (!w.DepartmentCodeExists(dept))
        return EnterResult::Done;
    readMarkup(w);
    if (modGlobals::GetRevenueLocation(TrimBlanks(dept)))
        return stockItem(w, e, row, dept);
    if (modGlobals::IsRevenueDRCRP(dept))
        return doctor(w, e, row, text, dept);
    return otherRevenue(w, e, row, text, dept);
}

bool IsCashBasisRestricted(const QString &item, const QString &department)
{
    try {
        core::Recordset loc = core::Db().Open(
            QStringLiteral("SELECT coalesce(l.locationid::text, '') AS locationid FROM build_file.tbcorevenuecode r "
                           "LEFT JOIN inventory.tbinvlocation l ON l.locationid = r.locationid "
                           "WHERE r.revenueid = ? LIMIT 1"),
            {TrimBlanks(department)});
        if (loc.EOF_())
            throw core::DbError(QStringLiteral("Department %1 has no revenue code.").arg(TrimBlanks(department)));
        const bool stock = !TrimBlanks(loc.text(QStringLiteral("locationid"))).isEmpty();
        core::Recordset rs = core::Db().Open(
            stock ? QStringLiteral("SELECT coalesce(unrestricted, 0) AS u FROM inventory.tbinvmaster WHERE itemid = ?")
                  : QStringLiteral("SELECT coalesce(unrestricted, 0) AS u FROM build_file.tbcootherrevenue "
                                   "WHERE otherrevenueid = ?"),
            {TrimBlanks(item)});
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
