#pragma once
// The user-rights window: pick an employee, tick that employee's rights from
// the catalogue, save. Each opening saves at most one employee, the one
// picked: the employee box is locked after a pick (the search button starts
// a new search). Each opening is a new window shown with exec(); the opener
// disposes of it with deleteLater().

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;

namespace ui {
class FlexGrid;
}

class frmUserRights : public QDialog {
    Q_OBJECT
public:
    explicit frmUserRights(QWidget *parent = nullptr);

    QLineEdit *txtEmployeeID = nullptr;
    QToolButton *cmdSearch = nullptr;
    QLineEdit *txtEmployee = nullptr;
    QGroupBox *fraRights = nullptr;  // "2. Select User Rights"
    QCheckBox *chkSelectAll = nullptr;
    QListWidget *lstRights = nullptr;
    QGroupBox *fmeUsers = nullptr;
    ui::FlexGrid *grdUsers = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdClose = nullptr;

    // The right code of a line of lstRights (its catalogue ItemID, whole).
    static const int ItemIdRole = Qt::UserRole + 1;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void loadCatalogue();
    void search();
    void pick();
    void save();

    QString m_pickedEmployee;
};
