#pragma once
// The pharmacy and supplies menu that the chart opens from its pharmacy and
// supplies buttons: the request entry (for the pharmacy after the account
// gates and the STAT bypass, for supplies through the chart's central-supply
// gate), the returns, the reprint of request forms and Close. Every window
// it opens is reached through the window-opener registry by its name.

#include <QDialog>
#include <QString>

class QLabel;
class QPushButton;

class frmPharmacyRequest : public QDialog {
    Q_OBJECT
public:
    explicit frmPharmacyRequest(QWidget *parent = nullptr);

    // "PH" the pharmacy menu, "CS" the supplies menu; set before Form_Load.
    void setSetRevenue(const QString &revenue) { RevenueMode = revenue; }
    QString Revenue() const { return RevenueMode; }

    // Title, returns caption, height and the places of Close and reprint.
    void Form_Load();
    // The settings read again and the returns button enabled by them; runs
    // when the menu is first shown and again after each window it opened.
    void Form_Activate();

    void cmdRequest_Click(int index);

    // The pharmacy request window the settings choose now: with dosage,
    // with route, or the plain one.
    static QString ChosenEntryWindow();

    // The window's height with its border, as the design gives it (2205 or 2760).
    int OuterHeightTwips() const;

    QWidget *Shape1 = nullptr;
    QLabel *lblPharmacy = nullptr;
    QPushButton *cmdRequest[5] = {};

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void requestGates();
    void openReturns(bool supplies);
    void openReprint(const QString &revenue);

    QString RevenueMode;
    bool m_shown = false;
};

namespace medication {
// Registers the menu and the request form reprint with the window openers.
void RegisterPharmacyMenuWindows();
}
