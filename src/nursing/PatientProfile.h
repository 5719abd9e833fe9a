#pragma once
// The patient profile tab of the chart: allergies, histories, the brief
// history and the physical examination by body region, their load, the
// choice limits, the region texts that the finding boxes build, edit, the
// save under a validated user and the physical-examination print-out.

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>

class QCheckBox;
class QGroupBox;
class QPlainTextEdit;
class QPushButton;
class frmFinal;

namespace nursing {

// The profile's codes: five allergy, four past-history, four family-history
// and three personal and social history slots; an unused slot is empty.
struct ProfileCodesRecord {
    QStringList allergy = QStringList(5), ph = QStringList(4), fh = QStringList(4), psh = QStringList(3);
};

class PatientProfile : public QObject {
    Q_OBJECT
public:
    // The tab's content of this chart, built on first use.
    static PatientProfile *For(frmFinal &chart);

    void LoadPatientProfile();
    // The tab became current: loads, unless the nurse is editing or has
    // changed something since the last load.
    void TabShown();
    void Edit();
    void SaveProfile();
    void PrintPhysicalExam();
    // Prints the clinical summary of the chart's admission.
    void ViewSummary();
    // Adds or removes the caption of finding `index` in the region box.
    void ToggleRegionFinding(int index, QPlainTextEdit *box, const QVector<QCheckBox *> &findings);

    QPushButton *cmdUpdate = nullptr, *cmdSaveprofile = nullptr, *cmdProfileRefresh = nullptr,
                *cmdPhysicalExam = nullptr, *cmdViewSummary = nullptr;
    QGroupBox *frame9 = nullptr, *frame8 = nullptr, *frame11 = nullptr, *frame10 = nullptr, *fraHistory = nullptr;
    QVector<QCheckBox *> chkAllergy, chkPH, chkFH, chkPSH;
    QVector<QCheckBox *> chkSkin, chkHeadNeck, chkThorax, chkAbdomen, chkExtremities;
    QPlainTextEdit *txtAllergyOthers = nullptr, *txtFMOthers = nullptr, *txtBriefHistory = nullptr;
    QPlainTextEdit *txtSkin = nullptr, *txtHeadNeck = nullptr, *txtThorax = nullptr, *txtAbdomen = nullptr,
                   *txtExtremeties = nullptr, *txtLympNodes = nullptr, *txtGenitalia = nullptr,
                   *txtRectal = nullptr, *txtNeurological = nullptr, *txtOtherPE = nullptr;

    ProfileCodesRecord ProfileCodes;

private:
    explicit PatientProfile(frmFinal &chart);
    void build();
    void limitCheck(const QVector<QCheckBox *> &group, QCheckBox *clicked, int limit, const QString &message);
    QVector<QPlainTextEdit *> regionBoxes() const;
    bool outpatient() const;

    frmFinal &m_chart;
    bool m_loading = false;
    bool m_touched = false;
};

} // namespace nursing
