#pragma once
// The drug and stock item lists (ProgIDs "Tessaly.clsListDrugs" and, by
// generic name, "Gorvinel.clsListGeneric"). DrugList is one of the two;
// StockItemList is always a second "Tessaly.clsListDrugs".

#include "components/Component.h"

#include <memory>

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

protected:
    bool m_connected = false;
};

// The same list by generic name.
class clsListGeneric : public clsListDrugs {
    Q_OBJECT
public:
    using clsListDrugs::clsListDrugs;
};

inline std::unique_ptr<clsListDrugs> DrugList;
inline std::unique_ptr<clsListDrugs> StockItemList;

} // namespace components
