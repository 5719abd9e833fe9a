#pragma once
// Helpers of the report tests: templates written beside the test program and
// PDF text read back with pdftotext.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>

namespace reporttest {

// Writes a template into Reports/ beside the test program (where OpenReport looks first).
inline QString writeTemplate(const QString &fileName, const QByteArray &json)
{
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/Reports");
    QDir().mkpath(dir);
    QFile f(dir + QLatin1Char('/') + fileName);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write %s", qPrintable(f.fileName()));
    f.write(json);
    return f.fileName();
}

inline QString run(const QString &program, const QStringList &args)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

inline QString pdfText(const QString &path)
{
    return run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
}

} // namespace reporttest
