#pragma once
// "Discharge Menu": the station's patients whom billing has cleared to go
// home (tab 0), and the discharge of a picked one, or where the site only
// records them, the save of result, disposition and final diagnosis (tab 1).
// Opened modally from the main window's discharge alert and its genie.
//
// A save is one transaction: the discharge or the codes, the final
// diagnosis, the billing date, the reasons; any failure undoes it all and
// the window keeps its entries. Its station-log row never aborts it.

#include "adt/DischargeDetails.h"

#include <QDateTime>
#include <QDialog>
#include <QString>
#include <QVector>

class QComboBox;
class QDateTimeEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QToolButton;

namespace ui {
class FlexGrid;
class ImageButton;
class TabControl;
} // namespace ui

namespace adt {


class frmDischargeComm : public QDialog {
    Q_OBJECT
public:
    explicit frmDischargeComm(QWidget *parent = nullptr);

    // The opening steps: pick cleared, tab 0 in front, the list loaded, the
    // captions and entry form of the site. Errors are reported; the window
    // stays usable.
    void Form_Load();
    // The list of the station's patients (LoadDischargeList).
    void LoadDischargeList();
    // isAllowShowNewResult, read anew; any error answers false.
    static bool IsShowNewResult();
    // The double-click on the list's current row.
    void PickPatient();
    // The save of tab 1 (lblExit(1) "Discharge" or "Save").
    void Save();

    QString PickedIdNum() const { return m_idNum; }
    bool PHICOverride() const { return m_dayRule.Override(); }
    bool Loading() const { return m_loading; }

    static void Open();

    QLabel *lblInfo = nullptr;
    QLabel *imgPatient = nullptr;
    QLabel *lblPatient = nullptr;
    QLabel *imgLegend[2] = {};
    ui::TabControl *tabDcr = nullptr;
    ui::FlexGrid *mshFlexDcrList = nullptr;
    // Tab 1.
    QGroupBox *Frame2 = nullptr;
    QLineEdit *txtADMDate = nullptr;
    QLineEdit *txtADMTime = nullptr;
    QLabel *lblDischargeDate = nullptr;
    QLabel *lblDischargeTime = nullptr;
    QDateTimeEdit *dtpDCR[2] = {};
    QGroupBox *fraFinaldiagnosis = nullptr;
    QPlainTextEdit *txtFinalDiagnosis = nullptr;
    QGroupBox *Frame4 = nullptr;
    QRadioButton *optResults[5] = {};
    QGroupBox *Frame5 = nullptr;
    QRadioButton *optDisposition[6] = {};
    QToolButton *pctTransferred = nullptr;
    QToolButton *pctHama = nullptr;
    QGroupBox *frmNewDisposition = nullptr;
    QComboBox *cboResult = nullptr;
    QComboBox *cboDisposition = nullptr;
    QToolButton *pctNewReason = nullptr;
    ReasonFrame *frReason = nullptr;
    QLabel *imgOption[2] = {};
    QLabel *lblExit[2] = {};
    ui::ImageButton *Option[2] = {};

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QWidget *buildListTab();
    QWidget *buildDischargeTab();
    void clearPick();
    void openingSteps();
    void dispositionClicked(int index);
    void resultClicked(int index);
    void showReasonOf(const QString &dispositionId);
    void cboDispositionClicked();
    void pctNewReasonClicked();
    bool passesChecks();
    bool validated(const QString &refusedQuestion, int questionIcon);
    void saveInformation();
    void discharge();
    void writeDischarge();
    QString logRemarks() const;
    void afterSave();
    QString resultIdOfText();
    QString dispositionIdOfText();

    QString m_idNum;
    QString m_room;
    QString m_doctor;
    QDateTime m_admitted;
    QString m_loadedFinalDiagnosis;
    QString m_resultId;
    QString m_dispositionId;
    QString m_userId;
    PhilHealthDayRule m_dayRule;
    bool m_loading = false;
    bool m_inOpening = false;
    // The admission date-time of every list row (from 1), as the procedure gave it.
    QVector<QDateTime> m_admissions;
};

} // namespace adt
