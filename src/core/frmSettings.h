#pragma once
// The program settings window: switches the station's newborn entry and
// birthday-from-server-time functions in the nursing settings table. It
// writes the table only; the site settings change at the next LoadSettings,
// while the newborn entry switch reaches the main window at once.

#include <QDialog>

#include <functional>

class QCheckBox;
class QGroupBox;
class QPushButton;

namespace core {

// The main window registers how its newborn entry toolbar button and its
// "New Born Admission Requests" menu entry are shown or hidden; until then a
// save changes only the database.
using NewBornEntrySwitch = std::function<void(bool visible)>;
void SetNewBornEntrySwitch(NewBornEntrySwitch apply);

class frmSettings : public QDialog {
    Q_OBJECT
public:
    explicit frmSettings(QWidget *owner = nullptr);

    // Controls, under their given names.
    QGroupBox *Frame1 = nullptr;
    QCheckBox *chkNewBornEntry = nullptr;
    QCheckBox *chkBdayServerDateTime = nullptr;
    QPushButton *cmdSave = nullptr;
    QPushButton *cmdClose = nullptr;

    // It closes only through its own buttons (no control box, no Escape).
    void reject() override {}

private Q_SLOTS:
    void cmdSave_Click();
    void cmdClose_Click();

private:
    void Form_Load();
    void unload();
};

} // namespace core
