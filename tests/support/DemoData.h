#pragma once
// The demo station's data (database/demo) loaded into this executable's
// database over the test accounts; every file can be applied again.

#include "support/TestSupport.h"

#include <QDir>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace testing {

// Empty when loaded; otherwise what psql said.
inline QString LoadDemo()
{
    const QDir dir(QStringLiteral(NURSE_SOURCE_DIR "/database/demo"));
    QStringList args{QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-v"), QStringLiteral("ON_ERROR_STOP=1"),
                     QStringLiteral("-1"), QStringLiteral("-U"),
                     qEnvironmentVariable("NURSE_TEST_ADMIN", QStringLiteral("postgres")), QStringLiteral("-d"),
                     TestDatabase::databaseName()};
    for (const QString &f : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
        args << QStringLiteral("-f") << dir.filePath(f);
    QProcess psql;
    psql.start(QStringLiteral("psql"), args);
    if (!psql.waitForFinished(120000) || psql.exitCode() != 0)
        return QString::fromLocal8Bit(psql.readAllStandardError());
    return {};
}

} // namespace testing
