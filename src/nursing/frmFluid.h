#pragma once
// The fluid intake and output sheet of one patient for one date: three shift
// columns and the 24 hours, each with intake and output boxes that the nurse
// types as they are (nothing is computed or checked), each column saved on
// its own under a validated user, and the sheet of a date or of every date
// printed. Opened modally from the main window for the patient list's row.

#include <QDialog>
#include <QString>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

namespace nursing {
namespace fluiddata {
struct Column;
}
}

class frmFluid : public QDialog {
    Q_OBJECT
public:
    explicit frmFluid(QWidget *parent = nullptr);

    // The opener of the main window's command: the sheet of the patient
    // list's selected row, shown modally.
    static void OpenForPatientList();

    // Headings by client code, the server's date, and that date's sheet.
    void Form_Load();
    void LoadFluidSheet(const QDate &date);
    void ClearFluidSheet();

    QLabel *lblPatient = nullptr, *lblID = nullptr;
    QDateEdit *dtpDate = nullptr;
    QLabel *Label29[3] = {};  // the shift headings over columns 0 to 2
    QLabel *lblTotalHeading = nullptr;
    QLineEdit *txtOral[4] = {}, *txtParenteral[4] = {}, *txtInputTotal[4] = {};
    QLineEdit *txtUrine[4] = {}, *txtDrainage[4] = {}, *txtOthers[4] = {}, *txtOutputTotal[4] = {};
    QPushButton *cmdSave[4] = {};
    QPushButton *Command1[3] = {};  // Close, Print, Print All

private:
    void build();
    void onSave(int shift);
    void onCommand(int index);
    QString dateText() const;
    nursing::fluiddata::Column column(int shift) const;
};
