#pragma once
// The discharge order with PhilHealth case rates of the chart's patient: its
// frames as the site settings show them, the posted operations, the fee grids,
// the order's dates bounded by the admission, the server clock and the
// with-operation option. The window takes its patient from the chart
// (core::Chart()) and the patient component's loaded admission; its grids are
// filled by the case-rate grid routines (CaseRateGrids.h), which reach it
// through CaseRateWindow.
//
// Load() runs the load once; False when a statement or a component call
// failed, after ShowErrorMessage: the caller then closes the window unshown,
// so a half-loaded order is never saved over the stored one.

#include "dischargeorders/CaseRateGrids.h"
#include "dischargeorders/CaseRateWindow.h"
#include "dischargeorders/CheckListImages.h"

#include <QDate>
#include <QDialog>
#include <QString>

class QDateEdit;
class QGroupBox;
class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QTimeEdit;
class QTimer;
namespace ui {
class FlexGrid;
}

class frmHBPSCaseRate : public QDialog, public dischargeorders::CaseRateWindow {
    Q_OBJECT
public:
    explicit frmHBPSCaseRate(QWidget *parent = nullptr);
    ~frmHBPSCaseRate() override;

    bool Load();

    // The notice check (once, by the load): True when the admission has a
    // discharge notice; sets the buttons by its status, fills the dates,
    // operation and texts from it, blnNoticeExists and strNoticeStatus.
    bool Check_Notice();
    // The click on a doctor grid's current cell: its editor over the cell,
    // or hidden where the cell takes no entry (a listed doctor's name, the
    // amount of a row without a name).
    void flxDx_Click(ui::FlexGrid *grid, QLineEdit *editor);
    // The character a fee editor receives for a typed one (0: dropped).
    qint16 FilterEntryKey(qint16 keyAscii, const ui::FlexGrid &grid) const;
    // After each key let go in a fee editor: its text into the current cell.
    void CommitFeeEntry(ui::FlexGrid *grid, QLineEdit *editor);

    // Window state.
    bool blnNoticeExists = false;
    QString strNoticeStatus;
    bool blnCancelled = false;
    qint32 FirstCaseRatePF = 0;
    qint32 SecondCaseRatePF = 0;

    // What the case-rate grid routines ask of the window.
    dischargeorders::CaseRateTag RowTag(int row) const override { return m_tags.at(row); }
    void SetRowTag(int row, dischargeorders::CaseRateTag tag) override { m_tags.set(*mshflxICD, row, tag); }
    bool IsDoctorListed(const QString &code, int row, qint16 kind) const override;
    void ShowCellEditor(int col, int row, ui::FlexGrid *grid, QLineEdit *editor) override;
    qint32 CaseRate1DoctorMinimum() const override { return FirstCaseRatePF; }
    qint32 CaseRate2DoctorMinimum() const override { return SecondCaseRatePF; }
    void EnableSecondCaseRateGrid(bool enabled) override;
    void cmdICDSearch_Click(int index) override;

    // Frame "Final Diagnosis (ICD)" (Frame6, mshflxICD and cmdICDSearch(0)
    // are CaseRateWindow's).
    QPlainTextEdit *txtDiagEntry = nullptr;
    QLabel *lblHF = nullptr;
    QLabel *lblPF = nullptr;
    // The diagnosis grid's pop-up menu "PopMenu", shown only as a pop-up.
    QMenu *mnuPop = nullptr;
    QAction *mnuCase1 = nullptr;
    QAction *mnuCase2 = nullptr;
    QAction *mnuUntag = nullptr;
    QAction *mnuEdit = nullptr;
    QAction *mnuEditRVS = nullptr;
    // Frame "Operation Information" with the posted operations.
    QGroupBox *frmNewOR = nullptr;
    QPlainTextEdit *txtOREntry = nullptr;
    // The older frame "Operation Information".
    QGroupBox *Frame2 = nullptr;
    QDateEdit *dtpOperation = nullptr;
    QTimeEdit *dtpOperTime = nullptr;
    QPlainTextEdit *txtOperation = nullptr;
    QLabel *lblWithOperation = nullptr;
    QRadioButton *optWithOperation[2] = {};
    QLabel *lblServerDateTime = nullptr;
    // Frame "Final Diagnosis".
    QGroupBox *Frame3 = nullptr;
    QPlainTextEdit *txtMedDiagnosis = nullptr;
    // Frame "Billing Checklist": the grid, the guideline (0), the legend's
    // texts (1 "Checked/Done", 2 "Pending", 3 "LEGEND:") and pictures.
    QGroupBox *fraCheckList = nullptr;
    ui::FlexGrid *mshFlexCheckList = nullptr;
    QLabel *lblMessage[4] = {};
    QLabel *imgLegend[2] = {};
    dischargeorders::CheckListImages ImageList1;
    // The checklist's load (the load's last step): the items and their
    // states, with the setting off an empty, disabled grid.
    void LoadBillingChecklist();
    // A click on an item: pending becomes done, anything else pending; the
    // remarks follow for items 1 to 5.
    void mshFlexCheckList_Click();
    // Frame "Discharge Information".
    QGroupBox *fraDischarge = nullptr;
    QDateEdit *dtpOrder = nullptr;
    QTimeEdit *dtpOrderTime = nullptr;
    QLabel *lblAuto = nullptr;
    QDateEdit *dtpBill = nullptr;
    // Frame "Remarks".
    QGroupBox *Frame5 = nullptr;
    QPlainTextEdit *txtRemarks = nullptr;
    // Frame "Professional Fees" with the doctor grids (the grids, their
    // editors and lblCase1 are CaseRateWindow's).
    QGroupBox *frmGridPF = nullptr;
    QLabel *lblcase2 = nullptr;
    // The older frame "Professional Fees".
    QGroupBox *fraMedicalFees = nullptr;
    QPlainTextEdit *txtMedicalFees = nullptr;

