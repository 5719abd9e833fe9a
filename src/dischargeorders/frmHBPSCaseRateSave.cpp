// The case-rate discharge order's buttons: the save, the send to billing and
// the close, with the checks and writes the save and the send share. Every
// question, check and dialog comes before the one transaction; a failure
// inside it takes everything back and leaves the window as it was.

#include "dischargeorders/frmHBPSCaseRate.h"

#include "dischargeorders/CaseRateLookups.h"
#include "dischargeorders/OrderControls.h"
#include "dischargeorders/caseratedata.h"
#include "dischargeorders/dischargeorderdata.h"

#include "components/CF4Entry.h"
#include "components/clsCurrentuser.h"
#include "core/ChartHandOver.h"
#include "core/Database.h"
#include "core/Globals.h"
#include "core/LegacyValues.h"
#include "core/MsgBox.h"
#include "core/SessionUserInfo.h"
#include "core/Trim.h"
#include "core/WindowServices.h"
#include "core/clsParameters.h"
#include "core/modGlobals.h"
#include "core/modPatientChecks.h"
#include "core/modSettings.h"
#include "core/modUserRights.h"
#include "corewindows/ValidationLoop.h"
#include "corewindows/frmTransaction_UserValidation.h"
#include "ui/FlexGrid.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimeEdit>

using core::TrimBlanks;

namespace {

// The diagnosis grid's columns.
constexpr int kFinalDescriptionCol = 0;  // hidden: a procedure row's final ICD description
constexpr int kICDCol = 1;
constexpr int kRVSCol = 2;
constexpr int kDescriptionCol = 3;
constexpr int kCaseRateCol = 5;
// The doctor grids' columns.
constexpr int kDoctorIdCol = 0;
constexpr int kDoctorNameCol = 1;
constexpr int kAmountCol = 2;

const QString kNotification = QStringLiteral("Notification");
const QString kNotificationDot = QStringLiteral("Notification.");
const QString kCrLf = QStringLiteral("\r\n");
const QString kSendQuestion =
    QStringLiteral("Are you sure you want to Send Final Discharge Order to the Billing department?");

// The codes match those WriteProfessionalFees uses for the doctor grids: "1" for the first case
// rate, "2" for the second. An untagged row falls out of the switch and gives an empty string.
QString caseTypeOf(dischargeorders::CaseRateTag tag)
{
    switch (tag) {
    case dischargeorders::CaseRateTag::First: return QStringLiteral("1");
    case dischargeorders::CaseRateTag::Second: return QStringLiteral("2");
    case dischargeorders::CaseRateTag::None: break;
    }
    return QString();
}

QString cell(const ui::FlexGrid &grid, int row, int col)
{
    return grid.TextMatrix(row, col);
}

// A cell holding nothing but blanks counts as empty, so a stray space does not turn a row into a
// diagnosis, a procedure or a doctor.
bool filled(const ui::FlexGrid &grid, int row, int col)
{
    return !TrimBlanks(grid.TextMatrix(row, col)).isEmpty();
}

} // namespace

// Index 0 saves, 1 sends and any other index closes. The server is asked for its date first, so a
// lost connection shows up before any check or dialog starts.
void frmHBPSCaseRate::Command1_Click(int index)
{
    // Modal dialogs run their own event loop, in which this window may be destroyed. The QPointer
    // then turns null, which is why it is tested before members are touched again.
    QPointer<frmHBPSCaseRate> self(this);
    const bool closing = index != 0 && index != 1;
    try {
        modGlobals::GetServerDate();
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
        // A dead connection must not keep the window open.
        if (closing && self)
            reject();
        return;
    }
    if (!self)
        return;
    // The header fields are copied at the moment of the click. The grids are not: their cells are
    // read later, while the transaction writes them.
    NoticeTexts texts;
    texts.orderDateTime = dischargeorders::OrderDateTimeText(dtpOrder->date(), dtpOrderTime->time());
    texts.operationDateTime = dischargeorders::OrderDateTimeText(dtpOperation->date(), dtpOperTime->time());
    texts.finalDiagnosis = txtMedDiagnosis->toPlainText();
    texts.remarks = txtRemarks->toPlainText();
    // An entry not yet confirmed with Enter is dropped with its box.
    for (QWidget *editor : std::initializer_list<QWidget *>{txtEntry, txtCase1Dr, txtCase2Dr, txtDiagEntry})
        editor->hide();
    // Both roads take the texts by value, because they fill in the fees, operations and, in the
    // ICD layout, the diagnosis before writing the notice.
    if (index == 0)
        saveOrder(texts);
    else if (index == 1)
        sendOrder(texts);
    else
        reject();
}

