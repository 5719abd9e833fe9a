#pragma once
// Answers the transaction validation dialog the code under test is about to
// show, as a nurse would type it.

#include "corewindows/frmTransaction_UserValidation.h"
#include "support/TestSupport.h"

#include <QLineEdit>
#include <QtTest>

namespace testing {

// The next validation dialog is answered as that employee; an empty user
// cancels it with Escape.
inline void validateAs(const QString &user, const QString &code)
{
    whenModal<frmTransaction_UserValidation>([user, code](frmTransaction_UserValidation *d) {
        if (user.isEmpty()) {
            QTest::keyClick(d, Qt::Key_Escape);
            return;
        }
        QTest::keyClicks(d->txtUserID, user);
        QTest::keyClick(d->txtUserID, Qt::Key_Return);
        QTest::keyClicks(d->txtAccessCode, code);
        QTest::keyClick(d->txtAccessCode, Qt::Key_Return);
    });
}

inline void cancelValidation()
{
    validateAs(QString(), QString());
}

} // namespace testing
