#pragma once
// The drug service (ProgID "Bramwick.clsDrug"): finds the stock items
// (medicines and supplies) of a location and writes their stock-card lines.

#include "components/ServiceComponent.h"
#include "core/Database.h"

#include <QString>
#include <QVariant>
#include <QVariantList>

#include <memory>
#include <optional>

namespace components {

// What one stock-card line is written from, in the order of the positional
// call. An absent optional is an omitted argument.
struct StockCardLine {
    QString HospNum;                        // 1
    QString IDNum;                          // 2
    QString ItemID;                         // 3
    QString TransDate;                      // 4 "mm/dd/yyyy hh:mm:ss AM/PM" or 24-hour; empty: the server's time
    QString RefNum;                         // 5 the charge slip
    double Quantity = 0;                    // 6 negated on a revocation
    qint16 IsReturn = 0;                    // 7
    double Amount = 0;                      // 8 negated on a revocation
    QString UserID;                         // 9 the employee who validated the posting
    QString DosageID;                       // 10
    QString Remarks;                        // 11
    QString LocationID;                     // 12
    QString RequestNum;                     // 13
    QString RoomID;                         // 14
    qint16 Posted = 1;                      // 15
    QString ChargeType;                     // 16 "CS" central supply, "PH" pharmacy
    QString IssueType;                      // 17
    std::optional<QString> CreditMemoNum;   // 18 set: a return (quantity and amount as returned)
    std::optional<QString> RecordStatus;    // 19 "D" on a revocation
    std::optional<QString> StationID;       // 20
    std::optional<QString> RevenueID;       // 21 absent: the location's department
    QString PatientType = QStringLiteral("I"); // 22
    std::optional<QString> Reserved23;      // 23
    std::optional<QString> Reserved24;      // 24
    std::optional<QString> Reserved25;      // 25
    qint16 IsPackage = 0;                   // 26

    // From the 26 positional values; an invalid QVariant (or a missing
    // trailing one) is an omitted argument.
    static StockCardLine FromPositions(const QVariantList &positions);
};

// The generic names medicines are requested by: the last one Search found.
class clsGeneric {
public:
    // True when the text is a known generic code; the generic becomes
    // current. False keeps the previous one. Database errors reach the caller.
    bool Search(const QString &genericCode);
    QString GenericName() const { return m_name; }
    QString ClassificationName() const { return m_classification; }

private:
    QString m_name;
    QString m_classification;
};

// The stock and prices of the current item at its location.
class clsInvent {
public:
    double StockOnHand() const;
    double SellingPriceIn() const;
    // The out-patient price; an item without one sells at SellingPriceIn.
    double SellingPriceOut() const;
    double averagecost() const;

private:
    friend class clsDrugItem;
    explicit clsInvent(const class clsDrugItem &item) : m_item(item) {}
    const clsDrugItem &m_item;
};

// The classification of the current item (the class it belongs to itself).
class clsClassification {
public:
    QString ClassificationCode() const;
    QString Classification() const;

private:
    friend class clsDrugItem;
    explicit clsClassification(const class clsDrugItem &item) : m_item(item) {}
    const clsDrugItem &m_item;
};

// The credit memo counter of the returns. A failure raises the server's text.
class clsDrugChargeslip {
public:
    // The number the next return posting carries, and the next adjustment
    // slip's, as text.
    QString CurrentCreditMemo() const;
    QString CurrentAdjustmentSlip() const;
    // Advances the credit memo number by one.
    void UpdateCreditMemo();
    // The posting's own number, taken inside its transaction: the counter
    // stays locked until the commit (another station waits), a number that
    // already has a stock-card line is passed over, and the counter is left
    // one past the number taken. A rollback gives the number back.
    QString TakeCreditMemo();
};

// The drug service's item: the one of the last search that found one. Every
// property is read from the database at its use, so a stock that moved since
// the search shows as it now is.
class clsDrugItem {
    friend class clsClassification;

public:
    clsDrugItem() : Classification(*this), Invent(*this) {}
    clsDrugItem(const clsDrugItem &) = delete;
    clsDrugItem &operator=(const clsDrugItem &) = delete;

    // (code, location) or (code, location, omitted, admission): True makes the
    // found item current; False (no such item at the location) keeps the
    // previous one. Database errors reach the caller.
    bool SearchDrug(const QString &code, const QString &locationID);
    // The code alone: the item at the first location that carries it.
    bool SearchDrug(const QString &code) { return SearchDrug(code, QString()); }
    bool SearchDrug(const QString &code, const QString &locationID, const QVariant &omitted,
                    const QString &admission);

    bool Status() const;            // True when the item is inactive
    QString DrugCode() const;
    QString DrugName() const;
    QString Description() const;
    QString GenericName() const;
    const clsClassification Classification;
    clsDrugChargeslip Chargeslip;

    // What was issued of the item to the admission over its charge slips,
    // less what revocations took back; 0 when none.
    double QuantityIssued(const QString &idNum, const QString &itemID) const;
    // Everything posted to the admission (issues, returns, revocations), the
    // medicines or the supplies, with the 14 columns of the posted list; mode
    // 2 is the only one.
    core::Recordset ListPostedDrugs(const QString &idNum, int mode) const;
    core::Recordset ListPostedCSR(const QString &idNum, int mode) const;
    const clsInvent Invent;
    // The generic names, kept apart from the current stock item.
    clsGeneric Generic;

    // Writes one stock-card line and its bill line on the shared connection,
    // inside the caller's transaction; commits nothing; answers the new
    // line's SequenceNumber. A failure raises the server's text (core::DbError).
    qint64 AppendStockCard(const StockCardLine &line);
    qint64 AppendStockCard(const QVariantList &positions)
    {
        return AppendStockCard(StockCardLine::FromPositions(positions));
    }

private:
    friend class clsInvent;
    // The current item's column; throws when no search has found one.
    QVariant field(const char *column) const;
    // The current item's out-patient price at its location; null when it has none.
    QVariant priceOut() const;
    bool m_found = false;
    QString m_code;
    QString m_location;
    QString m_admission;
};

class clsDrug : public ServiceComponent {
    Q_OBJECT
public:
    using ServiceComponent::ServiceComponent;
    // Takes the connection string; True while the shared connection is open.
    virtual bool InitConnect(const QString &) { return connectShared(); }

    clsDrugItem Drug;
};

inline std::unique_ptr<clsDrug> DrugService;

} // namespace components
