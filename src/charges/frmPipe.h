#pragma once
// The pipe oxygen dialog ("PIPE IN"): the oxygen item with its rate per hour,
// whether the patient's oxygen is on (an open tank), since when, and the
// amount so far; Save switches the oxygen on or off through
// Station..sp_OpenCloseTank for the Post Charges window's patient.
//
// It reads the chart's admission number (core::Chart()) and writes and reads
// the Post Charges window's header (core::PostChargesWindow()), so it is shown
// while both are open for the same patient. No window opens it yet.

#include <QDateTime>
#include <QDialog>

class QLabel;
class QLineEdit;
class QRadioButton;

namespace ui {
class ImageButton;
}

class frmPipe : public QDialog {
    Q_OBJECT
public:
    explicit frmPipe(QWidget *parent = nullptr);

    QString Code;
    QString Description;

    // Loads the rate and the patient's open tank, then shows the dialog
    // modally. A load that fails is reported and the dialog is not shown.
    int exec() override;
    void reject() override {}

    QLabel *lblCode = nullptr;
    QLabel *lblDescription = nullptr;
    QLineEdit *txtTank = nullptr;
    QRadioButton *Option1[2] = {};
    QLineEdit *txtStart = nullptr;
    QLineEdit *txtEnd = nullptr;
    QLabel *lblConsumed = nullptr;
    QLabel *lblSave = nullptr;
    QLabel *lblExit[1] = {};
    QLabel *imgSave = nullptr;
    QLabel *imgExit = nullptr;
    ui::ImageButton *SaveButton = nullptr;
    ui::ImageButton *ExitButton = nullptr;
    QLabel *imgLegend = nullptr;

protected:
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void Form_Load();
    void Save();
    void leave();

    QString m_rate;        // the item's rate per hour as text
    QDateTime m_starting;  // the starting time shown, as sent to the switch
};
