// The receivable entry's Save on the shared posting, for a billed admission
// and a billed out-patient: the charge slip number of the ordinary series,
// what stock, service, oxygen and package rows write, LateCharges, the
// refusals before anything is written, one transaction (a fault rolls all
// back), the slip read back from PDF, and Delete. The grid rows are filled
// cell by cell, as the entry editor leaves them; the procedures whose values
// matter are wrapped so that each call is recorded.

#include "ReceivableTesting.h"
#include "components/clsDrug.h"
#include "core/LookupTestSupport.h"
#include "core/SessionUserInfo.h"
#include "core/SlipNumberService.h"
#include "core/WindowServices.h"
#include "core/modSettings.h"
#include "support/ReplacedFunction.h"
#include "support/ValidationAnswers.h"

#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using namespace receivabletest;
using testing::MessageRecorder;
using testing::SetParameter;
using testing::TestDatabase;

namespace {

const QString kN = QString(QChar(0x00D1));

struct Line {
    QString dept, item, desc, qty, price, location, dosage, mark, psi1, psi2, tank, package;
};

Line Service(const QString &dept, const QString &item, const QString &desc, const QString &qty, const QString &price)
{
    return Line{dept, item, desc, qty, price, {}, {}, {}, {}, {}, {}, {}};
}

Line Stock(const QString &dept, const QString &item, const QString &desc, const QString &qty, const QString &price,
           const QString &location, const QString &dosage = QStringLiteral("TID"))
{
    return Line{dept, item, desc, qty, price, location, dosage, {}, {}, {}, {}, {}};
}

void Fill(frmRecievable *w, const QList<Line> &lines)
{
    ui::FlexGrid *g = w->mshflexEntry;
    g->setRows(lines.size() + 1);
    for (int i = 0; i < lines.size(); ++i) {
        const int r = i + 1;
        const Line &l = lines[i];
        const QString amount = l.qty.isEmpty() ? QString() : QString::number(l.qty.toDouble() * l.price.toDouble());
        const QString cells[19] = {QLatin1Char(' ') + QString::number(r), l.dept, l.item, l.desc, l.qty, l.price, amount,
                                   l.location, l.dept.isEmpty() ? QString() : QStringLiteral(" AR-") + l.dept + QLatin1Char(' '),
                                   l.price, QString(), l.mark, l.psi1, l.psi2, l.tank, l.package, QString(), QString(),
                                   l.dosage};
        for (int c = 0; c < 19; ++c)
            g->setTextMatrix(r, c, cells[c]);
    }
}

QStringList GridText(const ui::FlexGrid *g)
{
    QStringList out;
    for (int r = 0; r < g->Rows(); ++r)
        for (int c = 0; c < g->Cols(); ++c)
            out << g->TextMatrix(r, c);
    return out;
}

qint64 Counter() { return Scalar(QStringLiteral("SELECT chargeslip FROM station.tbnurchargeslip")).toLongLong(); }

void SetCounter(qint64 value)
{
    Admin(QStringLiteral("DELETE FROM station.tbnurchargeslip"));
    Admin(QStringLiteral("INSERT INTO station.tbnurchargeslip (chargeslip, ichargeslip, ochargeslip, assessnum) "
                         "VALUES (?, 1, 1, 1)"),
          {value});
}

void SetSite(bool printSlip)
{
    Admin(QStringLiteral("DELETE FROM patient_data.tbhospitalinfo"));
    Admin(QStringLiteral("INSERT INTO patient_data.tbhospitalinfo (company, address1, isshowamount, isprintchargeslip) "
                         "VALUES ('TEST HOSPITAL', 'MAIN ST.', true, ?)"),
          {printSlip});
}

// Every row a save may write for the two test accounts.
int WrittenRows()
{
    return Count(QStringLiteral(
        "SELECT (SELECT count(*) FROM inventory.tbinvstockcard WHERE idnum IN ('RP-1', 'RP-2B')) "
        "+ (SELECT count(*) FROM station.tbnurselogbook WHERE idnum IN ('RP-1', 'RP-2B')) "
        "+ (SELECT count(*) FROM billing.tbbilldailybill WHERE idnum IN ('RP-1', 'RP-2B')) "
        "+ (SELECT count(*) FROM billing.tbbillopdailyout WHERE idnum IN ('RP-1', 'RP-2B')) "
        "+ (SELECT count(*) FROM inventory.tbcsroxygen WHERE idnum IN ('RP-1', 'RP-2B')) "
        "+ (SELECT count(*) FROM station.tbnursepackageitemsunused WHERE idnum IN ('RP-1', 'RP-2B')) "
        "+ (SELECT count(*) FROM patient_data.tbpatient WHERE idnum = 'RP-1' AND latecharges = 0) "
        "+ (SELECT count(*) FROM patient_data.tboutpatient WHERE idnum = 'RP-2B' AND latecharges = 0)"));
}

} // namespace

