/*
 * Looks up the service typed on an assessment row and fills in its description, code, price and
 * related cells. PriceClinicalService chooses the road from the row's department: doctor's fee,
 * other revenue, exam, or pharmacy and supply item, tested in that order. Apart from the doctor's
 * fee, each successful road sets the price first and then ends in Finish, which works out the
 * amount from it and asks for remarks. The look-ups go through shared search objects that hold the
 * record found, so its values are read right after the search. Stop tells the editor that the
 * entry was not accepted.
 */
#include "assessments/ClinicalServices.h"

#include "assessments/frmClinicalAssessmentRemarks.h"
#include "charges/ChargeItemStep.h"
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
#include "core/modRates.h"
#include "core/modRevenue.h"
#include "core/modSettings.h"
#include "ui/FlexGrid.h"
#include "ui/GridEntryEditor.h"

#include <QDebug>
#include <QLineEdit>


namespace assessments {

namespace {

using components::clsCodeSearch;
using core::Money;
using core::TrimBlanks;
using legacy::ValMoney;
using ui::EnterResult;

using namespace charges::entrycolumns;

// The central supply's location for its items without a stock department.
const QString kSupplyLocation = QStringLiteral("21");
const QString kNotification = QStringLiteral("Notification");

// What an exam's department adds to the price of its letter.
enum class Extra { None, FeeThenPolekRateB, PolekRateBThenPortable, PolekRateB };

// One row of the table that steers Exam; kind selects both the search listing and the record read
// back from it.
struct ExamDepartment {
    const char *department;
    qint16 kind;
    Extra extra;
    // The room-class road also at POLEK, whatever the parameter.
    bool roomClassAtPolek;
    // With the site's fix-rate parameter the line takes the record's flag.
    bool recordFixRate;
};

// A department listed here is routed to Exam without further code. HS is the one row that may take
// the record's fix-rate flag; the other exams get "Y".
const ExamDepartment kExams[] = {
    {"LB", clsCodeSearch::LabExam, Extra::FeeThenPolekRateB, false, false},
    {"XR", clsCodeSearch::XrayExam, Extra::PolekRateBThenPortable, false, false},
    {"US", clsCodeSearch::UltrasoundExam, Extra::PolekRateB, false, false},
    {"CT", clsCodeSearch::CTExam, Extra::None, true, false},
    {"HS", clsCodeSearch::HSExam, Extra::None, true, true},
    {"NU", clsCodeSearch::NuclearExam, Extra::None, false, false},
    {"PT", clsCodeSearch::PTExam, Extra::None, false, false},
    {"PA", clsCodeSearch::RTSExam, Extra::None, false, false},
};

// The comparison is exact, so the caller passes a trimmed code. Null means the department is not
// an exam department.
const ExamDepartment *FindExamDepartment(const QString &department)
{
    for (const ExamDepartment &d : kExams) {
        if (department == QLatin1String(d.department))
            return &d;
    }
    return nullptr;
}

// The last character decides after trimming: "1234B" is an out-patient, while "1234" or a blank
// number counts as an in-patient.
bool IsOutPatient(const charges::ChargeEntry &w) { return TrimBlanks(w.AdmissionNumber()).endsWith(QLatin1Char('B')); }

bool AtPolek() { return modSettings::ClientCode == QLatin1String("POLEK"); }

// The patient's rate letter, worked out anew for each look-up: "A" for an
// out-patient and the room's class otherwise, when the site prices by
// accommodation (or the department does so at POLEK); else the site's letter.
QString RateLetter(const charges::ChargeEntry &w, bool roomClassAtPolek)
{
    const core::clsParameters &params = core::Parameters();
    // The POLEK exception works even with the parameter off: there a CT exam for an in-patient
    // takes the room's class, while an LB exam takes the site's letter.
    if (params.ClinicalAssessmentRateByAccomodation() || (roomClassAtPolek && AtPolek())) {
        if (IsOutPatient(w))
            return QStringLiteral("A");
        // The class comes back as it is, possibly empty or longer than one letter; PriceByLetter
        // sorts out what it can't use.
        return TrimBlanks(modGlobals::GetRoomClassification(w.RoomNumber()));
    }
    return params.ClinicalAssessmentRate();
}

// The record's price of the letter; a letter outside "A" to "H" leaves the cell as it is.
void PriceByLetter(ui::FlexGrid *g, int row, const components::MasterRecord &rec, const QString &letter)
{
    // The size is tested first, so at(0) is not reached for an empty letter. Lower-case letters
    // fall outside the range too.
    if (letter.size() == 1 && letter.at(0) >= QLatin1Char('A') && letter.at(0) <= QLatin1Char('H'))
        g->setTextMatrix(row, PRICE, rec.Rate(letter));
}

void AddToPrice(ui::FlexGrid *g, int row, Money amount)
{
    // Works on the text already in the cell, so the letter's price has to be written before: 150
    // in the cell and an amount of 200 give 350.
    g->setTextMatrix(row, PRICE, (ValMoney(g->TextMatrix(row, PRICE)) + amount).toPlainString());
}

void notify(const QString &text, int icon) { core::MsgBox(text, icon, kNotification); }

// Quantity 1 and its amount, the remarks and specimen of the line, its fix-rate flag.
EnterResult Finish(charges::ChargeEntry &w, const charges::ChargeRules &r, ui::GridEntryEditor &e, int row,
                   const QString &fixRate)
{
    ui::FlexGrid *g = e.Grid();
    g->setTextMatrix(row, ACCOUNT, QString());
    g->setTextMatrix(row, QUANTITY, QStringLiteral("1"));
    // The price cell must be final by now. Quantity is the 1 written just above, so the amount
    // starts out equal to the unit price.
    g->setTextMatrix(row, AMOUNT,
                     ValMoney(g->TextMatrix(row, QUANTITY)).times(ValMoney(g->TextMatrix(row, PRICE))).toPlainString());
    frmClinicalAssessmentRemarks remarks(w.EntryWindow());
    // The dialog is given the item and department from the row, which is why callers write the
    // item code before they come here.
    remarks.ExamID = TrimBlanks(g->TextMatrix(row, ITEM));
    remarks.DeptID = TrimBlanks(g->TextMatrix(row, DEPARTMENT));
    remarks.exec();
    // The dialog's answers come back through globals, read as soon as it closes. Its return value
    // is not looked at, so both cells are written however it was closed.
    g->setTextMatrix(row, SPECIMEN, core::AssessmentSpecimenID);
    g->setTextMatrix(row, REMARKS, core::AssessmentRemarks);
    g->setTextMatrix(row, FIXRATE, fixRate);
    // Runs last, when price and amount are in place, and its answer becomes the result of the
    // whole entry.
    return charges::ZeroPriceRule(r, e, row);
}

QString FixRate(bool fromRecord, const components::MasterRecord *rec)
{
    // "Y" is the default; the record's flag counts only when the caller asks for it, a record is
    // given and the site's parameter is on. An "N" opens the unit price for typing where the entry
    // policy watches this column.
    if (fromRecord && rec && core::Parameters().UseBFileFixRate())
        return rec->FixRate;
    return QStringLiteral("Y");
}

EnterResult Exam(charges::ChargeEntry &w, const charges::ChargeRules &r, ui::GridEntryEditor &e, int row,
                 const QString &text, const ExamDepartment &dept)
{
    ui::FlexGrid *g = e.Grid();
    clsCodeSearch &search = *components::CodeSearch;
    if (!search.SearchListing(TrimBlanks(text), dept.kind))
        return EnterResult::Stop;
    const components::MasterRecord &rec = *search.Record(dept.kind);
    // The box shows the record's code in place of what was typed, even if the duplicate check then
    // refuses it.
    e.txtEntry->setText(rec.ResultCode);
    // Checked before any cell is written, so a refused exam leaves the row's cells as they were.
    if (w.DuplicateItem(rec.ResultCode)) {
        notify(QStringLiteral("Can't charge the same exam."), core::vbInformation);
        return EnterResult::Stop;
    }
    g->setTextMatrix(row, DESCRIPTION, rec.Name);
    g->setTextMatrix(row, ITEM, rec.ResultCode);
    // Sets the base price that the department's extras below add to or replace.
    PriceByLetter(g, row, rec, RateLetter(w, dept.roomClassAtPolek));

    const bool polekInPatient = AtPolek() && !IsOutPatient(w);
    switch (dept.extra) {
    case Extra::FeeThenPolekRateB:
        if (core::Parameters().NurseClinicalAssessmentGetPF())
            AddToPrice(g, row, GetDoctorFee(w, rec.ResultCode));
        // Rate B replaces the whole cell, fee included: a letter price of 100 plus a fee of 50
        // makes 150, but a POLEK in-patient with a rate B of 120 ends at 120.
        if (polekInPatient)
            g->setTextMatrix(row, PRICE, rec.Rate(QStringLiteral("B")));
        break;
    case Extra::PolekRateBThenPortable:
        // Here the replacement comes before the addition, so the portable charge survives: a rate
        // B of 300 and a charge of 200 give 500. The question is asked at any site, not just
        // POLEK.
        if (polekInPatient)
            g->setTextMatrix(row, PRICE, rec.Rate(QStringLiteral("B")));
        if (core::MsgBox(QStringLiteral("Use Portable Machine?"), core::vbYesNo | core::vbQuestion,
                         QStringLiteral("Confirmation")) == core::vbYes)
            AddToPrice(g, row, Money::fromWhole(core::Parameters().PortableAmount()));
        break;
    case Extra::PolekRateB:
        if (polekInPatient)
            g->setTextMatrix(row, PRICE, rec.Rate(QStringLiteral("B")));
        break;
    case Extra::None:
        break;
    }
    // The flag is read from the shared record before Finish opens its dialog.
    return Finish(w, r, e, row, FixRate(dept.recordFixRate, &rec));
}

// A pharmacy or central-supply item of a department without stock location.
EnterResult ItemWithoutLocation(charges::ChargeEntry &w, const charges::ChargeRules &r, ui::GridEntryEditor &e,
                                int row, const QString &text, bool supply)
{
    ui::FlexGrid *g = e.Grid();
    components::clsDrugItem &drug = components::DrugService->Drug;
    bool found = false;
    // A supply item is picked from the list of its location and searched there; the text parameter
    // serves the pharmacy road alone.
    if (supply) {
        e.txtEntry->setText(components::StockItemList->ShowList(e.txtEntry, false, kSupplyLocation));
        // The list closed without a pick ends the look-up.
        if (e.txtEntry->text().isEmpty())
            return EnterResult::Stop;
        found = drug.SearchDrug(e.txtEntry->text(), kSupplyLocation);
    } else {
        found = drug.SearchDrug(text);
    }
    if (!found) {
        notify(QStringLiteral("Code does not exist."), core::vbInformation);
        return EnterResult::Stop;
    }
    // A true status means the item is inactive, and it is refused before the row is touched.
    if (drug.Status()) {
        notify(QStringLiteral("Record is inactive. Please check build file of items."), core::vbExclamation);
        return EnterResult::Stop;
    }
    const QString code = drug.DrugCode();
    e.txtEntry->setText(code);
    if (w.DuplicateItem(code)) {
        notify(QStringLiteral("Can't charge the same item."), core::vbInformation);
        return EnterResult::Stop;
    }
    g->setTextMatrix(row, DESCRIPTION, drug.DrugName());
    g->setTextMatrix(row, ITEM, code);
    // The site's parameter picks between the two selling prices, not the patient's status: with it
    // on, an out-patient is charged SellingPriceIn as well.
    const QVariant price = core::Parameters().ClinicalAssessmentRateByAccomodation() ? drug.Invent.SellingPriceIn()
                                                                                     : drug.Invent.SellingPriceOut();
    g->setTextMatrix(row, PRICE, Money::fromVariant(price).toPlainString());
    return Finish(w, r, e, row, QStringLiteral("Y"));
}

} // namespace

EnterResult PriceClinicalService(charges::ChargeEntry &w, const charges::ChargeRules &r, ui::GridEntryEditor &e,
                                 int row, const QString &text)
{
    ui::FlexGrid *g = e.Grid();
    // The untrimmed text goes to the first two tests; the exam table and the PH and CS comparisons
    // need the trimmed copy made further down.
    const QString dept = g->TextMatrix(row, DEPARTMENT);
    if (modGlobals::IsRevenueDRCRP(dept)) {
        // A doctor's fee: the fee is typed in the unit price; no duplicate
        // check, remarks or zero-amount rule.
        if (!charges::PickDoctor(e, row, text))
            return EnterResult::Stop;
        // The zero only prepares the cell. The entry policy opens the unit price for such a
        // department, so the fee can be typed next.
        g->setTextMatrix(row, PRICE, QStringLiteral("0"));
        return EnterResult::Done;
    }

    // A null result is no refusal: it means nothing was picked here, and the department is tried
    // as an exam or stock item below.
    if (const components::MasterRecord *service = charges::PickOtherRevenue(e, dept, text)) {
        const QString code = service->ResultCode;
        if (charges::RefusedAsDuplicateService(w, code))
            return EnterResult::Stop;
        g->setTextMatrix(row, ITEM, code);
        g->setTextMatrix(row, DESCRIPTION, service->Name);
        // PatientSearch may be null, in which case the refresh is skipped and pricing goes on.
        if (components::PatientSearch)
            components::PatientSearch->Admission().Refresh();
        // The POLEK exception is switched off here, so only the site's parameter can bring in the
        // room's class.
        PriceByLetter(g, row, *service, RateLetter(w, false));
        return Finish(w, r, e, row, FixRate(true, service));
    }

    const QString d = TrimBlanks(dept);
    if (const ExamDepartment *exam = FindExamDepartment(d))
        return Exam(w, r, e, row, text, *exam);
    if (d == QLatin1String("PH") || d == QLatin1String("CS"))
        return ItemWithoutLocation(w, r, e, row, text, d == QLatin1String("CS"));
    // Nothing picked for a department of services only: the row stays as it was.
    return EnterResult::Stop;
}

// An empty room class, no matching row and a failed query each yield an empty amount, so a missing
// fee does not stop the exam from being entered.
Money GetPFAmountByClass(const QString &roomID, const QString &itemCode)
{
    try {
        const QString roomClass = TrimBlanks(modGlobals::GetRoomClassification(roomID));
        if (roomClass.isEmpty())
            return {};
        // The item code goes first and the room class second.
        core::Recordset rs =
            core::Db().OpenProc(QStringLiteral("Station..Nurse_GetPFAmountByClass"), {itemCode, roomClass});
        if (rs.EOF_())
            return {};
        return rs.Fields(QStringLiteral("Rate")).toMoneyOr();
    } catch (const std::exception &e) {
        // The exam is priced without its fee.
        qDebug().noquote() << "GetPFAmountByClass" << e.what();
        return {};
    }
}

Money GetDoctorFee(const charges::ChargeEntry &w, const QString &itemCode)
{
    // The fee follows the room shown in the window's header, not the rate letter used for the
    // exam's price.
    return GetPFAmountByClass(w.RoomNumber(), itemCode);
}

} // namespace assessments
