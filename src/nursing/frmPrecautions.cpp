/*
 * Shows an admission's precaution text and lets a validated user change it in two presses of one
 * button: the first unlocks the text, the second saves it. The constructor builds the widgets and
 * then fills the text from the chart's admission number. Each click arrives in cmdBtn_Click with
 * its button index; the saving press goes on to Save, which asks for confirmation, has a user
 * validated, writes the text and then the log row.
 */
#include "nursing/frmPrecautions.h"
#include "ui/StandardIcon.h"

#include "chart/frmFinal.h"
#include "core/Globals.h"
#include "core/MsgBox.h"
#include "core/Trim.h"
#include "core/Twips.h"
#include "core/modGlobals.h"
#include "core/modPatientChecks.h"
#include "corewindows/frmTransaction_UserValidation.h"
#include "nursing/chartdialogsdata.h"
#include "ui/KeyPreview.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

using core::PxRect;

namespace {
// The caption is also the state: cmdBtn_Click compares it with kEdit to choose between unlocking
// and saving, so the button must take its text from these two constants.
const QString kEdit = QStringLiteral("Edit");
const QString kSave = QStringLiteral("Save");
}

frmPrecautions::frmPrecautions(frmFinal &chart) : QDialog(&chart), m_chart(&chart)
{
    setObjectName(QStringLiteral("frmPrecautions"));
    setWindowTitle(QStringLiteral("Precautions Entry"));
    // Customizing the frame with only the title hint leaves out the close box, so leaving goes
    // through the buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    resize(core::PxSize(6600, 4560));
    build();
    // Escape would drop what was typed: only the buttons leave. The text keeps its apostrophes.
    auto *keys = new ui::KeyPreview(this);
    keys->keepApostrophes();
    keys->onEscape([] {});
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    // Has to follow build(), since txtPrecautions is null until then.
    Form_Load();
}

void frmPrecautions::build()
{
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(ui::StandardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    Image1->setGeometry(PxRect(180, 180, 540, 540));
    Label2 = new QLabel(QStringLiteral("Please review the precautions that should be taken for the patient."), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setWordWrap(true);
    Label2->setGeometry(PxRect(840, 240, 5520, 480));
    Label1 = new QLabel(QStringLiteral("Precaution details:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(PxRect(180, 840, 3000, 255));
    txtPrecautions = new QPlainTextEdit(this);
    txtPrecautions->setObjectName(QStringLiteral("txtPrecautions"));
    txtPrecautions->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txtPrecautions->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtPrecautions->setReadOnly(true);
    txtPrecautions->setGeometry(PxRect(180, 1140, 6240, 2580));

    cmdBtn[1] = new QPushButton(kEdit, this);
    cmdBtn[0] = new QPushButton(QStringLiteral("Close"), this);
    for (int i = 0; i < 2; ++i) {
        cmdBtn[i]->setObjectName(QStringLiteral("cmdBtn(%1)").arg(i));
        // Push buttons in a QDialog are auto-default unless told otherwise, and Enter could then
        // press one of them.
        cmdBtn[i]->setAutoDefault(false);
        // Edit stands left of Close: 3540 plus the width 1380 ends at 4920, which leaves 120
        // before Close at 5040.
        cmdBtn[i]->setGeometry(PxRect(i == 1 ? 3540 : 5040, 3900, 1380, 435));
        connect(cmdBtn[i], &QPushButton::clicked, this, [this, i] { cmdBtn_Click(i); });
    }
}

void frmPrecautions::Form_Load()
{
    txtPrecautions->setPlainText(modGlobals::GetPrecautions(m_chart->txtId->text()));
}

void frmPrecautions::cmdBtn_Click(int index)
{
    if (index == 0) {
        reject();
        return;
    }
    // Nothing locks the text again, so every later press goes to Save. Declining its question or
    // failing validation keeps the dialog open with the typed text.
    if (cmdBtn[1]->text() == kEdit) {
        txtPrecautions->setReadOnly(false);
        txtPrecautions->setFocus();
        cmdBtn[1]->setText(kSave);
        return;
    }
    Save();
}

void frmPrecautions::Save()
{
    if (core::MsgBox(QStringLiteral("You are about to save the changes made. Do you want to continue?"),
                     core::vbInformation | core::vbYesNo, QStringLiteral("Confirmation")) != core::vbYes)
        return;
    frmTransaction_UserValidation::Instance()->exec();
    if (core::TrimBlanks(core::ValidatedUserID).isEmpty() || !m_chart)
        return;
    const QString idNum = m_chart->txtId->text();
    const QString text = txtPrecautions->toPlainText();
    try {
        nursing::chartdialogsdata::SavePrecautions(idNum, text);
    } catch (const std::exception &e) {
        // The dialog stays open and editable after a failed write, and neither the log row nor the
        // success message is reached.
        modGlobals::ShowErrorMessage(e);
        return;
    }
    // The text is saved; a failed log row does not undo it.
    modGlobals::WriteStationLog(idNum, QStringLiteral("UPDATE PRECAUTIONS: ") + text, core::ValidatedUserID,
                                core::StationCode);
    core::MsgBox(QStringLiteral("Successfully updated precautions for the patient."), core::vbInformation,
                 QStringLiteral("Notification"));
    accept();
}
