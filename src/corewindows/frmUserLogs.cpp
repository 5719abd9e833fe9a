/*
 * Collects what a nurse log report needs and opens the report. Two group boxes share one place in
 * a frameless dialog: setMode() shows the transaction search or the user search, never both. The
 * View labels lead to viewByTransaction() or viewByUser(), which check the input and pass a type
 * code, a period and an employee code to print(). The employee comes from frmUser through the
 * globals core::SelectedUserName and core::SelectedUserCode, copied into txtEmployee and the
 * hidden txtCode.
 */
#include "corewindows/frmUserLogs.h"
#include "ui/StandardIcon.h"

#include "corewindows/frmUser.h"

#include "core/FormRegistry.h"
#include "core/Twips.h"
#include "core/Globals.h"
#include "core/MsgBox.h"
#include "core/modGlobals.h"
#include "core/modSettings.h"
#include "reports/Report.h"
#include "reports/modReports.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

namespace {

const QColor BrightBlue(0, 0, 255);

struct TransactionType {
    const char *entry;
    const char *code;
};
// Both the combo box and TransactionCode() read this table, so a new entry here appears in the
// list and gets its code at once. "V" is taken: viewByUser() sends it for a search by employee.
constexpr TransactionType TransactionTypes[] = {
    {"Cancel Request", "A"},
    {"Change Diet", "B"},
    {"Change Height and Weight", "C"},
    {"Edit Patient Profile", "D"},
    {"Revoke Discharge Order", "E"},
    {"Send Request", "F"},
    {"New Born Entry", "G"},
    {"Revoke New Born Admission Request", "H"},
};

} // namespace

namespace corewindows {

LabelButton::LabelButton(const QString &text, QWidget *parent) : QLabel(text, parent)
{
    setAlignment(Qt::AlignCenter);
    setCursor(Qt::PointingHandCursor);
    // A label does not paint its background by default, so without this the blue Window colour set
    // below would not show.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, BrightBlue);
    pal.setColor(QPalette::WindowText, Qt::white);
    setPalette(pal);
    QFont f = font();
    f.setBold(true);
    setFont(f);
}

// Emits clicked() only when the left button is let go inside the label, so a press can still be
// abandoned by dragging off before the release.
void LabelButton::mouseReleaseEvent(QMouseEvent *event)
{
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
}


} // namespace corewindows

