#pragma once
// The user logs window: collects a transaction type or an employee and a
// period, and prints the station log through the template "NurseLogs.RPT" in
// the modal report viewer.

#include <QDialog>
#include <QLabel>


class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace corewindows {

// A label drawn as a button: white bold text on a bright blue shape, hand cursor.
class LabelButton : public QLabel {
    Q_OBJECT
public:
    explicit LabelButton(const QString &text, QWidget *parent = nullptr);
Q_SIGNALS:
    void clicked();
protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
};

} // namespace corewindows

// Created with new and shown modally; "Close" deletes it (deleteLater).
class frmUserLogs : public QDialog {
    Q_OBJECT
public:
    explicit frmUserLogs(QWidget *parent = nullptr);

    QRadioButton *Option1[2] = {};
    QGroupBox *fTransactions = nullptr;
    QComboBox *cboTransactions = nullptr;
    QDateEdit *dtpStartDate = nullptr;
    QDateEdit *dtpEndDate = nullptr;
    corewindows::LabelButton *lblSearch = nullptr;
    QGroupBox *fUser = nullptr;
    QLineEdit *txtEmployee = nullptr;
    QPushButton *cmdSearch = nullptr;
    QDateEdit *dtpStartUser = nullptr;
    QDateEdit *dtpEndUser = nullptr;
    corewindows::LabelButton *lblViewUser = nullptr;
    QLineEdit *txtCode = nullptr;
    corewindows::LabelButton *lblClose = nullptr;

    // The type code of a transaction entry ("A" to "H"), compared upper-cased; empty for none.
    static QString TransactionCode(const QString &entry);

private:
    void setMode(int mode);
    void pickEmployee();
    void viewByTransaction();
    void viewByUser();
    void print(const QString &typeCode, const QDate &start, const QDate &end, const QString &employee);
};