// Runs the checks, then the user validation, then writes fees, diagnoses and notice in one
// transaction under status "S". Every return before the transaction leaves the database as it was,
// and the window stays open after a successful save, unlike after a send.
void frmHBPSCaseRate::saveOrder(NoticeTexts texts)
{
    QPointer<frmHBPSCaseRate> self(this);
    const QString admission = AdmissionNumber();
    try {
        // Billing has the order: only a sent one may be saved again, and not
        // once its claim is computed.
        if (!Command1[1]->isEnabled()) {
            // The claim is asked about first, so a patient with a computed claim gets that message
            // even when cmdRevoke is disabled too.
            if (modGlobals::HasActualClaim(admission)) {
                core::ChartWindow *chart = core::Chart();
                const QString patient = chart ? chart->HeaderText(QStringLiteral("txtPatient")) : QString();
                core::MsgBox(QStringLiteral("Sorry, transaction will not proceed. PhilHealth benefits of ") +
                                 patient.toUpper() +
                                 QStringLiteral(" was already computed. Please contact the Billing department."),
                             core::vbCritical, QStringLiteral("Warning"));
                return;
            }
            // With the send button disabled, an enabled cmdRevoke is what still lets the order be
            // saved again.
            if (!cmdRevoke->isEnabled()) {
                core::MsgBox(QStringLiteral("Sorry, transaction will not proceed. Discharge notice was already "
                                            "processed. Please contact the Billing department."),
                             core::vbCritical, QStringLiteral("Warning"));
                return;
            }
        }
        // The window is tested after the checks, as their message boxes may have outlived it.
        if (!ValidateDischargeOrder(OrderRoad::Save) || !self)
            return;
        if (!corewindows::ValidateUserLoop(QStringLiteral("You have entered invalid user information.") + kCrLf +
                                               QStringLiteral("Are you sure you want to save Discharge Order?"),
                                           0, core::vbInformation, kNotificationDot) ||
            !self)
            return;
        // Declared inside the try, so on an exception it is destroyed before the handler runs: the
        // writes are taken back first, and no transaction stays open while the error message waits
        // for an answer.
        core::Transaction transaction(core::Db());
        texts.professionalFees = WriteProfessionalFees();
        texts.operations = BuildOperationsText();
        // In the ICD layout the descriptions from the grid replace the text read from
        // txtMedDiagnosis; otherwise that typed text goes into the notice unchanged.
        if (modSettings::UseICDNurseDischarge)
            texts.finalDiagnosis = WriteFinalDiagnoses();
        WriteDischargeNotice(QStringLiteral("S"), texts);
        transaction.commit();
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
        return;
    }
    // The reminder to send makes sense just for an order not yet sent. Saving a sent order again
    // ends without a message.
    if (self && Command1[1]->isEnabled())
        modGlobals::ShowCustomMessage(QStringLiteral("Discharge order successfully saved! ") + kCrLf + kCrLf +
                                      QStringLiteral("Please click 'Send Final Discharge Order to Billing' when ready."));
}

