#pragma once
// The look-ups of the insurer's (PhilHealth) case-rate tables that the
// discharge order with case rates makes for each diagnosis and procedure,
// and four small utilities of that window.
//
// Each look-up runs one statement on the shared connection (two for
// GetProcedurePackageName), reads only the first row and keeps nothing, so a
// window may call it for every grid row. Codes go to the server as they are
// given (bound, never trimmed): only the sub-description code is trimmed.
// A code that matches nothing answers "" or False; a database error is not
// trapped and reaches the caller as core::DbError.
//
// The look-ups marked (U) answer in capitals unless the program parameter
// DisableAutoUCaseHBPS is set; the others never change case.

#include <QString>

namespace ui {
class FlexGrid;
}

namespace modGlobals {

// The package of an ICD-10 code, whatever the status of its case-rate row.
QString GetCaseRatePackageByICD(const QString &icdCode);
// True when the hospital's ICD-10 list has the code, or else the case-rate
// table has it as an active row.
bool IsValidICDCode(const QString &code);
// True when the package may be claimed as second case rate.
bool AllowsSecondCaseRate(const QString &packageID);
// (U) The package's name.
QString GetPackageName(const QString &packageID);
// (U) The case-rate table's description of an ICD-10 code.
QString GetCaseRateICDDescription(const QString &icdCode);
// (U) The hospital's ICD-10 list's description of a code.
QString GetICDDescription(const QString &icdCode);
// (U) An RVS code's description: the case-rate procedure's own description
// when it has one, else the RVS list's. "" for a code not on the RVS list.
QString GetRVSDescription(const QString &rvsCode);
// The unit of an RVS code, as stored.
QString GetRVSUnit(const QString &rvsCode);
// The package of a case-rate procedure.
QString GetPackageIDByRVS(const QString &rvsCode);
// (U) The name of a case-rate procedure's package (two statements).
QString GetProcedurePackageName(const QString &rvsCode);

// The hospital's and the doctors' shares of a package for the first (1) or
// second (2) case rate, as plain decimal text ("3500", "1234.5"); "" for a
// package without a row. The first case rate, and the second of a package
// not paid at half, give Amount - PF and PF; the second of a package with
// CaseRatePercentage 50 gives its amount times HCIPercentage and
// PFPercentage. A missing amount or PF counts 0, a missing percentage 100.
QString GetCaseRateAmount(const QString &packageID, qint16 caseRateOrder);
QString GetCaseRatePF(const QString &packageID, qint16 caseRateOrder);

// (U) The descriptions saved with the admission's case-rate discharge order.
QString GetSavedICDDescription(const QString &icdCode, const QString &idNum);
QString GetSavedRVSDescription(const QString &rvsCode, const QString &idNum);
// True when the admission has an actual claim.
bool HasActualClaim(const QString &idNum);

// The total of a fee grid's amount column (column 2 of rows 1 to Rows() - 1,
// thousands separators ignored, a cell that is not a number counting 0),
// rounded to a whole number, halves to even, after each row. A total beyond
// 32 bits raises legacy::ValueError "Overflow".
qint32 SumGridColumn2(const ui::FlexGrid &grid);
// The amount column's key filter: backspace, the digits, 0 and negative
// codes pass; any other key becomes 0 (swallowed).
void FilterDigitKey(qint16 &keyAscii);
// Shows the text in the message window, modally, until OK.
void ShowCustomMessage(const QString &text);

// Fills the final-diagnosis description dialog's list with the insurer's
// sub-descriptions of the (trimmed) code, in their order; without any, with
// the parts of the fallback text split at ";" (trimmed), except that mode 34
// leaves a fallback without ";" out and the list with its heading and one
// empty row. True when the list offers a choice: sub-descriptions were
// found or the fallback has two parts or more.
bool LoadPhilHealthSubDescriptions(const QString &fallback, const QString &code, qint16 mode, ui::FlexGrid &list);

} // namespace modGlobals
