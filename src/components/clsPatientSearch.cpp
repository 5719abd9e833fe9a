#include "components/clsPatientSearch.h"

#include "core/Globals.h"

namespace components {

using core::Db;

namespace {
QDateTime dateOrZero(const core::Field &f)
{
    return f.isNull() ? core::ZeroDate() : f.toDateTime();
}

QDateTime dateOrUnset(const core::Field &f)
{
    return f.isNull() ? QDateTime() : f.toDateTime();
}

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

bool clsPatientMaster::Refresh()
{
    return !HospitalNumber.isEmpty() && Load(HospitalNumber);
}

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

bool clsAdmission::Load(const QString &idNum)
{
    const bool outPatient = isOutPatientNumber(idNum);
    const QString sql = outPatient
        ? QStringLiteral(
              "SELECT a.idnum, a.hospnum, a.admdate, a.billingdate, a.dcrdate, NULL::text AS roomid, "
              "NULL::text AS roomclassid, NULL::numeric AS roomrate, a.accountnum, c.company, "
              "h.admittingdiagnosis, h.chiefcomplaint "
              "FROM patient_data.tboutpatient a "
              "LEFT JOIN build_file.tbcocompany c ON c.accountnum = a.accountnum "
              "LEFT JOIN patient_data.tboutpatienthistory h ON h.idnum = a.idnum WHERE a.idnum = ?")
        : QStringLiteral(
              "SELECT a.idnum, a.hospnum, a.admdate, a.billingdate, a.dcrdate, a.roomid, r.roomclassid, "
              "coalesce(r.rate, rc.rate) AS roomrate, a.accountnum, c.company, "
              "h.admittingdiagnosis, h.chiefcomplaint "
              "FROM patient_data.tbpatient a "
              "LEFT JOIN build_file.tbcoroom r ON r.roomid = a.roomid "
              "LEFT JOIN build_file.tbcoroomclass rc ON rc.roomclassid = r.roomclassid "
              "LEFT JOIN build_file.tbcocompany c ON c.accountnum = a.accountnum "
              "LEFT JOIN patient_data.tbpatienthistory h ON h.idnum = a.idnum WHERE a.idnum = ?");
    core::Recordset rs = Db().Open(sql, {idNum});
    if (rs.EOF_())
        return false;
    ReadVisit(rs);
    Room.RoomID = rs.text(QStringLiteral("roomid"));
    Room.RoomClassID = rs.text(QStringLiteral("roomclassid"));
    Room.RoomRate = rs.Fields(QStringLiteral("roomrate")).toMoneyOr();
    Account.AccountNumber = rs.text(QStringLiteral("accountnum"));
    Account.Company = rs.text(QStringLiteral("company"));
    History.admittingdiagnosis = rs.text(QStringLiteral("admittingdiagnosis"));
    History.ChiefComplaint = rs.text(QStringLiteral("chiefcomplaint"));
    return true;
}

bool clsAdmission::Refresh()
{
    return !IDNum.isEmpty() && Load(IDNum);
}

bool clsOutPatient::OpenOutPatient(const QString &idNum, const QString &hospitalNumber)
{
    core::Recordset rs = Db().Open(QStringLiteral("SELECT idnum, hospnum, admdate, billingdate, dcrdate "
                                                  "FROM patient_data.tboutpatient WHERE idnum = ? AND hospnum = ?"),
                                   {idNum, hospitalNumber});
    if (rs.EOF_())
        return false;
    ReadVisit(rs);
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
    explicit SharedAdmission(clsAdmission &a) : m_a(a) {}
    void Refresh() override { m_a.Refresh(); }
    QDateTime BillingDate() const override { return m_a.BillingDate; }

private:
    clsAdmission &m_a;
};
} // namespace

clsPatientSearch::clsPatientSearch() = default;

clsPatientSearch::~clsPatientSearch()
{
    if (m_shared && core::CurrentAdmission() == m_shared.get())
        core::SetPatientAdmissionProvider({});
}

bool clsPatientSearch::InitConnection(core::Connection &connection, QString &serverName)
{
    serverName = connection.ServerName();
    if (!m_shared)
        m_shared = std::make_unique<SharedAdmission>(m_admission);
    core::PatientAdmission *shared = m_shared.get();
    core::SetPatientAdmissionProvider([shared] { return shared; });
    return connection.isOpen();
}

bool clsPatientSearch::ValidatePatient(const QString &hospitalNumber)
{
    clsPatientMaster found;
    if (!found.Load(hospitalNumber))
        return false;
    m_master = found;
    return true;
}

bool clsPatientSearch::ValidatePatient(QString &lastName, QString &firstName, QString &middleName)
{
    if (firstName.trimmed().isEmpty() && middleName.trimmed().isEmpty() && ValidatePatient(lastName))
        return true;
    core::Recordset rs = Db().Open(
        QStringLiteral("SELECT hospnum FROM patient_data.tbmaster "
                       "WHERE upper(trim(lastname)) = upper(trim(?)) AND upper(trim(firstname)) = upper(trim(?)) "
                       "AND upper(trim(middlename)) = upper(trim(?)) ORDER BY hospnum LIMIT 2"),
        {lastName, firstName, middleName});
    // Two patients of one name (twins, "BABY BOY ..."): never guess which.
    if (rs.RecordCount() != 1)
        return false;
    return ValidatePatient(rs.text(QStringLiteral("hospnum")));
}

bool clsPatientSearch::ValidateAdmission(const QString &idNum)
{
    clsAdmission found;
    if (!found.Load(idNum))
        return false;
    m_admission = found;
    return true;
}

} // namespace components
