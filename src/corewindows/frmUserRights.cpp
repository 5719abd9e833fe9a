/*
 * Edits the rights of one employee at a time. The constructor lists the rights and keeps them
 * locked; search() lays the user grid over them; pick() reads the chosen employee's rights, ticks
 * the matching lines and unlocks the list; save() joins the ticked codes and stores them.
 * m_pickedEmployee is the employee that will be saved, and a read-only txtEmployeeID marks that a
 * pick is in force. Rights travel as one string of codes, each led by a bar, such as "|3|12".
 */
#include "corewindows/frmUserRights.h"
#include "ui/StandardIcon.h"

#include "core/Database.h"
#include "core/FormRegistry.h"
#include "core/MsgBox.h"
#include "core/SessionUserInfo.h"
#include "core/Trim.h"
#include "core/modGlobals.h"
#include "core/modUserRights.h"
#include "corewindows/SignInLayout.h"
#include "corewindows/UserSearch.h"
#include "ui/FlexGrid.h"
#include "ui/KeyPreview.h"
#include "core/Twips.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

using core::PxRect;

namespace {
constexpr int kWidth = 6780;
constexpr int kHeight = 6330;
} // namespace

frmUserRights::frmUserRights(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    core::RegisterForm(this);
    setObjectName(QStringLiteral("frmUserRights"));
    setWindowTitle(QStringLiteral("Add/ Edit User Rights "));
    setModal(true);
    setFixedSize(core::PxSize(kWidth, kHeight));

    corewindows::AddBand(this, QStringLiteral("Add/ Edit User Rights "), kWidth);

    auto *fraSearch = new QGroupBox(QStringLiteral("1. Search User"), this);
    fraSearch->setObjectName(QStringLiteral("fraSearch"));
    fraSearch->setGeometry(PxRect(120, 570, 6540, 1020));
    txtEmployeeID = new QLineEdit(fraSearch);
    txtEmployeeID->setObjectName(QStringLiteral("txtEmployeeID"));
    txtEmployeeID->setGeometry(PxRect(180, 390, 1560, 420));
    cmdSearch = new QToolButton(fraSearch);
    cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
    cmdSearch->setIcon(ui::StandardIcon(QStyle::SP_FileDialogContentsView));
    cmdSearch->setGeometry(PxRect(1800, 390, 480, 420));
    txtEmployee = new QLineEdit(fraSearch);
    txtEmployee->setObjectName(QStringLiteral("txtEmployee"));
    txtEmployee->setReadOnly(true);
    txtEmployee->setGeometry(PxRect(2400, 390, 3960, 420));

    fraRights = new QGroupBox(QStringLiteral("2. Select User Rights"), this);
    fraRights->setObjectName(QStringLiteral("fraRights"));
    fraRights->setGeometry(PxRect(120, 1680, 6540, 3960));
    chkSelectAll = new QCheckBox(QStringLiteral("Select &All"), fraRights);
    chkSelectAll->setObjectName(QStringLiteral("chkSelectAll"));
    chkSelectAll->setGeometry(PxRect(180, 270, 2000, 330));
    lstRights = new QListWidget(fraRights);
    lstRights->setObjectName(QStringLiteral("lstRights"));
    lstRights->setGeometry(PxRect(180, 630, 6180, 3180));
    lstRights->setFont(QFont(QStringLiteral("Courier New"), 9));
    // The code sits at the end of each line, out of sight.
    lstRights->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    // Occupies the same rectangle as fraRights: the user grid covers the rights during a search,
    // and pick() hides it again.
    fmeUsers = new QGroupBox(this);
    fmeUsers->setObjectName(QStringLiteral("fmeUsers"));
    fmeUsers->setGeometry(PxRect(120, 1680, 6540, 3960));
    grdUsers = new ui::FlexGrid(fmeUsers);
    grdUsers->setObjectName(QStringLiteral("grdUsers"));
    grdUsers->setSelectionBehavior(QAbstractItemView::SelectRows);
    auto *usersLayout = new QVBoxLayout(fmeUsers);
    usersLayout->addWidget(grdUsers);
    fmeUsers->hide();

    cmdSave = corewindows::AddButton(this, QStringLiteral("cmdSave"), QStringLiteral("&Save"), 4170, 5760, 1200, 420);
    cmdClose =
        corewindows::AddButton(this, QStringLiteral("cmdClose"), QStringLiteral("&Close"), 5460, 5760, 1200, 420);

    // A locked box means an employee is picked. Enter there must not start a search, since
    // search() would drop the pick; only the search button does that.
    connect(txtEmployeeID, &QLineEdit::returnPressed, this, [this] {
        if (!txtEmployeeID->isReadOnly())
            search();
    });
    connect(cmdSearch, &QToolButton::clicked, this, &frmUserRights::search);
    connect(grdUsers, &ui::FlexGrid::DblClick, this, &frmUserRights::pick);
    connect(grdUsers, &ui::FlexGrid::KeyDown, this, [this](int key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            pick();
    });
    // Sets every line to the box's new state, so unticking it clears them all, ticks made by hand
    // included.
    connect(chkSelectAll, &QCheckBox::toggled, this, [this](bool on) {
        for (int i = 0; i < lstRights->count(); ++i)
            lstRights->item(i)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    });
    connect(cmdSave, &QPushButton::clicked, this, &frmUserRights::save);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    txtEmployeeID->installEventFilter(this);
    // No control box and no leaving key: only Save and Close leave, and
    // Escape never drops the search or the ticks.
    (new ui::KeyPreview(this))->onEscape([] {});

    // Runs before the first search because pick() can only tick lines that are already in the
    // list. The rights and Save then stay locked until an employee is picked.
    loadCatalogue();
    fraRights->setEnabled(false);
    cmdSave->setEnabled(false);
}

