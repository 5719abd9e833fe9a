// The database server stopped in immediate mode in the middle of a save,
// after some of the save's statements ran, and started again: a charge slip,
// an order save with direct charging and a pharmacy request. Each shows
// nothing of the save in the database, the window's one message that the
// connection was lost, the typed lines kept, and the next Save working once
// the same nurse signed on again; another employee cannot take the session
// over (a cancelled sign-on is tested with the sign-on component). The
// executable runs a cluster of its own, since it stops it.

#include "charges/ChargeTestTools.h"
#include "charges/Registrations.h"
#include "charges/frmCharge.h"
#include "chart/ChartTestTools.h"
#include "chart/frmFinal.h"
#include "components/clsCurrentuser.h"
#include "components/clsDrug.h"
#include "components/clsRequest.h"
#include "components/frmSignOn.h"
#include "core/ConnectionLoss.h"
#include "core/Database.h"
#include "core/Globals.h"
#include "core/SlipNumberService.h"
#include "core/WindowServices.h"
#include "core/modSettings.h"
#include "corewindows/frmTransaction_UserValidation.h"
#include "medication/PHEntryTestTools.h"
#include "medication/frmPHEntry.h"
#include "requests/frmRemarks.h"
#include "requests/frmRequestingDoctor.h"
#include "support/NurseActions.h"
#include "support/TestSupport.h"
#include "support/ValidationAnswers.h"
#include "ui/CheckListBox.h"
#include "ui/FlexGrid.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QProcess>
#include <QPushButton>
#include <QTest>

#include <cstdlib>
#include <memory>

using testing::MessageRecorder;
using testing::TestDatabase;
using testing::whenModal;

namespace {

const QString kRoot = QStringLiteral(NURSE_SOURCE_DIR);

// Runs lines with the scripts' shell library; false, with what they wrote, when they fail.
bool shell(const QString &lines)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("bash"), {QStringLiteral("-c"), QStringLiteral("set -euo pipefail; source \"%1/scripts/lib.sh\"; %2")
                                                               .arg(kRoot, lines)});
    if (!p.waitForFinished(240000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        qWarning("%s\n%s", qPrintable(lines), p.readAll().constData());
        return false;
    }
    return true;
}

// A throwaway cluster on a Unix socket with the test template, as the test
// command makes its own.
class Cluster {
public:
    bool create()
    {
        QByteArray dir = "/tmp/nsl.XXXXXX";
        if (!mkdtemp(dir.data()))
            return false;
        m_dir = QString::fromLatin1(dir);
        QFile::setPermissions(m_dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                         QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                         QFileDevice::ExeOther);
        return shell(QStringLiteral("cluster_init %1 %2 trust; %3; "
                                    "pg_admin %2 -d postgres -c 'CREATE DATABASE nurse_template'; "
                                    "\"$ROOT/scripts/db-load\" %2 nurse_template test; "
                                    "pg_admin %2 -d postgres -c 'ALTER DATABASE nurse_template WITH IS_TEMPLATE true "
                                    "ALLOW_CONNECTIONS false'")
                         .arg(data(), socket(), startCommand()));
    }

    ~Cluster()
    {
        if (!m_dir.isEmpty()) {
            shell(QStringLiteral("cluster_stop %1").arg(data()));
            QDir(m_dir).removeRecursively();
        }
    }

    QString data() const { return m_dir + QStringLiteral("/data"); }
    QString socket() const { return m_dir + QStringLiteral("/s"); }

    // Waits until the server that was told to stop at once is gone.
    bool waitStopped()
    {
        return shell(QStringLiteral("as_pg \"$PGBIN/pg_ctl\" -D %1 -m immediate -w -t 30 stop >/dev/null 2>&1 || true; "
                                    "for i in $(seq 300); do as_pg \"$PGBIN/pg_ctl\" -D %1 status >/dev/null 2>&1 "
                                    "|| exit 0; sleep 0.1; done; exit 1")
                         .arg(data()));
    }

    bool start() { return shell(startCommand()); }

