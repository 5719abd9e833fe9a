#pragma once
// The request to the hemodialysis unit to dialyse the chart's patient, and
// the list of the station's requests, from which a validated user revokes one.
// A second request is refused while an earlier one is pending.

#include <QDialog>
#include <QString>
#include <QVariantList>

class QAbstractButton;
class QButtonGroup;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTimeEdit;
namespace ui { class FlexGrid; }

class frmNotificationforHemodialysis : public QDialog {
    Q_OBJECT
public:
    explicit frmNotificationforHemodialysis(QWidget *parent = nullptr);

    // Set by the opener before Load.
    QString IdNum;
    QString HospNum;

    // The date and time from the server clock, the dialyzers, the patient
    // block; the window starts compact.
    void Load();
    void LoadDialyzers();
    void LoadPatientInfo(const QString &idNum);
    // True when a request of the admission is pending (after saying so), and
    // also when the check itself failed (after the error): nothing is sent then.
    bool HasPendingNotification(const QString &idNum);
    void LoadHemodialysisRequests();
    void Send();
    void ToggleList();
    void RevokeCurrentRequest();

    // The nineteen texts of the request as the form stands, with the time
    // sent taken from ServerDate.
    QVariantList RequestValues() const;

    // Window heights in twips: the request list is below the compact height.
    static constexpr int CompactHeight = 6390;
    static constexpr int ExpandedHeight = 8895;

    QLabel *lblData[9] = {};
    QDateEdit *dtpHemo0 = nullptr;   // "dtpHemo(0)", the date
    QTimeEdit *dtpHemo1 = nullptr;   // "dtpHemo(1)", the time
    QLineEdit *txtDuration = nullptr;
    QRadioButton *optAccessType[6] = {};
    QLineEdit *txtDialyzer[2] = {};
    QPushButton *cmdDialyzer = nullptr;
    QLineEdit *txtConsultant[2] = {};
    QPushButton *cmdConsultant = nullptr;
    QLineEdit *txtResident[2] = {};
    QPushButton *cmdResident = nullptr;
    QPlainTextEdit *txtDiagnosis = nullptr;
    QRadioButton *optDialysate[5] = {};
    QLineEdit *txtHeparin = nullptr;
    QLineEdit *txtPS = nullptr;
    QPlainTextEdit *txtOthers = nullptr;
    QRadioButton *optTransaction[2] = {};
    QWidget *Picture6 = nullptr;
    ui::FlexGrid *mshflexDialyzer = nullptr;
    QGroupBox *fraList = nullptr;
    ui::FlexGrid *mshflexLsitHemodialysis = nullptr;
    QPushButton *cmdOption[2] = {};
    QPushButton *cmdList = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setCompact(bool compact);
    void showDialyzerPanel();
    void pickDialyzer();
    void searchDoctor(QLineEdit *boxes[2]);
    QButtonGroup *m_access = nullptr;
    QButtonGroup *m_dialysate = nullptr;
};

namespace requests {
// Opens the notification modally for an admission of the chart.
void OpenHemodialysisNotification(const QString &idNum, const QString &hospNum);
}