// Passes the shared checks, the CF4 requirements, the confirmation, the user's right and the
// open-tank check in that order, and only then opens the transaction. The notice goes out under
// status "F", and the window closes once the commit has succeeded.
void frmHBPSCaseRate::sendOrder(NoticeTexts texts)
{
    QPointer<frmHBPSCaseRate> self(this);
    const QString admission = AdmissionNumber();
    try {
        if (!ValidateDischargeOrder(OrderRoad::Send) || !self)
            return;
        if (core::Parameters().DcrOrderValidateCF4() && core::Parameters().ShowCF4()) {
            // Without the sign-on component there is no CF4 object to ask.
            if (!components::SessionUser)
                return;
            components::clsCF4Entry &cf4 = components::SessionUser->WEMBRAClasses().clsCF4();
            core::ChartWindow *chart = core::Chart();
            cf4.IdNum = chart ? chart->AdmissionNumber() : admission;
            // The signed-on nurse, whoever validates the send.
            cf4.EmployeeCode = core::SessionUser().EmployeeCode;
            components::clsCF4Entry *entry = components::CF4Entry ? components::CF4Entry : &cf4;
            // The CF4 component tells the nurse what is missing.
            if (!entry->ValidateRequirements() || !self)
                return;
        }
        // Repeats until the validation dialog leaves a user ID that is not blank. After a blank
        // one, answering Yes leads back to the top, where the send question is asked again; any
        // other answer to either question ends the send with nothing written.
        for (;;) {
            // The second button, No, is the default, so a stray Enter does not send the order.
            if (core::MsgBox(kSendQuestion, core::vbYesNo | core::vbQuestion | core::vbDefaultButton2,
                             kNotificationDot) != core::vbYes ||
                !self)
                return;
            frmTransaction_UserValidation::setPostOrCancel(0);
            frmTransaction_UserValidation::Instance()->exec();
            if (!self)
                return;
            if (!TrimBlanks(core::ValidatedUserID).isEmpty())
                break;
            if (core::MsgBox(QStringLiteral("You have entered invalid user information! Selected transaction(s) will "
                                            "not be saved! ") +
                                 kCrLf + kSendQuestion,
                             core::vbYesNo | core::vbInformation, kNotificationDot) != core::vbYes ||
                !self)
                return;
        }
        const QString userId = core::ValidatedUserID;
        // The validated user sends, so that user's right counts.
        if (!modGlobals::HasUserRight(QStringLiteral("6"), userId, 1)) {
            core::MsgBox(QStringLiteral("Sorry, you don't have access right to Send Clearance/Discharge Order."),
                         core::vbInformation, kNotification);
            return;
        }
        // The setting stands first, so the tank look-up is skipped altogether where the setting is
        // off.
        if (modSettings::isallowopenclosetank && modGlobals::HasOpenTank(admission)) {
            core::MsgBox(QStringLiteral("You can't send discharge order right now, please turn- off the tank first."),
                         core::vbCritical, kNotification);
            return;
        }
        core::Transaction transaction(core::Db());
        if (modSettings::UseICDNurseDischarge)
            texts.finalDiagnosis = WriteFinalDiagnoses();
        // Asked again because the dialogs above may have stood open for a long time since the call
        // in Command1_Click. A failure here also takes back the diagnoses just written.
        modGlobals::GetServerDate();
        texts.professionalFees = WriteProfessionalFees();
        texts.operations = BuildOperationsText();
        WriteDischargeNotice(QStringLiteral("F"), texts);
        // The checklist belongs to the send alone; saveOrder does not write it. Being inside the
        // transaction, it is stored together with the notice or not at all.
        if (fraCheckList->isEnabled() && mshFlexCheckList->isEnabled())
            SaveBillingChecklist();
        transaction.commit();
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
        return;
    }
    if (self)
        accept();
}

