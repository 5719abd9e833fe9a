#pragma once
// The code search (ProgID "Harnuvo.clsCodeSearch"): resolves a typed code, or
// the first letters of a name, to one row of one of the hospital's masters and
// keeps that row in the master's record until the next search.
//
// Kind 1 searches the doctors. A code that names one doctor is taken at
// once; otherwise the doctors whose last name begins with the text are
// offered in a pick list (one match is taken without asking). Errors of the
// look-up reach the caller as core::DbError.

#include "components/ServiceComponent.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace core { class Connection; }

namespace components {

// A doctor of the hospital's doctor list.
struct DoctorRow {
    QString ResultCode;
    QString Lastname;
    QString FirstName;
};

class clsCodeSearch : public ServiceComponent {
    Q_OBJECT
public:
    enum Kind : qint16 { Doctor = 1 };

    // What start-up hands the component.
    QString MTS_Server;
    bool SearchMode = false;
    core::Connection *Connection = nullptr;
    QString CompanyName;
    void Initialize_Classes();
    bool Initialized() const { return m_initialized; }

    // True when a row was chosen; it then stands in the kind's record. Kinds
    // this station does not search answer False.
    bool SearchListing(const QString &searchText, qint16 kind);

    // The same object before and after every search.
    const DoctorRow &DoctorRecord() const { return m_doctor; }

    // Chooses among several matches (their "code - name" texts); answers the
    // chosen index or -1. The default shows a modal pick list.
    using Chooser = std::function<int(const QStringList &choices)>;
    static void SetChooser(Chooser chooser);

private:
    core::Connection &connection() const;
    DoctorRow m_doctor;
    bool m_initialized = false;
};

inline std::unique_ptr<clsCodeSearch> CodeSearch;

} // namespace components
