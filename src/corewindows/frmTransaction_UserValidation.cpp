/*
 * Signs in the user who confirms a posting or a cancellation and leaves the ID in
 * core::ValidatedUserID. The mode in core::PostOrCancel must be set before each exec(), which
 * sizes the window by it, and done() puts it back to 0. confirm() checks the sign-in, and in mode
 * 1 also turns the reason into the one-line core::ValidationRemark. The reason can be typed or
 * taken from the frmCMRemarks picker. Refusal, error and Escape leave the ID empty.
 */
#include "corewindows/frmTransaction_UserValidation.h"
#include "ui/StandardIcon.h"

#include "core/DepartmentAccess.h"
#include "core/FormRegistry.h"
#include "core/Globals.h"
#include "core/MsgBox.h"
#include "core/Trim.h"
#include "core/modGlobals.h"
#include "core/modSettings.h"
#include "corewindows/SignInLayout.h"
#include "corewindows/frmCMRemarks.h"
#include "ui/KeyPreview.h"
#include "core/Twips.h"

#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStyle>
#include <QToolButton>

using namespace corewindows;
using core::PxRect;

namespace {
constexpr int kWidth = 4650;
constexpr int kPostingHeight = 2505;
constexpr int kCancellationHeight = 4155;
} // namespace

frmTransaction_UserValidation *frmTransaction_UserValidation::Instance()
{
    // Becomes null if the dialog is destroyed, so the next call creates a fresh one.
    static QPointer<frmTransaction_UserValidation> instance;
    if (!instance)
        instance = new frmTransaction_UserValidation;
    return instance;
}

// The mode lives in a core global and not in the dialog, so it can be read and set before any
// instance exists.
int frmTransaction_UserValidation::PostOrCancel() { return core::PostOrCancel; }
void frmTransaction_UserValidation::setPostOrCancel(int mode) { core::PostOrCancel = mode; }

frmTransaction_UserValidation::frmTransaction_UserValidation(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    core::RegisterForm(this);
    setObjectName(QStringLiteral("frmTransaction_UserValidation"));
    setModal(true);
    // PostOrCancel is not reset here: a caller may set it before the first
    // use creates the dialog.

    AddBand(this, QStringLiteral("Access Code Entry"), kWidth);
    AddInstruction(this, QStringLiteral("Please sign in to validate user..."), 450, kWidth);
    AddCaption(this, QStringLiteral("User Code / ID"), 90, 960, 1500);
    txtUserID = AddSignInBox(this, QStringLiteral("txtUserID"), false, 1680, 930, 2760);
    AddCaption(this, QStringLiteral("User Password"), 90, 1560, 1500);
    txtAccessCode = AddSignInBox(this, QStringLiteral("txtAccessCode"), true, 1680, 1530, 2760);

    // The frame starts at 2550 twips, below the posting height of 2505, so the window's size alone
    // hides it in posting mode; no call to hide it is made. Moving it up or raising that height
    // would expose it.
    fraRemarks = new QGroupBox(QStringLiteral("Reason of Cancellation/Return"), this);
    fraRemarks->setObjectName(QStringLiteral("fraRemarks"));
    fraRemarks->setGeometry(PxRect(90, 2550, 4470, 1140));
    fraRemarks->setStyleSheet(QStringLiteral("QGroupBox { color: #800000; font-weight: bold; background: #E0E0E0; }"));
    txtRemarks = new QPlainTextEdit(fraRemarks);
    txtRemarks->setObjectName(QStringLiteral("txtRemarks"));
    txtRemarks->setGeometry(PxRect(120, 210, 2895, 915));
    txtRemarks->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtRemarks->setStyleSheet(QStringLiteral("font-weight: normal; color: black; background: white;"));
    // Tab leaves the box instead of inserting a tab character, so the keyboard can reach the
    // buttons.
    txtRemarks->setTabChangesFocus(true);
    Command1 = new QToolButton(fraRemarks);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setToolTip(QStringLiteral("Search CM Remarks"));
    Command1->setIcon(ui::StandardIcon(QStyle::SP_FileDialogContentsView));
    Command1->setGeometry(PxRect(3105, 210, 480, 450));

    // At 3735 twips this button also lies outside the posting window; there Enter in the password
    // box confirms.
    cmdOK = AddButton(this, QStringLiteral("cmdOK"), QStringLiteral("OK"), 3360, 3735, 1200, 375);

    connect(txtAccessCode, &QLineEdit::returnPressed, this, &frmTransaction_UserValidation::confirm);
    connect(cmdOK, &QPushButton::clicked, this, &frmTransaction_UserValidation::confirm);
    connect(Command1, &QToolButton::clicked, this, &frmTransaction_UserValidation::addStandardRemark);

    auto *keys = new ui::KeyPreview(this);
    keys->onEscape([this] { cancel(); });
    keys->enterAsTab(txtUserID);
}

