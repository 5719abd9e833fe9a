#include "requests/frmRequest.h"

#include "core/ChartOrders.h"
#include "core/FormRegistry.h"
#include "core/MsgBox.h"
#include "core/Trim.h"
#include "core/Twips.h"
#include "core/modExamChecks.h"
#include "core/modGlobals.h"
#include "core/modSettings.h"
#include "requests/requestdata.h"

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

constexpr int kWidth = 11775;
constexpr int kHeight = 5325;
constexpr int kGridWidth = 11295;
constexpr int kCol0Width = 1;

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
    static const QStringList codes{QStringLiteral("MR"), QStringLiteral("MI"), QStringLiteral("CT"),
                                   QStringLiteral("US"), QStringLiteral("XR")};
    return codes.contains(TrimBlanks(department));
}

// The chart's Orders grid and profile list keep one empty row: it is filled
// first, then rows are added at the end.
int RowToFill(core::Grid &grid)
{
    if (grid.Rows() >= 2 && grid.TextMatrix(1, 1).isEmpty())
        return 1;
    grid.AddRow();
    return grid.Rows() - 1;
}

// The chart's grid, or an error when no chart can take the lines.
core::Grid &ChartGrid(core::Grid *grid)
{
    if (!grid)
        throw std::runtime_error("The patient chart is not open: the requests cannot be handed to it.");
    return *grid;
}

ui::EntryPolicy RequestPolicy(frmRequest *window)
{
    using ui::EntryColumn;
    using ui::KeyFilter;
    using ui::PromptMode;
    ui::EntryPolicy p;
    p.lastServedColumn = 7;
    p.columns = {
        EntryColumn{0, KeyFilter::AllUppers, PromptMode::Clear, {}},
        EntryColumn{10, KeyFilter::AllUppers, PromptMode::Text, kCodePrompt},
        EntryColumn{45, KeyFilter::AllUppers, PromptMode::Clear, {}},
        EntryColumn{2, KeyFilter::Numeric, PromptMode::Clear, {}},
        EntryColumn{6, KeyFilter::AllUppers, PromptMode::Clear, {}},
        EntryColumn{3, KeyFilter::AllUppers, PromptMode::Clear, {}},
        EntryColumn{1, KeyFilter::AllUppers, PromptMode::Text, kStatPrompt},
        EntryColumn{100, KeyFilter::AllUppers, PromptMode::Text, kRemarksPrompt},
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
    p.onLoad = [](ui::GridEntryEditor &e) {
        if (core::IsStatBypass)
            e.setExempt(4, 6);
    };
    p.onActivate = [window](ui::GridEntryEditor &e) {
        e.setExempt(0, 2);
        if (HasQuantityColumn(window->Department())) {
            e.setExempt(1, 4);
            e.setExempt(2, 5);
        } else {
            e.setExempt(1, 3);
            e.setExempt(2, 4);
            e.setExempt(3, 5);
        }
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
    for (int i = 0; i < 3; ++i) {
        cmdOption[i] = new QPushButton(captions[i], this);
        cmdOption[i]->setObjectName(QStringLiteral("cmdOption(%1)").arg(i));
        cmdOption[i]->setGeometry(PxRect(7740 + i * 1320, 4290, 1215, 450));
        cmdOption[i]->setAutoDefault(false);
        connect(cmdOption[i], &QPushButton::clicked, this, [this, i] { cmdOption_Click(i); });
    }

    m_editor = new ui::GridEntryEditor(mshflexEntry, lblMessage, RequestPolicy(this), this);
    txtEntry = m_editor->txtEntry;
}

void frmRequest::showEvent(QShowEvent *event)
{
    if (!m_loaded) {
        m_loaded = true;
        if (QScreen *screen = QGuiApplication::primaryScreen())
            move(screen->availableGeometry().center() - rect().center());
        try {
            Form_Load();
        } catch (const ui::EntryError &e) {
            qDebug().noquote() << e.source() << e.what();
            modGlobals::ShowErrorMessage(e);
        } catch (const std::exception &e) {
            qDebug().noquote() << "FrmRequest_FormLoad" << e.what();
            modGlobals::ShowErrorMessage(e);
        }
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
    if (modSettings::ClientCode != QLatin1String("BXO") && !modSettings::blnRequireRadioReason)
        return true;
    if (!NeedsReason(txtDept->text()))
        return true;
    // Every line that Accept would copy, the last row's included.
    for (int r = 1; r < mshflexEntry->Rows(); ++r) {
        if (TrimBlanks(mshflexEntry->TextMatrix(r, 1)).isEmpty())
            continue;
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
    const bool hasProfiles = !mshflexProfileList->TextMatrix(1, 1).isEmpty() || mshflexProfileList->Rows() > 2;
    if (hasLines || hasProfiles) {
        core::Grid &orders = ChartGrid(core::ChartOrdersGrid());
        const QString dept = TrimBlanks(txtDept->text());
        for (int r = 1; r < mshflexEntry->Rows(); ++r) {
            if (TrimBlanks(mshflexEntry->TextMatrix(r, 1)).isEmpty())
                continue;
            const int target = RowToFill(orders);
            orders.SetTextMatrix(target, 1, dept);
            for (int c = 1; c <= 7; ++c)
                orders.SetTextMatrix(target, c + 1, mshflexEntry->TextMatrix(r, c));
            // The source list's name, line and index belong to the chart's own lists.
            for (int c = 9; c <= 11; ++c)
                orders.SetTextMatrix(target, c, QString());
            for (int c = 8; c <= 14; ++c)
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
    modGlobals::RemoveExamFromGrid(TrimBlanks(g->TextMatrix(row, 1)), mshflexProfileList->AsGrid());
    if (g->Rows() < 3) {
        txtEntry->clear();
        for (int c = 1; c <= 15; ++c)
            g->setTextMatrix(row, c, QString());
    } else {
        g->RemoveItem(row);
        txtEntry->setText(g->TextMatrix(g->Row(), g->Col()));
    }
    txtEntry->hide();
    for (int r = 1; r < g->Rows(); ++r)
        g->setTextMatrix(r, 0, QString::number(r));
    m_editor->setRowCounter(qint16(g->Rows() - 1));
}

bool frmRequest::IsExamInOrdersList(const QString &code) const
{
    const core::Grid *orders = core::ChartOrdersGrid();
    if (!orders)
        return false;
    const QString dept = TrimBlanks(txtDept->text());
    const QString wanted = TrimBlanks(code);
    for (int r = 1; r < orders->Rows(); ++r) {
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
    if (!unrestricted || *unrestricted != QLatin1String("0"))
        return false;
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
    w->setAttribute(Qt::WA_DeleteOnClose, false);
    w->setWindowTitle(caption);
    w->txtDept->setText(departmentCode);
    w->setDepartment(departmentCode);
    w->exec();
    w->deleteLater();
}

} // namespace requests
