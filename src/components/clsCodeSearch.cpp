/*
 * Turns a typed text into one row of a master and copies that row into the record of its kind.
 * SearchListing trims the text and sends it to the doctor, company, diet or table-driven search.
 * Each tries the text as a code first, then as the beginning of a code or name (a last name for
 * doctors), and lets the chooser settle which match is meant. A record is written only after a row
 * is settled, so a failed or cancelled search leaves the previous one standing. The position in
 * kMasters also numbers m_records.
 */
#include "components/clsCodeSearch.h"

#include "components/SharedConnection.h"
#include "core/Database.h"
#include "core/Trim.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QVBoxLayout>

#include <iterator>

namespace components {

namespace {

// One chooser serves every clsCodeSearch object. Being a local static, it is built on first use;
// while it is empty, choose() shows the built-in pick list.
clsCodeSearch::Chooser &chooser()
{
    static clsCodeSearch::Chooser c;
    return c;
}

// Answers the row's position in choices, or -1 when the dialog was cancelled. The dialog lives on
// the stack and owns its child widgets, so they go with it on return.
int pickFromList(const QString &title, const QStringList &choices)
{
    QDialog dialog;
    dialog.setObjectName(QStringLiteral("frmCodeSearch"));
    dialog.setWindowTitle(title);
    auto *list = new QListWidget(&dialog);
    list->setObjectName(QStringLiteral("lstResults"));
    list->addItems(choices);
    // With the first row current from the start, OK without a click on the list answers 0.
    list->setCurrentRow(0);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    QObject::connect(list, &QListWidget::itemDoubleClicked, &dialog, &QDialog::accept);
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(list);
    layout->addWidget(buttons);
    if (dialog.exec() != QDialog::Accepted)
        return -1;
    return list->currentRow();
}

// The installed chooser receives only the choices; the title is used by the built-in dialog alone.
int choose(const QString &title, const QStringList &choices)
{
    return chooser() ? chooser()(choices) : pickFromList(title, choices);
}

// Offers the rows as "code - name" and leaves the one chosen current; false
// when there is none or the pick was cancelled.
bool chooseRow(core::Recordset &rs, const QString &title, const QString &codeColumn, const QString &nameColumn)
{
    if (rs.RecordCount() == 0)
        return false;
    QStringList choices;
    for (rs.MoveFirst(); !rs.EOF_(); rs.MoveNext())
        choices << core::TrimBlanks(rs.text(codeColumn)) + QStringLiteral(" - ") + core::TrimBlanks(rs.text(nameColumn));
    // One text is added per row, so an index into choices is also a row number counted from 0.
    const int chosen = choose(title, choices);
    // An installed chooser may answer any number, so the upper bound is tested as well as the -1
    // of a cancelled pick.
    if (chosen < 0 || chosen >= rs.RecordCount())
        return false;
    rs.Move(chosen);
    return true;
}

// The exam and other-revenue masters. Each statement gives the master's rows
// under the same column names, so one search serves every kind; the typed
// text only ever goes in as a bound value.
struct MasterKind {
    qint16 kind;
    const char *title;      // the pick list's caption
    const char *nameField;  // what the callers call the name
    int rates;              // RateA onwards
    bool bySection;         // searched within OtherSectionID
    const char *rows;       // resultcode, name, labsectionid, status, othersectionid, ratea .. ratei, fixrate
    bool frequency = false; // the rows also carry a frequency (doses a day)
};

// Each statement must yield all the shared column names, because the outer statements and
// searchMaster read them by name. A master without a column supplies a typed NULL in its place,
// and the dosages supply a constant status 'A' so that the active-row filter lets them through. A
// new kind needs a row here and a value in the Kind enumeration.
const MasterKind kMasters[] = {
    {clsCodeSearch::CTExam, "CT Scan Exams", "CTExam", 8, false,
     "SELECT ctexamid AS resultcode, description AS name, NULL::text AS labsectionid, status, "
     "NULL::text AS othersectionid, ratea, rateb, ratec, rated, ratee, ratef, rateg, rateh, NULL::numeric AS ratei, NULL::text AS fixrate "
     "FROM build_file.tbcoctexam"},
    {clsCodeSearch::Dosage, "Dosages", "Dosage", 0, false,
     "SELECT dosageid AS resultcode, description AS name, NULL::text AS labsectionid, 'A'::text AS status, "
     "NULL::text AS othersectionid, NULL::numeric AS ratea, NULL::numeric AS rateb, NULL::numeric AS ratec, "
     "NULL::numeric AS rated, NULL::numeric AS ratee, NULL::numeric AS ratef, NULL::numeric AS rateg, "
     "NULL::numeric AS rateh, NULL::numeric AS ratei, NULL::text AS fixrate, frequency FROM inventory.tbinvdosage",
     true},
    {clsCodeSearch::HSExam, "Heart Station Exams", "HSExam", 8, false,
     "SELECT hsexamid AS resultcode, description AS name, NULL::text AS labsectionid, status, "
     "NULL::text AS othersectionid, ratea, rateb, ratec, rated, ratee, ratef, rateg, rateh, NULL::numeric AS ratei, "
     "coalesce(fixrate, 'Y')::text AS fixrate FROM build_file.tbcohsexam"},
    {clsCodeSearch::LabExam, "Laboratory Exams", "LabExam", 8, false,
     "SELECT labexamid AS resultcode, description AS name, labsectionid::text AS labsectionid, status, "
     "NULL::text AS othersectionid, ratea, rateb, ratec, rated, ratee, ratef, rateg, rateh, NULL::numeric AS ratei, NULL::text AS fixrate "
     "FROM build_file.tbcolabexam"},
    {clsCodeSearch::NuclearExam, "Nuclear Medicine Exams", "NuclearExam", 8, false,
     "SELECT nuclearexamid AS resultcode, description AS name, NULL::text AS labsectionid, status, "
     "NULL::text AS othersectionid, ratea, rateb, ratec, rated, ratee, ratef, rateg, rateh, NULL::numeric AS ratei, NULL::text AS fixrate "
     "FROM build_file.tbconuclearexam"},
    {clsCodeSearch::OtherRevenue, "Other Revenues", "OtherRevenue", 9, true,
     "SELECT otherrevenueid AS resultcode, description AS name, NULL::text AS labsectionid, status, "
     "othersectionid, ratea, rateb, ratec, rated, ratee, ratef, rateg, rateh, ratei, coalesce(fixrate, 'Y')::text AS fixrate "
     "FROM build_file.tbcootherrevenue"},
    {clsCodeSearch::PTExam, "Physical Therapy Exams", "PTExam", 8, false,
     "SELECT ptexamid AS resultcode, description AS name, NULL::text AS labsectionid, status, "
     "NULL::text AS othersectionid, ratea, rateb, ratec, rated, ratee, ratef, rateg, rateh, NULL::numeric AS ratei, NULL::text AS fixrate "
     "FROM build_file.tbcoptexam"},
    {clsCodeSearch::RTSExam, "Pulmonary Exams", "RTSExam", 8, false,
     "SELECT rtsexamid AS resultcode, description AS name, NULL::text AS labsectionid, status, "
     "NULL::text AS othersectionid, ratea, rateb, ratec, rated, ratee, ratef, rateg, rateh, NULL::numeric AS ratei, NULL::text AS fixrate "
     "FROM build_file.tbcortsexam"},
    {clsCodeSearch::UltrasoundExam, "Ultrasound Exams", "UltraExam", 8, false,
     "SELECT ultraexamid AS resultcode, description AS name, NULL::text AS labsectionid, status, "
     "NULL::text AS othersectionid, ratea, rateb, ratec, rated, ratee, ratef, rateg, rateh, NULL::numeric AS ratei, NULL::text AS fixrate "
     "FROM build_file.tbcoultraexam"},
    {clsCodeSearch::XrayExam, "X-Ray Exams", "XrayExam", 8, false,
     "SELECT xrayexamid AS resultcode, description AS name, NULL::text AS labsectionid, status, "
     "NULL::text AS othersectionid, ratea, rateb, ratec, rated, ratee, ratef, rateg, rateh, NULL::numeric AS ratei, NULL::text AS fixrate "
     "FROM build_file.tbcoxrayexam"},
};

// The answer indexes both kMasters and m_records. It is -1 for Doctor, Company and Diet, which
// have searches of their own, and for an unknown kind.
int masterIndex(qint16 kind)
{
    for (int i = 0; i < int(std::size(kMasters)); ++i) {
        if (kMasters[i].kind == kind)
            return i;
    }
    return -1;
}

// Adds one placeholder at the end of the conditions, so the section must be the last value bound.
QString sectionFilter(const MasterKind &m)
{
    return m.bySection ? QStringLiteral(" AND m.othersectionid = ?") : QString();
}

// Expects the text, then the section for a kind with bySection set. The master's rows are wrapped
// as m so that the filter can use the common column names whatever the table calls them.
QString exactStatement(const MasterKind &m)
{
    return QStringLiteral("SELECT * FROM (%1) m WHERE m.status = 'A' AND m.resultcode = ?%2")
        .arg(QLatin1String(m.rows), sectionFilter(m));
}

// Expects the text twice, once for the code and once for the name, then the section if there is
// one. The brackets around the OR keep the status and section conditions in force for both halves;
// without them a name match could bring in inactive rows.
QString prefixStatement(const MasterKind &m)
{
    return QStringLiteral("SELECT * FROM (%1) m WHERE m.status = 'A' "
                          "AND (lower(m.resultcode::text) COLLATE \"C\" LIKE public.like_prefix(?) "
                          "OR lower(m.name) COLLATE \"C\" LIKE public.like_prefix(?))%2 "
                          "ORDER BY m.name, m.resultcode")
        .arg(QLatin1String(m.rows), sectionFilter(m));
}

// In letter order, because the position here becomes the position in Rates that MasterRecord::Rate
// works out from the letter. A kind's rates count may not exceed these nine.
const char *const kRateColumns[] = {"ratea", "rateb", "ratec", "rated", "ratee", "ratef", "rateg", "rateh", "ratei"};

} // namespace

// The letter's distance from 'A' is the index: "C" gives 67 - 65 = 2, the third rate. "I" gives 8,
// which only a record with nine rates can answer. A small letter falls outside the range and gives
// an empty text, so callers pass capitals.
QString MasterRecord::Rate(const QString &letter) const
{
    if (letter.size() != 1)
        return QString();
    const int index = letter.at(0).unicode() - 'A';
    return index >= 0 && index < Rates.size() ? Rates.at(index) : QString();
}

// Names are compared without regard to case. NameField differs by kind, so "XrayExam" answers the
// name in the X-ray record and an empty text in the others.
QString MasterRecord::Field(const QString &name) const
{
    if (name.compare(QLatin1String("ResultCode"), Qt::CaseInsensitive) == 0)
        return ResultCode;
    if (name.compare(NameField, Qt::CaseInsensitive) == 0)
        return Name;
    // Answered for the laboratory record only; any other kind falls through to the empty text at
    // the end.
    if (NameField == QLatin1String("LabExam") && name.compare(QLatin1String("LabSectionID"), Qt::CaseInsensitive) == 0)
        return LabSectionID;
    if (name.compare(QLatin1String("Frequency"), Qt::CaseInsensitive) == 0)
        return Frequency;
    if (name.compare(QLatin1String("FixRate"), Qt::CaseInsensitive) == 0)
        return FixRate;
    // "RateC" or "ratec" is cut to its last letter and raised to "C", the form Rate expects.
    if (name.size() == 5 && name.startsWith(QLatin1String("Rate"), Qt::CaseInsensitive))
        return Rate(name.right(1).toUpper());
    return QString();
}

// Builds one record per row of kMasters, in its order, which lets masterIndex address both.
// NameField is set here and nowhere else, so later clearing must leave it alone.
clsCodeSearch::clsCodeSearch()
{
    for (const MasterKind &m : kMasters) {
        MasterRecord r;
        r.NameField = QLatin1String(m.nameField);
        m_records.push_back(r);
    }
}

// The vector does not grow after the constructor, so the pointer stays good for the object's life
// while its contents change with each search. The named accessors in the header dereference it
// untested, so each of their kinds must have its row in kMasters.
const MasterRecord *clsCodeSearch::Record(qint16 kind) const
{
    const int i = masterIndex(kind);
    return i < 0 ? nullptr : &m_records[size_t(i)];
}

// Replaces the chooser for all objects at once; an empty function brings the built-in pick list
// back.
void clsCodeSearch::SetChooser(Chooser c)
{
    chooser() = std::move(c);
}

void clsCodeSearch::Initialize_Classes()
{
    m_doctor = {};
    m_company = {};
    m_diet = {};
    // The records are emptied in place rather than replaced, which keeps NameField and any
    // reference a caller holds.
    for (MasterRecord &r : m_records) {
        r.ResultCode.clear();
        r.Name.clear();
        r.LabSectionID.clear();
        r.Rates.clear();
        r.Frequency.clear();
    }
    m_initialized = true;
}

// A connection handed to this object comes first, then the signed-on user's, then the one
// core::Db() gives. It is looked up again for each search, so a later sign-on takes effect.
core::Connection &clsCodeSearch::connection() const
{
    if (Connection)
        return *Connection;
    if (core::Connection *shared = SharedConnection())
        return *shared;
    return core::Db();
}

// The text is trimmed once here, for all the searches. A kind with no search answers False before
// any query runs, and this test also guards searchMaster, which takes its index unchecked.
bool clsCodeSearch::SearchListing(const QString &searchText, qint16 kind)
{
    const QString text = core::TrimBlanks(searchText);
    if (kind == Doctor)
        return searchDoctor(text);
    if (kind == Company)
        return searchCompany(text);
    if (kind == Diet)
        return searchDiet(text);
    if (masterIndex(kind) < 0)
        return false;
    return searchMaster(text, kind);
}

bool clsCodeSearch::searchDoctor(const QString &text)
{
    core::Connection &db = connection();
    core::Recordset rs;
    // An empty text cannot be a code, so it goes straight to the search by last name.
    if (!text.isEmpty())
        rs = db.Open(QStringLiteral("SELECT doctorid, lastname, firstname, middlename FROM build_file.tbcodoctor "
                                    "WHERE doctorid = ?"),
                     {text});
    if (rs.RecordCount() == 0) {
        // The list stops at 200 doctors in name order; one further down is reached by typing more
        // of the last name.
        rs = db.Open(QStringLiteral("SELECT doctorid, lastname, firstname, middlename FROM build_file.tbcodoctor "
                                    "WHERE lower(lastname) COLLATE \"C\" LIKE public.like_prefix(?) "
                                    "ORDER BY lastname, firstname, doctorid LIMIT 200"),
                     {text});
    }
    if (rs.RecordCount() == 0)
        return false;
    int chosen = 0;
    // A single row is taken unasked, with chosen left at 0.
    if (rs.RecordCount() > 1) {
        QStringList choices;
        for (; !rs.EOF_(); rs.MoveNext())
            choices << rs.text(QStringLiteral("doctorid")) + QStringLiteral(" - ") +
                           core::TrimBlanks(rs.text(QStringLiteral("lastname"))) + QStringLiteral(", ") +
                           core::TrimBlanks(rs.text(QStringLiteral("firstname")));
        chosen = choose(QStringLiteral("Doctors"), choices);
        if (chosen < 0 || chosen >= rs.RecordCount())
            return false;
    }
    // Building the choices ran the rows to their end, so the walk starts over: a choice of 2 takes
    // two steps and stops on the third row.
    rs.MoveFirst();
    for (int i = 0; i < chosen; ++i)
        rs.MoveNext();
    m_doctor.ResultCode = rs.text(QStringLiteral("doctorid"));
    m_doctor.Lastname = rs.text(QStringLiteral("lastname"));
    m_doctor.FirstName = rs.text(QStringLiteral("firstname"));
    m_doctor.MiddleName = rs.text(QStringLiteral("middlename"));
    return true;
}

namespace {
// The rule of the small masters: a text that is one code is taken at once;
// otherwise the rows whose code or name begins with it are offered, and the
// one chosen is left current. rows selects from the master; code and name
// are its columns.
bool findOrChoose(core::Connection &db, core::Recordset &rs, const QString &rows, const QString &code,
                  const QString &name, const QString &text, const QString &title)
{
    if (!text.isEmpty())
        rs = db.Open(rows + QStringLiteral(" WHERE %1 = ?").arg(code), {text});
    // Any count but one goes on to the list, and a single row found there is still offered, unlike
    // in the doctor search.
    if (rs.RecordCount() == 1)
        return true;
    // The column names are written into the statement, so they must be fixed names from the code;
    // the typed text is bound, once for each LIKE. The condition is appended to rows, which
    // therefore must not have a WHERE of its own.
    rs = db.Open(rows + QStringLiteral(" WHERE lower(%1::text) COLLATE \"C\" LIKE public.like_prefix(?) "
                                       "OR lower(%2) COLLATE \"C\" LIKE public.like_prefix(?) ORDER BY %2, %1")
                            .arg(code, name),
                 {text, text});
    return chooseRow(rs, title, code, name);
}
} // namespace

// Account numbers are cast to text in the select list, so the pick list and the record both get
// them as text.
bool clsCodeSearch::searchCompany(const QString &text)
{
    core::Recordset rs;
    if (!findOrChoose(connection(), rs,
                      QStringLiteral("SELECT accountnum::text AS accountnum, company FROM build_file.tbcocompany"),
                      QStringLiteral("accountnum"), QStringLiteral("company"), text, QStringLiteral("Companies")))
        return false;
    m_company.AccountNumber = rs.text(QStringLiteral("accountnum"));
    m_company.CompanyName = rs.text(QStringLiteral("company"));
    return true;
}

// The remarks are not shown in the pick list but are copied with the chosen diet.
bool clsCodeSearch::searchDiet(const QString &text)
{
    core::Recordset rs;
    if (!findOrChoose(connection(), rs, QStringLiteral("SELECT dietid, diet, remarks FROM build_file.tbcodiet"),
                      QStringLiteral("dietid"), QStringLiteral("diet"), text, QStringLiteral("Diets")))
        return false;
    m_diet.ResultCode = rs.text(QStringLiteral("dietid"));
    m_diet.Diet = rs.text(QStringLiteral("diet"));
    m_diet.Remarks = rs.text(QStringLiteral("remarks"));
    return true;
}

// The kind must be one of kMasters, which SearchListing has checked. The statements and the record
// are both chosen by the same index.
bool clsCodeSearch::searchMaster(const QString &text, qint16 kind)
{
    const int index = masterIndex(kind);
    const MasterKind &master = kMasters[index];
    const QString section = core::TrimBlanks(OtherSectionID);
    core::Connection &db = connection();
    // The values must follow the order of the placeholders: the text first, and the section last
    // where the kind has one.
    QVariantList exact{text};
    if (master.bySection)
        exact << section;
    core::Recordset rs = db.Open(exactStatement(master), exact);
    // Only a single exact match skips the list. Otherwise the rows are replaced by the prefix
    // matches, and even a lone one is offered for confirmation.
    if (rs.RecordCount() != 1) {
        QVariantList prefix{text, text};
        if (master.bySection)
            prefix << section;
        rs = db.Open(prefixStatement(master), prefix);
        if (!chooseRow(rs, QLatin1String(master.title), QStringLiteral("resultcode"), QStringLiteral("name")))
            return false;
    }
    MasterRecord &record = m_records[size_t(index)];
    record.ResultCode = rs.text(QStringLiteral("resultcode"));
    record.Name = rs.text(QStringLiteral("name"));
    record.LabSectionID = rs.text(QStringLiteral("labsectionid"));
    record.Rates.clear();
    // A missing price is kept as an empty text to hold its place: with no RateB, RateC must still
    // stand at index 2. The kind's count decides how many are read, so dosages leave the list
    // empty.
    for (int i = 0; i < master.rates; ++i) {
        const core::Field rate = rs.Fields(QLatin1String(kRateColumns[i]));
        record.Rates << (rate.isNull() ? QString() : rate.toMoney().toPlainString());
    }
    record.FixRate = rs.text(QStringLiteral("fixrate"));
    // Only the dosage statement has a frequency column, so the flag is tested before the column is
    // read; other kinds get an empty text.
    record.Frequency = master.frequency ? rs.Fields(QStringLiteral("frequency")).toMoney().toPlainString() : QString();
    return true;
}

} // namespace components
