#pragma once
// The newborn entry: a baby born to an admitted mother, with its parents,
// name, sex, birth, weight, measurements, doctors, admission type, plan,
// account and room. Save sends the admission request to the admitting
// department with the mother's own admission number.
//
// The mother's name and her hidden admission number move together: only the
// opener's preset and a pick in the current-patient search write them, both
// from one patient. Any edit of the name by the nurse empties the number, and
// Save refuses without one. A new window object serves every opening.

#include <QDialog>
#include <QString>

class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimeEdit;
class QTimer;
class QToolButton;

namespace adt {

class frmNewBornEntry : public QDialog {
    Q_OBJECT
public:
    explicit frmNewBornEntry(QWidget *parent = nullptr);

    // Opening steps; run before the window shows.
    void Form_Load();
    // The toolbar's road: empty entries.
    static void Open();
    // The Inquiry menu's road: the selected patient as the mother.
    static void OpenForSelectedMother();

    // Enter in the room box, the room button and the save's check.
    bool ValidateNewbornRoom();

    QGroupBox *fraParents = nullptr;
    QLabel *lblMother = nullptr;
    QLineEdit *txtMother = nullptr;
    QToolButton *cmdMother = nullptr;
    QLineEdit *txtMotherIDnum = nullptr;
    QLabel *lblFather = nullptr;
    QLineEdit *txtFather = nullptr;
    QLabel *lblAttnDr = nullptr;
    QLineEdit *txtAttnDrID = nullptr;
    QLineEdit *txtAttnDr = nullptr;
    QGroupBox *fraRoom = nullptr;
    QLabel *lblRoom = nullptr;
    QLineEdit *txtRoom[2] = {};
    QToolButton *cmdSearch = nullptr;

    QGroupBox *fraBaby = nullptr;
    QLabel *lblLName = nullptr;
    QLabel *lblFName = nullptr;
    QLabel *lblMName = nullptr;
    QLineEdit *txtLName = nullptr;
    QLineEdit *txtFName = nullptr;
    QLineEdit *txtMName = nullptr;
    QLabel *lblSex = nullptr;
    QRadioButton *optFemale = nullptr;
    QRadioButton *optMale = nullptr;
    QLabel *lblAdmDate = nullptr;
    QDateEdit *dtpAdmDate = nullptr;
    QLabel *lblAdmTime = nullptr;
    QTimeEdit *dtpAdmTime = nullptr;
    QLabel *lblWeight = nullptr;
    QLineEdit *txtGms = nullptr;
    QLabel *lblGms = nullptr;
    QLineEdit *txtLbs = nullptr;
    QLabel *lblLbs = nullptr;
    QPushButton *cmdconvert = nullptr;
    QLabel *lblLength = nullptr;
    QLineEdit *txtLength = nullptr;
    QLabel *lblLengthCm = nullptr;
    QLabel *lblHeight = nullptr;
    QLineEdit *txtHeight = nullptr;
    QLabel *lblHeightCm = nullptr;
    QLabel *lblHead = nullptr;
    QLineEdit *txtHeadCircumference = nullptr;
    QLabel *lblChest = nullptr;
    QLineEdit *txtChestCircum = nullptr;
    QLabel *lblAbdomen = nullptr;
    QLineEdit *txtAbdomenCircum = nullptr;
    QLabel *lblAdmDR = nullptr;
    QLineEdit *txtAdmDRID = nullptr;
    QLineEdit *txtAdmDR = nullptr;
    QLabel *lblRemarks = nullptr;
    QLineEdit *txtRemarks = nullptr;

    QGroupBox *fraAdmission = nullptr;
    QLineEdit *txtAdmissionType[2] = {};
    QToolButton *cmdSearchAdmissionType = nullptr;
    QRadioButton *optHospPlan[4] = {};
    QLabel *lblAcctNo = nullptr;
    QLineEdit *txtAccount = nullptr;
    QLabel *lblAccount = nullptr;

    QPushButton *cmdSave = nullptr;
    QPushButton *cmdClose = nullptr;
    QTimer *Timer1 = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void LoadBirthClockSetting();
    void setPickersToServer();
    void tick();
    void cmdMother_Click();
    void txtMother_Enter();
    // The current-patient search; false after an error (reported).
    bool searchMother();
    void readMotherAdmission(const QString &motherIdNum);
    void searchAdmissionType();
    void checkAdmissionType();
    void choosePlan(int index);
    void lookUpAccount();
    void lookUpDoctor(QLineEdit *code, QLineEdit *name);
    void chooseSex(bool female);
    void cmdconvert_Click();
    void cmdClose_Click();
    void cmdSave_Click();
    // The save's checks in order; false after the first refusal.
    bool checkEntries();
    bool inform(const QString &text, const QString &title, QWidget *focus);
    // The typed weight and its unit; false without one (both empty).
    bool weightAndUnit(QString &weight, QString &unit) const;
    QString birthText() const;

    bool m_centred = false;
    bool m_checkingType = false;
    // The name the last mother search picked; empty without a pick.
    QString m_pickedName;
};

} // namespace adt
