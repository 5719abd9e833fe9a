/*
 * Runs the pharmacy's request entry on a given layout, which says which column holds what, how
 * large the window is and which extra steps it has. PharmacyPolicy turns the layout into the grid
 * editor's rules and routes Enter to the methods here. PickItem looks up and checks an item and
 * fills its row; the dosage and quantity steps then revise quantity and amount, and Save hands the
 * complete rows to the shared save. The steps share the editor's text box, where the item code
 * stands during a pick, and one drug component whose current item a lookup replaces.
 */
#include "medication/frmPHEntry.h"

#include "components/clsDrug.h"
#include "core/ChartOrders.h"
#include "core/Globals.h"
#include "core/LegacyValues.h"
#include "core/MsgBox.h"
#include "core/Trim.h"
#include "core/Twips.h"
#include "core/clsParameters.h"
#include "core/modCreditPhilHealth.h"
#include "core/modExamChecks.h"
#include "core/modGlobals.h"
#include "core/modPatientChecks.h"
#include "core/modRevenue.h"
#include "core/modSettings.h"
#include "corewindows/frmMessage.h"
#include "medication/RequestEntry.h"
#include "medication/RequestEntrySteps.h"
#include "medication/RequestSave.h"
#include "medication/phentrydata.h"

#include <QDebug>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using core::TrimBlanks;

