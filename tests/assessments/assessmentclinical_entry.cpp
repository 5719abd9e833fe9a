// The Enter key of the clinical assessment's entry box against the real
// masters, typed as the nurse types: the department code, medicines,
// supplies and packages priced, the quantity with its stock and laboratory
// limits, oxygen by the tank gauge, the stat/holiday surcharge kept with its
// row, the unit price, and an error during a look-up. Also the oxygen and
// stat rules of every charge entry window side by side.

#include "ClinicalTesting.h"
#include "assessments/frmAssessmentClinical.h"
#include "charges/ChargeEntry.h"
#include "charges/frmPSIReading.h"
#include "chart/ChartTestTools.h"
#include "components/clsDrug.h"
#include "components/clsListDrugs.h"
#include "core/Globals.h"
#include "core/LegacyValues.h"
#include "core/LookupTestSupport.h"
#include "core/MsgBox.h"
#include "core/modSettings.h"
#include "support/NurseActions.h"
#include "support/ReplacedFunction.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <memory>

using charttest::admin;
using namespace clinicaltest;
using testing::MessageRecorder;

namespace {

// Two rows of quantityRefused_data share this text: a decimal quantity and one in exponent form
// are refused with the same words.
const QString kWhole = QStringLiteral("You are only allowed to enter whole number for quantity.");

// A line whose department has no stock, as its look-up leaves it.
void FillLine(frmAssessmentClinical &w, int row, const QString &dept, const QString &item, const QString &price)
{
    // The order follows grid columns 1 to 6: department, item, description, quantity, unit price,
    // amount. With a quantity of 1 the amount equals the price, so the last two cells take the
    // same string. The cells are written directly, so no Enter step or message runs for this line.
    const QStringList cells{dept, item, QStringLiteral("ITEM ") + item, QStringLiteral("1"), price, price};
    for (int c = 0; c < cells.size(); ++c)
        Grid(w)->setTextMatrix(row, c + 1, cells.at(c));
}

// The tank gauge's readings saved in the PSI dialog.
void ReadTank(const QString &initial, const QString &last)
{
    // Call ReadTank before the Enter that opens the dialog: that Enter does not come back while
    // the modal dialog waits. The strings are captured by value because the handler runs after
    // this function has returned.
    testing::whenModal<frmPSIReading>([initial, last](frmPSIReading *d) {
        testing::typeEnter(d->txtTank, QStringLiteral("1999"));
        // Both readings are set at once: the dialog checks each against the other.
        d->txtInitialReading->setText(initial);
        d->txtLastReading->setText(last);
        testing::click(d->lblExit[1]);
    });
}

// Leaves exactly one hospital row, with the price-edit switch as given, and no nursing settings.
// The reload comes last so that modSettings reflects the rows just written. The tests set
// modSettings fields by hand only after this call, so the reload cannot undo them.
void SetSite(bool editAmount)
{
    admin().Execute(QStringLiteral("DELETE FROM patient_data.tbhospitalinfo"));
    admin().Execute(QStringLiteral("INSERT INTO patient_data.tbhospitalinfo (company, isshowamount, isalloweditamount) "
                                   "VALUES ('TEST HOSPITAL', true, ?)"),
                    {editAmount});
    admin().Execute(QStringLiteral("DELETE FROM station.tbnursing_settings"));
    modSettings::LoadSettings();
}

} // namespace

