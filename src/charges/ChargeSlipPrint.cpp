/*
 * Fills the charge slip report and shows it, for a new posting and for a reprint from the list of
 * posted lines. Both build the same twelve header values from the window and append four closing
 * ones that name the users and the kind of copy. The report takes its values by position, so both
 * must keep one order. The slip's print lines have to be rebuilt before the report opens: the save
 * does it in its transaction, the reprint here.
 */
#include "charges/ChargeSlipPrint.h"

#include "charges/chargesavedata.h"
#include "charges/ChargeEntryWindow.h"
#include "core/Globals.h"
#include "core/LegacyValues.h"
#include "core/MsgBox.h"
#include "core/SessionUserInfo.h"
#include "core/Trim.h"
#include "core/WindowServices.h"
#include "core/modSettings.h"
#include "reports/modReports.h"

#include <QCoreApplication>
#include <QLineEdit>

using core::TrimBlanks;

namespace charges {

namespace {

const QString kDateTime = QStringLiteral("mm/dd/yyyy hh:mm:ss AM/PM");

// Blank paper without a question where the site has no preprinted forms.
QString ChooseTemplate(const QString &question)
{
    if (modSettings::DRAVNoPreprinted)
        return kBlankSlip;
    // The second button is the default, so Enter alone chooses blank paper; only a Yes takes the
    // preprinted form.
    const int answer = core::MsgBox(question, core::vbYesNo | core::vbInformation | core::vbDefaultButton2,
                                    QStringLiteral("Confirmation"));
    return answer == core::vbYes ? kPreprintedSlip : kBlankSlip;
}

// Values 1 to 7, 10 and 11: the same at posting and at reprint.
QString Value(const QString *global) { return global ? *global : QString(); }

// Counted from 0, these are values 0 to 11; the callers append 12 to 15. The date fills both 8 and
// 9.
QVariantList HeaderValues(const ChargeEntryWindow &w, const QString &chargeSlip, const QString &when)
{
    const SlipValues &s = w.Layout().slip;
    return {chargeSlip,
            w.txtPatient->text(),
            w.txtPno->text(),
            TrimBlanks(w.txtAge->text()) + QStringLiteral(" / ") + TrimBlanks(w.txtSex->text()),
            Value(s.membership),
            Value(s.company),
            w.txtRoom->text(),
            w.txtId->text(),
            when,
            when,
            w.txtDoctor2->text(),
            Value(s.admissionType)};
}

void Show(const QString &templateName, const QVariantList &values, const QString &caption)
{
    // The path is joined without a separator, so the template name has to begin with one.
    modGlobals::OpenReport(QCoreApplication::applicationDirPath() + templateName, values);
    modGlobals::ShowReport(false, caption, false, false);
}

} // namespace

// Turns a list cell such as "03/05/2024 02:15:30 PM" into the slip's date form. A text that does
// not match, for example a date without a time, comes back trimmed but otherwise unchanged. The
// revocation uses it too.
QString ListDateText(const QString &cell)
{
    const QString text = TrimBlanks(cell);
    const QDateTime when = QDateTime::fromString(text, QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
    return when.isValid() ? legacy::FormatDate(when, kDateTime) : text;
}

QVariantList PostingSlipValues(const ChargeEntryWindow &window, const QString &chargeSlip, const QDateTime &posted)
{
    QVariantList v = HeaderValues(window, chargeSlip, legacy::FormatDate(posted, kDateTime));
    v << core::ValidatedUserName
      << QStringLiteral("(") + TrimBlanks(core::ValidatedUserID) + QStringLiteral(") ") + core::ValidatedUserName
      << core::ValidatedUserName << QStringLiteral("ORIGINAL COPY");
    return v;
}

void PrintChargeSlip(const ChargeEntryWindow &window, const QString &chargeSlip, const QDateTime &posted)
{
    // A layout that is always preprinted skips ChooseTemplate altogether, and with it the site's
    // setting for blank paper.
    const QString templateName =
        window.Layout().posting.slipAlwaysPreprinted
            ? kPreprintedSlip
            : ChooseTemplate(QStringLiteral("Print Charge Slip! [YES] Preprinted Form [NO] Blank Paper"));
    Show(templateName, PostingSlipValues(window, chargeSlip, posted), QStringLiteral("Print ChargeSlip"));
}

void ReprintChargeSlip(const ChargeEntryWindow &window, int listRow)
{
    const SlipValues &s = window.Layout().slip;
    if (!modSettings::IsPrintChargeSlip) {
        if (!s.reprintRefusal.isEmpty())
            core::MsgBox(s.reprintRefusal, core::vbInformation, QStringLiteral("Notification"));
        return;
    }
    const ui::FlexGrid *list = window.MSHFlexList;
    const QString chargeSlip = TrimBlanks(list->TextMatrix(listRow, 6));
    // Done before the question and the report, so the slip shows the lines as they are posted now.
    data::ReprintChargeSlip(chargeSlip);
    const QString templateName =
        ChooseTemplate(QStringLiteral("Reprint Charge Slip! [YES] Preprinted Form [NO] Blank Paper"));
    // The posting's own date and time, in the slip's form.
    const QString when = ListDateText(list->TextMatrix(listRow, 7));
    QString posterCode = TrimBlanks(list->TextMatrix(listRow, 8));
    QString poster = TrimBlanks(list->TextMatrix(listRow, 10));
    const core::SessionUserInfo signer = core::SessionUser();
    if (s.preprintedReprintNamesSigner && templateName == kPreprintedSlip) {
        posterCode = TrimBlanks(signer.EmployeeCode);
        poster = signer.EmployeeName;
    }
    QVariantList v = HeaderValues(window, chargeSlip, when);
    // Value 12 is the user who reprints, 13 and 14 the one who posted: code 0123 gives "(0123) "
    // followed by the name.
    v << signer.EmployeeName << QStringLiteral("(") + posterCode + QStringLiteral(") ") + poster << poster
      << QStringLiteral("REPRINTED COPY");
    Show(templateName, v, QStringLiteral("Reprint ChargeSlip"));
}

} // namespace charges
