#pragma once
// The search window of the ICD-10 code search: the codes whose code or
// description begins with the typed text, listed as the nurse types; OK (or a
// double-click) takes the current line. With case rates, each code's
// insurer package (its first case-rate row's) stands beside it.

#include "components/PrefixPickList.h"

namespace core { class Connection; }

namespace components {

class frmICDSearch : public PrefixPickList {
    Q_OBJECT
public:
    frmICDSearch(core::Connection &connection, const QString &text, bool withCaseRates = false,
                 QWidget *parent = nullptr);

    QString SelectedCode() const { return m_code; }
    QString SelectedDescription() const { return m_description; }

    QTreeWidget *lvwCodes = nullptr;

private:
    void fill(const QString &text) override;
    void taken(const QTreeWidgetItem &line) override;

    core::Connection &m_connection;
    bool m_withCaseRates = false;
    QString m_code;
    QString m_description;
};

} // namespace components
