/*
 * Loads patients, admissions, out-patient records and rooms from the database into plain objects
 * that callers then read. The admission and out-patient loaders share column lists, joins and row
 * readers, so their SELECT aliases must match the names those readers ask for. A loader returns
 * false before it assigns a field when no row is found, so the former data stays. clsPatientSearch
 * holds the current patient, admission and room, and its Validate methods replace them on success.
 * InitConnection also publishes the held admission to the core checks through a small adapter,
 * which the destructor withdraws.
 */
#include "components/clsPatientSearch.h"

#include "components/PatientAge.h"
#include "components/frmRoomSearch.h"
#include "core/Globals.h"
#include "core/Trim.h"

#include <QApplication>

namespace components {

using core::Db;

namespace {
// For dates where the zero date means "not recorded": AgeAt tests for it, and a discharge date
// holds it until the patient leaves.
QDateTime dateOrZero(const core::Field &f)
{
    return f.isNull() ? core::ZeroDate() : f.toDateTime();
}

// Gives an invalid QDateTime instead, which is how an open account is told from a billed one.
QDateTime dateOrUnset(const core::Field &f)
{
    return f.isNull() ? QDateTime() : f.toDateTime();
}

// Blank parts are dropped together with their comma: street "12 Main", no barangay, town "T" and
// province "P" give "12 Main, T, P".
QString joinAddress(const PatientAddress &a)
{
    QStringList parts;
    for (const QString &p : {a.HouseStreet, a.Barangay, a.Town, a.Province}) {
        if (!p.trimmed().isEmpty())
            parts << p.trimmed();
    }
    return parts.join(QStringLiteral(", "));
}
} // namespace

// Refresh passes this object's own HospitalNumber by reference, so the argument changes once that
// field is assigned; it must not be used after the query.
bool clsPatientMaster::Load(const QString &hospitalNumber)
{
    core::Recordset rs = Db().Open(
        QStringLiteral("SELECT hospnum, lastname, firstname, middlename, sex, birthdate, bloodtype, "
                       "housestreet, barangay, town, province FROM patient_data.tbmaster WHERE hospnum = ?"),
        {hospitalNumber});
    if (rs.EOF_())
        return false;
    HospitalNumber = rs.text(QStringLiteral("hospnum"));
    Lastname = rs.text(QStringLiteral("lastname"));
    FirstName = rs.text(QStringLiteral("firstname"));
    MiddleName = rs.text(QStringLiteral("middlename"));
    Sex = rs.text(QStringLiteral("sex"));
    BirthDate = dateOrZero(rs.Fields(QStringLiteral("birthdate")));
    BloodType = rs.text(QStringLiteral("bloodtype"));
    Address.HouseStreet = rs.text(QStringLiteral("housestreet"));
    Address.Barangay = rs.text(QStringLiteral("barangay"));
    Address.Town = rs.text(QStringLiteral("town"));
    Address.Province = rs.text(QStringLiteral("province"));
    Address.CompleteAddress = joinAddress(Address);
    return true;
}

// An empty number means nothing was loaded yet, and the answer is false without a query.
bool clsPatientMaster::Refresh()
{
    return !HospitalNumber.isEmpty() && Load(HospitalNumber);
}

// Fills the part common to both kinds of visit. The two helpers differ on purpose: no billing date
// becomes an invalid date, no discharge date becomes the zero date, and callers have to test each
// in its own way.
void PatientVisit::ReadVisit(const core::Recordset &rs)
{
    IDNum = rs.text(QStringLiteral("idnum"));
    HospitalNumber = rs.text(QStringLiteral("hospnum"));
    AdmissionDate = rs.Fields(QStringLiteral("admdate")).toDateTime();
    BillingDate = dateOrUnset(rs.Fields(QStringLiteral("billingdate")));
    DischargeDate = dateOrZero(rs.Fields(QStringLiteral("dcrdate")));
}

namespace {
// Out-patient numbers end in "B"; like every code, without regard to case
// and trailing blanks.
bool isOutPatientNumber(const QString &idNum)
{
    // Only blanks at the end are removed: "1234b  " becomes "1234b" and counts as out-patient,
    // while "B1234" does not.
    QString n = idNum;
    while (n.endsWith(QLatin1Char(' ')))
        n.chop(1);
    return n.endsWith(QLatin1Char('B'), Qt::CaseInsensitive);
}
} // namespace

bool clsAdmission::IsOutPatient() const
{
    return isOutPatientNumber(IDNum);
}

namespace {
// What both admission queries read beside the visit: patient, doctors, flags.
const char *const kAdmissionColumns =
    "a.accountnum, c.company, h.admittingdiagnosis, h.chiefcomplaint, h.admittingimpression, h.height, h.weight, "
    "h.finaldiagnosis, "
    "d1.doctorid AS dr1, d1.lastname AS dr1last, d1.firstname AS dr1first, d1.middlename AS dr1middle, "
    "p2.okeylab, p2.okeyxray, p2.okeyultra, p2.okeyph, p2.okeycs, p2.okeyct, p2.okeypt, p2.okeyhs, p2.okeyrts, "
    "p2.okeynu, p2.okeyau ";
// Expects the visit table under the alias a. These are outer joins, so a visit is still found when
// its company, doctor, master or tbpatient2 row is missing. The alias h used by kAdmissionColumns
// is not joined here; each branch of clsAdmission::Load adds its own history table.
const char *const kAdmissionJoins =
    "LEFT JOIN build_file.tbcocompany c ON c.accountnum = a.accountnum "
    "LEFT JOIN patient_data.tbmaster m ON m.hospnum = a.hospnum "
    "LEFT JOIN build_file.tbcocivilstatus cs ON cs.civilstatus = m.civilstatus "
    "LEFT JOIN build_file.tbconationality nat ON nat.nationalityid = m.nationalityid "
    "LEFT JOIN build_file.tbcoreligion rel ON rel.religionid = m.religionid "
    "LEFT JOIN build_file.tbcodoctor d1 ON d1.doctorid = a.attendingdr1 "
    "LEFT JOIN patient_data.tbpatient2 p2 ON p2.idnum = a.idnum ";

// The patient's own columns, read from the master m with its code tables
// cs, nat and rel joined.
const char *const kPersonColumns =
    "m.hospnum AS patienthospnum, m.lastname, m.firstname, m.middlename, m.sex, m.birthdate, "
    "cs.description AS civilstatus, m.civilstatus AS civilcode, m.housestreet, m.barangay, m.town, m.province, "
    "m.birthplace, m.nationalityid, nat.description AS nationality, m.religionid, rel.description AS religion, "
    "m.spousename, m.fathername, m.mothername ";

// Needs a row selected with kPersonColumns. The master's number is read as patienthospnum because
// the visit queries also return the visit's own hospnum. Age is not touched, since the reference
// date differs by caller.
void readPerson(const core::Recordset &rs, AdmissionPatient &p)
{
    p.HospitalNumber = rs.text(QStringLiteral("patienthospnum"));
    p.Lastname = rs.text(QStringLiteral("lastname"));
    p.FirstName = rs.text(QStringLiteral("firstname"));
    p.MiddleName = rs.text(QStringLiteral("middlename"));
    p.Sex = rs.text(QStringLiteral("sex"));
    p.CivilStatus = {rs.text(QStringLiteral("civilcode")), rs.text(QStringLiteral("civilstatus"))};
    p.BirthDate = dateOrZero(rs.Fields(QStringLiteral("birthdate")));
    p.Address.HouseStreet = rs.text(QStringLiteral("housestreet"));
    p.Address.Barangay = rs.text(QStringLiteral("barangay"));
    p.Address.Town = rs.text(QStringLiteral("town"));
    p.Address.Province = rs.text(QStringLiteral("province"));
    // Built last, from the four parts just read.
    p.Address.CompleteAddress = joinAddress(p.Address);
    p.BirthPlace = rs.text(QStringLiteral("birthplace"));
    p.Nationality = {rs.text(QStringLiteral("nationalityid")), rs.text(QStringLiteral("nationality"))};
    p.Religion = {rs.text(QStringLiteral("religionid")), rs.text(QStringLiteral("religion"))};
    p.Spouse.SpouseName = rs.text(QStringLiteral("spousename"));
    p.Father.FatherName = rs.text(QStringLiteral("fathername"));
    p.Mother.MotherName = rs.text(QStringLiteral("mothername"));
}

// For queries that do not use kAdmissionJoins. That list already joins cs, nat and rel, and adding
// both would define the same aliases twice.
const char *const kPersonJoins =
    "LEFT JOIN build_file.tbcocivilstatus cs ON cs.civilstatus = m.civilstatus "
    "LEFT JOIN build_file.tbconationality nat ON nat.nationalityid = m.nationalityid "
    "LEFT JOIN build_file.tbcoreligion rel ON rel.religionid = m.religionid ";

// The prefix is itself the column of the doctor's code, and the name columns are made from it:
// "dr1" reads dr1, dr1last, dr1first and dr1middle. A new doctor in a query must follow this
// naming.
AdmissionDoctor doctor(const core::Recordset &rs, const QString &prefix)
{
    AdmissionDoctor d;
    d.Code = rs.text(prefix);
    // Without a code the name stays empty; going on would leave a lone comma as the name.
    if (d.Code.isEmpty())
        return d;
    const QString last = rs.text(prefix + QStringLiteral("last")).trimmed();
    const QString first = rs.text(prefix + QStringLiteral("first")).trimmed();
    const QString middle = rs.text(prefix + QStringLiteral("middle")).trimmed();
    // The outer trim removes the blank left by a missing middle name: "DOE", "JOHN" and "" give
    // "DOE, JOHN".
    d.CompleteName = (last + QStringLiteral(", ") + first + QLatin1Char(' ') + middle).trimmed();
    return d;
}

bool flag(const core::Recordset &rs, const QString &name)
{
    // An admission without a detail row is not on cash basis for anything.
    const core::Field f = rs.Fields(name);
    return f.isNull() ? true : f.toBool();
}

} // namespace

// Counts completed years, then completed months, then days, and answers in the first unit that
// reaches one. Only the dates count, not the times of day. A birth date that is unset or zero, or
// an invalid reference date, gives an empty text.
QString AgeAt(const QDateTime &birth, const QDateTime &at)
{
    if (!birth.isValid() || birth == core::ZeroDate() || !at.isValid())
        return QString();
    const QDate b = birth.date();
    const QDate d = at.date();
    int years = d.year() - b.year();
    // The year is not complete before the birthday. Born on 15 March and seen on 14 March a year
    // later, the difference of 1 falls to 0 and the months decide.
    if (d.month() < b.month() || (d.month() == b.month() && d.day() < b.day()))
        --years;
    if (years >= 1)
        return QString::number(years) + QStringLiteral(" Y");
    // Counted afresh from both dates, since the year step may have taken one off. The example
    // above gives 12 months, less one because 14 is before 15: "11 M".
    int months = (d.year() - b.year()) * 12 + d.month() - b.month();
    if (d.day() < b.day())
        --months;
    if (months >= 1)
        return QString::number(months) + QStringLiteral(" M");
    // Born on 31 January and seen on 28 February, no month is complete and the result is "28 D". A
    // reference date before the birth would give a negative count, which is held at "0 D".
    return QString::number(qMax<qint64>(b.daysTo(d), 0)) + QStringLiteral(" D");
}

// The number's ending alone decides which table is read; a number not found there is not looked
// for in the other one. Either branch returns the same column names, so one block of assignments
// serves both.
bool clsAdmission::Load(const QString &idNum)
{
    const bool outPatient = isOutPatientNumber(idNum);
    // The comma is needed because neither list begins or ends with one, while both end in a blank
    // so that FROM can follow directly.
    const QString columns = QString::fromLatin1(kAdmissionColumns) + QStringLiteral(", ") +
                            QString::fromLatin1(kPersonColumns);
    const QString joins = QString::fromLatin1(kAdmissionJoins);
    // The out-patient branch gives typed NULLs for room, second, admitting and referring doctor
    // and manner of admission. A column added to one branch and read below has to be added to the
    // other too. In the in-patient branch a room's own rate goes before the rate of its class.
    const QString sql = outPatient
        ? QStringLiteral(
              "SELECT a.idnum, a.hospnum, a.admdate, a.billingdate, a.dcrdate, NULL::text AS roomid, "
              "NULL::text AS roomclassid, NULL::numeric AS roomrate, NULL::text AS accomodation, "
              "NULL::text AS roomstation, NULL::text AS roomstationname, NULL::text AS procedures, "
              "NULL::text AS ref, NULL::text AS reflast, NULL::text AS reffirst, NULL::text AS refmiddle, "
              "NULL::text AS howadmittedid, NULL::text AS howadmitted, "
              "NULL::text AS dr2, NULL::text AS dr2last, NULL::text AS dr2first, NULL::text AS dr2middle, "
              "NULL::text AS adm, NULL::text AS admlast, NULL::text AS admfirst, NULL::text AS admmiddle, ") +
              columns + QStringLiteral("FROM patient_data.tboutpatient a ") + joins +
              QStringLiteral("LEFT JOIN patient_data.tboutpatienthistory h ON h.idnum = a.idnum WHERE a.idnum = ?")
        : QStringLiteral(
              "SELECT a.idnum, a.hospnum, a.admdate, a.billingdate, a.dcrdate, a.roomid, r.roomclassid, "
              "coalesce(r.rate, rc.rate) AS roomrate, rc.description AS accomodation, r.stationid AS roomstation, "
              "st.description AS roomstationname, h.procedures, "
              "d4.doctorid AS ref, d4.lastname AS reflast, d4.firstname AS reffirst, d4.middlename AS refmiddle, "
              "a.howadmittedid, ha.description AS howadmitted, "
              "d2.doctorid AS dr2, d2.lastname AS dr2last, d2.firstname AS dr2first, d2.middlename AS dr2middle, "
              "d3.doctorid AS adm, d3.lastname AS admlast, d3.firstname AS admfirst, d3.middlename AS admmiddle, ") +
              columns + QStringLiteral("FROM patient_data.tbpatient a ") + joins +
              QStringLiteral(
                  "LEFT JOIN build_file.tbcoroom r ON r.roomid = a.roomid "
                  "LEFT JOIN build_file.tbcoroomclass rc ON rc.roomclassid = r.roomclassid "
                  "LEFT JOIN build_file.tbcostation st ON st.stationid = r.stationid "
                  "LEFT JOIN build_file.tbcohowadmitted ha ON ha.howadmittedid = a.howadmittedid "
                  "LEFT JOIN build_file.tbcodoctor d2 ON d2.doctorid = a.attendingdr2 "
                  "LEFT JOIN build_file.tbcodoctor d3 ON d3.doctorid = a.admittingdr "
                  "LEFT JOIN build_file.tbcodoctor d4 ON d4.doctorid = a.referringdr "
                  "LEFT JOIN patient_data.tbpatienthistory h ON h.idnum = a.idnum WHERE a.idnum = ?");
    // Every chart opening reads it; planning its joins costs more than its run.
    core::Recordset rs = Db().OpenPrepared(sql, {idNum});
    if (rs.EOF_())
        return false;
    // Must come before the age below, which uses AdmissionDate.
    ReadVisit(rs);
    Room.RoomID = rs.text(QStringLiteral("roomid"));
    Room.RoomClassID = rs.text(QStringLiteral("roomclassid"));
    Room.RoomRate = rs.Fields(QStringLiteral("roomrate")).toMoneyOr();
    // The room's class serves as the code of the accommodation, with the class description as its
    // text.
    Room.Accomodation = {Room.RoomClassID, rs.text(QStringLiteral("accomodation"))};
    Room.Station = {rs.text(QStringLiteral("roomstation")), rs.text(QStringLiteral("roomstationname"))};
    Account.AccountNumber = rs.text(QStringLiteral("accountnum"));
    Account.Company = rs.text(QStringLiteral("company"));
    History.admittingdiagnosis = rs.text(QStringLiteral("admittingdiagnosis"));
    History.ChiefComplaint = rs.text(QStringLiteral("chiefcomplaint"));
    History.AdmittingImpression = rs.text(QStringLiteral("admittingimpression"));
    History.Height = rs.text(QStringLiteral("height"));
    History.Weight = rs.text(QStringLiteral("weight"));
    History.FinalDiagnosis = rs.text(QStringLiteral("finaldiagnosis"));
    History.procedures = rs.text(QStringLiteral("procedures"));
    readPerson(rs, Patient);
    // Age is that at admission, not today's, so it stays the same on a later reload unless one of
    // the two dates was changed. It needs both the visit and the person to be read first.
    Age = AgeAt(Patient.BirthDate, AdmissionDate);
    Patient.Age = Age;
    HowAdmitted = {rs.text(QStringLiteral("howadmittedid")), rs.text(QStringLiteral("howadmitted"))};
    AttendingDoctor1 = doctor(rs, QStringLiteral("dr1"));
    AttendingDoctor2 = doctor(rs, QStringLiteral("dr2"));
    AdmittingDoctor = doctor(rs, QStringLiteral("adm"));
    ReferringDoctor = doctor(rs, QStringLiteral("ref"));
    // These come from the outer-joined tbpatient2 row; a NULL is read as true, so a visit without
    // that row may be charged in each of these departments.
    OkeyLab = flag(rs, QStringLiteral("okeylab"));
    OkeyXray = flag(rs, QStringLiteral("okeyxray"));
    OkeyUltra = flag(rs, QStringLiteral("okeyultra"));
    OkeyPH = flag(rs, QStringLiteral("okeyph"));
    OkeyCS = flag(rs, QStringLiteral("okeycs"));
    OkeyCT = flag(rs, QStringLiteral("okeyct"));
    OkeyPT = flag(rs, QStringLiteral("okeypt"));
    OkeyHS = flag(rs, QStringLiteral("okeyhs"));
    OkeyRTS = flag(rs, QStringLiteral("okeyrts"));
    OkeyNU = flag(rs, QStringLiteral("okeynu"));
    OkeyAU = flag(rs, QStringLiteral("okeyau"));
    return true;
}

// Goes through Load, so the billing date and the cash basis flags are read anew along with the
// rest. False when nothing is loaded or the row is gone, with the old values kept.
bool clsAdmission::Refresh()
{
    return !IDNum.isEmpty() && Load(IDNum);
}

// The procedure's arguments are positional, so their order here must stay. Success is the first
// column of its first row; no row counts as false. This object's own fields are not updated, so a
// caller who needs the new DischargeDate has to call Refresh.
bool clsAdmission::DischargePatient(const QString &idNum, const QString &dcrDateText, const QString &resultId,
                                    const QString &dispositionId, const QString &userId, const QString &roomId,
                                    const QString &doctorId)
{
    core::Recordset rs = Db().OpenProc(QStringLiteral("PATIENT_DATA..sp_Adm_DischargePatient"),
                                       {idNum, dcrDateText, resultId, dispositionId, userId, roomId, doctorId});
    return !rs.EOF_() && rs.Fields(0).toBool();
}

// Reads the master alone, without a visit, so there is no admission date at hand and Age keeps its
// former value.
bool AdmissionPatient::Refresh()
{
    if (HospitalNumber.isEmpty())
        return false;
    core::Recordset rs = Db().Open(QStringLiteral("SELECT ") + QString::fromLatin1(kPersonColumns) +
                                       QStringLiteral("FROM patient_data.tbmaster m ") +
                                       QString::fromLatin1(kPersonJoins) + QStringLiteral("WHERE m.hospnum = ?"),
                                   {HospitalNumber});
    if (rs.EOF_())
        return false;
    readPerson(rs, *this);
    return true;
}

bool AdmissionPatient::LoadPatient(const QString &hospitalNumber)
{
    core::Recordset rs = Db().Open(QStringLiteral("SELECT ") + QString::fromLatin1(kPersonColumns) +
                                       QStringLiteral("FROM patient_data.tbmaster m ") +
                                       QString::fromLatin1(kPersonJoins) + QStringLiteral("WHERE m.hospnum = ?"),
                                   {hospitalNumber});
    if (rs.EOF_())
        return false;
    readPerson(rs, *this);
    // Here no visit gives a reference date, so the server's date is used, or this computer's clock
    // while ServerDate is still the zero date.
    Age = AgeAt(BirthDate, core::ServerDate == core::ZeroDate() ? QDateTime::currentDateTime() : core::ServerDate);
    return true;
}

// Both numbers must belong to the same record; an existing visit number with another patient's
// hospital number finds nothing. The arguments may be this object's own fields, as Refresh passes
// them, so they are used only before ReadVisit assigns those fields.
bool clsOutPatient::OpenOutPatient(const QString &idNum, const QString &hospitalNumber)
{
    core::Recordset rs = Db().Open(
        QStringLiteral("SELECT a.idnum, a.hospnum, a.admdate, a.billingdate, a.dcrdate, h.chiefcomplaint, "
                       "h.diagnosis1, d1.doctorid AS dr1, d1.lastname AS dr1last, d1.firstname AS dr1first, "
                       "d1.middlename AS dr1middle, d3.doctorid AS dr3, d3.lastname AS dr3last, "
                       "d3.firstname AS dr3first, d3.middlename AS dr3middle, a.accountnum, c.company, ") +
            QString::fromLatin1(kPersonColumns) +
            QStringLiteral("FROM patient_data.tboutpatient a "
                           "LEFT JOIN patient_data.tbmaster m ON m.hospnum = a.hospnum ") +
            QString::fromLatin1(kPersonJoins) +
            QStringLiteral("LEFT JOIN build_file.tbcodoctor d1 ON d1.doctorid = a.attendingdr1 "
                           "LEFT JOIN build_file.tbcodoctor d3 ON d3.doctorid = a.attendingdr3 "
                           "LEFT JOIN build_file.tbcocompany c ON c.accountnum = a.accountnum "
                           "LEFT JOIN patient_data.tboutpatienthistory h ON h.idnum = a.idnum "
                           "WHERE a.idnum = ? AND a.hospnum = ?"),
        {idNum, hospitalNumber});
    if (rs.EOF_())
        return false;
    ReadVisit(rs);
    readPerson(rs, Patient);
    // Needs the admission date from ReadVisit and the birth date from readPerson.
    Patient.Age = AgeAt(Patient.BirthDate, AdmissionDate);
    Doctor1 = doctor(rs, QStringLiteral("dr1"));
    Doctor3 = doctor(rs, QStringLiteral("dr3"));
    Account.AccountNumber = rs.text(QStringLiteral("accountnum"));
    Account.Company = rs.text(QStringLiteral("company"));
    OPDHistory.ChiefComplaint = rs.text(QStringLiteral("chiefcomplaint"));
    // The history row gives the diagnosis as text only, so its code is left empty.
    OPDHistory.Diagnosis1 = {QString(), rs.text(QStringLiteral("diagnosis1"))};
    return true;
}

bool clsOutPatient::Refresh()
{
    return !IDNum.isEmpty() && OpenOutPatient(IDNum, HospitalNumber);
}

namespace {
// The loaded admission as the shared checks see it.
class SharedAdmission : public core::PatientAdmission {
public:
    // Keeps a reference, not a copy, so the checks see whatever admission the component holds at
    // that moment. The component must outlive it.
    explicit SharedAdmission(clsAdmission &a) : m_a(a) {}
    // The interface returns nothing here, so a row that is gone shows only in that BillingDate and
    // AdmissionNumber keep the values last read.
    void Refresh() override { m_a.Refresh(); }
    QDateTime BillingDate() const override { return m_a.BillingDate; }
    QString AdmissionNumber() const override { return m_a.IDNum; }

private:
    clsAdmission &m_a;
};
} // namespace

clsPatientSearch::clsPatientSearch() = default;

clsPatientSearch::~clsPatientSearch()
{
    // The provider holds a bare pointer to m_shared, so it must be withdrawn before that member is
    // destroyed. The comparison leaves a provider alone that another component has registered
    // since.
    if (m_shared && core::CurrentAdmission() == m_shared.get())
        core::SetPatientAdmissionProvider({});
}

bool clsPatientSearch::InitConnection(core::Connection &connection, QString &serverName)
{
    serverName = connection.ServerName();
    // The adapter is made once and reused on later calls, so pointers already given out stay
    // valid. It refers to m_admission, which ValidateAdmission overwrites in place and never
    // moves.
    if (!m_shared)
        m_shared = std::make_unique<SharedAdmission>(m_admission);
    core::PatientAdmission *shared = m_shared.get();
    // Registered even when the connection is not open; the return value alone tells the caller
    // about that.
    core::SetPatientAdmissionProvider([shared] { return shared; });
    return connection.isOpen();
}

bool clsPatientSearch::ValidatePatient(const QString &hospitalNumber)
{
    // Loaded into a separate object, so a miss or a database error part way leaves the current
    // patient whole.
    clsPatientMaster found;
    if (!found.Load(hospitalNumber))
        return false;
    m_master = found;
    return true;
}

bool clsPatientSearch::ValidatePatient(QString &lastName, QString &firstName, QString &middleName)
{
    // With only the first field filled, its text is tried as a hospital number before it is taken
    // as a last name. If no patient has that number, the search by name follows.
    if (firstName.trimmed().isEmpty() && middleName.trimmed().isEmpty() && ValidatePatient(lastName))
        return true;
    // Two rows are enough to tell a single match from several, so no more are fetched. Letter case
    // and outer blanks are ignored on both sides.
    core::Recordset rs = Db().Open(
        QStringLiteral("SELECT hospnum FROM patient_data.tbmaster "
                       "WHERE upper(trim(lastname)) = upper(trim(?)) AND upper(trim(firstname)) = upper(trim(?)) "
                       "AND upper(trim(middlename)) = upper(trim(?)) ORDER BY hospnum LIMIT 2"),
        {lastName, firstName, middleName});
    // Two patients of one name (twins, "BABY BOY ..."): never guess which.
    if (rs.RecordCount() != 1)
        return false;
    // The name search fetched only the number; the full record is loaded by it, through the same
    // path as a typed one.
    return ValidatePatient(rs.text(QStringLiteral("hospnum")));
}

namespace {
// A static inside the function exists from its first use on, so a chooser can be set at any time.
// One chooser serves all instances of the component.
clsPatientSearch::RoomChooser &roomChooser()
{
    static clsPatientSearch::RoomChooser c;
    return c;
}

// The nurse's pick of a room, or empty.
QString pickRoom()
{
    // Without a chooser set, the modal dialog asks, placed over the active window; closing it
    // without accepting gives an empty id.
    if (!roomChooser()) {
        frmRoomSearch dialog(Db(), QApplication::activeWindow());
        return dialog.exec() == QDialog::Accepted ? dialog.SelectedRoom() : QString();
    }
    // An empty beginning sets no limit, so the chooser is offered the rooms that
    // RoomsBeginningWith returns for it, in the same order.
    core::Recordset rs = RoomsBeginningWith(Db(), QString());
    QStringList choices;
    for (; !rs.EOF_(); rs.MoveNext())
        choices << rs.text(QStringLiteral("roomid")) + QStringLiteral(" - ") + rs.text(QStringLiteral("station")) +
                       QStringLiteral(" - ") + rs.Fields(QStringLiteral("rate")).toMoneyOr().toString();
    const int chosen = roomChooser()(choices);
    // The answer is an index into the texts, which stand one for one with the rows. Anything
    // outside 0 to count minus one, such as -1, means no pick.
    if (chosen < 0 || chosen >= rs.RecordCount())
        return QString();
    // The loop above ran to the end, so the recordset has to be positioned again before a field
    // can be read.
    rs.Move(chosen);
    return rs.text(QStringLiteral("roomid"));
}
} // namespace

void clsPatientSearch::SetRoomChooser(RoomChooser chooser)
{
    // Assigning an empty function brings the dialog back.
    roomChooser() = std::move(chooser);
}

// A given id and a picked one take the same lookup, so rate and station always come from one
// query. On false, Room() keeps the room found before.
bool clsPatientSearch::ValidateRoom(const QString &roomId)
{
    QString id = core::TrimBlanks(roomId);
    // An id of blanks counts as empty and opens the pick, so this call can wait for the user.
    if (id.isEmpty()) {
        id = pickRoom();
        if (id.isEmpty())
            return false;
    }
    core::Recordset rs = Db().Open(
        QStringLiteral("SELECT r.roomid::text AS roomid, coalesce(r.rate, rc.rate) AS rate, r.stationid::text AS stationid, "
                       "s.description AS station FROM build_file.tbcoroom r "
                       "LEFT JOIN build_file.tbcoroomclass rc ON rc.roomclassid = r.roomclassid "
                       "LEFT JOIN build_file.tbcostation s ON s.stationid = r.stationid WHERE r.roomid = ?"),
        {id});
    if (rs.EOF_())
        return false;
    // Taken from the row rather than from the argument, so the id has its stored spelling. The
    // rate is the room's own or, failing that, its class's.
    m_room.RoomID = rs.text(QStringLiteral("roomid"));
    m_room.RoomRate = rs.Fields(QStringLiteral("rate")).toMoneyOr();
    m_room.Station = {rs.text(QStringLiteral("stationid")), rs.text(QStringLiteral("station"))};
    return true;
}

bool clsPatientSearch::ValidateAdmission(const QString &idNum)
{
    // A fresh object is filled first, so no field of the former admission can remain in the new
    // one.
    clsAdmission found;
    if (!found.Load(idNum))
        return false;
    // Assigned into the same member, so references from Admission() and the shared adapter now see
    // the new admission.
    m_admission = found;
    return true;
}

} // namespace components