namespace {

const QString kLocation = QStringLiteral("20");
const QString kDepartment = QStringLiteral("PH");
const QString kNotification = QStringLiteral("Notification");

const QString kLoadPrompt = QStringLiteral("Type Item Code or first four(4) letters of Item Name then press <Enter>.");

const QString kBanner = QStringLiteral(
    "Upon hitting the SAVE button, all entered requests will be shown in the list of pending requests (Nursing "
    "Activity) and Pharmacy department will be notified. Once processed, requests will be transferred to list of "
    "processed requests.");

// The window's frame on the layout: the grid spans its width, the buttons
// stand under its right end.
RequestEntryFrame PharmacyFrame(const medication::RequestLayout &l)
{
    RequestEntryFrame f;
    f.objectName = l.name;
    f.caption = l.caption;
    f.banner = kBanner;
    f.width = l.width;
    f.height = l.height;
    f.gridWidth = l.gridWidth;
    f.gridHeight = 4740;
    f.promptTop = 5820;
    f.buttonTop = 5850;
    // Places Save from the grid's right end, so it moves with the layout. A grid width of 11475
    // gives 120 + 11475 - 140 - 1600 - 3360 = 6495.
    f.saveLeft = 120 + l.gridWidth - 140 - 1600 - 3360;
    f.flags = l.windowFlags;
    f.fixedSize = l.fixedSize;
    return f;
}

medication::RequestSaveStyle SaveStyle(const medication::RequestLayout &l)
{
    medication::RequestSaveStyle s;
    s.departmentId = kDepartment;
    s.departmentName = QStringLiteral("Pharmacy");
    s.validationQuestion = QStringLiteral("Entered request(s) will not be saved! \r\n"
                                          "Do you want to save and send the request(s)?");
    s.formCaption = QStringLiteral("PHARMACY REQUEST FORM");
    s.errorText = QStringLiteral("Error While Saving Pharmacy Requests  ");
    s.errorStyle = core::vbOKOnly;
    // Taken from the layout's name, so windows sharing this class can be told apart in the log:
    // the routing layout logs as frmPHEntrywithRouting_Save.
    s.logSource = l.name + QStringLiteral("_Save");
    s.printFailed = [](const std::exception &e) {
        core::MsgBox(QString::fromUtf8(e.what()) + QStringLiteral("\r\n\r\nPlease notify your IT Department."),
                     core::vbInformation, QStringLiteral("Warning"));
    };
    return s;
}

// The editor's policy of the window, on the layout's columns.
ui::EntryPolicy PharmacyPolicy(frmPHEntry *window, const medication::RequestLayout &l)
{
    using ui::EntryColumn;
    using ui::EnterHandler;
    using ui::KeyFilter;
    using ui::PromptMode;
    // Finds the Enter step by comparing the column with the layout's positions. A column matching
    // none gets an empty handler, and a position of -1 matches nothing, since the loop below
    // starts at 0. The returned handlers hold only the window, so the reference to the layout is
    // used no longer than this function runs.
    const auto handler = [window, &l](int col) -> EnterHandler {
        if (col == l.code)
            return [window](ui::GridEntryEditor &e, int row, int, const QString &) { return window->PickItem(e, row); };
        if (col == l.description)
            return [window](ui::GridEntryEditor &, int row, int, const QString &) {
                return window->EnterDescription(row);
            };
        if (col == l.freq)
            return [window](ui::GridEntryEditor &e, int row, int, const QString &) { return window->EnterDosage(e, row); };
        if (col == l.quantity)
            return [window](ui::GridEntryEditor &e, int row, int, const QString &) {
                return window->EnterQuantity(e, row);
            };
        if (col == l.remarks)
            return [window](ui::GridEntryEditor &, int row, int, const QString &) { return window->EnterRemarks(row); };
        if (col == l.stat)
            return [window](ui::GridEntryEditor &e, int row, int, const QString &) { return window->EnterStat(e, row); };
        return {};
    };
    ui::EntryPolicy p = medication::RequestEntryPolicy();
    p.lastServedColumn = l.stat;
    // Columns are added by position up to and including STAT. A column with no prompt text keeps
    // the prompt already shown, and only quantity and amount are limited to numbers here.
    for (int c = 0; c <= l.stat; ++c) {
        const QString prompt = l.prompts.value(c);
        p.columns.append(EntryColumn{l.maxLengths.value(c),
                                     c == l.quantity || c == l.amount ? KeyFilter::Numeric : KeyFilter::AllUppers,
                                     prompt.isEmpty() ? PromptMode::Keep : PromptMode::Text, prompt, handler(c)});
    }
    // The item pick locks Item Description.
    p.exemptSize = l.exemptSize;
    p.exemptConsulted = l.exemptConsulted;
    p.exemptAtLoad = l.exemptAtLoad;
    // A row coded "00" is typed by hand throughout.
    p.rowWithoutExempt = [code = l.code](const ui::GridEntryEditor &e, int row) {
        return e.Grid()->TextMatrix(row, code) == QLatin1String("00");
    };
    // Until an item is picked only its Code cell takes the box.
    p.prerequisites = {ui::Prerequisite{l.description, l.code, false}};
    p.leaveAddRowBelowColumn = l.leaveAddRowBelow;
    // A STAT bypass locks the STAT column: Remarks is the last one typed.
    p.enterAddRowBelowColumn = core::IsStatBypass ? l.enterAddRowBelowBypass : l.enterAddRowBelow;
    p.lastEnterColumn = core::IsStatBypass ? l.lastEnterColumnBypass : l.lastEnterColumn;
    p.endLimitColumn = l.endLimit;
    p.requiredColumns = l.requiredColumns;
    p.deleteFirstColumn = l.code;
    p.deleteLastColumn = l.cols - 1;
    // The last row takes part in the comparison here; the central supply window leaves it out.
    p.duplicateSkipsLastRow = false;
    p.duplicateCodeColumn = l.code;
    p.entriesLastColumn = l.cols - 1;
    p.errorSource = l.name;
    // Without the key preview an apostrophe reaches the cells (the values go
    // bound, and the dose stores it as a backquote), and F3 deletes only
    // while no control of the window holds the focus.
    p.windowKeyPreview = l.keyPreview;
    p.dropApostrophe = l.keyPreview;
    p.onDeleteKey = [window](ui::GridEntryEditor &) { window->cmdMedOption_Click(2); };
    // The two column numbers are captured by value, so the handler does not lean on the layout
    // reference after this function returns. Entry 5 locks STAT under a bypass, the unit price
    // otherwise.
    p.onLoad = [stat = l.stat, unitPrice = l.unitPrice](ui::GridEntryEditor &e) {
        e.setExempt(5, core::IsStatBypass ? stat : unitPrice);
    };
    // Runs last, so a layout can change what was set above. The routing layout needs the columns
    // already in the list, because it alters the filter of one of them.
    if (l.extendPolicy)
        l.extendPolicy(*window, p);
    return p;
}

} // namespace

