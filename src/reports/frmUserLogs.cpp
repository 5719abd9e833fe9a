/*
 * Lets the user choose a kind of logged action or an employee, with a date range, and shows the
 * nurse log report for it. The constructor builds two option groups, and setMode decides which of
 * them is in view. Each View label checks its own group's input and hands a type code, two dates
 * and an employee code to print, which goes through modGlobals::OpenReport and ShowReport. The
 * employee comes from a registered picker or, without one, from a plain list read from the
 * database. Errors are shown as messages and leave the dialog open.
 */
#include "reports/frmUserLogs.h"

#include "core/FormRegistry.h"
#include "core/Globals.h"
#include "core/MsgBox.h"
#include "core/modGlobals.h"
#include "core/modSettings.h"
#include "reports/modReports.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// Converts twips to pixels at 96 dots per inch, where 1440 twips to the inch make 15 to the pixel.
// The integer division drops the remainder: tw(4695) is 313, and tw(1700) is 113 rather than
// 113.33.
constexpr int tw(int twips) { return twips / 15; }

const QColor BrightBlue(0, 0, 255);

struct TransactionType {
    const char *entry;
    const char *code;
};
// The combo box lists the entries in this order and TransactionCode finds the code by the entry's
// text, so a new row reaches both. The code V is taken: viewByUser sends it for a search by
// employee.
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

// The plain employee list used until the user-rights window's picker is registered.
bool listEmployees(QWidget *parent, QString &code, QString &name)
{
    // code and name are written only when the dialog is accepted with a row selected; on any other
    // way out they keep what the caller passed in.
    QDialog dlg(parent);
    dlg.setObjectName(QStringLiteral("EmployeePicker"));
    dlg.setWindowTitle(QStringLiteral("Select User"));
    auto *list = new QListWidget(&dlg);
    list->setObjectName(QStringLiteral("lstEmployees"));
    core::Recordset rs = core::Db().Open(QStringLiteral(
        "SELECT employeeid::text AS employeeid, lastname || ', ' || firstname || ' ' || middlename AS name "
        "FROM build_file.tbcoemployee ORDER BY lastname, firstname, middlename, employeeid"));
    for (; !rs.EOF_(); rs.MoveNext()) {
        auto *item = new QListWidgetItem(rs.text(QStringLiteral("name")), list);
        // The row shows the name while the id travels in the item's data, so two employees of the
        // same name stay distinct.
        item->setData(Qt::UserRole, rs.text(QStringLiteral("employeeid")));
    }
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dlg);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dlg, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);
    QObject::connect(list, &QListWidget::itemDoubleClicked, &dlg, &QDialog::accept);
    auto *box = new QVBoxLayout(&dlg);
    box->addWidget(list);
    box->addWidget(buttons);
    if (dlg.exec() != QDialog::Accepted || !list->currentItem())
        return false;
    code = list->currentItem()->data(Qt::UserRole).toString();
    name = list->currentItem()->text();
    return true;
}

reports::EmployeePicker &picker()
{
    // Built on first use, so SetEmployeePicker works even while other static objects are still
    // being set up. It starts empty, which pickEmployee takes as the sign to use listEmployees.
    static reports::EmployeePicker p;
    return p;
}

} // namespace

namespace reports {

LabelButton::LabelButton(const QString &text, QWidget *parent) : QLabel(text, parent)
{
    setAlignment(Qt::AlignCenter);
    setCursor(Qt::PointingHandCursor);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, BrightBlue);
    pal.setColor(QPalette::WindowText, Qt::white);
    setPalette(pal);
    QFont f = font();
    f.setBold(true);
    setFont(f);
}

// Acts like a push button: the left button must be released inside the label, so dragging off it
// before letting go cancels the click.
void LabelButton::mouseReleaseEvent(QMouseEvent *event)
{
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
}

// Replaces a picker set before; an empty function brings the plain list back.
void SetEmployeePicker(EmployeePicker p)
{
    picker() = std::move(p);
}

} // namespace reports

