#pragma once
// The result inquiry: a patient's x-ray, ultrasound or CT examinations with
// results over all admissions (by the hospital number last picked in the
// patient list) and the interpretation of the one clicked. It only reads.

#include <QDialog>

class QGroupBox;
class QPlainTextEdit;
class QPushButton;

namespace ui {
class FlexGrid;
}

class frmXray : public QDialog {
    Q_OBJECT
public:
    explicit frmXray(QWidget *parent = nullptr);

    // Fills the list for core::InquiryExamType and core::CurrentHospitalNumber.
    // Errors reach the caller.
    void Form_Load();

    QGroupBox *Frame1 = nullptr;
    QGroupBox *Frame2 = nullptr;
    ui::FlexGrid *mshflexXray = nullptr;
    QPlainTextEdit *txtXrayInterp = nullptr;
    QPushButton *cmdOption[2] = {};

private:
    void gridClick();
};

namespace results {

// The three inquiries of the main window: with right "10" each sets
// core::InquiryExamType and the window's caption and shows frmXray modally;
// without it the refusal. Errors are reported; the window is then not shown.
void XrayInquiry();
void UltrasoundInquiry();
void CTInquiry();

// Shows frmXray modally for the current core::InquiryExamType.
void ShowRadiologyInquiry();

} // namespace results
