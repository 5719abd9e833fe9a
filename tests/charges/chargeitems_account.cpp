// Post Charges and the patient component: the component is shared by every
// window, so while it holds another, open admission the window's own
// admission, whose account the billing office has closed, still refuses the
// save before anything is written.

#include "ChargeTestTools.h"
#include "charges/Registrations.h"
#include "charges/frmCharge.h"
#include "core/Globals.h"
#include "core/WindowServices.h"
#include "support/NurseActions.h"
#include "support/TestSupport.h"

#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>

#include <memory>

using testing::MessageRecorder;
using testing::TestDatabase;

namespace {

const QString kClosedText = QStringLiteral(
    "The patient's account has already been closed. \r\n\r\nIf you have transactions to make, please notify the "
    "Billing staff immediately for further instructions.");

void Admin(const QString &sql, const QVariantList &values = {}) { TestDatabase::admin().Execute(sql, values); }

int Count(const QString &sql)
{
    return TestDatabase::admin().Open(sql).Fields(0).toInt();
}

// Every row a save writes for the billed admission, and the slip counter.
int Written()
{
    return Count(QStringLiteral("SELECT (SELECT count(*) FROM billing.tbbilldailybill WHERE idnum = 'AC1') "
                                "+ (SELECT count(*) FROM inventory.tbinvstockcard WHERE idnum = 'AC1') "
                                "+ (SELECT count(*) FROM station.tbnurselogbook WHERE idnum = 'AC1') "
                                "+ (SELECT count(*) FROM station.tbnurchargeslipissued)"));
}

} // namespace

class tst_ChargeAccount : public QObject {
    Q_OBJECT
    std::unique_ptr<QMainWindow> m_main;
    // Another nurse's pick elsewhere left IT1 (open) in the component.
    chargetest::OpenAdmission m_other{QStringLiteral("IT1")};

private Q_SLOTS:
    void initTestCase()
    {
        charges::RegisterChargeWindows();
        m_main = chargetest::makeMainWindow();
        core::StationCode = QStringLiteral("DRA");
        Admin(QStringLiteral("INSERT INTO patient_data.tbpatient (idnum, hospnum, admdate, billingdate, roomid, "
                             "accountnum, stationid) VALUES ('AC1', 'H001', '2026-12-10 06:40', '2026-12-16 09:00', "
                             "'NICU-1', 'H001', 'DRA') ON CONFLICT DO NOTHING"));
        Admin(QStringLiteral("INSERT INTO patient_data.tbpatient2 (idnum, okeydrav, creditline) VALUES ('AC1', true, 0) "
                             "ON CONFLICT (idnum) DO NOTHING"));
        Admin(QStringLiteral("DELETE FROM station.tbnurchargeslip"));
        Admin(QStringLiteral("INSERT INTO station.tbnurchargeslip (chargeslip, ichargeslip, ochargeslip) "
                             "VALUES (7000, 1, 1)"));
        core::SetPatientAdmissionProvider([this] { return &m_other; });
    }

    void cleanupTestCase()
    {
        chargetest::closePostCharges();
        core::SetPatientAdmissionProvider({});
        m_main.reset();
    }

    void closedAccountRefusesTheSaveWhateverTheComponentHolds()
    {
        frmCharge *w = chargetest::openPostCharges(QStringLiteral("AC1"), QStringLiteral("H001"),
                                                   QStringLiteral("NICU-1"),
                                                   {{QStringLiteral("MS"), QStringLiteral("MISCELLANEOUS")}});
        QVERIFY(w);
        QCOMPARE(w->txtId->text(), QStringLiteral("AC1"));
        // One service line as the entry editor leaves it.
        ui::FlexGrid *g = w->mshflexEntry;
        g->setRows(2);
        const QString cells[19] = {QStringLiteral(" 1"), QStringLiteral("MS"), QStringLiteral("SV1"),
                                   QStringLiteral("NEBULIZATION"), QStringLiteral("1"), QStringLiteral("100"),
                                   QStringLiteral("100"), {}, QStringLiteral("AR-MS"), QStringLiteral("100")};
        for (int c = 0; c < 19; ++c)
            g->setTextMatrix(1, c, cells[c]);
        const int written = Written();

        MessageRecorder rec;
        testing::click(w->Command1[0]);
        QCOMPARE(rec.texts(), QStringList{kClosedText});
        QCOMPARE(rec.last().title, QStringLiteral("Notification"));
        QCOMPARE(Written(), written);
        QCOMPARE(Count(QStringLiteral("SELECT chargeslip FROM station.tbnurchargeslip")), 7000);
        // The nurse's line stays for when billing reopens the account.
        QCOMPARE(chargetest::Cells(w, 1, {1, 2, 4}), (QStringList{"MS", "SV1", "1"}));
        QVERIFY(w->Command1[0]->isEnabled());
    }
};

namespace chargetest {

int RunChargeAccountTests(int argc, char **argv)
{
    tst_ChargeAccount tests;
    return QTest::qExec(&tests, argc, argv);
}

} // namespace chargetest

#include "chargeitems_account.moc"
