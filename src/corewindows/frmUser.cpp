/*
 * Lets one employee be searched for and picked from a grid, and hands the pick back through two
 * globals. exec() empties the boxes, core::SelectedUserCode and core::SelectedUserName before
 * showing the dialog; search() fills the grid from the typed text; pick() copies the chosen row
 * into the globals and accepts. Closing without a pick leaves the globals empty, so a caller can
 * read them after exec() without looking at its result.
 */
#include "corewindows/frmUser.h"
#include "ui/StandardIcon.h"

#include "core/FormRegistry.h"
#include "core/Globals.h"
#include "core/Trim.h"
#include "core/modGlobals.h"
#include "corewindows/SignInLayout.h"
#include "corewindows/UserSearch.h"
#include "ui/FlexGrid.h"
#include "ui/KeyPreview.h"
#include "core/Twips.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

using core::PxRect;

namespace {
// Window size in twips, turned into pixels by PxSize. Controls end 120 before the right edge: the
// user frame runs from 120 to 120 + 6540 = 6660 of 6780.
constexpr int kWidth = 6780;
constexpr int kHeight = 5700;
} // namespace

frmUser::frmUser(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    core::RegisterForm(this);
    setObjectName(QStringLiteral("frmUser"));
    setWindowTitle(QStringLiteral("List Of Users"));
    setModal(true);
    setFixedSize(core::PxSize(kWidth, kHeight));

    corewindows::AddBand(this, QStringLiteral("List Of Users"), kWidth);
    txtEmployeeID = new QLineEdit(this);
    txtEmployeeID->setObjectName(QStringLiteral("txtEmployeeID"));
    txtEmployeeID->setGeometry(PxRect(120, 600, 1560, 420));
    cmdSearch = new QToolButton(this);
    cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
    cmdSearch->setIcon(ui::StandardIcon(QStyle::SP_FileDialogContentsView));
    cmdSearch->setGeometry(PxRect(1740, 600, 480, 420));
    txtEmployee = new QLineEdit(this);
    txtEmployee->setObjectName(QStringLiteral("txtEmployee"));
    txtEmployee->setReadOnly(true);
    txtEmployee->setGeometry(PxRect(2340, 600, 4320, 420));

    fmeUsers = new QGroupBox(this);
    fmeUsers->setObjectName(QStringLiteral("fmeUsers"));
    fmeUsers->setGeometry(PxRect(120, 1140, 6540, 3900));
    grdUsers = new ui::FlexGrid(fmeUsers);
    grdUsers->setObjectName(QStringLiteral("grdUsers"));
    grdUsers->setSelectionBehavior(QAbstractItemView::SelectRows);
    auto *layout = new QVBoxLayout(fmeUsers);
    layout->addWidget(grdUsers);

    cmdClose = corewindows::AddButton(this, QStringLiteral("cmdClose"), QStringLiteral("&Close"), 5460, 5160, 1200,
                                      420);

    connect(txtEmployeeID, &QLineEdit::returnPressed, this, &frmUser::search);
    connect(cmdSearch, &QToolButton::clicked, this, &frmUser::search);
    connect(grdUsers, &ui::FlexGrid::DblClick, this, &frmUser::pick);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    // Routes the box's key presses through eventFilter(), which gives Down its own meaning.
    txtEmployeeID->installEventFilter(this);
    new ui::KeyPreview(this);
}

int frmUser::exec()
{
    txtEmployee->clear();
    txtEmployeeID->clear();
    core::SelectedUserCode.clear();
    core::SelectedUserName.clear();
    return QDialog::exec();
}

bool frmUser::eventFilter(QObject *watched, QEvent *event)
{
    // Down steps from the search box into the results, but only when row 1 holds a code. The key
    // is swallowed even when the grid is empty, so the line edit never sees it.
    if (watched == txtEmployeeID && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Down) {
        if (!grdUsers->TextMatrix(1, 1).isEmpty())
            grdUsers->setFocus();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void frmUser::search()
{
    // A failed search is reported here and the picker stays open for another try; the focus moves
    // to the grid only when SearchUsers() returns true.
    try {
        if (corewindows::SearchUsers(grdUsers, txtEmployeeID->text()))
            grdUsers->setFocus();
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
    }
}

void frmUser::pick()
{
    const int row = grdUsers->Row();
    // Row 0 is the heading, so a double-click there or on a row with a blank code picks nothing
    // and keeps the dialog open.
    if (row < 1 || core::TrimBlanks(grdUsers->TextMatrix(row, 1)).isEmpty())
        return;
    txtEmployeeID->setText(grdUsers->TextMatrix(row, 1));
    core::SelectedUserCode = grdUsers->TextMatrix(row, 1);
    txtEmployee->setText(grdUsers->TextMatrix(row, 2));
    core::SelectedUserName = grdUsers->TextMatrix(row, 2);
    accept();
}
