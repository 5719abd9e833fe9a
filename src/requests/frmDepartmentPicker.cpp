/*
 * Drives the department exam pickers from one table of variants and keeps one window per window
 * name in a registry. A click in the list reaches ListClick through the event loop; it stores the
 * line in m_line, looks for it in the chart's Orders grid, and then either removes its row or runs
 * tick. That method goes through the restriction, the request checks, the remarks and the price
 * before placeRow writes the row. The amount, remarks and codes travel in core globals that
 * placeRow reads last, so the order of these steps matters. The whole exam line is the key between
 * list and grid.
 */
#include "requests/frmDepartmentPicker.h"

#include "core/ChartOrders.h"
#include "core/Globals.h"
#include "core/MsgBox.h"
#include "core/Trim.h"
#include "core/Twips.h"
#include "core/WindowServices.h"
#include "core/modExamChecks.h"
#include "core/modGlobals.h"
#include "core/modRates.h"
#include "core/modSettings.h"
#include "requests/frmRemarks.h"
#include "ui/CheckListBox.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalBlocker>
#include <QTimer>

#include <map>

using core::TrimBlanks;

namespace requests {

using data::PickerMaster;
using Adm = components::clsAdmission;

const std::vector<PickerVariant> &PickerVariants()
{
    // The entries follow the order of the struct's fields; the last four flags are priced,
    // readerCode, closeBox and movable. Audiometry, for instance, ends in false, true, false,
    // false: no amount, but a reader code. Each picker holds a reference into this vector, so it
    // must stay unchanged for the whole run.
    static const std::vector<PickerVariant> variants{
        {"frmAudio", "Audiometry Examinations", "AU", "lstListAudio", "txtAUDept", "cmdAUexit", nullptr,
         PickerMaster::None, PickerMaster::None, false, true, false, false},
        {"frmCTfile", "CT Scan Examinations", "CT", "lstListCT", "txtCtdept", "cmdCtexit", &Adm::OkeyCT,
         PickerMaster::CT, PickerMaster::CT, true, false, false, false},
        {"frmHeart", "Heart Station Examinations", "HS", "lstListHS", "txtHSDept", "cmdHSexit", &Adm::OkeyHS,
         PickerMaster::HeartStation, PickerMaster::HeartStation, true, false, false, false},
        {"frmNuclear", "Nuclear Medicine Examinations", "NU", "lstListNuclear", "txtNUDept", "cmdNUexit", nullptr,
         PickerMaster::None, PickerMaster::Nuclear, true, false, false, false},
        {"frmPTFile", "PTExaminations", "PT", "lstListPT", "txtPtDept", "cmdPTExit", &Adm::OkeyPT,
         PickerMaster::PhysicalTherapy, PickerMaster::PhysicalTherapy, true, true, false, false},
        {"frmRTfile", "Pulmonary Examinations", "PA", "lstListRTS", "txtRTdept", "cmdRTExit", &Adm::OkeyRTS,
         PickerMaster::Pulmonary, PickerMaster::Pulmonary, true, false, false, true},
        {"frmNeuRoExams", "Neurology Examinations", "NE", "lstListNeuro", "txtNEDept", "cmdNEexit", nullptr,
         PickerMaster::None, PickerMaster::None, true, false, true, false},
    };
    return variants;
}

namespace {

constexpr int kExamCodeColumn = 10;  // STRING: the whole exam line

std::map<QString, QPointer<frmDepartmentPicker>> &loadedPickers()
{
    // QPointer turns null when a picker is deleted, so a leftover entry reads as not loaded.
    static std::map<QString, QPointer<frmDepartmentPicker>> pickers;
    return pickers;
}

const PickerVariant *variantOf(const QString &windowName)
{
    for (const PickerVariant &v : PickerVariants()) {
        if (windowName == QLatin1String(v.window))
            return &v;
    }
    return nullptr;
}

// The line's fixed-position parts, outer blanks removed (positions count from 1).
QString mid(const QString &line, int from, int length)
{
    // mid(line, 54, 4) reads from index 53, that is characters 54 to 57; a line that ends earlier
    // gives an empty text, not an error.
    return TrimBlanks(line.mid(from - 1, length));
}

// A blank before zero and positive amounts, a minus before negative ones.
QString signedAmount(core::Money amount)
{
    const QString digits = amount.toPlainString();
    return digits.startsWith(QLatin1Char('-')) ? digits : QStringLiteral(" ") + digits;
}

// The 57-character lines line up only in a fixed-pitch font; one with the
// same metrics stands in where Courier New is missing.
QFont listFont()
{
    QFont font;
    font.setFamilies({QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"), QStringLiteral("Cousine")});
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPointSizeF(9.75);
    return font;
}

} // namespace

frmDepartmentPicker *frmDepartmentPicker::Instance(const QString &windowName)
{
    const PickerVariant *variant = variantOf(windowName);
    if (!variant)
        return nullptr;
    // operator[] adds an empty entry for a name not yet loaded, and the reference lets the new
    // picker be stored straight into it.
    QPointer<frmDepartmentPicker> &loaded = loadedPickers()[windowName];
    if (!loaded)
        loaded = new frmDepartmentPicker(*variant);
    return loaded;
}

ui::CheckListBox *frmDepartmentPicker::ExamList(const QString &listName)
{
    for (const PickerVariant &v : PickerVariants()) {
        // The window name comes from the same table that Instance searches, so the result cannot
        // be null here.
        if (listName == QLatin1String(v.list))
            return Instance(QString::fromLatin1(v.window))->lstList;
    }
    return nullptr;
}

void frmDepartmentPicker::Unload(const QString &windowName)
{
    auto it = loadedPickers().find(windowName);
    if (it == loadedPickers().end())
        return;
    // Out of the registry at once: a list reached before the deletion runs
    // belongs to a new picker.
    QPointer<frmDepartmentPicker> picker = it->second;
    loadedPickers().erase(it);
    if (picker) {
        picker->hide();
        picker->deleteLater();
    }
}

frmDepartmentPicker::frmDepartmentPicker(const PickerVariant &variant) : m_variant(variant)
{
    setObjectName(QString::fromLatin1(variant.window));
    setWindowTitle(QString::fromLatin1(variant.caption));
    setModal(true);
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (variant.closeBox)
        flags |= Qt::WindowCloseButtonHint;
    setWindowFlags(flags);

    lstList = new ui::CheckListBox(this);
    lstList->setObjectName(QString::fromLatin1(variant.list));
    lstList->setFont(listFont());
    lstList->setGeometry(core::PxRect(120, 120, 7560, 4380));
    lstList->installEventFilter(this);

    txtDept = new QLineEdit(this);
    txtDept->setObjectName(QString::fromLatin1(variant.departmentBox));
    txtDept->hide();

    cmdExit = new QPushButton(QStringLiteral("&Close"), this);
    cmdExit->setObjectName(QString::fromLatin1(variant.closeButton));
    cmdExit->setGeometry(core::PxRect(6360, 4620, 1320, 420));
    connect(cmdExit, &QPushButton::clicked, this, &frmDepartmentPicker::CloseClick);

    setFixedSize(core::PxSize(7800, 5160));

    // A click runs once the list has finished changing the line, since the
    // click itself takes lines out of the list and puts them back.
    connect(
        lstList, &ui::CheckListBox::ItemCheck, this,
        [this](int index) {
            if (index < 0 || index >= lstList->ListCount())
                return;
            {
                // Blocked, because moving the current line here would otherwise emit
                // currentRowChanged and could count as a second click.
                const QSignalBlocker blocker(lstList);
                lstList->setListIndex(index);
            }
            ListClick();
        },
        Qt::QueuedConnection);
    // Moving the current line with the keys is a click too.
    connect(lstList, &QListWidget::currentRowChanged, this, [this](int row) {
        // Outside the handling of a key the flag is down, so a row change made by the mouse does
        // not count as a click here.
        if (!m_keyMove || row < 0)
            return;
        QTimer::singleShot(0, this, [this, row] {
            // After several quick moves an earlier row no longer matches the current line, and its
            // click is dropped.
            if (lstList->ListIndex() == row)
                ListClick();
        });
    });

    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        m_place = area.center() - QPoint(width() / 2, height() / 2);
    }
    move(m_place);
}

void frmDepartmentPicker::Open(const QString &departmentLine)
{
    txtDept->setText(departmentLine);
    if (m_variant.closeBox) {
        // Centred on the chart, which is the active window when it opens a picker.
        if (const QWidget *chart = QApplication::activeWindow(); chart && chart != this)
            m_place = chart->frameGeometry().center() - QPoint(width() / 2, height() / 2);
        // m_place is set before the move, so moveEvent finds the window where it expects it and
        // does not pull it back.
        move(m_place);
    }
    exec();
}

bool frmDepartmentPicker::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lstList) {
        if (event->type() == QEvent::KeyPress) {
            // The flag must be up before the list handles the key, because currentRowChanged is
            // emitted during that handling.
            m_keyMove = true;
            // Reset once the list has handled the key.
            QTimer::singleShot(0, this, [this] { m_keyMove = false; });
        }
    }
    return QDialog::eventFilter(watched, event);
}

