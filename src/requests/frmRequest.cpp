/*
 * Takes exam requests for one department line by line and hands them to the open patient chart. A
 * GridEntryEditor drives the grid by the policy from RequestPolicy and calls the Enter methods
 * back. EnterExamCode looks a code up, prices it, refuses duplicates and runs the remarks dialog,
 * whose answers return through shared core values and go into the line. The members of a
 * laboratory profile stand in a separate hidden list that must follow their line when it is
 * replaced or deleted. New lines reach the chart only when Accept copies both lists, though a
 * profile may take its own members out of the chart's orders earlier.
 */
#include "requests/frmRequest.h"

#include "components/clsCodeSearch.h"
#include "components/clsPatientSearch.h"
#include "core/ChartOrders.h"
#include "core/FormRegistry.h"
#include "core/Globals.h"
#include "core/LegacyValues.h"
#include "core/Money.h"
#include "core/MsgBox.h"
#include "core/Trim.h"
#include "core/Twips.h"
#include "core/clsParameters.h"
#include "core/modExamChecks.h"
#include "core/modGlobals.h"
#include "core/modRates.h"
#include "core/modSettings.h"
#include "requests/frmRemarks.h"
#include "requests/requestdata.h"
#include "ui/KeyPreview.h"

#include <QDebug>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

using core::PxRect;
using core::TrimBlanks;

