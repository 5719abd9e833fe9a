#pragma once
// The request entry window: the nurse types the exams of one department as
// lines of a grid, by code or first letters, through the grid entry editor.
// Accept hands the lines to the chart's Orders grid and the profile rows to
// its profile list; the window itself writes nothing to the database.
//
// Use: set the caption, txtDept and Department to the department code (with
// core::OrderDepartmentCode and core::IsStatBypass) and exec(); or
// requests::OpenRequestEntry(). Loading happens at the first showing.

#include "ui/FlexGrid.h"
#include "ui/GridEntryEditor.h"

#include <QDialog>
#include <QString>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmRequest : public QDialog {
    Q_OBJECT
public:
    explicit frmRequest(QWidget *parent = nullptr);

    QString Department() const { return mvarDepartment; }
    void setDepartment(const QString &department) { mvarDepartment = department; }

    // For the exam code checks: true when the chart's Orders grid already
    // holds the code under this window's department.
    bool IsExamInOrdersList(const QString &code) const;
    // True (after a warning, with the current line's code and name emptied)
    // when the exam may not be ordered for a cash-basis account.
    bool CheckCashBasisRestriction(const QString &departmentCode, const QString &examCode);
    void CopyProfilesToOrders();

    // Enter in the entry box over the code, quantity, STAT and remarks
    // columns: the exam is looked up, priced, checked and given its remarks;
    // a typed quantity, priority or remark is checked and stored.
    ui::EnterResult EnterExamCode(ui::GridEntryEditor &editor, int row);
    ui::EnterResult EnterQuantity(ui::GridEntryEditor &editor, int row);
    ui::EnterResult EnterStat(int row);
    ui::EnterResult EnterRemarks(int row);

    ui::GridEntryEditor *Editor() const { return m_editor; }

    QGroupBox *fraReq = nullptr;
    ui::FlexGrid *mshflexEntry = nullptr;
    QLineEdit *txtEntry = nullptr;
    QLineEdit *txtDept = nullptr;
    ui::FlexGrid *mshflexProfileList = nullptr;
    QGroupBox *fraMessage = nullptr;
    QLabel *lblMessage = nullptr;
    QPushButton *cmdOption[3] = {};

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Form_Load();
    void cmdOption_Click(int index);
    bool ReasonsGiven();
    void AcceptLines();
    void DeleteLine();
    // Every column of the line, its number included.
    void ClearLine(int row);

    QString mvarDepartment;
    ui::GridEntryEditor *m_editor = nullptr;
    bool m_loaded = false;
};

namespace requests {

// Opens the request entry window modally for a department (the chart's road).
void OpenRequestEntry(const QString &caption, const QString &departmentCode);

} // namespace requests
