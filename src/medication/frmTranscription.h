#pragma once
// The pharmacy transcription notes: the nurse records a doctor's medicine
// orders for the patient open in the chart, one medicine per row of the entry
// grid, through the grid entry editor, and saves them together under one
// transcription number ("AS" and the assessment counter). The status list of
// the patient's transcriptions opens from here.
//
// Use: construct and exec(); loading happens at the first showing. The
// header copies the chart's boxes and the admission's account number then.
//
// A database or component error during an Enter is shown through
// ShowErrorMessage and the row stays as it was; a failed save shows the save
// error, keeps every row and leaves the counter as it was.

#include "ui/FlexGrid.h"
#include "ui/GridEntryEditor.h"

#include <QDialog>
#include <QString>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmTranscription : public QDialog {
    Q_OBJECT
public:
    explicit frmTranscription(QWidget *parent = nullptr);

    QGroupBox *fraHeader = nullptr;
    QLineEdit *txtPatient = nullptr, *txtDoctor1 = nullptr, *txtDoctor2 = nullptr, *txtId = nullptr,
              *txtPno = nullptr, *txtDateAdmitted = nullptr, *txtAccount = nullptr, *txtAssessment = nullptr,
              *txtDiagnosis = nullptr, *txtRoom = nullptr, *txtStatus = nullptr, *txtSex = nullptr, *txtAge = nullptr;
    ui::FlexGrid *mshflexEntry = nullptr;
    QLineEdit *txtEntry = nullptr;
    QGroupBox *fraInstructions = nullptr;
    QLabel *lblMessage = nullptr;
    // 0 Save, 1 Close, 2 Delete.
    QPushButton *cmdMedOption[3] = {};
    QPushButton *cmdListTranscription = nullptr;

    ui::GridEntryEditor *Editor() const { return m_editor; }

    // Enter in Code: "00", a generic, or a drug by code or from the drug list.
    ui::EnterResult PickItem(ui::GridEntryEditor &editor, int row);
    ui::EnterResult EnterDosage(int row);
    ui::EnterResult EnterQuantity(int row);

    // The buttons: 0 Save, 1 Close, 2 Delete.
    void cmdMedOption_Click(int index);

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void Form_Load();
    void Save();
    void deleteRow();

    ui::GridEntryEditor *m_editor = nullptr;
    bool m_loaded = false;
};

namespace medication {

// Opens the transcription notes modally (the pharmacy menu's hidden button).
void OpenTranscriptionNotes();

} // namespace medication
