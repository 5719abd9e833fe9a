#pragma once
// "Discharge Notice": the discharge notices still to be cleared, each marked
// cleared or not; the nurse picks one with Select for the clearing window.
// Whatever way it closes, it hands its choice back to the main window
// (mainwindow::DischargeNoticeResult) and starts the notice monitor again.

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

namespace ui {
class ListView;
}

namespace adt {

class frmDischargeNotice : public QDialog {
    Q_OBJECT
public:
    explicit frmDischargeNotice(QWidget *parent = nullptr);
    ~frmDischargeNotice() override;

    // Algorithm A: the notices listed; errors are reported and the list stays empty.
    void Form_Load();
    QString IdNum() const { return m_idNum; }
    bool Valid() const { return m_valid; }

    // The pictures of a cleared and of a waiting notice.
    static QPixmap ClearPicture();
    static QPixmap OpenPicture();

    static void Open();

    ui::ListView *lvwRequest = nullptr;
    QPushButton *cmdSelect = nullptr;
    QPushButton *cmdClose = nullptr;
    QLabel *imgClear = nullptr;
    QLabel *imgOpen = nullptr;

protected:
    void done(int result) override;

private:
    void select();
    void handBack();

    QString m_idNum;
    bool m_valid = false;
    bool m_handedBack = false;
};

} // namespace adt
