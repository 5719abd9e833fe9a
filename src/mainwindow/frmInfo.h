#pragma once
// The patient information box: the numbers, name and admission date of the
// patient list's current row and the room of the admission loaded for it.

#include <QDialog>

class QLabel;

class frmInfo : public QDialog {
    Q_OBJECT
public:
    explicit frmInfo(QWidget *parent = nullptr);

    // "lblInfo(0)" hospital number, (1) admission number, (2) admission
    // date, (3) room number.
    QLabel *lblInfo[4] = {};
    QLabel *lblPatient = nullptr;

private:
    void loadFromList();
};
