#include "medication/frmPHEntry.h"

#include "components/clsDrug.h"
#include "components/clsListDrugs.h"
#include "core/ChartOrders.h"
#include "core/FormRegistry.h"
#include "core/Globals.h"
#include "core/LegacyValues.h"
#include "core/Money.h"
#include "core/MsgBox.h"
#include "core/Trim.h"
#include "core/Twips.h"
#include "core/WindowServices.h"
#include "core/clsParameters.h"
#include "core/modCreditPhilHealth.h"
#include "core/modExamChecks.h"
#include "core/modGlobals.h"
#include "core/modPatientChecks.h"
#include "core/modRevenue.h"
#include "core/modSettings.h"
#include "chart/ordersdata.h"
#include "components/clsCodeSearch.h"
#include "corewindows/ValidationLoop.h"
#include "corewindows/frmMessage.h"
#include "medication/RequestForm.h"
#include "requests/frmRequestingDoctor.h"
#include "medication/phentrydata.h"

#include <QDebug>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

using core::PxRect;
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

QString statMark() { return core::IsStatBypass ? QStringLiteral("Y") : QStringLiteral("N"); }

// A price as a cell shows it: plain decimal text ("50", "45.5").
QString priceText(double value)
{
    return core::Money::parse(QString::number(value, 'f', 4)).value_or(core::Money()).toPlainString();
}

// The editor's policy of the window, on the layout's columns.
ui::EntryPolicy PharmacyPolicy(frmPHEntry *window, const medication::RequestLayout &l)
{
    using ui::EntryColumn;
    using ui::EnterHandler;
    using ui::KeyFilter;
    using ui::PromptMode;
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
            return [window](ui::GridEntryEditor &, int row, int, const QString &) { return window->EnterStat(row); };
        return {};
    };
    ui::EntryPolicy p;
    p.lastServedColumn = l.stat;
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
    p.blockedCellLoadsText = false;
    p.exemptCellLoadsText = false;
    p.leftOffset = 25;
    p.topOffset = 20;
    p.widthAdjust = -25;
    p.leaveAddRowBelowColumn = l.leaveAddRowBelow;
    // A STAT bypass locks the STAT column: Remarks is the last one typed.
    p.enterAddRowBelowColumn = core::IsStatBypass ? l.enterAddRowBelowBypass : l.enterAddRowBelow;
    p.lastEnterColumn = core::IsStatBypass ? l.lastEnterColumnBypass : l.lastEnterColumn;
    p.endLimitColumn = l.endLimit;
    p.requiredColumns = l.requiredColumns;
    p.numbering = ui::RowNumbering::Counter;
    p.deleteMode = ui::DeleteRowMode::BlankLastRow;
    p.deleteFirstColumn = l.code;
    p.deleteLastColumn = l.cols - 1;
    p.duplicateSkipsLastRow = false;
    p.duplicateCodeColumn = l.code;
    p.entriesLastColumn = l.cols - 1;
    p.scroll = ui::ScrollMode::Follow;
    p.clickEntersCell = true;
    p.promptOnChange = true;
    p.promptOnPlace = false;
    p.errorSource = l.name;
    // Without the key preview an apostrophe reaches the cells: the values go
    // bound, and the dose stores it as a backquote.
    p.dropApostrophe = l.keyPreview;
    p.onDeleteKey = [window](ui::GridEntryEditor &) { window->cmdMedOption_Click(2); };
    p.onLoad = [stat = l.stat, unitPrice = l.unitPrice](ui::GridEntryEditor &e) {
        e.setExempt(5, core::IsStatBypass ? stat : unitPrice);
    };
    if (l.extendPolicy)
        l.extendPolicy(*window, p);
    return p;
}

} // namespace

