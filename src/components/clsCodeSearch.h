#pragma once
// The code search (ProgID "Harnuvo.clsCodeSearch"): resolves a typed code, or
// the first letters of a name, to one row of one of the hospital's masters and
// keeps that row in the master's record until the next search.
//
// Kind 1 searches the doctors. A code that names one doctor is taken at
// once; otherwise the doctors whose last name begins with the text (every
// doctor for an empty text) are offered in a pick list (one match is taken
// without asking).
//
// Kind 3 searches the companies in the same way: an account number that
// names one company is taken at once; otherwise the companies whose account
// number or name begins with the text are offered. Every class is returned;
// the callers check the class themselves.
//
// Kind 6 searches the diets: a text that is one diet code is taken at once;
// otherwise the diets whose code or name begins with the text (every diet for
// an empty text) are offered in a pick list.
//
// The exam and other-revenue kinds search their department's master: a text
// that is one active code (letter case and trailing blanks aside) is taken at
// once; otherwise the active rows whose code or name begins with the text are
// offered in a pick list, where Enter or a double-click picks and Escape
// answers False. Other revenues are searched in the section OtherSectionID.
// Kind 16 searches the dosages in the same way; an empty text lists them all.
//
// Errors of the look-up reach the caller as core::DbError.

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
    QString MiddleName;
};

// A company (account) of the hospital's company list.
struct CompanyRow {
    QString AccountNumber;
    QString CompanyName;
};

// A diet of the hospital's diet list.
struct DietRow {
    QString ResultCode;
    QString Diet;
    QString Remarks;
};

// A row of an exam or other-revenue master. Rates are plain decimal text
// (empty for no price): RateA to RateH, and RateI for other revenue.
struct MasterRecord {
    QString ResultCode;
    QString Name;          // the kind's name field: CTExam, LabExam, OtherRevenue ...
    QString LabSectionID;  // laboratory exams only
    QStringList Rates;
    QString Frequency;     // dosages only: the doses a day
    // Other revenues and heart-station exams: "N" when the price may be typed.
    QString FixRate;
    // The price of a rate letter ("A" ...); empty for a letter the record lacks.
    QString Rate(const QString &letter) const;
    // A field by the name the callers read ("ResultCode", "XrayExam", "RateC"); empty for another name.
    QString Field(const QString &name) const;

    QString NameField;     // the name of the kind's name field
};

class clsCodeSearch : public ServiceComponent {
    Q_OBJECT
public:
    enum Kind : qint16 {
        Doctor = 1,
        Company = 3,
        Diet = 6,
        CTExam = 14,
        Dosage = 16,
        HSExam = 17,
        LabExam = 18,
        NuclearExam = 20,
        OtherRevenue = 21,
        PTExam = 23,
        RTSExam = 25,
        UltrasoundExam = 27,
        XrayExam = 29,
    };
    clsCodeSearch();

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

    // The other-revenue section searched by kind 21; set before every such search.
    QString OtherSectionID;

    // The same object before and after every search.
    const DoctorRow &DoctorRecord() const { return m_doctor; }
    const CompanyRow &CompanyRecord() const { return m_company; }
    const DietRow &DietRecord() const { return m_diet; }
    const MasterRecord &CTExamRecord() const { return *Record(CTExam); }
    const MasterRecord &DosageRecord() const { return *Record(Dosage); }
    const MasterRecord &HSExamRecord() const { return *Record(HSExam); }
    const MasterRecord &LabExamRecord() const { return *Record(LabExam); }
    const MasterRecord &NuclearExamRecord() const { return *Record(NuclearExam); }
    const MasterRecord &OtherRevenueRecord() const { return *Record(OtherRevenue); }
    const MasterRecord &PTExamRecord() const { return *Record(PTExam); }
    const MasterRecord &RTSExamRecord() const { return *Record(RTSExam); }
    const MasterRecord &UltrasoundRecord() const { return *Record(UltrasoundExam); }
    const MasterRecord &XrayExamRecord() const { return *Record(XrayExam); }
    // The record of an exam or other-revenue kind; null for another kind.
    const MasterRecord *Record(qint16 kind) const;

    // Chooses among the matches offered (their "code - name" texts); answers the
    // chosen index or -1. The default shows a modal pick list.
    using Chooser = std::function<int(const QStringList &choices)>;
    static void SetChooser(Chooser chooser);

private:
    core::Connection &connection() const;
    bool searchDoctor(const QString &text);
    bool searchCompany(const QString &text);
    bool searchDiet(const QString &text);
    bool searchMaster(const QString &text, qint16 kind);
    DoctorRow m_doctor;
    CompanyRow m_company;
    DietRow m_diet;
    std::vector<MasterRecord> m_records;  // one per master kind, in the kind table's order
    bool m_initialized = false;
};

inline std::unique_ptr<clsCodeSearch> CodeSearch;

} // namespace components
