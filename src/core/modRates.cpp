/*
 * Answers pricing questions from the database: which class letter applies to a room or a patient,
 * and which amount belongs to that class. The two rate class routines look at the patient's type
 * first and fall back on GetRoomClassification where the type does not settle the letter. The item
 * rates share RateForRoomClass, which finds the room's class itself before it asks for a rate. A
 * result without rows is an ordinary answer, not an error: it ends as an empty text, zero, false
 * or a substitute class. Nothing is kept between calls.
 */
#include "core/modRates.h"

#include "core/Database.h"
#include "core/LookupHelpers.h"
#include "core/modGlobals.h"

#include <optional>

namespace modGlobals {

using core::Db;
using core::lookup::StrictText;
using core::lookup::Trim;

namespace {

// A station patient type compared the way the legacy runtime compared a text
// column with a number: a numeric text by its value, any other text only
// with a text of its own.
struct PatientTypeValue {
    // Stays true for a Null field; every comparison tests it first, so a Null type equals neither
    // a number nor a text.
    bool isNull = true;
    QString text;
    // Set only when the whole trimmed text is a number: "1.0" gives 1, "JC" leaves it empty.
    std::optional<double> number;
};

// The number is taken from the trimmed text, but the text itself stays as the field delivers it,
// so blanks can spoil a text match and not a numeric one.
PatientTypeValue ReadPatientType(const core::Field &f)
{
    PatientTypeValue v;
    if (f.isNull())
        return v;
    v.isNull = false;
    v.text = f.text();
    bool ok = false;
    const double d = Trim(v.text).toDouble(&ok);
    if (ok)
        v.number = d;
    return v;
}

// A Null or non-numeric type answers false for any n, which lets the callers fall through to their
// last return.
bool IsNumber(const PatientTypeValue &v, double n)
{
    return !v.isNull && v.number && *v.number == n;
}

// The rate of either procedure for the room's class; errors are reported and answer 0.
core::Money RateForRoomClass(const QString &procedure, const QString &column, const QString &roomID,
                             const QString &departmentCode, const QString &itemCode)
{
    try {
        // The class is an argument of the rate procedure, so it has to be found first. The call
        // sits inside the try so that its errors are reported here too.
        const QString roomClass = GetRoomClassification(roomID);
        // An unknown room and a room with a blank class both end here, before any rate is asked
        // for.
        if (Trim(roomClass).isEmpty())
            return {};
        core::Recordset rs = Db().OpenProc(procedure, {departmentCode, itemCode, roomClass});
        if (rs.EOF_())
            return {};
        return rs.Fields(column).toMoney();
    } catch (...) {
        // A lost connection must never pass as a price of zero unnoticed.
        modGlobals::ShowErrorMessage();
        return {};
    }
}

// Str() of the legacy runtime: a blank or a minus sign, no leading zero
// before the point, no trailing zeros.
QString LegacyStr(core::Money amount)
{
    // Works on the integer units, so no binary rounding can reach the printed digits.
    const std::int64_t units = amount.units();
    const std::uint64_t magnitude = std::uint64_t(units < 0 ? -units : units);
    const std::uint64_t whole = magnitude / core::Money::Unit;
    std::uint64_t fraction = magnitude % core::Money::Unit;
    QString text = units < 0 ? QStringLiteral("-") : QStringLiteral(" ");
    // A zero whole part is written only when there is no fraction: 0 gives " 0", 0.5 gives " .5"
    // and -12.5 gives "-12.5".
    if (whole != 0 || fraction == 0)
        text += QString::number(whole);
    if (fraction != 0) {
        // Padding to Scale digits keeps the zeros right after the point; without it 1500.05 would
        // come out as " 1500.5". The loop below stops because a fraction other than 0 has a digit
        // other than 0.
        QString digits = QStringLiteral("%1").arg(fraction, core::Money::Scale, 10, QLatin1Char('0'));
        while (digits.endsWith(QLatin1Char('0')))
            digits.chop(1);
        text += QLatin1Char('.') + digits;
    }
    return text;
}

} // namespace

// Also the fallback of both rate class routines, so its empty answer for an unknown room can reach
// their callers as the class.
QString GetRoomClassification(const QString &roomID)
{
    core::Recordset rs = Db().OpenProc(QStringLiteral("STATION..sp_Nurse_Get_RoomClassification"), {Trim(roomID)});
    if (rs.EOF_())
        return QString();
    return StrictText(rs.Fields(QStringLiteral("RoomClassID")));
}

// Type 0 gives "A" to an out-patient and the room's class to others; type 1 or "9" gives "F"; a
// missing row, Null or another type gives the room's class.
QString GetRateClass(const QString &idNum, const QString &patientKind, const QString &roomID)
{
    core::Recordset rs = Db().OpenProc(QStringLiteral("STATION..sp_Nurse_Get_PatientType"),
                                       {Trim(idNum), Trim(patientKind)});
    if (rs.EOF_())
        return GetRoomClassification(roomID);
    const PatientTypeValue type = ReadPatientType(rs.Fields(QStringLiteral("isSpecial")));
    if (IsNumber(type, 0))
        return patientKind == QLatin1String("O") ? QStringLiteral("A") : GetRoomClassification(roomID);
    // 1 is matched by value and 9 as text: "1.0" counts as 1, but "9.0" is not "9" and gets the
    // room's class.
    if (IsNumber(type, 1) || (!type.isNull && type.text == QLatin1String("9")))
        return QStringLiteral("F");
    return GetRoomClassification(roomID);
}

QString GetPravinoRateClass(const QString &idNum, const QString &patientKind, const QString &roomID)
{
    core::Recordset rs = Db().OpenProc(QStringLiteral("STATION..sp_Nurse_Get_PravinoType"),
                                       {Trim(idNum), Trim(patientKind)});
    // Without a row the answer is a fixed "A" here, where GetRateClass would ask for the room's
    // class.
    if (rs.EOF_())
        return QStringLiteral("A");
    const PatientTypeValue type = ReadPatientType(rs.Fields(QStringLiteral("pravino")));
    // An out-patient of type 0 gets "B" here, not the "A" of GetRateClass.
    if (IsNumber(type, 0))
        return patientKind == QLatin1String("O") ? QStringLiteral("B") : GetRoomClassification(roomID);
    if (IsNumber(type, 1) || (!type.isNull && type.text == QLatin1String("JC")))
        return QStringLiteral("F");
    return GetRoomClassification(roomID);
}

// The class is taken as given, unlike the item rates, which derive theirs from the room.
core::Money GetDoctorRate(const QString &doctorID, const QString &rateClass)
{
    core::Recordset rs = Db().OpenProc(QStringLiteral("STATION..sp_Nurse_Get_Doctors_Rate"),
                                       {Trim(doctorID), Trim(rateClass)});
    if (rs.EOF_())
        return {};
    return rs.Fields(QStringLiteral("Amount")).toMoney();
}

QString GetOPDClassification(const QString &idNum)
{
    core::Recordset rs = Db().OpenProc(QStringLiteral("PATIENT_DATA..sp_Get_OPD_Classification"), {Trim(idNum)});
    if (rs.EOF_())
        return QString();
    return StrictText(rs.Fields(QStringLiteral("RateType")));
}

bool IsHMOPatient(const QString &idNum)
{
    try {
        core::Recordset rs = Db().OpenProc(QStringLiteral("RADIOLOGY..Radiology_CheckIfHMO"), {Trim(idNum)});
        if (rs.EOF_())
            return false;
        // Only the first row is looked at, and only an exact "P" counts.
        return rs.text(QStringLiteral("Class")) == QLatin1String("P");
    } catch (...) {
        modGlobals::ShowErrorMessage();
        return false;
    }
}

core::Money GetHMORateByClass(const QString &, const QString &roomID, const QString &departmentCode,
                              const QString &itemCode)
{
    return RateForRoomClass(QStringLiteral("Station..Nurse_GetHMORateByClass"), QStringLiteral("HMORate"), roomID,
                            departmentCode, itemCode);
}

core::Money GetRateByClass(const QString &, const QString &roomID, const QString &departmentCode,
                           const QString &itemCode)
{
    return RateForRoomClass(QStringLiteral("Station..Nurse_GetRateByClass"), QStringLiteral("Rate"), roomID,
                            departmentCode, itemCode);
}

QString GetPackageRate(const QString &packageID, const QString &rateLetter)
{
    // All five rates are read at once, so the letter merely picks a column of the row and never
    // becomes part of the SQL text.
    core::Recordset rs = Db().Open(QStringLiteral("SELECT ratea, rateb, ratec, rated, ratee "
                                                  "FROM inventory.tbinvpackage WHERE packageid = ?"),
                                   {Trim(packageID)});
    if (rs.EOF_())
        return QString();
    // Blanks are dropped but case counts: "B " selects RateB, "b" selects nothing. The "F" of the
    // rate class routines has no column here and gives the empty text.
    const QString letter = Trim(rateLetter);
    QString column;
    if (letter == QLatin1String("A"))
        column = QStringLiteral("RateA");
    else if (letter == QLatin1String("B"))
        column = QStringLiteral("RateB");
    else if (letter == QLatin1String("C"))
        column = QStringLiteral("RateC");
    else if (letter == QLatin1String("D"))
        column = QStringLiteral("RateD");
    else if (letter == QLatin1String("E"))
        column = QStringLiteral("RateE");
    else
        return QString();
    return LegacyStr(rs.Fields(column).toMoney());
}

QString GetAdmissionPackage(const QString &idNum, const QString &patientKind)
{
    // Any kind other than "I", a blank one included, is looked up among the out-patients. The
    // inner join drops an admission whose package id has no match, so that case looks the same as
    // no admission.
    const QString statement =
        Trim(patientKind) == QLatin1String("I")
            ? QStringLiteral("SELECT k.package FROM patient_data.tbpatient2 a "
                             "JOIN build_file.tbcoadmpackage k ON k.packageid = a.packageid WHERE a.idnum = ?")
            : QStringLiteral("SELECT k.package FROM patient_data.tboutpatient a "
                             "JOIN build_file.tbcoadmpackage k ON k.packageid = a.packageid WHERE a.idnum = ?");
    core::Recordset rs = Db().Open(statement, {Trim(idNum)});
    if (rs.EOF_())
        return QString();
    return rs.text(QStringLiteral("Package"));
}

} // namespace modGlobals
