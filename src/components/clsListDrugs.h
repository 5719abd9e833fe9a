#pragma once
// The drug and stock item lists (ProgIDs "Tessaly.clsListDrugs" and, by
// generic name, "Gorvinel.clsListGeneric"). DrugList is one of the two;
// StockItemList is always a second "Tessaly.clsListDrugs".

#include "components/Component.h"

#include <QDialog>

#include <memory>

class QLineEdit;
class QPushButton;

namespace ui { class ListView; }

namespace components {

class clsListDrugs : public Component {
    Q_OBJECT
public:
    using Component::Component;

    // Takes the connection string; True while the shared connection is open.
    virtual bool InitConnection(const QString &connectionString);
    bool Connected() const { return m_connected; }

    // False: the list shows drugs and medical supplies both (the stock list).
    bool DrugsORCSR = true;

    // Shows the pick window over the item catalogue, searching from the given
    // text, and returns the code of the chosen item; "" when the window was
    // closed without a choice. The flag is kept for the callers that hand it
    // and changes nothing here. Database errors reach the caller.
    QString ShowList(const QString &searchText, bool flag = false);
    // The same, searching from the entry box's text (the box is left as it is).
    QString ShowList(const QLineEdit *entryBox, bool flag);
    // The same over the items a stock location carries, searching from the
    // entry box's text; the box itself is left as it is.
    QString ShowList(const QLineEdit *entryBox, bool flag, const QString &locationID);

protected:
    bool m_connected = false;
};

// The same list by generic name: the generic names themselves (their code,
// name and class) and then the medicines by their generic name.
class clsListGeneric : public clsListDrugs {
    Q_OBJECT
public:
    using clsListDrugs::clsListDrugs;
};

// The pick window of the lists: a search box over the catalogue, the items
// found (code, name, generic name), "Select" and "Cancel".
class frmListDrugs : public QDialog {
    Q_OBJECT
public:
    // drugsOnly: medicines only (the drug list), else medicines and supplies.
    // locationID: only the items that location carries; empty: all.
    frmListDrugs(bool drugsOnly, bool byGeneric, QWidget *parent = nullptr, QString locationID = QString());

    QLineEdit *txtSearch = nullptr;
    ui::ListView *lvwItems = nullptr;
    QPushButton *cmdSelect = nullptr;
    QPushButton *cmdCancel = nullptr;

    // The chosen item's code; empty until one is chosen.
    QString Code;

    // Lists the items whose name (or generic name, or code) begins with the
    // text. Errors reach the caller.
    void Search(const QString &text);

private:
    void choose();
    bool m_drugsOnly;
    bool m_byGeneric;
    QString m_locationID;
};

inline std::unique_ptr<clsListDrugs> DrugList;
inline std::unique_ptr<clsListDrugs> StockItemList;

} // namespace components
