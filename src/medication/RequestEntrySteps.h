#pragma once
// Enter steps that the medicine entry windows share: the code a Code cell
// looks up, and the dosage looked up from a Dosage cell. A missing component
// raises an error the window reports; the messages of a refusal are shown here.

#include <QString>

#include <optional>

class QLineEdit;

namespace medication {

// The item code an Enter in a Code cell looks up: the box's text when it
// begins with a positive number (typed is then true), else the drug list's
// choice searched from the box's text, "" when the list was cancelled.
QString ItemCodeFromBox(const QLineEdit *box, bool &typed);

struct Dosage {
    QString code;
    QString frequency;
};
// The dosage the code search finds for the text; nullopt after "Dosage code
// does not exist.".
std::optional<Dosage> LookUpDosage(const QString &text);

} // namespace medication
