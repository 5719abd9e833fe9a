/*
 * Checks that a patient's account can still take requests, gathers the requesting doctor and a
 * validated user, and stores the request lines. A window calls RequestsAccepted, then
 * RequesterConfirmed, then SaveRequestLines, and goes on only after true. The steps share no
 * object: the doctor, the user, the supervisor and the station travel in the core globals, and the
 * patient is read from the chart's header where needed. RequestSaveStyle supplies the department
 * and the wording.
 */
#include "medication/RequestSave.h"

#include "chart/ordersdata.h"
#include "core/Database.h"
#include "core/ChartOrders.h"
#include "core/Globals.h"
#include "core/LegacyValues.h"
#include "core/MsgBox.h"
#include "core/Trim.h"
#include "core/WindowServices.h"
#include "core/modGlobals.h"
#include "core/modPatientChecks.h"
#include "core/modSettings.h"
#include "corewindows/ValidationLoop.h"
#include "medication/RequestEntry.h"
#include "medication/RequestForm.h"
#include "requests/frmRequestingDoctor.h"

#include <QDebug>

namespace medication {

using core::TrimBlanks;

namespace {

QString header(const QString &box) { return ChartHeaderText(box); }

QString admissionNumber() { return ChartAdmissionNumber(); }

// Fills the form from the chart header and the validated user. It catches its own print errors
// because SaveRequestLines calls it outside its try block: an error let out here would hide that
// the requests are already committed, and the true result would not reach the window.
void printRequestForm(const RequestSaveStyle &style)
{
    RequestFormValues values;
    values.copyLabel = QStringLiteral("ORIGINAL COPY");
    values.patientName = header(QStringLiteral("txtPatient"));
    values.hospitalNumber = header(QStringLiteral("txtPno"));
    values.ageSex = header(QStringLiteral("txtAge")) + QLatin1Char('/') + header(QStringLiteral("txtSex"));
    values.account = header(QStringLiteral("txtPxAccount"));
    values.room = header(QStringLiteral("txtRoom"));
    values.userName = core::ValidatedUserName;
    values.departmentId = style.departmentId;
    values.admissionNumber = admissionNumber();
    values.userId = core::ValidatedUserID;
    values.byKey = false;
    try {
        PrintRequestForm(values, style.formCaption);
    } catch (const std::exception &e) {
        if (style.printFailed)
            style.printFailed(e);
        else
            modGlobals::ShowErrorMessage(e);
    }
}

} // namespace

bool RequestsAccepted(const RequestSaveStyle &style)
{
    // Read once, so the three tests below concern the same admission.
    const QString idNum = admissionNumber();
    if (modGlobals::IsAccountClosed(idNum))
        return false;
    if (modGlobals::IsDepartmentCleared(idNum, style.departmentId)) {
        core::MsgBox(QStringLiteral("Patient is already cleared by (%1 Department). If you have requests to make, "
                                    "notify the Billing staff immediately for further instructions.")
                         .arg(style.departmentName),
                     core::vbInformation, QStringLiteral("Notification"));
        return false;
    }
    if (modSettings::NoRequestingAfterFinalNotice && modGlobals::HasOpenDischargeNotice(idNum)) {
        core::MsgBox(QStringLiteral("Final discharge order was already sent for ") + header(QStringLiteral("txtPatient")) +
                         QStringLiteral("."),
                     core::vbCritical, QStringLiteral("Notification"));
        return false;
    }
    return true;
}

bool RequesterConfirmed(QWidget *parent, const RequestSaveStyle &style)
{
    {
        // The block destroys the dialog before the validation question appears. Its exec result is
        // not looked at: the return value rests on the validation loop alone.
        frmRequestingDoctor doctor(parent);
        doctor.exec();
    }
    return corewindows::ValidateUserLoop(style.validationQuestion, 0, core::vbInformation);
}

void ReportSaveError(const RequestSaveStyle &style, const std::exception &error)
{
    core::MsgBox(style.errorText + QString::fromUtf8(error.what()), style.errorStyle, style.errorTitle);
}

bool SaveRequestLines(const RequestSaveStyle &style, const QVector<RequestLine> &lines,
                      const RequestLineStep &afterLogBook)
{
    // A bypass record only for a save under the STAT bypass that a supervisor
    // approved; a supervisor left from an earlier approval files none.
    const QString supervisor = core::IsStatBypass ? TrimBlanks(core::SupervisorUserID) : QString();
    try {
        // Called ahead of the loop, with the date formatted once, so all lines of one save carry
        // the same request date.
        modGlobals::GetServerDate();
        const QString requestDate = legacy::FormatDate(core::ServerDate, QStringLiteral("mm/dd/yyyy hh:mm:ss AM/PM"));
        const QString hospitalNumber = header(QStringLiteral("txtPno"));
        const QString idNum = admissionNumber();
        // Commit is reached only after the last line. An exception in the loop, from the log book,
        // the window's step or the bypass record, leaves this scope first, and no line is kept.
        core::Transaction transaction(core::Db());
        for (const RequestLine &line : lines) {
            const QString requestNum = chart::data::AppendNurseLogBook({
                hospitalNumber,
                idNum,
                core::PatientTypeCode,
                line.code,
                line.amount,
                line.quantity,
                line.dosage,
                QStringLiteral(" "),
                requestDate,
                style.departmentId,
                core::RequestingDoctorCode,
                QStringLiteral(" "),
                core::ValidatedUserID,
                line.remarks,
                line.description,
                core::StationCode,
                line.stat,
                line.flag,
                QStringLiteral("0"),
                QStringLiteral("0"),
                QStringLiteral("0"),
                0,
                core::RequestingDoctorName,
            });
            // Runs between the two writes because it needs the request number the log book has
            // just returned.
            if (afterLogBook)
                afterLogBook(line, requestNum);
            // The bypass record takes trimmed values, with amount and quantity turned into money
            // text; the log-book row above takes the cells as they stand.
            if (!supervisor.isEmpty())
                chart::data::AppendBillAdjustInfo({
                    TrimBlanks(idNum),
                    style.departmentId,
                    TrimBlanks(line.code),
                    legacy::ValMoney(TrimBlanks(line.amount)).toSqlText(),
                    supervisor,
                    legacy::ValMoney(TrimBlanks(line.quantity)).toSqlText(),
                    TrimBlanks(requestNum),
                    TrimBlanks(core::ValidationRemark) +
                        QStringLiteral(" Note: By pass Cash Basis Condition For STAT Request."),
                });
        }
        transaction.commit();
    } catch (const std::exception &e) {
        qDebug().noquote() << style.logSource << e.what();
        ReportSaveError(style, e);
        // The supervisor and the remark are still set here, so a second try at the same save files
        // its bypass records again.
        return false;
    }
    // The approval was for this save alone.
    if (!supervisor.isEmpty()) {
        core::SupervisorUserID.clear();
        core::ValidationRemark.clear();
    }
    if (modSettings::PrintPHCSRequest)
        printRequestForm(style);
    return true;
}

} // namespace medication
