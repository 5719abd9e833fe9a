#pragma once
// A field's value as the grid writes it into a cell when it is bound to a
// result: Null as "", dates as "mm/dd/yyyy", with " hh:mm:ss AM/PM" when
// they carry a time, other values as their text.

#include "core/Database.h"

#include <QString>

namespace ui {

QString FieldText(const core::Field &field);

} // namespace ui