class tst_ReceivablePosting : public QObject {
    Q_OBJECT
    std::unique_ptr<QMainWindow> m_main;
    QTemporaryDir m_dir;
    QString m_nextSlipLabel;
    frmRecievable *w = nullptr;

    void open(const QString &idNum = QStringLiteral("RP-1"), const QString &hospNum = QStringLiteral("RP01"))
    {
        w = OpenFor(idNum, hospNum, QStringLiteral("ACME CORPORATION"));
        QVERIFY(w);
        QVERIFY(w->Command1[0]->isEnabled());
    }

    // Save clicked; the nurse answers the question with Yes and N01 validates.
    void saveValidated()
    {
        testing::validateAs(QStringLiteral("N01"), QStringLiteral("ana123"));
        QVERIFY(testing::click(w->Command1[0]));
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_main = MakeStation();
        core::SetNextChargeSlipLabelWriter([this](const QString &text) { m_nextSlipLabel = text; });

        Admin(QStringLiteral("INSERT INTO patient_data.tbmaster (hospnum, lastname, firstname, middlename, sex) VALUES "
                             "('RP01', 'POSTA', 'BABY BOY', 'A', 'M'), ('RP02', 'POSTB', 'BABY GIRL', 'B', 'F') "
                             "ON CONFLICT DO NOTHING"));
        Admin(QStringLiteral("INSERT INTO patient_data.tbpatient (idnum, hospnum, admdate, dcrdate, billingdate, roomid, "
                             "accountnum, stationid) VALUES ('RP-1', 'RP01', '2026-11-01 06:00', '2026-11-09 10:00', "
                             "'2026-11-09 08:00', 'NICU-1', 'RP01', 'DRA')"));
        Admin(QStringLiteral("INSERT INTO patient_data.tbpatient2 (idnum, okeydrav) VALUES ('RP-1', true) "
                             "ON CONFLICT (idnum) DO NOTHING"));
        Admin(QStringLiteral("INSERT INTO patient_data.tboutpatient (idnum, hospnum, admdate, dcrdate, billingdate, "
                             "accountnum, stationid) VALUES ('RP-2B', 'RP02', '2026-12-01 09:00', '2026-12-01 11:00', "
                             "'2026-12-01 10:30', 'RP02', 'DRA')"));
        Admin(QStringLiteral("INSERT INTO inventory.tbinvmaster (itemid, description) VALUES "
                             "('RP-PARA', 'PARACETAMOL'), ('RP-SYR', 'CHILDREN''S SYRUP'), ('RP-GZ', 'GAUZE ROLL') "
                             "ON CONFLICT DO NOTHING"));
        Admin(QStringLiteral("INSERT INTO inventory.tbinvstock (locationid, itemid, onhand, sellingprice, averagecost) "
                             "VALUES ('PHARM', 'RP-PARA', 100, 50, 40), ('PHARM', 'RP-SYR', 100, 30, 20), "
                             "('CSR', 'RP-GZ', 100, 10, 8) ON CONFLICT DO NOTHING"));
        Spy(QStringLiteral("nurse_appendcharging"), QStringList(19, QStringLiteral("text")));
        Spy(QStringLiteral("sp_nur_savechargeprint"), QStringList(5, QStringLiteral("text")));
        // Each write of the late-charge flag is recorded.
        Admin(QStringLiteral("CREATE OR REPLACE FUNCTION public.rv_latecharges() RETURNS trigger LANGUAGE plpgsql AS $f$ "
                             "BEGIN INSERT INTO public.rv_spy_calls (proc, args) VALUES ('latecharges', "
                             "ARRAY[NEW.idnum::text, NEW.latecharges::text]); RETURN NEW; END $f$"));
        for (const char *table : {"tbpatient", "tboutpatient"})
            Admin(QStringLiteral("CREATE TRIGGER rv_latecharges AFTER UPDATE OF latecharges ON patient_data.%1 "
                                 "FOR EACH ROW EXECUTE FUNCTION public.rv_latecharges()")
                      .arg(QString::fromLatin1(table)));
    }

