/*
 * Reads the three rows that make up a patient profile and writes them back together. Allergies
 * belong to the hospital number, the history to the admission, and the nurse profile to both.
 * Numbers are trimmed before the queries, and each read returns nothing when no row exists, which
 * a caller can tell from a row of empty texts.
 */
#include "nursing/profiledata.h"

#include "core/Database.h"

using core::Db;

namespace nursing::profiledata {

namespace {

// Column numbers start at 1 and list positions at 0: prefix "ph" with count 4 reads ph1 to ph4
// into positions 0 to 3.
QStringList texts(const core::Recordset &r, const char *prefix, int count)
{
    QStringList out;
    for (int i = 1; i <= count; ++i)
        out << r.text(QString::fromLatin1(prefix) + QString::number(i));
    return out;
}

} // namespace

std::optional<Allergies> ReadAllergies(const QString &hospNum)
{
    const core::Recordset r =
        Db().Open(QStringLiteral("SELECT allergyid1, allergyid2, allergyid3, allergyid4, allergyid5, others "
                                 "FROM patient_data.tbmasterallergies WHERE hospnum = ?"),
                  {hospNum.trimmed()});
    if (r.RecordCount() == 0)
        return std::nullopt;
    return Allergies{texts(r, "allergyid", 5), r.text(QStringLiteral("others"))};
}

std::optional<Profile> ReadProfile(const QString &hospNum, const QString &idNum)
{
    const core::Recordset r = Db().Open(
        QStringLiteral("SELECT * FROM station.tbnurseprofile WHERE hospnum = ? AND idnum = ?"),
        {hospNum.trimmed(), idNum.trimmed()});
    if (r.RecordCount() == 0)
        return std::nullopt;
    Profile p;
    p.ph = texts(r, "ph", 4);
    p.fh = texts(r, "fh", 4);
    p.psh = texts(r, "psh", 3);
    p.briefHistory = r.text(QStringLiteral("briefhistory"));
    p.others = r.text(QStringLiteral("others"));
    // Position alone tells the regions apart: regions[0] is peskin and regions[9] is peothers.
    // Changing this order changes the meaning of the list for its readers.
    for (const char *c : {"peskin", "peheadneck", "pethorax", "peabdomen", "peextremeties", "pelympnodes",
                          "pegenitalia", "perectal", "peneurological", "peothers"})
        p.regions << r.text(QString::fromLatin1(c));
    return p;
}

std::optional<History> ReadHistory(const QString &idNum)
{
    const core::Recordset r = Db().Open(QStringLiteral("SELECT briefhistory, physicalexamination "
                                                       "FROM patient_data.tbpatienthistory WHERE idnum = ?"),
                                        {idNum.trimmed()});
    if (r.RecordCount() == 0)
        return std::nullopt;
    return History{r.text(QStringLiteral("briefhistory")), r.text(QStringLiteral("physicalexamination"))};
}

void Save(const SaveSet &s)
{
    // An error in any of the writes leaves before commit, so none of them is kept. The two
    // argument lists go on as the caller built them, unchecked.
    core::Transaction t(Db());
    Db().ExecProc(QStringLiteral("STATION..Nurse_Save_Allergy"), s.allergyArgs);
    Db().ExecProc(QStringLiteral("STATION..Nurse_Save_Profile"), s.profileArgs);
    // An existing row gets all four texts replaced, even by empty ones. The caller therefore has
    // to supply the diagnosis and complaint too, which ReadHistory does not return.
    if (s.writeHistory) {
        // An admission without a history row is normal: the save creates it.
        Db().Execute(QStringLiteral("INSERT INTO patient_data.tbpatienthistory AS h (idnum, admittingdiagnosis, "
                                    "chiefcomplaint, briefhistory, physicalexamination) VALUES (?, ?, ?, ?, ?) "
                                    "ON CONFLICT (idnum) DO UPDATE SET admittingdiagnosis = excluded.admittingdiagnosis, "
                                    "chiefcomplaint = excluded.chiefcomplaint, briefhistory = excluded.briefhistory, "
                                    "physicalexamination = excluded.physicalexamination"),
                     {s.idNum.trimmed(), s.admDiagnosis.trimmed(), s.chiefComplaint.trimmed(),
                      s.briefHistory.trimmed(), s.physicalExamination.trimmed()});
    }
    t.commit();
}

} // namespace nursing::profiledata