// Base classes are built before members, so PharmacyFrame reads the layout before std::move hands
// it to m_layout. After that only m_layout may be used.
frmPHEntry::frmPHEntry(medication::RequestLayout layout, QWidget *parent)
    : RequestEntryWindow(PharmacyFrame(layout), parent), m_layout(std::move(layout))
{
    attachEditor(PharmacyPolicy(this, m_layout));
    if (m_layout.setUp)
        m_layout.setUp(*this);
}

void frmPHEntry::Form_Load()
{
    m_useRoomClassRate = modGlobals::GetInventorySwitch89();
    startGrid(m_layout.format, m_layout.widths, m_layout.amount, m_layout.stat);
    m_editor->Start();
    lblMessage->setText(kLoadPrompt);
}

void frmPHEntry::PutTextBox(int col, int row)
{
    m_editor->PutTextBox(col, row);
}

QString frmPHEntry::admissionNumber() const
{
    return medication::ChartAdmissionNumber();
}

QString frmPHEntry::header(const QString &box) const
{
    return medication::ChartHeaderText(box);
}

// Runs a step so that an error puts back the grid and the box and is shown. The pick, dosage and
// quantity steps go through it.
ui::EnterResult frmPHEntry::guarded(const QString &routine, const std::function<ui::EnterResult()> &step)
{
    return medication::KeepGridOnError(*m_editor, routine, step,
                                       [](const std::exception &e) { modGlobals::ShowErrorMessage(e); });
}

// Gives the stock to measure a quantity against. No value means no limit: a row whose generic
// column holds 1 has no stock of its own. Other rows are looked up by their own code, since the
// drug component may hold another row's item.
std::optional<double> frmPHEntry::rowStock(int row)
{
    if (TrimBlanks(mshflexEntry->TextMatrix(row, m_layout.generic)) == QLatin1String("1"))
        return std::nullopt;
    return medication::StockOnHandOf(mshflexEntry->TextMatrix(row, m_layout.code), kLocation,
                                     QStringLiteral("the pharmacy"));
}

// Serves rows typed by hand; for a picked item the description is exempt from typing.
ui::EnterResult frmPHEntry::EnterDescription(int row)
{
    mshflexEntry->setTextMatrix(row, m_layout.description, txtEntry->text());
    return ui::EnterResult::Done;
}

