#pragma once
// The code search dialog: runs its opener's statement with the typed text
// (each "##" of the statement a bound value) and hands back the picked row's
// description (first column) and code (second column).
//
//   frmSearcher dlg(parent);
//   dlg.setSearchCaption(...); dlg.setCriteria(...); dlg.setQuery(...);
//   dlg.exec();                 // an error of the first search is thrown here
//   if (dlg.Valid()) ... dlg.Code(), dlg.Description()

#include "mainwindow/Picker.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmSearcher : public mainwindow::Picker {
    Q_OBJECT
public:
    explicit frmSearcher(QWidget *parent = nullptr);

    void setQuery(const QString &query) { m_query = query; }
    void setCriteria(const QString &criteria) { m_criteria = criteria; }
    void setSearchCaption(const QString &caption) { m_caption = caption; }
    bool Valid() const { return m_valid; }
    QString FunctionType() const { return QString(); }
    QString Code() const { return m_code; }
    QString Description() const { return m_description; }

    QLabel *lblTitle = nullptr;
    QLabel *lblSTitle = nullptr;
    QLabel *lblHospital = nullptr;
    QLineEdit *txtSearchStr = nullptr;
    QGroupBox *fraDispWinFrame = nullptr;
    ui::FlexGrid *grdDispWindow = nullptr;
    QPushButton *cmdSelect = nullptr;
    QPushButton *cmdCancel = nullptr;

protected:
    void prepare() override;
    void Pick(int row) override;
    bool CanPick() const override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void SearchRecords(const QString &text);
    void searchFromBox();

    QString m_query;
    QString m_criteria;
    QString m_caption;
    bool m_valid = false;
    QString m_code;
    QString m_description;
};
