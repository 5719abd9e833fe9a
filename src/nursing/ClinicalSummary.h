#pragma once
// The clinical summary tab of the chart: the patient's personal information,
// the list of the patient's confinements, the summary of the chosen
// confinement written as formatted runs into the chart's rich-text box, and
// the printed summary of a confinement.
//
// A build loads the chosen confinement into the patient component; it then
// loads the chart's own admission again, so that every later reader (the
// account-closed check, Refresh, the header) works on the chart's admission.

#include <QObject>
#include <QString>

class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class frmFinal;

namespace ui {
class FlexGrid;
}

namespace nursing {

class ClinicalSummary : public QObject {
    Q_OBJECT
public:
    // The tab's content of this chart, built on first use.
    static ClinicalSummary *For(frmFinal &chart);

    // Personal information and confinements; clears the summary on screen.
    // Errors reach the caller.
    void LoadClinicalSummary();
    // Writes the summary of one confinement (its admission number and the
    // two date texts of its list row). Errors reach the caller; the chart's
    // own admission is loaded again whatever happens.
    void BuildClinicalSummary(const QString &idNum, const QString &admitted, const QString &discharged);
    // Opens the summary report of an admission in the report viewer.
    static void PrintClinicalSummary(const QString &idNum);

    void mshflexClin_Click();
    void cmdClinical_Click();
    void cmdClinicalOption_Click(int index);

    // The admission number of the confinement row last clicked.
    QString SummaryIDNum;

    QLabel *lblClinHEad[19] = {};  // no element 11
    QLabel *Image1 = nullptr;
    QGroupBox *Frame1 = nullptr, *Frame4 = nullptr;
    QFrame *Line1 = nullptr;
    ui::FlexGrid *mshflexClin = nullptr;
    QPushButton *cmdClinical[1] = {};
    QPushButton *cmdClinicalOption[2] = {};

private:
    explicit ClinicalSummary(frmFinal &chart);
    void build();
    void resetList();
    void progress(int position, int count);
    void run(const QString &text, int size, const QString &font, qint32 colour, bool italic = false);
    void writeExams(const QString &idNum, const QString &kind, const QString &heading);
    void reloadChartAdmission();
    bool outpatientChart() const;

    frmFinal &m_chart;
};

} // namespace nursing
