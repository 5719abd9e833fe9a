/*
 * Answers yes-or-no questions about a patient's admission and account, and loads or saves the
 * chart patient's extra information. Most checks run one query or stored procedure and turn the
 * presence of a row, or one of its fields, into the answer. Loading fills the shared transplant
 * and dialysis codes, builds the chart's caption step by step and then derives the display texts
 * from the codes. Saving sends those same shared codes back, so they must belong to the chart's
 * current admission when it is called.
 */
#include "core/modPatientChecks.h"

#include "core/Database.h"
#include "core/Globals.h"
#include "core/LookupHelpers.h"
#include "core/MsgBox.h"
#include "core/WindowServices.h"
#include "core/modGlobals.h"
#include "core/modRates.h"

namespace modGlobals {

using core::Db;
using core::lookup::IsOutPatientNumber;
using core::lookup::Trim;

namespace {

// The existence of a row is the whole answer; its columns are not read. Errors pass to the caller,
// which decides whether to trap them.
bool HasRow(const QString &statement, const QVariantList &values)
{
    return !Db().Open(statement, values).EOF_();
}

bool HasProcRow(const QString &procedure, const QVariantList &values)
{
    return !Db().OpenProc(procedure, values).EOF_();
}

// Tells whether the shared patient component holds this admission, ignoring case. A component with
// a blank number matches nothing, so a blank idNum is not mistaken for a loaded admission.
bool IsLoadedAdmission(const core::PatientAdmission *admission, const QString &idNum)
{
    if (!admission)
        return false;
    const QString loaded = Trim(admission->AdmissionNumber());
    return !loaded.isEmpty() && loaded.compare(Trim(idNum), Qt::CaseInsensitive) == 0;
}

// Out-patients and in-patients are kept in separate tables, and the number decides which one is
// read. A null date comes back as an invalid QDateTime, meaning not billed. An unknown admission
// throws, so that it is not taken for an open account.
QDateTime BillingDateOf(const QString &idNum)
{
    const QString id = Trim(idNum);
    core::Recordset rs = Db().Open(
        IsOutPatientNumber(id)
            ? QStringLiteral("SELECT billingdate FROM patient_data.tboutpatient WHERE idnum = ?")
            : QStringLiteral("SELECT billingdate FROM patient_data.tbpatient WHERE idnum = ?"),
        {id});
    if (rs.EOF_())
        throw core::DbError(QStringLiteral("Admission %1 was not found.").arg(id));
    const core::Field billed = rs.Fields(QStringLiteral("billingdate"));
    return billed.isNull() ? QDateTime() : billed.toDateTime();
}

} // namespace

bool IsAccountClosed(const QString &idNum)
{
    core::PatientAdmission *admission = core::CurrentAdmission();
    QDateTime billed;
    if (IsLoadedAdmission(admission, idNum)) {
        // The billing office may have closed the account since the admission was loaded.
        admission->Refresh();
        billed = admission->BillingDate();
    } else {
        billed = BillingDateOf(idNum);
    }
    // Both an invalid date and the zero date count as not billed, so the account is still open.
    if (!billed.isValid() || billed == core::ZeroDate())
        return false;
    core::MsgBox(QStringLiteral("The patient's account has already been closed. \r\n\r\n"
                                "If you have transactions to make, please notify the Billing staff"
                                " immediately for further instructions."),
                 core::vbExclamation, QStringLiteral("Notification"));
    return true;
}

bool IsDepartmentCleared(const QString &idNum, const QString &departmentCode)
{
    core::Recordset rs = Db().OpenProc(QStringLiteral("STATION..sp_Nurse_Check_ClearedDepartment"),
                                       {Trim(idNum), Trim(departmentCode)});
    if (rs.EOF_())
        return false;
    // A row alone is not enough: the department counts as cleared once the row's ClearDate is
    // filled.
    return !rs.text(QStringLiteral("ClearDate")).isEmpty();
}

// The answer is the opposite of the stored flag. A null flag is read as false and therefore means
// cash basis, while an admission without a row answers false.
bool IsOnCashBasis(const QString &idNum)
{
    core::Recordset rs = Db().Open(QStringLiteral("SELECT coalesce(okeydrav, false) AS okeydrav "
                                                  "FROM patient_data.tbpatient2 WHERE idnum = ?"),
                                   {Trim(idNum)});
    if (rs.EOF_())
        return false;
    return !rs.Fields(QStringLiteral("OkeyDRAV")).toBool();
}

bool HasMaintainedRoom(const QString &idNum)
{
    return HasProcRow(QStringLiteral("STATION..sp_Nurse_Check_Maintained_Room"), {Trim(idNum)});
}

bool HasPatientsOwnMedicines(const QString &idNum)
{
    core::Recordset rs = Db().Open(QStringLiteral("SELECT coalesce(patientsmed, false) AS patientsmed "
                                                  "FROM patient_data.tbpatient2 WHERE idnum = ?"),
                                   {Trim(idNum)});
    if (rs.EOF_())
        return false;
    return rs.Fields(QStringLiteral("PatientsMed")).toBool();
}

bool IsReceivableUpdate(const QString &idNum)
{
    core::Recordset rs = Db().OpenProc(QStringLiteral("PATIENT_DATA..sp_Check_Patient_For_ReceivableUpdate"),
                                       {Trim(idNum)});
    if (rs.EOF_())
        return false;
    return rs.Fields(QStringLiteral("IsReceivableUpdate")).toBool();
}

bool IsSeniorCitizen(const QString &idNum)
{
    return HasProcRow(QStringLiteral("Station..sp_Nurse_Check_Patient_IsSeniorCitizen"), {Trim(idNum)});
}

QString GetPatientMasterField(const QString &hospitalNumber, const QString &fieldName)
{
    QString statement;
    // The field name picks one of two fixed statements and never becomes part of the SQL itself.
    // Both name their column "field", so one read below serves either. The comparison is
    // case-sensitive: "sex" gives an empty string.
    if (fieldName == QLatin1String("SEX"))
        statement = QStringLiteral("SELECT sex AS field FROM patient_data.tbmaster WHERE hospnum = ?");
    else if (fieldName == QLatin1String("MIDDLENAME"))
        statement = QStringLiteral("SELECT middlename AS field FROM patient_data.tbmaster WHERE hospnum = ?");
    else
        return QString();
    core::Recordset rs = Db().Open(statement, {hospitalNumber});
    if (rs.EOF_())
        return QString();
    return rs.text(QStringLiteral("Field"));
}

// Reads the history table that fits the kind of admission. After an error the user sees the error
// box and the caller gets an empty string, the same result as for an admission without a history
// row.
QString GetPrecautions(const QString &idNum)
{
    try {
        const QString statement =
            IsOutPatientNumber(idNum)
                ? QStringLiteral("SELECT precautions FROM patient_data.tboutpatienthistory WHERE idnum = ?")
                : QStringLiteral("SELECT precautions FROM patient_data.tbpatienthistory WHERE idnum = ?");
        core::Recordset rs = Db().Open(statement, {Trim(idNum)});
        if (rs.EOF_())
            return QString();
        return rs.text(QStringLiteral("Precautions"));
    } catch (...) {
        modGlobals::ShowErrorMessage();
        return QString();
    }
}

bool HasOpenDischargeNotice(const QString &idNum)
{
    return HasRow(QStringLiteral("SELECT 1 FROM station.tbnursedischargenotice "
                                 "WHERE idnum = ? AND recordstatus IN ('F', 'P') LIMIT 1"),
                  {Trim(idNum)});
}

bool HasOpenTank(const QString &idNum)
{
    return HasRow(QStringLiteral("SELECT 1 FROM station.tbopenclosetank WHERE idnum = ? AND status = 1 LIMIT 1"),
                  {Trim(idNum)});
}

// Builds the text from the admission's two accounts. An account number equal to the hospital
// number means that the patient pays personally. A first account with company X and a second equal
// to the hospital number give "X/PERSONAL"; an empty second account adds nothing. Only the
// in-patient table is read, so an admission not found there gives an empty string.
QString GetAccountCompanies(const QString &idNum)
{
    QString result;
    // Each read on its own: a failing one is skipped and what is built so far stands.
    try {
        core::Recordset rs = Db().Open(QStringLiteral(
            "SELECT coalesce(p.hospnum, '') AS hospnum, coalesce(p.accountnum, '') AS accountnum, "
            "       coalesce(c.company, '') AS companyname "
            "FROM patient_data.tbpatient p LEFT JOIN build_file.tbcocompany c ON c.accountnum = p.accountnum "
            "WHERE p.idnum = ?"),
            {idNum});
        if (!rs.EOF_()) {
            if (rs.text(QStringLiteral("AccountNum")) == rs.text(QStringLiteral("HospNum")))
                result = QStringLiteral("PERSONAL");
            else
                result = rs.text(QStringLiteral("CompanyName"));
        }
    } catch (const core::DbError &) {
    }
    try {
        core::Recordset rs = Db().Open(QStringLiteral(
            "SELECT coalesce(p.hospnum, '') AS hospnum, coalesce(p.accountnumii, '') AS accountnumii, "
            "       coalesce(c.company, '') AS companyname "
            "FROM patient_data.tbpatient p LEFT JOIN build_file.tbcocompany c ON c.accountnum = p.accountnumii "
            "WHERE p.idnum = ?"),
            {idNum});
        if (!rs.EOF_()) {
            // A null second account arrives here as an empty string through coalesce, and the
            // blank test below keeps it from adding a lone slash.
            const QString second = rs.text(QStringLiteral("AccountNumII"));
            if (second == rs.text(QStringLiteral("HospNum")))
                result += QStringLiteral("/PERSONAL");
            else if (!Trim(second).isEmpty())
                result += QLatin1Char('/') + rs.text(QStringLiteral("CompanyName"));
        }
    } catch (const core::DbError &) {
    }
    return result;
}

// A company without a class is read as an empty class and answers false, as does an unknown
// account number.
bool IsCompanyClassS(const QString &accountNumber)
{
    return HasRow(QStringLiteral("SELECT 1 FROM build_file.tbcocompany "
                                 "WHERE accountnum = ? AND coalesce(class, '') = 'S' LIMIT 1"),
                  {Trim(accountNumber)});
}

// A null and an empty package ID both mean no package. A failed query also answers false and shows
// nothing, so false may also mean that the check could not be made.
bool HasPackage(const QString &idNum)
{
    try {
        return HasRow(QStringLiteral("SELECT 1 FROM patient_data.tbpatient2 "
                                     "WHERE idnum = ? AND packageid IS NOT NULL AND packageid <> '' LIMIT 1"),
                      {Trim(idNum)});
    } catch (...) {
        return false;
    }
}

// After an error the box is shown and the answer is false, so the caller goes on as if no transfer
// were pending.
bool HasPendingRoomTransfer(const QString &idNum)
{
    try {
        return HasRow(QStringLiteral("SELECT 1 FROM station.tbroomtransferrequest "
                                     "WHERE idnum = ? AND recordstatus = 'P' LIMIT 1"),
                      {idNum});
    } catch (...) {
        modGlobals::ShowErrorMessage();
        return false;
    }
}

bool HasUnpaidAssessments(const QString &idNum, const QString &departmentCode)
{
    try {
        // Any row returned by the procedure counts as an unpaid assessment; the contents of the
        // rows are not looked at.
        return Db().OpenProc(QStringLiteral("STATION..Check_UnpaidAssessments"), {idNum, departmentCode})
                   .RecordCount() > 0;
    } catch (...) {
        modGlobals::ShowErrorMessage();
        return false;
    }
}

// Needs a row for the admission in tbpatient2. The codes are stored first, the caption grows note
// by note, and the texts are set last. Database errors are not trapped here and reach the caller.
void LoadOtherInfo()
{
    core::ChartWindow *chart = core::Chart();
    const QString idNum = chart ? chart->AdmissionNumber() : QString();
    core::Recordset rs = Db().Open(QStringLiteral(
        "SELECT coalesce(a.transplantid, '0') AS transplantid, coalesce(a.dialysisid, '0') AS dialysisid, "
        "       coalesce(b.description, '') AS package, coalesce(a.vip, false) AS vip "
        "FROM patient_data.tbpatient2 a LEFT JOIN build_file.tbexecpackagecode b ON a.packageid = b.packageid "
        "WHERE a.idnum = ?"),
        {idNum});
    // Without a row nothing is touched: the codes, the texts and the caption keep what the
    // previous call left in them.
    if (rs.EOF_())
        return;
    core::TransplantCode = rs.text(QStringLiteral("transplantID"));
    core::DialysisCode = rs.text(QStringLiteral("dialysisID"));

    // Each note is written as soon as it is known, so an error part-way
    // leaves the notes before it in place.
    QString caption = chart ? chart->BaseCaption() : QString();
    // Keeps the text in the local caption as well as on the chart, because the next note is
    // appended to that local copy. Without a chart only the local copy changes.
    const auto show = [&](const QString &text) {
        caption = text;
        if (chart)
            chart->SetCaption(caption);
    };
    show(caption);
    const QString package = Trim(rs.text(QStringLiteral("Package")));
    // This note takes the place of the base caption; the notes that follow are added after it.
    if (!package.isEmpty())
        show(QStringLiteral(" Executive Package Type : ") + package);
    if (rs.Fields(QStringLiteral("VIP")).toBool())
        show(Trim(caption) + QString(10, QLatin1Char(' ')) + QStringLiteral("( Patient is Tag As VIP PATIENT )"));
    if (IsSeniorCitizen(idNum))
        show(Trim(caption) + QStringLiteral(" ( Patient is Senior Citizen )"));
    // An admission number ending in "B" is looked up with the kind "O", any other with "I".
    const QString admissionPackage =
        modGlobals::GetAdmissionPackage(idNum, Trim(idNum).endsWith(QLatin1Char('B')) ? QStringLiteral("O")
                                                                                      : QStringLiteral("I"));
    if (!Trim(admissionPackage).isEmpty())
        show(Trim(caption) + QStringLiteral("Executive Package Type : ") + admissionPackage);
    else
        show(Trim(caption));

    // Works from the two codes stored above, so it has to come after them.
    SetTransplantAndDialysisTexts();
}

void SetTransplantAndDialysisTexts()
{
    SetTransplantAndDialysisTexts(core::TransplantCode, core::DialysisCode);
}

// The two codes are handled independently: "1" and "2" give "Transplant" and "Post-Dialysis". An
// unknown transplant code does not stop the dialysis text from being set.
void SetTransplantAndDialysisTexts(const QString &transplantCode, const QString &dialysisCode)
{
    const QString transplant = Trim(transplantCode);
    if (transplant == QLatin1String("0"))
        core::TransplantText = QStringLiteral("Non_Transplant");
    else if (transplant == QLatin1String("1"))
        core::TransplantText = QStringLiteral("Transplant");
    const QString dialysis = Trim(dialysisCode);
    if (dialysis == QLatin1String("0"))
        core::DialysisText = QStringLiteral("None");
    else if (dialysis == QLatin1String("1"))
        core::DialysisText = QStringLiteral("Pre-Dialysis");
    else if (dialysis == QLatin1String("2"))
        core::DialysisText = QStringLiteral("Post-Dialysis");
}

// Sends the shared codes as they stand, without checking whose they are. Load the admission's
// information, or set both codes, before calling this. The display texts are not saved, since they
// follow from the codes.
void SaveOtherInfo()
{
    core::ChartWindow *chart = core::Chart();
    Db().ExecProc(QStringLiteral("STATION..sp_Nurse_Update_OtherInfo"),
                  {chart ? chart->AdmissionNumber() : QString(), core::TransplantCode, core::DialysisCode,
                   QStringLiteral("I")});
}

} // namespace modGlobals
