// The pharmacy request window on its route layout (frmPHEntrywithRouting):
// the menu's choice of it, its window and grid, the route the pick takes from
// the item master, the pick's six branches and checks on the layout's
// columns, the keys of a row, and Save, Close and Delete with the request form.

#include "PHEntryTestTools.h"
#include "core/DepartmentAccess.h"
#include "core/Twips.h"
#include "core/WindowOpeners.h"
#include "corewindows/frmMessage.h"
#include "medication/RequestLayout.h"
#include "medication/frmPharmacyRequest.h"
#include "reports/Report.h"
#include "reports/ReportOutput.h"
#include "reports/ReportTestTools.h"
#include "reports/ReportView.h"
#include "reports/frmReportMedicationsheet.h"
#include "requests/frmRequestingDoctor.h"
#include "support/NurseActions.h"
#include "support/ValidationAnswers.h"
#include "ui/ListView.h"

#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

#include <memory>

using testing::MessageRecorder;
using testing::TestDatabase;
using namespace phentrytest;

namespace {

enum Column { NUM, CODE, DESCRIPTION, FREQ, ROUTE, QUANTITY, AMOUNT, REMARKS, GENERIC, UNITPRICE, STAT, COLS };

// The cells the pick writes, joined: code, description, route, quantity,
// amount, generic flag, unit price, STAT.
QString Picked(frmPHEntry *w, int row)
{
    QStringList out;
    for (int c : {CODE, DESCRIPTION, ROUTE, QUANTITY, AMOUNT, GENERIC, UNITPRICE, STAT})
        out << w->mshflexEntry->TextMatrix(row, c);
    return out.join(QLatin1Char('|'));
}

// Writes columns 1 to 10 of a row as the pick and the keys leave them
// (the grid grows to it) and numbers the rows.
void Put(frmPHEntry *w, int row, const QString &cells)
{
    ui::FlexGrid *g = w->mshflexEntry;
    while (g->Rows() <= row)
        g->setRows(g->Rows() + 1);
    const QStringList values = cells.split(QLatin1Char('|'));
    for (int c = CODE; c < COLS; ++c)
        g->setTextMatrix(row, c, values.value(c - 1));
    for (int r = 1; r < g->Rows(); ++r)
        g->setTextMatrix(r, NUM, QString::number(r));
    w->Editor()->setRowCounter(qint16(g->Rows() - 1));
}

// True when the box opens over the cell.
bool Opens(frmPHEntry *w, int row, int col)
{
    w->mshflexEntry->setCell(row, col);
    w->Editor()->EnterCurrentCell();
    return !w->txtEntry->isHidden();
}

int Count(const QString &sql) { return TestDatabase::admin().Open(sql).Fields(0).toInt(); }

// The log book's procedure as the server receives it: only a call of 23
// values finds this stand-in, which records them and runs the real one.
class LogBookCalls {
public:
    LogBookCalls()
    {
        Admin(QStringLiteral("CREATE TABLE IF NOT EXISTS public.route_logbook_calls "
                             "(n bigint GENERATED ALWAYS AS IDENTITY, args text[])"));
        Admin(QStringLiteral("DELETE FROM public.route_logbook_calls"));
        Admin(QStringLiteral("GRANT INSERT ON public.route_logbook_calls TO PUBLIC"));
        Admin(QStringLiteral("ALTER FUNCTION station.nurse_appendnurselogbook%1 RENAME TO nurse_appendnurselogbook_real")
                  .arg(realSignature()));
        QStringList params, args, recorded;
        for (int i = 1; i <= 23; ++i) {
            params << QStringLiteral("a%1 %2").arg(i).arg(i == 22 ? "integer" : "text");
            args << QStringLiteral("a%1").arg(i);
            recorded << (i == 22 ? QStringLiteral("a22::text || ':' || pg_typeof(a22)::text")
                                 : QStringLiteral("a%1").arg(i));
        }
        Admin(QStringLiteral("CREATE FUNCTION station.nurse_appendnurselogbook(%1) RETURNS TABLE (requestnum text) "
                             "LANGUAGE plpgsql AS $$ BEGIN INSERT INTO public.route_logbook_calls (args) VALUES "
                             "(ARRAY[%2]); RETURN QUERY SELECT * FROM station.nurse_appendnurselogbook_real(%3); END $$")
                  .arg(params.join(QStringLiteral(", ")), recorded.join(QStringLiteral(", ")),
                       args.join(QStringLiteral(", "))));
    }
    ~LogBookCalls()
    {
        QStringList types;
        for (int i = 1; i <= 23; ++i)
            types << (i == 22 ? QStringLiteral("integer") : QStringLiteral("text"));
        Admin(QStringLiteral("DROP FUNCTION station.nurse_appendnurselogbook(%1)").arg(types.join(QLatin1Char(','))));
        Admin(QStringLiteral("ALTER FUNCTION station.nurse_appendnurselogbook_real%1 RENAME TO nurse_appendnurselogbook")
                  .arg(realSignature()));
    }
    // Each call's values, 1 to 23, in the order the calls came.
    QList<QStringList> calls() const
    {
        QList<QStringList> out;
        core::Recordset rs = TestDatabase::admin().Open(
            QStringLiteral("SELECT array_to_string(args, '|', '<null>') AS a FROM public.route_logbook_calls ORDER BY n"));
        for (; !rs.EOF_(); rs.MoveNext())
            out << rs.text(QStringLiteral("a")).split(QLatin1Char('|'));
        return out;
    }

private:
    static QString realSignature()
    {
        QStringList types;
        for (int i = 1; i <= 28; ++i)
            types << (i == 22 || i == 24 ? QStringLiteral("integer") : QStringLiteral("text"));
        return QLatin1Char('(') + types.join(QLatin1Char(',')) + QLatin1Char(')');
    }
};

} // namespace

class tst_PHEntryRoute : public QObject {
    Q_OBJECT
    HeaderChart m_chart;
    std::unique_ptr<frmPHEntry> w;

    void open()
    {
        w = std::make_unique<frmPHEntry>(medication::RouteLayout());
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    }

    // A medicine picked by its typed code, its dosage chosen and the
    // proposed quantity passed over, up to the Remarks cell.
    void typeRow(int row, const QString &code, const QString &dosage, const QString &quantity)
    {
        EnterCode(w.get(), row, code);
        TypeEnter(w.get(), dosage);
        QCOMPARE(w->mshflexEntry->Col(), int(ROUTE));
        QTest::keyClick(w->txtEntry, Qt::Key_Return);
        QCOMPARE(w->mshflexEntry->Col(), int(QUANTITY));
        TypeEnter(w.get(), quantity);
        QCOMPARE(w->mshflexEntry->Col(), int(REMARKS));
    }

