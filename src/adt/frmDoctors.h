#pragma once
// The doctors of one admission in seventeen slots: attending doctors 1 to 5
// (slots 0 to 4), the admitting doctor (5), the referring doctor (6) and
// attending doctors 6 to 15 (slots 7 to 16). Opened modally from the chart
// for the admission and name it hands over (core::DoctorsIdNum, DoctorsPName).
//
// The save and its station-log row are one transaction: a failing log leaves
// the doctors as they were and the window keeps its entries.

#include <QDialog>
#include <QString>
#include <QStringList>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace adt {

class frmDoctors : public QDialog {
    Q_OBJECT
public:
    static constexpr int kSlots = 17;

    explicit frmDoctors(QWidget *parent = nullptr);

    // The opener's values, set before the window shows.
    QString IdNum;
    QString PName;
    bool SMSMode = false;

    // Layout by site and, at VEPR and KOVERA, the dates referred.
    void Form_Load();
    // Opens the window for what the chart handed over.
    static void Open();

    QLabel *lblPatient[1] = {};
    QGroupBox *fraDoctors = nullptr;
    QLabel *lblDoctors[kSlots] = {};
    QLineEdit *txtDoctor[kSlots] = {};
    QToolButton *cmdDoc[kSlots] = {};
    QLabel *lblDoctorName[kSlots] = {};
    QLabel *lblDateEncoded[kSlots] = {};
    QPushButton *cmdOption[2] = {};

    // The seventeen trimmed codes, in slot order.
    QStringList Codes() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void layOutForSite();
    void LoadDateEncoded();
    void fill();
    void lookUp(int slot, const QString &text);
    void save();

    bool m_filled = false;
};

} // namespace adt