    void init()
    {
        SetSite(false);
        // The numbers of earlier tests count as never handed out again.
        Admin(QStringLiteral("DELETE FROM station.tbnurchargeslipissued WHERE counter = 'CHARGESLIP'"));
        SetCounter(5120);
        SetParameter(QStringLiteral("CSlipFormat"), QString());
        SetParameter(QStringLiteral("FifteenCSlipFormat"), QString());
        for (const char *table : {"inventory.tbinvstockcard", "station.tbnurselogbook", "billing.tbbilldailybill",
                                  "billing.tbbillopdailyout", "inventory.tbcsroxygen", "station.tbnursepackageitemsunused"})
            Admin(QStringLiteral("DELETE FROM %1 WHERE idnum IN ('RP-1', 'RP-2B')").arg(QString::fromLatin1(table)));
        Admin(QStringLiteral("DELETE FROM billing.tbbilldailybill WHERE idnum = 'RP-USED'"));
        // Every workstation's print lines (another station's are left by the test of two).
        Admin(QStringLiteral("DELETE FROM station.tbnurchargeprint"));
        Admin(QStringLiteral("UPDATE patient_data.tbpatient SET latecharges = 1 WHERE idnum = 'RP-1'"));
        Admin(QStringLiteral("UPDATE patient_data.tboutpatient SET latecharges = 1 WHERE idnum = 'RP-2B'"));
        ForgetCalls();
    }

    void cleanup()
    {
        CloseViewers();
        QVERIFY(CloseWindowAndDialogs());
        w = nullptr;
    }

