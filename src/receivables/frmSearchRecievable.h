#pragma once
// The receivable patient search: the nurse types one criterion (last name,
// hospital number or admission number), the billed and discharged
// admissions that match are listed (billed ones blue, cash-basis ones red),
// and a double-click or Enter on a row picks the patient unless its account
// was already invoiced. The pick sets the receivable patient and the whole
// current-patient record, enables the ledger, request status and crib tag
// menus and hides the window; the receivable entry then loads the patient.
//
// The window is modal and only hidden by Close and a pick, so a later
// opening shows the last criteria and list; it goes with the receivable
// entry (Unload).

#include "ui/FlexGrid.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QFrame;

class frmSearchRecievable : public QDialog {
    Q_OBJECT
public:
    explicit frmSearchRecievable(QWidget *parent = nullptr);

    // Runs the search with the one filled criterion and fills the list.
    void SearchReceivablePatients();
    // Clears and formats the list, and disables it.
    void InitPatientList();
    // Billed rows blue; rows without a billing date red when on cash basis.
    void ColourPatientList();
    // The pick of the list's current row.
    void PickPatient();
    // The window goes: the four patient menus of the main window are disabled.
    void Unload();

    QFrame *Frame1 = nullptr;
    QFrame *Frame2 = nullptr;
    QRadioButton *optPatientType[2] = {};
    QWidget *Picture1 = nullptr;
    QLineEdit *txtSearch[3] = {};
    QPushButton *Command1 = nullptr;
    QPushButton *Command2 = nullptr;
    ui::FlexGrid *MSHFlexList = nullptr;
    QProgressBar *ProgressBar1 = nullptr;
    QLabel *lblMessage = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void formatList();
    QString typeLetter() const;

    QPixmap m_background;
    // The cash-basis flag of each listed row, from the search's result.
    QVector<bool> m_cashBasis;
};
