#pragma once
// The location dialog: the stock locations of the revenues the station uses.
// The choice comes back in SelectedLocationID and SelectedLocationName, both
// empty after Cancel.

#include <QDialog>
#include <QStringList>

class QComboBox;
class QPushButton;

class frmLocation : public QDialog {
    Q_OBJECT
public:
    explicit frmLocation(QWidget *parent = nullptr);

    QComboBox *cboLocation = nullptr;
    QPushButton *cmdCommand[2] = {};  // (0) Cancel, (1) Select

    // Loads the locations (errors reach the caller), shows the dialog and
    // answers whether a location was chosen.
    static bool Ask();

    // Reads the locations into the list. Errors reach the caller.
    void LoadLocations();

private:
    QStringList m_ids;
};
