#pragma once
// The Enter steps that price a charge line, shared by the windows that enter
// charges in a grid (Post Charges, the assessments, the receivables): the
// department code, the item with the stock road, the quantity with the
// oxygen reading and the stat/holiday surcharge, the unit price, the amount,
// where a line ends, and Up and Down between rows.
//
// A window takes part as a ChargeEntry (its grid, editor and patient, and
// the hooks only some windows fill) with a ChargeRules value holding what
// differs between the windows: texts, checks and pricing rules.

#include "core/Money.h"
#include "ui/EntryPolicy.h"

#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace ui {
class FlexGrid;
class GridEntryEditor;
} // namespace ui

namespace charges {

class ChargeEntry {
public:
    virtual ~ChargeEntry() = default;

    virtual ui::FlexGrid *EntryGrid() const = 0;
    virtual ui::GridEntryEditor *Editor() const = 0;
    // The parent of the step's dialogs.
    virtual QWidget *EntryWindow() = 0;
    // The header's admission and hospital number and room, as shown.
    virtual QString AdmissionNumber() const = 0;
    virtual QString HospitalNumber() const = 0;
    virtual QString RoomNumber() const = 0;
    // The patient's room class for the package rates.
    virtual QString RoomClass() const;
    virtual bool DepartmentCodeExists(const QString &code) const = 0;
    virtual bool DuplicateItem(const QString &itemCode) const = 0;

