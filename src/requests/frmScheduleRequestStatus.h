#pragma once
// The station's operating-room schedule requests with their status; a
// pending one is revoked by a validated user.

#include <QDialog>

class QGroupBox;
class QLabel;
class QPushButton;
namespace ui { class FlexGrid; }

class frmScheduleRequestStatus : public QDialog {
    Q_OBJECT
public:
    explicit frmScheduleRequestStatus(QWidget *parent = nullptr);

    // Reads the list again; Revoke is disabled until the next click.
    void Load();
    void ColorRequestStatus();
    void Revoke();

    QGroupBox *fraPendingRequest = nullptr;
    ui::FlexGrid *mshflexPending = nullptr;
    QPushButton *cmdPending[3] = {nullptr, nullptr, nullptr};  // 1 Revoke, 2 Close
    QLabel *lblRecNum = nullptr;

private:
    void updateRecordLabel();
};