    void numbering_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<bool>("fifteen");
        QTest::addColumn<bool>("used");
        QTest::addColumn<QString>("slip");
        QTest::addColumn<qint64>("next");
        QTest::newRow("plain counter") << "" << false << false << "C5120" + kN << qint64(5121);
        QTest::newRow("number already used") << "" << false << true << "C5121" + kN << qint64(5122);
        QTest::newRow("format, long formats on") << "000000" << true << false << "C005120" + kN << qint64(5121);
    }

    void numbering()
    {
        QFETCH(QString, format);
        QFETCH(bool, fifteen);
        QFETCH(bool, used);
        QFETCH(QString, slip);
        QFETCH(qint64, next);
        SetParameter(QStringLiteral("CSlipFormat"), format);
        SetParameter(QStringLiteral("FifteenCSlipFormat"), fifteen ? QStringLiteral("1") : QString());
        if (used)
            Admin(QStringLiteral("INSERT INTO billing.tbbilldailybill (idnum, refnum, revenueid, itemid, quantity, amount) "
                                 "VALUES ('RP-USED', ?, 'MS', 'X', 1, 1)"),
                  {QString("C5120" + kN)});
        open();
        Fill(w, {Service("MS", "RS1", "NEBULIZATION", "1", "100"), Stock("PH", "RP-PARA", "PARACETAMOL", "2", "50", "PHARM"),
                 Line{}});
        MessageRecorder rec;
        saveValidated();
        QCOMPARE(Scalar(QStringLiteral("SELECT string_agg(DISTINCT referencenum, ',') FROM station.tbnurselogbook "
                                       "WHERE idnum = 'RP-1'")),
                 slip);
        QCOMPARE(Scalar(QStringLiteral("SELECT string_agg(DISTINCT refnum, ',') FROM inventory.tbinvstockcard "
                                       "WHERE idnum = 'RP-1'")),
                 slip);
        QCOMPARE(Counter(), next);
        // The main window shows the next number.
        QCOMPARE(m_nextSlipLabel, QString::number(next));
    }

    // Two stock rows and a service row under one number, with the slip shown.
    void stockAndServiceRows()
    {
        SetSite(true);
        open();
        core::ReceivableMembership = QStringLiteral("NHIP MEMBER");
        core::ReceivableAdmissionType = QStringLiteral("REGULAR");
        Fill(w, {Stock("PH", "RP-PARA", "PARACETAMOL", "2", "50", "PHARM"),
                 Stock("CS", "RP-GZ", "GAUZE ROLL", "3", "10", "CSR", QString()),
                 Service("MS", "RS1", "NEBULIZATION", "1", "100"), Line{}});
        MessageRecorder rec;
        saveValidated();
        const QString slip = "C5120" + kN;
        QCOMPARE(rec.count(), 1);
        QCOMPARE(rec.last().text, QStringLiteral("Please verify that the item(s) entered are true and correct. Especially "
                                                 "the Department Code and the Item Code of the Procedure/Item.\n\r"
                                                 "Do you want to proceed in saving this charge(s)?"));
        QCOMPARE(rec.last().title, QStringLiteral("Important Message"));

        QCOMPARE(Scalar(QStringLiteral("SELECT string_agg(concat_ws('|', itemid, trim_scale(quantity), trim_scale(amount), "
                                       "refnum, patienttype, locationid), ',' ORDER BY sequencenumber) "
                                       "FROM inventory.tbinvstockcard WHERE idnum = 'RP-1'")),
                 QStringList({"RP-PARA|-2|100|" + slip + "|I|PHARM", "RP-GZ|-3|30|" + slip + "|I|CSR"}).join(','));
        QCOMPARE(Calls(QStringLiteral("sp_nur_savechargeprint")).size(), 2);
        const QList<QStringList> charging = Calls(QStringLiteral("nurse_appendcharging"));
        QCOMPARE(charging.size(), 1);
        const QStringList &v = charging.first();
        QCOMPARE(v.size(), 19);
        QCOMPARE(v.mid(0, 5), (QStringList{"RP01", "RP-1", "RS1", "100", "1"}));
        QCOMPARE(v[7], QStringLiteral("X"));
        QCOMPARE(v[8], QStringLiteral("N01"));
        QCOMPARE(v[9], QStringLiteral("NEBULIZATION"));
        QCOMPARE(v[10], QStringLiteral("I"));
        QCOMPARE(v[11], QStringLiteral("D"));
        QCOMPARE(v[12], QStringLiteral("NICU-1"));
        QCOMPARE(v[13], QStringLiteral("DRA"));
        QCOMPARE(v[14], QStringLiteral(" "));
        QCOMPARE(v[15], slip);
        QCOMPARE(v[16], QStringLiteral("AR-MS"));
        // Once per posted row.
        QCOMPARE(Calls(QStringLiteral("latecharges")),
                 (QList<QStringList>{{"RP-1", "0"}, {"RP-1", "0"}, {"RP-1", "0"}}));
        QCOMPARE(Count(QStringLiteral("SELECT count(*) FROM billing.tbbilldailybill WHERE idnum = 'RP-1' AND refnum = ?"),
                       {slip}),
                 3);
        QCOMPARE(Count(QStringLiteral("SELECT count(*) FROM billing.tbbillopdailyout WHERE idnum = 'RP-1'")), 0);

        // The window is reset for the next save with the patient kept; the list shows the lines.
        QCOMPARE(w->mshflexEntry->Rows(), 2);
        QCOMPARE(w->mshflexEntry->TextMatrix(1, 3), QString());
        QCOMPARE(w->txtId->text(), QStringLiteral("RP-1"));
        QCOMPARE(core::ReceivableCompany, QStringLiteral("ACME CORPORATION"));
        QVERIFY(!core::IsChargeSlipAllocated);
        QVERIFY(w->Command1[0]->isEnabled());
        QCOMPARE(w->MSHFlexList->Rows(), 4);
        QCOMPARE(m_nextSlipLabel, QStringLiteral("5121"));

        const QList<frmReportViewer *> viewers = Viewers();
        QCOMPARE(viewers.size(), 1);
        QCOMPARE(viewers.first()->windowTitle(), QStringLiteral("Print ChargeSlip"));
        QVERIFY(viewers.first()->report()->fileName().endsWith(QStringLiteral("Charge_Slip_New.RPT"), Qt::CaseInsensitive));
        const QStringList values = ViewerValues(viewers.first());
        QCOMPARE(values.size(), 16);
        QCOMPARE(values[0], slip);
        QCOMPARE(values[4], QStringLiteral("NHIP MEMBER"));
        QCOMPARE(values[5], QStringLiteral("ACME CORPORATION"));
        QCOMPARE(values[11], QStringLiteral("REGULAR"));
        QCOMPARE(values[13], QStringLiteral("(N01) REYES, ANA CRUZ"));
        QCOMPARE(values[15], QStringLiteral("ORIGINAL COPY"));
        const QString text = PdfText(viewers.first(), m_dir.filePath(QStringLiteral("posting.pdf")));
        for (const QString &expected : {slip, QStringLiteral("PARACETAMOL"), QStringLiteral("GAUZE ROLL"),
                                        QStringLiteral("NEBULIZATION"), QStringLiteral("ACME CORPORATION"),
                                        QStringLiteral("NHIP MEMBER"), QStringLiteral("ORIGINAL COPY")})
            QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral(" missing from:\n") + text));
    }

    // Another workstation takes a number and prints its own line while this
    // nurse answers the question: each gets its own number, and this slip
    // shows only this posting's lines.
    void twoWorkstationsPostAtOnce()
    {
        SetSite(true);
        open();
        Fill(w, {Stock("PH", "RP-PARA", "PARACETAMOL", "2", "50", "PHARM"), Line{}});
        QString otherSlip;
        MessageRecorder rec;
        rec.answerWith([&otherSlip](const core::MessageRecord &m) {
            if (m.title == QLatin1String("Important Message")) {
                auto other = TestDatabase::connectAs(QStringLiteral("tclerk"), QStringLiteral("tclerk"),
                                                     QStringLiteral("second-station"));
                otherSlip = core::SlipNumberService(*other).take(core::SlipNumberService::OrdinaryChargeSlipSeries());
                other->ExecProc(QStringLiteral("STATION..sp_NUR_SaveChargePrint"),
                                {QStringLiteral("RP-GZ"), QStringLiteral("10"), QStringLiteral("1"), QStringLiteral("CS"),
                                 QStringLiteral("OTHER STATION LINE")});
                testing::validateAs(QStringLiteral("N01"), QStringLiteral("ana123"));
            }
            return int(core::vbYes);
        });
        QVERIFY(testing::click(w->Command1[0]));
        QCOMPARE(otherSlip, "C5120" + kN);
        QCOMPARE(Scalar(QStringLiteral("SELECT refnum FROM inventory.tbinvstockcard WHERE idnum = 'RP-1'")),
                 "C5121" + kN);
        const QList<frmReportViewer *> viewers = Viewers();
        QCOMPARE(viewers.size(), 1);
        const QString text = PdfText(viewers.first(), m_dir.filePath(QStringLiteral("two.pdf")));
        QVERIFY2(text.contains("C5121" + kN) && text.contains(QStringLiteral("PARACETAMOL")), qPrintable(text));
        QVERIFY2(!text.contains(QStringLiteral("OTHER STATION LINE")), qPrintable(text));
    }

    // An out-patient's stock and service lines carry "O" and bill in the out-patient bill.
    void outPatientRows()
    {
        open(QStringLiteral("RP-2B"), QStringLiteral("RP02"));
        Fill(w, {Stock("PH", "RP-PARA", "PARACETAMOL", "1", "50", "PHARM"),
                 Service("MS", "RS1", "NEBULIZATION", "1", "100"), Line{}});
        MessageRecorder rec;
        saveValidated();
        QCOMPARE(Scalar(QStringLiteral("SELECT patienttype FROM inventory.tbinvstockcard WHERE idnum = 'RP-2B'")),
                 QStringLiteral("O"));
        QCOMPARE(Scalar(QStringLiteral("SELECT patienttype FROM station.tbnurselogbook WHERE idnum = 'RP-2B'")),
                 QStringLiteral("O"));
        QCOMPARE(Count(QStringLiteral("SELECT count(*) FROM billing.tbbillopdailyout WHERE idnum = 'RP-2B'")), 2);
        QCOMPARE(Count(QStringLiteral("SELECT count(*) FROM billing.tbbilldailybill WHERE idnum = 'RP-2B'")), 0);
        QCOMPARE(Scalar(QStringLiteral("SELECT latecharges FROM patient_data.tboutpatient WHERE idnum = 'RP-2B'")),
                 QStringLiteral("0"));
        QCOMPARE(Scalar(QStringLiteral("SELECT latecharges FROM patient_data.tbpatient WHERE idnum = 'RP-1'")),
                 QStringLiteral("1"));
    }

    void refusals_data()
    {
        QTest::addColumn<int>("grid");
        QTest::addColumn<int>("answers");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<int>("icon");
        const QString question = QStringLiteral("Please verify that the item(s) entered are true and correct. Especially "
                                                "the Department Code and the Item Code of the Procedure/Item.\n\r"
                                                "Do you want to proceed in saving this charge(s)?");
        // answers: 0 question No; 1 Yes and the validation refused, then No.
        QTest::newRow("header and one complete row")
            << 0 << 0 << QStringList{"Can't save a blank charge! Enter a charge first."} << int(core::vbExclamation);
        QTest::newRow("description without quantity")
            << 1 << 0 << QStringList{"Please enter quantity to request for CHILDREN'S SYRUP."} << int(core::vbInformation);
        QTest::newRow("every description blank")
            << 2 << 0 << QStringList{"Can't save a blank charge! Please enter charges first."} << int(core::vbExclamation);
        QTest::newRow("duplicate rows")
            << 3 << 0 << QStringList{"Please double-check list for duplicate items."} << int(core::vbInformation);
        QTest::newRow("pharmacy row without dosage in third place")
            << 4 << 0
            << QStringList{"DOSAGE ID for PARACETAMOL is empty. The system can't process the specified item."}
            << int(core::vbCritical);
        QTest::newRow("no row complete")
            << 5 << 0 << QStringList{"Can't save the charge(s)! No item is complete."} << int(core::vbExclamation);
        QTest::newRow("question answered No") << 6 << 0 << QStringList{question} << int(core::vbInformation);
        QTest::newRow("validation refused, then No")
            << 6 << 1
            << QStringList{question, "Selected charge(s) will not be saved! \r\nAre you sure you want to save this Charge(s)?"}
            << int(core::vbInformation);
    }

    void refusals()
    {
        QFETCH(int, grid);
        QFETCH(int, answers);
        QFETCH(QStringList, texts);
        QFETCH(int, icon);
        open();
        const Line para = Stock("PH", "RP-PARA", "PARACETAMOL", "2", "50", "PHARM");
        const Line neb = Service("MS", "RS1", "NEBULIZATION", "1", "100");
        switch (grid) {
        case 0: Fill(w, {neb}); break;
        case 1: Fill(w, {neb, Stock("PH", "RP-SYR", "CHILDREN'S SYRUP", "", "30", "PHARM"), Line{}}); break;
        case 2: Fill(w, {Line{}, Line{}}); break;
        case 3: Fill(w, {neb, para, neb, Line{}}); break;
        case 4: Fill(w, {neb, Stock("CS", "RP-GZ", "GAUZE ROLL", "1", "10", "CSR", QString()),
                         Stock("PH", "RP-PARA", "PARACETAMOL", "2", "50", "PHARM", QString()), Line{}}); break;
        case 5: Fill(w, {Service("MS", "RS1", "NEBULIZATION", "1", "0"), Line{}}); break;
        default: Fill(w, {neb, para, Line{}}); break;
        }
        const QStringList before = GridText(w->mshflexEntry);
        const qint64 counter = Counter();
        MessageRecorder rec;
        if (answers == 0) {
            rec.answer(core::vbNo);
        } else {
            rec.answerWith([](const core::MessageRecord &m) {
                if (m.title == QLatin1String("Important Message")) {
                    testing::cancelValidation();
                    return int(core::vbYes);
                }
                return int(core::vbNo);
            });
        }
        QVERIFY(testing::click(w->Command1[0]));
        QCOMPARE(rec.texts(), texts);
        QCOMPARE(rec.messages().first().style & 0x70, icon);
        if (rec.messages().first().title != QLatin1String("Important Message"))
            QCOMPARE(rec.messages().first().title, QStringLiteral("Notification"));
        QCOMPARE(WrittenRows(), 0);
        QCOMPARE(Counter(), counter);
        QVERIFY(!core::IsChargeSlipAllocated);
        QVERIFY(w->Command1[0]->isEnabled());
        if (grid == 1) {
            // Only the box is hidden and emptied; the rows stay.
            QVERIFY(!w->txtEntry->isVisible());
            QCOMPARE(w->txtEntry->text(), QString());
        }
        QCOMPARE(GridText(w->mshflexEntry), before);

        if (grid == 1) {
            // The row completed posts its description whole.
            w->mshflexEntry->setTextMatrix(2, 4, QStringLiteral("1"));
            w->mshflexEntry->setTextMatrix(2, 6, QStringLiteral("30"));
            rec.clear();
            saveValidated();
            const QList<QStringList> prints = Calls(QStringLiteral("sp_nur_savechargeprint"));
            QCOMPARE(prints.constLast().constLast(), QStringLiteral("CHILDREN'S SYRUP"));
            QCOMPARE(Count(QStringLiteral("SELECT count(*) FROM inventory.tbinvstockcard WHERE idnum = 'RP-1' "
                                          "AND itemid = 'RP-SYR'")),
                     1);
        }
    }

    // A fault at the third row leaves nothing of the save; the number stays consumed, the grid kept.
    void aFaultAtTheThirdRowRollsAllBack()
    {
        open();
        Line oxygen = Service("OX", "ROX", "OXYGEN TANK", "20", "2");
        oxygen.mark = QStringLiteral("1");
        oxygen.psi1 = QStringLiteral("100");
        oxygen.psi2 = QStringLiteral("80");
        oxygen.tank = QStringLiteral("7");
        Fill(w, {Stock("PH", "RP-PARA", "PARACETAMOL", "2", "50", "PHARM"), oxygen,
                 Service("MS", "RS-FAIL", "FAILING SERVICE", "1", "100"), Line{}});
        ui::FlexGrid *p = w->mshflexPackageItems;
        const QString unused[8] = {QString(), "RP-GZ", "CS", "GAUZE ROLL", "1", "10", "CSR", "PKG1"};
        for (int c = 0; c < 8; ++c)
            p->setTextMatrix(1, c, unused[c]);
        w->mshflexEntry->setTextMatrix(1, 15, QStringLiteral("PKG1"));
        const QStringList before = GridText(w->mshflexEntry);
        MessageRecorder rec;
        {
            testing::ReplacedFunction failing(
                QStringLiteral("station.nurse_appendcharging(text,text,text,text,text,text,text,text,text,text,text,text,"
                               "text,text,text,text,text,text,text)"),
                QStringLiteral("CREATE OR REPLACE FUNCTION station.nurse_appendcharging(p1 text, p2 text, p3 text, "
                               "p4 text, p5 text, p6 text, p7 text, p8 text, p9 text, p10 text, p11 text, p12 text, "
                               "p13 text, p14 text, p15 text, p16 text, p17 text, p18 text, p19 text) RETURNS void "
                               "LANGUAGE plpgsql AS $f$ BEGIN IF p3 = 'RS-FAIL' THEN RAISE EXCEPTION 'charging refused'; "
                               "END IF; PERFORM station.nurse_appendcharging_spied(p1, p2, p3, p4, p5, p6, p7, p8, p9, "
                               "p10, p11, p12, p13, p14, p15, p16, p17, p18, p19); END $f$"));
            saveValidated();
        }
        QCOMPARE(rec.count(), 2);
        QVERIFY2(rec.last().text.contains(QStringLiteral("charging refused")), qPrintable(rec.last().text));
        QCOMPARE(WrittenRows(), 0);
        QCOMPARE(Count(QStringLiteral("SELECT count(*) FROM station.tbnurchargeprint")), 0);
        QCOMPARE(Counter(), qint64(5121));
        QVERIFY(!core::IsChargeSlipAllocated);
        QCOMPARE(GridText(w->mshflexEntry), before);
        QCOMPARE(p->TextMatrix(1, 1), QStringLiteral("RP-GZ"));
        QVERIFY(Viewers().isEmpty());
    }

    void oxygenReadings_data()
    {
        QTest::addColumn<QString>("flag");
        QTest::addColumn<QString>("record");
        QTest::newRow("read by PSI") << "1" << "ROX|7|100|80|20|40|N01|DRA";
        QTest::newRow("no reading") << "0" << "<none>";
    }

    void oxygenReadings()
    {
        QFETCH(QString, flag);
        QFETCH(QString, record);
        open();
        Line oxygen = Service("OX", "ROX", "OXYGEN TANK", "20", "2");
        oxygen.mark = flag;
        oxygen.psi1 = QStringLiteral("100");
        oxygen.psi2 = QStringLiteral("80");
        oxygen.tank = QStringLiteral("7");
        Fill(w, {oxygen, Line{}});
        MessageRecorder rec;
        saveValidated();
        QCOMPARE(Scalar(QStringLiteral("SELECT concat_ws('|', itemid, tanknum, trim_scale(initialr), trim_scale(lastr), "
                                       "trim_scale(quantity), trim_scale(amount), userid, stationid) "
                                       "FROM inventory.tbcsroxygen WHERE idnum = 'RP-1'")),
                 record);
        QCOMPARE(Count(QStringLiteral("SELECT count(*) FROM station.tbnurselogbook WHERE idnum = 'RP-1'")), 1);
    }

    // The package id goes on the line its row wrote; the left-out items are recorded once.
    void packageRows()
    {
        open();
        Line packaged = Stock("PH", "RP-PARA", "PARACETAMOL (PACKAGE)", "1", "50", "PHARM");
        packaged.package = QStringLiteral("PKG1");
        Fill(w, {Stock("PH", "RP-PARA", "PARACETAMOL", "2", "50", "PHARM"), packaged, Line{}});
        ui::FlexGrid *p = w->mshflexPackageItems;
        p->setRows(3);
        const QString unused[2][8] = {{QString(), "RP-GZ", "CS", "GAUZE ROLL", "2", "10", "CSR", "PKG1"},
                                      {QString(), "RP-SYR", "PH", "CHILDREN'S SYRUP", "1", "30", "PHARM", "PKG1"}};
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 8; ++c)
                p->setTextMatrix(r + 1, c, unused[r][c]);
        MessageRecorder rec;
        saveValidated();
        const QString slip = "C5120" + kN;
        QCOMPARE(Scalar(QStringLiteral("SELECT string_agg(concat_ws('|', trim_scale(quantity), coalesce(packageid, '')), "
                                       "',' ORDER BY sequencenumber) FROM inventory.tbinvstockcard WHERE idnum = 'RP-1'")),
                 QStringLiteral("-2|,-1|PKG1"));
        QCOMPARE(Scalar(QStringLiteral("SELECT string_agg(concat_ws('|', packageid, itemid, revenueid, "
                                       "trim_scale(quantity), trim_scale(unitprice), locationid, userid, refnum), ',' "
                                       "ORDER BY itemid) FROM station.tbnursepackageitemsunused WHERE idnum = 'RP-1'")),
                 QStringList({"PKG1|RP-GZ|CS|2|10|CSR|N01|" + slip, "PKG1|RP-SYR|PH|1|30|PHARM|N01|" + slip}).join(','));
        // A later save in the same window records none of them again.
        Fill(w, {Stock("CS", "RP-GZ", "GAUZE ROLL", "1", "10", "CSR", QString()), Line{}});
        w->mshflexEntry->setTextMatrix(1, 15, QStringLiteral("PKG1"));
        saveValidated();
        QCOMPARE(Count(QStringLiteral("SELECT count(*) FROM station.tbnursepackageitemsunused WHERE idnum = 'RP-1'")), 2);
        QCOMPARE(Count(QStringLiteral("SELECT count(*) FROM inventory.tbinvstockcard WHERE idnum = 'RP-1'")), 3);
    }

    // Delete on row 2 of four renumbers the rest with plain digits.
    void deleteRenumbers()
    {
        open();
        Fill(w, {Service("MS", "RS1", "NEBULIZATION", "1", "100"), Stock("PH", "RP-PARA", "PARACETAMOL", "2", "50", "PHARM"),
                 Stock("CS", "RP-GZ", "GAUZE ROLL", "3", "10", "CSR", QString()), Line{}});
        ui::FlexGrid *g = w->mshflexEntry;
        QVERIFY(testing::click(g->viewport(), g->visualRect(g->model()->index(1, 3)).center()));
        QCOMPARE(g->Row(), 2);
        MessageRecorder rec;
        rec.answer(core::vbYes);
        QVERIFY(testing::click(w->Command1[4]));
        QCOMPARE(rec.texts(), QStringList{"Are you sure to delete PARACETAMOL?"});
        QCOMPARE(g->Rows(), 4);
        QStringList numbers, items;
        for (int r = 1; r < g->Rows(); ++r) {
            numbers << g->TextMatrix(r, 0);
            items << g->TextMatrix(r, 2);
        }
        QCOMPARE(numbers, (QStringList{"1", "2", "3"}));
        QCOMPARE(items, (QStringList{"RS1", "RP-GZ", ""}));
    }
};

namespace receivabletest {

int RunReceivablePostingTests(int argc, char **argv)
{
    tst_ReceivablePosting tests;
    return QTest::qExec(&tests, argc, argv);
}

} // namespace receivabletest

#include "receivable_posting.moc"
