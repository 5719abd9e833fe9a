#pragma once
// The vital signs tab of the chart: the admission's sets in a list, one entry
// area for a new set or the correction of a listed set, their deletion and
// the vital-signs report. Built on the chart's tab 3 when the chart is made.

#include <QObject>
#include <QString>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimeEdit;
class frmFinal;

namespace ui {
class FlexGrid;
}

namespace nursing {

class VitalSigns : public QObject {
    Q_OBJECT
public:
    // The tab's content of this chart, built on first use.
    static VitalSigns *For(frmFinal &chart);

    // Resets the entry area to a new set and reloads the list.
    void Get_VitalSigns();
    // The vital-signs report of the admission (the Print button stays disabled).
    void PrintVitalSigns();

    // Entry area.
    QGroupBox *frame5 = nullptr;
    QLineEdit *txtBloodPressure[2] = {};
    QLineEdit *txtTemperature = nullptr, *txtRespiratoryrate = nullptr, *txtPulserate = nullptr, *txtO2Sat = nullptr;
    QDateEdit *dtpDate = nullptr;  // dtpVitalSigns(0)
    QTimeEdit *dtpTime = nullptr;  // dtpVitalSigns(1)
    QGroupBox *fraMonitoringProfile = nullptr;
    QComboBox *cmbProfile = nullptr;
    QPushButton *cmdSaveVitalSign = nullptr, *cmdPrintVitalSigns = nullptr, *cmdEditVitalSigns = nullptr,
                *cmdDeleteVitalSign = nullptr, *cmdCancelEditVitalSigns = nullptr;
    QPushButton *cmdVitalExit[2] = {};  // only member 1 exists
    QLabel *imgVitalSigns[1] = {};
    ui::FlexGrid *grid = nullptr;  // the chart's mshflexProcessed(3)

    // The set being corrected; empty while a new set is entered.
    QString VitalSignEditTransNum;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit VitalSigns(frmFinal &chart);
    void build();
    void resetEntry();
    void setPickersToServerDate();
    void resetGrid();
    void onVitalExit(int index);
    void onEdit();
    void onCancelEdit();
    void onSave();
    void onDelete();
    // The Enter check of a box; True when the focus may move on.
    bool enterCheck(QLineEdit *box);
    void moveOn(QLineEdit *box);
    bool correcting() const;
    // The transaction number of the grid's current row; empty on the
    // trailing row or while numbers are not listed.
    QString currentTransNum() const;
    QString dateTimeText() const;

    frmFinal &m_chart;
};

} // namespace nursing
