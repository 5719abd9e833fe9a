#pragma once
// The remarks dialog of one exam: priority, remarks, reason, specimen, the
// in-AM-pick-up and portable-machine ticks, the reader doctor at one site and,
// where the site asks for it, when the exam is to be done. It hands its
// choices back in the shared exam-row values; of its own it saves only the
// patient's transplant and dialysis codes, and only once every check passed.
//
// The caller sets ExamID and DeptID (and disables the specimen controls for
// departments other than LB) and then runs exec().

#include "core/WindowServices.h"
#include "requests/SpecimenPickList.h"

#include <QDialog>
#include <QString>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTimeEdit;
class QFrame;

namespace ui {
class FlexGrid;
}

class frmRemarks : public QDialog, public core::RemarksWindow {
    Q_OBJECT
public:
    explicit frmRemarks(QWidget *parent = nullptr);

    QString ExamID;
    QString DeptID;

    int exec() override;

    // RemarksWindow
    QAbstractButton *Option1(int index) override;

    QRadioButton *optPriority[2] = {};  // Option1(0) "Routine", Option1(1) "Stat"
    QCheckBox *chkAMPickUp = nullptr;
    QCheckBox *chkPortable = nullptr;
    QGroupBox *fraSpecimen = nullptr;
    QLabel *lblSpecimen[2] = {};
    QPushButton *cmdSpecimen = nullptr;
    requests::SpecimenPickList *Picture1 = nullptr;
    QLabel *lblHeading = nullptr;
    ui::FlexGrid *mshflexSpecimen = nullptr;
    QPlainTextEdit *txtRemarks = nullptr;
    QPlainTextEdit *txtReason = nullptr;
    QGroupBox *Frame2 = nullptr;
    QLineEdit *txtRequestingDoctor[4] = {};  // (2) reader code, (3) reader name
    QPushButton *cmdReqDoc = nullptr;
    QGroupBox *fmaTestDateandTime = nullptr;
    QDateEdit *dtpDateSched = nullptr;
    QTimeEdit *dtpTimeSched = nullptr;
    QComboBox *cboTransplant = nullptr;
    QComboBox *cboDialysis = nullptr;
    QGroupBox *fraEnter = nullptr;
    QPushButton *Command1 = nullptr;
    QLabel *lblDept = nullptr;
    QLabel *lblLBExamID = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Load();
    void Activate();
    void FillSpecimenList();
    void onPriorityChanged();
    void onAMPickUp();
    bool validateReader(bool fromSearchButton);
    void cancel();
    void enter();
    QString scheduleText() const;
};
