#pragma once
// The clinical assessment's look-up of a line whose department keeps no
// stock: a doctor's fee, an other-revenue service of the department's
// section, an examination of one of the eight diagnostic departments, or a
// pharmacy or central-supply item without location. Every line but a
// doctor's fee then takes quantity 1, its remarks (and a laboratory exam's
// specimen) from the remarks dialog, its fix-rate flag, and the zero-amount
// rule of the window's rules.

#include "charges/ChargeEntry.h"
#include "core/Money.h"
#include "ui/EntryPolicy.h"

#include <QString>

namespace assessments {

// The service step of the clinical rules (charges::ChargeRules::serviceStep).
ui::EnterResult PriceClinicalService(charges::ChargeEntry &window, const charges::ChargeRules &rules,
                                     ui::GridEntryEditor &editor, int row, const QString &text);

// The professional fee of an exam for the class of the room; 0 for a room
// without class, an exam without fee, or any error (no message).
core::Money GetPFAmountByClass(const QString &roomID, const QString &itemCode);
// The exam's professional fee for the window's room.
core::Money GetDoctorFee(const charges::ChargeEntry &window, const QString &itemCode);

} // namespace assessments