frmPHEntry::frmPHEntry(medication::RequestLayout layout, QWidget *parent)
    : QDialog(parent, layout.windowFlags), m_layout(std::move(layout)), m_underBypass(core::IsStatBypass)
{
    core::RegisterForm(this);
    setObjectName(m_layout.name);
    setWindowTitle(m_layout.caption);
    setModal(true);
    if (m_layout.fixedSize)
        setFixedSize(core::PxSize(m_layout.width, m_layout.height));
    else
        resize(core::PxSize(m_layout.width, m_layout.height));
    const int gridWidth = m_layout.gridWidth;
    setFont(QFont(QStringLiteral("Arial"), 9));

    Shape1 = new QFrame(this);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setGeometry(PxRect(120, 120, gridWidth, 735));
    Shape1->setAutoFillBackground(true);
    QPalette band = Shape1->palette();
    band.setColor(QPalette::Window, modGlobals::ColorFromVb(0x00E0E0E0));
    Shape1->setPalette(band);
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(PxRect(240, 210, 480, 480));
    Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(core::PxSize(480, 480)));
    Label1 = new QLabel(kBanner, this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(PxRect(840, 180, gridWidth - 840, 615));
    Label1->setWordWrap(true);

    mshflexEntry = new ui::FlexGrid(this);
    mshflexEntry->setObjectName(QStringLiteral("mshflexEntry"));
    mshflexEntry->setGeometry(PxRect(120, 960, gridWidth, 4740));

    lblMessage = new QLabel(this);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    lblMessage->setGeometry(PxRect(120, 5820, 6300, 850));
    lblMessage->setFont(QFont(QStringLiteral("Arial"), 9, QFont::Bold));
    lblMessage->setWordWrap(true);
    lblMessage->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    // Save, Delete and Close from left to right under the grid's right end.
    const int closeLeft = 120 + gridWidth - 140 - 1600;
    const struct {
        int index;
        const char *caption;
        int left;
    } buttons[] = {{0, "&Save", closeLeft - 3360}, {2, "&Delete", closeLeft - 1680}, {1, "&Close", closeLeft}};
    for (const auto &b : buttons) {
        auto *button = new QPushButton(QString::fromLatin1(b.caption), this);
        button->setObjectName(QStringLiteral("cmdMedOption(%1)").arg(b.index));
        button->setGeometry(PxRect(b.left, 5850, 1600, 850));
        button->setAutoDefault(false);
        cmdMedOption[b.index] = button;
        connect(button, &QPushButton::clicked, this, [this, i = b.index] { cmdMedOption_Click(i); });
    }
    QFont bold = cmdMedOption[0]->font();
    bold.setBold(true);
    cmdMedOption[0]->setFont(bold);

    m_editor = new ui::GridEntryEditor(mshflexEntry, lblMessage, PharmacyPolicy(this, m_layout),
                                       m_layout.keyPreview ? this : nullptr);
    txtEntry = m_editor->txtEntry;
    if (m_layout.setUp)
        m_layout.setUp(*this);
}

void frmPHEntry::keyPressEvent(QKeyEvent *event)
{
    // Without the key preview the window's own handlers see only the keys
    // sent to the window itself, not those of its controls.
    QWidget *focus = focusWidget();
    if (!m_layout.keyPreview && (!focus || focus == this)) {
        if (event->key() == Qt::Key_F3) {
            cmdMedOption_Click(2);
            return;
        }
        if (event->text() == QLatin1String("'"))
            return;
    }
    QDialog::keyPressEvent(event);
}

void frmPHEntry::done(int result)
{
    // So no later request records a bypass nobody approved for it.
    if (m_underBypass) {
        core::SupervisorUserID.clear();
        core::ValidationRemark.clear();
    }
    QDialog::done(result);
}

void frmPHEntry::showEvent(QShowEvent *event)
{
    if (!m_loaded) {
        m_loaded = true;
        ui::CentreAndLoad(this, m_layout.name + QStringLiteral("_FormLoad"), [this] { Form_Load(); });
    }
    QDialog::showEvent(event);
}

void frmPHEntry::Form_Load()
{
    m_useRoomClassRate = modGlobals::GetInventorySwitch89();
    cmdMedOption[0]->setText(modSettings::PrintPHCSRequest ? QStringLiteral("Save/&Print") : QStringLiteral("&Save"));

    ui::FlexGrid *g = mshflexEntry;
    g->setUpdatesEnabled(false);
    g->setRows(2);
    g->Clear();
    g->setFormatString(m_layout.format);
    g->setCols(m_layout.cols);
    g->setRows(2);
    g->setTextMatrix(1, 0, QStringLiteral("1"));
    for (int c = 0; c < m_layout.amount; ++c)
        g->setColWidth(c, m_layout.widths.value(c));

    modSettings::LoadSettings();
    // A hidden Amount is still filled and saved.
    g->setColWidth(m_layout.amount, modSettings::IsShowAmount && !core::Parameters().HideCSPHRequestAmt()
                                        ? m_layout.widths.value(m_layout.amount)
                                        : 0);
    for (int c = m_layout.amount + 1; c < m_layout.cols; ++c)
        g->setColWidth(c, m_layout.widths.value(c));
    g->setTextMatrix(0, m_layout.stat, QStringLiteral("STAT"));
    g->setUpdatesEnabled(true);

    m_editor->Start();
    lblMessage->setText(kLoadPrompt);
}

