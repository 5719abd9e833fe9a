#pragma once
// "Clear Patient": the discharge notice picked in the notice list, with its
// patient and admission; a notice not cleared yet is cleared for discharge
// with the nurse's remarks in the signed-on user's name (no validation), a
// cleared one is shown read-only with who cleared it and when.

#include <QDialog>
#include <QString>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace adt {

class frmClearPatient : public QDialog {
    Q_OBJECT
public:
    explicit frmClearPatient(QWidget *parent = nullptr);

    // Algorithm B for the admission; errors are reported and the boxes stay empty.
    void Form_Load(const QString &idNum);
    // True when a notice came back and is not cleared yet.
    bool CanClear() const;

    // Opens the window for mainwindow::DischargeNoticeResult.IdNum.
    static void Open();

    QLineEdit *txtSname = nullptr;
    QLineEdit *txtFname = nullptr;
    QLineEdit *txtMname = nullptr;
    QLineEdit *txtHospNo = nullptr;
    QLineEdit *txtAdmNo = nullptr;
    QLineEdit *txtAdmDate = nullptr;
    QLineEdit *txtDoctor = nullptr;
    QLineEdit *txtRoomNo = nullptr;
    QLineEdit *txtNoticeDate = nullptr;
    QLineEdit *txtOrderDate = nullptr;
    QLineEdit *txtDischargeNurse = nullptr;
    QPlainTextEdit *txtRemarks = nullptr;
    QLineEdit *txtClearedBy = nullptr;
    QLineEdit *txtClearDate = nullptr;
    QPlainTextEdit *txtClearRemarks = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdIgnore = nullptr;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void save();
    void showCleared(const QString &idNum);

    QString m_idNum;
};

} // namespace adt
