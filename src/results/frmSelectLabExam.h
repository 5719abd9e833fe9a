#pragma once
// The historical laboratory print of one examination or of all: the chart
// sets the patient and the date range, the nurse leaves "View All Exams"
// checked or picks an examination from the code search's laboratory list,
// and "&View" shows the report in the modal viewer; the window unloads
// when the viewer closes. "&Cancel" prints nothing.

#include <QDialog>
#include <QString>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QToolButton;

class frmSelectLabExam : public QDialog {
    Q_OBJECT
public:
    explicit frmSelectLabExam(QWidget *parent = nullptr);

    QCheckBox *chkAllExams = nullptr;
    QLineEdit *txtCode = nullptr;
    QToolButton *cmdSearchExam = nullptr;
    QLineEdit *txtExam = nullptr;
    QPushButton *cmdView = nullptr;
    QPushButton *cmdCancel = nullptr;

    // Set by the chart before the window shows; read only for printing.
    void setEndDate(const QString &v) { m_endDate = v; }
    void setStartDate(const QString &v) { m_startDate = v; }
    void setBloodType(const QString &v) { m_bloodType = v; }
    void setDoctor(const QString &v) { m_doctor = v; }
    void setAge(const QString &v) { m_age = v; }
    void setSex(const QString &v) { m_sex = v; }
    void setPName(const QString &v) { m_pName = v; }
    void setHospNo(const QString &v) { m_hospNo = v; }

private:
    void chkAllExams_Click();
    void cmdSearchExam_Click();
    void cmdView_Click();

    QString m_endDate, m_startDate, m_bloodType, m_doctor, m_age, m_sex, m_pName, m_hospNo;
};
