#pragma once
// The patient's pharmacy transcription lines with their status, read from
// the station's list for the chart's admission. A double-click or Revoke
// revokes the current line's transcription while the pharmacy has not
// processed it; the list is then read again.
//
// Database errors of the list and the revoke are shown through
// ShowErrorMessage; after a refused revoke the list is read again, so it
// shows what the other station or the pharmacy did meanwhile.

#include <QDialog>
#include <QPoint>

class QGroupBox;
class QLabel;
class QPushButton;

namespace ui {
class FlexGrid;
}

class frmTranscriptionStatus : public QDialog {
    Q_OBJECT
public:
    explicit frmTranscriptionStatus(QWidget *parent = nullptr);

    QGroupBox *Frame1 = nullptr;
    ui::FlexGrid *MSHFlexAssess = nullptr;
    QLabel *Image1 = nullptr;
    QLabel *Label1 = nullptr;
    // 0 Revoke, 1 Close.
    QPushButton *cmdOption[2] = {};

    // Lays the list out and reads it again.
    void LoadTranscriptions();
    // Revokes the transcription of the grid's current row.
    void RevokeTranscription();

protected:
    void showEvent(QShowEvent *event) override;
    void moveEvent(QMoveEvent *event) override;

private:
    QPoint m_place;
    bool m_loaded = false;
};
