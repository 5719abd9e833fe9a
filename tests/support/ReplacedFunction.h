#pragma once
// A stored procedure replaced for a test's duration: a fault made on purpose
// inside a save, with the original put back however the test ends.

#include "support/TestSupport.h"

#include <QString>

namespace testing {

// Replaces a stored procedure (by its signature, "station.sp_x(text)") with
// the given definition for the object's lifetime, then puts the original back.
class ReplacedFunction {
public:
    ReplacedFunction(const QString &signature, const QString &replacement)
        : m_original(TestDatabase::admin()
                         .Open(QStringLiteral("SELECT pg_get_functiondef(?::regprocedure) AS def"), {signature})
                         .text(QStringLiteral("def")))
    {
        TestDatabase::admin().Execute(replacement);
    }
    ~ReplacedFunction() { TestDatabase::admin().Execute(m_original); }
    ReplacedFunction(const ReplacedFunction &) = delete;
    ReplacedFunction &operator=(const ReplacedFunction &) = delete;

private:
    QString m_original;
};

} // namespace testing
