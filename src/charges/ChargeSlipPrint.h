#pragma once
// The printed charge slip of the Post Charges window: the template (the
// preprinted form or blank paper), its sixteen values and the viewer, at
// posting and as a reprint from the list of posted charges. Both templates
// read this connection's print lines (STATION..tbNURChargePrint).
//
// Errors (the procedure, the template, the report engine) reach the caller.

#include <QDateTime>
#include <QString>
#include <QVariantList>

class frmCharge;

namespace charges {

inline const QString kPreprintedSlip = QStringLiteral("\\Reports\\Charge_Slip_New.RPT");
inline const QString kBlankSlip = QStringLiteral("\\Reports\\Charge_Slip_BlankForm.RPT");

// The sixteen values of a slip printed at posting: the header boxes, the
// chart's shared values, the posting time and the validated user.
QVariantList PostingSlipValues(const frmCharge &window, const QString &chargeSlip, const QDateTime &posted);

// Shows the slip just posted in the report viewer ("Print ChargeSlip").
void PrintChargeSlip(const frmCharge &window, const QString &chargeSlip, const QDateTime &posted);

// cmdOption(0): the slip of the list line again, as "REPRINTED COPY", with the
// posting's time and poster; the signed-on user as the one who prints.
void ReprintChargeSlip(const frmCharge &window, int listRow);

} // namespace charges