    // The server's own command that stops it at once without waiting,
    // for a procedure to run in the middle of a save.
    QString stopCommand() const
    {
        return QStringLiteral("%1/pg_ctl -D %2 -m immediate -W stop >/dev/null 2>&1")
            .arg(qEnvironmentVariable("PGBIN", QStringLiteral("/usr/lib/postgresql/15/bin")), data());
    }

private:
    QString startCommand() const
    {
        // Commits wait for their log record: an immediate stop keeps every
        // committed row (fsync is left off, the machine itself does not stop).
        return QStringLiteral("cluster_start %1 %2/server.log \"-c fsync=off "
                              "-c full_page_writes=off -c timezone=UTC\"")
            .arg(data(), m_dir);
    }

    QString m_dir;
};

Cluster *g_cluster = nullptr;

core::Connection &admin() { return TestDatabase::admin(); }

int count(const QString &sql, const QVariantList &values = {})
{
    return admin().Open(sql, values).Fields(0).toInt();
}

// While it lives, the server stops at once when the save writes the given
// row of the admission into the table (the save's earlier statements have
// run by then, inside its transaction).
class ServerStopsAtRow {
public:
    ServerStopsAtRow(const QString &table, int row)
        : m_table(table)
    {
        admin().Execute(QStringLiteral(
            "CREATE OR REPLACE FUNCTION public.tst_stop_server() RETURNS void LANGUAGE plpgsql SECURITY DEFINER "
            "AS $f$ BEGIN EXECUTE format('COPY (SELECT 1) TO PROGRAM %L', '%1'); PERFORM pg_sleep(60); END $f$")
                            .arg(g_cluster->stopCommand()));
        admin().Execute(QStringLiteral(
            "CREATE OR REPLACE FUNCTION public.tst_stop_at_row() RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER "
            "AS $f$ DECLARE n int; BEGIN "
            "EXECUTE format('SELECT count(*) FROM %I.%I WHERE idnum = $1', TG_TABLE_SCHEMA, TG_TABLE_NAME) "
            "INTO n USING NEW.idnum; "
            "IF n >= TG_ARGV[0]::int THEN PERFORM public.tst_stop_server(); END IF; RETURN NULL; END $f$"));
        admin().Execute(QStringLiteral("CREATE TRIGGER tst_stop AFTER INSERT ON %1 FOR EACH ROW "
                                       "EXECUTE FUNCTION public.tst_stop_at_row('%2')")
                            .arg(m_table)
                            .arg(row));
    }

    // After the restart: the administrator's session again, and the trigger gone.
    bool restart()
    {
        if (!g_cluster->waitStopped() || !g_cluster->start())
            return false;
        core::Reopen(admin(), QString());
        admin().Execute(QStringLiteral("DROP TRIGGER tst_stop ON %1").arg(m_table));
        m_dropped = true;
        return true;
    }

    ~ServerStopsAtRow()
    {
        if (!m_dropped && !core::IsLost(admin()))
            admin().TryExecute(QStringLiteral("DROP TRIGGER IF EXISTS tst_stop ON %1").arg(m_table));
    }

private:
    QString m_table;
    bool m_dropped = false;
};

// What the sign-on dialog that the next action offers showed, and what it
// said to another employee's password.
struct SignOnSeen {
    QString title;
    QString userId;
    bool readOnly = false;
    QString afterOtherEmployee;
};

// The sign-on dialog the next action offers: another employee tries it
// (the user ID takes no typing, and the password is not the nurse's), then
// the nurse signs on again with her password.
std::shared_ptr<SignOnSeen> signOnAgainAsTheNurse()
{
    auto seen = std::make_shared<SignOnSeen>();
    whenModal<components::frmSignOn>([seen](components::frmSignOn *d) {
        seen->title = d->windowTitle();
        testing::type(d->txtUserID, QStringLiteral("tclerk"));
        seen->userId = d->txtUserID->text();
        seen->readOnly = d->txtUserID->isReadOnly();
        d->txtPassword->setText(QStringLiteral("tclerk"));
        testing::click(d->cmdOK);
        seen->afterOtherEmployee = d->lblMessage->text();
        d->txtPassword->setText(QStringLiteral("tnurse"));
        testing::click(d->cmdOK);
    }, 30000);
    return seen;
}

