/*
 * Builds the dialog for the final RVS description, with a read-only reference text above an
 * editable one. The opener fills the code and both texts before running it. OK refuses blank text
 * and otherwise writes the edited text into the current row of the owner window's grid, in a
 * column that depends on the site.
 */
#include "dischargeorders/frmSpecificProcedure.h"

#include "dischargeorders/frmHBPSCaseRate.h"

#include "core/MsgBox.h"
#include "core/Trim.h"
#include "core/Twips.h"
#include "core/modSettings.h"
#include "ui/FlexGrid.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

using core::PxRect;

namespace {

const QColor kBand(0x00, 0x80, 0xE0);
const QColor kBlue(0x00, 0x00, 0xFF);
const QColor kReference(0xC0, 0xFF, 0xFF);

// Gives both description boxes the same size and scroll bar, so only their top differs. The parent
// widget owns the box and deletes it; callers just keep the pointer.
QPlainTextEdit *descriptionBox(QWidget *parent, const char *name, int top)
{
    auto *box = new QPlainTextEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(PxRect(180, top, 7065, 1275));
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return box;
}

} // namespace

frmSpecificProcedure::frmSpecificProcedure(frmHBPSCaseRate &owner)
    : DescriptionDialog(owner, QStringLiteral("frmSpecificProcedure"), kBand, 7440, 4965, 4455)
{
    txtRVS = addCodeBand(QStringLiteral("RVS CODE : "), 1980);
    txtRVS->setObjectName(QStringLiteral("txtRVS"));

    addCaption(QStringLiteral("ORIGINAL RVS DESCRIPTION:"), 180, 750, 3495, 240);
    txtOriginalProcedure = descriptionBox(this, "txtOriginalProcedure", 990);
    // Read-only rather than disabled, so the reference can still be selected and copied into the
    // final description.
    txtOriginalProcedure->setReadOnly(true);
    QPalette reference = txtOriginalProcedure->palette();
    reference.setColor(QPalette::Base, kReference);
    txtOriginalProcedure->setPalette(reference);

    auto *note = new QLabel(
        QStringLiteral("NOTE: Please use description above as your reference for the Final RVS Description."), this);
    note->setObjectName(QStringLiteral("lblNote"));
    note->setGeometry(PxRect(180, 2310, 7065, 225));
    QPalette blue = note->palette();
    blue.setColor(QPalette::WindowText, kBlue);
    note->setPalette(blue);

    addCaption(QStringLiteral("FINAL RVS DESCRIPTION:"), 180, 2790, 3495, 240);
    txtProcedure = descriptionBox(this, "txtProcedure", 3030);
    upperCaseTypedLetters(txtProcedure);

    connect(cmdOk, &QPushButton::clicked, this, &frmSpecificProcedure::cmdOk_Click);
}

void frmSpecificProcedure::cmdOk_Click()
{
    const QString text = txtProcedure->toPlainText();
    // Text of blanks alone is refused, leaving the dialog open and the grid untouched; accepted
    // text keeps its outer blanks.
    if (core::TrimBlanks(text).isEmpty()) {
        core::MsgBox(QStringLiteral("Please enter the Final RVS Description."), core::vbInformation,
                     QStringLiteral("Notification"));
        return;
    }
    // The row is looked up when OK is clicked, not when the dialog opens, so it must still be the
    // row the texts came from.
    ui::FlexGrid &grid = *m_owner.mshflxICD;
    // The site VEPR keeps the final wording in the points column.
    grid.setTextMatrix(grid.Row(), modSettings::ClientCode == QLatin1String("VEPR") ? 4 : 3, text);
    written();
}