// Turns a dosage code into the row's frequency code, quantity and amount. When the lookup gives
// nothing, the step stops with the row untouched.
ui::EnterResult frmPHEntry::EnterDosage(ui::GridEntryEditor &editor, int row)
{
    return guarded(m_layout.name + QStringLiteral("_Dosage"), [&] {
        const std::optional<medication::Dosage> dosage = medication::LookUpDosage(txtEntry->text());
        if (!dosage)
            return ui::EnterResult::Stop;
        ui::FlexGrid *g = mshflexEntry;
        g->setTextMatrix(row, m_layout.freq, dosage->code);
        // The dosage's frequency is proposed as the quantity, so a frequency of 3 puts 3 here; the
        // quantity step can still change it.
        g->setTextMatrix(row, m_layout.quantity, dosage->frequency);
        // The comparison is made only while this setting is on. A quantity of 3 is refused against
        // a stock of 2 and passes against 3; a generic row gives no stock and skips the test.
        if (modSettings::AllowZeroOnHand) {
            const std::optional<double> stock = rowStock(row);
            if (stock && legacy::Val(g->TextMatrix(row, m_layout.quantity)) > *stock) {
                core::MsgBox(QStringLiteral("There is no enough stock left for ") + medication::DrugItem().DrugName() +
                                 QStringLiteral(". Remaining stock is ") + legacy::NumberText(*stock) +
                                 QStringLiteral(". The system can't process the specified item."),
                             core::vbCritical, kNotification);
                // Both cells are emptied by hand, since this is a normal return and the guard puts
                // the row back only after an error. The box is then cleared and entered again on
                // the frequency cell for another try.
                g->setTextMatrix(row, m_layout.freq, QString());
                g->setTextMatrix(row, m_layout.quantity, QString());
                txtEntry->clear();
                txtEntry->hide();
                g->setCell(row, m_layout.freq);
                editor.EnterCurrentCell();
                return ui::EnterResult::Stop;
            }
        }
        // The proposed quantity is the row's quantity: its amount follows.
        medication::PriceRequestRow(*g, row, {m_layout.quantity, m_layout.amount, m_layout.unitPrice});
        return ui::EnterResult::Done;
    });
}

ui::EnterResult frmPHEntry::EnterQuantity(ui::GridEntryEditor &editor, int row)
{
    return guarded(m_layout.name + QStringLiteral("_Quantity"), [&] {
        return medication::EnterRequestQuantity(editor, row, {m_layout.quantity, m_layout.amount, m_layout.unitPrice},
                                                [&] { return rowStock(row); });
    });
}

ui::EnterResult frmPHEntry::EnterRemarks(int row)
{
    mshflexEntry->setTextMatrix(row, m_layout.remarks, txtEntry->text());
    return ui::EnterResult::Done;
}

ui::EnterResult frmPHEntry::EnterStat(ui::GridEntryEditor &editor, int row)
{
    return medication::EnterRequestStat(editor, row, m_layout.stat,
                                        QStringLiteral("Invalid entry. Please enter <Y> STAT and <N> Non STAT."));
}

void frmPHEntry::cmdMedOption_Click(int index)
{
    try {
        if (index == 0)
            Save();
        else if (index == 1)
            medication::CloseRequestWindow(*this, *m_editor, m_layout.description);
        else if (index == 2)
            medication::DeleteRequestRow(*m_editor, m_layout.description);
    } catch (const std::exception &e) {
        qDebug().noquote() << m_layout.name + QStringLiteral("_cmdMedOption") << e.what();
        medication::ReportSaveError(SaveStyle(m_layout), e);
    }
}