// Reads the controls and writes nothing; false means the user has already been told why. The road
// changes just the kind of message for an invalid ICD code. That code check depends on the ICD
// layout alone, while the later ones are switched on by their own settings.
bool frmHBPSCaseRate::ValidateDischargeOrder(OrderRoad road)
{
    const bool icdLayout = modSettings::UseICDNurseDischarge;
    bool anyICD = false;
    bool firstTagged = false;
    bool anyCaseRate = false;
    if (icdLayout) {
        const ui::FlexGrid &g = *mshflxICD;
        for (int r = 1; r < g.Rows(); ++r) {
            if (filled(g, r, kICDCol)) {
                // Only the first code is checked here; the entry checks each one as typed.
                if (!anyICD) {
                    const QString code = TrimBlanks(cell(g, r, kICDCol));
                    if (!modGlobals::IsValidICDCode(code)) {
                        const QString text = code + QStringLiteral(" is an invalid ICD. Please double-check the code.");
                        if (road == OrderRoad::Save)
                            core::MsgBox(text, core::vbInformation, kNotification);
                        else
                            modGlobals::ShowCustomMessage(text);
                        return false;
                    }
                }
                // Set after the check, so it also marks that the first code was looked up: with
                // codes in rows 1 and 3, row 3 skips the look-up.
                anyICD = true;
            }
            // Looked at on every row, with or without an ICD code, since a row holding just a
            // procedure can carry the tag as well.
            if (RowTag(r) == dischargeorders::CaseRateTag::First)
                firstTagged = true;
            const QString caseRate = TrimBlanks(cell(g, r, kCaseRateCol));
            // The grid shows "No case rate." for a diagnosis without a package. The comparison
            // ignores case, so such a row does not count as a case rate and does not call for a
            // tag.
            if (!caseRate.isEmpty() && caseRate.compare(QLatin1String("No Case Rate."), Qt::CaseInsensitive) != 0)
                anyCaseRate = true;
        }
    }

    const QString noDiagnosis =
        QStringLiteral("Patient's final diagnosis must be entered before sending discharge order.");
    if (modSettings::isClearFinalDiag) {
        if (icdLayout) {
            if (!anyICD) {
                modGlobals::ShowCustomMessage(noDiagnosis);
                return false;
            }
            // A tag is demanded only if some row has a case rate to tag; a grid full of "No case
            // rate." rows passes.
            if (modSettings::RequireCaseRateTag && anyCaseRate && !firstTagged) {
                core::MsgBox(QStringLiteral("Please tag PHIC First Case Rate."), core::vbInformation, kNotificationDot);
                return false;
            }
        } else if (TrimBlanks(txtMedDiagnosis->toPlainText()).isEmpty()) {
            modGlobals::ShowCustomMessage(noDiagnosis);
            txtMedDiagnosis->setFocus();
            return false;
        }
    }

    if (modSettings::RequireNurseMedicalFee) {
        const qint64 s1 = modGlobals::SumGridColumn2(*flxCaseRate1Dr);
        const qint64 s2 = modGlobals::SumGridColumn2(*flxCaseRate2Dr);
        const qint64 s3 = modGlobals::SumGridColumn2(*mshflxPF);
        // An amount in any one of the three grids is enough here; the minimums below are a
        // separate matter.
        if (s1 + s2 + s3 == 0) {
            modGlobals::ShowCustomMessage(
                QStringLiteral("Professional fees must be entered before sending discharge order."));
            return false;
        }
        const QString doctors = modSettings::MultipleDxNurseCaseRate ? QStringLiteral("Doctors") : QStringLiteral("Doctor");
        // Returns true when the total falls short and the user has been told. With a minimum of
        // 3000, a total of 2500 is refused with "3,000" in the message, while exactly 3000 passes.
        const auto belowMinimum = [&doctors](qint64 total, qint32 minimum, int caseRate) {
            if (total >= minimum)
                return false;
            modGlobals::ShowCustomMessage(
                QStringLiteral("The total amount for 'Case Rate %1 %2' must not be less than ").arg(caseRate).arg(doctors) +
                legacy::FormatNumber(QString::number(minimum), QStringLiteral("#,###")) + QStringLiteral("."));
            return true;
        };
        // The first shortfall ends the test, so one message appears at a time. A minimum of 0 lets
        // an empty grid pass, and the other doctors' grid has no minimum.
        if (belowMinimum(s1, FirstCaseRatePF, 1) || belowMinimum(s2, SecondCaseRatePF, 2))
            return false;
    }
    return true;
}

// Replaces the stored fees with what the three grids show and returns the same rows as text for
// the notice. It deletes before it inserts, so it must run inside the caller's transaction.
QString frmHBPSCaseRate::WriteProfessionalFees()
{
    const QString admission = AdmissionNumber();
    QStringList lines;
    const std::pair<ui::FlexGrid *, QString> grids[] = {
        {flxCaseRate1Dr, QStringLiteral("1")}, {flxCaseRate2Dr, QStringLiteral("2")}, {mshflxPF, QString()}};
    // This order is also the order of the lines in the notice: first case rate, second case rate,
    // then the other doctors under an empty case type.
    for (const auto &[grid, caseType] : grids) {
        // Done even for a grid without doctors, so that one removed from the grid also disappears
        // from the stored fees.
        dischargeorders::caseratedata::DeleteProfessionalFees(admission, caseType);
        for (int r = 1; r < grid->Rows(); ++r) {
            if (!filled(*grid, r, kDoctorIdCol))
                continue;
            const QString name = cell(*grid, r, kDoctorNameCol);
            const QString shown = cell(*grid, r, kAmountCol);
            // The notice gets the amount as shown, separators included, fifteen spaces behind the
            // name.
            lines << name + QString(15, QLatin1Char(' ')) + shown;
            // The stored amount loses its separators: "1,234" becomes "1234". A blank amount is
            // passed on as a null value, not as empty text.
            const QString bare = TrimBlanks(QString(shown).remove(QLatin1Char(',')));
            // The number handed over is the grid row, so gaps remain: doctors in rows 1 and 3 are
            // stored with 1 and 3.
            dischargeorders::caseratedata::InsertProfessionalFee(admission, cell(*grid, r, kDoctorIdCol), name,
                                                                 bare.isEmpty() ? QVariant() : QVariant(bare), r,
                                                                 caseType);
        }
    }
    return lines.join(kCrLf);
}

