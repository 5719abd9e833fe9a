/*
 * Runs the entry grid through which supplies are requested from central supply. SupplyPolicy tells
 * the shared grid editor what each column accepts and which method Enter calls; PickSupply fills a
 * row, and the quantity, remarks and STAT steps amend it. Each step answers Done to move on or
 * Stop to stay. Save then turns the complete rows into request lines for the shared save and
 * closes the window when that succeeds. The steps work on the editor's text box and on one shared
 * drug component, whose current item a lookup replaces.
 */
#include "medication/frmCSREntry.h"

#include "components/clsDrug.h"
#include "components/clsListDrugs.h"
#include "core/ChartOrders.h"
#include "core/Globals.h"
#include "core/LegacyValues.h"
#include "core/MsgBox.h"
#include "core/Trim.h"
#include "core/WindowServices.h"
#include "core/modExamChecks.h"
#include "core/modGlobals.h"
#include "core/modPatientChecks.h"
#include "core/modRevenue.h"
#include "core/modSettings.h"
#include "medication/RequestEntry.h"
#include "medication/RequestSave.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using core::TrimBlanks;

namespace {

// Columns of the entry grid. Dosage is never filled; column 7 keeps the unit price.
enum Column { NUM = 0, CODE, DESCRIPTION, DOSAGE, QUANTITY, AMOUNT, REMARKS, UNITPRICE, STAT, COLS };

// Seven captions for nine columns: the unit price and STAT columns have none here and get their
// widths in Form_Load.
const QString kFormat = QStringLiteral("<# |<Code |<Item Description    |<Dosage |<Quantity|<Amount |<Remarks ");
const QString kLocation = QStringLiteral("21");
const QString kNotification = QStringLiteral("Notification");
const QString kPickPrompt = QStringLiteral("Type Item Code or first four letters of Item Name then Press <Enter>.");

const QString kBanner = QStringLiteral(
    "Upon hitting the SAVE button, all entered requests will be shown in the list of pending requests (Nursing "
    "Activity) and Central Supplies department will be notified. Once processed, requests will be transferred to "
    "list of processed requests.");

medication::RequestSaveStyle SaveStyle()
{
    medication::RequestSaveStyle s;
    s.departmentId = QStringLiteral("CS");
    s.departmentName = QStringLiteral("Central Supply");
    s.validationQuestion = QStringLiteral("You entered invalid user information. Entered request(s) will not be "
                                          "saved! \r\nDo you want to save the request(s)?");
    s.formCaption = QStringLiteral("CSSR REQUEST FORM");
    s.errorText = QStringLiteral("Error while saving requested supplies.  ");
    s.errorStyle = core::vbCritical;
    s.errorTitle = QStringLiteral("Warning");
    s.logSource = QStringLiteral("frmCSREntry_Save");
    s.printFailed = [](const std::exception &e) { modGlobals::ShowErrorMessage(e); };
    return s;
}

// Enter in a column: the window's step for the row.
ui::EnterHandler rowStep(frmCSREntry *window, ui::EnterResult (frmCSREntry::*step)(ui::GridEntryEditor &, int))
{
    // Passes on only the editor and the row. The column and the text the editor offers are
    // dropped, so a step reads the text box itself.
    return [window, step](ui::GridEntryEditor &e, int row, int, const QString &) { return (window->*step)(e, row); };
}

// Builds the editor's rules for this window. The STAT bypass flag is read here for the Enter
// columns and again at load for the locked column, so it must not change between construction and
// the first showing.
ui::EntryPolicy SupplyPolicy(frmCSREntry *window)
{
    using medication::KeptColumn;
    using medication::PromptColumn;
    using ui::KeyFilter;
    ui::EntryPolicy p = medication::RequestEntryPolicy();
    p.lastServedColumn = STAT;
    // The list goes by position and must keep the order of the Column enum, from NUM to STAT: an
    // entry added or moved in one needs the same change in the other.
    p.columns = {
        KeptColumn(0, KeyFilter::AllUppers),
        PromptColumn(5, KeyFilter::AllUppers, "Type Item Code or first four letters of Item Name then Press <Enter>.",
                     rowStep(window, &frmCSREntry::PickSupply)),
        KeptColumn(35, KeyFilter::AllUppers),
        PromptColumn(8, KeyFilter::AllUppers, "Type Dosage Code or first letters of Dosage Name then Press <Enter>."),
        PromptColumn(3, KeyFilter::Numeric, "Type Quantity to request then Press <Enter>.",
                     rowStep(window, &frmCSREntry::EnterQuantity)),
        KeptColumn(3, KeyFilter::Numeric),
        PromptColumn(30, KeyFilter::AllUppers, "Type Addition Remarks and then Press <Enter>.",
                     rowStep(window, &frmCSREntry::EnterRemarks)),
        KeptColumn(0, KeyFilter::AllUppers),
        PromptColumn(0, KeyFilter::AllUppers,
                     "Type [Y]-YES if the medicine is STAT and [N]-NO if it is Routine and then Press <Enter>.",
                     rowStep(window, &frmCSREntry::EnterStat)),
    };
    // Six entries, all compared: the pick alone writes Item Description and
    // Amount, Dosage and the unit price are never typed, and a STAT bypass
    // locks the STAT column.
    p.exemptSize = 6;
    p.exemptConsulted = 6;
    p.exemptAtLoad = {0, DESCRIPTION, DOSAGE, AMOUNT, UNITPRICE, 0};
    // Entry 5 is a spare until load. Under a bypass it becomes STAT (8); otherwise it repeats
    // UNITPRICE (7), which entry 4 already holds, so nothing more is locked.
    p.onLoad = [](ui::GridEntryEditor &e) { e.setExempt(5, core::IsStatBypass ? STAT : UNITPRICE); };
    // Until a supply is picked only Code takes the box; blanks are no description.
    p.prerequisites = {ui::Prerequisite{DESCRIPTION, CODE, true}};
    p.placedCellLoadsText = false;
    p.leaveAddRowBelowColumn = UNITPRICE;
    // With STAT locked, typing ends at REMARKS (6) and the limit is UNITPRICE (7). Without a
    // bypass it ends at STAT (8) and the limit is COLS (9), so in both cases the last typed column
    // lies below the limit.
    p.enterAddRowBelowColumn = core::IsStatBypass ? UNITPRICE : COLS;
    p.lastEnterColumn = core::IsStatBypass ? REMARKS : STAT;
    // End never reaches STAT.
    p.endLimitColumn = REMARKS;
    p.requiredColumns = {CODE, QUANTITY, AMOUNT};
    p.deleteLastColumn = STAT;
    // The last row, still being typed, is never compared.
    p.duplicateSkipsLastRow = true;
    p.duplicateCodeColumn = CODE;
    p.entriesLastColumn = STAT;
    p.errorSource = QStringLiteral("frmCSREntry");
    p.onDeleteKey = [window](ui::GridEntryEditor &) { window->cmdMedOption_Click(2); };
    return p;
}

} // namespace