// The messages that speak of the lost server.
QStringList lostMessages(const MessageRecorder &rec)
{
    QStringList out;
    for (const QString &t : rec.texts())
        if (t.contains(QLatin1String("connection to the database server")))
            out << t;
    return out;
}

QStringList column(const ui::FlexGrid *g, int col)
{
    QStringList out;
    for (int r = 1; r < g->Rows(); ++r)
        out << g->TextMatrix(r, col);
    return out;
}

} // namespace

class tst_ServerLost : public QObject {
    Q_OBJECT
    Cluster m_cluster;
    std::unique_ptr<QMainWindow> m_main;
    requesttest::HeaderChart m_chart;
    chargetest::OpenAdmission m_admission{QStringLiteral("S100")};

private Q_SLOTS:
    void initTestCase()
    {
        g_cluster = &m_cluster;
        QVERIFY(m_cluster.create());
        qputenv("PGHOST", m_cluster.socket().toLocal8Bit());
        qputenv("NURSE_TEST_TEMPLATE", "nurse_template");
        phentrytest::SetUp(m_chart);
        // The nurse signs on through the sign-on component, which offers the sign-on again.
        components::SessionUser = std::make_unique<components::clsCurrentuser>();
        components::SessionUser->PasswordDeptCode = QStringLiteral("DRAV");
        QCOMPARE(components::SessionUser->SignOn(QStringLiteral("tnurse"), QStringLiteral("tnurse")), QString());
        components::RequestService = std::make_unique<components::clsRequest>();
        chart::RegisterChartWindows();
        charges::RegisterChargeWindows();
        m_main = chargetest::makeMainWindow();

        // The charge slip's stock and service departments and patient S100.
        admin().Execute(QStringLiteral("INSERT INTO inventory.tbinvlocation (locationid, description, inventorytype) "
                                       "VALUES ('SPH', 'PHARMACY', 'P') ON CONFLICT DO NOTHING"));
        admin().Execute(QStringLiteral(
            "INSERT INTO build_file.tbcorevenuecode (revenueid, description, locationid, stockcardrevenueid) VALUES "
            "('PH', 'PHARMACY', 'SPH', 'PH'), ('MS', 'MISC', NULL, NULL) ON CONFLICT (revenueid) DO UPDATE "
            "SET locationid = excluded.locationid, stockcardrevenueid = excluded.stockcardrevenueid"));
        admin().Execute(QStringLiteral("INSERT INTO inventory.tbinvmaster (itemid, description, itemdetails, recordstatus, "
                                       "unrestricted) VALUES ('AMOX', 'AMOXICILLIN SYRUP', '', 'A', 1), "
                                       "('PARA', 'PARACETAMOL SUSP', '', 'A', 1) ON CONFLICT DO NOTHING"));
        admin().Execute(QStringLiteral("INSERT INTO inventory.tbinvstock (locationid, itemid, onhand, sellingprice) VALUES "
                                       "('SPH', 'AMOX', 100, 50), ('SPH', 'PARA', 100, 40) ON CONFLICT DO NOTHING"));
        admin().Execute(QStringLiteral("INSERT INTO patient_data.tbpatient2 (idnum, okeydrav, creditline) "
                                       "VALUES ('S100', true, 0) ON CONFLICT (idnum) DO NOTHING"));
        admin().Execute(QStringLiteral("DELETE FROM station.tbnurchargeslip"));
        admin().Execute(QStringLiteral("INSERT INTO station.tbnurchargeslip (chargeslip, ichargeslip, ochargeslip) "
                                       "VALUES (500, 1, 1)"));

        // The ordering patient O-1 with listed laboratory exams and their prices.
        charttest::addOrderingPatients();
        admin().Execute(QStringLiteral(
            "INSERT INTO build_file.tbcolabexam (labexamid, description, stat, isprofile, status, common, sectioncode, "
            "unrestricted) VALUES ('12', 'COMPLETE BLOOD COUNT', NULL, false, 'A', 'Y', 'HEM', '1'), "
            "('13', 'BLOOD TYPING', NULL, false, 'A', 'Y', 'BB', '1'), ('14', 'URINALYSIS', NULL, false, 'A', 'Y', 'CM', '1')"));
        admin().Execute(QStringLiteral("INSERT INTO build_file.tbcolabexamspecimen (labexamid, specimencode) VALUES "
                                       "('12', 'BLD'), ('13', 'BLD'), ('14', 'URN') ON CONFLICT DO NOTHING"));
        admin().Execute(QStringLiteral("INSERT INTO build_file.tbcoratebyclass (revenueid, itemid, roomclassid, rate) "
                                       "VALUES ('LB', '12', 'B', 150), ('LB', '13', 'B', 80), ('LB', '14', 'B', 60)"));
        charttest::setRights(QStringLiteral("N01"), QStringLiteral("|1|10|11|12|16"));
    }

