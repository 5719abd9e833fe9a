/*
 * Turns database rows of laboratory exams into a printed request form. DescribeLabForm reads the
 * rows under the column names of a variant and fills a LabForm; BuildLabRequestForm then stores
 * its lines with SaveLabFormLines and opens the report with ShowLabForm. The header, the hospital
 * settings and the current patient of components::PatientSearch supply what the rows do not hold.
 * Standard exceptions while saving or showing end in a message and a false result.
 */
#include "requests/LabFormBuilder.h"

#include "components/clsPatientSearch.h"
#include "core/Globals.h"
#include "core/LegacyValues.h"
#include "core/Trim.h"
#include "core/modGlobals.h"
#include "core/modPatientChecks.h"
#include "core/modSettings.h"
#include "reports/modReports.h"

#include <QCoreApplication>
#include <QDateTime>

using core::TrimBlanks;

namespace requests {

const LabFormVariant &PrintConfirmationVariant()
{
    // The values follow the field order of LabFormVariant: four column names, priorityAsWord,
    // reprint, doctorColumn. Here doctorColumn is empty, so the doctor's name comes from the
    // header.
    static const LabFormVariant v{QStringLiteral("Specimen"), QStringLiteral("Section"), QStringLiteral("NURSE"),
                                  QStringLiteral("CHARGE DATE"), true, false, QString()};
    return v;
}

const LabFormVariant &ReprintVariant()
{
    static const LabFormVariant v{QStringLiteral("SpecimenID"), QStringLiteral("SectionID"),
                                  QStringLiteral("ProcessBy"), QStringLiteral("Requestdate"),
                                  false, true, QStringLiteral("RequestingDoctor")};
    return v;
}

QString LabFormDateText(const QVariant &when)
{
    // A null or unreadable date gives empty text instead of an error.
    const QDateTime t = when.toDateTime();
    return t.isValid() ? legacy::FormatDate(t, QStringLiteral("mm/dd/yyyy hh:mm:ss AM/PM")) : QString();
}

void SetFormTransplantAndDialysis(const QString &transplant, const QString &dialysis)
{
    modGlobals::SetTransplantAndDialysisTexts(transplant, dialysis);
}

bool DescribeLabForm(const LabFormVariant &variant, core::Recordset rows, const LabFormHeader &header, LabForm &form)
{
    rows.MoveFirst();
    if (rows.EOF_())
        return false;
    // The form is STAT when any of its exams is; otherwise the first row's Type.
    const QString firstType = rows.text(QStringLiteral("Type"));
    // The rows are scanned to the end first because one STAT exam sets the priority of the whole
    // form. With Types N and Y, each line gets STAT when the variant wants words and Y otherwise;
    // with no Y, each line gets ROUTINE or the first row's Type.
    bool anyStat = false;
    for (rows.MoveFirst(); !rows.EOF_(); rows.MoveNext())
        anyStat = anyStat || TrimBlanks(rows.text(QStringLiteral("Type"))) == QLatin1String("Y");
    const bool stat = anyStat;
    QString priority;
    if (variant.priorityAsWord)
        priority = stat ? QStringLiteral("STAT") : QStringLiteral("ROUTINE");
    else
        priority = stat ? QStringLiteral("Y") : firstType;

    rows.MoveFirst();
    // Must run before the report values are collected, which read core::TransplantText and
    // core::DialysisText.
    SetFormTransplantAndDialysis(rows.text(QStringLiteral("TRANSPLANT")), rows.text(QStringLiteral("DIALYSIS")));
    const QString doctorName =
        variant.doctorColumn.isEmpty() ? header.doctorName : rows.text(variant.doctorColumn);

    // Clears everything in the form, afterLine included, so a caller must set that callback after
    // this call.
    form = LabForm{};
    form.userID = header.userID;
    if (components::PatientSearch) {
        // The patient master holds no account; the admission's is the same patient's.
        form.accountNum = TrimBlanks(components::PatientSearch->Admission().Account.AccountNumber);
        form.doctorCode = components::PatientSearch->Admission().AttendingDoctor1.Code;
    }
    // Ends up holding the section of the last row, which becomes report value 18.
    QString section;
    for (; !rows.EOF_(); rows.MoveNext()) {
        section = rows.text(variant.sectionColumn);
        form.lines.append({rows.text(QStringLiteral("Code")), rows.text(variant.specimenColumn), section,
                           rows.text(variant.nurseColumn), priority, rows.text(QStringLiteral("RequestNum")),
                           LabFormDateText(rows.value(variant.dateColumn))});
    }
    const QString accommodation = components::PatientSearch
                                      ? components::PatientSearch->Admission().Room.Accomodation.Description
                                      : QString();
    // The template takes these by position: the doctor is value 15 and the section value 18, so an
    // insertion would shift those after it. A reprint adds a nineteenth.
    form.reportValues = {modSettings::HospitalAddress,
                         modSettings::HospitalPhone,
                         header.hospitalNum,
                         header.idNum,
                         header.patientName,
                         header.age,
                         header.sex,
                         header.room,
                         accommodation,
                         TrimBlanks(header.reference),
                         QString(),
                         stat ? QStringLiteral("STAT") : QStringLiteral("ROUTINE"),
                         core::TransplantText,
                         core::DialysisText,
                         doctorName,
                         QStringLiteral("In-Patient"),
                         header.userID,
                         section};
    if (variant.reprint)
        form.reportValues.append(QStringLiteral("D"));
    form.caption = QStringLiteral("REPRINT LABORATORY REQUEST FORM");
    form.modalViewer = variant.reprint;
    return true;
}

void SaveLabFormLines(const LabForm &form)
{
    core::Connection &db = core::Db();
    core::Transaction tx(db);
    // The clean-up belongs to the transaction, so if a line or afterLine throws, the rollback also
    // brings back the user's earlier lines.
    db.ExecProc(QStringLiteral("LABORATORY..Lab_CleanUp_tbLabRequestForm"), {form.userID});
    for (const LabFormLine &line : form.lines) {
        db.ExecProc(QStringLiteral("LABORATORY..Lab_SaveRequestForm"),
                    {QStringLiteral("NS"), line.exam, line.specimen, form.userID, line.section, line.nurse,
                     line.priority, form.accountNum, line.requestNum, form.doctorCode, line.date, form.userID});
        if (form.afterLine)
            form.afterLine(line);
    }
    tx.commit();
}

bool ShowLabForm(const LabForm &form)
{
    try {
        modGlobals::OpenReport(QCoreApplication::applicationDirPath() + QStringLiteral("\\Reports\\LabRequestForm.RPT"),
                               form.reportValues);
        // modalViewer goes in as ShowReport's medicationSheet flag, so a reprint waits here until
        // its viewer is closed.
        modGlobals::ShowReport(false, form.caption, false, form.modalViewer);
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
        return false;
    }
    return true;
}

bool BuildLabRequestForm(const LabForm &form)
{
    try {
        SaveLabFormLines(form);
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
        return false;
    }
    // The lines are already committed here, so a false result from the report does not mean that
    // nothing was saved.
    return ShowLabForm(form);
}

} // namespace requests