    QPushButton *btnDischargeMedication = nullptr;
    QPushButton *Command1[3] = {};  // "&Save", "Send Final Discharge Order to Billing", "Close"
    QPushButton *cmdRevoke = nullptr;
    QStatusBar *StatusBar1 = nullptr;
    QLabel *Panels[6] = {};  // "StatusBar1.Panels(1)" to (6)
    QTimer *tmrServerDateTime = nullptr;
    QTimer *Timer1 = nullptr;

    // The server clock's tick.
    void tmrServerDateTime_Timer();
    void optWithOperation_Click(int index);
    void btnDischargeMedication_Click();
    // The status watch: a notice forwarded to billing ("Y") closes the window.
    void Timer1_Timer();
    // Withdraws the order from billing with its fees (and, with the ICD grid,
    // its diagnoses and tags), after the question and the validation, in one
    // transaction with its station-log row.
    void cmdRevoke_Click();

    // Save (0), send to billing (1), any other index closes the window.
    void Command1_Click(int index);
    // Which click checks the order: the save and the send differ only in how
    // an invalid first ICD code is told.
    enum class OrderRoad { Save, Send };
    // The order's checks, in order; False after the first refusal's message.
    bool ValidateDischargeOrder(OrderRoad road);
    // Replace the admission's fee rows; the fee text of the notice.
    QString WriteProfessionalFees();
    // Replace the admission's diagnoses and case-rate lines; the diagnosis text.
    QString WriteFinalDiagnoses();
    // The procedure rows as "description(RVS)" joined by "; ".
    QString BuildOperationsText() const;
    // The notice call with the texts of this click.
    struct NoticeTexts {
        QString orderDateTime;
        QString operationDateTime;
        QString finalDiagnosis;
        QString operations;
        QString professionalFees;
        QString remarks;
    };
    void WriteDischargeNotice(const QString &status, const NoticeTexts &texts);
    // Replace the admission's checklist rows with the items marked done.
    void SaveBillingChecklist();
    // The checklist grid's hidden columns: item number and state ("2" done).
    static constexpr int CheckListItemCol = 3;
    static constexpr int CheckListStateCol = 4;

    // The client area in twips: the designed frames overlap, so the window
    // stacks its bands and is taller than designed.
    static constexpr int ClientWidth = 14520;
    static constexpr int ClientHeight = 13410;

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    QDate today() const;
    QDate admissionDate() const;
    void boundDate(QDateEdit *picker);
    void formatGrids();
    // The roads of Command1_Click after its common start.
    void saveOrder(NoticeTexts texts);
    void sendOrder(NoticeTexts texts);
    // The fee editors and the doctor grids' clicks, scrolls and keys.
    void setUpFeeEntry();
    void setNewOrderDates();
    void setOperationEnabled(bool enabled);
    // The load's calls into rules that have not joined the window yet: the
    // stored diagnoses and the case-rate totals. Until then
    // their grids and totals stay as formatted.
    void loadICDDiagnoses() {}
    void computeCaseRateTotals() {}
    void buildCheckListFrame();

    dischargeorders::CaseRateRowTags m_tags;

    bool m_shown = false;
    bool m_clockBusy = false;
    bool m_clockFailing = false;
    bool m_boundingDate = false;
};

namespace dischargeorders {
// The opener of "frmHBPSCaseRate": with a chart, the window is built, loaded
// and shown modally; no chart, nothing opens.
void OpenCaseRateDischargeOrder();
} // namespace dischargeorders