namespace {

// Sizes are in twips; PxSize and PxRect turn them into pixels.
constexpr int kWidth = 11775;
constexpr int kHeight = 5325;
constexpr int kGridWidth = 11295;
constexpr int kCol0Width = 1;

// The fields between the bars are columns 0 to 14, and < aligns a column left. The five empty
// headings after REMARKS are columns 8 to 12, which take answers from the remarks dialog; REASON
// is column 13. Column 15, the schedule, has no field here and comes from setCols(16) in
// Form_Load.
const QString kEntryFormat = QStringLiteral(
    " |<CODE|<DESCRIPTION                                      |<QTY|<AMOUNT|<SECTION|STAT|<REMARKS||||||<REASON|");
const QString kProfileFormat = QStringLiteral(
    " |<ExamID|<ExamName                         |<ProfileID|<ProfileName                      ");

const QString kCodePrompt = QStringLiteral(
    "Type the Examination Code or first few Letter(s) of the Examination name then press the <Enter> Key.");
const QString kStatPrompt = QStringLiteral("Type [Y]-YES if the Examination is STAT and [N]-NO if it is ROUTINE.");
const QString kRemarksPrompt = QStringLiteral("Type additional remarks.");

// Departments whose quantity may be typed.
bool HasQuantityColumn(const QString &department)
{
    static const QStringList codes{QStringLiteral("MR"), QStringLiteral("MI"), QStringLiteral("US"),
                                   QStringLiteral("CT"), QStringLiteral("XR"), QStringLiteral("LB")};
    return codes.contains(TrimBlanks(department));
}

bool NeedsReason(const QString &department)
{
    // The quantity list without LB, so laboratory lines are accepted with no reason.
    static const QStringList codes{QStringLiteral("MR"), QStringLiteral("MI"), QStringLiteral("CT"),
                                   QStringLiteral("US"), QStringLiteral("XR")};
    return codes.contains(TrimBlanks(department));
}

// The chart's Orders grid and profile list keep one empty row: it is filled
// first, then rows are added at the end.
int RowToFill(core::Grid &grid)
{
    // Only column 1 of row 1 is tested, so the caller must fill that column; otherwise the next
    // call returns row 1 again and the line is overwritten. Starting from a heading and one blank
    // row, three calls give rows 1, 2 and 3.
    if (grid.Rows() >= 2 && grid.TextMatrix(1, 1).isEmpty())
        return 1;
    grid.AddRow();
    return grid.Rows() - 1;
}

// The chart's grid, or an error when no chart can take the lines.
core::Grid &ChartGrid(core::Grid *grid)
{
    // During Accept, cmdOption_Click catches this and shows it. As accept() is then not reached,
    // the window stays open with its lines.
    if (!grid)
        throw std::runtime_error("The patient chart is not open: the requests cannot be handed to it.");
    return *grid;
}

// How the exam code of each department is looked up, priced and gated.
enum class RateFrom { RoomClass, RateClass };
// Tells which admission flags can send an exam to the cash basis check. EnterExamCode consults the
// gate for one client code only.
enum class CashGate { None, AdmissionFlag, OtherRevenueFlags };

// The kind selects both the search and the record read after it. The flag must be set wherever the
// gate is AdmissionFlag, because AdmissionAllows reads through the member pointer without testing
// it.
struct DepartmentLookup {
    const char *department;
    qint16 kind;
    RateFrom rate;
    CashGate gate;
    bool components::clsAdmission::*flag;
    double (*maxQty)(const QString &examID);  // null: the quantity is not typed
};

using CS = components::clsCodeSearch;
using components::clsAdmission;

const DepartmentLookup kLookups[] = {
    {"XR", CS::XrayExam, RateFrom::RoomClass, CashGate::AdmissionFlag, &clsAdmission::OkeyXray,
     &modGlobals::GetXrayExamMaxQty},
    {"LB", CS::LabExam, RateFrom::RoomClass, CashGate::AdmissionFlag, &clsAdmission::OkeyLab,
     &modGlobals::GetLabExamMaxQty},
    {"US", CS::UltrasoundExam, RateFrom::RoomClass, CashGate::AdmissionFlag, &clsAdmission::OkeyUltra,
     &modGlobals::GetUltrasoundExamMaxQty},
    {"HS", CS::HSExam, RateFrom::RateClass, CashGate::None, nullptr, nullptr},
    {"PT", CS::PTExam, RateFrom::RateClass, CashGate::None, nullptr, nullptr},
    {"PA", CS::RTSExam, RateFrom::RateClass, CashGate::None, nullptr, nullptr},
    {"NU", CS::NuclearExam, RateFrom::RateClass, CashGate::None, nullptr, nullptr},
    {"CT", CS::CTExam, RateFrom::RateClass, CashGate::None, nullptr, nullptr},
};
// Every other department is a section of the other revenues.
const DepartmentLookup kOtherRevenue{"", CS::OtherRevenue, RateFrom::RoomClass, CashGate::OtherRevenueFlags, nullptr,
                                     nullptr};

const DepartmentLookup &LookupOf(const QString &department)
{
    // The match is exact, so callers pass a trimmed code. XR finds its own row; MR is in none and
    // falls through to the other revenues, where the department code itself becomes the section to
    // search.
    for (const DepartmentLookup &l : kLookups) {
        if (department == QLatin1String(l.department))
            return l;
    }
    return kOtherRevenue;
}

QString ChartAdmissionNumber()
{
    // With no chart open the number is empty, which EnterExamCode treats as patient type I.
    const core::ChartWindow *chart = core::Chart();
    return chart ? chart->AdmissionNumber() : QString();
}

QString ChartRoomNumber()
{
    const core::ChartWindow *chart = core::Chart();
    return chart ? chart->RoomNumber() : QString();
}

// False while the account is on cash basis for the department.
bool AdmissionAllows(bool clsAdmission::*flag)
{
    // A missing patient search also counts as not allowed, which sends the exam to the restriction
    // check and not past it.
    return components::PatientSearch && components::PatientSearch->Admission().*flag;
}

bool IsWholeNumber(const QString &text)
{
    if (text.isEmpty())
        return false;
    // Compared as a range because QChar::isDigit() would also accept digits of other scripts. 12
    // passes; -1, 1.5 and an empty text do not. 0 passes here and is refused by the range check in
    // EnterQuantity.
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

// The legacy Str() of a positive number: its sign position is a blank.
QString SignedNumberText(double value)
{
    // 3 becomes a blank followed by 3, and zero gets the blank as well. A negative number brings
    // its own minus sign in that place.
    return (value < 0 ? QString() : QStringLiteral(" ")) + QString::number(value, 'g', 15);
}

// The exempt entries for the name, amount and section columns, with the
// quantity column among them unless it is open.
void OpenQuantityColumn(ui::GridEntryEditor &editor, bool open)
{
    // The first argument is a slot, the second the column it exempts. Closed gives columns 2, 3, 4
    // and 5; open gives 2, 4 and 5. Going from closed to open leaves slot 3 on column 5, which
    // only repeats slot 2. Slot 4 is left alone here because the STAT bypass uses it.
    editor.setExempt(0, 2);
    if (open) {
        editor.setExempt(1, 4);
        editor.setExempt(2, 5);
    } else {
        editor.setExempt(1, 3);
        editor.setExempt(2, 4);
        editor.setExempt(3, 5);
    }
}

// An entry's position in the columns list is its grid column, so the handlers belong to code (1),
// quantity (3), STAT (6) and remarks (7). The lambdas keep a plain window pointer; the editor that
// runs them is a child of that window and is destroyed with it.
ui::EntryPolicy RequestPolicy(frmRequest *window)
{
    using ui::EntryColumn;
    using ui::KeyFilter;
    using ui::PromptMode;
    ui::EntryPolicy p;
    p.lastServedColumn = 7;
    p.columns = {
        EntryColumn{0, KeyFilter::AllUppers, PromptMode::Clear, {}},
        EntryColumn{10, KeyFilter::AllUppers, PromptMode::Text, kCodePrompt,
                    [window](ui::GridEntryEditor &e, int row, int, const QString &) {
                        return window->EnterExamCode(e, row);
                    }},
        EntryColumn{45, KeyFilter::AllUppers, PromptMode::Clear, {}},
        EntryColumn{2, KeyFilter::Numeric, PromptMode::Clear, {},
                    [window](ui::GridEntryEditor &e, int row, int, const QString &) {
                        return window->EnterQuantity(e, row);
                    }},
        EntryColumn{6, KeyFilter::AllUppers, PromptMode::Clear, {}},
        EntryColumn{3, KeyFilter::AllUppers, PromptMode::Clear, {}},
        EntryColumn{1, KeyFilter::AllUppers, PromptMode::Text, kStatPrompt,
                    [window](ui::GridEntryEditor &, int row, int, const QString &) { return window->EnterStat(row); }},
        EntryColumn{100, KeyFilter::AllUppers, PromptMode::Text, kRemarksPrompt,
                    [window](ui::GridEntryEditor &, int row, int, const QString &) {
                        return window->EnterRemarks(row);
                    }},
    };
    p.exemptSize = 8;
    p.exemptConsulted = 6;
    // Until an exam is accepted its name is empty and the rest of the line is closed.
    p.prerequisites = {ui::Prerequisite{2, 1, false}};
    p.blockedCellLoadsText = false;
    p.exemptCellLoadsText = true;
    p.leaveAddRowBelowColumn = 7;
    p.enterAddRowBelowColumn = 8;
    p.requiredColumns = {1, 2, 3, 4};
    p.numbering = ui::RowNumbering::CounterWithLeadingBlank;
    p.deleteFirstColumn = 1;
    p.deleteLastColumn = 12;
    p.duplicateCodeColumn = 1;
    p.duplicateSkipsLastRow = true;
    p.scroll = ui::ScrollMode::HideAndColumnZero;
    p.errorSource = QStringLiteral("FrmRequest");
    // With the STAT bypass on, slot 4 exempts the STAT column, and EnterExamCode starts each line
    // with Y.
    p.onLoad = [](ui::GridEntryEditor &e) {
        if (core::IsStatBypass)
            e.setExempt(4, 6);
    };
    p.onActivate = [window](ui::GridEntryEditor &e) {
        OpenQuantityColumn(e, HasQuantityColumn(window->Department()));
    };
    return p;
}

} // namespace

frmRequest::frmRequest(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint)
{
    core::RegisterForm(this);
    setObjectName(QStringLiteral("frmRequest"));
    setModal(true);
    setFixedSize(core::PxSize(kWidth, kHeight));
    setFont(QFont(QStringLiteral("Arial"), 9));

    fraReq = new QGroupBox(this);
    fraReq->setObjectName(QStringLiteral("fraReq"));
    fraReq->setGeometry(PxRect(120, 60, 11535, 3990));
    mshflexEntry = new ui::FlexGrid(fraReq);
    mshflexEntry->setObjectName(QStringLiteral("mshflexEntry"));
    mshflexEntry->setGeometry(PxRect(120, 240, kGridWidth, 3630));

    // Stays hidden and holds the department code that the look-ups, the reason check and the copy
    // to the chart read.
    txtDept = new QLineEdit(this);
    txtDept->setObjectName(QStringLiteral("txtDept"));
    txtDept->setReadOnly(true);
    txtDept->hide();

    mshflexProfileList = new ui::FlexGrid(this);
    mshflexProfileList->setObjectName(QStringLiteral("mshflexProfileList"));
    mshflexProfileList->setGeometry(PxRect(120, 60, 7400, 1200));
    mshflexProfileList->hide();

    fraMessage = new QGroupBox(QStringLiteral("Message"), this);
    fraMessage->setObjectName(QStringLiteral("fraMessage"));
    fraMessage->setGeometry(PxRect(120, 4110, 7455, 1035));
    lblMessage = new QLabel(fraMessage);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    lblMessage->setGeometry(PxRect(120, 240, 7215, 675));
    lblMessage->setWordWrap(true);
    lblMessage->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    const QString captions[3] = {QStringLiteral("&Accept"), QStringLiteral("&Exit"), QStringLiteral("&Delete")};
    // The index is the number cmdOption_Click switches on: 0 accepts, 1 leaves and 2 deletes the
    // current line.
    for (int i = 0; i < 3; ++i) {
        cmdOption[i] = new QPushButton(captions[i], this);
        cmdOption[i]->setObjectName(QStringLiteral("cmdOption(%1)").arg(i));
        cmdOption[i]->setGeometry(PxRect(7740 + i * 1320, 4290, 1215, 450));
        // Push buttons in a dialog are auto-default, so Enter could press one of them. Enter has
        // to stay with the grid, where it commits a cell.
        cmdOption[i]->setAutoDefault(false);
        connect(cmdOption[i], &QPushButton::clicked, this, [this, i] { cmdOption_Click(i); });
    }

    // Created after the grid and the message label because it takes both. txtEntry is a second
    // pointer to the editor's own text box, which the Enter methods read and rewrite.
    m_editor = new ui::GridEntryEditor(mshflexEntry, lblMessage, RequestPolicy(this), this);
    txtEntry = m_editor->txtEntry;
    // Only Exit leaves the window: Escape keeps the lines being entered.
    auto *keys = new ui::KeyPreview(this);
    keys->keepApostrophes();
    keys->onEscape([] {});
}

void frmRequest::showEvent(QShowEvent *event)
{
    if (!m_loaded) {
        // Set before loading, so that another show event, during the load or after a hide, does
        // not reset the grid and lose the lines.
        m_loaded = true;
        ui::CentreAndLoad(this, QStringLiteral("FrmRequest_FormLoad"), [this] { Form_Load(); });
        // The exempt columns by department are fixed once, at the first showing.
        m_editor->Activate();
    }
    QDialog::showEvent(event);
}

void frmRequest::Form_Load()
{
    ui::FlexGrid *g = mshflexEntry;
    g->setUpdatesEnabled(false);
    g->setRows(2);
    g->Clear();
    g->setFormatString(kEntryFormat);
    g->setCols(16);
    // Several columns are sized from a thirteenth of the grid. At about 11295 twips w is 869, so
    // columns 0 to 7 take 11198 and just fit, while REASON lies beyond the edge and is reached by
    // scrolling. The amount column is 1 twip wide: the code uses it, but the user can hardly see
    // it.
    const int w = qRound(double(core::Twips(g->width())) / 13.0);
    const int widths[16] = {kCol0Width, w, kCol0Width + 4000, w, 1, w + 200, w, w + 2650,
                            0, 0, 0, 0, 0, w + 2650, 0, 0};
    for (int c = 0; c < 16; ++c)
        g->setColWidth(c, widths[c]);
    g->setUpdatesEnabled(true);

    ui::FlexGrid *p = mshflexProfileList;
    p->setRows(2);
    p->Clear();
    p->setFormatString(kProfileFormat);
    const int profileWidths[5] = {1, 700, 2000, 700, 2000};
    for (int c = 0; c < 5; ++c)
        p->setColWidth(c, profileWidths[c]);

    m_editor->Start();
}

void frmRequest::cmdOption_Click(int index)
{
    try {
        switch (index) {
        case 0:
            if (ReasonsGiven())
                AcceptLines();
            break;
        case 1:
            reject();
            break;
        case 2:
            DeleteLine();
            break;
        default:
            break;
        }
    } catch (const std::exception &e) {
        qDebug().noquote() << "FrmRequest_cmdOption" << e.what();
        modGlobals::ShowErrorMessage(e);
    }
}

bool frmRequest::ReasonsGiven()
{
    // Either the client code or the setting is enough to turn the check on.
    if (modSettings::ClientCode != QLatin1String("BXO") && !modSettings::blnRequireRadioReason)
        return true;
    if (!NeedsReason(txtDept->text()))
        return true;
    // Every line that Accept would copy, the last row's included.
    for (int r = 1; r < mshflexEntry->Rows(); ++r) {
        if (TrimBlanks(mshflexEntry->TextMatrix(r, 1)).isEmpty())
            continue;
        // Column 13 is filled from the remarks dialog. The first line without a reason stops
        // Accept before anything has been copied.
        if (TrimBlanks(mshflexEntry->TextMatrix(r, 13)).isEmpty()) {
            core::MsgBox(QStringLiteral("Please enter reason of procedure: ") + mshflexEntry->TextMatrix(r, 2) +
                             QStringLiteral("  ."),
                         core::vbCritical, QStringLiteral("Notification"));
            return false;
        }
    }
    return true;
}

void frmRequest::AcceptLines()
{
    bool hasLines = false;
    for (int r = 1; r < mshflexEntry->Rows() && !hasLines; ++r)
        hasLines = !TrimBlanks(mshflexEntry->TextMatrix(r, 1)).isEmpty();
    // The chart is asked for only when there are lines or profile members to hand over, so an
    // empty window can be accepted and closed without one.
    const bool hasProfiles = !mshflexProfileList->TextMatrix(1, 1).isEmpty() || mshflexProfileList->Rows() > 2;
    if (hasLines || hasProfiles) {
        core::Grid &orders = ChartGrid(core::ChartOrdersGrid());
        const QString dept = TrimBlanks(txtDept->text());
        for (int r = 1; r < mshflexEntry->Rows(); ++r) {
            if (TrimBlanks(mshflexEntry->TextMatrix(r, 1)).isEmpty())
                continue;
            const int target = RowToFill(orders);
            orders.SetTextMatrix(target, 1, dept);
            // The department takes column 1 on the chart and shifts the rest: columns 1 to 7 go to
            // 2 to 8 and, past the three blanked ones, 8 to 15 go to 12 to 19. The reason moves
            // from 13 to 17 and the schedule from 15 to 19. A column added to the entry grid must
            // be fitted into these loops.
            for (int c = 1; c <= 7; ++c)
                orders.SetTextMatrix(target, c + 1, mshflexEntry->TextMatrix(r, c));
            // The source list's name, line and index belong to the chart's own lists.
            for (int c = 9; c <= 11; ++c)
                orders.SetTextMatrix(target, c, QString());
            for (int c = 8; c <= 15; ++c)
                orders.SetTextMatrix(target, c + 4, mshflexEntry->TextMatrix(r, c));
        }
        CopyProfilesToOrders();
    }
    accept();
}

void frmRequest::CopyProfilesToOrders()
{
    ui::FlexGrid *p = mshflexProfileList;
    if (p->TextMatrix(1, 1).isEmpty() && p->Rows() <= 2)
        return;
    core::Grid &list = ChartGrid(core::ChartProfileList());
    for (int r = 1; r < p->Rows(); ++r) {
        // A row emptied by a deleted line carries no member exam.
        if (p->TextMatrix(r, 1).isEmpty())
            continue;
        const int target = RowToFill(list);
        for (int c = 1; c <= 4; ++c)
            list.SetTextMatrix(target, c, p->TextMatrix(r, c));
    }
}

void frmRequest::DeleteLine()
{
    ui::FlexGrid *g = mshflexEntry;
    const int row = g->Row();
    if (row < 1 || !m_editor->RowHasEntries(row)) {
        core::MsgBox(QStringLiteral("Row cannot be deleted because there are no entries yet."), core::vbInformation,
                     QStringLiteral("Notification"));
        return;
    }
    if (core::MsgBox(QStringLiteral("Are you sure to delete the request?"), core::vbYesNo | core::vbQuestion,
                     QStringLiteral("Confirmation")) != core::vbYes)
        return;
    // Must run while the row still holds its code, which is what names the profile. Members left
    // behind would go to the chart with the next Accept.
    modGlobals::RemoveExamFromGrid(TrimBlanks(g->TextMatrix(row, 1)), mshflexProfileList->AsGrid());
    // Fewer than three rows means the heading and a single line. That line is emptied and not
    // removed, so a row to type in remains.
    if (g->Rows() < 3) {
        txtEntry->clear();
        for (int c = 1; c <= 15; ++c)
            g->setTextMatrix(row, c, QString());
    } else {
        g->RemoveItem(row);
        // The current cell now belongs to another line, so the text box takes that cell's text in
        // place of the deleted one's.
        txtEntry->setText(g->TextMatrix(g->Row(), g->Col()));
    }
    txtEntry->hide();
    // Closes the gap in the line numbers and sets the editor's counter to the last one: with four
    // rows left, the lines are 1 to 3 and the counter is 3.
    for (int r = 1; r < g->Rows(); ++r)
        g->setTextMatrix(r, 0, QString::number(r));
    m_editor->setRowCounter(qint16(g->Rows() - 1));
}

// The line is written before it is fully checked, so a refusal has to take the code off again:
// Accept copies each row that has one. The exception is a profile that clashes with exams already
// entered or ordered; it keeps its line.
ui::EnterResult frmRequest::EnterExamCode(ui::GridEntryEditor &editor, int row)
{
    ui::FlexGrid *g = mshflexEntry;
    const QString idNum = ChartAdmissionNumber();
    const QString roomID = ChartRoomNumber();
    // A trailing B in the admission number gives O; another ending, or no number, gives I. The
    // value is shared and is also passed on below to find the rate class.
    core::PatientTypeCode = TrimBlanks(idNum).endsWith(QLatin1Char('B')) ? QStringLiteral("O") : QStringLiteral("I");

    const QString dept = TrimBlanks(txtDept->text());
    const DepartmentLookup &lookup = LookupOf(dept);
    components::clsCodeSearch *search = components::CodeSearch.get();
    if (!search)
        throw std::runtime_error("The code search is not available: the exam cannot be looked up.");
    // Must be set before SearchListing runs, because the departments outside the table share this
    // one kind and differ only by section.
    if (lookup.kind == CS::OtherRevenue)
        search->OtherSectionID = dept;
    // Nothing has been written yet, so the line keeps its earlier exam when the search returns
    // false.
    if (!search->SearchListing(TrimBlanks(txtEntry->text()), lookup.kind))
        return ui::EnterResult::Stop;
    const components::MasterRecord &record = *search->Record(lookup.kind);

    // A profile that stood on this line before leaves its members behind.
    const QString previous = TrimBlanks(g->TextMatrix(row, 1));
    if (!previous.isEmpty())
        modGlobals::RemoveExamFromGrid(previous, mshflexProfileList->AsGrid());

    // The user may have typed only the first letters. The code that was found replaces them, and
    // the duplicate and profile checks below read it from the text box.
    txtEntry->setText(record.ResultCode);
    g->setTextMatrix(row, 2, record.Name);
    g->setTextMatrix(row, 1, record.ResultCode);

    if (modSettings::ClientCode == QLatin1String("QVR")) {
        const QString code = TrimBlanks(txtEntry->text());
        switch (lookup.gate) {
        case CashGate::AdmissionFlag:
            // The exam is looked up only when the flag is off. CheckCashBasisRestriction shows the
            // message and takes the code off the line itself, so no clearing is needed here.
            if (!AdmissionAllows(lookup.flag) && CheckCashBasisRestriction(dept, code))
                return ui::EnterResult::Stop;
            break;
        case CashGate::OtherRevenueFlags:
            if (const auto flags = requests::data::ReadOtherRevenueFlags(idNum)) {
                // One flag at 0 is enough to have the exam checked. When no flags come back, the
                // exam is not checked at all.
                if (flags->OkeyMRI == 0 && CheckCashBasisRestriction(dept, code))
                    return ui::EnterResult::Stop;
                if (flags->OkeyMammo == 0 && CheckCashBasisRestriction(dept, code))
                    return ui::EnterResult::Stop;
            }
            break;
        case CashGate::None:
            break;
        }
    }

    // The previous exam's price never stays on the line: a letter without a
    // price leaves the amount empty, and the zero-price check refuses it.
    g->setTextMatrix(row, 4, QString());
    // A room class of C gives the record's C rate. An empty class, or one longer than a single
    // letter from A to H, leaves the amount empty.
    const QString letter = lookup.rate == RateFrom::RoomClass
                               ? TrimBlanks(core::CurrentRoomClassID)
                               : TrimBlanks(modGlobals::GetRateClass(idNum, core::PatientTypeCode, roomID));
    if (letter.size() == 1 && letter.at(0) >= QLatin1Char('A') && letter.at(0) <= QLatin1Char('H'))
        g->setTextMatrix(row, 4, record.Rate(letter));
    const core::clsParameters &parameters = core::Parameters();
    // Comes after the class price because it replaces it, either with a rate for the patient's
    // room or with the record's H rate.
    if (parameters.EnableHMORate() && modGlobals::IsHMOPatient(idNum)) {
        if (parameters.HMORateByRoomClass())
            g->setTextMatrix(row, 4,
                             modGlobals::GetHMORateByClass(idNum, roomID, txtDept->text(), g->TextMatrix(row, 1))
                                 .toPlainString());
        else
            g->setTextMatrix(row, 4, record.Rate(QStringLiteral("H")));
    }
    if (dept == QLatin1String("LB"))
        g->setTextMatrix(row, 5, record.LabSectionID);
    // The amount just stored is the price of one unit, so the quantity must be 1. EnterQuantity
    // relies on this pair when it divides one by the other.
    g->setTextMatrix(row, 3, QStringLiteral("1"));
    g->setTextMatrix(row, 6, core::IsStatBypass ? QStringLiteral("Y") : QStringLiteral("N"));

    // For refusals that bring their own notice. It is used before profile members are loaded, so
    // emptying the text box and the line is enough.
    const auto refuse = [&](const QString &message) {
        core::MsgBox(message, core::vbExclamation, QStringLiteral("Notification"));
        txtEntry->clear();
        ClearLine(row);
        return ui::EnterResult::Stop;
    };
    if (editor.DuplicateItem(txtEntry->text()))
        return refuse(QStringLiteral("Can't request the same examination."));
    if (IsExamInOrdersList(txtEntry->text()))
        return refuse(QStringLiteral("Examination is already in the Orders List."));
    if (legacy::Val(g->TextMatrix(row, 4)) == 0)
        return refuse(QStringLiteral("Cannot charge examination with Zero(0) amount."));

    const QString code = TrimBlanks(g->TextMatrix(row, 1));
    if (modGlobals::CheckExamRequested(idNum, code, dept) || modGlobals::CheckExamProcessedToday(idNum, code, dept)) {
        ClearLine(row);
        return ui::EnterResult::Stop;
    }

    if (dept == QLatin1String("LB")) {
        core::Grid &profiles = mshflexProfileList->AsGrid();
        // True means the code is a profile and its members now stand in the hidden list. They are
        // compared with the lines of this window, then with the chart's orders. A single exam is
        // checked the other way round, against the members of profiles already chosen here or on
        // the chart. Exam codes stand in column 1 of this grid and in column 2 of the orders,
        // where the department comes first.
        if (modGlobals::LoadProfileExams(TrimBlanks(txtEntry->text()), profiles)) {
            // The profile stays on its line without remarks; Enter again
            // repeats the look-up without the members just removed.
            if (modGlobals::CheckOrdersInProfile(profiles, g->AsGrid(), 1)) {
                modGlobals::RemoveProfileExamsFromOrders(profiles, g->AsGrid(), 1);
                editor.PutTextBox(g->Col(), g->Row());
                return ui::EnterResult::Stop;
            }
            core::Grid *orders = core::ChartOrdersGrid();
            if (orders && modGlobals::CheckOrdersInProfile(profiles, *orders, 2)) {
                modGlobals::RemoveProfileExamsFromOrders(profiles, *orders, 2);
                return ui::EnterResult::Stop;
            }
        } else {
            const core::Grid *chartProfiles = core::ChartProfileList();
            if (modGlobals::CheckExamInProfile(code, profiles) ||
                (chartProfiles && modGlobals::CheckExamInProfile(code, *chartProfiles))) {
                ClearLine(row);
                return ui::EnterResult::Stop;
            }
        }
    }

    {
        // The dialog lives only in this block. Its answers are read afterwards from the shared
        // core values, so they must be copied to the line before another dialog replaces them.
        frmRemarks remarks(this);
        remarks.DeptID = dept;
        if (dept == QLatin1String("LB")) {
            remarks.ExamID = code;
        } else {
            remarks.lblSpecimen[1]->setEnabled(false);
            remarks.cmdSpecimen->setEnabled(false);
        }
        remarks.exec();
    }
    if (core::RemarksCancelled) {
        // Escape orders nothing: neither the line nor a profile's members stay.
        ClearLine(row);
        // The code was copied earlier, so it still names the profile although ClearLine has
        // emptied the cell.
        modGlobals::RemoveExamFromGrid(code, mshflexProfileList->AsGrid());
        // The flag is shared, so it is put back once this cancel has been dealt with.
        core::RemarksCancelled = false;
        return ui::EnterResult::Stop;
    }
    QString remarksText = core::ExamRemarks;
    // Each line break character becomes a blank, so a carriage return with a line feed leaves two.
    // Only the local copy changes.
    remarksText.replace(QLatin1Char('\r'), QLatin1Char(' '));
    remarksText.replace(QLatin1Char('\n'), QLatin1Char(' '));
    // The dialog's choice replaces the Y or N that was set before it opened.
    g->setTextMatrix(row, 6, core::ExamStat);
    g->setTextMatrix(row, 7, remarksText);
    g->setTextMatrix(row, 8, core::ExamSpecimenCode);
    g->setTextMatrix(row, 9, core::TransplantCode);
    g->setTextMatrix(row, 10, core::DialysisCode);
    g->setTextMatrix(row, 11, core::IsAMPickUp ? QStringLiteral("1") : QStringLiteral("0"));
    g->setTextMatrix(row, 12, core::IsPortableMachine ? QStringLiteral("1") : QStringLiteral("0"));
    g->setTextMatrix(row, 13, core::ExamReason);
    // The schedule the dialog gave this exam; Accept hands it to the chart.
    g->setTextMatrix(row, 15, core::ExamScheduleDateTime);

    // The last exam's largest quantity opens or closes the quantity column of every line.
    if (lookup.maxQty)
        OpenQuantityColumn(editor, lookup.maxQty(code) > 1);
    return ui::EnterResult::Done;
}

ui::EnterResult frmRequest::EnterQuantity(ui::GridEntryEditor &editor, int row)
{
    const QString dept = TrimBlanks(txtDept->text());
    const DepartmentLookup &lookup = LookupOf(dept);
    // With no limit function there is nothing to check against, and this handler leaves quantity
    // and amount as they are.
    if (!lookup.maxQty)
        return ui::EnterResult::Done;
    ui::FlexGrid *g = mshflexEntry;
    const double maximum = lookup.maxQty(TrimBlanks(g->TextMatrix(row, 1)));
    const QString typed = txtEntry->text();
    const QString trimmed = TrimBlanks(typed);
    QString message;
    // An empty entry passes this test, but legacy::Val turns it into 0 and the range check refuses
    // it. With a maximum of 3, the entries 1 to 3 pass while 0 and 4 bring the limit message.
    if (!trimmed.isEmpty() && !IsWholeNumber(trimmed)) {
        message = QStringLiteral("You are only allowed to enter whole number for quantity.");
    } else {
        const double quantity = legacy::Val(typed);
        if (quantity <= 0 || quantity > maximum) {
            if (maximum == 1)
                message = dept == QLatin1String("LB")
                              ? QStringLiteral("You may only enter one(1) as quantity for this procedure.")
                              : QStringLiteral("You can only enter one(1) as quantity for this procedure.");
            else
                message = QStringLiteral("Quantity should be > 0 and <= ") + SignedNumberText(maximum) +
                          QStringLiteral(".");
        }
    }
    if (!message.isEmpty()) {
        core::MsgBox(message, core::vbInformation, QStringLiteral("Notification"));
        editor.EnterCurrentCell();
        return ui::EnterResult::Stop;
    }
    // The amount holds the stored quantity times the one-unit price.
    const core::Money amount = core::Money::parse(TrimBlanks(g->TextMatrix(row, 4))).value_or(core::Money());
    const double stored = legacy::Val(g->TextMatrix(row, 3));
    // At least 1, so an empty or zero quantity cannot cause a division by zero. A stored 3 with
    // 450.00 gives a unit price of 150.00, and typing 2 then stores 300.00. Quantity and amount
    // must be written together, or the next division starts from a pair that does not match.
    const std::int64_t storedQuantity = stored >= 1 ? std::int64_t(stored) : 1;
    const core::Money unitPrice = core::Money::fromUnits(amount.units() / storedQuantity);
    g->setTextMatrix(row, 3, typed);
    g->setTextMatrix(row, 4, unitPrice.times(std::int64_t(legacy::Val(typed))).toPlainString());
    return ui::EnterResult::Done;
}

ui::EnterResult frmRequest::EnterStat(int row)
{
    // Lower case is accepted. Another answer leaves the STAT cell as it was, and the method still
    // returns Done.
    const QString answer = txtEntry->text().toUpper();
    if (answer == QLatin1String("Y") || answer == QLatin1String("N")) {
        mshflexEntry->setTextMatrix(row, 6, answer);
    } else {
        txtEntry->clear();
        core::MsgBox(QStringLiteral("Please enter Y (STAT) or N (Routine)."), core::vbInformation,
                     QStringLiteral("Notification"));
    }
    return ui::EnterResult::Done;
}

ui::EnterResult frmRequest::EnterRemarks(int row)
{
    mshflexEntry->setTextMatrix(row, 7, txtEntry->text());
    return ui::EnterResult::Done;
}

void frmRequest::ClearLine(int row)
{
    // Column 0 is emptied too, so the line loses its number. The row itself stays and can take
    // another code.
    for (int c = 0; c < mshflexEntry->Cols(); ++c)
        mshflexEntry->setTextMatrix(row, c, QString());
}

bool frmRequest::IsExamInOrdersList(const QString &code) const
{
    const core::Grid *orders = core::ChartOrdersGrid();
    // Without a chart there is no order to repeat; AcceptLines raises the error for the missing
    // chart later.
    if (!orders)
        return false;
    const QString dept = TrimBlanks(txtDept->text());
    const QString wanted = TrimBlanks(code);
    for (int r = 1; r < orders->Rows(); ++r) {
        // Department and code must both match, so the same code under another department is not a
        // duplicate.
        if (TrimBlanks(orders->TextMatrix(r, 1)) == dept && TrimBlanks(orders->TextMatrix(r, 2)) == wanted)
            return true;
    }
    return false;
}

bool frmRequest::CheckCashBasisRestriction(const QString &departmentCode, const QString &examCode)
{
    // An exam the master does not know is not restricted here; the code
    // look-up refuses unknown codes on its own.
    const std::optional<QString> unrestricted = requests::data::ExamUnrestricted(departmentCode, examCode);
    // Only the exact value 0 restricts an exam.
    if (!unrestricted || *unrestricted != QLatin1String("0"))
        return false;
    // No row is passed in, so this works on the grid's current one. Emptying column 1 is what
    // keeps the line out of Accept.
    const int row = mshflexEntry->Row();
    if (row >= 1) {
        mshflexEntry->setTextMatrix(row, 2, QString());
        mshflexEntry->setTextMatrix(row, 1, QString());
    }
    core::MsgBox(QStringLiteral("Item/Exam is restricted for Cash Basis Patients! "), core::vbExclamation,
                 QStringLiteral("Restricted"));
    return true;
}

namespace requests {

void OpenRequestEntry(const QString &caption, const QString &departmentCode)
{
    auto *w = new frmRequest;
    // Closing must not delete the window, because exec() is still running on it; deleteLater() at
    // the end does that.
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->setWindowTitle(caption);
    w->txtDept->setText(departmentCode);
    // The code is needed in both places before exec(): txtDept serves the look-ups and the copy to
    // the chart, while the editor's activation at the first showing reads Department() to open or
    // close the quantity column.
    w->setDepartment(departmentCode);
    w->exec();
    w->deleteLater();
}

} // namespace requests
