#pragma once
// "Discharges /Room Transfer": the chart's patient discharged with result,
// disposition, reasons and discharge date and time (tab 0, offered at the
// site BXO only), or moved to another room (tab 1). Opened modally from the
// chart for its current admission (frmFinal.txtId and txtRoom, the admission
// loaded in the patient component).
//
// The discharge, the maintained room's close and the reason writes are one
// transaction: any error undoes them all and the window keeps its entries.
// So are the direct room transfer and the maintained room's close.

#include "adt/DischargeDetails.h"
#include "core/Money.h"

#include <QDialog>
#include <QString>

class QCheckBox;
class QDateTimeEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimeEdit;
class QToolButton;

namespace ui {
class TabControl;
}

namespace adt {


class frmDischargeMenu : public QDialog {
    Q_OBJECT
public:
    explicit frmDischargeMenu(QWidget *parent = nullptr);

    // Opening steps 1 to 9: false (after the error message) when the window
    // could not be filled; it is then not shown.
    bool Form_Load();
    // True after a finished discharge, room transfer or transfer request (the
    // chart is to be unloaded).
    bool Finished() const { return m_finished; }
    bool PHICOverride() const { return m_dayRule.Override(); }

    // Opens the window for the chart's admission, and unloads the chart after
    // a finished discharge.
    static void Open();

    ui::TabControl *SSTab1 = nullptr;
    // Tab 0 "Discharge Patient".
    QGroupBox *fraDischargeInfo = nullptr;
    QLineEdit *txtADMDate = nullptr;
    QLineEdit *txtADMTime = nullptr;
    QDateTimeEdit *dtpDCR[1] = {};
    QGroupBox *fraResult = nullptr;
    QRadioButton *optResults[5] = {};
    QGroupBox *fraDisposition = nullptr;
    QRadioButton *optDisposition[6] = {};
    QToolButton *pctTransferred = nullptr;
    QToolButton *pctHama = nullptr;
    ReasonFrame *frReason = nullptr;
    QPushButton *cmdOptions[2] = {};
    // Tab 1 "Room Transfer".
    QLineEdit *txtOldRoom = nullptr;
    QLineEdit *txtOldStation = nullptr;
    QLineEdit *txtNewRoom = nullptr;
    QLineEdit *txtNewStation = nullptr;
    QLabel *lblTimeTransfer = nullptr;
    QTimeEdit *dtpTimeTransfer = nullptr;
    QCheckBox *chkAdditionBeds = nullptr;
    QPushButton *cmdTransfer[2] = {};

    // The new room's rate as the last CheckNewRoom found it (halved for an
    // additional bed by a direct transfer), and whether a direct transfer is
    // under way.
    core::Money TransferRoomRate;
    bool IsRoomTransferNotice = false;

    // The room typed in txtNewRoom may be taken: fills the new room and
    // station boxes and TransferRoomRate on the way. Shows its own refusals.
    bool CheckNewRoom();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QWidget *buildDischargeTab();
    QWidget *buildTransferTab();
    QString idNum() const;
    QString room() const;
    void dispositionClicked(int index);
    void resultClicked();
    void showReasonOf(const QString &dispositionId);
    void loadMaintainedRoom();
    void SaveDischarge();
    bool passesChecks();
    void discharge(const QString &userId);
    // Tab 1 (frmDischargeMenuRoomTransfer.cpp).
    void wireTransferTab();
    bool transferTimeValid();
    bool transferTimeChecked();
    void SaveNewRoom();
    bool transferRoom(const QString &userId, const QString &newRoom);
    bool requestRoomTransfer(const QString &userId, const QString &newRoom);

    QString m_resultId;
    QString m_dispositionId;
    PhilHealthDayRule m_dayRule;
    bool m_finished = false;
    bool m_dischargeOffered = false;
};

} // namespace adt
