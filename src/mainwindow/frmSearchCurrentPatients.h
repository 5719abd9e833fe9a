#pragma once
// The current patients picker of the newborn entry: lists the admitted
// mothers whose last name begins with the typed text; a double-click writes
// the mother's name, admission number and names into the boxes the opener
// handed in and closes. strName holds the picked name, empty without a pick.

#include "mainwindow/Picker.h"

class QLabel;
class QLineEdit;
class QPushButton;

class frmSearchCurrentPatients : public mainwindow::Picker {
    Q_OBJECT
public:
    // The newborn entry's boxes that a pick writes (any may be null).
    struct OpenerBoxes {
        QWidget *txtMother = nullptr;
        QWidget *txtMotherIDnum = nullptr;
        QWidget *txtLName = nullptr;
        QWidget *txtMName = nullptr;
    };

    explicit frmSearchCurrentPatients(QWidget *parent = nullptr);

    QString SearchKey() const { return m_searchKey; }
    void setSearchKey(const QString &key) { m_searchKey = key; }
    void setOpenerBoxes(const OpenerBoxes &boxes) { m_boxes = boxes; }

    QString strName;

    QWidget *Picture1 = nullptr;
    QLabel *Label6_0 = nullptr;    // "Label6(0)"
    QLabel *Label3 = nullptr;
    QLineEdit *txtSearch_0 = nullptr;  // "txtSearch(0)"
    QPushButton *Command1 = nullptr;
    ui::FlexGrid *MSHFlexList = nullptr;
    QLabel *lblRecNum = nullptr;
    QLabel *lblLegend_1 = nullptr;  // "lblLegend(1)"

protected:
    void prepare() override;
    void Pick(int row) override;

private:
    void LoadCurrentPatients();
    void prepareList();

    QString m_searchKey;
    OpenerBoxes m_boxes;
    bool m_loading = false;
};