    // Two medicines typed through the keys (the second one STAT), and the empty row after them.
    void typeTwoRows()
    {
        typeRow(1, QStringLiteral("30101"), QStringLiteral("OD"), QStringLiteral("2"));
        TypeEnter(w.get(), QStringLiteral("PT'S OWN SUPPLY"));
        TypeEnter(w.get(), QStringLiteral("N"));
        typeRow(2, QStringLiteral("20102"), QStringLiteral("TID"), QStringLiteral("3"));
        TypeEnter(w.get(), QString(30, QLatin1Char('R')));
        TypeEnter(w.get(), QStringLiteral("Y"));
        QCOMPARE(w->mshflexEntry->Rows(), 4);
    }

    // The requesting doctor as proposed, then the validation by that nurse.
    void answerDoctorAndValidate(const QString &user, const QString &code)
    {
        requesttest::AnswerDoctorAndValidation(user, code);
    }

    void save(const QString &user = QStringLiteral("N02"), const QString &code = QStringLiteral("raf456"))
    {
        answerDoctorAndValidate(user, code);
        testing::click(w->cmdMedOption[0]);
    }

    // The entry is opened under a STAT bypass that supervisor SUP1, signed in
    // at this workstation, approved with the remark "ok".
    void approveBypass()
    {
        core::IsStatBypass = true;
        QVERIFY(core::CheckDepartmentAccess(QStringLiteral("SUP1"), QStringLiteral("sup111")));
        core::SupervisorUserID = QStringLiteral("SUP1");
        core::ValidationRemark = QStringLiteral("ok");
    }

    int logBookRows() { return Count(QStringLiteral("SELECT count(*) FROM station.tbnurselogbook WHERE idnum = 'A-1'")); }

private Q_SLOTS:
    void initTestCase()
    {
        SetUp(m_chart);
        // The route form's own medicines: one oral, one intravenous with
        // little stock, an inactive one, and one without a route that is
        // off the formulary and restricted for cash-basis accounts.
        Admin(QStringLiteral(
            "INSERT INTO inventory.tbinvmaster (itemid, description, genericname, recordstatus, unrestricted, route) "
            "VALUES ('30101', 'PARACETAMOL DROPS', 'PARACETAMOL', 'A', 1, 'ORAL'), "
            "('30102', 'AMPICILLIN VIAL', 'AMPICILLIN', 'A', 1, 'IV'), "
            "('30103', 'CHLORAMPHENICOL SYRUP', 'CHLORAMPHENICOL', 'I', 1, 'ORAL'), "
            "('30104', 'MULTIVITAMIN DROPS', 'MULTIVITAMINS', 'A', 0, NULL)"));
        Admin(QStringLiteral("INSERT INTO inventory.tbinvstock (locationid, itemid, onhand, sellingprice) VALUES "
                             "('20', '30101', 10, 12.5), ('20', '30102', 2, 120), ('20', '30103', 5, 60), "
                             "('20', '30104', 30, 95)"));
        Admin(QStringLiteral("UPDATE inventory.tbinvmaster SET route = 'IV' WHERE itemid = '20102'"));
        Admin(QStringLiteral("INSERT INTO build_file.tbcopnf (itemid) VALUES ('30101'), ('30102'), ('30103') "
                             "ON CONFLICT DO NOTHING"));
        // A supervisor who approves STAT bypasses.
        Admin(QStringLiteral("INSERT INTO build_file.tbcoemployee (employeeid, loginname, lastname, firstname, station) "
                             "VALUES ('SUP1', 'tsup1', 'MERCADO', 'CORAZON', 'DRA') ON CONFLICT DO NOTHING"));
        Admin(QStringLiteral("INSERT INTO build_file.tbcoemployeedepartment (employeeid, deptcode) VALUES "
                             "('SUP1', 'DRAV'), ('SUP1', 'DRA') ON CONFLICT DO NOTHING"));
        Admin(QStringLiteral("SELECT station.nurse_set_accesscode('SUP1', 'sup111')"));
    }
    void init() { Reset(m_chart); }
    void cleanup()
    {
        w.reset();
        core::IsStatBypass = false;
    }

    // --- the window, its grid and the entry box

    void menuOpensTheRouteLayout_data()
    {
        QTest::addColumn<bool>("dosage");
        QTest::addColumn<QString>("window");
        QTest::newRow("route only") << false << "frmPHEntrywithRouting";
        QTest::newRow("route and dosage") << true << "frmPHEntrywithDosage";
    }
    void menuOpensTheRouteLayout()
    {
        QFETCH(bool, dosage);
        QFETCH(QString, window);
        testing::SetParameter(QStringLiteral("NurseShowRoute"), QStringLiteral("1"));
        testing::SetParameter(QStringLiteral("NurseShowDosage"), dosage ? QStringLiteral("1") : QString());
        Setting(QStringLiteral("printphcsrequest"), true);
        QCOMPARE(frmPharmacyRequest::ChosenEntryWindow(), window);
        QString name, saveCaption;
        QStringList headings;
        testing::whenModal<frmPHEntry>([&](frmPHEntry *e) {
            name = e->objectName();
            saveCaption = e->cmdMedOption[0]->text();
            for (int c = 0; c < e->mshflexEntry->Cols(); ++c)
                headings << e->mshflexEntry->TextMatrix(0, c).trimmed();
            e->reject();
        });
        QVERIFY(core::OpenWindow(window));
        QCOMPARE(name, window);
        QCOMPARE(saveCaption, QStringLiteral("Save/&Print"));
        QCOMPARE(headings.at(4), dosage ? QStringLiteral("Dosage") : QStringLiteral("Route"));
        if (!dosage)
            QCOMPARE(headings, (QStringList{"#", "Code", "Item Description", "Freq.", "Route", "Quantity", "Amount",
                                            "Remarks", "", "", "STAT"}));
        testing::SetParameter(QStringLiteral("NurseShowRoute"), QString());
        testing::SetParameter(QStringLiteral("NurseShowDosage"), QString());
    }

