#pragma once
// The diet posting of the chart's admission: the nurse picks the new diet
// from the code search's diet list, may change its remarks and mark an extra
// meal and counselling, and saves under a validated user. The diet and its
// station log row are written in one transaction. Opened modally from the
// chart's "Change &Diet", which reloads its diet box afterwards.

#include <QDialog>
#include <QPointer>
#include <QString>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class frmFinal;

class frmPostDiet : public QDialog {
    Q_OBJECT
public:
    explicit frmPostDiet(frmFinal &chart);

    QLineEdit *txtOldDiet = nullptr;
    QLineEdit *txtNewDiet = nullptr;
    QToolButton *cmdSearchDiet = nullptr;
    QPlainTextEdit *txtRemarks = nullptr;
    QCheckBox *chkExtraMeal = nullptr;
    QCheckBox *chkCouncel = nullptr;
    QLineEdit *txtDietCode = nullptr;
    QPushButton *Command1[2] = {};  // Save, Close

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    void Form_Load();
    bool LoadCurrentDiet(const QString &idNum);
    // The code search's diet list; True when a diet was picked into the boxes.
    bool SearchDiet(const QString &startText);
    void Save();

    QPointer<frmFinal> m_chart;
    QString m_loadedRemarks;
};