frmCSREntry::frmCSREntry(QWidget *parent)
    : RequestEntryWindow({.objectName = QStringLiteral("frmCSREntry"),
                          .caption = QStringLiteral("Central Supply Request Entry"),
                          .banner = kBanner,
                          .width = 11730,
                          .height = 7035,
                          .gridWidth = 11475,
                          .gridHeight = 4770,
                          .promptTop = 5880,
                          .buttonTop = 5880,
                          .saveLeft = 6635},
                         parent)
{
    attachEditor(SupplyPolicy(this));
}

void frmCSREntry::Form_Load()
{
    // Read once per load and handed to the stock search of each pick, so all rows of one window
    // are searched by the same rule.
    m_useRoomClassRate = modGlobals::GetInventorySwitch89();
    // One width per column, in enum order. Dosage has width 0 and the unit price 1, so both stay
    // out of the nurse's sight while their cells can still be read and written.
    startGrid(kFormat, {0, 800, 4900, 0, 1000, 800, 2200, 1, 600}, AMOUNT, STAT);
    m_editor->Start();
    lblMessage->setText(kPickPrompt);
}

ui::EnterResult frmCSREntry::guarded(ui::GridEntryEditor &editor, const char *routine,
                                     const std::function<ui::EnterResult()> &step)
{
    return medication::KeepGridOnError(editor, routine, step, [](const std::exception &e) {
        core::MsgBox(QStringLiteral("Error While Selecting Supply.  ") + QString::fromUtf8(e.what()),
                     core::vbInformation, kNotification);
    });
}