void frmPHEntry::PutTextBox(int col, int row)
{
    m_editor->PutTextBox(col, row);
}

QString frmPHEntry::admissionNumber() const
{
    const core::ChartWindow *chart = core::Chart();
    return chart ? chart->AdmissionNumber() : QString();
}

QString frmPHEntry::header(const QString &box) const
{
    const core::ChartWindow *chart = core::Chart();
    return chart ? chart->HeaderText(box) : QString();
}

ui::EnterResult frmPHEntry::guarded(int row, const QString &routine, const std::function<ui::EnterResult()> &step)
{
    QStringList before;
    for (int c = 0; c < m_layout.cols; ++c)
        before << mshflexEntry->TextMatrix(row, c);
    const QString boxBefore = txtEntry->text();
    try {
        return step();
    } catch (const std::exception &e) {
        if (row < mshflexEntry->Rows()) {
            for (int c = 0; c < m_layout.cols; ++c)
                mshflexEntry->setTextMatrix(row, c, before.at(c));
        }
        txtEntry->setText(boxBefore);
        qDebug().noquote() << routine << e.what();
        modGlobals::ShowErrorMessage(e);
        return ui::EnterResult::Stop;
    }
}

std::optional<double> frmPHEntry::rowStock(int row)
{
    if (TrimBlanks(mshflexEntry->TextMatrix(row, m_layout.generic)) == QLatin1String("1"))
        return std::nullopt;
    components::clsDrug *drugs = components::DrugService.get();
    if (!drugs)
        throw std::runtime_error("The drug component is not available: the stock cannot be read.");
    if (!drugs->Drug.SearchDrug(mshflexEntry->TextMatrix(row, m_layout.code), kLocation))
        throw std::runtime_error("Item " + TrimBlanks(mshflexEntry->TextMatrix(row, m_layout.code)).toStdString() +
                                 " is no longer carried by the pharmacy.");
    return drugs->Drug.Invent.StockOnHand();
}

ui::EnterResult frmPHEntry::EnterDescription(int row)
{
    mshflexEntry->setTextMatrix(row, m_layout.description, txtEntry->text());
    return ui::EnterResult::Done;
}

ui::EnterResult frmPHEntry::EnterDosage(ui::GridEntryEditor &editor, int row)
{
    return guarded(row, m_layout.name + QStringLiteral("_Dosage"), [&] {
        components::clsCodeSearch *search = components::CodeSearch.get();
        if (!search)
            throw std::runtime_error("The code search is not available: the dosage cannot be looked up.");
        if (!search->SearchListing(txtEntry->text(), components::clsCodeSearch::Dosage)) {
            core::MsgBox(QStringLiteral("Dosage code does not exist."), core::vbInformation, kNotification);
            return ui::EnterResult::Stop;
        }
        ui::FlexGrid *g = mshflexEntry;
        g->setTextMatrix(row, m_layout.freq, search->DosageRecord().ResultCode);
        g->setTextMatrix(row, m_layout.quantity, search->DosageRecord().Frequency);
        if (modSettings::AllowZeroOnHand) {
            const std::optional<double> stock = rowStock(row);
            if (stock && legacy::Val(g->TextMatrix(row, m_layout.quantity)) > *stock) {
                core::MsgBox(QStringLiteral("There is no enough stock left for ") +
                                 components::DrugService->Drug.DrugName() + QStringLiteral(". Remaining stock is ") +
                                 legacy::NumberText(*stock) +
                                 QStringLiteral(". The system can't process the specified item."),
                             core::vbCritical, kNotification);
                g->setTextMatrix(row, m_layout.freq, QString());
                g->setTextMatrix(row, m_layout.quantity, QString());
                txtEntry->clear();
                txtEntry->hide();
                g->setCell(row, m_layout.freq);
                editor.EnterCurrentCell();
                return ui::EnterResult::Stop;
            }
        }
        return ui::EnterResult::Done;
    });
}