// Empties the results and boxes of the previous use, because the same object serves every
// validation.
int frmTransaction_UserValidation::exec()
{
    core::ValidatedUserID.clear();
    core::ValidatedUserName.clear();
    txtUserID->clear();
    txtAccessCode->clear();
    txtRemarks->clear();
    // Mode 0 gives 2505 twips and mode 1 gives 4155, enough for the reason frame and OK. The size
    // is set at each showing since the mode may differ from the last one.
    setFixedSize(core::PxSize(kWidth, core::PostOrCancel != 0 ? kCancellationHeight : kPostingHeight));
    txtUserID->setFocus();
    return QDialog::exec();
}

// accept() and reject() both end here, so the clean-up holds for every outcome.
void frmTransaction_UserValidation::done(int result)
{
    // The typed code never stays in the window between uses.
    txtAccessCode->clear();
    // A later caller that sets no mode gets a posting. confirm() has to read the mode before it
    // accepts.
    core::PostOrCancel = 0;
    QDialog::done(result);
}

// The ID must be cleared here because confirm() may already have set it before asking for a
// missing reason.
void frmTransaction_UserValidation::cancel()
{
    core::ValidatedUserID.clear();
    reject();
}

// Has three endings: a refused or failed sign-in rejects, a missing reason keeps the dialog open,
// and anything else accepts. Pressing OK again repeats the whole sign-in check.
void frmTransaction_UserValidation::confirm()
{
    bool accepted = false;
    try {
        accepted = core::CheckDepartmentAccess(txtUserID->text(), txtAccessCode->text());
    } catch (const std::exception &e) {
        // The caller expects an accepted ID or an empty one.
        modGlobals::ShowErrorMessage(e);
        core::ValidatedUserID.clear();
        reject();
        return;
    }
    if (!accepted) {
        core::MsgBox(core::UnauthorizedUserMessage(), core::vbInformation | core::vbOKOnly,
                     QStringLiteral("Notification"));
        core::ValidatedUserID.clear();
        reject();
        return;
    }
    // Set before the reason is checked, so while the dialog waits for a reason the global already
    // holds the ID.
    core::ValidatedUserID = core::TrimBlanks(txtUserID->text());
    // A posting ends here and leaves core::ValidationRemark as it was.
    if (core::PostOrCancel != 1) {
        accept();
        return;
    }
    const QString reason = txtRemarks->toPlainText();
    // With the setting off an empty reason is accepted and gives an empty remark.
    if (modSettings::IsAllowEntryOfReasonForCancellation) {
        core::ValidationRemark.clear();
        QString bare = reason;
        // Line breaks are dropped for this test only, so a box holding nothing but blanks and
        // empty lines counts as empty; the text itself is untouched.
        bare.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
        if (core::TrimBlanks(bare).isEmpty()) {
            core::MsgBox(QStringLiteral("Please enter reason of cancellation."), core::vbCritical | core::vbOKOnly,
                         QStringLiteral("Notification"));
            txtRemarks->setFocus();
            // The dialog stays open with the sign-in boxes still filled, so only the reason has to
            // be added.
            return;
        }
    }
    // A line break of the box stands for a carriage return and a line feed,
    // and each of the two becomes one blank.
    QString oneLine = reason;
    // Pairs are reduced to one line feed first; replacing the single characters directly would
    // turn a pair into four blanks. "Wrong item", a line break and "returned" become "Wrong item
    // returned" with two blanks.
    oneLine.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    oneLine.replace(QLatin1Char('\n'), QLatin1String("  "));
    core::ValidationRemark = core::TrimBlanks(oneLine);
    accept();
}

// Adds a standard remark to what is already typed and never replaces it. Leaving the picker
// without a choice changes nothing.
void frmTransaction_UserValidation::addStandardRemark()
{
    frmCMRemarks *picker = frmCMRemarks::Instance();
    if (picker->exec() != QDialog::Accepted)
        return;
    const QString picked = picker->SelectedRemarks;
    const QString text = txtRemarks->toPlainText();
    // The comparison is a case-sensitive search anywhere in the text: "Wrong item" is not added
    // when the box holds "Wrong item returned". An empty pick is contained in every text, so it
    // adds nothing either.
    if (text.contains(core::TrimBlanks(picked)))
        return;
    // A comma joins the pick to existing text: "Double entry" and "Wrong item" give "Double entry,
    // Wrong item". A box with only blanks gets the pick without a comma.
    txtRemarks->setPlainText(core::TrimBlanks(text).isEmpty() ? text + picked
                                                              : text + QStringLiteral(", ") + picked);
}