// Tests everything before the first write: the patient, then the rows, then the doctor and user,
// each only when the one before passed. The request lines are copied from the grid after the
// dialogs, and the window closes only when they are stored.
void frmPHEntry::Save()
{
    const medication::RequestSaveStyle style = SaveStyle(m_layout);
    ui::FlexGrid *g = mshflexEntry;
    // Every row with an item needs its dosage code, before its quantity is asked for.
    const auto dosageGiven = [&](int r) {
        const QString description = g->TextMatrix(r, m_layout.description);
        // A row passes when it has a dosage code or when it has no item. The second case covers an
        // empty row waiting for input.
        if (!TrimBlanks(g->TextMatrix(r, m_layout.freq)).isEmpty() || TrimBlanks(description).isEmpty())
            return true;
        core::MsgBox(QStringLiteral("Please provide dosage for ") + description + QStringLiteral("."),
                     core::vbInformation, kNotification);
        return false;
    };
    const auto layoutCheck = [this](int r) { return !m_layout.checkRow || m_layout.checkRow(*this, r); };
    if (!medication::RequestsAccepted(style) ||
        !medication::RequestRowsReady(*m_editor, m_layout.description, m_layout.quantity,
                                      QStringLiteral("Please enter medicines to request."), dosageGiven, layoutCheck) ||
        !medication::RequesterConfirmed(this, style))
        return;
    QVector<medication::RequestLine> lines;
    for (int r = 1; r < g->Rows(); ++r) {
        if (!m_editor->CompleteRow(r))
            continue;
        // The grid row travels with the line because skipped rows shift the count: with rows 1 and
        // 3 complete and row 2 not, the second line comes from row 3, and the layout's step has to
        // be told so.
        const auto cell = [&](int c) { return g->TextMatrix(r, c); };
        // The line is STAT only where the nurse (or a STAT bypass) marked it so.
        // Stored texts carry backquotes; without the key preview an apostrophe reaches Remarks.
        lines.append({cell(m_layout.code), cell(m_layout.amount), cell(m_layout.quantity), cell(m_layout.freq),
                      cell(m_layout.remarks).replace(QLatin1Char('\''), QLatin1Char('`')), cell(m_layout.description),
                      cell(m_layout.stat), TrimBlanks(cell(m_layout.generic)), r});
    }
    medication::RequestLineStep afterLogBook;
    if (m_layout.afterLogBook)
        afterLogBook = [this](const medication::RequestLine &line, const QString &requestNum) {
            m_layout.afterLogBook(*this, line.row, requestNum);
        };
    if (medication::SaveRequestLines(style, lines, afterLogBook))
        accept();
}

ui::EnterResult frmPHEntry::PickItem(ui::GridEntryEditor &editor, int row)
{
    // "00" is typed by hand: nothing is looked up.
    if (TrimBlanks(txtEntry->text()) == QLatin1String("00")) {
        // Returning ahead of the exemption and the lookup leaves the description to the nurse.
        txtEntry->clear();
        return ui::EnterResult::Done;
    }
    // Item Description is the pick's alone from now on.
    editor.setExempt(1, m_layout.description);

    // Nothing of a failed pick stays: the grid and the box as before the key.
    return guarded(m_layout.name + QStringLiteral("_PickItem"), [&] {
        // The layout's step follows only a completed pick. As it runs inside the guard, its error
        // also takes back the row; the routing layout writes the item's route here.
        const ui::EnterResult result = pickSteps(editor, row);
        if (result == ui::EnterResult::Done && m_layout.afterPick)
            m_layout.afterPick(*this, row);
        return result;
    });
}

