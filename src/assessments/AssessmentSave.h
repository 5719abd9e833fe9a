#pragma once
// The save of an assessment window's grid under one "NU" number, its slip,
// and the list of the admission's assessments with reprint and revocation,
// shared by the clinical and the cash assessment: each window passes its own
// texts and values. Every check runs before the first write; the number is
// taken (and committed) alone, then one transaction writes the lines, their
// oxygen readings and the slip's print lines.

#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>

namespace assessments {

class AssessmentWindow;

// Entry grid columns an assessment line is read from.
struct AssessmentColumns {
    int dept = 1;
    int item = 2;
    int description = 3;
    int quantity = 4;
    int amount = 6;
    int oxygenFlag = 11;
    int initialReading = 12;
    int lastReading = 13;
    int tank = 14;
    int specimen = 15;   // -1: the window keeps none
    int remarks = 16;    // -1: the window keeps none
};

struct AssessmentSaveStyle {
    // A grid whose only row has no department.
    QString blankText;
    // Every description blank; empty: blankText.
    QString blankDataText;
    QString noCompleteText;
    // The question after the checks (none when empty), Yes and No.
    QString confirmQuestion;
    QString confirmTitle;
    QString validationQuestion;
    QString validationTitle = QStringLiteral("Confirmation");
    QString slipCaption;
    QString slipFailedText;
    bool askRequestingDoctor = false;
    // The requesting doctor's code and name are sent as far as the entry
    // procedure takes them (its parameters counted once per save), the name
    // only where the dialog was asked for; else always, with remarks and specimen.
    bool doctorByParameterCount = false;
    // The cash assessment's long number format.
    bool allowLongFormat = false;
    bool medicationSheetViewer = true;
    // The slip's remark joins the lines' remarks; else it is empty.
    bool slipRemark = true;
    QString errorSource;
    AssessmentColumns columns;
};

// The clinical and the cash assessment's texts and values.
AssessmentSaveStyle ClinicalSaveStyle();
AssessmentSaveStyle CashSaveStyle();

// What the save needs of its window.
struct AssessmentSaveWindow {
    AssessmentWindow *frame = nullptr;
    std::function<bool(int row)> completeRow;
    // After a save: the window's load (empty grid, counters, settings).
    std::function<void()> reload;
};

// The slip remark of lines given as (department, remarks): "FOR LB: fasting, FOR XR: ".
QString JoinSlipRemark(const QList<QPair<QString, QString>> &lines);

// Save: false when refused, given up or failed (the grid then keeps its
// rows); true once the lines are committed.
bool SaveAssessment(const AssessmentSaveWindow &window, const AssessmentSaveStyle &style);

// Shows an assessment's slip from this connection's print lines with its 17
// values (the header boxes, the chart's values, the validated user). Errors
// reach the caller.
void PrintAssessmentSlip(const AssessmentWindow &frame, const QString &number, const QString &when,
                         const QString &remark, const QString &copyLabel, const QString &caption,
                         bool medicationSheetViewer);

// The list of the admission's assessments: the texts and values of a window.
struct AssessmentListStyle {
    // The status procedure: with the admission, and the prefix where it takes one.
    QString statusQuery = QStringLiteral("SELECT * FROM station.sp_nurse_clinical_assessmentstatus(?, ?)");
    bool statusTakesPrefix = true;
    int listColumns = 13;
    // Statuses compared upper-cased (else as they stand), after trimming.
    bool statusUpperCased = false;
    QString prefix = QStringLiteral("NU");
    QString processedStatus = QStringLiteral("Given");
    QString revokedStatus = QStringLiteral("REVOKED");
    QString reprintRevokedText;
    QString reprintQuestion;
    QString reprintCaption;
    QString revokeProcessedText;
    QString revokeRevokedText;
    QString revokeQuestion;   // followed by list column 5 and "?"; none when empty
    QString revokeValidationQuestion;
    int revokeValidationIcon = 64;   // vbInformation
    QString revokeNoRightText;
    bool medicationSheetViewer = true;
    // The reprinted slip's remark joins the lines' remarks; else it is empty.
    bool slipRemark = true;
};

AssessmentListStyle ClinicalListStyle();
AssessmentListStyle CashListStyle();

// The list bound to the admission's lines; "No Assessment Entered" and a
// disabled list without any.
void LoadAssessments(AssessmentWindow &frame, const AssessmentListStyle &style);
// A click on the list: Reprint where slips are printed, Revoke.
void ListClicked(AssessmentWindow &frame);
// The slip of the list's current row again, as "REPRINTED COPY".
void ReprintAssessment(AssessmentWindow &frame, const AssessmentListStyle &style);
// Revokes the list's current row; the list is reloaded after.
void RevokeAssessment(AssessmentWindow &frame, const AssessmentListStyle &style);

} // namespace assessments