ui::EnterResult frmCSREntry::PickSupply(ui::GridEntryEditor &editor, int row)
{
    return guarded(editor, "frmCSREntry_PickSupply", [&] { return pickSteps(editor, row); });
}

// Decides on the supply first and writes the priced row last. Until then the one cell that may
// change is Code; a refusal for an inactive, repeated or already requested supply also deletes the
// row. Once a list choice is put into the box, both ways of choosing follow the same path and read
// the code from there.
ui::EnterResult frmCSREntry::pickSteps(ui::GridEntryEditor &editor, int row)
{
    ui::FlexGrid *g = mshflexEntry;
    // A positive leading number is a typed code, anything else a name for
    // the stock item list of central supply's location.
    const bool typed = legacy::Val(txtEntry->text()) > 0;
    // Only the leading number counts: "4X4 GAUZE" gives 4 and is looked up as a code, while
    // "GAUZE" gives 0 and opens the list.
    if (!typed) {
        if (!components::StockItemList)
            throw std::runtime_error("The stock item list is not available: the supply cannot be chosen.");
        const QString chosen = components::StockItemList->ShowList(txtEntry, false, kLocation);
        if (chosen.isEmpty())
            return ui::EnterResult::Stop;
        txtEntry->setText(chosen);
    }
    // An empty row keeps the code in its Code cell even when no supply has it;
    // a cancelled list has left the row as it was.
    if (TrimBlanks(g->TextMatrix(row, CODE)).isEmpty())
        g->setTextMatrix(row, CODE, txtEntry->text());

    const QString idNum = medication::ChartAdmissionNumber();
    if (modSettings::ClientCode == QLatin1String("QVR") && modGlobals::IsOnCashBasis(TrimBlanks(idNum)) &&
        medication::IsRestrictedItem(txtEntry->text())) {
        core::MsgBox(QStringLiteral("This ITEM/SERVICE/EXAM is restricted for cash basis patients."),
                     core::vbExclamation, kNotification);
        return ui::EnterResult::Stop;
    }
    // A successful search leaves the supply as the shared component's current item, which the
    // lines below read through DrugItem().
    if (!medication::SearchStockItem(txtEntry->text(), kLocation, idNum, m_useRoomClassRate)) {
        core::MsgBox(QStringLiteral("Code does not exist."), core::vbInformation, kNotification);
        return ui::EnterResult::Stop;
    }
    components::clsDrugItem &drug = medication::DrugItem();
    if (drug.Status()) {
        core::MsgBox(typed ? QStringLiteral("Record is inactive. Please check build of items.")
                           : QStringLiteral("Record is inactive. Please check build file of items."),
                     core::vbExclamation, kNotification);
        editor.DeleteRow(row);
        return ui::EnterResult::Stop;
    }
    // The item's own code replaces what was typed before the duplicate and request checks, so
    // those compare the stored form.
    txtEntry->setText(drug.DrugCode());
    const QString code = txtEntry->text();
    if (editor.DuplicateItem(code)) {
        core::MsgBox(typed ? QStringLiteral("Can't request the same supply.")
                           : QStringLiteral("Can't Request the Same Supply."),
                     core::vbInformation, kNotification);
        editor.DeleteRow(row);
        return ui::EnterResult::Stop;
    }
    // Either finding drops the row; the second is asked only when the first finds nothing.
    if (modGlobals::CheckExamRequested(idNum, code, QStringLiteral("CS")) ||
        modGlobals::CheckExamProcessedToday(idNum, code, QStringLiteral("CS"))) {
        editor.DeleteRow(row);
        return ui::EnterResult::Stop;
    }

    g->setTextMatrix(row, CODE, code);
    g->setTextMatrix(row, DESCRIPTION, modSettings::AppendDrugDescCharge
                                           ? drug.DrugName() + QLatin1Char(' ') + drug.Description()
                                           : drug.DrugName());
    g->setTextMatrix(row, AMOUNT, medication::PriceText(drug.Invent.SellingPriceIn()));
    // Without a company-price row the selling price just written stays.
    if (const std::optional<QString> company = medication::CompanyPrice(code, kLocation, idNum))
        g->setTextMatrix(row, AMOUNT, *company);
    // Copied after the company price has had its turn. With a selling price of 25 and a company
    // price of 20, Amount and the unit price both hold 20, which fits the quantity of 1 written
    // next.
    g->setTextMatrix(row, UNITPRICE, g->TextMatrix(row, AMOUNT));
    g->setTextMatrix(row, QUANTITY, QStringLiteral("1"));
    g->setTextMatrix(row, STAT, medication::StatMark());
    if (!medication::StockLeft(editor))
        return ui::EnterResult::Stop;
    return ui::EnterResult::Done;
}

