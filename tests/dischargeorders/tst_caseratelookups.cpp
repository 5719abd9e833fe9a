// The case-rate look-ups against the real server (the case-rate fixture of
// the test database), and the discharge order's small utilities: the fee
// grid's total, the digit filter, the message window and the PhilHealth
// sub-descriptions of the description dialog's list.

#include "core/LegacyValues.h"
#include "core/LookupTestSupport.h"
#include "core/Twips.h"
#include "corewindows/frmCustomMessage.h"
#include "dischargeorders/CaseRateLookups.h"
#include "support/NurseActions.h"
#include "support/TestSupport.h"
#include "ui/FlexGrid.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <functional>
#include <map>

using testing::TestDatabase;

namespace {

// Runs table-driven tests of the modGlobals case-rate look-ups and a few grid, key and message
// helpers, then starts the other test groups of the same executable. The look-ups sit in one map
// by name, so a data row needs just a name, a code and the stored answer, and the odd-code test
// can go through the whole map. Answers are compared as text, and the connection's statement
// counter shows how many statements a call cost. The tests share one database and the upper-casing
// parameter, which cleanup() puts back. main() joins the results of the groups into one exit
// status.
const QString kOddCode = QStringLiteral("A0'9%");

// Gives the yes/no look-ups a text answer, so that they fit the same run signature as the others.
// The odd-code test relies on the exact text "False" for "not found".
QString yesNo(bool b)
{
    return b ? QStringLiteral("True") : QStringLiteral("False");
}

// An aggregate filled by position in allLookups(): the call, then upperCased, then statements.
// What an entry leaves out keeps its default, so a new field belongs at the end.
struct Lookup {
    std::function<QString(const QString &)> run;
    // When set, lookups() expects the stored text in capitals unless the parameter has switched
    // upper-casing off.
    bool upperCased = false;  // a (U) look-up
    // The exact rise of the statement counter for one call; GetProcedurePackageName is the entry
    // that needs 2.
    int statements = 1;
};

// Every look-up by name, with one code argument; the saved lines are read
// for admission A-1 and the shares for the first case rate.
const std::map<QString, Lookup> &allLookups()
{
    using namespace modGlobals;
    // Built on the first call and kept until the program ends, so the returned reference and the
    // entries taken from it stay valid. Look-ups with a second argument are wrapped in a lambda
    // that fixes it.
    static const std::map<QString, Lookup> all = {
        {QStringLiteral("GetCaseRatePackageByICD"), {GetCaseRatePackageByICD}},
        {QStringLiteral("IsValidICDCode"), {[](const QString &c) { return yesNo(IsValidICDCode(c)); }}},
        {QStringLiteral("AllowsSecondCaseRate"), {[](const QString &c) { return yesNo(AllowsSecondCaseRate(c)); }}},
        {QStringLiteral("GetPackageName"), {GetPackageName, true}},
        {QStringLiteral("GetCaseRateICDDescription"), {GetCaseRateICDDescription, true}},
        {QStringLiteral("GetICDDescription"), {GetICDDescription, true}},
        {QStringLiteral("GetRVSDescription"), {GetRVSDescription, true}},
        {QStringLiteral("GetRVSUnit"), {GetRVSUnit}},
        {QStringLiteral("GetPackageIDByRVS"), {GetPackageIDByRVS}},
        {QStringLiteral("GetProcedurePackageName"), {GetProcedurePackageName, true, 2}},
        {QStringLiteral("GetCaseRateAmount"), {[](const QString &c) { return GetCaseRateAmount(c, 1); }}},
        {QStringLiteral("GetCaseRatePF"), {[](const QString &c) { return GetCaseRatePF(c, 1); }}},
        {QStringLiteral("GetSavedICDDescription"),
         {[](const QString &c) { return GetSavedICDDescription(c, QStringLiteral("A-1")); }, true}},
        {QStringLiteral("GetSavedRVSDescription"),
         {[](const QString &c) { return GetSavedRVSDescription(c, QStringLiteral("A-1")); }, true}},
        {QStringLiteral("HasActualClaim"), {[](const QString &c) { return yesNo(HasActualClaim(c)); }}},
    };
    return all;
}

// "1" makes the (U) look-ups answer as stored; the null string brings the capitals back, which is
// the state the other tests start from.
void setAutoUpperCaseOff(bool off)
{
    testing::SetParameter(QStringLiteral("DisableAutoUCaseHBPS"), off ? QStringLiteral("1") : QString());
}

// The grid's data rows, column 0.
QStringList listed(const ui::FlexGrid &grid)
{
    QStringList rows;
    // Row 0 is the heading, so a grid with nothing but its heading gives an empty list.
    for (int r = 1; r < grid.Rows(); ++r)
        rows << grid.TextMatrix(r, 0);
    return rows;
}

} // namespace

