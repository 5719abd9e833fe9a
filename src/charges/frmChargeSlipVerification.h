#pragma once
// The charge slip number tool: shows the next charge slip number and sets
// it, passing over the numbers already in use. Opened modally from the main
// window's Charge Slip Setting (right "20"); every opening shows the counter
// as it stands.
//
// Save sets the number and closes; a key other than digits, ".", "/" and
// Backspace in the box sets it at once and the tool stays open; Close and the
// exit image write nothing. A database error is reported through
// ShowErrorMessage and the tool stays open.

#include <QDialog>

class QLabel;
class QLineEdit;

namespace ui {
class ImageButton;
}

class frmChargeSlipVerification : public QDialog {
    Q_OBJECT
public:
    explicit frmChargeSlipVerification(QWidget *parent = nullptr);

    // Reads the counter into the box, then shows the tool modally.
    int exec() override;

    QLineEdit *txtChargeSlip = nullptr;
    QLabel *lblStation[2] = {};
    QLabel *imgOption[2] = {};
    QLabel *lblExit[2] = {};
    ui::ImageButton *Option[2] = {};
    QLabel *imgLegend1 = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void Form_Activate();
    // Sets the counter to the box's number, or past it to the first free
    // one (which the box then shows), and says which number is available.
    // False after a database error.
    bool SaveChargeSlipNumber();
};