void frmUserRights::loadCatalogue()
{
    try {
        // Sorting by length first puts numeric text in number order: "9" comes before "10", which
        // a plain text sort would reverse.
        core::Recordset rs = core::Db().Open(
            QStringLiteral("SELECT description, itemid FROM station.tbnurseusersettings WHERE status = 'A' "
                           "ORDER BY length(itemid), itemid"));
        for (; !rs.EOF_(); rs.MoveNext()) {
            const QString id = rs.text(QStringLiteral("itemid"));
            // Passing the list as parent appends the line and makes the list its owner. The 120
            // blanks push the code out of view; pick() and save() use the copy stored under
            // ItemIdRole and never take the text apart.
            auto *line = new QListWidgetItem(rs.text(QStringLiteral("description")) + QString(120, QLatin1Char(' ')) +
                                                 id,
                                             lstRights);
            line->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            line->setCheckState(Qt::Unchecked);
            line->setData(ItemIdRole, id);
        }
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
    }
}

bool frmUserRights::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == txtEmployeeID && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Down) {
        // The grid keeps its old results while its frame is hidden, so visibility is checked too.
        // Down is swallowed in either case.
        if (fmeUsers->isVisible() && !grdUsers->TextMatrix(1, 1).isEmpty())
            grdUsers->setFocus();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void frmUserRights::search()
{
    // A new search releases the previous pick: nothing is saved until the
    // next employee is picked.
    if (txtEmployeeID->isReadOnly()) {
        txtEmployeeID->setReadOnly(false);
        txtEmployee->clear();
        m_pickedEmployee.clear();
        fraRights->setEnabled(false);
        cmdSave->setEnabled(false);
    }
    fmeUsers->show();
    fmeUsers->raise();
    try {
        const bool found = corewindows::SearchUsers(grdUsers, txtEmployeeID->text());
        // Enabled before setFocus(), because a disabled widget cannot take the focus. With no
        // result the grid is disabled, which also makes pick() return at once.
        grdUsers->setEnabled(found);
        fmeUsers->setEnabled(found);
        if (found)
            grdUsers->setFocus();
    } catch (const std::exception &e) {
        grdUsers->setEnabled(false);
        fmeUsers->setEnabled(false);
        modGlobals::ShowErrorMessage(e);
    }
}

void frmUserRights::pick()
{
    const int row = grdUsers->Row();
    if (!fmeUsers->isVisible() || !grdUsers->isEnabled() || row < 1)
        return;
    const QString code = grdUsers->TextMatrix(row, 1);
    if (core::TrimBlanks(code).isEmpty())
        return;

    QString rights;
    // Read before anything in the window changes: if it fails, the search is still in place and no
    // employee is picked.
    try {
        rights = modGlobals::ReadUserRights(code);
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
        return;
    }
    m_pickedEmployee = core::TrimBlanks(code);
    txtEmployeeID->setText(code);
    txtEmployeeID->setReadOnly(true);
    txtEmployee->setText(grdUsers->TextMatrix(row, 2));
    // Clears the ticks left from an earlier employee, so that only the rights read for this one
    // are ticked.
    for (int i = 0; i < lstRights->count(); ++i)
        lstRights->item(i)->setCheckState(Qt::Unchecked);
    // A single right needs at least two characters, the bar and a code. "|3|12" splits into "",
    // "3" and "12"; the loop starts at 1 to skip the empty piece before the first bar.
    if (rights.size() >= 2) {
        const QStringList parts = rights.split(QLatin1Char('|'));
        for (qsizetype p = 1; p < parts.size(); ++p) {
            const QString element = core::TrimBlanks(parts.at(p));
            for (int i = 0; i < lstRights->count(); ++i) {
                QListWidgetItem *line = lstRights->item(i);
                // Whole codes are compared, so "1" does not tick "12". A code without a line in
                // the list ticks nothing.
                if (core::TrimBlanks(line->data(ItemIdRole).toString()) == element) {
                    line->setCheckState(Qt::Checked);
                    break;
                }
            }
        }
    }
    fmeUsers->hide();
    fraRights->setEnabled(true);
    cmdSave->setEnabled(true);
}

void frmUserRights::save()
{
    if (m_pickedEmployee.isEmpty())
        return;
    // Builds the string in list order and in the form pick() reads: codes 3 and 12 ticked give
    // "|3|12". With nothing ticked it stays empty and is still sent.
    QString rights;
    for (int i = 0; i < lstRights->count(); ++i) {
        const QListWidgetItem *line = lstRights->item(i);
        if (line->checkState() == Qt::Checked)
            rights += QLatin1Char('|') + core::TrimBlanks(line->data(ItemIdRole).toString());
    }
    try {
        // The last argument is the signed-in user, not the employee whose rights change.
        core::Db().ExecProc(QStringLiteral("STATION..spNurse_SaveUserRights"),
                            {m_pickedEmployee, rights, core::SessionUser().EmployeeCode});
    } catch (const std::exception &e) {
        // Nothing was saved; the ticks stay for another try.
        modGlobals::ShowErrorMessage(e);
        return;
    }
    core::MsgBox(QStringLiteral("User rights successfully updated."), core::vbInformation,
                 QStringLiteral("Notification"));
    accept();
}