ui::EnterResult frmPHEntry::EnterQuantity(ui::GridEntryEditor &editor, int row)
{
    return guarded(row, m_layout.name + QStringLiteral("_Quantity"), [&] {
        ui::FlexGrid *g = mshflexEntry;
        const QString quantity = txtEntry->text();
        // Back over Quantity with what the cell holds.
        const auto reset = [&](const QString &message) {
            core::MsgBox(message, core::vbInformation, kNotification);
            txtEntry->clear();
            txtEntry->hide();
            g->setCell(row, m_layout.quantity);
            editor.EnterCurrentCell();
            return ui::EnterResult::Stop;
        };
        if (legacy::Val(quantity) <= 0)
            return reset(QStringLiteral("Quantity should be greater than zero(0)."));
        if (!modGlobals::IsAllDigits(quantity))
            return reset(QStringLiteral("You are only allowed to enter whole number for quantity."));
        if (modSettings::AllowZeroOnHand) {
            const std::optional<double> stock = rowStock(row);
            if (stock && legacy::Val(quantity) > *stock) {
                g->setTextMatrix(row, m_layout.quantity, QString());
                return reset(QStringLiteral("Stock is not enough for the quantity entered. Remaining stock is: ") +
                             legacy::NumberText(*stock));
            }
        }
        g->setTextMatrix(row, m_layout.quantity, quantity);
        g->setTextMatrix(row, m_layout.amount,
                         legacy::ValMoney(g->TextMatrix(row, m_layout.unitPrice))
                             .times(legacy::ValMoney(g->TextMatrix(row, m_layout.quantity)))
                             .toPlainString());
        return ui::EnterResult::Done;
    });
}

ui::EnterResult frmPHEntry::EnterRemarks(int row)
{
    mshflexEntry->setTextMatrix(row, m_layout.remarks, txtEntry->text());
    return ui::EnterResult::Done;
}

ui::EnterResult frmPHEntry::EnterStat(int row)
{
    const QString answer = TrimBlanks(txtEntry->text()).toUpper();
    if (answer != QLatin1String("Y") && answer != QLatin1String("N")) {
        core::MsgBox(QStringLiteral("Invalid entry. Please enter <Y> STAT and <N> Non STAT."), core::vbInformation,
                     kNotification);
        mshflexEntry->setTextMatrix(row, m_layout.stat, statMark());
        return ui::EnterResult::Stop;
    }
    mshflexEntry->setTextMatrix(row, m_layout.stat, txtEntry->text());
    return ui::EnterResult::Done;
}

void frmPHEntry::cmdMedOption_Click(int index)
{
    try {
        switch (index) {
        case 0:
            Save();
            break;
        case 1:
            closeWindow();
            break;
        case 2:
            deleteRow();
            break;
        default:
            break;
        }
    } catch (const std::exception &e) {
        qDebug().noquote() << m_layout.name + QStringLiteral("_cmdMedOption") << e.what();
        core::MsgBox(QStringLiteral("Error While Saving Pharmacy Requests  ") + QString::fromUtf8(e.what()),
                     core::vbOKOnly);
    }
}

void frmPHEntry::Save()
{
    const QString idNum = admissionNumber();
    if (modGlobals::IsAccountClosed())
        return;
    if (modGlobals::IsDepartmentCleared(idNum, kDepartment)) {
        core::MsgBox(QStringLiteral("Patient is already cleared by (Pharmacy Department). If you have requests to "
                                    "make, notify the Billing staff immediately for further instructions."),
                     core::vbInformation, kNotification);
        return;
    }
    if (modSettings::NoRequestingAfterFinalNotice && modGlobals::HasOpenDischargeNotice(idNum)) {
        core::MsgBox(QStringLiteral("Final discharge order was already sent for ") + header(QStringLiteral("txtPatient")) +
                         QStringLiteral("."),
                     core::vbCritical, kNotification);
        return;
    }
    if (!rowsReady())
        return;
    {
        frmRequestingDoctor doctor(this);
        doctor.exec();
    }
    if (!corewindows::ValidateUserLoop(QStringLiteral("Entered request(s) will not be saved! \r\n"
                                                      "Do you want to save and send the request(s)?"),
                                       0, core::vbInformation))
        return;
    if (!writeRequests())
        return;
    if (modSettings::PrintPHCSRequest)
        printRequestForm();
    accept();
}

