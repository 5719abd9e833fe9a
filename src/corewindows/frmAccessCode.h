#pragma once
// A second way into the user-rights window: the site's user-rights access
// code typed at a station signed on with department code "00". No command of
// the program opens it.

#include <QDialog>

class QLineEdit;

class frmAccessCode : public QDialog {
    Q_OBJECT
public:
    explicit frmAccessCode(QWidget *parent = nullptr);

    QLineEdit *txtAccessCode = nullptr;

private:
    void enter();
};
