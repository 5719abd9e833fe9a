#pragma once
// Look-ups of one coded row (admission type, vessel, hospital) by what the
// nurse typed: the typed text is tried directly, and the code search dialog
// opens only when more than one row could be meant. Each caller keeps its own
// instance; Code and Description hold the last row taken and keep their
// values when a search fails.
//
// Each search answers True when a row was taken. "Invalid code." or "No
// record found." is shown when nothing matches; an error is reported through
// ShowErrorMessage and answers False.

#include "core/Database.h"

#include <QString>

#include <functional>

class QWidget;

class clssearcher {
public:
    // The dialog, when one is needed, opens over this window.
    explicit clssearcher(QWidget *dialogParent = nullptr) : m_parent(dialogParent) {}

    QString Code() const { return m_code; }
    QString Description() const { return m_description; }

    bool SearchAdmissionType(const QString &code);
    bool SearchVessel(const QString &code);
    bool SearchHospital(const QString &key);

private:
    bool pickFromDialog(const QString &caption, const QString &criteria, const QString &query);
    // The direct look-up (none: straight to the dialog): one row is taken,
    // none is refused, several open the dialog.
    bool take(const std::function<core::Recordset()> &direct, const char *codeField, const char *descriptionField,
              const QString &refusal, const QString &caption, const QString &criteria, const QString &query);

    QWidget *m_parent;
    QString m_code;
    QString m_description;
};
