#pragma once
// The user picker: search the station's employees and double-click one.
// Afterwards core::SelectedUserCode and core::SelectedUserName hold the pick,
// both empty when the picker was closed without one. Shown with exec().

#include <QDialog>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace ui {
class FlexGrid;
}

class frmUser : public QDialog {
    Q_OBJECT
public:
    explicit frmUser(QWidget *parent = nullptr);

    // Empties the boxes and the picked user, then shows the picker modally.
    int exec() override;

    QLineEdit *txtEmployeeID = nullptr;
    QToolButton *cmdSearch = nullptr;
    QLineEdit *txtEmployee = nullptr;
    QGroupBox *fmeUsers = nullptr;
    ui::FlexGrid *grdUsers = nullptr;
    QPushButton *cmdClose = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void search();
    void pick();
};
