/*
 * Runs SQL over libpq on connections that Qt's QPSQL driver opens, and gives the rows back as
 * Recordsets of typed values. A statement first passes handleForStatement(), which deals with a
 * lost session, then has its placeholders numbered and its values turned into text, and ends in
 * finish(), which either throws DbError or reads the result. Transactions nest through a depth
 * counter and savepoints, and Transaction rolls back what was not committed. The set of lost
 * connections ties these together: finish() marks a connection there, Reopen() clears the mark,
 * and commit and rollback look at it before they send anything.
 */
#include "core/Database.h"
#include "core/ConnectionLoss.h"

#include <QCoreApplication>
#include <QSysInfo>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimeZone>
#include <QTimer>

#include <libpq-fe.h>

#include <cmath>
#include <cstdlib>
#include <set>

namespace core {

namespace {

// Type identifiers of the values the server sends (pg_type oids).
enum : Oid {
    OidBool = 16, OidInt8 = 20, OidInt2 = 21, OidInt4 = 23, OidOid = 26,
    OidFloat4 = 700, OidFloat8 = 701, OidDate = 1082, OidTime = 1083,
    OidTimestamp = 1114, OidTimestampTz = 1184, OidNumeric = 1700, OidVoid = 2278,
};

std::shared_ptr<Connection> g_shared;

// "?" placeholders become "$1", "$2", ...; quoted texts and identifiers are left alone.
QByteArray numberPlaceholders(const QString &statement, int &count)
{
    // Example: a = ? AND b = '?' AND c = ? becomes a = $1 AND b = '?' AND c = $2, with count 2. A
    // doubled quote inside a text closes and reopens it, so the scan stays right. Each question
    // mark outside quotes counts as a placeholder, so an operator written with one cannot be used
    // in a statement.
    QString out;
    out.reserve(statement.size() + 16);
    QChar quote;
    count = 0;
    for (qsizetype i = 0; i < statement.size(); ++i) {
        const QChar c = statement[i];
        if (!quote.isNull()) {
            out += c;
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
            out += c;
        } else if (c == QLatin1Char('?')) {
            out += QLatin1Char('$') + QString::number(++count);
        } else {
            out += c;
        }
    }
    return out.toUtf8();
}

// A value as the server reads a text parameter; nullopt is SQL Null.
std::optional<QByteArray> parameterText(const QVariant &v)
{
    // An invalid QVariant and a typed null both become SQL Null; an empty but non-null text stays
    // an empty text.
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    switch (v.typeId()) {
    case QMetaType::Bool:
        return QByteArray(v.toBool() ? "true" : "false");
    case QMetaType::QDateTime: {
        // Wall-clock time of the hospital, as timestamp columns hold it.
        const QDateTime dt = v.toDateTime();
        // No offset is written, so the value goes out with the clock time it carries and is not
        // converted from another time zone.
        return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toLatin1();
    }
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("yyyy-MM-dd")).toLatin1();
    case QMetaType::QTime:
        return v.toTime().toString(QStringLiteral("HH:mm:ss.zzz")).toLatin1();
    case QMetaType::Double:
        // 17 significant digits are enough for a double to come back from its text unchanged.
        return QByteArray::number(v.toDouble(), 'g', 17);
    default:
        if (v.typeId() == qMetaTypeId<Money>())
            return v.value<Money>().toSqlText().toLatin1();
        return v.toString().toUtf8();
    }
}

QVariant valueFromText(Oid type, const char *text, int length)
{
    // This wraps libpq's own buffer without copying it. The values built below must therefore own
    // their data, because the buffer goes when the result is cleared.
    const QByteArray raw = QByteArray::fromRawData(text, length);
    switch (type) {
    case OidBool:
        return QVariant(raw == "t");
    case OidInt2:
    case OidInt4:
        return QVariant(raw.toInt());
    case OidInt8:
    case OidOid:
        return QVariant(raw.toLongLong());
    case OidFloat4:
    case OidFloat8:
        return QVariant(raw.toDouble());
    case OidNumeric:
        // Kept as text so amounts never go through binary floating point.
        return QVariant(QString::fromLatin1(raw));
    case OidDate:
        return QVariant(QDate::fromString(QString::fromLatin1(raw), Qt::ISODate));
    case OidTime:
        return QVariant(QTime::fromString(QString::fromLatin1(raw), Qt::ISODateWithMs));
    case OidTimestamp: {
        QString s = QString::fromLatin1(raw);
        s.replace(QLatin1Char(' '), QLatin1Char('T'));
        return QVariant(QDateTime::fromString(s, Qt::ISODateWithMs));
    }
    case OidTimestampTz: {
        // The session's time zone is the workstation's, so the local time is what is meant.
        QString s = QString::fromLatin1(raw);
        s.replace(QLatin1Char(' '), QLatin1Char('T'));
        // The server shortens an offset of whole hours to two digits, so "08:30:00+08" gets ":00"
        // and becomes "08:30:00+08:00". In "+05:30" the third character from the end is a colon,
        // and the text is left as it is.
        if (s.size() >= 3 && (s[s.size() - 3] == QLatin1Char('+') || s[s.size() - 3] == QLatin1Char('-')))
            s += QStringLiteral(":00");
        return QVariant(QDateTime::fromString(s, Qt::ISODateWithMs).toLocalTime());
    }
    default:
        return QVariant(QString::fromUtf8(raw));
    }
}

// A null still carries a type, so a caller can tell a null number from a null text. Numeric falls
// to the default and is a null string, matching the text valueFromText() gives for it.
QVariant nullOf(Oid type)
{
    switch (type) {
    case OidBool: return QVariant(QMetaType::fromType<bool>());
    case OidInt2:
    case OidInt4: return QVariant(QMetaType::fromType<int>());
    case OidInt8: return QVariant(QMetaType::fromType<qlonglong>());
    case OidFloat4:
    case OidFloat8: return QVariant(QMetaType::fromType<double>());
    case OidDate: return QVariant(QMetaType::fromType<QDate>());
    case OidTimestamp:
    case OidTimestampTz: return QVariant(QMetaType::fromType<QDateTime>());
    default: return QVariant(QMetaType::fromType<QString>());
    }
}

// Results belong to libpq and must be freed with PQclear; the smart pointer does so also when
// finish() throws.
struct ResultDeleter {
    void operator()(PGresult *r) const { PQclear(r); }
};
using ResultPtr = std::unique_ptr<PGresult, ResultDeleter>;

// The result's own fields come first, since they give the bare message and the SQLSTATE. Without
// them the connection's message is used, less its leading "ERROR:" (six characters), and state
// stays as the caller passed it.
QString errorTextOf(PGresult *r, PGconn *conn, QString *state)
{
    if (r) {
        if (const char *s = PQresultErrorField(r, PG_DIAG_SQLSTATE))
            *state = QString::fromLatin1(s);
        if (const char *m = PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY))
            return QString::fromUtf8(m);
    }
    QString m = QString::fromUtf8(PQerrorMessage(conn)).trimmed();
    if (m.startsWith(QLatin1String("ERROR:")))
        m = m.mid(6).trimmed();
    return m.isEmpty() ? QStringLiteral("The connection to the database is not open.") : m;
}

