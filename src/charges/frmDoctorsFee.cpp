/*
 * Lets the user choose one of a doctor's fees from a list and returns it to the calling window.
 * PickFee() drives the whole step: it sets the doctor on the shared dialog, checks that a fee
 * exists, resets the last choice and runs the dialog. The prepare() hook reloads the grid for the
 * current doctor, Pick() stores the amount of the chosen row, and PickFee() reads it once the
 * dialog has closed. Since the object is shared, the doctor must be set before the search or the
 * load.
 */
#include "charges/frmDoctorsFee.h"
#include "ui/StandardIcon.h"

#include "charges/chargedialogsdata.h"
#include "core/FormRegistry.h"
#include "core/LegacyValues.h"
#include "core/MsgBox.h"
#include "core/Twips.h"
#include "core/modRevenue.h"

#include <QGroupBox>
#include <QLabel>
#include <QStyle>

using core::PxRect;

namespace {
// The size is in twips; at 15 twips to the pixel the window measures 380 by 336 pixels.
constexpr int kWidth = 5700;
constexpr int kHeight = 5040;
} // namespace

// The QPointer turns null if the dialog is destroyed, so the next call builds a new one instead of
// returning a dangling pointer.
frmDoctorsFee *frmDoctorsFee::Instance()
{
    static QPointer<frmDoctorsFee> instance;
    if (!instance)
        instance = new frmDoctorsFee;
    return instance;
}

frmDoctorsFee::frmDoctorsFee(QWidget *parent) : mainwindow::Picker(parent)
{
    core::RegisterForm(this);
    setObjectName(QStringLiteral("frmDoctorsFee"));
    // A fixed border without control box: no close, minimise or maximise button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setWindowTitle(QStringLiteral("Professional Fee"));
    setFixedSize(core::PxSize(kWidth, kHeight));

    auto *band = new QLabel(this);
    band->setObjectName(QStringLiteral("picTitle"));
    band->setGeometry(PxRect(0, 0, kWidth, 600));
    band->setStyleSheet(QStringLiteral("background: #000080;"));
    auto *icon = new QLabel(band);
    icon->setObjectName(QStringLiteral("imgIcon"));
    icon->setGeometry(PxRect(120, 60, 480, 480));
    icon->setPixmap(ui::StandardIcon(QStyle::SP_FileDialogDetailedView).pixmap(core::PxSize(480, 480)));
    lblDoctor = new QLabel(band);
    lblDoctor->setObjectName(QStringLiteral("lblDoctor"));
    // The label starts at 720 and is 5700 - 840 = 4860 wide, so it ends at 5580 and leaves a
    // margin of 120 on the right.
    lblDoctor->setGeometry(PxRect(720, 0, kWidth - 840, 600));
    lblDoctor->setWordWrap(true);
    QFont heading(QStringLiteral("Arial"), 9);
    heading.setBold(true);
    lblDoctor->setFont(heading);
    lblDoctor->setStyleSheet(QStringLiteral("color: white; background: transparent;"));

    mshFlexDoctorsFee = new ui::FlexGrid(this);
    mshFlexDoctorsFee->setObjectName(QStringLiteral("mshFlexDoctorsFee"));
    mshFlexDoctorsFee->setGeometry(PxRect(120, 720, kWidth - 240, 2880));
    // The base class works on the list given here; the later FillList call names no grid.
    setPickList(mshFlexDoctorsFee);

    fraMessage = new QGroupBox(QStringLiteral("Important Message"), this);
    fraMessage->setObjectName(QStringLiteral("fraMessage"));
    fraMessage->setGeometry(PxRect(120, 3720, kWidth - 240, 1200));
    fraMessage->setStyleSheet(QStringLiteral("QGroupBox { color: #800000; font-weight: bold; }"));
    auto *text = new QLabel(QStringLiteral("Double-click the list to select the professional fee of the doctor or use "
                                           "the arrow keys Up/Down then press the Enter Key."),
                            fraMessage);
    text->setObjectName(QStringLiteral("lblMessage"));
    text->setWordWrap(true);
    text->setGeometry(PxRect(120, 300, kWidth - 480, 800));
}

bool frmDoctorsFee::SearchRecord() const
{
    return modGlobals::HasDoctorBill(DoctorCode);
}

// Uses the shared dialog, so the doctor set here replaces the one from the last call. The search
// comes before the showing, so a doctor without a fee gets the message and never an empty list.
frmDoctorsFee::FeeChoice frmDoctorsFee::PickFee(const QString &doctorCode, const QString &doctorName,
                                                const QString &contact)
{
    frmDoctorsFee *picker = Instance();
    picker->DoctorCode = doctorCode;
    picker->DoctorName = doctorName;
    if (!picker->SearchRecord()) {
        core::MsgBox(QStringLiteral("No Record(s) found in the Doctor's Fee table! \r\nPlease contact ") + contact +
                         QStringLiteral(" for further assistance."),
                     core::vbCritical | core::vbOKOnly, QStringLiteral("Notification"));
        return {};
    }
    // Never the fee of an earlier pick: 0 until the nurse picks one.
    picker->SelectedDoctorFee = core::Money();
    picker->exec();
    FeeChoice choice;
    choice.listed = true;
    // Only an amount above zero counts as a pick. A choice of 500 gives listed true and fee 500;
    // leaving at 0 gives listed true and no fee.
    if (picker->SelectedDoctorFee > core::Money())
        choice.fee = picker->SelectedDoctorFee;
    return choice;
}

// Rebuilds the grid from nothing, so no row of the previous doctor remains. A database error is
// not caught here and reaches the caller.
void frmDoctorsFee::LoadDoctorFees()
{
    ui::FlexGrid *grid = mshFlexDoctorsFee;
    grid->Clear();
    grid->setCols(3);
    grid->setRows(2);
    const core::Recordset fees = chargedialogsdata::DoctorFees(DoctorCode);
    if (fees.RecordCount() == 0) {
        // The disabled state also serves as the sign that nothing is listed: the end of this
        // method tests it before placing the cursor.
        grid->setEnabled(false);
    } else {
        FillList(fees, ui::FlexGrid::Headings::Keep);
        grid->setEnabled(true);
    }
    // The headings are written after the fill because Clear() emptied them and the fill is told to
    // keep the heading row as it stands.
    grid->setTextMatrix(0, 1, QStringLiteral("Description"));
    grid->setTextMatrix(0, 2, QStringLiteral("Amount"));
    grid->setColWidth(0, 0);
    grid->setColWidth(1, 4000);
    grid->setColWidth(2, 1000);
    lblDoctor->setText(QStringLiteral("List of Professional Fees of ") + DoctorName);
    if (grid->isEnabled()) {
        grid->setCell(1, 1);
        grid->setFocus();
    }
}

// The amount is read back from the text of column 2, so that column must go on holding the fee.
void frmDoctorsFee::Pick(int row)
{
    SelectedDoctorFee = legacy::ValMoney(mshFlexDoctorsFee->TextMatrix(row, 2));
}

void frmDoctorsFee::reject()
{
    // With fees listed only a pick closes the dialog; with none, Escape lets
    // the nurse out without a fee (0, which the callers take as a cancel).
    if (CanPick())
        return;
    SelectedDoctorFee = core::Money();
    Picker::reject();
}