frmUserLogs::frmUserLogs(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmUserLogs"));
    core::RegisterForm(this);
    // Fixed single border without a title bar, centred on its parent.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setModal(true);
    setFixedSize(core::Px(4695), core::Px(4230));
    QFont verdana(QStringLiteral("Verdana"));
    verdana.setPointSizeF(8.25);
    setFont(verdana);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    setPalette(pal);

    auto *band = new QLabel(QStringLiteral("User Logs -  Search Options"), this);
    band->setObjectName(QStringLiteral("lblHeading"));
    band->setGeometry(0, 0, core::Px(4695), core::Px(450));
    band->setAutoFillBackground(true);
    QPalette bp = band->palette();
    bp.setColor(QPalette::Window, BrightBlue);
    bp.setColor(QPalette::WindowText, Qt::white);
    band->setPalette(bp);
    QFont bf = verdana;
    bf.setBold(true);
    band->setFont(bf);
    band->setIndent(core::Px(120));

    Option1[0] = new QRadioButton(QStringLiteral("Transaction"), this);
    Option1[0]->setObjectName(QStringLiteral("Option1(0)"));
    Option1[0]->setGeometry(core::Px(240), core::Px(570), core::Px(1800), core::Px(300));
    Option1[1] = new QRadioButton(QStringLiteral("User"), this);
    Option1[1]->setObjectName(QStringLiteral("Option1(1)"));
    Option1[1]->setGeometry(core::Px(2400), core::Px(570), core::Px(1800), core::Px(300));

    // top is already in pixels, because the callers pass it through core::Px; the other measures
    // are converted in here. The same holds for caption below.
    auto dateBox = [](QWidget *parent, const QString &name, int top) {
        auto *d = new QDateEdit(parent);
        d->setObjectName(name);
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
        d->setGeometry(core::Px(1560), top, core::Px(1700), core::Px(315));
        return d;
    };
    auto caption = [](QWidget *parent, const QString &text, int top) {
        auto *l = new QLabel(text, parent);
        l->setGeometry(core::Px(120), top, core::Px(1400), core::Px(315));
        return l;
    };

    fTransactions = new QGroupBox(QStringLiteral("Search by Transaction"), this);
    fTransactions->setObjectName(QStringLiteral("fTransactions"));
    fTransactions->setGeometry(core::Px(120), core::Px(960), core::Px(4455), core::Px(2520));
    // Child widgets inherit this palette, so its blue title colour would spread to the captions.
    // Each caption in this frame is given the dialog's own palette to keep the normal text colour.
    QPalette fp = fTransactions->palette();
    fp.setColor(QPalette::WindowText, BrightBlue);
    fTransactions->setPalette(fp);
    caption(fTransactions, QStringLiteral("Transaction Type:"), core::Px(390))->setPalette(pal);
    cboTransactions = new QComboBox(fTransactions);
    cboTransactions->setObjectName(QStringLiteral("cboTransactions"));
    cboTransactions->setEditable(true);
    cboTransactions->setInsertPolicy(QComboBox::NoInsert);
    for (const TransactionType &t : TransactionTypes)
        cboTransactions->addItem(QString::fromLatin1(t.entry));
    // Adding the first item to an empty combo box selects it. Clearing the index and the text
    // makes the box start blank, which viewByTransaction() takes as no type chosen.
    cboTransactions->setCurrentIndex(-1);
    cboTransactions->setEditText(QString());
    cboTransactions->setGeometry(core::Px(1560), core::Px(360), core::Px(2760), core::Px(315));
    caption(fTransactions, QStringLiteral("Start Date:"), core::Px(870))->setPalette(pal);
    dtpStartDate = dateBox(fTransactions, QStringLiteral("dtpStartDate"), core::Px(840));
    caption(fTransactions, QStringLiteral("End Date:"), core::Px(1320))->setPalette(pal);
    dtpEndDate = dateBox(fTransactions, QStringLiteral("dtpEndDate"), core::Px(1290));
    lblSearch = new corewindows::LabelButton(QStringLiteral("View"), fTransactions);
    lblSearch->setObjectName(QStringLiteral("lblSearch"));
    lblSearch->setGeometry(core::Px(3120), core::Px(1920), core::Px(1200), core::Px(375));

    fUser = new QGroupBox(QStringLiteral("Search by User"), this);
    fUser->setObjectName(QStringLiteral("fUser"));
    // Starts at 4710, just past the window width of 4695, and is moved into place by setMode(1).
    fUser->setGeometry(core::Px(4710), core::Px(960), core::Px(4455), core::Px(2520));
    caption(fUser, QStringLiteral(" User Name"), core::Px(390));
    txtEmployee = new QLineEdit(fUser);
    txtEmployee->setObjectName(QStringLiteral("txtEmployee"));
    txtEmployee->setReadOnly(true);
    // In line with the date boxes below, clear of its caption.
    txtEmployee->setGeometry(core::Px(1560), core::Px(360), core::Px(2340), core::Px(315));
    cmdSearch = new QPushButton(fUser);
    cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
    cmdSearch->setIcon(ui::StandardIcon(QStyle::SP_FileDialogContentsView));
    cmdSearch->setGeometry(core::Px(3960), core::Px(345), core::Px(375), core::Px(345));
    caption(fUser, QStringLiteral("Start Date:"), core::Px(870));
    dtpStartUser = dateBox(fUser, QStringLiteral("dtpStartUser"), core::Px(840));
    caption(fUser, QStringLiteral("End Date:"), core::Px(1320));
    dtpEndUser = dateBox(fUser, QStringLiteral("dtpEndUser"), core::Px(1290));
    lblViewUser = new corewindows::LabelButton(QStringLiteral("View"), fUser);
    lblViewUser->setObjectName(QStringLiteral("lblViewUser"));
    lblViewUser->setGeometry(core::Px(3120), core::Px(1920), core::Px(1200), core::Px(375));
    // Never shown: it carries the employee's code beside the name in txtEmployee, for viewByUser()
    // to send.
    txtCode = new QLineEdit(fUser);
    txtCode->setObjectName(QStringLiteral("txtCode"));
    txtCode->hide();

    lblClose = new corewindows::LabelButton(QStringLiteral("Close"), this);
    lblClose->setObjectName(QStringLiteral("lblClose"));
    lblClose->setGeometry(core::Px(3375), core::Px(3660), core::Px(1200), core::Px(375));

    connect(Option1[0], &QRadioButton::clicked, this, [this] { setMode(0); });
    connect(Option1[1], &QRadioButton::clicked, this, [this] { setMode(1); });
    connect(cmdSearch, &QPushButton::clicked, this, &frmUserLogs::pickEmployee);
    connect(lblSearch, &corewindows::LabelButton::clicked, this, &frmUserLogs::viewByTransaction);
    connect(lblViewUser, &corewindows::LabelButton::clicked, this, &frmUserLogs::viewByUser);
    // close() ends the modal display. The deletion is deferred because the label whose signal is
    // running here is a child of the dialog being deleted.
    connect(lblClose, &corewindows::LabelButton::clicked, this, [this] {
        close();
        deleteLater();
    });

    // ServerDate is read right after this, so the call comes first. A failure is only reported:
    // the window still opens, and the dates are set from whatever ServerDate then holds.
    try {
        modGlobals::GetServerDate();
    } catch (...) {
        modGlobals::ShowErrorMessage();
    }
    const QDate today = core::ServerDate.date();
    for (QDateEdit *d : {dtpStartDate, dtpEndDate, dtpStartUser, dtpEndUser})
        d->setDate(today);
    // setChecked() does not emit clicked(), so the handler connected above does not run and
    // setMode(0) has to be called here.
    Option1[0]->setChecked(true);
    setMode(0);
}

