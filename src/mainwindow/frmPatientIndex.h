#pragma once
// The patient index ("Update Patient Operating Procedure"): looks a patient
// of the hospital up by hospital number or by "last, first, middle" name
// through the patient component and lists the operating procedures done for
// that patient. Closing it loads the patient list's current patient back
// into the component, which the other windows read.
//
// Also the patient header look-up that the nursery chart shares.

#include <QDateTime>
#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace ui {
class FlexGrid;
}

namespace mainwindow {

// The boxes of a patient header.
struct PatientHeaderBoxes {
    QLineEdit *hospitalNumber = nullptr;
    QLineEdit *patientName = nullptr;
    QLineEdit *address[3] = {};
    QLineEdit *birthDate = nullptr;
    QLineEdit *age = nullptr;
    QLineEdit *bloodType = nullptr;
    QLineEdit *sex = nullptr;
};

// Looks up the patient typed in the hospital-number box (a number, or a name
// as "last, first, middle") and fills the header. False, and nothing written,
// when the box is empty or the component finds no single patient; an error is
// reported through ShowErrorMessage and answers False too.
bool LookUpPatientHeader(const PatientHeaderBoxes &boxes);

// Age in completed years on a day (0 until the first birthday).
int CompletedYears(const QDate &birth, const QDate &on);

} // namespace mainwindow

class frmPatientIndex : public QDialog {
    Q_OBJECT
public:
    explicit frmPatientIndex(QWidget *parent = nullptr);

    void done(int result) override;

    QGroupBox *Frame1 = nullptr;
    QLineEdit *txtHospNum = nullptr;
    QLineEdit *txtPatientName = nullptr;
    QLineEdit *txtAddress[3] = {};
    QLineEdit *txtBirthDate = nullptr;
    QLineEdit *txtAge = nullptr;
    QLineEdit *txtSex = nullptr;
    QLineEdit *txtBloodType = nullptr;
    QLineEdit *txtFileNumber = nullptr;
    QPushButton *Command1 = nullptr;
    QTabWidget *tabAdmissions = nullptr;
    ui::FlexGrid *grdAdmissionList = nullptr;
    ui::FlexGrid *grdUpdates = nullptr;
    QPushButton *cmdRefresh = nullptr;
    QPushButton *cmdClose = nullptr;
    QLabel *Label3 = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The look-up; false when it failed (the focus then belongs in the box).
    bool LookUp();
    void lookUpAndMoveOn();
    void reloadCurrentPatient();

    QString m_lookedUp;  // the box's text of the last look-up that found a patient
    bool m_closing = false;
};