const QString kMissingItem = QStringLiteral(
    "Item cannot be found in the collection corresponding to the requested name or ordinal.");
const QString kInvalidNull = QStringLiteral("Invalid use of Null");

} // namespace

DbError::DbError(const QString &description, const QString &sqlState)
    : std::runtime_error(description.toStdString()), m_description(description), m_sqlState(sqlState)
{
}

bool IsConnectionLost(const std::exception &error)
{
    // finish() and the refusals inside a transaction use 08006, while a statement refused for want
    // of a new sign-on uses 08003. An exception that is not a DbError never counts as a lost
    // connection.
    const auto *db = dynamic_cast<const DbError *>(&error);
    return db && (db->sqlState() == QLatin1String("08006") || db->sqlState() == QLatin1String("08003"));
}

QString ConnectionLostText()
{
    return QStringLiteral("The connection to the database server was lost.");
}

QString ConnectionLostInSaveText()
{
    return QStringLiteral("The connection to the database server was lost. Nothing of this was saved.");
}

QString ConnectionLostAtCommitText()
{
    return QStringLiteral("The connection to the database server was lost while the changes were being saved. "
                          "Look whether they were saved before saving them again.");
}

QString NotConnectedText()
{
    return QStringLiteral("There is no connection to the database server. Sign on again to go on working.");
}

namespace {
SignOnAgainHandler g_signOnAgain;
// A count and not a flag, so that nested UnattendedWork objects keep the offer off until the last
// of them is gone.
int g_unattended = 0;
// The connections whose server went away.
std::set<const Connection *> g_lost;
// Set when the employee cancelled signing on again, until the event loop turns.
bool g_declinedThisTurn = false;
} // namespace

void SetSignOnAgain(SignOnAgainHandler handler)
{
    g_signOnAgain = std::move(handler);
}

UnattendedWork::UnattendedWork()
{
    ++g_unattended;
}

UnattendedWork::~UnattendedWork()
{
    --g_unattended;
}

// ---------------------------------------------------------------------------

QString Field::text() const
{
    // Null reads as an empty text here, whereas the number, Boolean, money and date conversions
    // below throw "Invalid use of Null".
    if (isNull())
        return QString();
    if (m_value.typeId() == QMetaType::Bool)
        return m_value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    return m_value.toString();
}