    void windowAndGrid()
    {
        open();
        QCOMPARE(w->windowTitle(), QStringLiteral("Pharmacy Request Entry"));
        for (Qt::WindowType box : {Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint,
                                   Qt::WindowCloseButtonHint})
            QVERIFY(w->windowFlags() & box);
        QCOMPARE(w->size(), core::PxSize(12615, 6810));
        QVERIFY(w->minimumSize() != w->maximumSize());
        ui::FlexGrid *g = w->mshflexEntry;
        QCOMPARE(g->size(), core::PxSize(12345, 4740));
        QVERIFY(g->y() > w->Shape1->y() + w->Shape1->height() - 1);
        QCOMPARE(w->cmdMedOption[0]->text(), QStringLiteral("&Save"));
        const int widths[] = {0, 800, 4900, 800, 800, 1000, 800, 2200, 1, 1, 600};
        const int limits[] = {0, 5, 35, 8, 0, 3, 3, 30, 0, 0, 1};
        QCOMPARE(g->Cols(), int(COLS));
        for (int c = 0; c < COLS; ++c) {
            QVERIFY2(qAbs(g->ColWidth(c) - widths[c]) < core::TwipsPerPixel, qPrintable(QString::number(c)));
            QCOMPARE(w->Editor()->MaxLength(c), limits[c]);
        }
        QCOMPARE(w->Editor()->ExemptList(), (QVector<int>{0, 0, 6, 8, 9, 9, 0, 0, 0, 0, 0}));
        // Nothing moves when the window is resized.
        const QRect grid = g->geometry();
        const QPoint close = w->cmdMedOption[1]->pos();
        w->resize(w->width() + 200, w->height() + 100);
        QCOMPARE(g->geometry(), grid);
        QCOMPARE(w->cmdMedOption[1]->pos(), close);
    }

    void prompts_data()
    {
        QTest::addColumn<int>("col");
        QTest::addColumn<QString>("prompt");
        QTest::newRow("Code") << int(CODE) << "Type Item Code or first 4 letters of Item Name then Press <Enter>.";
        QTest::newRow("Freq.") << int(FREQ) << "Type Dosage Code or first letters of Dosage Name then Press <Enter>.";
        QTest::newRow("Quantity") << int(QUANTITY) << "Type Quantity to request then Press <Enter>.";
        QTest::newRow("Remarks") << int(REMARKS) << "Type additional remarks and then press <Enter>.";
        QTest::newRow("STAT") << int(STAT)
                              << "Type Y if the medicine is STAT and N if it is Routine and then press <Enter>.";
    }
    void prompts()
    {
        QFETCH(int, col);
        QFETCH(QString, prompt);
        open();
        EnterCode(w.get(), 1, QStringLiteral("30101"));
        QVERIFY(Opens(w.get(), 1, col));
        testing::type(w->txtEntry, QStringLiteral("1"));
        QCOMPARE(w->lblMessage->text(), prompt);
    }

    void hiddenAmountIsStillFilled()
    {
        testing::SetParameter(QStringLiteral("NurseHideCSPHRequestAmt"), QStringLiteral("1"));
        open();
        QCOMPARE(w->mshflexEntry->ColWidth(AMOUNT), 0);
        EnterCode(w.get(), 1, QStringLiteral("30101"));
        QCOMPARE(w->mshflexEntry->TextMatrix(1, AMOUNT), QStringLiteral("12.5"));
    }

    void cellsThatTakeTheBox()
    {
        // The STAT bypass locks STAT for the window's life.
        for (bool bypass : {false, true}) {
            core::IsStatBypass = bypass;
            open();
            for (int c = DESCRIPTION; c < COLS; ++c)
                QVERIFY2(!Opens(w.get(), 1, c), qPrintable(QString::number(c)));
            QVERIFY(Opens(w.get(), 1, CODE));
            EnterCode(w.get(), 1, QStringLiteral("30101"));
            QList<int> editable;
            for (int c = CODE; c < COLS; ++c) {
                if (Opens(w.get(), 1, c))
                    editable << c;
            }
            QCOMPARE(editable, bypass ? (QList<int>{CODE, FREQ, ROUTE, QUANTITY, REMARKS})
                                      : (QList<int>{CODE, FREQ, ROUTE, QUANTITY, REMARKS, STAT}));
        }
    }

    void routeFromTheItemMaster()
    {
        open();
        QCOMPARE(w->Get_Route(QStringLiteral("30101")), QStringLiteral("ORAL"));
        QCOMPARE(w->Get_Route(QStringLiteral(" 30102 ")), QStringLiteral("IV"));
        QCOMPARE(w->Get_Route(QStringLiteral("30104")), QString());
        QCOMPARE(w->Get_Route(QStringLiteral("NOSUCH")), QString());
        MessageRecorder rec;
        EnterCode(w.get(), 1, QStringLiteral("30101"));
        QCOMPARE(w->mshflexEntry->TextMatrix(1, ROUTE), QStringLiteral("ORAL"));
        // The Route cell holds the box but takes no typing; Enter goes on to Quantity.
        QVERIFY(Opens(w.get(), 1, ROUTE));
        QCOMPARE(w->txtEntry->text(), QStringLiteral("ORAL"));
        QTest::keyClick(w->txtEntry, Qt::Key_End);
        QCOMPARE(w->mshflexEntry->Col(), int(QUANTITY));
        QTest::keyClick(w->txtEntry, Qt::Key_Home);
        QCOMPARE(w->mshflexEntry->Col(), int(ROUTE));
        testing::type(w->txtEntry, QStringLiteral("iv sc"));
        QTest::keyClick(w->txtEntry, Qt::Key_Backspace);
        QCOMPARE(w->txtEntry->text(), QStringLiteral("ORAL"));
        QTest::keyClick(w->txtEntry, Qt::Key_Return);
        QCOMPARE(w->mshflexEntry->Col(), int(QUANTITY));
        QCOMPARE(w->mshflexEntry->TextMatrix(1, ROUTE), QStringLiteral("ORAL"));
        QCOMPARE(rec.count(), 0);
        // Another item's pick takes its own route, also none.
        EnterCode(w.get(), 1, QStringLiteral("30104"));
        QCOMPARE(w->mshflexEntry->TextMatrix(1, ROUTE), QString());
    }

