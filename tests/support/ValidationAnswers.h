#pragma once
// Answers the transaction validation dialog the code under test is about to
// show, as a nurse would type it.

#include "corewindows/frmTransaction_UserValidation.h"
#include "support/NurseActions.h"
#include "support/TestSupport.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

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
        testing::type(d->txtUserID, user);
        QTest::keyClick(d->txtUserID, Qt::Key_Return);
        testing::type(d->txtAccessCode, code);
        QTest::keyClick(d->txtAccessCode, Qt::Key_Return);
    });
}

// The next validation dialog in cancellation mode: the reason is pasted
// (the dialog's key preview drops an apostrophe typed there), the user and
// code typed, OK clicked.
inline void validateWithReason(const QString &user, const QString &code, const QString &reason)
{
    whenModal<frmTransaction_UserValidation>([user, code, reason](frmTransaction_UserValidation *d) {
        d->txtRemarks->setPlainText(reason);
        testing::type(d->txtUserID, user);
        testing::type(d->txtAccessCode, code);
        testing::click(d->cmdOK);
    });
}

inline void cancelValidation()
{
    validateAs(QString(), QString());
}

// The nurse cancels the validation dialog, answers the question whether to
// try again with Yes, cancels the dialog again and then answers No.
inline void cancelValidationTwiceThenGiveUp(MessageRecorder &messages)
{
    auto asked = std::make_shared<int>(0);
    messages.answerWith([asked](const core::MessageRecord &) {
        if ((*asked)++ == 0) {
            cancelValidation();
            return int(core::vbYes);
        }
        return int(core::vbNo);
    });
    cancelValidation();
}

} // namespace testing