bool frmPHEntry::rowsReady()
{
    ui::FlexGrid *g = mshflexEntry;
    if (g->TextMatrix(1, m_layout.description).isEmpty()) {
        core::MsgBox(QStringLiteral("Please enter medicines to request."), core::vbInformation, kNotification);
        return false;
    }
    for (int r = 1; r < g->Rows(); ++r) {
        const QString description = g->TextMatrix(r, m_layout.description);
        if (TrimBlanks(g->TextMatrix(r, m_layout.freq)).isEmpty() && !TrimBlanks(description).isEmpty()) {
            core::MsgBox(QStringLiteral("Please provide dosage for ") + description + QStringLiteral("."),
                         core::vbInformation, kNotification);
            return false;
        }
        if (!description.isEmpty() && g->TextMatrix(r, m_layout.quantity).isEmpty()) {
            core::MsgBox(QStringLiteral("Please enter quantity to request for ") + description + QStringLiteral("."),
                         core::vbInformation, kNotification);
            txtEntry->hide();
            txtEntry->clear();
            return false;
        }
        if (m_layout.checkRow && !m_layout.checkRow(*this, r))
            return false;
    }
    return true;
}

bool frmPHEntry::writeRequests()
{
    ui::FlexGrid *g = mshflexEntry;
    // A bypass record only for a save under the STAT bypass that a supervisor approved.
    const QString supervisor = core::IsStatBypass ? TrimBlanks(core::SupervisorUserID) : QString();
    try {
        modGlobals::GetServerDate();
        const QString requestDate = legacy::FormatDate(core::ServerDate, QStringLiteral("mm/dd/yyyy hh:mm:ss AM/PM"));
        core::Transaction transaction(core::Db());
        for (int r = 1; r < g->Rows(); ++r) {
            if (!m_editor->CompleteRow(r))
                continue;
            const auto cell = [&](int c) { return g->TextMatrix(r, c); };
            const QString requestNum = chart::data::AppendNurseLogBook({
                header(QStringLiteral("txtPno")),
                admissionNumber(),
                core::PatientTypeCode,
                cell(m_layout.code),
                cell(m_layout.amount),
                cell(m_layout.quantity),
                cell(m_layout.freq),
                QStringLiteral(" "),
                requestDate,
                kDepartment,
                core::RequestingDoctorCode,
                QStringLiteral(" "),
                core::ValidatedUserID,
                // Stored texts carry backquotes; without the key preview an apostrophe reaches Remarks.
                cell(m_layout.remarks).replace(QLatin1Char('\''), QLatin1Char('`')),
                cell(m_layout.description),
                core::StationCode,
                QStringLiteral("Y"),
                TrimBlanks(cell(m_layout.generic)),
                QStringLiteral("0"),
                QStringLiteral("0"),
                QStringLiteral("0"),
                0,
                core::RequestingDoctorName,
            });
            if (m_layout.afterLogBook)
                m_layout.afterLogBook(*this, r, requestNum);
            if (!supervisor.isEmpty())
                chart::data::AppendBillAdjustInfo({
                    TrimBlanks(admissionNumber()),
                    kDepartment,
                    TrimBlanks(cell(m_layout.code)),
                    legacy::ValMoney(TrimBlanks(cell(m_layout.amount))).toSqlText(),
                    supervisor,
                    legacy::ValMoney(TrimBlanks(cell(m_layout.quantity))).toSqlText(),
                    TrimBlanks(requestNum),
                    TrimBlanks(core::ValidationRemark) +
                        QStringLiteral(" Note: By pass Cash Basis Condition For STAT Request."),
                });
        }
        transaction.commit();
    } catch (const std::exception &e) {
        qDebug().noquote() << m_layout.name + QStringLiteral("_Save") << e.what();
        core::MsgBox(QStringLiteral("Error While Saving Pharmacy Requests  ") + QString::fromUtf8(e.what()),
                     core::vbOKOnly);
        return false;
    }
    // The approval was for this save alone.
    if (!supervisor.isEmpty()) {
        core::SupervisorUserID.clear();
        core::ValidationRemark.clear();
    }
    return true;
}

