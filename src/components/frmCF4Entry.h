#pragma once
// The CF4 entry window of one admission: a box per section of the record,
// Save (replaces the admission's entries), Print (where the site allows it)
// and Close (leaves without saving). Opened modally by clsCF4Entry::ShowEntry.

#include "components/cf4data.h"

#include <QDialog>

#include <array>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace components {

class clsCF4Entry;

class frmCF4Entry : public QDialog {
    Q_OBJECT
public:
    // Takes the patient, station and print settings of the entry object as
    // they stand now; the window writes only for that admission.
    explicit frmCF4Entry(const clsCF4Entry &entry, QWidget *parent = nullptr);

    // Reads the admission's saved entries into the boxes (empty when none).
    // Errors reach the caller.
    void Form_Load();

    QLabel *lblIdNum = nullptr;
    QLineEdit *txtIdNum = nullptr;
    std::array<QLabel *, cf4data::Sections.size()> lblSection{};
    std::array<QPlainTextEdit *, cf4data::Sections.size()> txtSection{};
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdPrint = nullptr;
    QPushButton *cmdClose = nullptr;

private:
    void cmdSave_Click();
    void cmdPrint_Click();

    QString m_idNum;
    QString m_stationID;
    QString m_employeeCode;
    QString m_title;
    QString m_hospitalName;
    QString m_hospitalAddress;
    QString m_reportPath;
};

} // namespace components
