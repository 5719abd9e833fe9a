#pragma once
// A text of any length in a fixed, read-only box with an OK button.
// ShowCustomMessage fills it and shows it modally.

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

class frmCustomMessage : public QDialog {
    Q_OBJECT
public:
    explicit frmCustomMessage(QWidget *parent = nullptr);

    // Shows the text in a new window, modally, until OK.
    static void ShowCustomMessage(const QString &text, QWidget *parent = nullptr);

    QPlainTextEdit *txtMessage = nullptr;
    QLabel *Picture1 = nullptr;
    QPushButton *Command1 = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