// Qt Test runs these slots in the order of declaration. A slot ending in _data fills the table,
// and its partner runs once per row, with cleanup() after each run.
class tst_caseratelookups : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs once before the first test; the later calls to core::Db() and TestDatabase::admin()
    // depend on it.
    void initTestCase() { TestDatabase::setUp(); }
    // Needed because lookups() ends its loop with upper-casing switched off. It runs after a
    // failed row too, so the setting does not reach the next one.
    void cleanup() { setAutoUpperCaseOff(false); }

    void shares_data()
    {
        QTest::addColumn<QString>("package");
        QTest::addColumn<int>("order");
        QTest::addColumn<QString>("hospital");
        QTest::addColumn<QString>("professional");
        QTest::newRow("whole package, first") << "CR-full" << 1 << "7000" << "3000";
        QTest::newRow("whole package, second") << "CR-full" << 2 << "7000" << "3000";
        QTest::newRow("half package, first") << "CR-half" << 1 << "7500" << "2500";
        // The second case rate has a split of its own: 7500 + 2500 = 10000 as the first, 3500 +
        // 1500 = 5000 as the second. Halving the first shares would give 3750 and 1250 instead.
        QTest::newRow("half package, second by its percentages") << "CR-half" << 2 << "3500" << "1500";
        // Order 2 alone selects the second split; 3 here and 0 in the next row fall back to the
        // shares of the first.
        QTest::newRow("half package, any other order") << "CR-half" << 3 << "7500" << "2500";
        QTest::newRow("half package, order 0") << "CR-half" << 0 << "7500" << "2500";
        // Both shares come out as 10000, so a missing percentage means the whole amount for that
        // share, not a split between the two.
        QTest::newRow("Null percentages count 100") << "CR-nullhci" << 2 << "10000" << "10000";
        QTest::newRow("Null case-rate percentage never splits") << "CR-nullpct" << 2 << "7000" << "3000";
        QTest::newRow("fraction kept, Null PF counts 0") << "CR-odd" << 1 << "1234.5" << "0";
        QTest::newRow("Null amount and PF") << "CR-empty" << 2 << "0" << "0";
        QTest::newRow("id compares without case") << "cr-half" << 2 << "3500" << "1500";
        // No such package gives an empty text, whereas the package with Null amounts above gives
        // "0". Callers can tell the two apart, so the answers must not be merged.
        QTest::newRow("unknown package, first") << "CR-NONE" << 1 << "" << "";
        QTest::newRow("unknown package, second") << "CR-NONE" << 2 << "" << "";
    }
    void shares()
    {
        QFETCH(QString, package);
        QFETCH(int, order);
        QFETCH(QString, hospital);
        QFETCH(QString, professional);
        QCOMPARE(modGlobals::GetCaseRateAmount(package, qint16(order)), hospital);
        QCOMPARE(modGlobals::GetCaseRatePF(package, qint16(order)), professional);
    }

    void lookups_data()
    {
        // The text must be a key of allLookups(); map::at() throws for a name that is not there.
        QTest::addColumn<QString>("lookup");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("stored");  // the answer as stored, before upper-casing
        QTest::newRow("package of an ICD") << "GetCaseRatePackageByICD" << "J18.9" << "CR-full";
        // An inactive code still finds its package, though IsValidICDCode answers False for the
        // same P36.9X below.
        QTest::newRow("package of an inactive ICD") << "GetCaseRatePackageByICD" << "P36.9X" << "CR-nullhci";
        QTest::newRow("ICD code in another case") << "GetCaseRatePackageByICD" << "j18.9" << "CR-full";
        QTest::newRow("ICD without package") << "GetCaseRatePackageByICD" << "J12.9" << "";
        // Either source is enough: J12.9 is valid through the hospital's list although it has no
        // package, P22.0 through an active case rate although the list lacks it.
        QTest::newRow("ICD on the hospital's list") << "IsValidICDCode" << "J12.9" << "True";
        QTest::newRow("ICD active in the case rates only") << "IsValidICDCode" << "P22.0" << "True";
        QTest::newRow("ICD inactive and not on the list") << "IsValidICDCode" << "P36.9X" << "False";
        QTest::newRow("ICD nowhere") << "IsValidICDCode" << "Z99.9" << "False";
        QTest::newRow("second case rate allowed") << "AllowsSecondCaseRate" << "CR-half" << "True";
        QTest::newRow("second case rate not allowed") << "AllowsSecondCaseRate" << "CR-nullhci" << "False";
        QTest::newRow("second case rate, Null flag") << "AllowsSecondCaseRate" << "CR-nullpct" << "False";
        QTest::newRow("package name") << "GetPackageName" << "CR-half" << "Respiratory distress of the newborn";
        QTest::newRow("package name Null") << "GetPackageName" << "CR-empty" << "";
        QTest::newRow("unknown package name") << "GetPackageName" << "CR-NONE" << "";
        QTest::newRow("case-rate description") << "GetCaseRateICDDescription" << "J18.9" << "Pneumonia, case rate";
        QTest::newRow("no case-rate description") << "GetCaseRateICDDescription" << "J12.9" << "";
        QTest::newRow("ICD-10 description") << "GetICDDescription" << "J18.9" << "Pneumonia, unspecified";
        QTest::newRow("ICD-10 description, not listed") << "GetICDDescription" << "P22.0" << "";
        QTest::newRow("RVS description of the procedure") << "GetRVSDescription" << "10060"
                                                           << "Incision and drainage, simple";
        // The procedure's own description comes first, as for 10060; here it is Null and the RVS
        // list's text is the answer.
        QTest::newRow("RVS description, procedure's Null") << "GetRVSDescription" << "99460" << "Initial newborn care";
        QTest::newRow("RVS description, procedures only") << "GetRVSDescription" << "36450" << "";
        // The lower-case "u" matters: if this look-up joined the upper-casing ones, the answer
        // would be "2.5U" and the row would fail.
        QTest::newRow("RVS unit keeps its case") << "GetRVSUnit" << "99460" << "2.5u";
        QTest::newRow("RVS unit, procedures only") << "GetRVSUnit" << "36450" << "";
        QTest::newRow("package of a procedure") << "GetPackageIDByRVS" << "99460" << "CR-half";
        // The package hangs on the procedure, so 36450 has one even though its RVS description and
        // unit are empty. The next row is the reverse: an RVS code without a procedure has no
        // package.
        QTest::newRow("package of a procedure not on the RVS list") << "GetPackageIDByRVS" << "36450" << "CR-odd";
        QTest::newRow("package of an RVS without procedure") << "GetPackageIDByRVS" << "99999" << "";
        QTest::newRow("procedure's package name") << "GetProcedurePackageName" << "36450" << "Exchange transfusion";
        QTest::newRow("procedure's package name, no procedure") << "GetProcedurePackageName" << "99999" << "";
        QTest::newRow("saved ICD description") << "GetSavedICDDescription" << "J18.9" << "Pneumonia with effusion";
        QTest::newRow("saved ICD of another admission") << "GetSavedICDDescription" << "P22.0" << "";
        QTest::newRow("saved RVS description") << "GetSavedRVSDescription" << "10060" << "Drainage of the chest wall";
        QTest::newRow("saved RVS of another admission") << "GetSavedRVSDescription" << "99460" << "";
        // The code column carries an admission number here, not a diagnosis or procedure code.
        QTest::newRow("actual claim") << "HasActualClaim" << "A-2" << "True";
        QTest::newRow("no actual claim") << "HasActualClaim" << "A-1" << "False";
    }
    void lookups()
    {
        QFETCH(QString, lookup);
        QFETCH(QString, code);
        QFETCH(QString, stored);
        const Lookup &l = allLookups().at(lookup);
        // Runs the row twice, first with upper-casing on, then with it off. Look-ups that are not
        // marked upperCased must give the same answer both times.
        for (const bool asStored : {false, true}) {
            setAutoUpperCaseOff(asStored);
            // Read after the parameter is written, so that the write cannot count towards the
            // look-up.
            const qint64 before = core::Db().counters().statements;
            const QString answer = l.run(code);
            QCOMPARE(core::Db().counters().statements - before, qint64(l.statements));
            // The condition covers both flags before the choice is made. "Initial newborn care" is
            // expected as "INITIAL NEWBORN CARE" in the first pass and unchanged in the second.
            QCOMPARE(answer, l.upperCased && !asStored ? stored.toUpper() : stored);
        }
    }

    void codeWithQuoteAndWildcardIsLookedUpAsItself()
    {
        // Rows for A0'91 exist in every table; a wildcard or a broken quote would reach them.
        for (const auto &[name, lookup] : allLookups()) {
            // In A0'9% the quote would end an SQL literal early and the percent sign would match
            // A0'91 in a LIKE. Finding nothing shows that the code is compared as plain text.
            const QString answer = lookup.run(kOddCode);
            QVERIFY2(answer.isEmpty() || answer == QLatin1String("False"),
                     qPrintable(name + QLatin1String(": ") + answer));
        }
        // The map fixes the order at 1, so the branch for the second case rate gets its odd code
        // here.
        QCOMPARE(modGlobals::GetCaseRateAmount(kOddCode, 2), QString());
        QCOMPARE(modGlobals::GetCaseRatePF(kOddCode, 2), QString());
        // The codes do not trim either: a leading blank is part of the code.
        QCOMPARE(modGlobals::GetCaseRatePackageByICD(QStringLiteral(" J18.9")), QString());
    }

    void databaseErrorReachesTheCaller()
    {
        // With the table renamed the look-up's query must fail on the server, which is a simple
        // way to get a real database error.
        TestDatabase::admin().Execute(QStringLiteral("ALTER TABLE medicare.tbmedpackage RENAME TO tbmedpackage_gone"));
        QString message;
        try {
            modGlobals::GetPackageName(QStringLiteral("CR-full"));
        } catch (const core::DbError &e) {
            message = e.description();
        }
        // Renamed back before the check, because a failing QVERIFY2 returns at once and would
        // leave the table missing for the later tests.
        TestDatabase::admin().Execute(QStringLiteral("ALTER TABLE medicare.tbmedpackage_gone RENAME TO tbmedpackage"));
        // Also fails when nothing was thrown, since the message is then still empty.
        QVERIFY2(message.contains(QLatin1String("tbmedpackage")), qPrintable(message));
    }

    void sumGridColumn2_data()
    {
        QTest::addColumn<QStringList>("amounts");  // column 2 of the data rows
        QTest::addColumn<qint64>("total");
        QTest::addColumn<bool>("overflows");
        // 1500, then 1500 + 2000.50 = 3500.5, which rounds to the even 3500; the empty cell adds
        // nothing.
        QTest::newRow("separators, half to even, empty cell")
            << QStringList{"1,500", "2,000.50", ""} << qint64(3500) << false;
        QTest::newRow("no data rows") << QStringList{} << qint64(0) << false;
        // The running total is rounded after each row: 0 + 0.5 goes back to 0 three times.
        // Rounding once at the end would turn 1.5 into 2.
        QTest::newRow("rounded after each row") << QStringList{"0.5", "0.5", "0.5"} << qint64(0) << false;
        // 1.5 rounds to 2, then 2 + 1.5 = 3.5 rounds to 4; one rounding at the end would give 3.
        QTest::newRow("halves up to even") << QStringList{"1.5", "1.5"} << qint64(4) << false;
        // "abc" counts 0, "12abc" counts 12 and " 7" counts 7, together 19.
        QTest::newRow("leading numbers only") << QStringList{"abc", "12abc", " 7"} << qint64(19) << false;
        QTest::newRow("largest total") << QStringList{"2,147,483,000", "647"} << qint64(2147483647) << false;
        QTest::newRow("smallest total") << QStringList{"-2147483648"} << qint64(-2147483648LL) << false;
        // One more than the largest total above: 2147483000 + 648 = 2147483648 no longer fits a
        // signed 32-bit number. The total column is not read in the overflow rows.
        QTest::newRow("past 32 bits") << QStringList{"2,147,483,000", "648"} << qint64(0) << true;
        QTest::newRow("past the money range") << QStringList{"99999999999999999999"} << qint64(0) << true;
    }
    void sumGridColumn2()
    {
        QFETCH(QStringList, amounts);
        QFETCH(qint64, total);
        QFETCH(bool, overflows);
        ui::FlexGrid grid;
        grid.setCols(3);
        // One row more than the amounts, for the heading; with no amounts the heading row stands
        // alone.
        grid.setRows(int(amounts.size()) + 1);
        grid.setTextMatrix(0, 2, QStringLiteral("Amount"));
        for (int r = 0; r < amounts.size(); ++r) {
            grid.setTextMatrix(r + 1, 1, QStringLiteral("Dr. %1").arg(r));
            grid.setTextMatrix(r + 1, 2, amounts.at(r));
        }
        if (overflows) {
            QString message;
            try {
                modGlobals::SumGridColumn2(grid);
            } catch (const legacy::ValueError &e) {
                message = QString::fromUtf8(e.what());
            }
            // An overflow must end in a ValueError with this text. If the sum returned normally,
            // the message would be empty and the comparison would fail.
            QCOMPARE(message, QStringLiteral("Overflow"));
        } else {
            QCOMPARE(qint64(modGlobals::SumGridColumn2(grid)), total);
        }
    }

    void filterDigitKey_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("passed");
        QTest::newRow("backspace") << 8 << 8;
        QTest::newRow("none") << 0 << 0;
        // Zero and negative codes pass through unchanged; the filter acts on positive codes.
        QTest::newRow("negative code") << -3 << -3;
        QTest::newRow("0") << int('0') << int('0');
        QTest::newRow("9") << int('9') << int('9');
        QTest::newRow("full stop") << int('.') << 0;
        QTest::newRow("minus") << int('-') << 0;
        // The slash (47) and the colon (58) are the direct neighbours of "0" (48) and "9" (57), so
        // these rows catch a range that is off by one.
        QTest::newRow("slash") << int('/') << 0;
        QTest::newRow("comma") << int(',') << 0;
        QTest::newRow("colon") << int(':') << 0;
        QTest::newRow("letter") << int('A') << 0;
        QTest::newRow("Enter") << 13 << 0;
    }
    void filterDigitKey()
    {
        QFETCH(int, key);
        QFETCH(int, passed);
        // The filter changes its argument in place, with 0 meaning that the key is swallowed, so
        // it needs a variable of its own.
        qint16 k = qint16(key);
        modGlobals::FilterDigitKey(k);
        QCOMPARE(int(k), passed);
    }

    void customMessageShowsLongTextWhole()
    {
        QString text;
        // The length ends the loop, not the counter; the numbered lines make a lost or repeated
        // part show up in the comparison.
        for (int i = 0; text.size() < 2000; ++i)
            text += QStringLiteral("Line %1 of the case-rate notice. ").arg(i);
        text.truncate(2000);
        QString shown;
        bool shownModally = false;
        // Must be set up before ShowCustomMessage(), which does not return until the dialog is
        // closed by this click. The values are copied out here and checked afterwards, as a
        // QVERIFY inside the lambda would leave the lambda alone.
        testing::whenModal<frmCustomMessage>([&](frmCustomMessage *d) {
            shown = d->txtMessage->toPlainText();
            shownModally = d->isModal() && d->isVisible();
            testing::click(d->Command1);
        });
        modGlobals::ShowCustomMessage(text);
        QVERIFY(shownModally);
        QCOMPARE(shown, text);
        QVERIFY(!QApplication::activeModalWidget());
    }

    void subDescriptions_data()
    {
        QTest::addColumn<QString>("fallback");
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("choice");
        QTest::addColumn<QStringList>("list");
        const QStringList ordered{"Bronchopneumonia", "Pneumonia, lobar", "Pneumonia, unspecified organism"};
        // Stored sub-descriptions win over the fallback text and come sorted; "A; B" is not used.
        QTest::newRow("sub-descriptions in order, probe") << "A; B" << "J18.9" << 34 << true << ordered;
        QTest::newRow("sub-descriptions, code trimmed") << "A; B" << "  J18.9 " << 0 << true << ordered;
        QTest::newRow("two parts") << "A; B" << "Z99.9" << 0 << true << QStringList{"A", "B"};
        QTest::newRow("two parts, probe") << "A; B" << "Z99.9" << 34 << true << QStringList{"A", "B"};
        QTest::newRow("one part") << "A" << "Z99.9" << 0 << false << QStringList{"A"};
        // With mode 34 a single fallback part is not listed: the answer is False and one blank row
        // remains. Two parts are listed in both modes.
        QTest::newRow("one part, probe") << "A" << "Z99.9" << 34 << false << QStringList{""};
        // The fallback is split at the semicolons and its parts are trimmed, and the blank after
        // the last semicolon counts as a third part.
        QTest::newRow("empty part kept") << " A ;B; " << "Z99.9" << 0 << true << QStringList{"A", "B", ""};
        // An empty fallback still leaves one blank data row, not a grid without data rows.
        QTest::newRow("no fallback") << "" << "Z99.9" << 0 << false << QStringList{""};
        QTest::newRow("quote and wildcard") << "Only one" << kOddCode << 0 << false << QStringList{"Only one"};
    }
    void subDescriptions()
    {
        QFETCH(QString, fallback);
        QFETCH(QString, code);
        QFETCH(int, mode);
        QFETCH(bool, choice);
        QFETCH(QStringList, list);
        // A list left over from another code, with its own layout.
        ui::FlexGrid grid;
        // A known width, since the single column must fill it in the last check.
        grid.resize(400, 200);
        grid.setCols(3);
        grid.setRows(5);
        grid.setTextMatrix(0, 1, QStringLiteral("Old"));
        grid.setTextMatrix(3, 2, QStringLiteral("old row"));

        const qint64 before = core::Db().counters().statements;
        QCOMPARE(modGlobals::LoadPhilHealthSubDescriptions(fallback, code, qint16(mode), grid), choice);
        // One statement for both outcomes: the fallback is worked out without asking the server
        // again.
        QCOMPARE(core::Db().counters().statements - before, qint64(1));
        QCOMPARE(grid.Cols(), 1);
        QCOMPARE(grid.TextMatrix(0, 0), QStringLiteral("Description"));
        QCOMPARE(listed(grid), list);
        QCOMPARE(grid.ColWidth(0), core::Twips(grid.width()));
    }
};