    void rowsAddedAndDeleted()
    {
        open();
        ui::FlexGrid *g = w->mshflexEntry;
        EnterCode(w.get(), 1, QStringLiteral("30101"));
        QCOMPARE(g->Col(), int(FREQ));
        g->setTextMatrix(1, FREQ, QStringLiteral("OD"));
        g->setTextMatrix(1, QUANTITY, QStringLiteral("1"));
        QCOMPARE(g->Rows(), 2);
        // Leaving a cell of the complete row from below column 8: one row, numbered 2.
        for (int c : {QUANTITY, REMARKS, FREQ})
            g->setCell(1, c);
        QCOMPARE(g->Rows(), 3);
        QCOMPARE(g->TextMatrix(2, NUM), QStringLiteral("2"));
        // Deleting the last of several rows blanks it; the box waits over its Code.
        Put(w.get(), 2, QStringLiteral("20102|AMPICILLIN VIAL|OD|IV|1|12.5||0|12.5|N"));
        w->Editor()->DeleteRow(2);
        QCOMPARE(g->Rows(), 3);
        QCOMPARE(Picked(w.get(), 2), QStringLiteral("|||||||"));
        QCOMPARE(g->Row(), 2);
        QCOMPARE(g->Col(), int(CODE));
        QVERIFY(!w->txtEntry->isHidden());

        // Leaving from STAT adds none; the only row, deleted, is blanked.
        open();
        g = w->mshflexEntry;
        g->setCell(1, STAT);
        Put(w.get(), 1, QStringLiteral("30101|PARACETAMOL DROPS|OD|ORAL|1|12.5||0|12.5|N"));
        g->setCell(1, REMARKS);
        QCOMPARE(g->Rows(), 2);
        w->Editor()->DeleteRow(1);
        QCOMPARE(g->Rows(), 2);
        QCOMPARE(g->TextMatrix(1, NUM), QStringLiteral("1"));
        QCOMPARE(Picked(w.get(), 1), QStringLiteral("|||||||"));
        QCOMPARE(g->Col(), int(CODE));
        QVERIFY(!w->txtEntry->isHidden());
    }

    // --- the item pick