void frmPHEntry::printRequestForm()
{
    medication::RequestFormValues values;
    values.copyLabel = QStringLiteral("ORIGINAL COPY");
    values.patientName = header(QStringLiteral("txtPatient"));
    values.hospitalNumber = header(QStringLiteral("txtPno"));
    values.ageSex = header(QStringLiteral("txtAge")) + QLatin1Char('/') + header(QStringLiteral("txtSex"));
    values.blank = QString();
    values.account = header(QStringLiteral("txtPxAccount"));
    values.room = header(QStringLiteral("txtRoom"));
    values.userName = core::ValidatedUserName;
    values.departmentId = kDepartment;
    values.admissionNumber = admissionNumber();
    values.userId = core::ValidatedUserID;
    values.byKey = false;
    values.requestKey = QString();
    try {
        medication::PrintRequestForm(values, QStringLiteral("PHARMACY REQUEST FORM"));
    } catch (const std::exception &e) {
        core::MsgBox(QString::fromUtf8(e.what()) + QStringLiteral("\r\n\r\nPlease notify your IT Department."),
                     core::vbInformation, QStringLiteral("Warning"));
    }
}

void frmPHEntry::closeWindow()
{
    if (!mshflexEntry->TextMatrix(1, m_layout.description).isEmpty() &&
        core::MsgBox(QStringLiteral("You will lose entered requests. Do you want to close the window?"),
                     core::vbYesNo | core::vbExclamation, QStringLiteral("Confirmation")) != core::vbYes)
        return;
    reject();
}

void frmPHEntry::deleteRow()
{
    ui::FlexGrid *g = mshflexEntry;
    const int row = g->Row();
    if (row < 1 || !m_editor->RowHasEntries(row)) {
        core::MsgBox(QStringLiteral("Row cannot be deleted because there are no entries yet."), core::vbInformation,
                     kNotification);
        return;
    }
    if (core::MsgBox(QStringLiteral("Are you sure to delete ") + g->TextMatrix(row, m_layout.description) + QStringLiteral("?"),
                     core::vbYesNo | core::vbQuestion, QStringLiteral("Confirmation")) != core::vbYes)
        return;
    if (g->Rows() < 3) {
        txtEntry->clear();
        for (int c = m_layout.code; c <= m_layout.stat; ++c)
            g->setTextMatrix(row, c, QString());
    } else {
        g->RemoveItem(row);
    }
    txtEntry->hide();
    for (int r = 1; r < g->Rows(); ++r)
        g->setTextMatrix(r, 0, QString::number(r));
    // The counter follows the rows, so the only row, blanked, keeps its "1".
    m_editor->setRowCounter(qint16(g->Rows() - 1));
}

ui::EnterResult frmPHEntry::PickItem(ui::GridEntryEditor &editor, int row)
{
    // "00" is typed by hand: nothing is looked up.
    if (TrimBlanks(txtEntry->text()) == QLatin1String("00")) {
        txtEntry->clear();
        return ui::EnterResult::Done;
    }
    // Item Description is the pick's alone from now on.
    editor.setExempt(1, m_layout.description);

    // Nothing of a failed pick stays: the row and the box as before the key.
    return guarded(row, m_layout.name + QStringLiteral("_PickItem"), [&] {
        const ui::EnterResult result = pickSteps(editor, row);
        if (result == ui::EnterResult::Done && m_layout.afterPick)
            m_layout.afterPick(*this, row);
        return result;
    });
}

