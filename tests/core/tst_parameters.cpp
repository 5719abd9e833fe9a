// The program parameters: defaults, the key rules, bad values and the order
// in which rows apply.

#include "core/clsParameters.h"
#include "core/modSettings.h"
#include "support/TestSupport.h"

#include <QTest>

#include <functional>

using core::Parameters;
using testing::MessageRecorder;
using testing::TestDatabase;

namespace {

using core::clsParameters;

// Every flag with the default a load gives it.
struct FlagCase {
    // The property's name, used as the label of a failed check and as the search key in
    // property(). It is not the key stored in the table, which often differs.
    const char *name;
    // A pointer to the const getter, called as (p.*f.get)(), so one loop can check all the flags.
    bool (clsParameters::*get)() const;
    // Holds after LoadParameters has run without a row for the flag. Before the first load even
    // the flags marked true here read false.
    bool loadedDefault;
};

// Six flags are true by default: the two newborn measures, the three circumferences and the rate
// by accommodation. For them a stored "0" makes a difference; for the others only a "1" does.
const FlagCase kFlags[] = {
    {"ShowStocksMonitoring", &clsParameters::ShowStocksMonitoring, false},
    {"UseBFileFixRate", &clsParameters::UseBFileFixRate, false},
    {"FifteenCSlipFormat", &clsParameters::FifteenCSlipFormat, false},
    {"AskForHAMADetails", &clsParameters::AskForHAMADetails, false},
    {"AskForReasonTransfer", &clsParameters::AskForReasonTransfer, false},
    {"NoPNFByPass", &clsParameters::NoPNFByPass, false},
    {"CheckPNF", &clsParameters::CheckPNF, false},
    {"HideServerIP", &clsParameters::HideServerIP, false},
    {"PipeOXNoInitialCharge", &clsParameters::PipeOXNoInitialCharge, false},
    {"HideExtraMeal", &clsParameters::HideExtraMeal, false},
    {"DcrOrderValidateCF4", &clsParameters::DcrOrderValidateCF4, false},
    {"NursePrintCF4", &clsParameters::NursePrintCF4, false},
    {"Has3rd4thDxFields", &clsParameters::Has3rd4thDxFields, false},
    {"LabTabularSelection", &clsParameters::LabTabularSelection, false},
    {"ShowCF4", &clsParameters::ShowCF4, false},
    {"HistoricalUseLabFormat", &clsParameters::HistoricalUseLabFormat, false},
    {"AssessmentRemarksPerColumn", &clsParameters::AssessmentRemarksPerColumn, false},
    {"ReqNewBornLength", &clsParameters::ReqNewBornLength, true},
    {"ReqNewBornWeight", &clsParameters::ReqNewBornWeight, true},
    {"ReqRoomNewBornEntry", &clsParameters::ReqRoomNewBornEntry, false},
    {"ReqAbdCircum", &clsParameters::ReqAbdCircum, true},
    {"ReqChestCircum", &clsParameters::ReqChestCircum, true},
    {"ReqHeadCircum", &clsParameters::ReqHeadCircum, true},
    {"HideCSPHRequestAmt", &clsParameters::HideCSPHRequestAmt, false},
    {"DontAllowINCPackage", &clsParameters::DontAllowINCPackage, false},
    {"HMORateByRoomClass", &clsParameters::HMORateByRoomClass, false},
    {"EnableHMORate", &clsParameters::EnableHMORate, false},
    {"NoChargesAfterDOrder", &clsParameters::NoChargesAfterDOrder, false},
    {"ChkUnpaidAssessDOrder", &clsParameters::ChkUnpaidAssessDOrder, false},
    {"ClinAssessRequireDx", &clsParameters::ClinAssessRequireDx, false},
    {"DontRequireVSTemp", &clsParameters::DontRequireVSTemp, false},
    {"DontRequireVSBP", &clsParameters::DontRequireVSBP, false},
    {"HidePackageItemPrice", &clsParameters::HidePackageItemPrice, false},
    {"DontMixPackages", &clsParameters::DontMixPackages, false},
    {"OnlyShowPackageCSlip", &clsParameters::OnlyShowPackageCSlip, false},
    {"NoDirectReturnSupplies", &clsParameters::NoDirectReturnSupplies, false},
    {"DisableRoomTransferNotice", &clsParameters::DisableRoomTransferNotice, false},
    {"NoPackageRevoke", &clsParameters::NoPackageRevoke, false},
    {"NoPackageItemExclude", &clsParameters::NoPackageItemExclude, false},
    {"GetMotherName", &clsParameters::GetMotherName, false},
    {"MultiCancel", &clsParameters::MultiCancel, false},
    {"InventoryRoomClassRate", &clsParameters::InventoryRoomClassRate, false},
    {"AllowPrintHCPDraft", &clsParameters::AllowPrintHCPDraft, false},
    {"NewDischargeMedication", &clsParameters::NewDischargeMedication, false},
    {"DisablePackageIfNotTagged", &clsParameters::DisablePackageIfNotTagged, false},
    {"ShowNewFormatIncomeReport", &clsParameters::ShowNewFormatIncomeReport, false},
    {"DisableAutoUCaseHBPS", &clsParameters::DisableAutoUCaseHBPS, false},
    {"EnablePulmoResultPrint", &clsParameters::EnablePulmoResultPrint, false},
    {"ShowReprintLab", &clsParameters::ShowReprintLab, false},
    {"DisableLBCancellation", &clsParameters::DisableLBCancellation, false},
    {"ClinicalAssessmentRateByAccomodation", &clsParameters::ClinicalAssessmentRateByAccomodation, true},
    {"NRMealDoctors", &clsParameters::NRMealDoctors, false},
    {"EnableCashAssessmentForAll", &clsParameters::EnableCashAssessmentForAll, false},
    {"SupervisorEditAmountPostCharge", &clsParameters::SupervisorEditAmountPostCharge, false},
    {"ShowDosagePostMedicines", &clsParameters::ShowDosagePostMedicines, false},
    {"HideNewEntryButton", &clsParameters::HideNewEntryButton, false},
    {"NurseShowDosage", &clsParameters::NurseShowDosage, false},
    {"NurseShowRoute", &clsParameters::NurseShowRoute, false},
    {"DRAVNewBornCondition", &clsParameters::DRAVNewBornCondition, false},
    {"ShowSchedExamReq", &clsParameters::ShowSchedExamReq, false},
    {"CheckCredLim", &clsParameters::CheckCredLim, false},
    {"EnableLabResultRelease", &clsParameters::EnableLabResultRelease, false},
    {"NurseShowDCRInsShowOtherInstructions", &clsParameters::NurseShowDCRInsShowOtherInstructions, false},
    {"EnableSpellChecker", &clsParameters::EnableSpellChecker, false},
    {"NurseClinicalAssessmentGetPF", &clsParameters::NurseClinicalAssessmentGetPF, false},
    {"ReqDoctorAssessment", &clsParameters::ReqDoctorAssessment, false},
};

struct TextCase {
    const char *name;
    QString (clsParameters::*get)() const;
    const char *loadedDefault;
};

// Only ClinicalAssessmentRate has a default that is not empty, which is why the rows about blank
// and empty texts use it.
const TextCase kTexts[] = {
    {"BirCSlipFormat", &clsParameters::BirCSlipFormat, ""},
    {"NewCSlipFormat", &clsParameters::NewCSlipFormat, ""},
    {"RequireCF4Start", &clsParameters::RequireCF4Start, ""},
    {"TestServer", &clsParameters::TestServer, ""},
    {"LiveServer", &clsParameters::LiveServer, ""},
    {"OXTankItemCode", &clsParameters::OXTankItemCode, ""},
    {"ClinicalAssessmentRate", &clsParameters::ClinicalAssessmentRate, "A"},
};

// Any property by name, as a variant, for the rule table.
QVariant property(const QString &name)
{
    // Looks through the flags, then the texts, then the four numbers. The 16-bit numbers are
    // widened to int so that they compare with the int values in the expected column.
    const clsParameters &p = Parameters();
    for (const FlagCase &f : kFlags)
        if (name == QLatin1String(f.name))
            return (p.*f.get)();
    for (const TextCase &t : kTexts)
        if (name == QLatin1String(t.name))
            return (p.*t.get)();
    if (name == QLatin1String("DiastolicMin"))
        return int(p.DiastolicMin());
    if (name == QLatin1String("SystolicMax"))
        return int(p.SystolicMax());
    if (name == QLatin1String("MaxRespiratoryRate"))
        return int(p.MaxRespiratoryRate());
    if (name == QLatin1String("PortableAmount"))
        return int(p.PortableAmount());
    // Ends the program, so a mistyped name in the rule table cannot pass as an empty variant.
    qFatal("unknown property %s", qPrintable(name));
}

// Replaces the whole table with the given rows, each listed as key, value and status, and inserts
// them in list order.
void setRows(const QList<QStringList> &rows)
{
    auto &a = TestDatabase::admin();
    // Restarting the identity makes the first row number 1 again; repeatedKeysApplyInKeyOrder
    // addresses its rows by these numbers.
    a.Execute(QStringLiteral("TRUNCATE station.tbnursesetup RESTART IDENTITY"));
    // A null or absent value is stored as Null, while QString("") is stored as empty text; the
    // rule table needs both. A row without a status gets "1", which makes it count.
    for (const QStringList &r : rows)
        a.Execute(QStringLiteral("INSERT INTO station.tbnursesetup (field, value, status) VALUES (?, ?, ?)"),
                  {r.value(0), r.value(1).isNull() ? QVariant() : QVariant(r.value(1)), r.value(2, QStringLiteral("1"))});
}

} // namespace

