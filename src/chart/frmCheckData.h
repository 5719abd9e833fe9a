#pragma once
// The admission data completion dialog: the nurse enters or corrects the
// admitting diagnosis and the chief complaint of the admission open in the
// chart. A save writes both through the station database and then into the
// chart's boxes, so the chart shows them without reloading. It works on the
// loaded chart and is opened modally while one is loaded.

#include <QDialog>

class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class frmFinal;

class frmCheckData : public QDialog {
    Q_OBJECT
public:
    // Filled from the admission that the patient component holds (refreshed)
    // and from the chart's diet box.
    explicit frmCheckData(frmFinal &chart, QWidget *parent = nullptr);

    QGroupBox *fraEntry[2] = {};
    QPlainTextEdit *txtEntry[2] = {};
    QGroupBox *fraDiet = nullptr;
    QLineEdit *txtDiet[2] = {};
    QPushButton *cmdDiet = nullptr;
    QPushButton *cmdOption[2] = {};

private:
    void load();
    void save();

    frmFinal &m_chart;
};