// The case-rate grid routines' tests (caseratelookups_grids.cpp).
int RunCaseRateGridTests(int argc, char **argv);
// The window's tests share this executable (caseratelookups_window.cpp).
int RunCaseRateWindowTests(int argc, char **argv);
// The window's doctor grids (caseratelookups_fees.cpp).
int RunCaseRateFeeTests(int argc, char **argv);
// The plain discharge order's tests (caseratelookups_hbps.cpp).
int RunDischargeOrderTests(int argc, char **argv);
// The case-rate order's billing checklist (caseratelookups_checklist.cpp).
int RunCaseRateChecklistTests(int argc, char **argv);
// The final diagnosis grid and its description dialogs (caseratelookups_diagnoses.cpp).
int RunCaseRateDiagnosisTests(int argc, char **argv);
// The case-rate order's save (caseratelookups_save.cpp).
int RunCaseRateSaveTests(int argc, char **argv);
// The case-rate order's send to billing (caseratelookups_send.cpp).
int RunCaseRateSendTests(int argc, char **argv);
// The diagnosis grid's case-rate tags and totals (caseratelookups_tagging.cpp).
int RunCaseRateTaggingTests(int argc, char **argv);
// The send with the real CF4 component (caseratelookups_cf4.cpp).
int RunCaseRateCF4Tests(int argc, char **argv);

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // Fixes the logical resolution, so sizes in twips do not depend on the screen: at 96 dots per
    // inch a pixel is 1440 / 96 = 15 twips.
    app.setAttribute(Qt::AA_Use96Dpi, true);
    QTEST_SET_MAIN_SOURCE_PATH
    int status = 0;
    {
        // The inner block destroys this test object before the other groups start.
        tst_caseratelookups lookups;
        // Results are joined with OR, so a failure in one group survives later successes and the
        // remaining groups still run. The status says that something failed, not how many tests: 2
        // | 2 is 2.
        status |= QTest::qExec(&lookups, argc, argv);
    }
    status |= RunCaseRateGridTests(argc, argv);
    status |= RunCaseRateWindowTests(argc, argv);
    status |= RunCaseRateFeeTests(argc, argv);
    status |= RunDischargeOrderTests(argc, argv);
    status |= RunCaseRateChecklistTests(argc, argv);
    status |= RunCaseRateDiagnosisTests(argc, argv);
    status |= RunCaseRateSaveTests(argc, argv);
    status |= RunCaseRateSendTests(argc, argv);
    status |= RunCaseRateTaggingTests(argc, argv);
    status |= RunCaseRateCF4Tests(argc, argv);
    return status;
}
#include "tst_caseratelookups.moc"
