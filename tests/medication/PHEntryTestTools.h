#pragma once
// What the pharmacy request tests share, whichever layout the window runs
// on, beyond the request windows' helpers: the site switches, the masters of
// the medicines and dosages, and the key steps of a row on the layout's columns.

#include "components/clsCodeSearch.h"
#include "components/clsDrug.h"
#include "components/clsListDrugs.h"
#include "components/clsPatientSearch.h"
#include "core/ChartOrders.h"
#include "core/Globals.h"
#include "core/LookupTestSupport.h"
#include "core/WindowServices.h"
#include "core/modSettings.h"
#include "medication/Registrations.h"
#include "medication/frmPHEntry.h"
#include "support/TestSupport.h"

#include "RequestEntryTesting.h"

#include <QLineEdit>
#include <QTest>

namespace phentrytest {

using requesttest::Admin;
using requesttest::HeaderChart;

// Every header box that the save and the request form read, for patient A-1.
inline void FillHeader(HeaderChart &chart)
{
    chart.boxes = {{"txtId", "A-1"},  {"txtPno", "H001"}, {"txtPatient", "DELA PAZ, BABY BOY"},
                   {"txtAge", "7 D"}, {"txtSex", "M"},    {"txtPxAccount", "PERSONAL"},
                   {"txtRoom", "NICU-1"}};
}

// A site switch of the hospital information or the nursing settings, then the load.
inline void Setting(const QString &column, bool on)
{
    static const QStringList nursing{"validateunusedmedclearance", "printphcsrequest", "appenddrugdesccharge",
                                     "norequestingafterfinalnotice"};
    const QString table = nursing.contains(column) ? QStringLiteral("station.tbnursing_settings")
                                                   : QStringLiteral("patient_data.tbhospitalinfo");
    Admin(QStringLiteral("UPDATE %1 SET %2 = ?").arg(table, column), {on});
    modSettings::LoadSettings();
}

// Enter with the box over the row's Code cell holding the text.
inline void EnterCode(frmPHEntry *w, int row, const QString &text)
{
    requesttest::EnterCell(w, row, w->Layout().code, text);
}

inline QStringList Row(frmPHEntry *w, int row) { return requesttest::GridRow(w->mshflexEntry, row); }

// The box's text replaced by typing, then Enter.
inline void TypeEnter(frmPHEntry *w, const QString &text, testing::SourcePlace where = testing::SourcePlace::current())
{
    requesttest::TypeEnter(w->txtEntry, text, where);
}

// A function renamed away for one test, so calling it fails.
class BrokenFunction {
public:
    BrokenFunction(QString signature, QString name) : m_name(std::move(name))
    {
        Admin(QStringLiteral("ALTER FUNCTION %1 RENAME TO %2_gone").arg(signature, m_name.section('.', 1)));
        m_gone = m_name + QStringLiteral("_gone") + signature.mid(signature.indexOf('('));
    }
    ~BrokenFunction() { Admin(QStringLiteral("ALTER FUNCTION %1 RENAME TO %2").arg(m_gone, m_name.section('.', 1))); }

private:
    QString m_name;
    QString m_gone;
};

// The executable's database and components, the window openers and the
// masters (once for every test class of the executable); the chart given
// becomes the one the window reads.
inline void SetUp(HeaderChart &chart)
{
    core::SetChartWindowProvider([&chart]() -> core::ChartWindow * { return &chart; });
    static bool done = false;
    if (done)
        return;
    done = true;
    requesttest::SetUpRequestWindows(chart);
    medication::RegisterMedicationWindows();
    Admin(QStringLiteral("INSERT INTO inventory.tbinvdosage (dosageid, description, frequency) VALUES "
                         "('OD', 'ONCE A DAY', 1), ('TID', 'THREE TIMES A DAY', 3) ON CONFLICT DO NOTHING"));
    Admin(QStringLiteral("INSERT INTO inventory.tbinvlocation (locationid, description, inventorytype) "
                         "VALUES ('20', 'PHARMACY', 'P') ON CONFLICT DO NOTHING"));
    Admin(QStringLiteral(
        "INSERT INTO inventory.tbinvmaster (itemid, description, itemdetails, recordstatus, unrestricted, highalert, "
        "refrigerated) VALUES ('123ABC', 'PARACETAMOL DROPS', '15ML', 'A', 1, false, false), "
        "('20102', 'AMPICILLIN VIAL', '500MG', 'A', 1, false, false), "
        "('20103', 'CHLORAMPHENICOL SYRUP', '', 'I', 1, false, false), "
        "('20104', 'CEFTRIAXONE VIAL', '1G', 'A', NULL, false, false), "
        "('20105', 'INSULIN VIAL', '', 'A', 0, true, true), "
        "('20106', 'VITAMIN K AMPULE', '1MG', 'A', 1, false, false)"));
    Admin(QStringLiteral("INSERT INTO inventory.tbinvstock (locationid, itemid, onhand, sellingprice) VALUES "
                         "('20', '123ABC', 40, 50), ('20', '20102', 100, 12.5), ('20', '20103', 3, 60), "
                         "('20', '20104', 12, 300), ('20', '20105', 6, 450), ('20', '20106', 0, 45)"));
    Admin(QStringLiteral("INSERT INTO inventory.tbinvcompanyprice (locationid, itemid, companyprice) "
                         "VALUES ('20', '123ABC', 45.5)"));
    Admin(QStringLiteral("INSERT INTO inventory.tbinvclassification (classificationid, description) "
                         "VALUES ('ANALG', 'ANALGESIC')"));
    Admin(QStringLiteral("INSERT INTO inventory.tbinvgeneric (genericid, genericname, classificationid) "
                         "VALUES ('901', 'PARACETAMOL', 'ANALG')"));
    Admin(QStringLiteral("INSERT INTO build_file.tbcopnf (itemid) VALUES ('123ABC'), ('20102'), ('20105') "
                         "ON CONFLICT DO NOTHING"));
}

// Every test starts from the plain settings, patient A-1 in the chart and
// no request of it.
inline void Reset(HeaderChart &chart)
{
    core::IsStatBypass = false;
    Admin(QStringLiteral("UPDATE patient_data.tbhospitalinfo SET bygeneric = false, isshowamount = true, "
                         "allowzeroonhand = false, iscompanyprice = false, highalert = false, clientname = ''"));
    Admin(QStringLiteral("UPDATE station.tbnursing_settings SET validateunusedmedclearance = false, "
                         "printphcsrequest = false, appenddrugdesccharge = false"));
    testing::SetParameter(QStringLiteral("CheckPNF"), QString());
    testing::SetParameter(QStringLiteral("NoPNFByPass"), QString());
    testing::SetParameter(QStringLiteral("NurseHideCSPHRequestAmt"), QString());
    modSettings::LoadSettings();
    components::DrugList = std::make_unique<components::clsListDrugs>();
    requesttest::ResetRequests(chart);
}

} // namespace phentrytest
