#pragma once
// The discharge details that the chart's discharge window and the station's
// discharge list share: the result and disposition codes, the discharge date
// check, the reason frame with the reason of a DAMA/HAMA discharge and the
// referral to another hospital (asked, tested, stored and read back), and the
// F2 override of the PhilHealth 24-hour rule.
//
// The reads and writes let a core::DbError reach the caller: the writes run
// inside the caller's discharge transaction, so a failed one undoes it all.

#include <QColor>
#include <QDateTime>
#include <QGroupBox>
#include <QString>

#include <functional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace adt {

// The captions of the result options (code "1" first) and of the disposition options.
inline const char *const kResultCaptions[5] = {"Recovered", "Improved", "Unimproved", "Died", "Diagnosis Only"};
inline const char *const kDispositionCaptions[6] = {"Discharged", "Transferred", "Absconded",
                                                    "Autopsied",  "DAMA/HAMA",   "HPR"};

// The dispositions that carry a reason.
inline const QString kDispositionTransferred = QStringLiteral("2");
inline const QString kDispositionHama = QStringLiteral("5");
// The refusal of a discharge by a user without right "4".
inline const QString kNoDischargeRight = QStringLiteral("Sorry, you have no user rights to discharge patients.");

// The date-time without its fraction of a second, as the texts
// "mm/dd/yyyy hh:mm:ss AM/PM" hold it.
QDateTime ToTheSecond(const QDateTime &when);

// True when the admission's date-time (PatientSearch) <= when <= ServerDate as
// last read, compared to the second.
bool IsValidDischargeDate(const QDateTime &when);
// The same against the given admission date-time.
bool IsValidDischargeDate(const QDateTime &when, const QDateTime &admitted);

// An option button set or cleared by code; a cleared one leaves its group
// without a choice, as the nurse cannot.
void SetOption(QRadioButton *option, bool on);
// The code of the selected option of a group ("1" for the first), "" for none.
QString SelectedCode(QRadioButton *const *options, int count);

// The stored reasons of an admission.
QString LoadHAMAReason(const QString &idNum);
QString LoadReasonReferredTo(const QString &idNum);
QString LoadTransferredTo(const QString &idNum);
// The HospitalID of the listed hospital of that name (trimmed); "" when not listed.
QString GetHospitalID(const QString &hospitalName);
// The reason of a DAMA/HAMA discharge, trimmed.
void SaveHAMAReason(const QString &idNum, const QString &reason);
// The referral: reason trimmed, the hospital as typed and its HospitalID.
void SaveReferral(const QString &idNum, const QString &reason, const QString &hospitalName);
// The reason writes of a discharge with that disposition code: the reasons of
// the other disposition are emptied, so the stored ones never describe a
// disposition other than the admission's last.
void SaveDischargeReasons(const QString &idNum, const QString &dispositionId, const QString &reason,
                          const QString &hospitalName);

// The reason frame frReason: the descriptive reason and, for a transfer, the
// hospital transferred to with its search.
class ReasonFrame : public QGroupBox {
    Q_OBJECT
public:
    explicit ReasonFrame(QWidget *parent);

    // Lays the frame out for disposition "2" (transfer) or "5" (DAMA/HAMA),
    // its colour by whether the reason is asked for; does not show it.
    void LayOut(const QString &dispositionId, bool asked);
    // The colour of the frame's caption: red when the reason is required.
    QColor ForeColor() const { return m_foreColor; }
    void setForeColor(const QColor &colour);
    void ClearTexts();

    // The reason after trimming: false, after "Please provide ..." or
    // "Length of ... too short." and with the frame shown, when it is missing
    // or shorter than eight characters.
    bool IsReasonGiven(const QString &what);

    QLabel *lblReason = nullptr;
    QPlainTextEdit *txtReason = nullptr;
    QLabel *lblTransferTo = nullptr;
    QLineEdit *txtTransferTo = nullptr;
    QToolButton *cmdSearchHosp = nullptr;
    QPushButton *cmdCloseHama = nullptr;

private:
    void searchHospital();

    QColor m_foreColor;
};

// The F2 override of the PhilHealth 24-hour rule, for the admission: the
// validation dialog, the station-log row of the attempt ("ALLOWED" or
// "DENIED"), and for a granted one the "Important Message" question.
enum class OverrideAnswer {
    NotGranted,  // cancelled, refused, without right "4", or the log row failed
    Declined,    // granted, and the nurse answered No
    Proceed,     // granted, and Yes: the save runs with the rule waived
};
OverrideAnswer AskPhilHealthOverride(const QString &idNum);

// The PhilHealth 24-hour rule of one discharge window, with its F2 override.
class PhilHealthDayRule {
public:
    // A key pressed in the window: any key withdraws an override not used
    // yet; F2, where the site keeps the rule and the window offers the
    // discharge, asks for one and, granted and answered Yes, runs save with
    // the rule waived. True for F2, which goes no further.
    bool KeyPressed(int key, const QString &idNum, bool offered, const std::function<void()> &save);
    // False when the rule holds the discharge back: no override stands, the
    // chosen options are none it spares (result "Died"; disposition
    // transferred, absconded or DAMA/HAMA) and the patient is a PhilHealth
    // patient not yet a day in. Uses the override up.
    bool Passes(const QString &idNum, QRadioButton *const *results, QRadioButton *const *dispositions);
    bool Override() const { return m_override; }
    void Withdraw() { m_override = false; }

private:
    bool m_override = false;
};

// A disposition chosen (its option's place): the result "Died" cleared for
// transferred, absconded, DAMA/HAMA and HPR, chosen for autopsied.
void SetResultForDisposition(int dispositionIndex, QRadioButton *const *results);
// The admission's stored reasons of disposition "2" (the reason and where the
// patient went) or "5" (the DAMA/HAMA reason) into the frame.
void FillStoredReasons(ReasonFrame *frame, const QString &dispositionId, const QString &idNum);
// Lays the frame out for disposition "2" or "5" as the site asks, with that
// disposition's picture beside it, and shows it where show is set.
void ShowReasonFrame(ReasonFrame *frame, const QString &dispositionId, QWidget *transferPicture,
                     QWidget *hamaPicture, bool show = true);
// Any other disposition: the frame and both pictures hidden, the texts cleared.
void HideReasonFrame(ReasonFrame *frame, QWidget *transferPicture, QWidget *hamaPicture);

// The reasons a disposition asks for where the site asks for them: the
// transfer's reason and where the patient went (showTransferReason shows the
// frame for it), the DAMA/HAMA reason. False after the refusal's message.
bool DispositionReasonsGiven(const QString &dispositionId, ReasonFrame *frame,
                             const std::function<void()> &showTransferReason);

} // namespace adt
