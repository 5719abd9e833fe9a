#pragma once
// The search window of the ICD-10 code search: the codes whose code or
// description begins with the typed text, listed as the nurse types; OK (or a
// double-click) takes the current line.

#include <QDialog>

class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace core { class Connection; }

namespace components {

class frmICDSearch : public QDialog {
    Q_OBJECT
public:
    frmICDSearch(core::Connection &connection, const QString &text, QWidget *parent = nullptr);

    QString SelectedCode() const { return m_code; }
    QString SelectedDescription() const { return m_description; }

    QLineEdit *txtSearch = nullptr;
    QTreeWidget *lvwCodes = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdCancel = nullptr;

private:
    void search();
    void take();

    core::Connection &m_connection;
    QString m_code;
    QString m_description;
};

} // namespace components
