#pragma once
// The return requests of one admission that the return window sent to the
// pharmacy, which of them still wait, and the revoke of a waiting one after
// the user validation (in cancellation mode, with its reason), so that the
// item can be picked again. Opened modally from the return window, which
// sets the eight patient values as its boxes show them.

#include <QDialog>
#include <QString>

class QGroupBox;
class QLabel;
class QPushButton;

namespace ui {
class FlexGrid;
}

class frmPendingReturnedItems : public QDialog {
    Q_OBJECT
public:
    explicit frmPendingReturnedItems(QWidget *parent = nullptr);

    // Set by the opener before the window is shown. The admission is kept
    // without any blank: it keys the list, the revoke and the log row.
    void setIdNum(const QString &value);
    void setHospNo(const QString &value) { m_hospNo = value; }
    void setRoom(const QString &value) { m_room = value; }
    void setStation(const QString &value) { m_station = value; }
    void setPName(const QString &value) { m_pName = value; }
    void setDoctor(const QString &value) { m_doctor = value; }
    void setAge(const QString &value) { m_age = value; }
    void setSex(const QString &value) { m_sex = value; }

    // Columns of grdPending.
    enum Column { RequestedCol = 1, RefNoCol, CodeCol, DescriptionCol, QtyCol, AmountCol, StatusCol, CreditMemoCol };

    QGroupBox *fraPatInfo = nullptr;
    QLabel *lblPatInfo[10] = {};
    QGroupBox *fraList = nullptr;
    ui::FlexGrid *grdPending = nullptr;
    QPushButton *cmdRevoke = nullptr;
    QPushButton *cmdRefresh = nullptr;
    QPushButton *cmdClose = nullptr;

    void Form_Load();
    void FormatPendingGrid();
    void LoadPendingItems();
    void MarkPendingRows();
    void cmdRevoke_Click();
    void cmdRefresh_Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QString m_idNum;
    QString m_hospNo;
    QString m_room;
    QString m_station;
    QString m_pName;
    QString m_doctor;
    QString m_age;
    QString m_sex;
    bool m_loaded = false;
};

namespace returns {

// The return window's road: a window for the hand-over values of core/ChartHandOver.h, shown modally.
void OpenPendingReturnedItems();

} // namespace returns