frmUserLogs::frmUserLogs(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmUserLogs"));
    core::RegisterForm(this);
    // Fixed single border without a title bar, centred on its parent.
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setModal(true);
    setFixedSize(tw(4695), tw(4230));
    QFont verdana(QStringLiteral("Verdana"));
    verdana.setPointSizeF(8.25);
    setFont(verdana);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    setPalette(pal);

    auto *band = new QLabel(QStringLiteral("User Logs -  Search Options"), this);
    band->setObjectName(QStringLiteral("lblHeading"));
    band->setGeometry(0, 0, tw(4695), tw(450));
    band->setAutoFillBackground(true);
    QPalette bp = band->palette();
    bp.setColor(QPalette::Window, BrightBlue);
    bp.setColor(QPalette::WindowText, Qt::white);
    band->setPalette(bp);
    QFont bf = verdana;
    bf.setBold(true);
    band->setFont(bf);
    band->setIndent(tw(120));

    Option1[0] = new QRadioButton(QStringLiteral("Transaction"), this);
    Option1[0]->setObjectName(QStringLiteral("Option1(0)"));
    Option1[0]->setGeometry(tw(240), tw(570), tw(1800), tw(300));
    Option1[1] = new QRadioButton(QStringLiteral("User"), this);
    Option1[1]->setObjectName(QStringLiteral("Option1(1)"));
    Option1[1]->setGeometry(tw(2400), tw(570), tw(1800), tw(300));

    auto dateBox = [this](QWidget *parent, const QString &name, int top) {
        auto *d = new QDateEdit(parent);
        d->setObjectName(name);
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
        d->setGeometry(tw(1560), top, tw(1700), tw(315));
        return d;
    };
    auto caption = [](QWidget *parent, const QString &text, int top) {
        auto *l = new QLabel(text, parent);
        l->setGeometry(tw(120), top, tw(1400), tw(315));
        return l;
    };

    fTransactions = new QGroupBox(QStringLiteral("Search by Transaction"), this);
    fTransactions->setObjectName(QStringLiteral("fTransactions"));
    fTransactions->setGeometry(tw(120), tw(960), tw(4455), tw(2520));
    QPalette fp = fTransactions->palette();
    fp.setColor(QPalette::WindowText, BrightBlue);
    fTransactions->setPalette(fp);
    // Children inherit the blue text colour that the group uses for its title, so each caption
    // here gets the form's palette back. The captions in fUser need no such step because that
    // group keeps the inherited colours.
    caption(fTransactions, QStringLiteral("Transaction Type:"), tw(390))->setPalette(pal);
    cboTransactions = new QComboBox(fTransactions);
    cboTransactions->setObjectName(QStringLiteral("cboTransactions"));
    cboTransactions->setEditable(true);
    cboTransactions->setInsertPolicy(QComboBox::NoInsert);
    for (const TransactionType &t : TransactionTypes)
        cboTransactions->addItem(QString::fromLatin1(t.entry));
    // Adding the first item to an empty combo box selects it, so the selection is cleared;
    // viewByTransaction relies on the empty text to tell that nothing was chosen.
    cboTransactions->setCurrentIndex(-1);
    cboTransactions->setEditText(QString());
    cboTransactions->setGeometry(tw(1560), tw(360), tw(2760), tw(315));
    caption(fTransactions, QStringLiteral("Start Date:"), tw(870))->setPalette(pal);
    dtpStartDate = dateBox(fTransactions, QStringLiteral("dtpStartDate"), tw(840));
    caption(fTransactions, QStringLiteral("End Date:"), tw(1320))->setPalette(pal);
    dtpEndDate = dateBox(fTransactions, QStringLiteral("dtpEndDate"), tw(1290));
    lblSearch = new reports::LabelButton(QStringLiteral("View"), fTransactions);
    lblSearch->setObjectName(QStringLiteral("lblSearch"));
    lblSearch->setGeometry(tw(3120), tw(1920), tw(1200), tw(375));

    fUser = new QGroupBox(QStringLiteral("Search by User"), this);
    fUser->setObjectName(QStringLiteral("fUser"));
    fUser->setGeometry(tw(4710), tw(960), tw(4455), tw(2520));
    caption(fUser, QStringLiteral(" User Name"), tw(390));
    txtEmployee = new QLineEdit(fUser);
    txtEmployee->setObjectName(QStringLiteral("txtEmployee"));
    // Read-only so that the name cannot be typed apart from its code: pickEmployee sets this box
    // and the hidden txtCode together.
    txtEmployee->setReadOnly(true);
    txtEmployee->setGeometry(tw(1200), tw(360), tw(2700), tw(315));
    cmdSearch = new QPushButton(fUser);
    cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
    cmdSearch->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    cmdSearch->setGeometry(tw(3960), tw(345), tw(375), tw(345));
    caption(fUser, QStringLiteral("Start Date:"), tw(870));
    dtpStartUser = dateBox(fUser, QStringLiteral("dtpStartUser"), tw(840));
    caption(fUser, QStringLiteral("End Date:"), tw(1320));
    dtpEndUser = dateBox(fUser, QStringLiteral("dtpEndUser"), tw(1290));
    lblViewUser = new reports::LabelButton(QStringLiteral("View"), fUser);
    lblViewUser->setObjectName(QStringLiteral("lblViewUser"));
    lblViewUser->setGeometry(tw(3120), tw(1920), tw(1200), tw(375));
    txtCode = new QLineEdit(fUser);
    txtCode->setObjectName(QStringLiteral("txtCode"));
    txtCode->hide();

    lblClose = new reports::LabelButton(QStringLiteral("Close"), this);
    lblClose->setObjectName(QStringLiteral("lblClose"));
    lblClose->setGeometry(tw(3375), tw(3660), tw(1200), tw(375));

    connect(Option1[0], &QRadioButton::clicked, this, [this] { setMode(0); });
    connect(Option1[1], &QRadioButton::clicked, this, [this] { setMode(1); });
    connect(cmdSearch, &QPushButton::clicked, this, &frmUserLogs::pickEmployee);
    connect(lblSearch, &reports::LabelButton::clicked, this, &frmUserLogs::viewByTransaction);
    connect(lblViewUser, &reports::LabelButton::clicked, this, &frmUserLogs::viewByUser);
    // This runs inside the label's own mouse release handler, so the dialog, which owns the label,
    // is left for the event loop to delete; deleting it here would destroy the label while its
    // handler is still running.
    connect(lblClose, &reports::LabelButton::clicked, this, [this] {
        close();
        deleteLater();
    });

    // If the server date cannot be fetched, the user sees the error and the form still opens, with
    // the dates taken from whatever core::ServerDate holds.
    try {
        modGlobals::GetServerDate();
    } catch (...) {
        modGlobals::ShowErrorMessage();
    }
    const QDate today = core::ServerDate.date();
    for (QDateEdit *d : {dtpStartDate, dtpEndDate, dtpStartUser, dtpEndUser})
        d->setDate(today);
    // setChecked does not emit clicked, so the mode has to be set by hand to match the button.
    Option1[0]->setChecked(true);
    setMode(0);
}