// The tests share one database and the global settings, while each test that needs a window opens
// its own. Master rows are loaded once, and init puts the settings back before each test and each
// data row, so a test may change them freely.
class tst_ClinicalEntry : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // PHC ties the rows together: the location, the PH department that points to it and the stock
    // kept there. ON CONFLICT DO NOTHING keeps a row that already exists, so a leftover row with
    // another price or stock would change what the tests see.
    void initTestCase()
    {
        components::DrugService = std::make_unique<components::clsDrug>();
        components::StockItemList = std::make_unique<components::clsListDrugs>();
        admin().Execute(QStringLiteral("INSERT INTO inventory.tbinvlocation (locationid, description, inventorytype) "
                                       "VALUES ('PHC', 'CLINIC PHARMACY', 'P') ON CONFLICT DO NOTHING"));
        // Unlike the other inserts this one overwrites existing codes, because the tests depend on
        // PH having a location and on LB and OX having none.
        admin().Execute(QStringLiteral(
            "INSERT INTO build_file.tbcorevenuecode (revenueid, description, locationid) VALUES "
            "('PH', 'PHARMACY', 'PHC'), ('LB', 'LABORATORY', NULL), ('OX', 'OXYGEN', NULL) "
            "ON CONFLICT (revenueid) DO UPDATE SET locationid = excluded.locationid, drcr = NULL"));
        admin().Execute(QStringLiteral(
            "INSERT INTO inventory.tbinvmaster (itemid, description, itemdetails, recordstatus) VALUES "
            "('701', 'GLUCOSE STRIPS', '', 'A'), ('702', 'SALINE 10ML', '', 'A'), ('703', 'GAUZE', '', 'A'), "
            "('5001P', 'NEWBORN SCREENING PACKAGE', '', 'A') ON CONFLICT DO NOTHING"));
        // The figures tell price sources apart. Item 701 has different in-patient and out-patient
        // prices, 45.5 and 60, and only 10 on hand for the stock limit. Package 5001P has a stock
        // price of 1, so a line priced at 1550 can only have taken the package rate.
        admin().Execute(QStringLiteral(
            "INSERT INTO inventory.tbinvstock (locationid, itemid, onhand, sellingprice, sellingpriceout, averagecost) "
            "VALUES ('PHC', '701', 10, 45.5, 60, 30), ('PHC', '702', 100, 100, 100, 80), "
            "('PHC', '703', 100, 100, 100, 80), ('PHC', '5001P', 100, 1, 1, 1) ON CONFLICT DO NOTHING"));
        // Only the rates for A and B are filled. Room class B gives 1550, and class F finds no
        // rate, which packageByRoomClass expects to be refused.
        admin().Execute(QStringLiteral("INSERT INTO inventory.tbinvpackage (packageid, description, ratea, rateb) "
                                       "VALUES ('5001P', 'NEWBORN SCREENING PACKAGE', 1650, 1550) ON CONFLICT DO NOTHING"));
        // With openquantity 0 and no maxqty, this exam is the case where the quantity may not go
        // above 1.
        admin().Execute(QStringLiteral("INSERT INTO build_file.tbcolabexam (labexamid, description, isprocedure, "
                                       "openquantity, maxqty) VALUES ('CBC1', 'COMPLETE BLOOD COUNT', 0, 0, NULL) "
                                       "ON CONFLICT DO NOTHING"));
    }

    // QtTest runs this before every data row as well, so the client code or parameter of one row
    // does not carry over to the next. SetSite comes first because it reloads the settings that
    // the following lines then override.
    void init()
    {
        SetSite(false);
        modSettings::ClientCode = QString();
        modSettings::AllowZeroOnHand = false;
        modSettings::isstat = false;
        modSettings::CashStatRate = 0;
        core::StatHolidayAnswer = QStringLiteral("N");
        testing::SetParameter(QStringLiteral("DRAVClinicalAssessmentRateByAccomodation"), QStringLiteral("1"));
    }

    // Clears the rate parameter and turns price editing off again, so the database does not keep
    // the values of whichever test ran last.
    void cleanupTestCase()
    {
        testing::SetParameter(QStringLiteral("DRAVClinicalAssessmentRateByAccomodation"), QString());
        SetSite(false);
    }

    // LB is accepted first to give the cell a value to lose. The refused ZZ must leave LB in
    // place, and the single recorded message also shows that LB raised none.
    void departmentCodeNotInTheList()
    {
        auto w = OpenWindow();
        MessageRecorder messages;
        EnterAt(*w, 1, 1, QStringLiteral("LB"));
        EnterAt(*w, 1, 1, QStringLiteral("ZZ"));
        QCOMPARE(messages.texts(),
                 QStringList{"Department code does not exist! Please refer to the list of department codes."});
        QCOMPARE(messages.last().title, QStringLiteral("Notification."));
        QCOMPARE(messages.last().icon, int(core::vbInformation));
        QCOMPARE(Grid(*w)->TextMatrix(1, 1), QStringLiteral("LB"));
    }

    void stockItemPrice_data()
    {
        QTest::addColumn<QString>("client");
        QTest::addColumn<QString>("byAccommodation");
        QTest::addColumn<QString>("price");
        QTest::newRow("by accommodation: in-patient price") << "" << "1" << "45.5";
        QTest::newRow("not by accommodation: out-patient price") << "" << "0" << "60";
        // For this client the parameter makes no difference: both rows expect the out-patient
        // price of 60.
        QTest::newRow("ZOTAV pharmacy, by accommodation") << "ZOTAV" << "1" << "60";
        QTest::newRow("ZOTAV pharmacy, not by accommodation") << "ZOTAV" << "0" << "60";
    }
    void stockItemPrice()
    {
        QFETCH(QString, client);
        QFETCH(QString, byAccommodation);
        QFETCH(QString, price);
        // The parameter and the client code are set before the window opens, so they are in force
        // from its start.
        testing::SetParameter(QStringLiteral("DRAVClinicalAssessmentRateByAccomodation"), byAccommodation);
        modSettings::ClientCode = client;
        auto w = OpenWindow();
        // A leftover value in column 8 lets the test see that the item look-up empties that cell;
        // an untouched new row would be empty anyway.
        Grid(*w)->setTextMatrix(1, 8, QStringLiteral("OLD"));
        MessageRecorder messages;
        EnterLine(*w, 1, QStringLiteral("PH"), QStringLiteral("701"));
        QCOMPARE(messages.texts(), QStringList());
        // A found item starts with quantity 1, so the amount equals the unit price. Column 7
        // receives the stock location of the department, PHC.
        QCOMPARE(Cells(*w, 1, {2, 3, 4, 5, 6, 7, 8}),
                 (QStringList{"701", "GLUCOSE STRIPS", "1", price, price, "PHC", ""}));
        // The line's next typed column: the quantity.
        QCOMPARE(Grid(*w)->Col(), 4);
    }

    void packageByRoomClass_data()
    {
        QTest::addColumn<QString>("roomClass");
        QTest::addColumn<QString>("price");
        QTest::newRow("room class B") << "B" << "1550";
        // An empty price marks the refused case, and packageByRoomClass branches on it.
        QTest::newRow("room class F: no rate") << "F" << "";
    }
    void packageByRoomClass()
    {
        QFETCH(QString, roomClass);
        QFETCH(QString, price);
        auto w = OpenWindow(roomClass);
        MessageRecorder messages;
        EnterLine(*w, 1, QStringLiteral("PH"), QStringLiteral("5001P"));
        if (!price.isEmpty()) {
            QCOMPARE(messages.texts(), QStringList());
            QCOMPARE(Cells(*w, 1, {2, 5, 6}), (QStringList{"5001P", price, price}));
            return;
        }
        // The comparison is exact, including the space before the line break inside the message.
        QCOMPARE(messages.texts(), QStringList{"Record(s) indicate that the amount of the item is zero(0)! \r\n"
                                               "Please contact EDP for further assistance."});
        QCOMPARE(messages.last().icon, int(core::vbCritical));
        QCOMPARE(messages.last().title, QStringLiteral("Notification"));
        // A package without a rate clears the whole row, department included, and entry goes back
        // to column 1. The expected list is one empty string for each grid column.
        QCOMPARE(Row(*w, 1), QStringList(Grid(*w)->Cols(), QString()));
        QCOMPARE(Grid(*w)->Col(), 1);
        QVERIFY(w->Frame->txtEntry->text().isEmpty());
    }

    void quantityRefused_data()
    {
        QTest::addColumn<QString>("dept");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("message");
        QTest::newRow("0") << "PH" << "0" << "Quantity should be greater than zero(0).";
        QTest::newRow("2.5") << "PH" << "2.5" << kWhole;
        QTest::newRow("1e2") << "PH" << "1e2" << kWhole;
        QTest::newRow("laboratory exam without open quantity") << "LB" << "2" << "Quantity should be > 0 and <= 1.";
        // Zero on a laboratory line gets the range message, not the greater-than-zero message that
        // a PH line gets in the first row.
        QTest::newRow("laboratory exam, 0") << "LB" << "0" << "Quantity should be > 0 and <= 1.";
    }
    void quantityRefused()
    {
        QFETCH(QString, dept);
        QFETCH(QString, quantity);
        QFETCH(QString, message);
        auto w = OpenWindow();
        // The PH line goes through the real item look-up, while the laboratory line is written
        // straight into the grid. Both start with quantity 1.
        if (dept == QLatin1String("PH"))
            EnterLine(*w, 1, dept, QStringLiteral("701"));
        else
            FillLine(*w, 1, dept, QStringLiteral("CBC1"), QStringLiteral("350"));
        // Taken before the quantity is typed, so the last check proves that a refusal leaves
        // quantity, price and amount as they were.
        const QStringList before = Cells(*w, 1, {2, 3, 4, 5, 6});
        MessageRecorder messages;
        Click(*w, 1, 4);
        QLineEdit *box = w->Frame->txtEntry;
        if (quantity.contains(QLatin1Char('e'))) {
            // The box's filter keeps the letter out of typing; the step refuses such a text all the same.
            box->setText(quantity);
            QTest::keyClick(box, Qt::Key_Return);
        } else {
            testing::typeEnter(box, quantity);
        }
        QCOMPARE(messages.texts(), QStringList{message});
        QCOMPARE(messages.last().title, QStringLiteral("Notification"));
        QCOMPARE(Cells(*w, 1, {2, 3, 4, 5, 6}), before);
    }

    void laboratoryQuantityWithinItsMaximum()
    {
        // An open-quantity exam with a maximum of 3, in contrast to CBC1, whose limit is 1.
        admin().Execute(QStringLiteral("INSERT INTO build_file.tbcolabexam (labexamid, description, isprocedure, "
                                       "openquantity, maxqty) VALUES ('ABG3', 'ARTERIAL BLOOD GAS', 1, 1, 3) "
                                       "ON CONFLICT DO NOTHING"));
        auto w = OpenWindow();
        FillLine(*w, 1, QStringLiteral("LB"), QStringLiteral("ABG3"), QStringLiteral("350"));
        MessageRecorder messages;
        // One above the maximum is refused, then the maximum itself is accepted: 3 x 350 = 1050.
        EnterAt(*w, 1, 4, QStringLiteral("4"));
        QCOMPARE(messages.texts(), QStringList{"Quantity should be > 0 and <= 3."});
        EnterAt(*w, 1, 4, QStringLiteral("3"));
        QCOMPARE(Cells(*w, 1, {4, 6}), (QStringList{"3", "1050"}));
    }

    void statSurchargeStaysWithItsRow()
    {
        // Price edits are switched on before the window opens, since this test types into the unit
        // price column after each quantity.
        SetSite(true);
        auto w = OpenWindow();
        modSettings::isstat = true;
        modSettings::CashStatRate = 30;
        MessageRecorder messages;
        EnterLine(*w, 1, QStringLiteral("PH"), QStringLiteral("702"));
        // The answer is set before the Enter that raises the question, because the question is
        // asked while that key is being handled.
        messages.answer(core::vbYes);
        EnterAt(*w, 1, 4, QStringLiteral("2"));
        QCOMPARE(messages.last().text, QStringLiteral("Is it Stat/Holiday?"));
        QCOMPARE(messages.last().title, QStringLiteral("Confirmation"));
        // The surcharge goes into the amount and not into the unit price: 2 x 100 = 200, plus 30
        // percent is 260.
        QCOMPARE(Cells(*w, 1, {4, 5, 6}), (QStringList{"2", "100", "260"}));
        QCOMPARE(core::StatHolidayAnswer, QStringLiteral("Y"));
        // With price edits allowed the line goes on to the unit price.
        QCOMPARE(Grid(*w)->Col(), 5);
        // Typed straight into the box because the quantity step has already moved to this column.
        // The new price is charged with the surcharge again: 2 x 120 = 240, plus 30 percent is
        // 312.
        testing::typeEnter(w->Frame->txtEntry, QStringLiteral("120"));
        QCOMPARE(Cells(*w, 1, {5, 6}), (QStringList{"120", "312"}));

        EnterLine(*w, 2, QStringLiteral("PH"), QStringLiteral("703"));
        messages.answer(core::vbNo);
        EnterAt(*w, 2, 4, QStringLiteral("2"));
        QCOMPARE(Cells(*w, 2, {4, 5, 6}), (QStringList{"2", "100", "200"}));
        // The global answer now belongs to the second row. Repricing the first row after this
        // point therefore shows whether its surcharge comes from the row or from the global.
        QCOMPARE(core::StatHolidayAnswer, QStringLiteral("N"));
        testing::typeEnter(w->Frame->txtEntry, QStringLiteral("110"));
        QCOMPARE(Cells(*w, 2, {5, 6}), (QStringList{"110", "220"}));
        // The first row keeps its Yes after the second row's No.
        EnterAt(*w, 1, 5, QStringLiteral("100"));
        QCOMPARE(Cells(*w, 1, {5, 6}), (QStringList{"100", "260"}));

        // Drops the stat questions recorded so far, so the list compared below holds only the
        // refusal of the zero price.
        messages.clear();
        EnterAt(*w, 1, 5, QStringLiteral("0"));
        QCOMPARE(messages.texts(), QStringList{"Unit price should be greater than zero(0)."});
        QCOMPARE(messages.last().title, QStringLiteral("Notification"));
        QCOMPARE(Cells(*w, 1, {4, 5, 6}), (QStringList{"2", "100", "260"}));
    }

    void oxygenByTheTankGauge_data()
    {
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("amount");
        // The gauge falls from 1000 to 750, a use of 250. At the unit price of 40 per hundred that
        // is 2.5 x 40 = 100.
        QTest::newRow("250 PSI: two and a half unit prices") << "750" << "100";
        // A use of 60 is below one hundred and is charged as a full unit price of 40, not as 0.6 x
        // 40 = 24.
        QTest::newRow("60 PSI: one unit price") << "940" << "40";
    }
    void oxygenByTheTankGauge()
    {
        QFETCH(QString, last);
        QFETCH(QString, amount);
        SetSite(true);
        auto w = OpenWindow();
        FillLine(*w, 1, QStringLiteral("OX"), QStringLiteral("OX1"), QStringLiteral("40"));
        MessageRecorder messages;
        // Both the Yes and the dialog handler must be in place before the Enter, since the
        // question and then the gauge dialog come up within that one key press.
        messages.answer(core::vbYes);
        ReadTank(QStringLiteral("1000"), last);
        // The typed 7 is only a trigger. The quantity cell ends up with the gauge's consumption,
        // 250 or 60.
        EnterAt(*w, 1, 4, QStringLiteral("7"));
        QCOMPARE(messages.texts(), QStringList{"Is this a PSI Oxygen?"});
        QCOMPARE(messages.last().title, QStringLiteral("Confirmation"));
        QCOMPARE(Cells(*w, 1, {4, 6, 11}),
                 (QStringList{QString::number(1000 - last.toInt()), amount, QStringLiteral("1")}));
        // This flag belongs to the window, not to a row, so the steps that follow check that it
        // does not block the unit price of an ordinary line.
        QVERIFY(w->IsPSIOxygen);
        // The reading holds back no other line's unit price.
        EnterLine(*w, 2, QStringLiteral("PH"), QStringLiteral("702"));
        EnterAt(*w, 2, 5, QStringLiteral("125"));
        QCOMPARE(Cells(*w, 2, {5, 6}), (QStringList{"125", "125"}));
        // The oxygen line's own unit price is not typed over.
        EnterAt(*w, 1, 5, QStringLiteral("90"));
        QCOMPARE(Grid(*w)->TextMatrix(1, 5), QStringLiteral("40"));
    }

    void stockOfTheRowsOwnItem()
    {
        auto w = OpenWindow();
        // Even with zero stock allowed, the quantity of 50 below is refused against the 10 on
        // hand.
        modSettings::AllowZeroOnHand = true;
        EnterLine(*w, 1, QStringLiteral("PH"), QStringLiteral("701"));
        // Item 702 is looked up last and has 100 on hand. If the check used the latest look-up
        // instead of the row's own item, 50 on row 1 would pass.
        EnterLine(*w, 2, QStringLiteral("PH"), QStringLiteral("702"));
        MessageRecorder messages;
        EnterAt(*w, 1, 4, QStringLiteral("50"));
        QCOMPARE(messages.texts(), QStringList{"Stock is not enough for the quantity entered. Remaining stock is: 10"});
        // This refusal empties the quantity cell, unlike those in quantityRefused, which keep the
        // earlier quantity.
        QCOMPARE(Grid(*w)->TextMatrix(1, 4), QString());
        // The limit is inclusive: all 10 on hand may be charged, 10 x 45.5 = 455.
        EnterAt(*w, 1, 4, QStringLiteral("10"));
        QCOMPARE(Cells(*w, 1, {4, 6}), (QStringList{"10", "455"}));
    }

    void errorDuringALookUp()
    {
        auto w = OpenWindow();
        EnterAt(*w, 1, 1, QStringLiteral("PH"));
        // Holds the row with only its department accepted, the state it must still have after the
        // failed look-up.
        const QStringList before = Row(*w, 1);
        MessageRecorder messages;
        {
            // The replacement lasts only for this block. Its argument types and result columns
            // must match the real function, because PostgreSQL does not let CREATE OR REPLACE
            // change a return type.
            testing::ReplacedFunction failing(
                QStringLiteral("inventory.nurse_search_drug(text,text,text)"),
                QStringLiteral("CREATE OR REPLACE FUNCTION inventory.nurse_search_drug(p_itemid text, p_locationid text, "
                               "p_idnum text) RETURNS TABLE (itemid text, drugname text, itemdetails text, inactive "
                               "boolean, onhand numeric, sellingprice numeric, averagecost numeric) LANGUAGE plpgsql "
                               "AS $$ BEGIN RAISE EXCEPTION 'stock search down'; END $$"));
            testing::typeEnter(w->Frame->txtEntry, QStringLiteral("701"));
        }
        // The database error reaches the nurse as one message. The row, the column and the typed
        // code stay, so pressing Enter again is enough to retry.
        QCOMPARE(messages.count(), 1);
        QVERIFY2(messages.last().text.contains(QLatin1String("stock search down")), qPrintable(messages.last().text));
        QCOMPARE(Row(*w, 1), before);
        QCOMPARE(Grid(*w)->Col(), 2);
        QCOMPARE(w->Frame->txtEntry->text(), QStringLiteral("701"));
        // The same Enter again, the search back.
        QTest::keyClick(w->Frame->txtEntry, Qt::Key_Return);
        QCOMPARE(Cells(*w, 1, {2, 5}), (QStringList{"701", "45.5"}));
    }

    // Each charge entry window's oxygen and stat rules, unit price 40 and
    // rate 30: the quantity and amount of the line.
    void oxygenAndStatRulesOfEveryWindow_data()
    {
        // The two rules travel through the data table as plain integers and are cast back to their
        // enums in the test.
        QTest::addColumn<int>("psi");
        QTest::addColumn<int>("stat");
        QTest::addColumn<int>("consumption");
        QTest::addColumn<int>("computation");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("amount");
        using charges::PsiRule;
        using charges::StatRule;
        const int byType = int(PsiRule::ByComputationType);
        const int perHundred = int(PsiRule::PerHundred);
        const int once = int(StatRule::OncePerLine);
        const int perUnit = int(StatRule::PerUnit);
        const int none = int(StatRule::None);
        // Post Charges and the cash assessment: the computation type, one unit price's share.
        for (const char *window : {"post charges", "cash"}) {
            QTest::addRow("%s 250", window) << byType << once << 250 << 0 << false << "250" << "100";
            // The once-per-line surcharge is taken on a single unit price: 30 percent of 40 is 12,
            // so 100 becomes 112.
            QTest::addRow("%s 250 stat", window) << byType << once << 250 << 0 << true << "250" << "112";
            QTest::addRow("%s 60", window) << byType << once << 60 << 0 << false << "60" << "40";
            // Under computation type 1 the consumption itself is multiplied by the price: 250 x 40
            // = 10000.
            QTest::addRow("%s 250 by type 1", window) << byType << once << 250 << 1 << false << "250" << "10000";
            // Without a reading the line falls back to quantity 1 at one unit price. The next row
            // shows that a Yes still adds the 12, giving 52.
            QTest::addRow("%s no reading", window) << byType << once << 0 << 0 << false << "1" << "40";
            QTest::addRow("%s no reading stat", window) << byType << once << 0 << 0 << true << "1" << "52";
        }
        QTest::newRow("clinical 250") << perHundred << perUnit << 250 << 0 << false << "250" << "100";
        // Here the surcharge applies to the whole amount: 100 plus 30 percent is 130. The same
        // rule turns the minimum charge of 40 into 52 in the next row.
        QTest::newRow("clinical 250 stat") << perHundred << perUnit << 250 << 0 << true << "250" << "130";
        QTest::newRow("clinical 60 stat") << perHundred << perUnit << 60 << 0 << true << "60" << "52";
        QTest::newRow("clinical 250, type 1 ignored") << perHundred << perUnit << 250 << 1 << false << "250" << "100";
        // With no reading this rule pair gives an empty quantity and adds no surcharge, although
        // the answer is Yes.
        QTest::newRow("clinical no reading stat") << perHundred << perUnit << 0 << 0 << true << "" << "40";
        // The answer is Yes in all three receivable rows to show that the None rule ignores it.
        QTest::newRow("receivable 250") << byType << none << 250 << 0 << true << "250" << "100";
        QTest::newRow("receivable 250 by type 1") << byType << none << 250 << 1 << true << "250" << "10000";
        QTest::newRow("receivable no reading") << byType << none << 0 << 0 << true << "1" << "40";
    }
    void oxygenAndStatRulesOfEveryWindow()
    {
        QFETCH(int, psi);
        QFETCH(int, stat);
        QFETCH(int, consumption);
        QFETCH(int, computation);
        QFETCH(bool, yes);
        QFETCH(QString, quantity);
        QFETCH(QString, amount);
        const core::Money price = legacy::ValMoney(QStringLiteral("40"));
        const core::Money rate = legacy::ValMoney(QStringLiteral("30"));
        // Pricing comes first because the surcharge is worked out from the amount it returns. No
        // window is opened: the two functions are called directly.
        const charges::PsiLine line = charges::PricePsiLine(charges::PsiRule(psi), consumption, computation, price);
        // The last argument says that there was no reading. It matters for the per-unit rule,
        // which then leaves the 40 unchanged, while the once-per-line rule still adds its share.
        const core::Money total = charges::StatAmount(charges::StatRule(stat), yes, line.amount, price, rate,
                                                      consumption <= 0);
        QCOMPARE(line.quantity, quantity);
        QCOMPARE(total.toPlainString(), amount);
    }
};

namespace clinicaltest {

// Returns the result of qExec, which is zero when no test failed. The caller must already have
// created the QApplication, since the tests open widgets and none is created here.
int RunClinicalEntryTests(int argc, char **argv)
{
    tst_ClinicalEntry tests;
    return QTest::qExec(&tests, argc, argv);
}

} // namespace clinicaltest

#include "assessmentclinical_entry.moc"
