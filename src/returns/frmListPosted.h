#pragma once
// What was posted to one admission, medicines or supplies: the issues,
// returns and adjustments from the drug service with their four totals, and
// the reprint of a returned item's credit memo slip. Opened modally from the
// return window, which sets the kind and the admission; the list is filled
// once, when the window loads.

#include <QDialog>
#include <QString>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class FlexGrid;
}

class frmListPosted : public QDialog {
    Q_OBJECT
public:
    explicit frmListPosted(QWidget *parent = nullptr);

    // Set by the opener before the window is shown.
    void setisCSRMode(bool supplies) { m_isCSRMode = supplies; }
    QString IdNum;

    // Columns of the list that the window reads.
    enum Column { RefCol = 1, KindCol = 5, AmountCol = 7, TooltipCol = 13, ListCols = 14 };
    static constexpr int GridWidth = 10515;

    QGroupBox *fraPatInfo = nullptr;
    QLabel *lblPatInfo[8] = {};
    QGroupBox *fraList = nullptr;
    ui::FlexGrid *flexMSHList = nullptr;
    QLabel *lblTotalPosted = nullptr;
    QLabel *lblTotalReturn = nullptr;
    QLabel *lblAdjusted = nullptr;
    QLabel *lblTotal = nullptr;
    QPushButton *cmdPrint = nullptr;
    QPushButton *cmdClose = nullptr;
    // The searched admission behind one blank, and its search; never shown.
    QLineEdit *txtFind = nullptr;
    QPushButton *cmdFind = nullptr;

    void Form_Load();
    void SetListLayout();
    void ClearPatientInfo();
    void ComputeTotals();
    void SetCurrentCellColors(bool entering);
    void cmdFind_Click();
    void cmdPrint_Click();
    void flexMSHList_Click();
    // Rebuilds the credit memo's print lines (in one transaction) and shows
    // its slip; errors reach the caller.
    void GetChargeRecords(const QString &idNum, const QString &referenceNumber);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // An error of an event is shown; the window stays usable.
    void runEvent(void (frmListPosted::*event)());
    QString searchedAdmission() const;

    bool m_isCSRMode = false;
    bool m_loaded = false;
};

namespace returns {

// The return window's road: a window for the hand-over values of core/ChartHandOver.h, shown modally.
void OpenListPosted();

} // namespace returns
