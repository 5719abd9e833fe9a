#pragma once
// The supervisor validation dialog: a supervisor signs in on the spot to
// approve an operation. The typed user must pass the department check and
// hold the supervisory right "29".
//
// Use: exec(); afterwards an empty core::SupervisorUserID means not approved;
// otherwise that user approved and core::ValidationRemark is "Allowed ".
// core::ValidatedUserID is never touched.

#include <QDialog>

class QLineEdit;
class QPushButton;

class frmSupervisorAccessCode : public QDialog {
    Q_OBJECT
public:
    explicit frmSupervisorAccessCode(QWidget *parent = nullptr);

    // Empties SupervisorUserID, ValidationRemark and the boxes, then shows the
    // dialog modally.
    int exec() override;

    QLineEdit *txtUserID = nullptr;
    QLineEdit *txtAccessCode = nullptr;
    QPushButton *cmdOption[2] = {nullptr, nullptr};  // "OK", "Close"

private:
    void approve();
    void cancel();
};
