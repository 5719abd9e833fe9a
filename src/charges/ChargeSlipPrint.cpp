#include "charges/ChargeSlipPrint.h"

#include "charges/chargesavedata.h"
#include "charges/frmCharge.h"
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
    const int answer = core::MsgBox(question, core::vbYesNo | core::vbInformation | core::vbDefaultButton2,
                                    QStringLiteral("Confirmation"));
    return answer == core::vbYes ? kPreprintedSlip : kBlankSlip;
}

// Values 1 to 7, 10 and 11: the same at posting and at reprint.
QVariantList HeaderValues(const frmCharge &w, const QString &chargeSlip, const QString &when)
{
    return {chargeSlip,
            w.txtPatient->text(),
            w.txtPno->text(),
            TrimBlanks(w.txtAge->text()) + QStringLiteral(" / ") + TrimBlanks(w.txtSex->text()),
            core::ChartMembership,
            core::CurrentCompany,
            w.txtRoom->text(),
            w.txtId->text(),
            when,
            when,
            w.txtDoctor2->text(),
            core::ChartAdmissionType};
}

void Show(const QString &templateName, const QVariantList &values, const QString &caption)
{
    modGlobals::OpenReport(QCoreApplication::applicationDirPath() + templateName, values);
    modGlobals::ShowReport(false, caption, false, false);
}

} // namespace

QVariantList PostingSlipValues(const frmCharge &window, const QString &chargeSlip, const QDateTime &posted)
{
    QVariantList v = HeaderValues(window, chargeSlip, legacy::FormatDate(posted, kDateTime));
    v << core::ValidatedUserName
      << QStringLiteral("(") + TrimBlanks(core::ValidatedUserID) + QStringLiteral(") ") + core::ValidatedUserName
      << core::ValidatedUserName << QStringLiteral("ORIGINAL COPY");
    return v;
}

void PrintChargeSlip(const frmCharge &window, const QString &chargeSlip, const QDateTime &posted)
{
    const QString templateName =
        ChooseTemplate(QStringLiteral("Print Charge Slip! [YES] Preprinted Form [NO] Blank Paper"));
    Show(templateName, PostingSlipValues(window, chargeSlip, posted), QStringLiteral("Print ChargeSlip"));
}

void ReprintChargeSlip(const frmCharge &window, int listRow)
{
    if (!modSettings::IsPrintChargeSlip)
        return;
    const ui::FlexGrid *list = window.MSHFlexList;
    const QString chargeSlip = TrimBlanks(list->TextMatrix(listRow, 6));
    data::ReprintChargeSlip(chargeSlip);
    const QString templateName =
        ChooseTemplate(QStringLiteral("Reprint Charge Slip! [YES] Preprinted Form [NO] Blank Paper"));
    // The posting's own date and time, in the slip's form.
    const QString postedText = TrimBlanks(list->TextMatrix(listRow, 7));
    const QDateTime posted = QDateTime::fromString(postedText, QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
    const QString when = posted.isValid() ? legacy::FormatDate(posted, kDateTime) : postedText;
    const QString poster = TrimBlanks(list->TextMatrix(listRow, 10));
    QVariantList v = HeaderValues(window, chargeSlip, when);
    v << core::SessionUser().EmployeeName
      << QStringLiteral("(") + TrimBlanks(list->TextMatrix(listRow, 8)) + QStringLiteral(") ") + poster << poster
      << QStringLiteral("REPRINTED COPY");
    Show(templateName, v, QStringLiteral("Reprint ChargeSlip"));
}

} // namespace charges
