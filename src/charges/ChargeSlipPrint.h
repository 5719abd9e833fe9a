#pragma once
// The printed charge slip of the windows on the Post Charges frame: the
// template (the preprinted form or blank paper), its sixteen values and the
// viewer, at posting and as a reprint from the list of posted charges. Both
// templates read this connection's print lines (STATION..tbNURChargePrint).
// The patient's membership, company and admission type, the reprint's
// refusal and the posting's template follow the window's layout.
//
// Errors (the procedure, the template, the report engine) reach the caller.

#include <QDateTime>
#include <QString>
#include <QVariantList>

namespace charges {

class ChargeEntryWindow;

inline const QString kPreprintedSlip = QStringLiteral("\\Reports\\Charge_Slip_New.RPT");
inline const QString kBlankSlip = QStringLiteral("\\Reports\\Charge_Slip_BlankForm.RPT");

// A date and time of the list of posted charges in the form
// "mm/dd/yyyy hh:mm:ss AM/PM"; a text that is no date stays as it is.
QString ListDateText(const QString &cell);

// The sixteen values of a slip printed at posting: the header boxes, the
// layout's patient values, the posting time and the validated user.
QVariantList PostingSlipValues(const ChargeEntryWindow &window, const QString &chargeSlip, const QDateTime &posted);

// Shows the slip just posted in the report viewer ("Print ChargeSlip").
void PrintChargeSlip(const ChargeEntryWindow &window, const QString &chargeSlip, const QDateTime &posted);

// cmdOption(0): the slip of the list line again, as "REPRINTED COPY", with the
// posting's time; on the preprinted form the signed-on user, on blank paper
// the posting user.
void ReprintChargeSlip(const ChargeEntryWindow &window, int listRow);

} // namespace charges