// A movable picker records where the user put it; a fixed one is sent back to m_place once the
// current move event is done.
void frmDepartmentPicker::moveEvent(QMoveEvent *event)
{
    QDialog::moveEvent(event);
    if (m_variant.movable)
        m_place = pos();
    else if (isVisible() && pos() != m_place)
        QTimer::singleShot(0, this, [this] {
            if (pos() != m_place)
                move(m_place);
        });
}

void frmDepartmentPicker::closeEvent(QCloseEvent *event)
{
    // Only neurology has a close box; it gives the line back as Close does.
    if (m_variant.closeBox) {
        event->ignore();
        CloseClick();
        return;
    }
    // Without a close box, a close request from the system is refused, since closing that way
    // would skip CloseClick.
    event->ignore();
}

void frmDepartmentPicker::reject()
{
    // Escape: the pickers close only by their Close button (or neurology's close box).
    if (m_variant.closeBox)
        CloseClick();
}

// ---------------------------------------------------------------------------
// The click

void frmDepartmentPicker::ListClick()
{
    const int current = lstList->ListIndex();
    if (current < 0)
        return;
    // Kept as a copy, because untick removes the item and adds it again from this text.
    m_line = lstList->List(current);
    // The dialogs opened below run their own event loops, in which this picker may be unloaded;
    // self tells whether it still exists.
    QPointer<frmDepartmentPicker> self(this);
    try {
        // Sets m_inOrders, by which tick avoids a second row when the click landed on a line that
        // is already ticked and ordered.
        CheckExamInOrders();
        if (!lstList->Selected(current)) {
            RemoveExamFromOrders();
            return;
        }
        tick();
    } catch (const std::exception &e) {
        // Whatever failed, no row was added: the item goes back unticked.
        modGlobals::ShowErrorMessage(e);
        if (self)
            untick();
    }
}