    void cleanupTestCase()
    {
        try {
            if (frmCharge *w = charges::ChargeWindow())
                w->close();
            charttest::closeChart();
        } catch (const std::exception &) {
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        components::SessionUser.reset();
    }

    // The charge slip: the server goes at its second bill row; the next Save
    // signs on again and posts the slip.
    void chargeSlip()
    {
        core::SetPatientAdmissionProvider([this] { return &m_admission; });
        core::ChartHandOff h;
        h.caption = QStringLiteral("POST CHARGES");
        h.deptCode = QStringLiteral("DRA");
        h.departments = {{QStringLiteral("PH"), QStringLiteral("PHARMACY")}, {QStringLiteral("MS"), QStringLiteral("MISC")}};
        h.header = {{QStringLiteral("txtPatient"), QStringLiteral("DELA PAZ, BABY BOY")},
                    {QStringLiteral("txtId"), QStringLiteral("S100")},
                    {QStringLiteral("txtPno"), QStringLiteral("H001")},
                    {QStringLiteral("txtRoom"), QStringLiteral("NICU-1")}};
        charges::OpenPostCharges(h);
        frmCharge *w = charges::ChargeWindow();
        QVERIFY(w);
        QVERIFY(w->Form_Load());
        // Three lines as the entry editor leaves them: stock, service, stock.
        struct L { const char *dept, *item, *desc, *qty, *price, *location, *dosage; };
        const L lines[] = {{"PH", "AMOX", "AMOXICILLIN SYRUP", "2", "50", "SPH", "TID"},
                           {"MS", "MS1", "DRESSING", "1", "80", "", ""},
                           {"PH", "PARA", "PARACETAMOL SUSP", "1", "40", "SPH", "OD"}};
        ui::FlexGrid *g = w->mshflexEntry;
        g->setRows(4);
        for (int r = 1; r <= 3; ++r) {
            const L &l = lines[r - 1];
            const QString amount = QString::number(QString::fromLatin1(l.qty).toInt() * QString::fromLatin1(l.price).toInt());
            const QString cells[19] = {QLatin1Char(' ') + QString::number(r), l.dept, l.item, l.desc, l.qty, l.price,
                                       amount, l.location, QStringLiteral("AR-") + l.dept, l.price, {}, {}, {}, {}, {},
                                       {}, {}, {}, l.dosage};
            for (int c = 0; c < 19; ++c)
                g->setTextMatrix(r, c, cells[c]);
        }
        const QStringList items = column(g, 2);
        const QStringList quantities = column(g, 4);
        const auto written = [] {
            return count(QStringLiteral("SELECT (SELECT count(*) FROM inventory.tbinvstockcard WHERE idnum = 'S100') "
                                        "+ (SELECT count(*) FROM billing.tbbilldailybill WHERE idnum = 'S100') "
                                        "+ (SELECT count(*) FROM station.tbnurselogbook WHERE idnum = 'S100')"));
        };
        QCOMPARE(written(), 0);

        MessageRecorder rec;
        {
            ServerStopsAtRow stop(QStringLiteral("billing.tbbilldailybill"), 2);
            testing::validateAs(QStringLiteral("N01"), QStringLiteral("ana123"));
            testing::click(w->Command1[0]);
            QVERIFY(stop.restart());
        }
        QCOMPARE(lostMessages(rec), QStringList{core::ConnectionLostInSaveText() +
                                                QStringLiteral("\n\nPlease notify your IT department.")});
        QCOMPARE(written(), 0);
        QCOMPARE(column(g, 2), items);
        QCOMPARE(column(g, 4), quantities);
        QVERIFY(w->Command1[0]->isEnabled());
        QVERIFY(!core::IsChargeSlipAllocated);

        // Signed on again, the same Save posts the slip.
        rec.clear();
        const auto seen = signOnAgainAsTheNurse();
        testing::validateAs(QStringLiteral("N01"), QStringLiteral("ana123"));
        testing::click(w->Command1[0]);
        QCOMPARE(seen->title, QStringLiteral("Sign On Again"));
        QCOMPARE(seen->userId, QStringLiteral("tnurse"));
        QVERIFY(seen->readOnly);
        QCOMPARE(seen->afterOtherEmployee, QStringLiteral("The user ID or password is incorrect."));
        QVERIFY(!core::IsLost(components::SessionUser->SQLConnection()));
        QCOMPARE(components::SessionUser->EmployeeCode(), QStringLiteral("N01"));
        QCOMPARE(rec.count(), 1); // the confirmation
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM inventory.tbinvstockcard WHERE idnum = 'S100'")), 2);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM billing.tbbilldailybill WHERE idnum = 'S100'")), 3);
        QCOMPARE(count(QStringLiteral("SELECT count(DISTINCT refnum) FROM billing.tbbilldailybill WHERE idnum = 'S100'")),
                 1);
        QCOMPARE(g->Rows(), 2);
        w->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        core::SetPatientAdmissionProvider({});
    }

    // Three laboratory exams with direct charging: the server goes at the
    // second log-book row.
    void orderSave()
    {
        admin().Execute(QStringLiteral("DELETE FROM patient_data.tbhospitalinfo"));
        admin().Execute(QStringLiteral(
            "INSERT INTO patient_data.tbhospitalinfo (company, address1, clientname, islbdirectcharging, "
            "isxrdirectcharging, isusdirectcharging, isctdirectcharging, ishsdirectcharging) "
            "VALUES ('TEST HOSPITAL', '5 Mabini St.', 'TST', true, true, true, true, true)"));
        modSettings::LoadSettings();
        QString server;
        QVERIFY(components::PatientSearch->InitConnection(core::Db(), server));
        frmFinal *chart = charttest::openChart(QStringLiteral("OH1"), QStringLiteral("O-1"));
        QVERIFY(chart);
        MessageRecorder rec;
        for (const char *code : {"12", "13", "14"}) {
            whenModal<frmRemarks>([](frmRemarks *d) { testing::click(d->Command1); });
            ui::CheckListBox *list = chart->lstListLaboratory;
            int line = -1;
            for (int i = 0; i < list->ListCount(); ++i)
                if (list->List(i).right(4).trimmed() == QLatin1String(code))
                    line = i;
            QVERIFY2(line >= 0, code);
            list->setSelected(line, true);
            QCoreApplication::processEvents();
            QCoreApplication::processEvents();
        }
        const QStringList orders = column(chart->mshflexOrders, 2);
        QCOMPARE(orders, (QStringList{"12", "13", "14"}));
        const auto answerValidationAndDoctor = [] {
            whenModal<frmTransaction_UserValidation>([](frmTransaction_UserValidation *d) {
                whenModal<frmRequestingDoctor>([](frmRequestingDoctor *doctor) { testing::click(doctor->cmdOption); });
                // In posting mode OK lies below the dialog's visible part: Enter in the code box confirms.
                testing::type(d->txtUserID, QStringLiteral("N01"));
                QTest::keyClick(d->txtUserID, Qt::Key_Return);
                testing::type(d->txtAccessCode, QStringLiteral("ana123"));
                QTest::keyClick(d->txtAccessCode, Qt::Key_Return);
            });
        };
        const auto written = [] {
            return count(QStringLiteral("SELECT (SELECT count(*) FROM station.tbnurselogbook WHERE idnum = 'O-1') "
                                        "+ (SELECT count(*) FROM billing.tbbilldailybill WHERE idnum = 'O-1') "
                                        "+ (SELECT count(*) FROM station.tbnursecommunicationfile)"));
        };
        {
            ServerStopsAtRow stop(QStringLiteral("station.tbnurselogbook"), 2);
            answerValidationAndDoctor();
            testing::click(chart->cmdSave);
            QVERIFY(stop.restart());
        }
        const QStringList lost = lostMessages(rec);
        QCOMPARE(lost.size(), 1);
        QVERIFY(lost.first().startsWith(QStringLiteral("Error While Saving Request  ")));
        QVERIFY(lost.first().contains(core::ConnectionLostInSaveText()));
        QCOMPARE(written(), 0);
        QCOMPARE(column(chart->mshflexOrders, 2), orders);
        QVERIFY(chart->cmdSave->isEnabled());

        rec.clear();
        const auto seen = signOnAgainAsTheNurse();
        answerValidationAndDoctor();
        testing::click(chart->cmdSave);
        QCOMPARE(seen->userId, QStringLiteral("tnurse"));
        QCOMPARE(seen->afterOtherEmployee, QStringLiteral("The user ID or password is incorrect."));
        QCOMPARE(rec.texts(), QStringList());
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM station.tbnurselogbook WHERE idnum = 'O-1'")), 3);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM billing.tbbilldailybill WHERE idnum = 'O-1'")), 3);
        charttest::closeChart();
    }

    // Two medicines typed through the keys: the server goes at the second
    // log-book row of the request.
    void pharmacyRequest()
    {
        QString server;
        QVERIFY(components::PatientSearch->InitConnection(core::Db(), server));
        phentrytest::SetUp(m_chart);  // the request window reads this chart again, not the closed one
        phentrytest::Reset(m_chart);
        auto w = std::make_unique<frmPHEntry>();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        phentrytest::EnterCode(w.get(), 1, QStringLiteral("20102"));
        phentrytest::TypeEnter(w.get(), QStringLiteral("OD"));
        phentrytest::TypeEnter(w.get(), QStringLiteral("2"));
        phentrytest::TypeEnter(w.get(), QString());
        phentrytest::TypeEnter(w.get(), QStringLiteral("N"));
        phentrytest::EnterCode(w.get(), 2, QStringLiteral("123ABC"));
        phentrytest::TypeEnter(w.get(), QStringLiteral("TID"));
        QTest::keyClick(w->txtEntry, Qt::Key_Return);
        phentrytest::TypeEnter(w.get(), QStringLiteral("BABY'S FEED"));
        phentrytest::TypeEnter(w.get(), QStringLiteral("N"));
        const QStringList rows = {phentrytest::Row(w.get(), 1).join(QLatin1Char('|')), phentrytest::Row(w.get(), 2).join(QLatin1Char('|'))};
        QCOMPARE(w->mshflexEntry->TextMatrix(2, 1), QStringLiteral("123ABC"));
        const auto written = [] {
            return count(QStringLiteral("SELECT count(*) FROM station.tbnurselogbook WHERE idnum = 'A-1'"));
        };

        MessageRecorder rec;
        {
            ServerStopsAtRow stop(QStringLiteral("station.tbnurselogbook"), 2);
            rec.answer(core::vbNo);
            requesttest::AnswerDoctorAndValidation(QStringLiteral("N01"), QStringLiteral("ana123"));
            testing::click(w->cmdMedOption[0]);
            QVERIFY(stop.restart());
        }
        const QStringList lost = lostMessages(rec);
        QCOMPARE(lost.size(), 1);
        QVERIFY(lost.first().startsWith(QStringLiteral("Error While Saving Pharmacy Requests  ")));
        QVERIFY(lost.first().contains(core::ConnectionLostInSaveText()));
        QCOMPARE(written(), 0);
        QVERIFY(w->isVisible());
        QCOMPARE((QStringList{phentrytest::Row(w.get(), 1).join(QLatin1Char('|')), phentrytest::Row(w.get(), 2).join(QLatin1Char('|'))}), rows);

        rec.clear();
        const auto seen = signOnAgainAsTheNurse();
        rec.answer(core::vbNo);
        requesttest::AnswerDoctorAndValidation(QStringLiteral("N01"), QStringLiteral("ana123"));
        testing::click(w->cmdMedOption[0]);
        QCOMPARE(seen->userId, QStringLiteral("tnurse"));
        QCOMPARE(lostMessages(rec), QStringList());
        QCOMPARE(written(), 2);
        QVERIFY(!w->isVisible());
    }
};

QTEST_MAIN(tst_ServerLost)
#include "tst_serverlost.moc"
