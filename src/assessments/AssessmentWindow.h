#pragma once
// The frame of both assessment windows (the clinical assessment dialog and
// the cash assessment's work-area child): the chart's header copied into
// sixteen locked boxes, the entry grid with its floating entry box and the
// message line, the department codes the chart handed over, the command
// buttons, and the list of the admission's assessments with Reprint and
// Revoke. The window that carries the frame gives the editor its policy and
// decides what each button does.
//
// The frame keeps what the chart handed over (ApplyHandOff); later changes
// in the chart or the patient list do not reach it.

#include "charges/ChargeEntry.h"
#include "core/WindowOpeners.h"
#include "ui/FlexGrid.h"
#include "ui/GridEntryEditor.h"
#include "ui/ListView.h"

#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace assessments {

// What the assessment windows' editor policies do not share: the fix-rate
// flag's column ("N" opens the unit price), the last column of a row's
// entries, the log's source and where a click lays the box over the unit
// price although the exempt list steers Enter past it.
struct AssessmentEntryStyle {
    int fixRateColumn = -1;
    int lastColumn = -1;
    QString errorSource;
    std::function<bool(const ui::GridEntryEditor &, int row, int col)> boxOverExemptCell;
};

// The assessment windows' editor policy without the Enter steps: lengths
// 3/8/35, quantity and unit price numeric, the unit price open for a doctors'
// fee, an open rate or where amounts may be edited, the prompts, rows up to
// AssessmentMaxItems, the row counter, F3, duplicates by department.
ui::EntryPolicy AssessmentEntryPolicy(const AssessmentEntryStyle &style);

class AssessmentWindow : public QWidget {
    Q_OBJECT
public:
    explicit AssessmentWindow(QWidget *parent = nullptr);

    // The entry box, with the window's policy; keys are previewed in window
    // (an apostrophe dropped anywhere in it, F3 from any of its controls).
    void AttachEditor(ui::EntryPolicy policy, QWidget *window);
    ui::GridEntryEditor *Editor() const { return m_editor; }

    // What the chart hands over: departments (replacing the list), the
    // station code into lblDeptCode, the header boxes by name, and the room
    // class kept for pricing.
    void ApplyHandOff(const core::ChartHandOff &handOff);
    QString RoomClassID() const { return m_roomClassID; }

    // The load of the entry grid: no slip number held, the grid cleared to
    // one numbered row of `columns` columns with the widths worked out from
    // each other, the settings reloaded for the price columns, columns 11
    // to lastZeroColumn zero wide, and the box over row 1, column 1.
    void LoadEntryGrid(int columns, int lastZeroColumn);

    // False for a blank code; true when it is exactly one department's code.
    bool DepartmentCodeExists(const QString &code) const;

    // Delete: the current row after its question (a row without entries is
    // refused); the only row is emptied (columns 1 to lastColumn), any other
    // removed; the rows numbered again 1, 2, 3. The row counter goes down by
    // one for a removed row, or becomes the count of rows.
    void DeleteCurrentRow(int lastColumn, bool counterIsRowCount);

    // Header.
    QFrame *frame3 = nullptr;
    QLineEdit *txtPatient = nullptr;
    QLineEdit *txtDoctor1 = nullptr;
    QLineEdit *txtDoctor2 = nullptr;
    QLineEdit *txtDoctor3 = nullptr;
    QLineEdit *txtId = nullptr;
    QLineEdit *txtPno = nullptr;
    QLineEdit *txtDob = nullptr;
    QLineEdit *txtRoom = nullptr;
    QLineEdit *txtDateAdmitted = nullptr;
    QLineEdit *txtDateDischarged = nullptr;
    QLineEdit *txtAge = nullptr;
    QLineEdit *txtSex = nullptr;
    QLineEdit *txtBloodType = nullptr;
    QLineEdit *txtStatus = nullptr;
    QLineEdit *txtAdiet = nullptr;
    QLineEdit *txtDiagnosis = nullptr;
    // Entry.
    QFrame *fraCharges = nullptr;
    ui::FlexGrid *mshflexEntry = nullptr;
    QLineEdit *txtEntry = nullptr;
    QGroupBox *Frame1 = nullptr;
    ui::ListView *lvwDepartments = nullptr;
    QGroupBox *fraMessage = nullptr;
    QLabel *lblMessage = nullptr;
    // 0 Save, 1 Ignore, 2 Exit, 3 Refresh, 4 Delete.
    QPushButton *Command1[5] = {};
    // Assessments entered.
    QGroupBox *fraList = nullptr;
    ui::FlexGrid *mshflexList = nullptr;
    QLineEdit *txtMessage = nullptr;
    QPushButton *cmdOption[2] = {};
    QPushButton *cmdCDF = nullptr;
    QLabel *lblNote = nullptr;
    QLabel *lblDeptCode = nullptr;

Q_SIGNALS:
    void Command1Clicked(int index);
    void cmdOptionClicked(int index);

private:
    // The message frame grows until the longest prompt is whole; the list
    // and the row of buttons under it move down with it.
    void LayOut(const QStringList &prompts);
    void lvwDepartments_DblClick();
    void cmdCDF_Click();

    ui::GridEntryEditor *m_editor = nullptr;
    QString m_roomClassID;
};

// The charge entry steps' side of an assessment window: the frame's grid,
// editor, header and departments, and the answer to the PSI question.
class AssessmentEntry : public charges::ChargeEntry {
public:
    AssessmentWindow *Frame = nullptr;
    // True after an oxygen quantity was confirmed as a PSI reading.
    bool IsPSIOxygen = false;

    ui::FlexGrid *EntryGrid() const override { return Frame->mshflexEntry; }
    ui::GridEntryEditor *Editor() const override { return Frame->Editor(); }
    QString AdmissionNumber() const override;
    QString HospitalNumber() const override;
    QString RoomNumber() const override;
    // The room class the chart handed over.
    QString RoomClass() const override { return Frame->RoomClassID(); }
    bool DepartmentCodeExists(const QString &code) const override { return Frame->DepartmentCodeExists(code); }
    bool DuplicateItem(const QString &itemCode) const override { return Editor()->DuplicateItem(itemCode); }
    void SetPSIOxygen(bool psi) override { IsPSIOxygen = psi; }
};

} // namespace assessments