// Compares whole entries regardless of case but without trimming: "change diet" gives "B", while
// an entry that is not in the table gives an empty string.
QString frmUserLogs::TransactionCode(const QString &entry)
{
    const QString wanted = entry.toUpper();
    for (const TransactionType &t : TransactionTypes)
        if (QString::fromLatin1(t.entry).toUpper() == wanted)
            return QString::fromLatin1(t.code);
    return QString();
}

// 0 shows the transaction search, any other value the user search. Both frames have the same left
// edge when shown; the hidden user frame is also disabled.
void frmUserLogs::setMode(int mode)
{
    if (mode == 0) {
        // The user frame waits beyond the window's edge, out of sight.
        fTransactions->setVisible(true);
        fUser->move(core::Px(4710), fUser->y());
        fUser->setEnabled(false);
        fUser->setVisible(false);
    } else {
        fTransactions->setVisible(false);
        fUser->move(fTransactions->x(), fUser->y());
        fUser->setEnabled(true);
        fUser->setVisible(true);
    }
}

void frmUserLogs::pickEmployee()
{
    frmUser picker(this);
    // The result of exec() is not needed, since frmUser empties both globals before it shows.
    // Closing the picker without a pick therefore blanks the name and the code here, and
    // viewByUser() will then ask for an employee.
    picker.exec();
    txtEmployee->setText(core::SelectedUserName);
    txtCode->setText(core::SelectedUserCode);
}

void frmUserLogs::viewByTransaction()
{
    if (cboTransactions->currentText().isEmpty()) {
        core::MsgBox(QStringLiteral("Please select transaction type."), core::vbInformation, QStringLiteral("Notification"));
        return;
    }
    const QString code = TransactionCode(cboTransactions->currentText());
    // The combo box is editable, so the text may match no entry; print() is then not called. The
    // empty last argument stands for no employee in a search by type.
    if (!code.isEmpty())
        print(code, dtpStartDate->date(), dtpEndDate->date(), QString());
    setMode(0);
}

void frmUserLogs::viewByUser()
{
    if (txtEmployee->text().trimmed().isEmpty()) {
        core::MsgBox(QStringLiteral("Please select employee."), core::vbInformation, QStringLiteral("Notification"));
        return;
    }
    print(QStringLiteral("V"), dtpStartUser->date(), dtpEndUser->date(), txtCode->text());
    setMode(1);
}

void frmUserLogs::print(const QString &typeCode, const QDate &start, const QDate &end, const QString &employee)
{
    // A plain list without names, so each value is known by its position alone: hospital number,
    // address, type code, start, end, employee and a last empty one. Keep the order and the count
    // in step with the report template.
    const QVariantList values{core::CurrentHospitalNumber,
                              modSettings::HospitalAddress,
                              typeCode,
                              reports::DateText(start),
                              reports::DateText(end),
                              employee,
                              QString()};
    try {
        modGlobals::OpenReport(QCoreApplication::applicationDirPath() + QStringLiteral("\\Reports\\NurseLogs.RPT"), values);
        modGlobals::ShowReport(false, QStringLiteral("Nurse Log"), false, true);
    } catch (...) {
        modGlobals::ShowErrorMessage();
    }
}
