/*
 * Fills the one clsParameters object from the station's setup rows. A fixed hash ties each key to
 * a rule and to a pointer to the member it sets, so a load is two passes: the first puts the
 * default into every listed member, the second walks the rows with status 1 and lets each known
 * key act by its rule. Numbers go through wholeNumber, which tries the digit-by-digit
 * roundedInteger first and falls back on the legacy reader and a double. Until LoadParameters has
 * run, Parameters() hands out the header's starting values, some of which differ from the defaults
 * set here.
 */
#include "core/clsParameters.h"

#include "core/Database.h"
#include "core/LegacyValues.h"
#include "core/modSettings.h"

#include <QHash>
#include <QLocale>

#include <cmath>

#include <limits>
#include <optional>

namespace core {

namespace {

// A decimal text ("60", "-7", " 60.5 ") as a whole number, a fraction rounded
// to the nearest integer and a half to the even one. Surrounding blanks are
// allowed; anything else (letters, exponents, separators, an empty text) is
// not a number here. Worked on the digits, so no binary fraction shifts a half.
std::optional<qint64> roundedInteger(const QString &text)
{
    // Walks the text once: sign, whole digits, then an optional point with its digits. The sign is
    // kept aside so that rounding works on the magnitude and is the same on both sides of zero:
    // "-7.5" has whole 7, goes up to 8 and comes out as -8.
    const QString s = text.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-'))) {
        negative = s[i] == QLatin1Char('-');
        ++i;
    }
    auto isDigit = [&s](qsizetype at) { return s[at] >= QLatin1Char('0') && s[at] <= QLatin1Char('9'); };
    qint64 whole = 0;
    int digits = 0;
    for (; i < s.size() && isDigit(i); ++i) {
        // Stops before the multiplication could overflow. The limit leaves room for any last
        // digit, so whole is at most 9223372036854775799 and neither the rounding step nor the
        // negation below can overflow.
        if (whole > (std::numeric_limits<qint64>::max() - 9) / 10)
            return std::nullopt;
        whole = whole * 10 + (s[i].unicode() - '0');
        ++digits;
    }
    int firstFraction = -1;   // first digit after the point
    bool restNonZero = false; // any non-zero digit after that one
    if (i < s.size() && s[i] == QLatin1Char('.')) {
        ++i;
        for (; i < s.size() && isDigit(i); ++i) {
            const int d = s[i].unicode() - '0';
            if (firstFraction < 0)
                firstFraction = d;
            else if (d != 0)
                restNonZero = true;
            ++digits;
        }
    }
    // A sign or a point alone has no digit and is refused, while ".5" and "5." pass. An i short of
    // the end means a character that fits nowhere, such as the e of "1e3" or the second point of
    // "1.2.3".
    if (digits == 0 || i != s.size())
        return std::nullopt;
    // "60.5" stays 60 because 60 is even, "61.5" becomes 62, and "60.51" becomes 61 because a
    // non-zero digit follows the 5.
    if (firstFraction > 5 || (firstFraction == 5 && (restNonZero || whole % 2 == 1)))
        ++whole;
    return negative ? -whole : whole;
}

// A value as the legacy integer conversion reads it: a plain decimal text
// exactly, and otherwise what it takes for a number (an exponent, thousands
// separators, "&H" hexadecimal), rounded the same way.
std::optional<qint64> wholeNumber(const QString &text)
{
    // Plain decimals are settled here without a double, in which "3.49999999999999999999" would
    // become 3.5 and round to 4 instead of 3. An empty result can also mean too many digits, not
    // only another notation.
    if (const std::optional<qint64> n = roundedInteger(text))
        return n;
    const QString plain = legacy::NumericText(text);
    if (plain.isEmpty())
        return std::nullopt;
    if (const std::optional<qint64> n = roundedInteger(plain))
        return n;
    bool ok = false;
    // The C locale reads the point as the decimal sign whatever the workstation's language.
    // nearbyint follows the current rounding mode, which by default sends halves to the even
    // number and so matches roundedInteger.
    const double v = std::nearbyint(QLocale::c().toDouble(plain, &ok));
    // 9.0e15 lies below 2^53 (about 9.007e15), up to which a double holds every whole number
    // exactly, and far inside qint64, so the cast below is exact and in range.
    if (!ok || !std::isfinite(v) || std::fabs(v) > 9.0e15)
        return std::nullopt;
    return qint64(v);
}

} // namespace