// Fills the row for a generic name or for a stocked item. Each test that can refuse comes before
// the row is written, except the stock test, which follows it. From the choice on, the box holds
// the code, and requestChecks and CheckHighAlertItem read it there.
ui::EnterResult frmPHEntry::pickSteps(ui::GridEntryEditor &editor, int row)
{
    components::clsDrugItem &drug = medication::DrugItem();
    ui::FlexGrid *g = mshflexEntry;
    const QString idNum = admissionNumber();

    // A typed code, or the drug list's choice for a name.
    bool typed = false;
    const QString chosen = medication::ItemCodeFromBox(txtEntry, typed);
    if (chosen.isEmpty()) {
        if (m_layout.cancelledListEmptiesBox)
            txtEntry->clear();
        return ui::EnterResult::Stop;
    }
    if (!typed)
        txtEntry->setText(chosen);

    // A generic name. It has no stock of its own, so no stock test.
    if (modSettings::Bygeneric && drug.Generic.Search(txtEntry->text())) {
        if (!requestChecks(editor, idNum))
            return ui::EnterResult::Stop;
        g->setTextMatrix(row, m_layout.code, txtEntry->text());
        g->setTextMatrix(row, m_layout.description, drug.Generic.GenericName() + QLatin1Char('(') +
                                                        drug.Generic.ClassificationName() + QLatin1Char(')'));
        g->setTextMatrix(row, m_layout.amount, QStringLiteral("0"));
        g->setTextMatrix(row, m_layout.unitPrice, QStringLiteral("0"));
        // The mark 1 is what makes rowStock give no limit for this row later; Save sends it along
        // as the line's flag.
        g->setTextMatrix(row, m_layout.generic, QStringLiteral("1"));
        g->setTextMatrix(row, m_layout.stat, medication::StatMark());
        if (typed && modSettings::HighAlert)
            CheckHighAlertItem();
        return ui::EnterResult::Done;
    }

    // A stocked item.
    if (typed && modSettings::ClientCode == QLatin1String("QVR") && modGlobals::IsOnCashBasis(idNum) &&
        medication::IsRestrictedItem(txtEntry->text())) {
        core::MsgBox(QStringLiteral("This ITEM/SERVICE/EXAM is restricted for cash basis patients."),
                     core::vbExclamation, kNotification);
        return ui::EnterResult::Stop;
    }
    // The drug reference taken at the top points to the shared component, so after a successful
    // search it speaks for this item.
    if (!medication::SearchStockItem(txtEntry->text(), kLocation, idNum, m_useRoomClassRate)) {
        core::MsgBox(QStringLiteral("Code does not exist."), core::vbInformation, kNotification);
        return ui::EnterResult::Stop;
    }
    if (drug.Status()) {
        core::MsgBox(QStringLiteral("Item is inactive. Please check build file of items."), core::vbExclamation,
                     kNotification);
        if (typed || modSettings::Bygeneric)
            editor.DeleteRow(row);
        return ui::EnterResult::Stop;
    }
    txtEntry->setText(drug.DrugCode());
    if (editor.DuplicateItem(txtEntry->text())) {
        core::MsgBox(!typed && modSettings::Bygeneric
                         ? QStringLiteral("Can't request the same medicine. Please check previous requests.")
                         : QStringLiteral("Can't request the same medicine! Please check previous requests."),
                     core::vbInformation, kNotification);
        editor.DeleteRow(row);
        return ui::EnterResult::Stop;
    }
    if (!requestChecks(editor, idNum))
        return ui::EnterResult::Stop;

    g->setTextMatrix(row, m_layout.code, txtEntry->text());
    g->setTextMatrix(row, m_layout.description, modSettings::AppendDrugDescCharge
                                                    ? drug.DrugName() + QLatin1Char(' ') + drug.Description()
                                                    : drug.DrugName());
    if (modSettings::Bygeneric)
        g->setTextMatrix(row, m_layout.quantity, QStringLiteral("1"));
    else
        g->setTextMatrix(row, m_layout.generic, QStringLiteral("0"));
    g->setTextMatrix(row, m_layout.stat, medication::StatMark());
    const QString sellingPrice = medication::PriceText(drug.Invent.SellingPriceIn());
    g->setTextMatrix(row, m_layout.amount, sellingPrice);
    // Without a company-price row the selling price just written stays.
    if (const std::optional<QString> company = medication::CompanyPrice(txtEntry->text(), kLocation, idNum))
        g->setTextMatrix(row, m_layout.amount, *company);
    // Taken from the cell after any company price. For a typed code with a selling price of 12 and
    // a company price of 10, amount and unit price both end at 10.
    g->setTextMatrix(row, m_layout.unitPrice, g->TextMatrix(row, m_layout.amount));

    if (typed) {
        // Tested with the row filled in. The high-alert notice waits for the result, so it does
        // not appear for an item that is then refused.
        if (!medication::StockLeft(editor))
            return ui::EnterResult::Stop;
        if (modSettings::HighAlert)
            CheckHighAlertItem();
    } else if (!modSettings::Bygeneric) {
        if (!medication::StockLeft(editor))
            return ui::EnterResult::Stop;
        g->setTextMatrix(row, m_layout.amount, sellingPrice);
        if (modSettings::HighAlert)
            CheckHighAlertItem();
    }
    return ui::EnterResult::Done;
}

