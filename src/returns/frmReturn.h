#pragma once
// The return entry window: the nurse takes back medicines or supplies issued
// to one admission and not used. Each of the thirty fixed rows holds one
// issued line, picked by its charge slip from the issued medicines list (the
// code cannot be typed), how many units come back and a remark, under the
// checks against what can still come back, duplicates and pending return
// requests. Post takes the complete rows through the holding grid and writes
// them under one credit memo number in one transaction (or, with
// NoDirectReturnSupplies, sends them to the pharmacy as requests), prints the
// credit memo slip and loads the window again.
//
// The opener sets isCSRMode, PatientID and ReturnOrAdjustment and shows the
// window modally; the load runs at the first showing. Errors of the events
// are shown with ShowErrorMessage; the window stays as it was.

#include "ui/EntryPolicy.h"

#include <QDialog>
#include <functional>
#include <QString>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class FlexGrid;
class GridEntryEditor;
class UpDown;
}

class frmReturn : public QDialog {
    Q_OBJECT
public:
    explicit frmReturn(QWidget *parent = nullptr);
    ~frmReturn() override;

    // Set by the opener before the window is shown.
    void setisCSRMode(bool supplies) { m_isCSRMode = supplies; }
    QString PatientID;
    int ReturnOrAdjustment = 1;
    int InorOut = 1;

    // Columns of the entry grid. The returnable quantity of the row's issued
    // line (issued, less what came back and what waits in requests) is kept
    // in the first spare column.
    enum Column {
        ChargeSlipCol = 0,
        CodeCol,
        DescriptionCol,
        IssuedCol,
        ReturnedCol,
        StockCol,
        AmountCol,
        RemarksCol,
        ReturnableCol,
        UnitAmountCol = 10,
        EntryCols = 12,
    };
    static constexpr int EntryRows = 30;

    QGroupBox *fraPatient = nullptr;
    QLabel *lblPatInfo[10] = {};
    QLabel *Label1[10] = {};
    QGroupBox *fraList = nullptr;
    ui::FlexGrid *flexMSEntry = nullptr;
    QLineEdit *txtEntry = nullptr;
    QPushButton *cmdEntry = nullptr;
    ui::UpDown *UpDown = nullptr;
    QPushButton *cmdPrintSave = nullptr;
    QPushButton *cmdClearRow = nullptr;
    QPushButton *cmdClose = nullptr;
    QPushButton *cmdPosted = nullptr;
    QPushButton *cmdRevoke = nullptr;
    QPushButton *cmdSave = nullptr;
    // The complete rows for the posting; never shown.
    ui::FlexGrid *mshflexReturnDrugs = nullptr;

    ui::GridEntryEditor *Editor() const { return m_editor; }

    // The load (the posting runs it again).
    void Form_Load();

    bool CompleteRow(int row) const;
    bool HasCompleteRow() const;
    bool IsRowEmpty(int row) const;
    // The first row holding the item on the slip (trimmed), 0 when none.
    int DuplicateItemRow(const QString &itemCode, const QString &chargeSlip) const;
    QString GetReturnTotal() const;
    void BuildReturnSummary();
    // Writes the holding grid's rows under one credit memo number, in one
    // transaction; the number used is CreditMemoUsed afterwards. Errors roll
    // everything back and reach the caller.
    void PostReturnRows();
    QString CreditMemoUsed() const { return m_creditMemo; }

    // The pick of an issued item into the current row's Code column, and
    // Enter (or a double-click) in the entry box.
    ui::EnterResult PickIssuedItem();
    void AcceptEntry();

    // The database look-ups; an error is shown and the answer is the safe
    // one (a pending request, with failed set; no amount).
    bool HasPendingReturnRequest(const QString &idNum, const QString &chargeSlip, const QString &itemCode,
                                 bool *failed = nullptr);
    QString GetActualAmount(const QString &chargeSlip, const QString &itemCode);

    void cmdPrintSave_Click();
    void cmdClearRow_Click();
    void cmdClose_Click();
    void cmdPosted_Click();
    void cmdRevoke_Click();
    void cmdEntry_Click();
    void UpDown_UpClick();
    void UpDown_DownClick();

    // The posting's flags; the load clears them.
    bool EraseFirst = false;
    bool RowsWritten = false;
    bool PostingDone = false;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

public:
    // The editor policy's steps: Enter on a quantity (moving: the cell moves
    // on, else the grid scrolls and nothing is announced), Enter on a remark,
    // and the "..." button or the spinner beside the box just laid.
    ui::EnterResult acceptQuantity(int row, bool moving);
    ui::EnterResult acceptRemarks(int row);
    void placeCompanion(int row, int col, bool boxShown);

private:
    // Writes the number box; a new number blanks the rows but their slips.
    void setNumberBox(const QString &caption);
    void hideEditor();
    void updateButtons();
    void blankRow(int row, int firstCol);
    QString admission() const;
    void runEvent(const std::function<void()> &work);

    // The row check of Post: false when the nurse goes back to a started row.
    bool checkStartedRows();
    void printCreditMemoSlip();

    ui::GridEntryEditor *m_editor = nullptr;
    // The posting's nurse, kept from the user validation (the supervisor's
    // dialog overwrites the shared name), her remark and the approver.
    QString m_nurseID;
    QString m_nurseName;
    QString m_remark;
    QString m_supervisorID;
    QString m_creditMemo;
    bool m_isCSRMode = false;
    bool m_loaded = false;
};

namespace returns {

// The menu's road: a window for the hand-over values of core/ChartHandOver.h, shown modally.
void OpenReturnWindow();

} // namespace returns
