#pragma once
// The remarks of one clinical assessment line and, for a laboratory exam,
// the specimen it is to be done on ("Remarks and Lab Specimen"). The item
// entry opens it modally for each line it prices and copies the results into
// the line's hidden columns.
//
// The opener sets ExamID and DeptID and runs exec(); afterwards
// core::AssessmentSpecimenID holds the chosen specimen's code ("0" when the
// exam has none) and core::AssessmentRemarks the cleaned remarks. Ok is the
// only way to hand remarks back: the close box drops them and keeps the
// specimen. An error of the look-up at the load reaches the caller of exec()
// and the dialog is not shown.

#include <QDialog>
#include <QString>

class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace requests {
class SpecimenPickList;
}

class frmClinicalAssessmentRemarks : public QDialog {
    Q_OBJECT
public:
    explicit frmClinicalAssessmentRemarks(QWidget *parent = nullptr);

    QString ExamID;
    // Only "LB" asks for a specimen.
    QString DeptID;

    int exec() override;

    QFrame *fraSpecimen = nullptr;
    // (0) "Specimen", (1) the chosen specimen, (2) "Remarks".
    QLabel *lblSpecimen[3] = {};
    QPushButton *cmdSpecimen = nullptr;
    QPlainTextEdit *txtRemarks = nullptr;
    QPushButton *cmdOption = nullptr;
    requests::SpecimenPickList *Picture1 = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    bool IsLaboratory() const { return DeptID == QLatin1String("LB"); }
    void Form_Load();
    // The pick list, from a control of the dialog: an error is shown.
    void ShowPickList();
    void cmdOption_Click();

    QString m_specimenCode;
    bool m_activated = false;
};