// Common to the generic and the stocked pick. False ends the pick: an earlier request or an unused
// medicine also deletes the row, while a PNF refusal leaves the row as it was. The row and the
// code come from the grid and the box, so both must stand on the item being picked.
bool frmPHEntry::requestChecks(ui::GridEntryEditor &editor, const QString &idNum)
{
    const int row = mshflexEntry->Row();
    const QString code = txtEntry->text();
    if (modGlobals::CheckExamRequested(idNum, code, kDepartment) ||
        modGlobals::CheckExamProcessedToday(idNum, code, kDepartment) || CheckUnusedMedicines(code)) {
        editor.DeleteRow(row);
        return false;
    }
    const core::clsParameters &parameters = core::Parameters();
    // All four conditions must hold before anything is asked: the check is on, there is a code,
    // the item is not PNF, and the admission requires CF4.
    if (parameters.CheckPNF() && !code.isEmpty() && !modGlobals::IsPNF(code) && modGlobals::IsCF4Required(idNum)) {
        if (parameters.NoPNFByPass()) {
            core::MsgBox(QStringLiteral("Item is not under PNF list."), core::vbInformation, kNotification);
            return false;
        }
        if (core::MsgBox(QStringLiteral("Item is not under PNF list. Would you like to continue?"),
                         core::vbYesNo | core::vbQuestion, QStringLiteral("Confirmation")) != core::vbYes)
            return false;
    }
    return true;
}

// True means the request is blocked and the nurse has been told. With the setting off, nothing is
// read or written.
bool frmPHEntry::CheckUnusedMedicines(const QString &itemCode)
{
    if (!modSettings::ValidateUnusedMedClearance)
        return false;
    const QString idNum = TrimBlanks(admissionNumber());
    medication::phdata::InsertMedicinesIntoPatientMedicines(idNum);
    if (!modGlobals::HasNotAdministeredMeds(idNum, itemCode, 2))
        return false;
    core::MsgBox(QStringLiteral("Please administer previously requested medicines before requesting again. ") +
                     QStringLiteral("\r\n") + QStringLiteral("Please check list of medicines for this patient."),
                 core::vbInformation, kNotification);
    return true;
}

// Informs only: it has no result, so the pick goes on whatever is found.
void frmPHEntry::CheckHighAlertItem()
{
    const std::optional<medication::phdata::AlertTags> tags =
        medication::phdata::CheckHAlertRefrigerated(txtEntry->text());
    if (!tags)
        return;
    QString notice;
    if (tags->highAlert && tags->refrigerated)
        notice = QStringLiteral("ITEM IS TAGGED AS HIGH ALERT AND REFRIGERATED.");
    else if (tags->highAlert)
        notice = QStringLiteral("ITEM IS TAGGED AS HIGH ALERT.");
    else if (tags->refrigerated)
        notice = QStringLiteral("ITEM IS TAGGED AS REFRIGERATED.");
    if (notice.isEmpty())
        return;
    // The choice dialog as a one-button notice.
    frmMessage message(this);
    // Button 1 is relabelled and moved to serve as OK, and button 0 is hidden. The result of exec
    // is not used, since there is nothing to choose.
    QPushButton *ok = message.cmdOption[1];
    ok->setText(QStringLiteral("OK"));
    ok->move(core::Px(3420), ok->y());
    message.cmdOption[0]->hide();
    message.lblMessage->setText(notice);
    message.exec();
}

// Called from the routing layout's step after a pick, inside the guard, so a failed read takes the
// row back.
QString frmPHEntry::Get_Route(const QString &itemID)
{
    return medication::phdata::ReadRoute(itemID);
}

namespace medication {

void OpenPharmacyRequestEntry()
{
    OpenPharmacyRequestEntry(PlainLayout());
}

void OpenPharmacyRequestEntry(const RequestLayout &layout)
{
    frmPHEntry window(layout);
    window.exec();
}

} // namespace medication
