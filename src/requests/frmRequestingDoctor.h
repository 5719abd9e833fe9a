#pragma once
// "Enter Requesting Doctor": which doctor requests what is being saved. It
// proposes the admission's first attending doctor, lets the nurse pick another
// from the doctor list or type a doctor who is not listed under the code "0",
// and closes only with both a code and a name (RequestingDoctorCode and
// RequestingDoctorName).

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class frmRequestingDoctor : public QDialog {
    Q_OBJECT
public:
    explicit frmRequestingDoctor(QWidget *parent = nullptr);

    int exec() override;

    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLineEdit *txtRequestingDoctor[2] = {};  // (1) code, (0) name
    QPushButton *cmdReqDoc = nullptr;
    QPushButton *cmdOption = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void reject() override;

private:
    void Load();
    // False when the focus has to stay where the text is wanted.
    bool validate();
    void search();
    void accept() override;
    void fillFromRecord();
    bool m_validating = false;
};