    // Row 1 holds an earlier request, row 2 an earlier pick that the new one
    // replaces, drops (blanks: it is the last row) or leaves untouched.
    void pickBranches_data()
    {
        QTest::addColumn<bool>("byGeneric");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("listed");  // the code chosen from the list the typed text opens
        QTest::addColumn<QString>("firstRow");
        QTest::addColumn<QString>("cells");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("cashBasisAtQVR");
        const QString earlier = QStringLiteral("20105|INSULIN VIAL|SC||450||450|N");
        const QString paracetamol = QStringLiteral("30101|PARACETAMOL DROPS|OD|ORAL|1|12.5||0|12.5|N");
        const QString generic = QStringLiteral("901|PARACETAMOL(ANALGESIC)|||0|1|0|N");
        const QString dropped = QStringLiteral("|||||||");
        const QString inactive = QStringLiteral("Item is inactive. Please check build file of items.");
        QTest::newRow("A typed generic") << true << "901" << "" << paracetamol << generic << "" << false;
        QTest::newRow("A the same generic twice")
            << true << "901" << "" << "901|PARACETAMOL(ANALGESIC)|OD||1|0||1|0|N" << generic << "" << false;
        QTest::newRow("B typed item by generic")
            << true << "30102" << "" << paracetamol << "30102|AMPICILLIN VIAL|IV|1|120||120|N" << "" << false;
        QTest::newRow("B inactive") << true << "30103" << "" << paracetamol << dropped << inactive << false;
        QTest::newRow("C typed item") << false << "30102" << "" << paracetamol
                                      << "30102|AMPICILLIN VIAL|IV||120|0|120|N" << "" << false;
        QTest::newRow("C code does not exist") << false << "39999" << "" << paracetamol << earlier
                                               << "Code does not exist." << false;
        QTest::newRow("C inactive") << false << "30103" << "" << paracetamol << dropped << inactive << false;
        QTest::newRow("C duplicate") << false << "30101" << "" << paracetamol << dropped
                                     << "Can't request the same medicine! Please check previous requests." << false;
        QTest::newRow("D generic from the list") << true << "PARA" << "901" << paracetamol << generic << "" << false;
        QTest::newRow("E item from the generic list")
            << true << "AMPI" << "30102" << paracetamol << "30102|AMPICILLIN VIAL|IV|1|120||120|N" << "" << false;
        QTest::newRow("E duplicate") << true << "PARA" << "30101" << paracetamol << dropped
                                     << "Can't request the same medicine. Please check previous requests." << false;
        QTest::newRow("F item from the drug list")
            << false << "AMPI" << "30102" << paracetamol << "30102|AMPICILLIN VIAL|IV||120|0|120|N" << "" << false;
        // Made inactive while the list was open.
        QTest::newRow("F inactive is left") << false << "MULTI" << "!30104" << paracetamol << earlier << inactive << false;
        QTest::newRow("F duplicate") << false << "PARA" << "30101" << paracetamol << dropped
                                     << "Can't request the same medicine! Please check previous requests." << false;
        // A cash-basis account at QVR: a typed restricted code is refused, the
        // list's choice is not, and a code the master lacks only does not exist.
        QTest::newRow("C restricted for cash basis")
            << false << "30104" << "" << paracetamol << earlier
            << "This ITEM/SERVICE/EXAM is restricted for cash basis patients." << true;
        QTest::newRow("F restricted item from the list")
            << false << "MULTI" << "30104" << paracetamol << "30104|MULTIVITAMIN DROPS|||95|0|95|N" << "" << true;
        QTest::newRow("C unknown code at QVR") << false << "39999" << "" << paracetamol << earlier
                                               << "Code does not exist." << true;
    }
    void pickBranches()
    {
        QFETCH(bool, byGeneric);
        QFETCH(QString, typed);
        QFETCH(QString, listed);
        QFETCH(QString, firstRow);
        QFETCH(QString, cells);
        QFETCH(QString, message);
        QFETCH(bool, cashBasisAtQVR);
        Setting(QStringLiteral("bygeneric"), byGeneric);
        if (cashBasisAtQVR) {
            Admin(QStringLiteral("UPDATE patient_data.tbhospitalinfo SET clientname = 'QVR'"));
            Admin(QStringLiteral("UPDATE patient_data.tbpatient2 SET okeydrav = false WHERE idnum = 'A-1'"));
            modSettings::LoadSettings();
        }
        // Stock is tested, but never for a generic.
        Setting(QStringLiteral("allowzeroonhand"), true);
        if (byGeneric)
            components::DrugList = std::make_unique<components::clsListGeneric>();
        open();
        Put(w.get(), 1, firstRow);
        Put(w.get(), 2, QStringLiteral("20105|INSULIN VIAL||SC||450|||450|N"));
        const QStringList first = Row(w.get(), 1);
        if (!listed.isEmpty()) {
            testing::whenModal<components::frmListDrugs>([listed](components::frmListDrugs *l) {
                const QString code = listed.startsWith(QLatin1Char('!')) ? listed.mid(1) : listed;
                l->Search(code);
                l->lvwItems->setCurrentItem(l->lvwItems->ListItem(1));
                if (code != listed)
                    Admin(QStringLiteral("UPDATE inventory.tbinvmaster SET recordstatus = 'I' WHERE itemid = ?"), {code});
                testing::click(l->cmdSelect);
            });
        }
        MessageRecorder rec;
        EnterCode(w.get(), 2, typed);
        Admin(QStringLiteral("UPDATE inventory.tbinvmaster SET recordstatus = 'A' WHERE itemid = '30104'"));
        Admin(QStringLiteral("UPDATE patient_data.tbpatient2 SET okeydrav = true WHERE idnum = 'A-1'"));
        QCOMPARE(rec.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(Picked(w.get(), 2), cells);
        QCOMPARE(w->mshflexEntry->Rows(), 3);
        QCOMPARE(Row(w.get(), 1), first);
    }

    void handTypedAndCancelledList()
    {
        open();
        MessageRecorder rec;
        for (const char *text : {"00", " 00 "}) {
            EnterCode(w.get(), 1, QString::fromLatin1(text));
            QCOMPARE(w->txtEntry->text(), QString());
            QCOMPARE(w->mshflexEntry->Col(), int(DESCRIPTION));
            QCOMPARE(Picked(w.get(), 1), QStringLiteral("|||||||"));
        }
        QString searched;
        testing::whenModal<components::frmListDrugs>([&searched](components::frmListDrugs *l) {
            searched = l->txtSearch->text();
            testing::click(l->cmdCancel);
        });
        EnterCode(w.get(), 1, QStringLiteral("AMOX"));
        QCOMPARE(searched, QStringLiteral("AMOX"));
        QCOMPARE(w->mshflexEntry->Col(), int(CODE));
        QVERIFY(!w->txtEntry->isHidden());
        QCOMPARE(w->txtEntry->text(), QString());
        QCOMPARE(Picked(w.get(), 1), QStringLiteral("|||||||"));
        QCOMPARE(rec.count(), 0);
    }

    void stockOfTheRowsOwnItem()
    {
        Setting(QStringLiteral("allowzeroonhand"), true);
        open();
        MessageRecorder rec;
        ui::FlexGrid *g = w->mshflexEntry;
        typeRow(1, QStringLiteral("30101"), QStringLiteral("OD"), QStringLiteral("1"));
        typeRow(2, QStringLiteral("30102"), QStringLiteral("OD"), QStringLiteral("1"));
        QCOMPARE(rec.count(), 0);
        // Back on row 1 the stock is paracetamol's 10, not the ampicillin's 2 picked last.
        QVERIFY(Opens(w.get(), 1, FREQ));
        TypeEnter(w.get(), QStringLiteral("TID"));
        QCOMPARE(g->TextMatrix(1, QUANTITY), QStringLiteral("3"));
        QVERIFY(Opens(w.get(), 1, QUANTITY));
        TypeEnter(w.get(), QStringLiteral("5"));
        QCOMPARE(rec.count(), 0);
        QCOMPARE(g->TextMatrix(1, AMOUNT), QStringLiteral("62.5"));
        QVERIFY(Opens(w.get(), 1, QUANTITY));
        TypeEnter(w.get(), QStringLiteral("11"));
        QCOMPARE(rec.texts(), QStringList{"Stock is not enough for the quantity entered. Remaining stock is: 10"});
        QCOMPARE(g->TextMatrix(1, QUANTITY), QString());
        QCOMPARE(g->Col(), int(QUANTITY));
        QCOMPARE(w->txtEntry->text(), QString());
    }

    void quantityTriesOnOneCell()
    {
        open();
        ui::FlexGrid *g = w->mshflexEntry;
        EnterCode(w.get(), 1, QStringLiteral("20102"));
        QVERIFY(Opens(w.get(), 1, QUANTITY));
        const QString whole = QStringLiteral("You are only allowed to enter whole number for quantity.");
        const QString zero = QStringLiteral("Quantity should be greater than zero(0).");
        MessageRecorder rec;
        // Each refusal leaves the box on Quantity for the next try.
        for (const QString &tried : {QStringLiteral("1.5"), QStringLiteral("1/2"), QStringLiteral("0"), QString()}) {
            TypeEnter(w.get(), tried);
            QCOMPARE(g->Col(), int(QUANTITY));
            QVERIFY(!w->txtEntry->isHidden());
        }
        QCOMPARE(rec.texts(), (QStringList{whole, whole, zero, zero}));
        QCOMPARE(g->TextMatrix(1, AMOUNT), QStringLiteral("12.5"));
        // Letters are not taken; the quantity prices the row.
        TypeEnter(w.get(), QStringLiteral("a3b"));
        QCOMPARE(rec.count(), 4);
        QCOMPARE(g->TextMatrix(1, QUANTITY), QStringLiteral("3"));
        QCOMPARE(g->TextMatrix(1, AMOUNT), QStringLiteral("37.5"));
        QCOMPARE(g->Col(), int(REMARKS));
    }

    void statAndTheEndOfARow()
    {
        open();
        MessageRecorder rec;
        ui::FlexGrid *g = w->mshflexEntry;
        EnterCode(w.get(), 1, QStringLiteral("20102"));
        QVERIFY(Opens(w.get(), 1, STAT));
        TypeEnter(w.get(), QStringLiteral("x"));
        QCOMPARE(rec.texts(), QStringList{"Invalid entry. Please enter <Y> STAT and <N> Non STAT."});
        QCOMPARE(g->TextMatrix(1, STAT), QStringLiteral("N"));
        // End from Remarks stays there.
        QVERIFY(Opens(w.get(), 1, REMARKS));
        QTest::keyClick(w->txtEntry, Qt::Key_End);
        QCOMPARE(g->Col(), int(REMARKS));

        // Under the bypass Remarks ends the row.
        core::IsStatBypass = true;
        open();
        g = w->mshflexEntry;
        typeRow(1, QStringLiteral("20102"), QStringLiteral("OD"), QStringLiteral("1"));
        QCOMPARE(g->TextMatrix(1, STAT), QStringLiteral("Y"));
        TypeEnter(w.get(), QStringLiteral("AFTER FEEDING"));
        QCOMPARE(g->Row(), 2);
        QCOMPARE(g->Col(), int(CODE));
        QCOMPARE(g->Rows(), 3);
    }

    void noticeAndFormulary()
    {
        Setting(QStringLiteral("highalert"), true);
        open();
        QString shown;
        bool okOnly = false;
        testing::whenModal<frmMessage>([&](frmMessage *m) {
            shown = m->lblMessage->text();
            okOnly = m->cmdOption[0]->isHidden() && m->cmdOption[1]->text() == QLatin1String("OK");
            testing::click(m->cmdOption[1]);
        });
        EnterCode(w.get(), 1, QStringLiteral("20105"));
        QCOMPARE(shown, QStringLiteral("ITEM IS TAGGED AS HIGH ALERT AND REFRIGERATED."));
        QVERIFY(okOnly);
        QCOMPARE(w->mshflexEntry->TextMatrix(1, CODE), QStringLiteral("20105"));
        Setting(QStringLiteral("highalert"), false);

        // A CF4 patient's item outside the formulary, without a bypass of it.
        Admin(QStringLiteral("INSERT INTO patient_data.tbpatientphic (idnum, phicnumber, eligible) "
                             "VALUES ('A-1', '01-0000', true) ON CONFLICT DO NOTHING"));
        testing::SetParameter(QStringLiteral("CheckPNF"), QStringLiteral("1"));
        testing::SetParameter(QStringLiteral("NoPNFByPass"), QStringLiteral("1"));
        MessageRecorder rec;
        const QString before = Picked(w.get(), 1);
        EnterCode(w.get(), 1, QStringLiteral("30104"));
        QCOMPARE(rec.texts(), QStringList{"Item is not under PNF list."});
        QCOMPARE(Picked(w.get(), 1), before);
        Admin(QStringLiteral("DELETE FROM patient_data.tbpatientphic WHERE idnum = 'A-1'"));
    }

    // --- Save, Close and Delete

    void saveSendsEachRowOnce()
    {
        TestDatabase::pinServerTime(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
        open();
        typeTwoRows();
        w->mshflexEntry->setTextMatrix(2, GENERIC, QStringLiteral(" 0 "));
        MessageRecorder rec;
        rec.answer(core::vbNo);
        {
            LogBookCalls calls;
            save();
            QCOMPARE(rec.count(), 0);
            QVERIFY(!w->isVisible());
            const QList<QStringList> sent = calls.calls();
            QCOMPARE(sent.size(), 2);
            const QString date = QStringLiteral("03/05/2024 02:07:09 PM");
            QCOMPARE(sent.at(0), (QStringList{"H001", "A-1", "I", "30101", "25", "2", "OD", " ", date, "PH", "D01",
                                              " ", "N02", "PT`S OWN SUPPLY", "PARACETAMOL DROPS", core::StationCode,
                                              "N", "0", "0", "0", "0", "0:integer", "VILLANUEVA, ROSA"}));
            QCOMPARE(sent.at(1).mid(3, 4), (QStringList{"20102", "37.5", "3", "TID"}));
            QCOMPARE(sent.at(1).at(13), QString(30, QLatin1Char('R')));
            QCOMPARE(sent.at(1).at(16), QStringLiteral("Y"));
            QCOMPARE(sent.at(1).at(17), QStringLiteral("0"));
        }
        TestDatabase::pinServerTime(QDateTime());
        // Stored as sent; the route is not.
        core::Recordset rs = TestDatabase::admin().Open(
            QStringLiteral("SELECT remarks FROM station.tbnurselogbook WHERE idnum = 'A-1' ORDER BY logid"));
        QCOMPARE(rs.text(QStringLiteral("remarks")), QStringLiteral("PT`S OWN SUPPLY"));
        rs.MoveNext();
        QCOMPARE(rs.text(QStringLiteral("remarks")), QString(30, QLatin1Char('R')));
    }

    void checksBeforeAnyDialog_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("rows");
        QTest::addColumn<QString>("message");
        const QString row = QStringLiteral("30101|PARACETAMOL DROPS|OD|ORAL|1|12.5||0|12.5|N");
        QTest::newRow("row 1 without an item")
            << "" << "|||||||||;" + row << "Please enter medicines to request.";
        QTest::newRow("no dosage") << "" << "30101|PARACETAMOL DROPS||ORAL|1|12.5||0|12.5|N"
                                   << "Please provide dosage for PARACETAMOL DROPS.";
        QTest::newRow("no quantity") << "" << "30101|PARACETAMOL DROPS|OD|ORAL||12.5||0|12.5|N"
                                     << "Please enter quantity to request for PARACETAMOL DROPS.";
        QTest::newRow("final notice")
            << "INSERT INTO station.tbnursedischargenotice (idnum, recordstatus) VALUES ('A-1', 'F')" << row
            << "Final discharge order was already sent for DELA PAZ, BABY BOY.";
        QTest::newRow("pharmacy clearance")
            << "INSERT INTO station.tbnurseclearance (idnum, deptcode, cleardate) VALUES ('A-1', 'PH', '2026-12-16')"
            << row
            << "Patient is already cleared by (Pharmacy Department). If you have requests to make, notify the "
               "Billing staff immediately for further instructions.";
    }
    void checksBeforeAnyDialog()
    {
        QFETCH(QString, setup);
        QFETCH(QString, rows);
        QFETCH(QString, message);
        Setting(QStringLiteral("norequestingafterfinalnotice"), true);
        m_chart.boxes.insert(QStringLiteral("txtPatient"), QStringLiteral("DELA PAZ, BABY BOY"));
        if (!setup.isEmpty())
            Admin(setup);
        open();
        const QStringList filled = rows.split(QLatin1Char(';'));
        for (int r = 0; r < filled.size(); ++r)
            Put(w.get(), r + 1, filled.at(r));
        MessageRecorder rec;
        // A dialog shown would wait here for an answer that never comes.
        testing::click(w->cmdMedOption[0]);
        Admin(QStringLiteral("DELETE FROM station.tbnursedischargenotice WHERE idnum = 'A-1'"));
        Admin(QStringLiteral("DELETE FROM station.tbnurseclearance WHERE idnum = 'A-1'"));
        Setting(QStringLiteral("norequestingafterfinalnotice"), false);
        QCOMPARE(rec.texts(), QStringList{message});
        QCOMPARE(logBookRows(), 0);
        QVERIFY(w->isVisible());
    }

    void aFailedRowSavesNothing()
    {
        approveBypass();
        open();
        Put(w.get(), 1, QStringLiteral("30101|PARACETAMOL DROPS|OD|ORAL|1|12.5||0|12.5|Y"));
        Put(w.get(), 2, QStringLiteral("20102|AMPICILLIN VIAL|OD|IV|2|25||0|12.5|Y"));
        MessageRecorder rec;
        {
            requesttest::RefusedLogBookItem refused(QStringLiteral("20102"));
            rec.answer(core::vbNo);
            save();
        }
        QCOMPARE(rec.count(), 1);
        QVERIFY(rec.last().text.startsWith(QStringLiteral("Error While Saving Pharmacy Requests  ")));
        QVERIFY(rec.last().text.contains(QStringLiteral("the log book refused the line")));
        QCOMPARE(logBookRows(), 0);
        QCOMPARE(Count(QStringLiteral("SELECT count(*) FROM station.tbnursecommunicationfile WHERE idnum = 'A-1'")), 0);
        QCOMPARE(Count(QStringLiteral("SELECT count(*) FROM station.tbbilladjustinfo")), 0);
        QVERIFY(w->isVisible());
        QCOMPARE(w->mshflexEntry->TextMatrix(2, CODE), QStringLiteral("20102"));

        // Validation given up: nothing either, the rows stay.
        rec.clear();
        testing::whenModal<frmRequestingDoctor>([](frmRequestingDoctor *d) { testing::click(d->cmdOption); });
        testing::cancelValidationTwiceThenGiveUp(rec);
        testing::click(w->cmdMedOption[0]);
        QCOMPARE(logBookRows(), 0);
        QCOMPARE(w->mshflexEntry->TextMatrix(1, CODE), QStringLiteral("30101"));

        // Saved again, it goes through with the approval it was opened under.
        rec.clear();
        rec.answer(core::vbNo);
        save();
        QCOMPARE(rec.count(), 0);
        QCOMPARE(logBookRows(), 2);
        QCOMPARE(Count(QStringLiteral("SELECT count(*) FROM station.tbbilladjustinfo")), 2);
    }

    void bypassAdjustmentPerRow()
    {
        approveBypass();
        open();
        // The same generic twice, then a medicine.
        Put(w.get(), 1, QStringLiteral("901|PARACETAMOL(ANALGESIC)|OD||1|0||1|0|Y"));
        Put(w.get(), 2, QStringLiteral("901|PARACETAMOL(ANALGESIC)|BID||2|0||1|0|Y"));
        Put(w.get(), 3, QStringLiteral("20102|AMPICILLIN VIAL|OD|IV|2|25||0|12.5|Y"));
        MessageRecorder rec;
        rec.answer(core::vbNo);
        save();
        QCOMPARE(rec.count(), 0);
        core::Recordset rs = TestDatabase::admin().Open(QStringLiteral(
            "SELECT b.idnum, b.revenueid, b.itemid, b.amount::text AS amount, b.supervisorid, b.quantity::text AS "
            "quantity, b.remarks, b.requestnum = l.requestnum AS own FROM station.tbbilladjustinfo b "
            "JOIN station.tbnurselogbook l ON l.requestnum = b.requestnum ORDER BY l.logid"));
        QStringList lines;
        for (; !rs.EOF_(); rs.MoveNext())
            lines << QStringList{rs.text(QStringLiteral("idnum")), rs.text(QStringLiteral("revenueid")),
                                 rs.text(QStringLiteral("itemid")),
                                 QString::number(rs.Fields(QStringLiteral("amount")).toMoney().toDouble()),
                                 rs.text(QStringLiteral("supervisorid")),
                                 QString::number(rs.Fields(QStringLiteral("quantity")).toMoney().toDouble()),
                                 rs.text(QStringLiteral("remarks"))}
                         .join(QLatin1Char('|'));
        const QString note = QStringLiteral("ok Note: By pass Cash Basis Condition For STAT Request.");
        QCOMPARE(lines, (QStringList{"A-1|PH|901|0|SUP1|1|" + note, "A-1|PH|901|0|SUP1|2|" + note,
                                     "A-1|PH|20102|25|SUP1|2|" + note}));
        QCOMPARE(Count(QStringLiteral("SELECT count(DISTINCT requestnum) FROM station.tbbilladjustinfo")), 3);

        // An approval left when the entry closes unsaved is gone with it.
        core::SupervisorUserID = QStringLiteral("SUP1");
        core::ValidationRemark = QStringLiteral("ok");
        open();
        Put(w.get(), 1, QStringLiteral("20102|AMPICILLIN VIAL|OD|IV|2|25||0|12.5|Y"));
        rec.clear();
        rec.answer(core::vbYes);
        testing::click(w->cmdMedOption[1]);
        QVERIFY(!w->isVisible());
        QCOMPARE(core::SupervisorUserID, QString());
        QCOMPARE(core::ValidationRemark, QString());
        // The next request, without the bypass, files no adjustment.
        core::IsStatBypass = false;
        Admin(QStringLiteral("DELETE FROM station.tbbilladjustinfo"));
        open();
        Put(w.get(), 1, QStringLiteral("20102|AMPICILLIN VIAL|OD|IV|2|25||0|12.5|N"));
        rec.clear();
        rec.answer(core::vbNo);
        save();
        QCOMPARE(rec.count(), 0);
        QCOMPARE(Count(QStringLiteral("SELECT count(*) FROM station.tbbilladjustinfo")), 0);
    }

    void twoWorkstationsGetDistinctNumbers()
    {
        open();
        Put(w.get(), 1, QStringLiteral("20102|AMPICILLIN VIAL|OD|IV|2|25||0|12.5|N"));
        // The other workstation's request is still in its open transaction.
        auto other = TestDatabase::connectAs(QStringLiteral("tnurse"), QStringLiteral("tnurse"),
                                             QStringLiteral("workstation2"));
        other->BeginTrans();
        const QString theirs =
            other->Open(QStringLiteral("SELECT * FROM station.nurse_appendnurselogbook('H001', 'A-1', 'I', '30101', "
                                       "'12.5', '1', 'OD', ' ', '03/05/2024 02:07:09 PM', 'PH', 'D01', ' ', 'N01', '', "
                                       "'PARACETAMOL DROPS', 'DRA', 'Y', '0', '0', '0', '0', 0, 'VILLANUEVA, ROSA')"))
                .text(QStringLiteral("requestnum"));
        MessageRecorder rec;
        rec.answer(core::vbNo);
        save();
        other->CommitTrans();
        QCOMPARE(rec.count(), 0);
        const QString ours = TestDatabase::admin()
                                 .Open(QStringLiteral("SELECT requestnum FROM station.tbnurselogbook "
                                                      "WHERE idnum = 'A-1' AND itemid = '20102'"))
                                 .text(QStringLiteral("requestnum"));
        QVERIFY(!ours.isEmpty() && !theirs.isEmpty());
        QVERIFY(ours != theirs);
    }

    void requestForm()
    {
        Setting(QStringLiteral("printphcsrequest"), true);
        FillHeader(m_chart);
        open();
        QCOMPARE(w->cmdMedOption[0]->text(), QStringLiteral("Save/&Print"));
        typeTwoRows();
        MessageRecorder rec;
        rec.answer(core::vbNo);
        std::shared_ptr<reports::Report> shown;
        QString caption;
        int savedWhileShown = -1;
        testing::whenModal<frmReportMedicationsheet>(
            [&](frmReportMedicationsheet *v) {
                caption = v->windowTitle();
                shown = v->CRViewer1->reportSource();
                savedWhileShown = logBookRows();
                v->close();
            },
            10000);
        save();
        QCOMPARE(rec.count(), 0);
        QVERIFY(!w->isVisible());
        // The save was committed before the viewer showed.
        QCOMPARE(savedWhileShown, 2);
        QCOMPARE(caption, QStringLiteral("PHARMACY REQUEST FORM"));
        QVERIFY(shown);
        QCOMPARE(shown->fileName().toLower(), QStringLiteral("phcsrequest.rpt"));
        const auto &pv = shown->parameterValues();
        QStringList values;
        for (size_t i = 0; i < pv.values.size(); ++i)
            values << (pv.hasValue(int(i)) ? pv.values[i]->toString() : QString());
        QCOMPARE(values, (QStringList{"ORIGINAL COPY", "DELA PAZ, BABY BOY", "H001", "7 D/M", "", "PERSONAL", "NICU-1",
                                      core::ValidatedUserName, "PH", "A-1", "N02", "false", ""}));
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("form.pdf"));
        reports::ExportPdf(shown->document(), pdf);
        const QString text = reporttest::pdfText(pdf);
        // The remarks as typed (stored with a backquote); STAT on the line so marked only.
        for (const char *s : {"PARACETAMOL DROPS", "AMPICILLIN VIAL", "PT'S OWN SUPPLY"})
            QVERIFY2(text.contains(QLatin1String(s)), s);
        // (The long remarks push the mark below the line: the heading and one mark.)
        QCOMPARE(text.count(QStringLiteral("STAT")), 2);
        QVERIFY2(!requesttest::PrintedLine(text, QStringLiteral("PARACETAMOL DROPS")).contains(QStringLiteral("STAT")),
                 qPrintable(text));
    }