// Resets the members before it opens the query, so if the query fails they hold the defaults and
// not the values of the last load. The key table sits inside this method because it takes pointers
// to private members, which code outside the class may not form.
void clsParameters::LoadParameters()
{
    // The flag rules are named after the value a row can bring about: SetTrue starts at false and
    // only "1" raises it, SetFalse starts at true and only "0" clears it. Other texts leave a flag
    // alone.
    enum class Rule { SetTrue, SetFalse, Text, Int16, Int32 };
    // Each entry sets the one member pointer that goes with its rule; the others stay null. The
    // helpers below fill the struct by position, so a change in the order of its fields has to be
    // followed in all of them.
    struct Parameter {
        Rule rule;
        bool clsParameters::*flag = nullptr;
        QString clsParameters::*text = nullptr;
        qint16 clsParameters::*int16 = nullptr;
        qint32 clsParameters::*int32 = nullptr;
        qint32 defaultNumber = 0;
        const char *defaultText = "";
    };
    auto setTrue = [](bool clsParameters::*m) { return Parameter{Rule::SetTrue, m}; };
    auto setFalse = [](bool clsParameters::*m) { return Parameter{Rule::SetFalse, m}; };
    auto text = [](QString clsParameters::*m, const char *def = "") {
        return Parameter{Rule::Text, nullptr, m, nullptr, nullptr, 0, def};
    };
    auto int16 = [](qint16 clsParameters::*m, qint16 def) {
        return Parameter{Rule::Int16, nullptr, nullptr, m, nullptr, def};
    };
    auto int32 = [](qint32 clsParameters::*m, qint32 def) {
        return Parameter{Rule::Int32, nullptr, nullptr, nullptr, m, def};
    };

    // Keys as stored in the Field column; they compare exactly (case and blanks count).
    static const QHash<QString, Parameter> keys = {
        {QStringLiteral("DRAVShowStocksMonitoring"), setTrue(&clsParameters::m_ShowStocksMonitoring)},
        {QStringLiteral("DRAUseBFileFixRate"), setTrue(&clsParameters::m_UseBFileFixRate)},
        {QStringLiteral("BirCSlipFormat"), text(&clsParameters::m_BirCSlipFormat)},
        {QStringLiteral("FifteenCSlipFormat"), setTrue(&clsParameters::m_FifteenCSlipFormat)},
        {QStringLiteral("CSlipFormat"), text(&clsParameters::m_NewCSlipFormat)},
        {QStringLiteral("DiastolicMin"), int16(&clsParameters::m_DiastolicMin, 0)},
        {QStringLiteral("SystolicMax"), int16(&clsParameters::m_SystolicMax, 300)},
        {QStringLiteral("AskForHAMADetails"), setTrue(&clsParameters::m_AskForHAMADetails)},
        {QStringLiteral("CF4RequireStart"), text(&clsParameters::m_RequireCF4Start)},
        {QStringLiteral("AskForReasonTransfer"), setTrue(&clsParameters::m_AskForReasonTransfer)},
        {QStringLiteral("NoPNFByPass"), setTrue(&clsParameters::m_NoPNFByPass)},
        {QStringLiteral("CheckPNF"), setTrue(&clsParameters::m_CheckPNF)},
        {QStringLiteral("TestServerIP"), text(&clsParameters::m_TestServer)},
        {QStringLiteral("LiveServerIP"), text(&clsParameters::m_LiveServer)},
        {QStringLiteral("HideServerIP"), setTrue(&clsParameters::m_HideServerIP)},
        {QStringLiteral("PipeOXNoInitialCharge"), setTrue(&clsParameters::m_PipeOXNoInitialCharge)},
        {QStringLiteral("MaxRespiratoryRate"), int16(&clsParameters::m_MaxRespiratoryRate, 200)},
        {QStringLiteral("DRAVHideExtraMeal"), setTrue(&clsParameters::m_HideExtraMeal)},
        {QStringLiteral("DcrOrderValidateCF4"), setTrue(&clsParameters::m_DcrOrderValidateCF4)},
        {QStringLiteral("DRAVPrintCF4"), setTrue(&clsParameters::m_NursePrintCF4)},
        {QStringLiteral("NurseHas3rd4thDxFields"), setTrue(&clsParameters::m_Has3rd4thDxFields)},
        {QStringLiteral("LabTabularSelection"), setTrue(&clsParameters::m_LabTabularSelection)},
        {QStringLiteral("DRAVShowCF4"), setTrue(&clsParameters::m_ShowCF4)},
        {QStringLiteral("HistoricalUseLabFormat"), setTrue(&clsParameters::m_HistoricalUseLabFormat)},
        {QStringLiteral("DRAVAssessmentRemarksPerColumn"), setTrue(&clsParameters::m_AssessmentRemarksPerColumn)},
        {QStringLiteral("DRAVReqNewBornLength"), setFalse(&clsParameters::m_ReqNewBornLength)},
        {QStringLiteral("DRAVReqNewBornWeight"), setFalse(&clsParameters::m_ReqNewBornWeight)},
        {QStringLiteral("DRAVReqRoomNewBornEntry"), setTrue(&clsParameters::m_ReqRoomNewBornEntry)},
        {QStringLiteral("DRAVReqAbdCircum"), setFalse(&clsParameters::m_ReqAbdCircum)},
        {QStringLiteral("DRAVReqChestCircum"), setFalse(&clsParameters::m_ReqChestCircum)},
        {QStringLiteral("DRAVReqHeadCircum"), setFalse(&clsParameters::m_ReqHeadCircum)},
        {QStringLiteral("RadioPortableAmount"), int32(&clsParameters::m_PortableAmount, 100)},
        {QStringLiteral("DRAVOXTankItemCode"), text(&clsParameters::m_OXTankItemCode)},
        {QStringLiteral("NurseHideCSPHRequestAmt"), setTrue(&clsParameters::m_HideCSPHRequestAmt)},
        {QStringLiteral("DRAVDontAllowINCPackage"), setTrue(&clsParameters::m_DontAllowINCPackage)},
        {QStringLiteral("DRAVHMORateByRoomClass"), setTrue(&clsParameters::m_HMORateByRoomClass)},
        {QStringLiteral("EnableDRAVHMORate"), setTrue(&clsParameters::m_EnableHMORate)},
        {QStringLiteral("NoChargesAfterDOrder"), setTrue(&clsParameters::m_NoChargesAfterDOrder)},
        {QStringLiteral("ChkUnpaidAssessDOrder"), setTrue(&clsParameters::m_ChkUnpaidAssessDOrder)},
        {QStringLiteral("ClinAssessRequireDx"), setTrue(&clsParameters::m_ClinAssessRequireDx)},
        {QStringLiteral("DRAVDontRequireVSTemp"), setTrue(&clsParameters::m_DontRequireVSTemp)},
        {QStringLiteral("DRAVDontRequireVSBP"), setTrue(&clsParameters::m_DontRequireVSBP)},
        {QStringLiteral("HidePackageItemPrice"), setTrue(&clsParameters::m_HidePackageItemPrice)},
        {QStringLiteral("DontMixPackages"), setTrue(&clsParameters::m_DontMixPackages)},
        {QStringLiteral("OnlyShowPackageCSlip"), setTrue(&clsParameters::m_OnlyShowPackageCSlip)},
        {QStringLiteral("NoDirectReturnSupplies"), setTrue(&clsParameters::m_NoDirectReturnSupplies)},
        {QStringLiteral("DisableRoomTransferNotice"), setTrue(&clsParameters::m_DisableRoomTransferNotice)},
        {QStringLiteral("NoPackageRevoke"), setTrue(&clsParameters::m_NoPackageRevoke)},
        {QStringLiteral("NoPackageItemExclude"), setTrue(&clsParameters::m_NoPackageItemExclude)},
        {QStringLiteral("DRAVGetMotherName"), setTrue(&clsParameters::m_GetMotherName)},
        {QStringLiteral("MultiCancel"), setTrue(&clsParameters::m_MultiCancel)},
        {QStringLiteral("InventoryRoomClassRate"), setTrue(&clsParameters::m_InventoryRoomClassRate)},
        {QStringLiteral("AllowPrintHCPDraft"), setTrue(&clsParameters::m_AllowPrintHCPDraft)},
        {QStringLiteral("NewDischargeMedication"), setTrue(&clsParameters::m_NewDischargeMedication)},
        {QStringLiteral("DisablePackageIfNotTagged"), setTrue(&clsParameters::m_DisablePackageIfNotTagged)},
        {QStringLiteral("ShowNewFormatIncomeReport"), setTrue(&clsParameters::m_ShowNewFormatIncomeReport)},
        {QStringLiteral("DisableAutoUCaseHBPS"), setTrue(&clsParameters::m_DisableAutoUCaseHBPS)},
        {QStringLiteral("EnablePulmoResultPrint"), setTrue(&clsParameters::m_EnablePulmoResultPrint)},
        {QStringLiteral("DRAVShowReprintLab"), setTrue(&clsParameters::m_ShowReprintLab)},
        {QStringLiteral("DisableLBCancellation"), setTrue(&clsParameters::m_DisableLBCancellation)},
        {QStringLiteral("DRAVClinicalAssessmentRateByAccomodation"),
         setFalse(&clsParameters::m_ClinicalAssessmentRateByAccomodation)},
        {QStringLiteral("DRAVClinicalAssessmentRate"), text(&clsParameters::m_ClinicalAssessmentRate, "A")},
        {QStringLiteral("ShowNRMealDoctors"), setTrue(&clsParameters::m_NRMealDoctors)},
        {QStringLiteral("DRAVEnableCashAssessmentForAll"), setTrue(&clsParameters::m_EnableCashAssessmentForAll)},
        {QStringLiteral("DRAVSupervisorEditAmountPostCharge"),
         setTrue(&clsParameters::m_SupervisorEditAmountPostCharge)},
        {QStringLiteral("DRAVShowDosagePostMedicines"), setTrue(&clsParameters::m_ShowDosagePostMedicines)},
        {QStringLiteral("HideNewEntryButton"), setTrue(&clsParameters::m_HideNewEntryButton)},
        {QStringLiteral("NurseShowDosage"), setTrue(&clsParameters::m_NurseShowDosage)},
        {QStringLiteral("NurseShowRoute"), setTrue(&clsParameters::m_NurseShowRoute)},
        {QStringLiteral("DRAVNewBornCondition"), setTrue(&clsParameters::m_DRAVNewBornCondition)},
        {QStringLiteral("ShowSchedExamReq"), setTrue(&clsParameters::m_ShowSchedExamReq)},
        {QStringLiteral("CheckCredLim"), setTrue(&clsParameters::m_CheckCredLim)},
        {QStringLiteral("EnableLabResultRelease"), setTrue(&clsParameters::m_EnableLabResultRelease)},
        {QStringLiteral("NurseShowDCRInsShowOtherInstructions"),
         setTrue(&clsParameters::m_NurseShowDCRInsShowOtherInstructions)},
        {QStringLiteral("EnableSpellChecker"), setTrue(&clsParameters::m_EnableSpellChecker)},
        {QStringLiteral("NurseClinicalAssessmentGetPF"), setTrue(&clsParameters::m_NurseClinicalAssessmentGetPF)},
        {QStringLiteral("ReqDoctorAssessment"), setTrue(&clsParameters::m_ReqDoctorAssessment)},
    };
    // A key listed twice would leave one entry in the hash, so the count reveals that as well as a
    // forgotten entry. Change the number along with the table; Q_ASSERT checks only in builds that
    // keep Qt's assertions.
    Q_ASSERT(keys.size() == 77);

    // Defaults first, so a key removed since the last load returns to its default.
    for (const Parameter &p : keys) {
        // A flag's default is the opposite of what its rule can set, so the table stores none for
        // flags. Numbers and texts take theirs from the entry, for example 300 for m_SystolicMax
        // and "A" for m_ClinicalAssessmentRate.
        switch (p.rule) {
        case Rule::SetTrue: this->*p.flag = false; break;
        case Rule::SetFalse: this->*p.flag = true; break;
        case Rule::Text: this->*p.text = QString::fromLatin1(p.defaultText); break;
        case Rule::Int16: this->*p.int16 = qint16(p.defaultNumber); break;
        case Rule::Int32: this->*p.int32 = p.defaultNumber; break;
        }
    }

    // Rows apply in key order, not in whatever order the server happens to
    // return them: when a key occurs twice, the later row's non-empty text or
    // number wins, the same on every workstation and after every update.
    Recordset rs = Db().Open(QStringLiteral("SELECT * FROM station.tbnursesetup WHERE status = '1' "
                                            "ORDER BY nursesetupid"));
    for (; !rs.EOF_(); rs.MoveNext()) {
        const QString key = rs.Fields(QStringLiteral("Field")).text();
        const QString value = rs.Fields(QStringLiteral("value")).text();
        const auto it = keys.constFind(key);
        if (it == keys.constEnd())
            continue;
        const Parameter &p = *it;
        switch (p.rule) {
        case Rule::SetTrue:
            // The text must be exactly "1"; "True" or "01" does nothing. A later "0" does not take
            // the flag back, so among rows with the same key one "1" is enough, in any order.
            if (value == QLatin1String("1")) {
                this->*p.flag = true;
                // Comparing the member pointer picks out a single key, whose "1" also switches a
                // setting kept outside this class.
                if (p.flag == &clsParameters::m_NoChargesAfterDOrder)
                    modSettings::NoRequestingAfterFinalNotice = true;
            }
            break;
        case Rule::SetFalse:
            if (value == QLatin1String("0"))
                this->*p.flag = false;
            break;
        case Rule::Text:
            // An empty text keeps the default or an earlier row's text, so a row cannot blank a
            // text parameter.
            if (!value.isEmpty())
                this->*p.text = value;
            break;
        case Rule::Int16:
        case Rule::Int32: {
            if (value.isEmpty())
                break;
            // A value that is not a number or does not fit is skipped: the
            // property keeps what it had and the other rows still apply.
            const std::optional<qint64> n = wholeNumber(value);
            if (!n)
                break;
            if (p.rule == Rule::Int16) {
                // With the range test ahead of the narrowing, "40000" leaves the 16-bit member as
                // it was instead of wrapping to -25536. Only the range of the type counts: a
                // negative number is stored as it is.
                if (*n >= std::numeric_limits<qint16>::min() && *n <= std::numeric_limits<qint16>::max())
                    this->*p.int16 = qint16(*n);
            } else if (*n >= std::numeric_limits<qint32>::min() && *n <= std::numeric_limits<qint32>::max()) {
                this->*p.int32 = qint32(*n);
            }
            break;
        }
        }
    }
}

// Returns a reference, so whoever keeps it sees the values of later loads. Calling this does not
// load anything by itself.
clsParameters &Parameters()
{
    static clsParameters instance;
    return instance;
}

} // namespace core