// The tests share one Parameters() instance and one table, and Qt runs them in the order declared.
// What one test loads is still there in the next, so each test after the first sets its own rows
// and loads again.
class tst_Parameters : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { TestDatabase::setUp(); }

    // Must run before anything loads: the instance starts empty, not at the defaults.
    void beforeTheFirstLoadEverythingIsEmpty()
    {
        // The flags whose loaded default is true are checked for false as well, which shows that
        // the defaults come from the load and not from the constructor.
        for (const FlagCase &f : kFlags)
            QVERIFY2(!(Parameters().*f.get)(), f.name);
        for (const TextCase &t : kTexts)
            QVERIFY2((Parameters().*t.get)().isEmpty(), t.name);
        // After a load from an empty table these three would be 100, 200 and 300.
        QCOMPARE(Parameters().PortableAmount(), 0);
        QCOMPARE(Parameters().MaxRespiratoryRate(), qint16(0));
        QCOMPARE(Parameters().SystolicMax(), qint16(0));
    }

    void emptyTableGivesTheDefaults()
    {
        setRows({});
        // Created before the load, so that a message raised during it would be counted.
        MessageRecorder messages;
        Parameters().LoadParameters();
        for (const FlagCase &f : kFlags)
            QVERIFY2((Parameters().*f.get)() == f.loadedDefault, f.name);
        for (const TextCase &t : kTexts)
            QVERIFY2((Parameters().*t.get)() == QLatin1String(t.loadedDefault), t.name);
        QCOMPARE(Parameters().PortableAmount(), 100);
        QCOMPARE(Parameters().MaxRespiratoryRate(), qint16(200));
        QCOMPARE(Parameters().SystolicMax(), qint16(300));
        QCOMPARE(Parameters().DiastolicMin(), qint16(0));
        QCOMPARE(messages.count(), 0);
    }

    void keyRules_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("status");
        // Key and property are separate columns because the names differ: DRAVPrintCF4, for
        // example, fills NursePrintCF4.
        QTest::addColumn<QString>("property");
        QTest::addColumn<QVariant>("expected");
        const QString on = QStringLiteral("1");
        // The status comes last with "1" as its default, so only the row about an ignored status
        // has to name it.
        auto row = [&](const char *tag, const char *key, const QString &value, const char *property,
                       const QVariant &expected, const QString &status = QStringLiteral("1")) {
            QTest::newRow(tag) << QString::fromLatin1(key) << value << status << QString::fromLatin1(property)
                               << expected;
        };
        // From here to the row on status, key and value are compared exactly: no trimming, no
        // change of case, and no reading of "True" or "01" as 1.
        row("1 sets a flag", "DRAVShowCF4", on, "ShowCF4", true);
        row("True does not", "DRAVShowCF4", QStringLiteral("True"), "ShowCF4", false);
        row("01 does not", "DRAVShowCF4", QStringLiteral("01"), "ShowCF4", false);
        row("blank 1 does not", "DRAVShowCF4", QStringLiteral(" 1"), "ShowCF4", false);
        row("key in lower case", "dravshowcf4", on, "ShowCF4", false);
        row("key with a trailing blank", "DRAVShowCF4 ", on, "ShowCF4", false);
        row("status 0 ignored", "DRAVShowCF4", on, "ShowCF4", false, QStringLiteral("0"));
        // ReqHeadCircum starts true, so this row shows that "0" is acted on and not merely passed
        // over. With ShowCF4, false by default, the two could not be told apart.
        row("0 clears a true flag", "DRAVReqHeadCircum", QStringLiteral("0"), "ReqHeadCircum", false);
        row("1 keeps a true flag", "DRAVReqHeadCircum", on, "ReqHeadCircum", true);
        row("0 leaves a false flag", "DRAVShowCF4", QStringLiteral("0"), "ShowCF4", false);
        row("property name is not the key", "ShowCF4", on, "ShowCF4", false);
        row("key unlike the property", "DRAVPrintCF4", on, "NursePrintCF4", true);
        row("rate by accommodation cleared", "DRAVClinicalAssessmentRateByAccomodation", QStringLiteral("0"),
            "ClinicalAssessmentRateByAccomodation", false);
        row("number", "MaxRespiratoryRate", QStringLiteral("60"), "MaxRespiratoryRate", 60);
        // 60.5 lies midway between 60 and 61 and goes to the even 60; 61.5 goes to 62. At 60.51
        // there is no tie, so the nearer 61 is taken.
        row("half to even down", "MaxRespiratoryRate", QStringLiteral("60.5"), "MaxRespiratoryRate", 60);
        row("half to even up", "MaxRespiratoryRate", QStringLiteral("61.5"), "MaxRespiratoryRate", 62);
        row("more than a half", "MaxRespiratoryRate", QStringLiteral("60.51"), "MaxRespiratoryRate", 61);
        // The tie is between -3 and -2, and -2 is the even one.
        row("negative half", "DiastolicMin", QStringLiteral("-2.5"), "DiastolicMin", -2);
        // QString("") reaches the table as empty text and QString() as Null. Both leave the
        // default of 200, not 0.
        row("empty number keeps default", "MaxRespiratoryRate", QString(""), "MaxRespiratoryRate", 200);
        row("Null number keeps default", "MaxRespiratoryRate", QString(), "MaxRespiratoryRate", 200);
        // 32767 is the top of a signed 16-bit number. One more is refused and the default 300
        // stays; the value is neither cut down to 32767 nor wrapped to -32768.
        row("largest 16-bit", "SystolicMax", QStringLiteral("32767"), "SystolicMax", 32767);
        row("beyond 16 bits", "SystolicMax", QStringLiteral("32768"), "SystolicMax", 300);
        // The tie goes to the even 32768, which no longer fits, so the range has to be checked
        // after rounding.
        row("rounds beyond 16 bits", "SystolicMax", QStringLiteral("32767.5"), "SystolicMax", 300);
        // Read as the legacy integer conversion reads a text, then rounded.
        row("exponent", "MaxRespiratoryRate", QStringLiteral("1e2"), "MaxRespiratoryRate", 100);
        row("thousands separator", "MaxRespiratoryRate", QStringLiteral("1,000"), "MaxRespiratoryRate", 1000);
        row("separator and a half", "MaxRespiratoryRate", QStringLiteral("1,000.5"), "MaxRespiratoryRate", 1000);
        // The prefix &H marks base 16, so the digits 10 mean 16.
        row("hexadecimal", "MaxRespiratoryRate", QStringLiteral("&H10"), "MaxRespiratoryRate", 16);
        // The exponent is applied first: 6.25e1 is 62.5, and the tie goes to 62. Rounding 6.25
        // before scaling would give 60.
        row("exponent rounds half to even", "MaxRespiratoryRate", QStringLiteral("6.25e1"), "MaxRespiratoryRate", 62);
        row("exponent beyond 16 bits", "SystolicMax", QStringLiteral("1e5"), "SystolicMax", 300);
        // A group of two digits after the comma makes the whole text invalid. It is read neither
        // as 1234 nor as 12, and the default 200 stays.
        row("misplaced separator", "MaxRespiratoryRate", QStringLiteral("12,34"), "MaxRespiratoryRate", 200);
        row("not a number", "MaxRespiratoryRate", QStringLiteral("abc"), "MaxRespiratoryRate", 200);
        // This property is 32 bits wide, so 150000 is accepted although it would not fit the
        // 16-bit ones. The next row is one above the largest value, 2147483647, and leaves the
        // default 100.
        row("32-bit amount", "RadioPortableAmount", QStringLiteral("150000"), "PortableAmount", 150000);
        row("beyond 32 bits", "RadioPortableAmount", QStringLiteral("2147483648"), "PortableAmount", 100);
        // Numbers and flags aside, a text is taken over as stored, blanks included.
        row("text keeps its blanks", "DRAVClinicalAssessmentRate", QStringLiteral(" B "), "ClinicalAssessmentRate",
            QStringLiteral(" B "));
        // An empty row therefore cannot be used to blank out a default text.
        row("empty text keeps default", "DRAVClinicalAssessmentRate", QString(""), "ClinicalAssessmentRate",
            QStringLiteral("A"));
        // The zeros survive because the value is kept as text.
        row("text of another key", "CSlipFormat", QStringLiteral("000000"), "NewCSlipFormat", QStringLiteral("000000"));
    }

    void keyRules()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QString, status);
        QFETCH(QString, property);
        QFETCH(QVariant, expected);
        setRows({{key, value, status}});
        // The load returns to the defaults first. Without that, the flag set by the row "1 sets a
        // flag" would still be true in the row after it.
        Parameters().LoadParameters();
        // The leading :: picks the file's own function; inside this class a plain property would
        // mean QObject::property.
        QCOMPARE(::property(property), expected);
    }

    void badNumberIsSkippedAndTheLoadGoesOn()
    {
        // The two unreadable rows come first, so the good ones after them show that the load
        // continued. "1e3x" starts like a number, but the usable beginning is not taken as 1000.
        setRows({{QStringLiteral("MaxRespiratoryRate"), QStringLiteral("abc")},
                 {QStringLiteral("SystolicMax"), QStringLiteral("1e3x")},
                 {QStringLiteral("DiastolicMin"), QStringLiteral("40")},
                 {QStringLiteral("DRAVShowCF4"), QStringLiteral("1")}});
        MessageRecorder messages;
        Parameters().LoadParameters();
        QCOMPARE(Parameters().MaxRespiratoryRate(), qint16(200));
        QCOMPARE(Parameters().SystolicMax(), qint16(300));
        QCOMPARE(Parameters().DiastolicMin(), qint16(40));
        QVERIFY(Parameters().ShowCF4());
        // Skipping a bad value is silent; the user sees no message.
        QCOMPARE(messages.count(), 0);
    }

    // A key in two rows: the later row by key wins, whatever order the server
    // keeps the rows in (an update moves a row to the end of the table's heap).
    void repeatedKeysApplyInKeyOrder()
    {
        // The rows get the numbers 1 to 5. For the text, C in row 2 wins over B, and the empty row
        // 3 leaves it alone; for the number, 80 in row 5 wins over 70.
        setRows({{QStringLiteral("DRAVClinicalAssessmentRate"), QStringLiteral("B")},
                 {QStringLiteral("DRAVClinicalAssessmentRate"), QStringLiteral("C")},
                 {QStringLiteral("DRAVClinicalAssessmentRate"), QString("")},
                 {QStringLiteral("MaxRespiratoryRate"), QStringLiteral("70")},
                 {QStringLiteral("MaxRespiratoryRate"), QStringLiteral("80")}});
        // Setting status to itself changes no value but still writes new versions of rows 1 and 4
        // at the end. Applied in that order, B and 70 would win, so the checks below fail unless
        // the load sorts.
        TestDatabase::admin().Execute(QStringLiteral(
            "UPDATE station.tbnursesetup SET status = status WHERE nursesetupid IN (1, 4)"));
        // A plain table scan returns the rows in heap order: 2, 3, 5, 1, 4.
        core::Db().Execute(QStringLiteral("SET enable_indexscan = off"));
        // SET holds for the session that issues it, so it goes through core::Db() and not through
        // the admin connection.
        core::Db().Execute(QStringLiteral("SET enable_bitmapscan = off"));
        Parameters().LoadParameters();
        // Put back before the checks, because a failed QCOMPARE leaves the function at once and
        // later tests would keep the restricted plans.
        core::Db().Execute(QStringLiteral("RESET enable_indexscan"));
        core::Db().Execute(QStringLiteral("RESET enable_bitmapscan"));
        QCOMPARE(Parameters().ClinicalAssessmentRate(), QStringLiteral("C"));
        QCOMPARE(Parameters().MaxRespiratoryRate(), qint16(80));
    }

    void aRemovedKeyReturnsToItsDefault()
    {
        // One flag goes from false to true, one from true to false, and a text is filled, so the
        // return to the default is seen in each direction.
        setRows({{QStringLiteral("DRAVShowCF4"), QStringLiteral("1")},
                 {QStringLiteral("DRAVReqNewBornWeight"), QStringLiteral("0")},
                 {QStringLiteral("TestServerIP"), QStringLiteral("10.0.0.9")}});
        Parameters().LoadParameters();
        // Confirms that the rows took effect; otherwise the checks after the delete would also
        // pass if nothing had been loaded.
        QVERIFY(Parameters().ShowCF4());
        QVERIFY(!Parameters().ReqNewBornWeight());
        QCOMPARE(Parameters().TestServer(), QStringLiteral("10.0.0.9"));
        TestDatabase::admin().Execute(QStringLiteral("DELETE FROM station.tbnursesetup"));
        Parameters().LoadParameters();
        QVERIFY(!Parameters().ShowCF4());
        QVERIFY(Parameters().ReqNewBornWeight());
        QCOMPARE(Parameters().TestServer(), QString());
    }

    void noChargesAfterDOrderAlsoStopsRequests()
    {
        setRows({{QStringLiteral("NoChargesAfterDOrder"), QStringLiteral("1")}});
        // This setting lives outside Parameters, so it is cleared by hand; a true afterwards can
        // only come from the load.
        modSettings::NoRequestingAfterFinalNotice = false;
        Parameters().LoadParameters();
        QVERIFY(Parameters().NoChargesAfterDOrder());
        QVERIFY(modSettings::NoRequestingAfterFinalNotice);
        // Never switched off here: a value other than "1" leaves the setting as it is.
        setRows({{QStringLiteral("NoChargesAfterDOrder"), QStringLiteral("0")}});
        Parameters().LoadParameters();
        // The parameter itself goes back to false, yet the setting it switched on stays. Clearing
        // that is left to the settings load, which tst_Settings covers.
        QVERIFY(!Parameters().NoChargesAfterDOrder());
        QVERIFY(modSettings::NoRequestingAfterFinalNotice);
    }

    void aFailedQueryLeavesTheDefaults()
    {
        // A successful load first makes ShowCF4 true, so its false after the failure shows that
        // the defaults are set before the query runs.
        setRows({{QStringLiteral("DRAVShowCF4"), QStringLiteral("1")}});
        Parameters().LoadParameters();
        QVERIFY(Parameters().ShowCF4());
        auto &a = TestDatabase::admin();
        a.Execute(QStringLiteral("REVOKE SELECT ON station.tbnursesetup FROM nurse_station"));
        // The error passes on to the caller, who then has an instance at its defaults and not the
        // values of the last good load.
        QVERIFY_THROWS_EXCEPTION(core::DbError, Parameters().LoadParameters());
        // The right is given back before the values are checked, since a failed check would return
        // early and leave the table unreadable for later runs.
        a.Execute(QStringLiteral("GRANT SELECT ON station.tbnursesetup TO nurse_station"));
        QVERIFY(!Parameters().ShowCF4());
        QCOMPARE(Parameters().PortableAmount(), 100);
    }
};

QTEST_MAIN(tst_Parameters)
#include "tst_parameters.moc"
