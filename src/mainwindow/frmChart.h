#pragma once
// The nursery chart: a patient header looked up by hospital number or name,
// as in the patient index. No road of the program opens it.

#include <QWidget>

class QLineEdit;

class frmChart : public QWidget {
    Q_OBJECT
public:
    explicit frmChart(QWidget *parent = nullptr);

    QLineEdit *txtHospnum = nullptr;
    QLineEdit *txtPatientName = nullptr;
    QLineEdit *txtAddress[3] = {};
    QLineEdit *txtBirthDate = nullptr;
    QLineEdit *txtAge = nullptr;
    QLineEdit *txtBloodType = nullptr;
    QLineEdit *txtSex = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool LookUp();

    QString m_lookedUp;
};
