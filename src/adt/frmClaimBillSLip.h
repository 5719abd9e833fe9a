#pragma once
// "Print Bill Claim Slip": the station's bill claim slips ready for
// printing. A double-click prints the row's slip after validating the nurse;
// only once the modal viewer says it was printed are the admission's slips
// marked printed by her. Opened modally from the main window's claim-slip alert.

#include <QDialog>

class QLabel;

namespace ui {
class FlexGrid;
class ImageButton;
} // namespace ui

namespace adt {

class frmClaimBillSLip : public QDialog {
    Q_OBJECT
public:
    explicit frmClaimBillSLip(QWidget *parent = nullptr);

    // Algorithm A; errors are reported and the list stays empty and disabled.
    void Form_Load();
    // The double-click on the current row.
    void PrintClaimSlip();

    static void Open();

    QLabel *lblInfo = nullptr;
    ui::FlexGrid *mshflexClaimBillSlip = nullptr;
    QLabel *lblNote = nullptr;
    QLabel *imgOption[2] = {};
    QLabel *lblExit[2] = {};
    ui::ImageButton *Option[2] = {};

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
};

} // namespace adt