int Field::toInt() const
{
    if (isNull())
        throw DbError(kInvalidNull);
    switch (m_value.typeId()) {
    case QMetaType::Bool:
        // True counts as -1, so callers should test for nonzero and not for 1.
        return m_value.toBool() ? -1 : 0;
    case QMetaType::Short:
    case QMetaType::Int:
    case QMetaType::LongLong:
        return int(m_value.toLongLong());
    default:
        break;
    }
    bool ok = false;
    // Numeric columns arrive as text and are converted here; a text that is no number throws
    // instead of giving 0.
    const double d = m_value.toString().trimmed().toDouble(&ok);
    if (!ok)
        throw DbError(QStringLiteral("Type mismatch"));
    // In the default rounding mode a half goes to the even neighbour: "2.5" gives 2 and "3.5"
    // gives 4.
    return int(std::nearbyint(d));
}

double Field::toDouble() const
{
    if (isNull())
        throw DbError(kInvalidNull);
    // A Boolean's text is "true" or "false", which is no number, so unlike toInt() this throws
    // "Type mismatch" for it.
    bool ok = false;
    const double d = m_value.toString().trimmed().toDouble(&ok);
    if (!ok)
        throw DbError(QStringLiteral("Type mismatch"));
    return d;
}

bool Field::toBool() const
{
    if (isNull())
        throw DbError(kInvalidNull);
    if (m_value.typeId() == QMetaType::Bool)
        return m_value.toBool();
    // Texts are read as true or false in either case, or else as a number where anything but zero
    // is true. Other words, "yes" for one, throw "Type mismatch".
    const QString s = m_value.toString().trimmed();
    if (s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    if (s.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return false;
    bool ok = false;
    const double d = s.toDouble(&ok);
    if (!ok)
        throw DbError(QStringLiteral("Type mismatch"));
    return d != 0.0;
}

Money Field::toMoney() const
{
    if (isNull())
        throw DbError(kInvalidNull);
    // Parsed from the text, so a numeric column reaches Money without passing through a double.
    const auto m = Money::parse(m_value.toString());
    if (!m)
        throw DbError(QStringLiteral("Type mismatch"));
    return *m;
}

QDateTime Field::toDateTime() const
{
    if (isNull())
        throw DbError(kInvalidNull);
    // A date without a time means midnight at its start.
    if (m_value.typeId() == QMetaType::QDate)
        return QDateTime(m_value.toDate(), QTime(0, 0));
    const QDateTime dt = m_value.toDateTime();
    if (!dt.isValid())
        throw DbError(QStringLiteral("Type mismatch"));
    return dt;
}

// ---------------------------------------------------------------------------

Recordset::Recordset(QStringList names, std::vector<QVector<QVariant>> rows)
    : m_names(std::move(names)), m_rows(std::move(rows))
{
}

int Recordset::indexOf(const QString &name) const
{
    // Compared in place: a lowered copy a look-up is what a long list's filling feels.
    for (int i = 0; i < m_names.size(); ++i) {
        // Where a query returns two columns of the same name, the first one is found.
        if (m_names[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

Field Recordset::Fields(const QString &name) const
{
    const int i = indexOf(name);
    if (i < 0)
        throw DbError(kMissingItem);
    return Fields(i);
}

Field Recordset::Fields(int index) const
{
    // The column is checked before the position. A command that returned no columns therefore
    // fails with the missing item text, and a query that found no rows fails with the BOF or EOF
    // text.
    if (index < 0 || index >= m_names.size())
        throw DbError(kMissingItem);
    if (EOF_() || m_pos < 0)
        throw DbError(QStringLiteral("Either BOF or EOF is True, or the current record has been deleted. "
                                     "Requested operation requires a current record."));
    return Field(m_names[index], m_rows[size_t(m_pos)][index]);
}

// ---------------------------------------------------------------------------

Connection::Connection(const QString &qtConnectionName)
    : m_name(qtConnectionName), m_db(QSqlDatabase::database(qtConnectionName, false))
{
}

Connection::~Connection()
{
    // The set holds addresses. A mark left behind would make a later connection created at the
    // same address look lost.
    g_lost.erase(this);
    close();
}

bool Connection::isOpen() const
{
    return m_db.isValid() && m_db.isOpen();
}

void Connection::close()
{
    // Prepared statements live in the server's session, so their names mean nothing once it is
    // closed.
    m_prepared.clear();
    m_preparedOn = nullptr;
    if (m_db.isValid()) {
        m_db.close();
        // Qt wants no QSqlDatabase object left on a connection when it is removed, so the member
        // is emptied first.
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
    }
}

namespace {
// Gives null when the connection is closed or the driver's handle is of another type; callers must
// check before passing it to libpq.
PGconn *pgHandle(QSqlDatabase &db)
{
    if (!db.isValid() || !db.isOpen())
        return nullptr;
    const QVariant h = db.driver()->handle();
    // The driver registers the handle as "PGconn*" or as libpq's own struct name.
    if (qstrcmp(h.typeName(), "PGconn*") != 0 && qstrcmp(h.typeName(), "pg_conn*") != 0)
        return nullptr;
    // The QVariant stores the pointer itself, so data() is the address of a PGconn pointer and has
    // to be followed once.
    return *static_cast<PGconn *const *>(h.data());
}
} // namespace

namespace {
// The values as libpq takes them: texts, a null pointer for NULL.
struct ParameterTexts {
    // The pointers refer into texts, so this object must live until the libpq call returns. An
    // empty text still gives a valid pointer, which keeps it apart from the null pointer that
    // stands for SQL Null.
    explicit ParameterTexts(const QVariantList &values)
    {
        texts.reserve(size_t(values.size()));
        for (const QVariant &v : values)
            texts.push_back(parameterText(v));
        for (const auto &t : texts)
            ptrs.push_back(t ? t->constData() : nullptr);
    }
    int count() const { return int(ptrs.size()); }
    const char *const *data() const { return ptrs.empty() ? nullptr : ptrs.data(); }

    std::vector<std::optional<QByteArray>> texts;
    std::vector<const char *> ptrs;
};

Recordset recordsetOf(PGresult *r, PGconn *conn)
{
    // libpq may return no result at all, for instance when memory runs out; that is treated as a
    // fatal error.
    const ExecStatusType st = r ? PQresultStatus(r) : PGRES_FATAL_ERROR;
    if (st != PGRES_TUPLES_OK && st != PGRES_COMMAND_OK) {
        QString state;
        const QString text = errorTextOf(r, conn, &state);
        throw DbError(text, state);
    }
    // A command without rows, such as an UPDATE without RETURNING, succeeds with an empty
    // Recordset.
    if (st == PGRES_COMMAND_OK)
        return Recordset();

    const int nf = PQnfields(r);
    const int nt = PQntuples(r);
    QStringList names;
    std::vector<Oid> types;
    for (int f = 0; f < nf; ++f) {
        names << QString::fromUtf8(PQfname(r, f));
        types.push_back(PQftype(r, f));
    }
    std::vector<QVector<QVariant>> rows;
    rows.reserve(size_t(nt));
    for (int t = 0; t < nt; ++t) {
        QVector<QVariant> row(nf);
        for (int f = 0; f < nf; ++f) {
            // Nulls are asked for separately, because PQgetvalue gives an empty string for a null
            // as well.
            if (PQgetisnull(r, t, f))
                row[f] = nullOf(types[size_t(f)]);
            else
                row[f] = valueFromText(types[size_t(f)], PQgetvalue(r, t, f), PQgetlength(r, t, f));
        }
        rows.push_back(std::move(row));
    }
    // A procedure that returns nothing still answers one row of one void column.
    if (nf == 1 && types[0] == OidVoid)
        return Recordset();
    return Recordset(names, std::move(rows));
}

QString sqlStateOf(PGresult *r)
{
    const char *state = r ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
    return state ? QString::fromLatin1(state) : QString();
}
} // namespace

namespace {
// Before a statement: a lost connection is signed on again or refused.
PGconn *handleForStatement(Connection &c)
{
    if (g_lost.count(&c)) {
        // The server rolled back whatever this session had begun; the
        // statements of that transaction fail until the window gives it up.
        if (c.inTransaction())
            throw DbError(ConnectionLostInSaveText(), QStringLiteral("08006"));
        // The tests run from left to right, so the employee is asked only when the work is
        // attended, nothing was declined in this turn and a handler is set. When the handler
        // answers true, control goes on to fetch the handle below, which is then the new
        // session's.
        if (g_unattended > 0 || g_declinedThisTurn || !g_signOnAgain || !g_signOnAgain(c)) {
            // Unattended work does not set the flag, so a monitor's quiet failure does not stop
            // the offer to the nurse in the same turn. The timer of zero clears the flag once the
            // event loop runs again.
            if (g_unattended == 0 && !g_declinedThisTurn && QCoreApplication::instance()) {
                g_declinedThisTurn = true;
                QTimer::singleShot(0, QCoreApplication::instance(), [] { g_declinedThisTurn = false; });
            }
            throw DbError(NotConnectedText(), QStringLiteral("08003"));
        }
    }
    // Fetched only after the sign-on, since Reopen() ends the old session and its handle with it.
    PGconn *conn = pgHandle(c.qt());
    if (!conn)
        throw DbError(QStringLiteral("The connection to the database is not open."));
    return conn;
}

// The result of a statement; a failure that left the session broken marks it lost.
Recordset finish(Connection &c, PGresult *result, PGconn *conn, const QByteArray &sql)
{
    const ExecStatusType st = result ? PQresultStatus(result) : PGRES_FATAL_ERROR;
    // Only a session that libpq found broken is lost: an error the server sent on a
    // live session, or an empty statement, is the statement's own failure.
    if (st == PGRES_FATAL_ERROR && (!result || PQstatus(conn) == CONNECTION_BAD)) {
        // From now on IsLost() is true and each statement on this connection goes through the
        // sign-on check first. Without the mark the next one would run into the broken session
        // again.
        g_lost.insert(&c);
        // Whether a transaction's writes were kept is told only where it is known.
        const QString text = sql == "COMMIT" ? ConnectionLostAtCommitText()
                             : c.inTransaction() ? ConnectionLostInSaveText()
                                                 : ConnectionLostText();
        throw DbError(text, QStringLiteral("08006"));
    }
    return recordsetOf(result, conn);
}
} // namespace

bool IsLost(const Connection &connection)
{
    return g_lost.count(&connection) > 0;
}

// Sends the statement and its values apart, so a value never becomes part of the SQL text.
Recordset Connection::Open(const QString &statement, const QVariantList &values)
{
    PGconn *conn = handleForStatement(*this);
    int placeholders = 0;
    const QByteArray sql = numberPlaceholders(statement, placeholders);
    Q_ASSERT_X(placeholders == values.size(), "Connection::Open", "placeholder count differs from values");
    const ParameterTexts parameters(values);

    ++m_counters.statements;
    ++m_counters.roundTrips;
    // The null type list leaves it to the server to work out each parameter's type from the
    // statement. The final 0 asks for results as text, the only form valueFromText() reads.
    ResultPtr r(PQexecParams(conn, sql.constData(), parameters.count(), nullptr, parameters.data(), nullptr,
                             nullptr, 0));
    return finish(*this, r.get(), conn, sql);
}

// Prepares a statement at its first use in a session and afterwards sends only its name and
// values. The numbered SQL text is the key, so two calls share a plan only when their texts are
// identical. The first use counts as one statement and two round trips, a later one as one of
// each.
Recordset Connection::OpenPrepared(const QString &statement, const QVariantList &values)
{
    PGconn *conn = handleForStatement(*this);
    if (conn != m_preparedOn) {
        // Another session: it has prepared nothing.
        m_prepared.clear();
        m_preparedOn = conn;
    }
    int placeholders = 0;
    const QByteArray sql = numberPlaceholders(statement, placeholders);
    Q_ASSERT_X(placeholders == values.size(), "Connection::OpenPrepared", "placeholder count differs from values");
    const ParameterTexts parameters(values);

    ++m_counters.statements;
    for (int attempt = 0;; ++attempt) {
        auto known = m_prepared.find(sql);
        if (known == m_prepared.end()) {
            const QByteArray name = "nurse_" + QByteArray::number(qulonglong(m_prepared.size() + 1));
            ++m_counters.roundTrips;
            ResultPtr prepared(PQprepare(conn, name.constData(), sql.constData(), 0, nullptr));
            // Called for its check alone: a failed prepare throws here, before the name is
            // remembered.
            finish(*this, prepared.get(), conn, sql);
            known = m_prepared.emplace(sql, name).first;
        }
        ++m_counters.roundTrips;
        ResultPtr r(PQexecPrepared(conn, known->second.constData(), parameters.count(), parameters.data(), nullptr,
                                   nullptr, 0));
        // The state is read before finish() can throw, so that the two errors worth a second
        // attempt are caught. Any other failure falls through to finish() below.
        const QString state = PQresultStatus(r.get()) == PGRES_FATAL_ERROR ? sqlStateOf(r.get()) : QString();
        // The session forgot it (DISCARD ALL) or a changed table changed its
        // columns: prepared afresh once, where no transaction was spoilt by it.
        if (attempt == 0 && !inTransaction() &&
            (state == QLatin1String("26000") || state == QLatin1String("0A000"))) {
            // With 0A000 the session still holds the old statement, so it is dropped there as
            // well; with 26000 there is nothing left to drop. The second pass finds no entry and
            // prepares anew, and its own failure is final because attempt is then 1.
            if (state == QLatin1String("0A000")) {
                ++m_counters.roundTrips;
                PQclear(PQexec(conn, ("DEALLOCATE " + known->second).constData()));
            }
            m_prepared.erase(known);
            continue;
        }
        return finish(*this, r.get(), conn, sql);
    }
}

void Connection::Execute(const QString &statement, const QVariantList &values)
{
    Open(statement, values);
}

// Reports failure as false instead of throwing, and keeps an open transaction usable after it. The
// reason is not passed on, so use it only where the caller can go on without the statement.
bool Connection::TryExecute(const QString &statement, const QVariantList &values)
{
    // A closed connection answers false here, before the sign-on could be offered.
    if (!isOpen())
        return false;
    if (!inTransaction()) {
        try {
            Execute(statement, values);
            return true;
        } catch (const DbError &) {
            return false;
        }
    }
    // After an error PostgreSQL refuses the rest of a transaction until a rollback. The savepoint
    // limits that to this one statement, so earlier work in the transaction is kept.
    const QString sp = QStringLiteral("nurse_sp_%1").arg(++m_savepoint);
    try {
        Execute(QStringLiteral("SAVEPOINT ") + sp);
    } catch (const DbError &) {
        return false;
    }
    try {
        Execute(statement, values);
        Execute(QStringLiteral("RELEASE SAVEPOINT ") + sp);
        return true;
    } catch (const DbError &) {
        try {
            // Rolling back to a savepoint leaves it in place, so it is released as well.
            Execute(QStringLiteral("ROLLBACK TO SAVEPOINT ") + sp);
            Execute(QStringLiteral("RELEASE SAVEPOINT ") + sp);
        } catch (const DbError &) {
        }
        return false;
    }
}

// These are the schemas functionName() accepts; a procedure in another one cannot be called until
// its schema is added here.
const QStringList &Connection::schemaNames()
{
    static const QStringList names = {
        QStringLiteral("station"), QStringLiteral("patient_data"), QStringLiteral("build_file"),
        QStringLiteral("inventory"), QStringLiteral("billing"), QStringLiteral("medicare"),
        QStringLiteral("radiology"), QStringLiteral("laboratory"), QStringLiteral("schedule"),
        QStringLiteral("hemodialysis")};
    return names;
}

// Turns a procedure name of two or three parts into schema.function in lower case:
// "Billing..AddCharge", "Billing.dbo.AddCharge" and "Billing.AddCharge" all give
// "billing.addcharge". The middle part is dropped. A name without a schema leaves both parts empty
// and is refused below.
QString Connection::functionName(const QString &procedure)
{
    QString db;
    QString name;
    const QString p = procedure.trimmed();
    const int dots = int(p.indexOf(QLatin1String("..")));
    if (dots > 0) {
        db = p.left(dots);
        name = p.mid(dots + 2);
    } else {
        const QStringList parts = p.split(QLatin1Char('.'));
        if (parts.size() == 3) {
            db = parts[0];
            name = parts[2];
        } else if (parts.size() == 2) {
            db = parts[0];
            name = parts[1];
        }
    }
    db = db.toLower();
    name = name.toLower();
    static const QRegularExpression ident(QStringLiteral("^[a-z_][a-z0-9_]*$"));
    // The name is pasted into the SQL text, where no placeholder can stand. So only a listed
    // schema and a plain identifier may pass.
    if (!schemaNames().contains(db) || !ident.match(name).hasMatch())
        throw DbError(QStringLiteral("Could not find stored procedure '%1'.").arg(procedure));
    return db + QLatin1Char('.') + name;
}

Recordset Connection::OpenProc(const QString &procedure, const QVariantList &values)
{
    // One mark for each value: two values give SELECT * FROM billing.addcharge(?, ?), and none
    // gives empty brackets. The values are matched by position, so their order must be the
    // function's.
    QStringList marks;
    for (int i = 0; i < values.size(); ++i)
        marks << QStringLiteral("?");
    return Open(QStringLiteral("SELECT * FROM %1(%2)").arg(functionName(procedure), marks.join(QLatin1String(", "))),
                values);
}

void Connection::ExecProc(const QString &procedure, const QVariantList &values)
{
    OpenProc(procedure, values);
}

void Connection::SetCommandTimeout(int seconds)
{
    // The server takes milliseconds, so 30 is sent as "30000". A negative number becomes 0, which
    // turns the limit off. The last argument, false, makes it hold for the session and not just
    // for the transaction.
    Execute(QStringLiteral("SELECT set_config('statement_timeout', ?, false)"),
            {QString::number(qMax(0, seconds) * 1000)});
    // Kept only after the server took it, so that Reopen() can set the same limit in a new
    // session.
    m_commandTimeout = qMax(0, seconds);
}

void Connection::BeginTrans()
{
    // The outermost level is a real transaction and the inner ones are savepoints: three calls
    // send BEGIN, SAVEPOINT nurse_tx_1 and SAVEPOINT nurse_tx_2. The depth rises only afterwards,
    // so a failed start leaves nothing to undo.
    if (m_transactionDepth == 0)
        Execute(QStringLiteral("BEGIN"));
    else
        Execute(QStringLiteral("SAVEPOINT nurse_tx_%1").arg(m_transactionDepth));
    ++m_transactionDepth;
}

void Connection::CommitTrans()
{
    if (m_transactionDepth == 0)
        throw DbError(QStringLiteral("No transaction is active."));
    // After a failed statement the server would answer COMMIT with a silent
    // rollback: the save must not be reported as done.
    PGconn *conn = pgHandle(m_db);
    if (conn && PQtransactionStatus(conn) == PQTRANS_INERROR) {
        // This gives up the current level, including its count, so the caller must not roll the
        // same level back again.
        RollbackTrans();
        throw DbError(QStringLiteral("The changes were not saved: a statement of the transaction failed."));
    }
    // Lowered first, so the number matches the savepoint BeginTrans() made: from depth 2 it
    // releases nurse_tx_1. It also means inTransaction() is already false when COMMIT is sent,
    // which is why finish() knows a loss at commit by the statement's text.
    --m_transactionDepth;
    // Nothing of a transaction outlives its session: never reported as saved.
    if (IsLost(*this))
        throw DbError(ConnectionLostInSaveText(), QStringLiteral("08006"));
    if (m_transactionDepth == 0)
        Execute(QStringLiteral("COMMIT"));
    else
        Execute(QStringLiteral("RELEASE SAVEPOINT nurse_tx_%1").arg(m_transactionDepth));
}

void Connection::RollbackTrans()
{
    if (m_transactionDepth == 0)
        throw DbError(QStringLiteral("No transaction is active."));
    // The level is given up even if the statement below fails, so the counter cannot stay behind
    // and turn a later BEGIN into a savepoint.
    --m_transactionDepth;
    // The server rolled it back when the session ended.
    if (IsLost(*this))
        return;
    if (m_transactionDepth == 0)
        Execute(QStringLiteral("ROLLBACK"));
    else
        Execute(QStringLiteral("ROLLBACK TO SAVEPOINT nurse_tx_%1").arg(m_transactionDepth));
}

QString Connection::ServerName() const
{
    return m_db.hostName().isEmpty() ? QStringLiteral("localhost") : m_db.hostName();
}

QString Connection::DatabaseName() const
{
    return m_db.databaseName();
}

QString Connection::UserName() const
{
    return m_db.userName();
}

QString Connection::ConnectionString() const
{
    // The password is left out, and the port appears only when one was set.
    QStringList parts;
    parts << QStringLiteral("host=") + ServerName();
    if (m_db.port() > 0)
        parts << QStringLiteral("port=") + QString::number(m_db.port());
    parts << QStringLiteral("dbname=") + DatabaseName();
    parts << QStringLiteral("user=") + UserName();
    return parts.join(QLatin1Char(' '));
}

// ---------------------------------------------------------------------------

Transaction::~Transaction()
{
    if (!m_done) {
        // Nothing may be thrown out of a destructor, which can run while another exception is on
        // its way.
        try {
            m_c.RollbackTrans();
        } catch (const DbError &) {
        }
    }
}

void Transaction::commit()
{
    // Set before the commit because CommitTrans() gives up its level even when it throws.
    // Otherwise the destructor would roll back once more and hit an enclosing transaction.
    m_done = true;
    m_c.CommitTrans();
}

// ---------------------------------------------------------------------------

Connection &Db()
{
    // Checks only that a connection was set, not that it is open; HasDb() asks for both.
    if (!g_shared)
        throw DbError(QStringLiteral("The connection to the database is not open."));
    return *g_shared;
}

bool HasDb()
{
    return g_shared && g_shared->isOpen();
}

void SetSharedConnection(std::shared_ptr<Connection> connection)
{
    // The Qt connection must close before the application object is gone.
    static bool cleanupAdded = false;
    // The routine is added once, and only when the application object exists. A call made earlier
    // leaves it to a later call.
    if (!cleanupAdded && QCoreApplication::instance()) {
        qAddPostRoutine([] { g_shared.reset(); });
        cleanupAdded = true;
    }
    g_shared = std::move(connection);
}

std::shared_ptr<Connection> SharedConnection()
{
    return g_shared;
}

QString WorkstationName()
{
    QString h = QSysInfo::machineHostName();
    return h.isEmpty() ? QStringLiteral("WORKSTATION") : h.toUpper();
}

namespace {
// Opens the named Qt connection; throws DbError with the server's reason.
void openQtDatabase(const QString &name, const QString &host, int port, const QString &database,
                    const QString &user, const QString &password, const QString &options)
{
    // Adds the connection under the given name and leaves it there open; a Connection made with
    // the same name then picks it up.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
    // An empty host or a port of 0 is not set at all, which leaves the choice to libpq's own
    // defaults.
    if (!host.isEmpty())
        db.setHostName(host);
    if (port > 0)
        db.setPort(port);
    db.setDatabaseName(database);
    db.setUserName(user);
    db.setPassword(password);
    db.setConnectOptions(options);
    if (!db.open()) {
        const QSqlError e = db.lastError();
        QString text = e.databaseText().trimmed();
        if (text.isEmpty())
            text = e.driverText();
        // libpq's text starts with the failing address; keep the server's reason.
        const int fatal = int(text.indexOf(QLatin1String("FATAL:")));
        // A text ending in "FATAL:  the reason" is cut to "the reason": six characters for the
        // word and its colon, then the spaces. Only the first line is kept after that.
        if (fatal >= 0)
            text = text.mid(fatal + 6).trimmed();
        text = text.section(QLatin1Char('\n'), 0, 0).trimmed();
        // The local object is emptied before the removal for the same reason as in close(), and a
        // failed opening leaves no connection under the name.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
        throw DbError(text.isEmpty() ? QStringLiteral("Could not connect to the database server.") : text);
    }
    // The password stays with the driver only as long as it needs it.
    db.setPassword(QString());
}
} // namespace

namespace {
// The session's own settings, right after it opened.
void setUpSession(Connection &c)
{
    // No compiling of plans to machine code: it costs more than the largest of
    // our statements, a month's report, takes to run.
    c.Execute(QStringLiteral("SELECT set_config('application_name', ?, false), set_config('jit', 'off', false)"),
              {WorkstationName()});
    // The server converts timestamps with a zone to the session's zone, so it has to agree with
    // the workstation's.
    const QString zone = QString::fromLatin1(QTimeZone::systemTimeZoneId());
    if (!zone.isEmpty() && !c.TryExecute(QStringLiteral("SELECT set_config('TimeZone', ?, false)"), {zone})) {
        // A zone the server does not know: use the workstation's current offset.
        const int h = QDateTime::currentDateTime().offsetFromUtc() / 3600;
        // In this POSIX form the number counts hours west of Greenwich, so its sign is the reverse
        // of the usual one. An offset of +8 hours gives "<+08>-8" and one of -5 hours gives
        // "<-05>5"; the part in angle brackets is only the name shown.
        const QString posix = QStringLiteral("<%1%2>%3")
                                  .arg(h >= 0 ? QLatin1Char('+') : QLatin1Char('-'))
                                  .arg(std::abs(h), 2, 10, QLatin1Char('0'))
                                  .arg(-h);
        c.TryExecute(QStringLiteral("SELECT set_config('TimeZone', ?, false)"), {posix});
    }
}
} // namespace

void Reopen(Connection &c, const QString &password)
{
    // Everything about the target is read before close(), which empties the connection's Qt
    // object.
    const QString name = c.qt().connectionName();
    const QString host = c.qt().hostName();
    const int port = c.qt().port();
    const QString database = c.qt().databaseName();
    const QString user = c.qt().userName();
    const QString options = c.qt().connectOptions();
    c.close();
    try {
        openQtDatabase(name, host, port, database, user, password, options);
    } catch (const DbError &) {
        // Still lost: what it knew of its target stays for the next try.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        db.setHostName(host);
        db.setPort(port);
        db.setDatabaseName(database);
        db.setUserName(user);
        db.setConnectOptions(options);
        // This object is not open but carries host, port, database, user and options, so the next
        // Reopen() can read them again. The connection is still in the lost set.
        c.qt() = db;
        throw;
    }
    // The transactions the windows had not given up yet ended with the old session.
    while (c.inTransaction())
        c.RollbackTrans();
    // The loop above had to run while the connection was still marked lost, so that
    // RollbackTrans() only counted down and sent nothing to the new session. The false keeps Qt
    // from trying to open the connection itself.
    c.qt() = QSqlDatabase::database(name, false);
    // Unmarked before the setup, whose statements would otherwise be met with the offer to sign on
    // again.
    g_lost.erase(&c);
    setUpSession(c);
    // The limit belonged to the old session and is set anew; 0 means none was in force.
    if (c.CommandTimeout() > 0)
        c.SetCommandTimeout(c.CommandTimeout());
}

std::shared_ptr<Connection> OpenConnection(const QString &user, const QString &password,
                                           const QString &qtConnectionName)
{
    // The target comes from the environment, with the database name falling back to nursestation.
    // User and password come from the caller alone.
    const QByteArray host = qgetenv("PGHOST");
    const QByteArray port = qgetenv("PGPORT");
    const QByteArray name = qgetenv("PGDATABASE");
    const QByteArray service = qgetenv("PGSERVICE");
    QStringList options;
    // Ends a connection attempt after 15 seconds, so an unreachable server cannot hold the window
    // much longer.
    options << QStringLiteral("connect_timeout=15");
    if (!service.isEmpty())
        options << QStringLiteral("service=") + QString::fromLocal8Bit(service);
    openQtDatabase(qtConnectionName, QString::fromLocal8Bit(host), port.isEmpty() ? 0 : port.toInt(),
                   name.isEmpty() ? QStringLiteral("nursestation") : QString::fromLocal8Bit(name), user, password,
                   options.join(QLatin1Char(';')));
    // The Qt connection must already be open under this name, as the constructor only looks it up.
    // If the setup throws, the shared pointer destroys the Connection, which closes and removes it
    // again.
    auto c = std::make_shared<Connection>(qtConnectionName);
    setUpSession(*c);
    return c;
}

} // namespace core
