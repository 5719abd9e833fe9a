#pragma once
// Asks whether the laboratory request form came out of the printer and
// rebuilds the form of the chart's last saved request on REPRINT.

#include <QDialog>
#include <QMap>
#include <QString>

class QLabel;
class QPushButton;

class frmPrintRequestForm : public QDialog {
    Q_OBJECT
public:
    explicit frmPrintRequestForm(QWidget *parent = nullptr);

    // The chart's header boxes by name ("txtId", "txtPno", "txtPatient",
    // "txtAge", "txtSex", "txtRoom", "txtDoctor2"), handed over by the opener
    // before the window is shown; the window keeps them as given.
    void setChartHeader(const QMap<QString, QString> &header) { m_header = header; }

    // The form of the chart's admission (txtId) and RequestReferenceNum.
    void RebuildLabRequestForm();

    QLabel *Image1 = nullptr;
    QLabel *Label1[4] = {nullptr, nullptr, nullptr, nullptr};
    QPushButton *cmdOption[2] = {nullptr, nullptr};

private:
    QMap<QString, QString> m_header;
};