// Compares whole entries without regard to case: "send request" gives F, while "Send" or an entry
// with an extra space gives an empty string, for which viewByTransaction opens no report.
QString frmUserLogs::TransactionCode(const QString &entry)
{
    const QString wanted = entry.toUpper();
    for (const TransactionType &t : TransactionTypes)
        if (QString::fromLatin1(t.entry).toUpper() == wanted)
            return QString::fromLatin1(t.code);
    return QString();
}

// In mode 0 the user group is parked at pixel 314 of a window 313 wide and disabled, so the Tab
// key cannot reach its unseen fields. Otherwise it moves to the left edge of the hidden
// transaction group, at pixel 8. The radio buttons are not touched, so a caller must keep them in
// step.
void frmUserLogs::setMode(int mode)
{
    if (mode == 0) {
        fTransactions->setVisible(true);
        fUser->move(tw(4710), fUser->y());
        fUser->setEnabled(false);
    } else {
        fTransactions->setVisible(false);
        fUser->move(fTransactions->x(), fUser->y());
        fUser->setEnabled(true);
    }
}

// Leaving the picker without a choice, or an error in it, clears both boxes, so an earlier
// employee does not stay selected and viewByUser will ask for one.
void frmUserLogs::pickEmployee()
{
    QString code, name;
    try {
        const bool picked = picker() ? picker()(this, code, name) : listEmployees(this, code, name);
        if (!picked)
            code.clear(), name.clear();
    } catch (...) {
        modGlobals::ShowErrorMessage();
        code.clear();
        name.clear();
    }
    txtEmployee->setText(name);
    txtCode->setText(code);
}

void frmUserLogs::viewByTransaction()
{
    if (cboTransactions->currentText().isEmpty()) {
        core::MsgBox(QStringLiteral("Please select transaction type."), core::vbInformation, QStringLiteral("Notification"));
        return;
    }
    const QString code = TransactionCode(cboTransactions->currentText());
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
    // V marks a search by employee, for which the report gets the hidden code and not the name on
    // screen.
    print(QStringLiteral("V"), dtpStartUser->date(), dtpEndUser->date(), txtCode->text());
    setMode(1);
}

void frmUserLogs::print(const QString &typeCode, const QDate &start, const QDate &end, const QString &employee)
{
    const QLocale here = QLocale::system();
    // The report takes these by position, so their order must fit the parameter fields of the
    // template. The dates go out as text in the short format of the PC's own locale. A search by
    // transaction leaves the sixth value, the employee, empty; the seventh is empty for both
    // searches.
    const QVariantList values{core::CurrentHospitalNumber,
                              modSettings::HospitalAddress,
                              typeCode,
                              here.toString(start, QLocale::ShortFormat),
                              here.toString(end, QLocale::ShortFormat),
                              employee,
                              QString()};
    try {
        modGlobals::OpenReport(QCoreApplication::applicationDirPath() + QStringLiteral("\\Reports\\NurseLogs.RPT"), values);
        // The last argument picks the modal viewer, so this call returns once the user has closed
        // it, and the callers' setMode runs after that.
        modGlobals::ShowReport(false, QStringLiteral("Nurse Log"), false, true);
    } catch (...) {
        modGlobals::ShowErrorMessage();
    }
}
