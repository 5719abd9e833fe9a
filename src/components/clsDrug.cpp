/*
 * Finds stock items, reads their stock, prices and classification, and writes stock-card lines
 * through database functions. A successful SearchDrug keeps only the item's key: code, location
 * and admission. The properties, including those of the Invent and Classification parts that refer
 * back to the item, go through field(), which repeats the search with that key. Searching
 * therefore has to come before reading, and a failed search leaves the earlier item current.
 * Posting does not use the current item: AppendStockCard takes everything from the line it is
 * given, apart from a default station.
 */
#include "components/clsDrug.h"

#include "core/Database.h"
#include "core/Globals.h"

namespace components {

namespace {

// The placeholders are code, location and admission. The inner join drops an item that has no
// master row, while the left join keeps an unclassified one with an empty description. field()
// reads columns by these names, so renaming one here breaks the property that asks for it.
const QString kSearch = QStringLiteral(
    "SELECT d.itemid, d.drugname, d.itemdetails, d.inactive, d.onhand, d.sellingprice, d.averagecost, "
    "coalesce(m.genericname, '') AS genericname, coalesce(btrim(m.classificationid::text), '') AS classificationcode, "
    "coalesce(c.description, '') AS classification "
    "FROM inventory.nurse_search_drug(?, ?, ?) d "
    "JOIN inventory.tbinvmaster m ON m.itemid = d.itemid::code "
    "LEFT JOIN inventory.tbinvclassification c ON c.classificationid = m.classificationid");

QVariant optionalText(const std::optional<QString> &value)
{
    // An absent value is bound as a null of string type, which keeps it distinct from an empty
    // string.
    return value ? QVariant(*value) : QVariant(QMetaType(QMetaType::QString));
}

} // namespace

StockCardLine StockCardLine::FromPositions(const QVariantList &p)
{
    // Positions count from 1, so position 1 reads p.at(0). One past the end gives an invalid
    // QVariant: with 17 values, position 18 is absent and CreditMemoNum stays unset.
    auto at = [&p](int position) { return position <= p.size() ? p.at(position - 1) : QVariant(); };
    auto text = [&at](int position) { return at(position).toString(); };
    auto optional = [&at](int position) -> std::optional<QString> {
        const QVariant v = at(position);
        // Only an invalid QVariant counts as omitted; an empty string passed by the caller is kept
        // as a set, empty value.
        if (!v.isValid())
            return std::nullopt;
        return v.toString();
    };
    StockCardLine line;
    line.HospNum = text(1);
    line.IDNum = text(2);
    line.ItemID = text(3);
    line.TransDate = text(4);
    line.RefNum = text(5);
    line.Quantity = at(6).toDouble();
    line.IsReturn = qint16(at(7).toInt());
    line.Amount = at(8).toDouble();
    line.UserID = text(9);
    line.DosageID = text(10);
    line.Remarks = text(11);
    line.LocationID = text(12);
    line.RequestNum = text(13);
    line.RoomID = text(14);
    // Omitted means 1, but an explicit 0 stays 0. The validity test is needed because toInt()
    // would turn an omitted value into 0.
    line.Posted = at(15).isValid() ? qint16(at(15).toInt()) : qint16(1);
    line.ChargeType = text(16);
    line.IssueType = text(17);
    line.CreditMemoNum = optional(18);
    line.RecordStatus = optional(19);
    line.StationID = optional(20);
    line.RevenueID = optional(21);
    line.PatientType = at(22).isValid() ? text(22) : QStringLiteral("I");
    line.Reserved23 = optional(23);
    line.Reserved24 = optional(24);
    line.Reserved25 = optional(25);
    line.IsPackage = qint16(at(26).toInt());
    return line;
}

bool clsGeneric::Search(const QString &genericCode)
{
    const core::Recordset rs =
        core::Db().Open(QStringLiteral("SELECT genericname, classificationname FROM inventory.nurse_search_generic(?)"),
                        {genericCode});
    // Returns before touching the members, so the previous generic stays current.
    if (rs.EOF_())
        return false;
    m_name = rs.text(QStringLiteral("genericname"));
    m_classification = rs.text(QStringLiteral("classificationname"));
    return true;
}

bool clsDrugItem::SearchDrug(const QString &code, const QString &locationID)
{
    return SearchDrug(code, locationID, QVariant(), QString());
}

bool clsDrugItem::SearchDrug(const QString &code, const QString &locationID, const QVariant &,
                             const QString &admission)
{
    core::Recordset rs = core::Db().Open(kSearch, {code, locationID, admission});
    if (rs.EOF_())
        return false;
    m_found = true;
    // The code comes from the row found, not from the text typed, so later reads ask for exactly
    // this item. The location is kept as searched and may be empty.
    m_code = rs.text(QStringLiteral("itemid"));
    m_location = locationID;
    m_admission = admission;
    return true;
}

QVariant clsDrugItem::field(const char *column) const
{
    if (!m_found)
        throw core::DbError(QStringLiteral("No stock item was searched."));
    // Each property read is a query of its own, so two properties read in a row can reflect
    // different moments. An item that has left the location since the search raises an error
    // instead of giving old values.
    core::Recordset rs = core::Db().Open(kSearch, {m_code, m_location, m_admission});
    if (rs.EOF_())
        throw core::DbError(QStringLiteral("Item %1 is no longer carried at location %2.")
                                .arg(m_code.trimmed(), m_location.trimmed()));
    return rs.Fields(QString::fromLatin1(column)).value();
}

QString clsDrugItem::GenericName() const { return field("genericname").toString(); }

QString clsClassification::ClassificationCode() const { return m_item.field("classificationcode").toString(); }
QString clsClassification::Classification() const { return m_item.field("classification").toString(); }

double clsDrugItem::QuantityIssued(const QString &idNum, const QString &itemID) const
{
    // The sum over no lines is null, which coalesce turns into 0; the aggregate still yields one
    // row, so the field can be read without an end-of-rows test. The item is the one passed in,
    // not the current one.
    return core::Db()
        .Open(QStringLiteral("SELECT coalesce(sum(issued), 0) AS issued FROM inventory.nurse_issued_lines(?) "
                             "WHERE itemid::code = btrim(?)::code"),
              {idNum.trimmed(), itemID.trimmed()})
        .Fields(QStringLiteral("issued"))
        .value()
        .toDouble();
}

namespace {
core::Recordset listPosted(const QString &idNum, int mode, bool supplies)
{
    // Another mode is refused before any query runs.
    if (mode != 2)
        throw core::DbError(QStringLiteral("Posted items are listed in mode 2, not in mode %1.").arg(mode));
    return core::Db().Open(QStringLiteral("SELECT * FROM inventory.drug_listpostedbyadmission(?, ?)"),
                           {idNum.trimmed(), supplies});
}
} // namespace

core::Recordset clsDrugItem::ListPostedDrugs(const QString &idNum, int mode) const
{
    return listPosted(idNum, mode, false);
}
core::Recordset clsDrugItem::ListPostedCSR(const QString &idNum, int mode) const
{
    return listPosted(idNum, mode, true);
}

QString clsDrugChargeslip::CurrentCreditMemo() const
{
    return core::Db().Open(QStringLiteral("SELECT creditmemo FROM inventory.pharma_currentcreditmemo()"))
        .text(QStringLiteral("creditmemo"));
}
QString clsDrugChargeslip::CurrentAdjustmentSlip() const
{
    return core::Db().Open(QStringLiteral("SELECT adjustmentslip FROM inventory.pharma_currentcreditmemo()"))
        .text(QStringLiteral("adjustmentslip"));
}
void clsDrugChargeslip::UpdateCreditMemo()
{
    core::Db().Open(QStringLiteral("SELECT inventory.pharma_updatecreditmemo()"));
}
QString clsDrugChargeslip::TakeCreditMemo()
{
    return core::Db().Open(QStringLiteral("SELECT inventory.pharma_takecreditmemo() AS creditmemo"))
        .text(QStringLiteral("creditmemo"));
}

bool clsDrugItem::Status() const { return field("inactive").toBool(); }
QString clsDrugItem::DrugCode() const { return field("itemid").toString(); }
QString clsDrugItem::DrugName() const { return field("drugname").toString(); }
QString clsDrugItem::Description() const { return field("itemdetails").toString(); }

double clsInvent::StockOnHand() const { return m_item.field("onhand").toDouble(); }
double clsInvent::SellingPriceIn() const { return m_item.field("sellingprice").toDouble(); }
double clsInvent::SellingPriceOut() const
{
    // At the location the search found the item at, as the other prices.
    const QVariant out = m_item.priceOut();
    // Only a missing price falls back: a stored out-patient price of 0 is returned as 0, not
    // replaced by the in-patient price.
    return out.isNull() ? SellingPriceIn() : out.toDouble();
}

double clsInvent::averagecost() const { return m_item.field("averagecost").toDouble(); }

QVariant clsDrugItem::priceOut() const
{
    // Goes through field(), so it throws when no item was searched or the item is no longer
    // carried, before the price is looked up.
    const QString code = DrugCode();
    // An empty location matches every stock row of the item, and the ordering then makes the
    // lowest location win: with rows at "A" and "B", the price at "A" is read. The location is
    // bound twice, once for the empty test and once for the comparison.
    const core::Recordset rs = core::Db().Open(
        QStringLiteral("SELECT sellingpriceout FROM inventory.tbinvstock WHERE itemid = ?::code "
                       "AND (coalesce(btrim(?), '') = '' OR locationid = rtrim(?)::code) ORDER BY locationid LIMIT 1"),
        {code, m_location, m_location});
    if (rs.EOF_() || rs.Fields(QStringLiteral("sellingpriceout")).isNull())
        return QVariant();
    return rs.Fields(QStringLiteral("sellingpriceout")).toDouble();
}

qint64 clsDrugItem::AppendStockCard(const StockCardLine &line)
{
    // The 17 values are bound by position, in the order of the database function and not of the
    // struct: Amount directly follows Quantity, and CreditMemoNum comes after RevenueID. A change
    // to either list has to be made in both.
    const core::Recordset rs = core::Db().Open(QStringLiteral("SELECT inventory.nurse_append_stockcard(?, ?, ?, ?, ?, ?::numeric, ?::numeric, "
                                   "?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {line.HospNum, line.IDNum, line.ItemID, line.TransDate, line.RefNum, line.Quantity, line.Amount,
                     line.UserID, line.DosageID, line.LocationID, line.RoomID, line.ChargeType,
                     optionalText(line.RecordStatus),
                     // Omitted, the station is this workstation's: its list of posted charges shows the line.
                     line.StationID ? QVariant(*line.StationID) : QVariant(core::StationCode),
                     optionalText(line.RevenueID), optionalText(line.CreditMemoNum),
                     // The admission's type decides the bill the line goes to.
                     line.PatientType});
    return rs.Fields(0).value().toLongLong();
}

} // namespace components
