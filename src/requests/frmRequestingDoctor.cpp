/*
 * Asks which doctor requests the work being saved and leaves the answer in two shared globals in
 * core. Opening the dialog clears those globals, proposes the first attending doctor's code and
 * looks it up. Enter in the code box or leaving it runs the same lookup, and the list button runs
 * its own search. A code found in the doctor list fills both boxes, while the code "0" opens the
 * name box for free typing. OK is the only way out, and it stores code and name only when neither
 * box is empty.
 */
#include "requests/frmRequestingDoctor.h"
#include "ui/StandardIcon.h"

#include "components/clsCodeSearch.h"
#include "core/Globals.h"
#include "core/MsgBox.h"
#include "core/Trim.h"
#include "core/Twips.h"
#include "core/WindowServices.h"
#include "core/modGlobals.h"
#include "requests/UpperCaseKeys.h"
#include "ui/KeyPreview.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

using core::PxRect;
using core::TrimBlanks;

// The flags leave a title bar without a close button, in keeping with reject() doing nothing.
frmRequestingDoctor::frmRequestingDoctor(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmRequestingDoctor"));
    setWindowTitle(QStringLiteral("Enter Requesting Doctor"));
    setModal(true);
    setFixedSize(core::PxSize(7200, 1500));

    Label1 = new QLabel(QStringLiteral("Requesting Doctor :"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(PxRect(120, 240, 1700, 285));
    txtRequestingDoctor[1] = new QLineEdit(this);
    txtRequestingDoctor[1]->setObjectName(QStringLiteral("txtRequestingDoctor(1)"));
    txtRequestingDoctor[1]->setGeometry(PxRect(1850, 200, 900, 315));
    Label2 = new QLabel(QStringLiteral("-"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setGeometry(PxRect(2800, 240, 150, 285));
    txtRequestingDoctor[0] = new QLineEdit(this);
    txtRequestingDoctor[0]->setObjectName(QStringLiteral("txtRequestingDoctor(0)"));
    txtRequestingDoctor[0]->setGeometry(PxRect(3000, 200, 3500, 315));
    // Only the code "0" opens this box; for a listed doctor the name comes from the record.
    txtRequestingDoctor[0]->setEnabled(false);
    cmdReqDoc = new QPushButton(this);
    cmdReqDoc->setObjectName(QStringLiteral("cmdReqDoc"));
    cmdReqDoc->setIcon(ui::StandardIcon(QStyle::SP_FileDialogContentsView));
    cmdReqDoc->setGeometry(PxRect(6550, 180, 450, 360));
    // The search does not validate the box it leaves.
    cmdReqDoc->setFocusPolicy(Qt::NoFocus);
    cmdOption = new QPushButton(QStringLiteral("OK"), this);
    cmdOption->setObjectName(QStringLiteral("cmdOption"));
    cmdOption->setGeometry(PxRect(5700, 750, 1300, 420));

    // Both boxes send their key and focus events through eventFilter(), which decides when a
    // lookup runs.
    for (QLineEdit *box : txtRequestingDoctor) {
        requests::UpperCaseTypedLetters(box);
        box->installEventFilter(this);
    }
    connect(cmdReqDoc, &QPushButton::clicked, this, &frmRequestingDoctor::search);
    connect(cmdOption, &QPushButton::clicked, this, &frmRequestingDoctor::accept);
    new ui::KeyPreview(this);
    setTabOrder(cmdOption, txtRequestingDoctor[1]);
    setTabOrder(txtRequestingDoctor[1], txtRequestingDoctor[0]);
}

// Load() runs before the window is shown, so a message from the first lookup appears ahead of the
// dialog. Focus starts on OK, so a proposed doctor can be accepted at once.
int frmRequestingDoctor::exec()
{
    Load();
    if (QScreen *screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    cmdOption->setFocus();
    return QDialog::exec();
}

void frmRequestingDoctor::Load()
{
    txtRequestingDoctor[1]->setText(core::AttendingDoctor1Code);
    // Emptied here and set again only in accept(), so a doctor from an earlier use cannot carry
    // over into this one.
    core::RequestingDoctorCode.clear();
    core::RequestingDoctorName.clear();
    if (!TrimBlanks(txtRequestingDoctor[1]->text()).isEmpty())
        validate();
}

// Call this only after SearchListing has returned true, because it reads the record that search
// selected. The typed code is replaced by the record's own, and a last name "DOE " with first name
// "JANE" becomes "DOE, JANE".
void frmRequestingDoctor::fillFromRecord()
{
    const components::DoctorRow &doctor = components::CodeSearch->DoctorRecord();
    txtRequestingDoctor[1]->setText(doctor.ResultCode);
    txtRequestingDoctor[0]->setText(TrimBlanks(doctor.Lastname) + QStringLiteral(", ") + TrimBlanks(doctor.FirstName));
}

bool frmRequestingDoctor::validate()
{
    // Message boxes and setFocus() below move the focus, which raises FocusOut in the middle of
    // the check. The flag makes a nested call return at once and keeps eventFilter() from acting
    // on those events.
    if (m_validating)
        return true;
    m_validating = true;
    const QString code = TrimBlanks(txtRequestingDoctor[1]->text());
    bool ok = true;
    // Everything but "0" goes to the doctor list, an empty code included.
    if (code != QLatin1String("0")) {
        txtRequestingDoctor[0]->setEnabled(false);
        bool picked = false;
        try {
            // CodeSearch may be null; that counts as nothing picked, as does an exception once it
            // has been reported.
            picked = components::CodeSearch &&
                     components::CodeSearch->SearchListing(code, components::clsCodeSearch::Doctor);
        } catch (const std::exception &e) {
            modGlobals::ShowErrorMessage(e);
        }
        if (picked) {
            fillFromRecord();
        } else {
            core::MsgBox(QStringLiteral("Doctor code not exist."), core::vbInformation, QStringLiteral("Notification"));
            txtRequestingDoctor[1]->setFocus();
            ok = false;
        }
    } else {
        txtRequestingDoctor[0]->setEnabled(true);
        txtRequestingDoctor[0]->setFocus();
        // The name may still be empty while the cursor is in its box; the result is false only if
        // the focus could not get there.
        if (TrimBlanks(txtRequestingDoctor[0]->text()).isEmpty() && QApplication::focusWidget() != txtRequestingDoctor[0]) {
            ok = false;
        }
    }
    m_validating = false;
    return ok;
}

// Unlike validate(), a search that picks nothing leaves both boxes and the focus as they were, and
// an error ends it without the second message.
void frmRequestingDoctor::search()
{
    bool picked = false;
    try {
        picked = components::CodeSearch &&
                 components::CodeSearch->SearchListing(TrimBlanks(txtRequestingDoctor[1]->text()),
                                                       components::clsCodeSearch::Doctor);
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
        return;
    }
    if (picked) {
        txtRequestingDoctor[0]->setEnabled(false);
        fillFromRecord();
    } else {
        core::MsgBox(QStringLiteral("Doctor code does not exist."), core::vbInformation, QStringLiteral("Notification"));
    }
}

bool frmRequestingDoctor::eventFilter(QObject *watched, QEvent *event)
{
    QLineEdit *code = txtRequestingDoctor[1];
    QLineEdit *name = txtRequestingDoctor[0];
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == code) {
                // The old name goes first, so that after "0" the nurse starts with an empty box
                // and not with the previous doctor's name.
                name->clear();
                validate();
            } else if (watched == name) {
                focusNextChild();
            }
            // Swallowing Enter keeps it from reaching the dialog, where it would press the default
            // button.
            return true;
        }
    } else if (event->type() == QEvent::FocusOut && !m_validating) {
        // Qt has already moved the focus when FocusOut arrives, so focusWidget() is the new place.
        // Typing "12" with no name and moving to OK runs the lookup; "0" is left alone here, and
        // so is a move into the name box.
        if (watched == code && QApplication::focusWidget() != name && !TrimBlanks(code->text()).isEmpty() &&
            (TrimBlanks(code->text()) == QLatin1String("0") || name->text().isEmpty())) {
            if (TrimBlanks(code->text()) != QLatin1String("0"))
                validate();
        } else if (watched == name && name->isEnabled() && TrimBlanks(name->text()).isEmpty() &&
                   QApplication::focusWidget() != code) {
            core::MsgBox(QStringLiteral("Please Enter the Name of the requesting Doctor."), core::vbExclamation,
                         QStringLiteral("Notification"));
            name->setFocus();
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmRequestingDoctor::accept()
{
    if (txtRequestingDoctor[1]->text().isEmpty() || txtRequestingDoctor[0]->text().isEmpty()) {
        core::MsgBox(QStringLiteral("Please provide requesting doctor."), core::vbInformation,
                     QStringLiteral("Notification"));
        return;
    }
    core::RequestingDoctorCode = txtRequestingDoctor[1]->text();
    core::RequestingDoctorName = txtRequestingDoctor[0]->text();
    QDialog::accept();
}

// Escape and a request to close the window both end up here in a QDialog, so the empty body keeps
// the dialog open until accept() succeeds.
void frmRequestingDoctor::reject()
{
    // The dialog cannot be cancelled.
}