// Rewrites two lists from the same grid: the final diagnoses, one for each row with an ICD code,
// and the case-rate lines, which also take procedure rows without one. Both are deleted first, so
// the caller's transaction must surround the call. Returns the diagnosis descriptions for the
// notice.
QString frmHBPSCaseRate::WriteFinalDiagnoses()
{
    const QString admission = AdmissionNumber();
    const ui::FlexGrid &g = *mshflxICD;
    const auto isProcedure = [&g](int r) { return filled(g, r, kRVSCol); };
    // A procedure row shows the operation; its final ICD description is hidden.
    const auto icdDescription = [&](int r) {
        return cell(g, r, isProcedure(r) ? kFinalDescriptionCol : kDescriptionCol);
    };

    QStringList items;
    dischargeorders::caseratedata::DeleteFinalDiagnoses(admission);
    for (int r = 1; r < g.Rows(); ++r) {
        if (!filled(g, r, kICDCol))
            continue;
        items << icdDescription(r);
        // Counted from the descriptions collected so far, so skipped rows leave no gap: codes in
        // rows 1 and 3 become numbers 1 and 2, and number 1 is the one flagged.
        const int number = int(items.size());
        dischargeorders::caseratedata::InsertFinalDiagnosis(admission, TrimBlanks(cell(g, r, kICDCol)), number,
                                                            number == 1);
    }
    dischargeorders::caseratedata::DeleteCaseRateLines(admission);
    for (int r = 1; r < g.Rows(); ++r) {
        if (!filled(g, r, kICDCol) && !isProcedure(r))
            continue;
        // A procedure row sends its hidden ICD description and, last, the operation shown in the
        // grid. A plain diagnosis row sends the shown description and leaves the operation empty.
        dischargeorders::caseratedata::InsertCaseRateLine(
            admission, caseTypeOf(RowTag(r)), TrimBlanks(cell(g, r, kRVSCol)), TrimBlanks(cell(g, r, kICDCol)),
            icdDescription(r), isProcedure(r) ? cell(g, r, kDescriptionCol) : QString());
    }
    return items.join(QStringLiteral("; "));
}

// Joins the procedure rows as description and code, for example "Appendectomy(12345)", with "; "
// between them. Rows without an RVS code are left out.
QString frmHBPSCaseRate::BuildOperationsText() const
{
    // Without the ICD layout the grid holds no operations.
    if (!modSettings::UseICDNurseDischarge)
        return QString();
    const ui::FlexGrid &g = *mshflxICD;
    QStringList items;
    for (int r = 1; r < g.Rows(); ++r)
        if (filled(g, r, kRVSCol))
            items << cell(g, r, kDescriptionCol) + QLatin1Char('(') + TrimBlanks(cell(g, r, kRVSCol)) +
                         QLatin1Char(')');
    return items.join(QStringLiteral("; "));
}

// Status is "S" from the save and "F" from the send. Both call it after the texts for fees,
// operations and diagnosis are filled in, and inside their transaction.
void frmHBPSCaseRate::WriteDischargeNotice(const QString &status, const NoticeTexts &texts)
{
    core::ChartWindow *chart = core::Chart();
    // The values go by position, so their order must stay in step with what SendNotice expects.
    // The billing date is sent with midnight as its time, and without a chart window the patient's
    // name is empty.
    const QVariantList arguments = {
        AdmissionNumber(),
        core::ValidatedUserID,
        legacy::FormatDate(core::ServerDate, QStringLiteral("mm/dd/yyyy hh:mm:ss AM/PM")),
        texts.orderDateTime,
        dischargeorders::OrderDateTimeText(dtpBill->date(), QTime(0, 0)),
        texts.operationDateTime,
        texts.finalDiagnosis,
        texts.operations,
        texts.professionalFees,
        texts.remarks,
        status,
        TrimBlanks(chart ? chart->HeaderText(QStringLiteral("txtPatient")) : QString()),
        QStringLiteral("I"),
        QVariant(),
        modSettings::IsAutoSavingOfDischargeOrderDateTime ? 1 : 0,
    };
    dischargeorders::data::SendNotice(arguments);
}

// Replaces the stored checklist as a whole: the old items are deleted, then the rows whose state
// is "2" are written under the validated user. An item no longer in that state therefore
// disappears, and sendOrder's transaction keeps the old list if a write fails.
void frmHBPSCaseRate::SaveBillingChecklist()
{
    const QString admission = AdmissionNumber();
    const QString userId = TrimBlanks(core::ValidatedUserID);
    dischargeorders::caseratedata::DeleteBillingChecklist(admission);
    const ui::FlexGrid &g = *mshFlexCheckList;
    for (int r = 1; r < g.Rows(); ++r)
        if (TrimBlanks(g.TextMatrix(r, CheckListStateCol)) == QLatin1String("2"))
            dischargeorders::caseratedata::SaveBillingChecklistItem(
                admission, g.TextMatrix(r, CheckListItemCol).toInt(), userId);
}