    // Whether the stock search takes the admission's room-class rate.
    virtual bool UsesRoomClassRate() const;
    // Before each item look-up.
    virtual void BeforeItemLookup() {}
    // The markup percent on the stock items of the admission, when they are
    // priced at average cost.
    virtual std::optional<core::Money> StockMarkup() const { return std::nullopt; }
    // The doctors' meal: added to a row's amount, and asked for after its quantity.
    virtual void AddMealAmount(int) {}
    virtual void EnterMeal(int) {}
    // An oxygen tank of the admission still open (the tank rule).
    virtual bool HasOpenTank(const QString &) { return false; }
    // The answer to "Is this a PSI Oxygen?", kept by the window.
    virtual void SetPSIOxygen(bool) {}
    // Whether the patient takes the in-patient prices (StockPrice::ByPatientKind).
    virtual bool IsInPatient() const;
    // After a department code was accepted on the row.
    virtual void DepartmentAccepted(ui::GridEntryEditor &, int) {}
};

// The columns of a charge entry grid that the shared steps and the windows'
// own steps read and write (one list: the windows keep the same layout).
namespace entrycolumns {
enum : int {
    DEPARTMENT = 1,
    ITEM = 2,
    DESCRIPTION = 3,
    QUANTITY = 4,
    PRICE = 5,
    AMOUNT = 6,
    LOCATION = 7,
    ACCOUNT = 8,
    BASEPRICE = 9,
    APPROVAL = 11,
    PSIFIRST = 12,
    PSILAST = 14,
    SPECIMEN = 15,
    REMARKS = 16,
    FIXRATE = 17,
};
} // namespace entrycolumns

// How an oxygen line read by PSI is priced.
enum class PsiRule {
    // Computation type 1: consumption x unit price; otherwise per 100 PSI
    // from 100 on, one unit price from 1 to 99; without a reading quantity
    // "1", the line unmarked and quantity x unit price.
    ByComputationType,
    // Per 100 PSI from 100 on, else one unit price; without a reading the
    // quantity stays empty.
    PerHundred,
};

// What a Yes to "Is it Stat/Holiday?" adds to the line.
enum class StatRule {
    // The question is not asked.
    None,
    // One unit price's share, once per line.
    OncePerLine,
    // The share of every unit: the amount grows by the rate.
    PerUnit,
};

// The unit price Enter step.
enum class UnitPriceRule {
    // Not below the list price; an edit put to a supervisor where the site wants one.
    ListPriceFloor,
    // Above 0; the amount with the row's stat answer.
    AboveZero,
};

// How the stock item is priced.
enum class StockPrice {
    // The in-patient selling price, or the average cost with the markup.
    SellingPriceOrCost,
    // By accommodation (in-patient price, else out-patient), packages by
    // their rate, at ZOTAV "PH" items at the out-patient price.
    ByAccommodation,
    // The in-patient selling price for an in-patient, else the out-patient one.
    ByPatientKind,
    // As ByAccommodation, with the patient's kind in place of the accommodation.
    ByPatientKindOrPackage,
};

// The rate letter of an other-revenue service.
enum class ServiceRate {
    // The admission's rate class (the site's own at ZERT).
    RateClass,
    // The window's room class.
    RoomClass,
    // "A" for the room "ER/OPD", else the class of the window's room; letters
    // "A" to "H" only, any other leaves the unit price as it is.
    RoomText,
};

// Where Enter ends a line.
enum class LineEnd {
    // At the unit price where it is open (amount editing, an open rate, a
    // doctors' fee), else at the quantity; at the quantity with amounts hidden.
    PriceWhenOpen,
    // At the amount with amounts shown and editable, else at the quantity.
    AmountWhenEditable,
};

// What happens to an error inside a step.
enum class StepErrors {
    // Passed on under the window's error title, shown at the key.
    Titled,
    // Shown by ShowErrorMessage, the grid put back as before the key.
    ShownGridRestored,
};

struct ChargeRules {
    QString departmentRefusal;
    QString departmentRefusalTitle = QStringLiteral("Notification.");
    QString itemNotFound;
    // The refusal of a stock item without stock: prefix + name + suffix.
    QString noStockPrefix;
    QString noStockSuffix;
    // The refusal empties the row's item and lays the box on it again.
    bool noStockClearsItem = false;
    StockPrice stockPrice = StockPrice::SellingPriceOrCost;
    // The account code of a stock or service line (column 8): empty station for none.
    QString arStation;
    QString arKind;
    // The checks of the stock road (the cash basis and posted-today checks
    // hold for the service look-up too).
    bool inactiveCheck = false;
    bool cashBasisCheck = false;
    bool postedTodayCheck = false;
    bool formularyCheck = false;
    bool dosageCheck = false;
    // The duplicate check before the stock check (else after it).
    bool duplicateBeforeStock = false;
    // The row's cells emptied by a zero price: from this column on.
    int zeroPriceClearedFrom = 0;
    QString duplicateServiceText = QStringLiteral("Can't charge the same service.");
    ServiceRate serviceRate = ServiceRate::RateClass;
    // The patient component's admission reloaded before a service is priced.
    bool serviceRefreshesAdmission = false;
    // Whom the doctor's fee step tells the nurse to contact; empty for the IT department.
    QString doctorFeeContact;
    // The row's cells emptied when the doctor has no fee rows: from this column on.
    int doctorFeeClearedFrom = 1;
    // The list price column (column 9), or -1.
    int listPriceColumn = -1;
    // The fix-rate flag's column, or -1: "N" opens the unit price.
    int fixRateColumn = -1;
    // The row's stat answer column, or -1.
    int statColumn = -1;
    // A zero price refused even with the amounts shown.
    bool zeroPriceShownAccepted = true;
    QString zeroPriceText;
    // The laboratory's maximum quantity.
    bool labMaximum = false;
    // An oxygen quantity answered No is checked as any quantity.
    bool plainOxygenChecked = false;
    // An oxygen quantity answered No sets the fix-rate flag: the service's
    // own with UseBFileFixRate, else "Y".
    bool plainOxygenFixRate = false;
    // Enter in the amount column.
    bool amountEntry = false;
    PsiRule psi = PsiRule::ByComputationType;
    StatRule stat = StatRule::OncePerLine;
    UnitPriceRule unitPrice = UnitPriceRule::ListPriceFloor;
    // A price edit put to a supervisor where the site wants one (ListPriceFloor).
    bool supervisorPriceEdit = true;
    QString amountRefusal = QStringLiteral("Total amount should be greater than or equal to QTY * Unit Price.");
    LineEnd lineEnd = LineEnd::PriceWhenOpen;
    // Up and Down refuse a row without a department or item, and a closed unit price.
    bool rowMoveGuards = true;
    StepErrors errors = StepErrors::Titled;
    QString errorTitle;
    // The look-up of a line of a department without stock (services,
    // doctors, examinations); without it Enter moves on.
    std::function<ui::EnterResult(ChargeEntry &, const ChargeRules &, ui::GridEntryEditor &, int row, const QString &text)>
        serviceStep;
};

// Post Charges' rules.
ChargeRules PostChargesRules();
// Post Charges' look-up of a department without stock, by the rules: a
// doctor's fee, or another revenue priced by the rate letter.
ui::EnterResult PriceService(ChargeEntry &window, const ChargeRules &rules, ui::GridEntryEditor &editor, int row,
                             const QString &text);

// Fills the policy's key hooks: the box takes Enter, Up and Down; Enter in
// the department, item, quantity, unit price (and amount) columns; where a
// line ends; the guards of Up and Down. `rules` must outlive the editor.
void AddEntryHooks(ui::EntryPolicy &policy, ChargeEntry &window, const ChargeRules &rules);

// Enter in the item column: the stock road, or the rules' service step.
ui::EnterResult EnterItem(ChargeEntry &window, const ChargeRules &rules, ui::GridEntryEditor &editor, int row,
                          const QString &text);

// An oxygen line read by PSI: the quantity cell's text and the amount.
struct PsiLine {
    QString quantity;
    core::Money amount;
    // No reading: the line is not a PSI line any more (column 11 "0").
    bool unmarked = false;
    // One charge: the amount is the unit price cell as it stands.
    bool oneUnitPrice = false;
};
PsiLine PricePsiLine(PsiRule rule, int consumption, int computationType, core::Money unitPrice);
// The amount after the answer to "Is it Stat/Holiday?". `unread` is a PSI
// line without a reading, whose amount a per-unit surcharge leaves alone.
core::Money StatAmount(StatRule rule, bool yes, core::Money amount, core::Money unitPrice, core::Money rate,
                       bool unread = false);

} // namespace charges