    void requestFormAfterTheCommit()
    {
        // A template that cannot be opened: with the setting off it is never
        // opened; with it on, its warning comes after the request was saved.
        struct BrokenTemplate {
            QString path = reporttest::writeTemplate(QStringLiteral("PHCSRequest.RPT"), QByteArray("{ broken"));
            ~BrokenTemplate() { QFile::remove(path); }
        } broken;
        MessageRecorder rec;
        for (bool print : {false, true}) {
            Setting(QStringLiteral("printphcsrequest"), print);
            open();
            Put(w.get(), 1, QStringLiteral("20102|AMPICILLIN VIAL|OD|IV|2|25||0|12.5|N"));
            rec.clear();
            rec.answer(core::vbNo);
            save();
            QCOMPARE(rec.count(), print ? 1 : 0);
            QVERIFY(!w->isVisible());
        }
        QVERIFY(rec.last().text.endsWith(QStringLiteral("\r\n\r\nPlease notify your IT Department.")));
        QCOMPARE(rec.last().title, QStringLiteral("Warning"));
        QCOMPARE(rec.last().icon, int(core::vbInformation));
        QCOMPARE(logBookRows(), 2);
    }

    void closeAndDelete()
    {
        open();
        MessageRecorder rec;
        w->mshflexEntry->setCell(1, CODE);
        testing::click(w->cmdMedOption[2]);
        QCOMPARE(rec.texts(), QStringList{"Row cannot be deleted because there are no entries yet."});
        Put(w.get(), 1, QStringLiteral("30101|PARACETAMOL DROPS|OD|ORAL|1|12.5||0|12.5|N"));
        Put(w.get(), 2, QStringLiteral("20102|AMPICILLIN VIAL|OD|IV|2|25||0|12.5|N"));
        Put(w.get(), 3, QString());
        rec.clear();
        rec.answer(core::vbYes);
        w->mshflexEntry->setCell(2, FREQ);
        testing::click(w->cmdMedOption[2]);
        QCOMPARE(rec.texts(), QStringList{"Are you sure to delete AMPICILLIN VIAL?"});
        QCOMPARE(w->mshflexEntry->Rows(), 3);
        QCOMPARE(w->mshflexEntry->TextMatrix(1, NUM), QStringLiteral("1"));
        QCOMPARE(w->mshflexEntry->TextMatrix(2, NUM), QStringLiteral("2"));
        QCOMPARE(w->mshflexEntry->TextMatrix(2, CODE), QString());

        // Without the key preview F3 typed in the box deletes nothing.
        rec.clear();
        QVERIFY(Opens(w.get(), 1, REMARKS));
        QTest::keyClick(w->txtEntry, Qt::Key_F3);
        QCOMPARE(rec.count(), 0);
        QCOMPARE(w->mshflexEntry->TextMatrix(1, CODE), QStringLiteral("30101"));

        // Close asks while row 1 holds an item; No keeps the rows.
        rec.answer(core::vbNo);
        testing::click(w->cmdMedOption[1]);
        QCOMPARE(rec.texts(), QStringList{"You will lose entered requests. Do you want to close the window?"});
        QVERIFY(w->isVisible());
        QCOMPARE(w->mshflexEntry->TextMatrix(1, CODE), QStringLiteral("30101"));
        // The close box drops them without asking.
        rec.clear();
        w->close();
        QCOMPARE(rec.count(), 0);
        QVERIFY(!w->isVisible());
        QCOMPARE(logBookRows(), 0);
    }
};

int RunPHEntryRouteTests(int argc, char **argv)
{
    tst_PHEntryRoute tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "phentry_route.moc"
