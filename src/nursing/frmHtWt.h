#pragma once
// The height and weight of the chart's patient: the two values the chart
// header shows, changed and saved under a validated user with the old and new
// values as a station log row, in one transaction; the header takes the new
// values after the commit. Opened modally from the chart's "Height and Weight".

#include <QDialog>
#include <QPointer>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class frmFinal;

class frmHtWt : public QDialog {
    Q_OBJECT
public:
    explicit frmHtWt(frmFinal &chart);

    // Index 1 is the height (cm), index 0 the weight (kg).
    QLineEdit *txtHeight[2] = {};
    QLabel *lblHeight[2] = {};
    QPushButton *cmdOption[2] = {};  // Save, Close

private:
    void build();
    void Form_Load();
    void cmdOption_Click(int index);
    void Save();

    QPointer<frmFinal> m_chart;
    QString m_oldHeight;
    QString m_oldWeight;
};