// An exam refused by the restriction or the request checks loses its tick, while one already in
// the Orders grid keeps it and gets no second row.
void frmDepartmentPicker::tick()
{
    const QString department = QString::fromLatin1(m_variant.department);
    const QString examCode = TrimBlanks(m_line.right(4));
    const QString idNum = core::Chart() ? core::Chart()->AdmissionNumber() : QString();
    QPointer<frmDepartmentPicker> self(this);

    if (restricted(examCode)) {
        core::MsgBox(QStringLiteral("Item/Exam is restricted for Cash Basis Patients! "), core::vbExclamation,
                     QStringLiteral("Restricted"));
        untick();
        return;
    }
    if (modGlobals::CheckExamRequested(idNum, examCode, department) ||
        modGlobals::CheckExamProcessedToday(idNum, examCode, department)) {
        if (self)
            untick();
        return;
    }
    if (!self || m_inOrders)
        return;

    {
        frmRemarks remarks(this);
        remarks.DeptID = department;
        remarks.lblSpecimen[1]->setEnabled(false);
        remarks.cmdSpecimen->setEnabled(false);
        remarks.exec();
    }
    if (!self)
        return;
    if (core::RemarksCancelled) {
        // The flag is global, so it is put down here before the next exam is ticked.
        core::RemarksCancelled = false;
        return;
    }
    if (!price(mid(m_line, 54, 4)))
        return;
    placeRow();
}

// Applies at client code QVR and to departments with a cash-basis flag. An admission whose flag is
// true, or a missing patient component, means no restriction; otherwise the exam is restricted
// when the master read gives "0".
bool frmDepartmentPicker::restricted(const QString &examCode)
{
    if (!m_variant.cashBasisFlag || modSettings::ClientCode != QLatin1String("QVR"))
        return false;
    if (!components::PatientSearch || components::PatientSearch->Admission().*(m_variant.cashBasisFlag))
        return false;
    // A missing row is not restricted, as in the request entry window.
    const std::optional<QString> unrestricted = data::PickerUnrestricted(m_variant.restrictionMaster, examCode);
    return unrestricted && *unrestricted == QLatin1String("0");
}

