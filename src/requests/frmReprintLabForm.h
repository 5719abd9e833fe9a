#pragma once
// The list of an admission's laboratory requests, from which the form of the
// selected request's print group is printed again after validation.

#include <QDialog>

class QPushButton;
namespace ui { class FlexGrid; }

class frmReprintLabForm : public QDialog {
    Q_OBJECT
public:
    explicit frmReprintLabForm(QWidget *parent = nullptr);

    void setPxName(const QString &name) { m_pxName = name; }
    void setSetIDNum(const QString &idNum) { m_idNum = idNum; }

    void FormatLabListGrid();
    void Load();
    void Reprint();
    // Rebuilds and shows the form of the current row's print group.
    void RebuildLabRequestForm();

    ui::FlexGrid *mshflexLabList = nullptr;
    QPushButton *cmdOption[2] = {nullptr, nullptr};

protected:
    void changeEvent(QEvent *event) override;

private:
    QString m_pxName;
    QString m_idNum;
};

namespace requests {
// Opens the reprint window modally for the patient list's current patient.
void OpenReprintLabForm();
}
