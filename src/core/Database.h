#pragma once
// The connection layer: the one shared database connection of the program and
// the fully fetched results read from it.
//
// Statements use "?" placeholders and a list of values; a value never becomes
// part of the statement text. A stored procedure is named the way the windows
// name it, "STATION..sp_Nurse_Get_ProfileList" or "Build_File.dbo.fn_X", and
// is called as the function of that name in the schema of that database.

#include "core/Money.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

struct pg_conn; // libpq's connection

namespace core {

// A database error. what() / description() is the server's own message, which
// ShowErrorMessage shows as the error's description.
class DbError : public std::runtime_error {
public:
    explicit DbError(const QString &description, const QString &sqlState = QString());
    QString description() const { return m_description; }
    QString sqlState() const { return m_sqlState; }

private:
    QString m_description;
    QString m_sqlState;
};

// One value of a result row.
class Field {
public:
    Field() = default;
    Field(QString name, QVariant value) : m_name(std::move(name)), m_value(std::move(value)) {}

    QString name() const { return m_name; }
    QVariant value() const { return m_value; }
    bool isNull() const { return m_value.isNull() || !m_value.isValid(); }
    // Null read as "": the value joined to an empty text.
    QString text() const;
    // Conversions that fail the way the legacy runtime did: reading Null as a
    // number or date raises "Invalid use of Null".
    int toInt() const;
    double toDouble() const;
    bool toBool() const;
    Money toMoney() const;
    QDateTime toDateTime() const;
    // Null-tolerant forms.
    int toIntOr(int fallback) const { return isNull() ? fallback : toInt(); }
    Money toMoneyOr(Money fallback = {}) const { return isNull() ? fallback : toMoney(); }

private:
    QString m_name;
    QVariant m_value;
};

// A completely fetched result: rows in server order, the row count known at
// once, fields found by name without regard to case. It owns its rows and is
// independent of the connection once opened.
class Recordset {
public:
    Recordset() = default;
    Recordset(QStringList names, std::vector<QVector<QVariant>> rows);

    int RecordCount() const { return int(m_rows.size()); }
    bool EOF_() const { return m_pos >= int(m_rows.size()); }
    bool atEnd() const { return EOF_(); }
    bool BOF_() const { return m_pos < 0 || m_rows.empty(); }
    void MoveNext() { if (m_pos < int(m_rows.size())) ++m_pos; }
    void MoveFirst() { m_pos = 0; }
    void Move(int row) { m_pos = row; }
    int position() const { return m_pos; }

    int fieldCount() const { return int(m_names.size()); }
    QString fieldName(int i) const { return m_names.value(i); }
    const QStringList &fieldNames() const { return m_names; }
    bool hasField(const QString &name) const { return indexOf(name) >= 0; }
    int indexOf(const QString &name) const;

    // The named field of the current row. A name the result lacks raises
    // "Item cannot be found in the collection corresponding to the requested name or ordinal.".
    Field Fields(const QString &name) const;
    Field Fields(int index) const;
    // Shorthands for the current row.
    QVariant value(const QString &name) const { return Fields(name).value(); }
    QString text(const QString &name) const { return Fields(name).text(); }

    const std::vector<QVector<QVariant>> &rows() const { return m_rows; }

private:
    QStringList m_names;   // lower case
    std::vector<QVector<QVariant>> m_rows;
    int m_pos = 0;
};

// Counters of the connection, for the benchmarks.
struct StatementCounters {
    qint64 statements = 0;  // statements the program asked for
    qint64 roundTrips = 0;  // messages exchanged with the server for them
};

class Connection {
public:
    // Wraps an open QSqlDatabase. The connection layer owns the named Qt
    // connection and removes it when destroyed.
    explicit Connection(const QString &qtConnectionName);
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    bool isOpen() const;
    void close();

    Recordset Open(const QString &statement, const QVariantList &values = {});
    // As Open, for a statement run again and again: the session prepares it
    // once and the server keeps its plan, where planning a join of many tables
    // costs more than running it.
    Recordset OpenPrepared(const QString &statement, const QVariantList &values = {});
    void Execute(const QString &statement, const QVariantList &values = {});
    // Runs a statement whose failure the caller ignores. Inside a transaction
    // it runs under a savepoint so the transaction stays usable. True when it
    // ran without error.
    bool TryExecute(const QString &statement, const QVariantList &values = {});

    // Stored procedures, named "DATABASE..name" (or "Database.dbo.name").
    Recordset OpenProc(const QString &procedure, const QVariantList &values = {});
    void ExecProc(const QString &procedure, const QVariantList &values = {});

    void BeginTrans();
    void CommitTrans();
    void RollbackTrans();
    bool inTransaction() const { return m_transactionDepth > 0; }

    // The longest a statement may run, in seconds (0: no limit); a statement
    // that runs longer fails with the server's cancellation message.
    void SetCommandTimeout(int seconds);
    int CommandTimeout() const { return m_commandTimeout; }
    // Kept for the callers that set it; every result is fully fetched anyway.
    int CursorLocation = 3;

    QString ServerName() const;   // host or socket folder
    QString DatabaseName() const;
    QString UserName() const;
    // libpq-style description of the target (never holds a password).
    QString ConnectionString() const;

    StatementCounters counters() const { return m_counters; }
    void resetCounters() { m_counters = {}; }

    QSqlDatabase &qt() { return m_db; }

    // "STATION..sp_X" -> "station.sp_x"; throws DbError for any other form or
    // for a database that is not one of the hospital's ten.
    static QString functionName(const QString &procedure);
    // The ten database names, as schema names.
    static const QStringList &schemaNames();

private:
    QSqlQuery run(const QString &statement, const QVariantList &values);
    [[noreturn]] void fail(const class QSqlError &error);

    QString m_name;
    QSqlDatabase m_db;
    StatementCounters m_counters;
    int m_transactionDepth = 0;
    int m_savepoint = 0;
    int m_commandTimeout = 0;
    // The statements this session has prepared, by text, and the session.
    std::map<QByteArray, QByteArray> m_prepared;
    ::pg_conn *m_preparedOn = nullptr;
};

// Rolls back on scope exit unless committed.
class Transaction {
public:
    explicit Transaction(Connection &c) : m_c(c) { m_c.BeginTrans(); }
    ~Transaction();
    void commit();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;

private:
    Connection &m_c;
    bool m_done = false;
};

// The shared connection (SessionUser.SQLConnection). Set by the sign-on
// component; every statement takes it at the moment of use.
Connection &Db();
bool HasDb();
void SetSharedConnection(std::shared_ptr<Connection> connection);
std::shared_ptr<Connection> SharedConnection();

// Opens a Qt PostgreSQL connection with the standard client settings (PGHOST,
// PGPORT, PGDATABASE, PGSERVICE) for the given user and password, sets the
// session's application_name to the workstation name and its time zone to the
// workstation's. Throws DbError with the server's text when it fails.
std::shared_ptr<Connection> OpenConnection(const QString &user, const QString &password,
                                           const QString &qtConnectionName);

// The workstation's name as the server sees it (application_name).
QString WorkstationName();

} // namespace core