bool frmDepartmentPicker::price(const QString &examCode)
{
    // Cleared first, so that an unpriced picker, a missing rate or a null amount gives an empty
    // text and not the previous exam's amount.
    core::ExamAmount.clear();
    if (!m_variant.priced)
        return true;
    try {
        QString rateClass;
        // With no F master the class stays empty, and the amount comes from the general read
        // below.
        if (m_variant.rateFMaster != PickerMaster::None) {
            const core::ChartWindow *chart = core::Chart();
            rateClass = modGlobals::GetRateClass(chart ? chart->AdmissionNumber() : QString(), core::PatientTypeCode,
                                                 chart ? chart->RoomNumber() : QString());
        }
        if (rateClass == QLatin1String("F")) {
            if (const std::optional<core::Money> rate = data::PickerRateF(m_variant.rateFMaster, examCode))
                core::ExamAmount = signedAmount(*rate);
        } else {
            const core::Recordset rs = data::PickerExamAmount(mid(m_line, 51, 2), core::ExamRateCode, examCode);
            if (!rs.EOF_() && !rs.Fields(QStringLiteral("Amount")).isNull())
                core::ExamAmount = signedAmount(rs.Fields(QStringLiteral("Amount")).toMoney());
        }
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
        // Unlike a missing rate, which still gives a row with an empty amount, a failed read takes
        // the tick back and stops the row.
        untick();
        return false;
    }
    return true;
}

void frmDepartmentPicker::placeRow()
{
    core::Grid *grid = core::ChartOrdersGrid();
    if (!grid)
        return;
    int row = 1;
    // An empty first cell marks the blank row that an emptied grid keeps, and that row is filled
    // before another is added. With three rows present, AddRow makes four and the new one is row
    // 3.
    if (!grid->TextMatrix(1, 1).isEmpty()) {
        grid->AddRow();
        row = grid->Rows() - 1;
    }
    // The first value belongs to column 1. The tenth, m_line, must stay in column kExamCodeColumn,
    // where lookup and removal compare it, and the reader code must stay eighteenth.
    const QString values[] = {
        mid(m_line, 51, 2),
        mid(m_line, 54, 4),
        mid(m_line, 1, 45),
        QStringLiteral("1"),
        core::ExamAmount,
        QString(),
        m_variant.priced ? core::ExamStat : QString(),
        core::ExamRemarks,
        QString::fromLatin1(m_variant.list),
        m_line,
        QString::number(lstList->ListIndex()),
        core::ExamSpecimenCode,
        core::TransplantCode,
        core::DialysisCode,
        core::IsAMPickUp ? QStringLiteral("1") : QStringLiteral("0"),
        QString(),
        core::ExamReason,
        m_variant.readerCode ? core::ExamReaderCode : QString(),
        core::ExamScheduleDateTime,
    };
    // Columns past the nineteen values are emptied, and a narrower grid takes just the first ones.
    // Column 0 is left alone.
    for (int c = 1; c < grid->Cols(); ++c)
        grid->SetTextMatrix(row, c, c <= int(std::size(values)) ? values[c - 1] : QString());
}

// Clears the tick by replacing the item: the current line is removed and m_line is added anew.
// Signals are blocked so that the change is not taken for a click.
void frmDepartmentPicker::untick()
{
    const QSignalBlocker blocker(lstList);
    const int current = lstList->ListIndex();
    if (current >= 0)
        lstList->RemoveItem(current);
    lstList->AddItem(m_line);
    lstList->viewport()->update();
}

void frmDepartmentPicker::CheckExamInOrders()
{
    m_inOrders = false;
    const core::GridReader *grid = core::ChartOrdersGrid();
    if (!grid)
        return;
    for (int r = 1; r < grid->Rows(); ++r) {
        if (grid->TextMatrix(r, kExamCodeColumn) == m_line) {
            m_inOrders = true;
            return;
        }
    }
}

void frmDepartmentPicker::RemoveExamFromOrders()
{
    core::Grid *grid = core::ChartOrdersGrid();
    if (!grid)
        return;
    for (int r = 1; r < grid->Rows(); ++r) {
        if (grid->TextMatrix(r, kExamCodeColumn) != m_line)
            continue;
        // The last data row is emptied instead of removed, because placeRow reads row 1 without
        // asking whether it exists.
        if (grid->Rows() > 2) {
            grid->RemoveRow(r);
        } else {
            for (int c = 0; c < grid->Cols(); ++c)
                grid->SetTextMatrix(r, c, QString());
        }
        return;
    }
}

// ---------------------------------------------------------------------------
// Close

void frmDepartmentPicker::CloseClick()
{
    if (core::ChartWindow *chart = core::Chart()) {
        const QString box = TrimBlanks(txtDept->text());
        const int count = chart->OtherDepartmentsCount();
        for (int i = 0; i < count && i < chart->OtherDepartmentsCount(); ++i) {
            // The line is compared without its outer blanks but added back exactly as the box
            // holds it.
            if (TrimBlanks(chart->OtherDepartmentsLine(i)) == box) {
                chart->RemoveOtherDepartmentsLine(i);
                chart->AddOtherDepartmentsLine(txtDept->text());
            }
        }
    }
    // Hidden, not destroyed: the list keeps its lines and ticks.
    done(QDialog::Accepted);
}

} // namespace requests
