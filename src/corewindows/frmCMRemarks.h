#pragma once
// The credit-memo remarks picker: lists the standard remarks and hands back
// the one picked. One picker object serves the whole run (Instance()).
//
// exec() reloads the list and answers QDialog::Accepted when a remark was
// picked in that showing (SelectedRemarks holds it); "Exit" answers Rejected
// and leaves SelectedRemarks empty, so an earlier pick is never handed back.

#include <QDialog>

class QLabel;
class QToolButton;

namespace ui {
class FlexGrid;
}

class frmCMRemarks : public QDialog {
    Q_OBJECT
public:
    static frmCMRemarks *Instance();

    int exec() override;

    QString CMRemarks;
    QString CMRemarksID;
    QString SelectedRemarks;

    ui::FlexGrid *mshFlexCMRemarks = nullptr;
    QLabel *lblDoctor = nullptr;
    QToolButton *imgLegend1 = nullptr;  // imgLegend(1), "Exit"

private:
    explicit frmCMRemarks(QWidget *parent = nullptr);
    void LoadCMRemarks();
    void pick();
};