ui::EnterResult frmCSREntry::EnterQuantity(ui::GridEntryEditor &editor, int row)
{
    return guarded(editor, "frmCSREntry_Quantity", [&] {
        // The row's own item, looked up again: the component's current item
        // may be another row's.
        return medication::EnterRequestQuantity(editor, row, {QUANTITY, AMOUNT, UNITPRICE}, [&] {
            // There is always a figure to compare with here, unlike the pharmacy's generic items,
            // which give none.
            return std::optional<double>(
                medication::StockOnHandOf(mshflexEntry->TextMatrix(row, CODE), kLocation, QStringLiteral("central supply")));
        });
    });
}

ui::EnterResult frmCSREntry::EnterRemarks(ui::GridEntryEditor &editor, int row)
{
    mshflexEntry->setTextMatrix(row, REMARKS, editor.txtEntry->text());
    return ui::EnterResult::Done;
}

ui::EnterResult frmCSREntry::EnterStat(ui::GridEntryEditor &editor, int row)
{
    return medication::EnterRequestStat(editor, row, STAT,
                                        QStringLiteral("Invalid entry! Please Enter <Y> STAT and <N> Non STAT."));
}

void frmCSREntry::cmdMedOption_Click(int index)
{
    // A doctor chosen for an earlier click is never carried into this one.
    core::RequestingDoctorName.clear();
    core::RequestingDoctorCode.clear();
    try {
        if (index == 0)
            Save();
        else if (index == 1)
            medication::CloseRequestWindow(*this, *m_editor, DESCRIPTION);
        else if (index == 2)
            medication::DeleteRequestRow(*m_editor, DESCRIPTION);
    } catch (const std::exception &e) {
        // Reached by errors from the checks before the save, from closing and from deleting;
        // SaveRequestLines reports its own.
        medication::ReportSaveError(SaveStyle(), e);
    }
}

// The tests run left to right and stop at the first refusal: account, rows, then doctor and user,
// so nobody is asked for a name while the request cannot go ahead.
void frmCSREntry::Save()
{
    const medication::RequestSaveStyle style = SaveStyle();
    if (!medication::RequestsAccepted(style) ||
        !medication::RequestRowsReady(*m_editor, DESCRIPTION, QUANTITY, QStringLiteral("Please enter supplies to request.")) ||
        !medication::RequesterConfirmed(this, style))
        return;
    ui::FlexGrid *g = mshflexEntry;
    QVector<medication::RequestLine> lines;
    // Row 0 holds the captions. Rows the editor does not count as complete are passed over without
    // a message.
    for (int r = 1; r < g->Rows(); ++r) {
        if (!m_editor->CompleteRow(r))
            continue;
        const auto cell = [&](int c) { return g->TextMatrix(r, c); };
        // Supplies have no dosage and no generic flag.
        lines.append({cell(CODE), cell(AMOUNT), cell(QUANTITY), QString(), cell(REMARKS),
                      cell(DESCRIPTION), cell(STAT), QStringLiteral("0")});
    }
    // On failure the window stays open with its rows, so the nurse can save again.
    if (medication::SaveRequestLines(style, lines))
        accept();
}

namespace medication {

void OpenCentralSupplyRequestEntry()
{
    frmCSREntry window;
    window.exec();
}

} // namespace medication
