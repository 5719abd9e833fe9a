#pragma once
// The plain discharge order of the chart's patient: the order's dates, the
// operation, the final diagnosis, the medical fees and remarks, sent to
// billing as the final discharge notice; the state of a notice already sent,
// and its revocation. The patient comes from the chart (core::Chart()) and the
// patient component's loaded admission.
//
// Load() runs the load once; False when a statement failed, after
// ShowErrorMessage: the caller then closes the window unshown.

#include <QDate>
#include <QDialog>
#include <QString>

class QDateEdit;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QTimeEdit;
class QTimer;

class frmHBPS : public QDialog {
    Q_OBJECT
public:
    explicit frmHBPS(QWidget *parent = nullptr);
    ~frmHBPS() override;

    bool Load();
    // Reads the notice; when there is one, shows it, sets the buttons and the
    // date ranges by its status and keeps the status. False when none exists.
    bool Check_Notice();

    // The admission number as the chart's header holds it, and trimmed.
    QString HeaderAdmissionNumber() const;
    QString AdmissionNumber() const;

    void Command1_Click(int index);
    void cmdRevoke_Click();
    void optWithOperation_Click(int index);
    void Timer1_Timer();

    // The notice's status exactly as read (one blank for a missing status;
    // empty while no notice exists).
    QString NoticeStatus;

    QDateEdit *dtpOrder = nullptr;
    QTimeEdit *dtpOrderTime = nullptr;
    QDateEdit *dtpBill = nullptr;
    QRadioButton *optWithOperation[2] = {};  // "Yes", "No"
    QDateEdit *dtpOperation = nullptr;
    QTimeEdit *dtpOperTime = nullptr;
    QPlainTextEdit *txtOperation = nullptr;
    QGroupBox *fraDiagnosis = nullptr;
    QPlainTextEdit *txtMedDiagnosis = nullptr;
    QGroupBox *fraMedicalFees = nullptr;
    QLabel *lblFeesHeading = nullptr;
    QPlainTextEdit *txtMedicalFees = nullptr;
    QGroupBox *fraRemarks = nullptr;
    QPlainTextEdit *txtRemarks = nullptr;
    QPushButton *Command1[3] = {};  // (1) send, (2) close; (0) unused
    QPushButton *cmdRevoke = nullptr;
    QStatusBar *StatusBar1 = nullptr;
    QLabel *Panels[6] = {};  // "StatusBar1.Panels(1)" to (6)
    QTimer *Timer1 = nullptr;

    static constexpr int ClientWidth = 9600;
    static constexpr int ClientHeight = 7200;

protected:
    void done(int result) override;

private:
    QDate today() const;
    QDate admissionDate() const;
    void boundDate(QDateEdit *picker);
    void setOperationEnabled(bool on);
    // The trimmed status of the stored notice; empty when none, or after a
    // failed read (reported).
    QString GetNoticeStatus();
    // The send's checks before the question; False after their message.
    bool sendChecks();
    void send(const QString &userId);

    bool m_boundingDate = false;
};

namespace dischargeorders {
// The opener of "frmHBPS": with a chart, the window is built, loaded and shown
// modally; no chart, nothing opens.
void OpenDischargeOrder();
} // namespace dischargeorders
