#pragma once
// The transaction validation dialog: a person signs in on the spot to confirm
// a posting or, in cancellation mode, a cancellation with its reason.
//
// Use: for a cancellation set PostOrCancel (core::PostOrCancel) to 1, then
// Instance()->exec(). Afterwards an empty core::ValidatedUserID means
// "abandon"; otherwise record ValidatedUserID (and ValidatedUserName, and in
// cancellation mode ValidationRemark). PostOrCancel is 0 again after every
// close. One dialog object serves the whole run.

#include <QDialog>

class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

class frmTransaction_UserValidation : public QDialog {
    Q_OBJECT
public:
    static frmTransaction_UserValidation *Instance();

    // The dialog's mode, kept in the global core::PostOrCancel: 1 asks for a
    // reason of cancellation.
    static int PostOrCancel();
    static void setPostOrCancel(int mode);

    // Loads the dialog (empty boxes, ValidatedUserID and ValidatedUserName
    // emptied, height by mode) and shows it modally.
    int exec() override;
    void done(int result) override;

    QLineEdit *txtUserID = nullptr;
    QLineEdit *txtAccessCode = nullptr;
    QGroupBox *fraRemarks = nullptr;
    QPlainTextEdit *txtRemarks = nullptr;
    QToolButton *Command1 = nullptr;
    QPushButton *cmdOK = nullptr;

private:
    explicit frmTransaction_UserValidation(QWidget *parent = nullptr);
    void confirm();
    void cancel();
    void addStandardRemark();
};