ui::EnterResult frmPHEntry::pickSteps(ui::GridEntryEditor &editor, int row)
{
    components::clsDrug *drugs = components::DrugService.get();
    if (!drugs)
        throw std::runtime_error("The drug component is not available: the item cannot be looked up.");
    components::clsDrugItem &drug = drugs->Drug;
    ui::FlexGrid *g = mshflexEntry;
    const QString idNum = admissionNumber();

    // A positive leading number is a typed code, anything else a name
    // for the drug list.
    const bool typed = legacy::Val(txtEntry->text()) > 0;
    if (!typed) {
        if (!components::DrugList)
            throw std::runtime_error("The drug list is not available: the item cannot be chosen.");
        const QString chosen = components::DrugList->ShowList(txtEntry, false);
        if (chosen.isEmpty()) {
            if (m_layout.cancelledListEmptiesBox)
                txtEntry->clear();
            return ui::EnterResult::Stop;
        }
        txtEntry->setText(chosen);
    }

    // A generic name. It has no stock of its own, so no stock test.
    if (modSettings::Bygeneric && drug.Generic.Search(txtEntry->text())) {
        if (!requestChecks(editor, idNum))
            return ui::EnterResult::Stop;
        g->setTextMatrix(row, m_layout.code, txtEntry->text());
        g->setTextMatrix(row, m_layout.description, drug.Generic.GenericName() + QLatin1Char('(') +
                                               drug.Generic.ClassificationName() + QLatin1Char(')'));
        g->setTextMatrix(row, m_layout.amount, QStringLiteral("0"));
        g->setTextMatrix(row, m_layout.unitPrice, QStringLiteral("0"));
        g->setTextMatrix(row, m_layout.generic, QStringLiteral("1"));
        g->setTextMatrix(row, m_layout.stat, statMark());
        if (typed && modSettings::HighAlert)
            CheckHighAlertItem();
        return ui::EnterResult::Done;
    }

    // A stocked item.
    if (typed && modSettings::ClientCode == QLatin1String("QVR") && modGlobals::IsOnCashBasis(idNum) &&
        IsRestrictedItem(txtEntry->text())) {
        core::MsgBox(QStringLiteral("This ITEM/SERVICE/EXAM is restricted for cash basis patients."),
                     core::vbExclamation, kNotification);
        return ui::EnterResult::Stop;
    }
    const bool roomClassRate = modSettings::ClientCode == QLatin1String("QVR")
                                   ? m_useRoomClassRate
                                   : core::Parameters().InventoryRoomClassRate();
    const bool found = roomClassRate ? drug.SearchDrug(txtEntry->text(), kLocation, QVariant(), idNum)
                                     : drug.SearchDrug(txtEntry->text(), kLocation);
    if (!found) {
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
    g->setTextMatrix(row, m_layout.stat, statMark());
    const QString sellingPrice = priceText(drug.Invent.SellingPriceIn());
    g->setTextMatrix(row, m_layout.amount, sellingPrice);
    // Without a company-price row the selling price just written stays.
    if (modSettings::isCompanyPrice && HasCompanyAccount(idNum)) {
        if (const std::optional<QString> company = medication::phdata::GetCompanyPrice(txtEntry->text(), kLocation))
            g->setTextMatrix(row, m_layout.amount, *company);
    }
    g->setTextMatrix(row, m_layout.unitPrice, g->TextMatrix(row, m_layout.amount));

    if (typed) {
        if (!stockLeft(editor))
            return ui::EnterResult::Stop;
        if (modSettings::HighAlert)
            CheckHighAlertItem();
    } else if (!modSettings::Bygeneric) {
        if (!stockLeft(editor))
            return ui::EnterResult::Stop;
        g->setTextMatrix(row, m_layout.amount, sellingPrice);
        if (modSettings::HighAlert)
            CheckHighAlertItem();
    }
    return ui::EnterResult::Done;
}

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

bool frmPHEntry::stockLeft(ui::GridEntryEditor &editor)
{
    if (!modSettings::AllowZeroOnHand)
        return true;
    components::clsDrugItem &drug = components::DrugService->Drug;
    if (drug.Invent.StockOnHand() > 0)
        return true;
    core::MsgBox(QStringLiteral("There is no stock left for ") + drug.DrugName() +
                     QStringLiteral(". The system can't process the specified item."),
                 core::vbCritical, kNotification);
    editor.DeleteRow(mshflexEntry->Row());
    return false;
}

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
    QPushButton *ok = message.cmdOption[1];
    ok->setText(QStringLiteral("OK"));
    ok->move(core::Px(3420), ok->y());
    message.cmdOption[0]->hide();
    message.lblMessage->setText(notice);
    message.exec();
}

bool frmPHEntry::HasCompanyAccount(const QString &admissionId)
{
    const std::optional<medication::phdata::AdmissionAccount> account =
        medication::phdata::ReadAdmissionAccount(admissionId);
    return account && account->hospNum != account->accountNum;
}

bool frmPHEntry::IsRestrictedItem(const QString &itemId)
{
    try {
        const std::optional<int> unrestricted = medication::phdata::ReadUnrestricted(itemId);
        return unrestricted && *unrestricted == 0;
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
        return false;
    }
}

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
