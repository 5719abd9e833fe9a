/*
 * Builds the dialog for the final ICD description and writes the result back into the owner
 * window's grid. The opener fills the code, the final text and the list before the dialog runs;
 * showing it then decides from that text whether the final box is open. A double-click in the list
 * copies a description into the box and opens it for editing. OK rejects blank text, otherwise it
 * stores the text in whichever grid row is current at that moment, so the current row must not
 * change while the dialog is open.
 */
#include "dischargeorders/frmSpecificDiagnosis.h"

#include "dischargeorders/CaseRateLookups.h"
#include "dischargeorders/frmHBPSCaseRate.h"

#include "core/MsgBox.h"
#include "core/Trim.h"
#include "core/Twips.h"
#include "core/modSettings.h"
#include "ui/FlexGrid.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

using core::PxRect;

namespace {

const QColor kBand(0x00, 0x50, 0xE0);
const QColor kDarkBlue(0x00, 0x00, 0x80);
const QColor kGrey(0xC0, 0xC0, 0xC0);

} // namespace

frmSpecificDiagnosis::frmSpecificDiagnosis(frmHBPSCaseRate &owner)
    : DescriptionDialog(owner, QStringLiteral("frmSpecificDiagnosis"), kBand, 7440, 5670, 5175)
{
    txtICD = addCodeBand(QStringLiteral("ICD CODE : "), 1890);
    txtICD->setObjectName(QStringLiteral("txtICD"));

    addCaption(QStringLiteral("LIST OF POSSIBLE DESCRIPTIONS FOR FINAL DIAGNOSIS:"), 180, 780, 5445, 240, false);
    flxDiagnoses = new ui::FlexGrid(this);
    flxDiagnoses->setObjectName(QStringLiteral("flxDiagnoses"));
    flxDiagnoses->setGeometry(PxRect(180, 1020, 7065, 1875));
    // The list of the load: its heading and one empty row.
    flxDiagnoses->setFixedCols(0);
    flxDiagnoses->setCols(1);
    flxDiagnoses->setRows(2);
    // Column widths are in twips while the widget's width is in pixels, so it is converted to let
    // the single column fill the list.
    flxDiagnoses->setColWidth(0, core::Twips(flxDiagnoses->width()));
    flxDiagnoses->setTextMatrix(0, 0, QStringLiteral("Description"));
    connect(flxDiagnoses, &ui::FlexGrid::DblClick, this, &frmSpecificDiagnosis::flxDiagnoses_DblClick);

    auto *hint = new QLabel(QStringLiteral("Double-click the selected item."), this);
    hint->setObjectName(QStringLiteral("lblDoubleClick"));
    hint->setGeometry(PxRect(210, 2910, 6435, 225));
    QFont bold = hint->font();
    bold.setBold(true);
    hint->setFont(bold);
    QPalette darkBlue = hint->palette();
    darkBlue.setColor(QPalette::WindowText, kDarkBlue);
    hint->setPalette(darkBlue);
    addCaption(QStringLiteral("Note: You may edit description using the text box below."), 210, 3150, 7005, 285,
               false);
    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    line->setGeometry(PxRect(210, 3465, 7005, 30));

    addCaption(QStringLiteral("FINAL DIAGNOSIS:"), 180, 3660, 3495, 240);
    txtFinal = new QPlainTextEdit(this);
    txtFinal->setObjectName(QStringLiteral("txtFinal"));
    txtFinal->setGeometry(PxRect(180, 3900, 7065, 1155));
    txtFinal->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont text = txtFinal->font();
    text.setPointSizeF(9.75);
    txtFinal->setFont(text);
    upperCaseTypedLetters(txtFinal);

    connect(cmdOk, &QPushButton::clicked, this, &frmSpecificDiagnosis::cmdOk_Click);
}

void frmSpecificDiagnosis::SplitDiagnosis(const QString &text, const QString &code)
{
    modGlobals::LoadPhilHealthSubDescriptions(text, code, 0, *flxDiagnoses);
}

// The new row is appended before row 1 is removed, so the list never shrinks to its heading alone.
// From the heading and one empty row, the text goes in as row 2 and moves up to row 1.
void frmSpecificDiagnosis::SetDiagnosis(const QString &text)
{
    flxDiagnoses->AddItem(core::TrimBlanks(text));
    flxDiagnoses->RemoveItem(1);
}

void frmSpecificDiagnosis::setFinalEnabled(bool enabled)
{
    txtFinal->setEnabled(enabled);
    QPalette p = txtFinal->palette();
    p.setColor(QPalette::Base, enabled ? QColor(Qt::white) : kGrey);
    txtFinal->setPalette(p);
}

// A description must be picked from the list before the box takes typing.
void frmSpecificDiagnosis::activated()
{
    // The test is on the untrimmed text: a box holding only blanks stays open here, though OK
    // refuses it.
    setFinalEnabled(!txtFinal->toPlainText().isEmpty());
}

void frmSpecificDiagnosis::showEvent(QShowEvent *event)
{
    DescriptionDialog::showEvent(event);
    activated();
}

void frmSpecificDiagnosis::changeEvent(QEvent *event)
{
    DescriptionDialog::changeEvent(event);
    // Qt sends this event on losing activation too; only gaining it rechecks the box, so one left
    // empty is closed again when the user comes back.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        activated();
}

void frmSpecificDiagnosis::flxDiagnoses_DblClick()
{
    // This replaces the whole box, including edits already made to an earlier pick.
    txtFinal->setPlainText(flxDiagnoses->TextMatrix(flxDiagnoses->Row(), 0));
    // A double-click inside the window changes no activation, so the box has to be opened here.
    setFinalEnabled(true);
}

void frmSpecificDiagnosis::cmdOk_Click()
{
    const QString text = txtFinal->toPlainText();
    // Blanks count as no description, but the trimming serves this test only; the text is stored
    // as typed.
    if (core::TrimBlanks(text).isEmpty()) {
        core::MsgBox(QStringLiteral("Please provide description of final diagnosis."), core::vbInformation,
                     QStringLiteral("Notification"));
        return;
    }
    ui::FlexGrid &grid = *m_owner.mshflxICD;
    const int row = grid.Row();
    // A procedure row shows its operation; the diagnosis's wording is kept hidden.
    if (grid.TextMatrix(row, 2).isEmpty() || modSettings::ClientCode == QLatin1String("VEPR"))
        grid.setTextMatrix(row, 3, text);
    // Column 0 is written for both kinds of row, since the opener reads a procedure row's final
    // diagnosis back from there.
    grid.setTextMatrix(row, 0, text);
    written();
}
