#pragma once
// The precautions to be taken for the chart's patient: a free text of the
// admission's history, shown read-only; Edit unlocks it and Save stores it
// under a validated user, then writes a station log row (whose own failure
// is ignored). Opened modally from the chart's "Precautions" button, which
// checks its blinking again afterwards.

#include <QDialog>
#include <QPointer>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class frmFinal;

class frmPrecautions : public QDialog {
    Q_OBJECT
public:
    explicit frmPrecautions(frmFinal &chart);

    QLabel *Image1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label1 = nullptr;
    QPlainTextEdit *txtPrecautions = nullptr;
    QPushButton *cmdBtn[2] = {};  // Close, Edit/Save

private:
    void build();
    void Form_Load();
    void cmdBtn_Click(int index);
    void Save();

    QPointer<frmFinal> m_chart;
};
