#pragma once
// The home care plan picker of the discharge instruction sheets: lists the
// station's active plans whose description begins with the sheet's search
// text; a double-click writes the plan into the boxes the sheet handed in
// and closes. The search runs once, when the picker opens.

#include "mainwindow/Picker.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmSearchHCP : public mainwindow::Picker {
    Q_OBJECT
public:
    // The sheet's boxes that a pick writes (any may be null).
    struct OpenerBoxes {
        QWidget *txtDescID = nullptr;
        QWidget *txtSearch = nullptr;
        QWidget *txtActivityLevel = nullptr;
        QWidget *txtDietInstructions = nullptr;
        QWidget *txtTreatments = nullptr;
        QWidget *txtObserve = nullptr;
        QWidget *txtConsideration = nullptr;
    };

    explicit frmSearchHCP(QWidget *parent = nullptr);

    // The sheet puts its search text into txtSearchStr and hands in its boxes.
    void setOpenerBoxes(const OpenerBoxes &boxes) { m_boxes = boxes; }

    QLabel *lblTitle = nullptr;
    QLabel *lblSTitle = nullptr;
    QLabel *lblCompany = nullptr;
    QLineEdit *txtSearchStr = nullptr;
    QPushButton *cmdCancel = nullptr;
    QGroupBox *fraDispWinFrame = nullptr;
    ui::FlexGrid *grdDispWindow = nullptr;
    QLabel *lblTotal = nullptr;
    QLabel *lblHelpTip = nullptr;
    QPushButton *cmdSelect = nullptr;
    QCheckBox *chkAutoSearch = nullptr;

protected:
    void prepare() override;
    void Pick(int row) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void LoadHomeCarePlans();
    void prepareList();

    OpenerBoxes m_boxes;
};
