// The transaction validation dialog (posting and cancellation modes), the
// credit-memo remarks picker and the supervisor dialog, driven through their
// controls against the test database.

#include "core/DepartmentAccess.h"
#include "core/Globals.h"
#include "core/SessionUserInfo.h"
#include "core/modSettings.h"
#include "corewindows/frmCMRemarks.h"
#include "corewindows/frmSupervisorAccessCode.h"
#include "corewindows/frmTransaction_UserValidation.h"
#include "support/NurseActions.h"
#include "support/TestSupport.h"
#include "ui/FlexGrid.h"
#include "core/Twips.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTest>

using testing::MessageRecorder;
using testing::TestDatabase;
using testing::whenModal;

namespace {
using Dialog = frmTransaction_UserValidation;

// Types the user ID (Enter moves on) and the access code (Enter confirms).
void signIn(QLineEdit *user, QLineEdit *code, const QString &id, const QString &accessCode)
{
    testing::type(user, id);
    // Enter in the ID box moves the focus on. Enter in the code box runs the check, so anything
    // else the dialog needs, such as a reason, must be filled in before calling this.
    QTest::keyClick(user, Qt::Key_Return);
    testing::type(code, accessCode);
    QTest::keyClick(code, Qt::Key_Return);
}

// Inserts the row or, if the employee already has one, replaces just the rights. An empty string
// still leaves a row behind. To test an employee without a row, delete it and do not call this.
void setRights(const QString &employee, const QString &rights)
{
    TestDatabase::admin().Execute(
        QStringLiteral("INSERT INTO station.tbnurseuserrights (employeeid, employeerights) VALUES (?, ?) "
                       "ON CONFLICT (employeeid) DO UPDATE SET employeerights = excluded.employeerights"),
        {employee, rights});
}
} // namespace

// The validation dialog and the remarks picker are single shared objects, so what one test leaves
// in them can reach the next. Results come back through core globals. Tests therefore put marker
// values such as "earlier" or "old" there first, to prove that the dialog replaced them.
class tst_Validation : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::setUp();
        core::SetSessionUserSource([] { return core::SessionUserInfo{QStringLiteral("N01"), QStringLiteral("DRAV")}; });
    }

    // Resets the client, the reason setting, the station and the mode before every test and data
    // row. The validated user, the remark and the session user are not reset here, so a test that
    // depends on them sets them itself.
    void init()
    {
        modSettings::ClientCode = QStringLiteral("KRE");
        modSettings::IsAllowEntryOfReasonForCancellation = false;
        core::StationCode = QStringLiteral("DRA");
        core::PostOrCancel = 0;
    }

    // Qt Test runs the slots in the order of declaration. This one has to stay ahead of the other
    // tests that call Dialog::Instance(), or the dialog would already exist and its creation in
    // cancellation mode would go untested.
    void firstUseInCancellationMode()
    {
        // The caller sets the mode before the first use creates the dialog.
        core::PostOrCancel = 1;
        int height = 0;
        whenModal<Dialog>([&](Dialog *d) {
            // The height is read while the dialog is open, because it depends on the mode: 4155
            // twips for cancellation and 2505 for posting, converted to pixels by Px().
            height = d->height();
            QTest::keyClick(d->txtUserID, Qt::Key_Escape);
        });
        Dialog::Instance()->exec();
        QCOMPARE(height, core::Px(4155));
        // Closing the dialog puts the mode back to 0, so a caller has to set 1 again before each
        // cancellation.
        QCOMPARE(core::PostOrCancel, 0);
    }

    // The user ID is typed with outer blanks and an apostrophe, as "  N0'1 ", and is accepted as
    // N01. The access code has outer blanks too, and they do not count either.
    void postingAcceptsTrimmedUser()
    {
        MessageRecorder messages;
        core::ValidationRemark = QStringLiteral("kept");
        bool focusMoved = false;
        int height = 0;
        // Starts as true, so the check fails if the steps in the dialog never ran.
        bool okShown = true;
        whenModal<Dialog>([&](Dialog *d) {
            height = d->height();
            // In posting mode the dialog is too short to show the OK button: its top edge lies at
            // or below the bottom of the window. Enter in the code box confirms instead.
            okShown = d->cmdOK->geometry().top() < d->height();
            testing::type(d->txtUserID, QStringLiteral("  N0'1 "));
            QTest::keyClick(d->txtUserID, Qt::Key_Return);
            focusMoved = d->focusWidget() == d->txtAccessCode;
            testing::type(d->txtAccessCode, QStringLiteral(" ana123 "));
            QTest::keyClick(d->txtAccessCode, Qt::Key_Return);
        });
        QCOMPARE(Dialog::Instance()->exec(), int(QDialog::Accepted));
        QCOMPARE(messages.count(), 0);
        QCOMPARE(core::ValidatedUserID, QStringLiteral("N01"));
        QCOMPARE(core::ValidatedUserName, QStringLiteral("REYES, ANA CRUZ"));
        // Posting asks for no reason, so it must leave an earlier remark as it was. Cancellation
        // replaces it.
        QCOMPARE(core::ValidationRemark, QStringLiteral("kept"));
        QVERIFY(focusMoved);
        QCOMPARE(height, core::Px(2505));
        QVERIFY(!okShown);
        // The dialog object lives on after closing, so the access code has to be wiped or it would
        // still be there for the next user.
        QVERIFY(Dialog::Instance()->txtAccessCode->text().isEmpty());
    }

    // The four cases fail for different reasons but must give the same message, so the text does
    // not tell whether the ID, the code or the department was wrong.
    void refusals_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("code");
        QTest::newRow("wrong code") << QStringLiteral("N01") << QStringLiteral("ana124");
        QTest::newRow("empty code") << QStringLiteral("N01") << QString();
        QTest::newRow("unknown user") << QStringLiteral("X99") << QStringLiteral("ana123");
        QTest::newRow("not of this department") << QStringLiteral("C01") << QStringLiteral("ben456");
    }

    void refusals()
    {
        QFETCH(QString, user);
        QFETCH(QString, code);
        MessageRecorder messages;
        // A refusal must empty the ID of an earlier validation. Otherwise a caller that reads just
        // the global would take the earlier user as accepted.
        core::ValidatedUserID = QStringLiteral("earlier");
        core::PostOrCancel = 1;
        whenModal<Dialog>([&](Dialog *d) { signIn(d->txtUserID, d->txtAccessCode, user, code); });
        QCOMPARE(Dialog::Instance()->exec(), int(QDialog::Rejected));
        QCOMPARE(messages.count(), 1);
        // The message names the station code DRA, although the signed-on department is DRAV.
        QCOMPARE(messages.last().text, QStringLiteral("Unauthorized User for this department(DRA-NEONATAL ICU)"));
        QCOMPARE(messages.last().title, QStringLiteral("Notification"));
        QCOMPARE(messages.last().icon, int(core::vbInformation));
        QCOMPARE(core::ValidatedUserID, QString());
        QCOMPARE(core::ValidatedUserName, QString());
        QCOMPARE(core::PostOrCancel, 0);
    }

    void aFailedCheckIsARefusal()
    {
        // Without a usable cipher setting the check cannot run: the error is
        // shown and the caller gets an empty ID, never an accepted one.
        core::Connection &admin = TestDatabase::admin();
        // Changes a setting that the whole program run shares, so every later sign-in would fail
        // until it is put back.
        admin.Execute(QStringLiteral("UPDATE station.tbnursesecuresettings SET value = '300' "
                                     "WHERE setting = 'AccessCodeCipherOffset'"));
        MessageRecorder messages;
        core::ValidatedUserID = QStringLiteral("earlier");
        core::PostOrCancel = 1;
        whenModal<Dialog>([&](Dialog *d) {
            signIn(d->txtUserID, d->txtAccessCode, QStringLiteral("N01"), QStringLiteral("ana123"));
        });
        const int result = Dialog::Instance()->exec();
        // Restored before the comparisons, because a failed QCOMPARE leaves the test at once and
        // would carry the broken setting into the tests that follow.
        admin.Execute(QStringLiteral("UPDATE station.tbnursesecuresettings SET value = '90' "
                                     "WHERE setting = 'AccessCodeCipherOffset'"));
        QCOMPARE(result, int(QDialog::Rejected));
        QCOMPARE(messages.count(), 1);
        QVERIFY(messages.last().text.endsWith(QStringLiteral("Please notify your IT department.")));
        QCOMPARE(core::ValidatedUserID, QString());
        QCOMPARE(core::PostOrCancel, 0);
    }

    // Escape works from the remarks box too, not just from the sign-in boxes. A typed but
    // unchecked ID must not reach the caller.
    void escapeCancelsSilently()
    {
        MessageRecorder messages;
        core::ValidatedUserID = QStringLiteral("earlier");
        core::PostOrCancel = 1;
        whenModal<Dialog>([&](Dialog *d) {
            testing::type(d->txtUserID, QStringLiteral("N01"));
            QTest::keyClick(d->txtRemarks, Qt::Key_Escape);
        });
        QCOMPARE(Dialog::Instance()->exec(), int(QDialog::Rejected));
        QCOMPARE(messages.count(), 0);
        QCOMPARE(core::ValidatedUserID, QString());
        QCOMPARE(core::PostOrCancel, 0);
    }

    // For the clients QE and OKRU the check uses DRA, the station code set in init(). The others
    // get DRAV, the department of the signed-on user. The lower-case "qe" falls among the others
    // because the comparison is exact.
    void departmentCodeByClient_data()
    {
        QTest::addColumn<QString>("client");
        QTest::addColumn<QString>("sent");
        QTest::newRow("QE") << QStringLiteral("QE") << QStringLiteral("DRA");
        QTest::newRow("OKRU") << QStringLiteral("OKRU") << QStringLiteral("DRA");
        QTest::newRow("KRE") << QStringLiteral("KRE") << QStringLiteral("DRAV");
        QTest::newRow("QVR") << QStringLiteral("QVR") << QStringLiteral("DRAV");
        QTest::newRow("qe, case matters") << QStringLiteral("qe") << QStringLiteral("DRAV");
        QTest::newRow("other") << QStringLiteral("GAW") << QStringLiteral("DRAV");
    }

    void departmentCodeByClient()
    {
        QFETCH(QString, client);
        QFETCH(QString, sent);
        modSettings::ClientCode = client;
        // Checks the chosen code directly first. The rest of the test shows that the dialog really
        // uses it.
        QCOMPARE(core::ValidationDepartmentCode(), sent);
        // N01 may work only in DRAV: the check accepts exactly when DRAV is sent.
        core::Connection &admin = TestDatabase::admin();
        admin.Execute(QStringLiteral("DELETE FROM build_file.tbcoemployeedepartment WHERE employeeid = 'N01' "
                                     "AND deptcode = 'DRA'"));
        MessageRecorder messages;
        whenModal<Dialog>([&](Dialog *d) {
            signIn(d->txtUserID, d->txtAccessCode, QStringLiteral("N01"), QStringLiteral("ana123"));
        });
        Dialog::Instance()->exec();
        // Gives N01 the department back before the comparisons, so a failing row does not spoil
        // the sign-ins of later tests.
        admin.Execute(QStringLiteral("INSERT INTO build_file.tbcoemployeedepartment VALUES ('N01', 'DRA')"));
        // With DRA sent, N01 no longer belongs to the department, so the ID is empty and one
        // message appears. With DRAV sent, the ID is filled and there is no message.
        QCOMPARE(core::ValidatedUserID.isEmpty(), sent == QLatin1String("DRA"));
        QCOMPARE(messages.count(), sent == QLatin1String("DRA") ? 1 : 0);
    }

    // The sign-in is right but the reason is blank, so the dialog complains and stays open. Once a
    // reason is entered, OK finishes without the ID and code being typed again.
    void cancellationNeedsAReason()
    {
        modSettings::IsAllowEntryOfReasonForCancellation = true;
        MessageRecorder messages;
        core::ValidationRemark = QStringLiteral("old reason");
        core::PostOrCancel = 1;
        int height = 0;
        bool stayed = false;
        QString idWhileOpen;
        // Starts with a text of its own, so that the empty value expected later must come from the
        // dialog.
        QString remarkWhileOpen = QStringLiteral("unset");
        whenModal<Dialog>([&](Dialog *d) {
            height = d->height();
            // Blanks and line breaks alone do not count as a reason.
            d->txtRemarks->setPlainText(QStringLiteral("  \n \r\n  "));
            signIn(d->txtUserID, d->txtAccessCode, QStringLiteral("N01"), QStringLiteral("ana123"));
            stayed = d->isVisible();
            // The user is already validated at this point although the dialog is still open. The
            // global is therefore no proof of acceptance until exec() has returned Accepted.
            idWhileOpen = core::ValidatedUserID;
            remarkWhileOpen = core::ValidationRemark;
            d->txtRemarks->setPlainText(QStringLiteral(" WRONG \nENTRY "));
            testing::click(d->cmdOK);
        });
        QCOMPARE(Dialog::Instance()->exec(), int(QDialog::Accepted));
        QCOMPARE(height, core::Px(4155));
        QVERIFY(stayed);
        QCOMPARE(idWhileOpen, QStringLiteral("N01"));
        QCOMPARE(remarkWhileOpen, QString());
        QCOMPARE(messages.count(), 1);
        QCOMPARE(messages.last().text, QStringLiteral("Please enter reason of cancellation."));
        QCOMPARE(messages.last().icon, int(core::vbCritical));
        QCOMPARE(messages.last().title, QStringLiteral("Notification"));
        QCOMPARE(core::ValidatedUserID, QStringLiteral("N01"));
        // The outer blanks go, and the line break becomes two blanks. Together with the blank
        // typed after WRONG this makes three between the words.
        QCOMPARE(core::ValidationRemark, QStringLiteral("WRONG   ENTRY"));
        QCOMPARE(core::PostOrCancel, 0);
    }

    // The sign-in has already set the validated ID when the reason message appears. Escape after
    // that must take it back, or a cancelled dialog would look accepted. No reason is typed here,
    // so the shared dialog must also open with an empty remarks box.
    void escapeAfterTheReasonMessage()
    {
        modSettings::IsAllowEntryOfReasonForCancellation = true;
        MessageRecorder messages;
        core::PostOrCancel = 1;
        whenModal<Dialog>([&](Dialog *d) {
            signIn(d->txtUserID, d->txtAccessCode, QStringLiteral("N01"), QStringLiteral("ana123"));
            QTest::keyClick(d->txtRemarks, Qt::Key_Escape);
        });
        QCOMPARE(Dialog::Instance()->exec(), int(QDialog::Rejected));
        QCOMPARE(messages.count(), 1);
        QCOMPARE(core::ValidatedUserID, QString());
        QCOMPARE(core::PostOrCancel, 0);
    }

    void reasonLinesBecomeOneLine_data()
    {
        QTest::addColumn<bool>("required");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("remark");
        // A line break is a carriage return and a line feed: two blanks.
        QTest::newRow("line break") << true << QStringLiteral("PATIENT\nREFUSED") << QStringLiteral("PATIENT  REFUSED");
        // One typed blank and two for the line break make three between A and B.
        QTest::newRow("blank at the line end") << true << QStringLiteral("A \nB") << QStringLiteral("A   B");
        // When no reason is required an empty one is accepted, and it still replaces the old
        // remark with an empty text.
        QTest::newRow("not required, empty") << false << QString() << QString();
        // Trimming removes blanks only. From blank, tab, X, blank the tab and the X remain.
        QTest::newRow("not required, tab kept") << false << QStringLiteral(" \tX ") << QStringLiteral("\tX");
    }

    void reasonLinesBecomeOneLine()
    {
        QFETCH(bool, required);
        QFETCH(QString, typed);
        QFETCH(QString, remark);
        modSettings::IsAllowEntryOfReasonForCancellation = required;
        MessageRecorder messages;
        core::ValidationRemark = QStringLiteral("old");
        core::PostOrCancel = 1;
        whenModal<Dialog>([&](Dialog *d) {
            // The reason goes in before the sign-in, because Enter in the code box at the end of
            // signIn() already confirms the dialog.
            d->txtRemarks->setPlainText(typed);
            signIn(d->txtUserID, d->txtAccessCode, QStringLiteral("N01"), QStringLiteral("ana123"));
        });
        QCOMPARE(Dialog::Instance()->exec(), int(QDialog::Accepted));
        QCOMPARE(messages.count(), 0);
        QCOMPARE(core::ValidationRemark, remark);
    }

    void standardRemarksAreAdded()
    {
        MessageRecorder messages;
        core::PostOrCancel = 1;
        QStringList reasons;
        bool gridEnabled = false;
        int pickerRows = 0;
        whenModal<Dialog>([&](Dialog *d) {
            // Arms the steps for the picker, then clicks the button that opens it. The click
            // returns when the picker has closed, so the text added to the list is the reason
            // after that pick.
            auto pickRow = [&](int row, bool byEnter) {
                whenModal<frmCMRemarks>([&, row, byEnter](frmCMRemarks *p) {
                    gridEnabled = p->mshFlexCMRemarks->isEnabled();
                    pickerRows = p->mshFlexCMRemarks->Rows();
                    p->mshFlexCMRemarks->setRow(row);
                    if (byEnter) {
                        QTest::keyClick(p->mshFlexCMRemarks, Qt::Key_Return);
                    } else {
                        QWidget *vp = p->mshFlexCMRemarks->viewport();
                        // The grid row counts the heading as row 0 while item() starts at the
                        // first remark, so grid row 2 is item 1.
                        const QPoint at = p->mshFlexCMRemarks->visualItemRect(p->mshFlexCMRemarks->item(row - 1, 2))
                                              .center();
                        testing::click(vp, at);
                        testing::doubleClick(vp, at);
                    }
                });
                testing::click(d->Command1);
                reasons << d->txtRemarks->toPlainText();
            };
            pickRow(1, true);    // into an empty box: the remark alone
            pickRow(2, false);   // into a box with text: ", " and the remark
            pickRow(1, true);    // already there: unchanged
            // "Exit" after earlier picks adds nothing.
            whenModal<frmCMRemarks>([](frmCMRemarks *p) { testing::click(p->imgLegend1); });
            testing::click(d->Command1);
            reasons << d->txtRemarks->toPlainText();
            // Leaves the validation dialog itself, which would otherwise keep exec() below from
            // returning.
            QTest::keyClick(d->txtUserID, Qt::Key_Escape);
        });
        Dialog::Instance()->exec();
        QVERIFY(gridEnabled);
        // The heading row is included in this count.
        QCOMPARE(pickerRows, 4);
        // One entry for each opening of the picker. The third pick repeats a remark already in the
        // box, and the fourth opening is left with Exit, so the last three texts are equal.
        QCOMPARE(reasons, (QStringList{QStringLiteral("WRONG ENTRY"), QStringLiteral("WRONG ENTRY, DOUBLE ENTRY"),
                                       QStringLiteral("WRONG ENTRY, DOUBLE ENTRY"),
                                       QStringLiteral("WRONG ENTRY, DOUBLE ENTRY")}));
        // Leaving with Exit must empty the selection. The picker object is shared, so an old
        // choice would otherwise be handed out again.
        QCOMPARE(frmCMRemarks::Instance()->SelectedRemarks, QString());
        QCOMPARE(messages.count(), 0);
    }

    void noStandardRemarks()
    {
        // Makes the remarks of type 6 inactive, so the picker finds nothing to list.
        TestDatabase::admin().Execute(QStringLiteral("UPDATE station.tbnursecmremarks SET status = 'I' WHERE remarktype = 6"));
        bool enabled = true;
        int rows = 0;
        QString heading;
        whenModal<frmCMRemarks>([&](frmCMRemarks *p) {
            enabled = p->mshFlexCMRemarks->isEnabled();
            rows = p->mshFlexCMRemarks->Rows();
            heading = p->lblDoctor->text();
            QTest::keyClick(p->mshFlexCMRemarks, Qt::Key_Return);  // nothing to pick
            testing::click(p->imgLegend1);
        });
        QCOMPARE(frmCMRemarks::Instance()->exec(), int(QDialog::Rejected));
        // Sets all remarks active again, whatever their type, so that the picker has rows for
        // later use.
        TestDatabase::admin().Execute(QStringLiteral("UPDATE station.tbnursecmremarks SET status = 'A'"));
        QVERIFY(!enabled);
        // An empty list still has two rows, the heading and one blank row, so the row count alone
        // does not tell that there are remarks. The disabled grid does.
        QCOMPARE(rows, 2);
        QCOMPARE(heading, QStringLiteral("List of CM Remarks"));
        QCOMPARE(frmCMRemarks::Instance()->SelectedRemarks, QString());
    }

    // Right 29 decides, and it must belong to the user typed into the dialog. The second row gives
    // it just to the signed-on user. Its "|1|2|9" holds 2 and 9 as separate rights, which must not
    // be read as 29.
    void supervisor_data()
    {
        QTest::addColumn<QString>("typedRights");    // rights of the typed user N01
        QTest::addColumn<QString>("signedOnRights"); // rights of the signed-on user C01
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("approver");
        const QString noRight = QStringLiteral("Sorry, you don't have supervisory rights.");
        const QString unauthorized = QStringLiteral("Unauthorized User for this department(DRA-NEONATAL ICU)");
        QTest::newRow("typed user holds 29") << QStringLiteral("|1|29") << QString() << QStringLiteral("ana123")
                                             << QString() << QStringLiteral("N01");
        QTest::newRow("only the signed-on user holds 29")
            << QStringLiteral("|1|2|9") << QStringLiteral("|29") << QStringLiteral("ana123") << noRight << QString();
        QTest::newRow("no rights row") << QString() << QStringLiteral("|29") << QStringLiteral("ana123") << noRight
                                       << QString();
        // The typed user holds 29 here, so the refusal comes from the access code alone and has
        // the message of a failed sign-in, not the one about missing rights.
        QTest::newRow("wrong code") << QStringLiteral("|29") << QString() << QStringLiteral("nope") << unauthorized
                                    << QString();
    }

    void supervisor()
    {
        QFETCH(QString, typedRights);
        QFETCH(QString, signedOnRights);
        QFETCH(QString, code);
        QFETCH(QString, message);
        QFETCH(QString, approver);
        // Starts from an empty table, so that N01 has no row at all when typedRights is empty. C01
        // gets a row in every case, if need be with empty rights.
        TestDatabase::admin().Execute(QStringLiteral("DELETE FROM station.tbnurseuserrights"));
        if (!typedRights.isEmpty())
            setRights(QStringLiteral("N01"), typedRights);
        setRights(QStringLiteral("C01"), signedOnRights);
        core::SetSessionUserSource([] { return core::SessionUserInfo{QStringLiteral("C01"), QStringLiteral("DRAV")}; });
        // The caller's own validated user must survive a supervisor check, whether it is approved
        // or refused.
        core::ValidatedUserID = QStringLiteral("KEEP");
        core::ValidationRemark = QStringLiteral("reason of cancellation");
        MessageRecorder messages;
        frmSupervisorAccessCode dlg;
        whenModal<frmSupervisorAccessCode>([&](frmSupervisorAccessCode *d) {
            signIn(d->txtUserID, d->txtAccessCode, QStringLiteral(" n01 "), code);
        });
        dlg.exec();
        // The session user source is shared by all tests and init() does not set it, so N01 is
        // signed on again before a comparison can end this test.
        core::SetSessionUserSource([] { return core::SessionUserInfo{QStringLiteral("N01"), QStringLiteral("DRAV")}; });
        // The typed " n01 " is trimmed but keeps its case, so the result is "n01" and not the
        // stored "N01". The approver column serves only to tell approval from refusal.
        QCOMPARE(core::SupervisorUserID, approver.isEmpty() ? QString() : QStringLiteral("n01"));
        // Approval overwrites the caller's reason with "Allowed ", including the blank at the end,
        // and a refusal empties it. A caller that still needs the reason has to save it first.
        QCOMPARE(core::ValidationRemark, approver.isEmpty() ? QString() : QStringLiteral("Allowed "));
        QCOMPARE(core::ValidatedUserID, QStringLiteral("KEEP"));
        QCOMPARE(messages.texts(), message.isEmpty() ? QStringList() : QStringList{message});
        if (!message.isEmpty()) {
            QCOMPARE(messages.last().icon, int(core::vbInformation));
            QCOMPARE(messages.last().title, QStringLiteral("Notification"));
        }
        // Approval puts the supervisor's name into ValidatedUserName while ValidatedUserID keeps
        // the caller's user, so afterwards the two globals may belong to different people.
        if (!approver.isEmpty())
            QCOMPARE(core::ValidatedUserName, QStringLiteral("REYES, ANA CRUZ"));
    }

    void supervisorCloseAndEscape()
    {
        MessageRecorder messages;
        // Closing by the button and by Escape must end alike: rejected, no message, and both
        // results of an earlier approval emptied. Each pass sets the old values again and uses a
        // new dialog.
        for (bool escape : {false, true}) {
            core::SupervisorUserID = QStringLiteral("old");
            core::ValidationRemark = QStringLiteral("old");
            frmSupervisorAccessCode dlg;
            whenModal<frmSupervisorAccessCode>([&](frmSupervisorAccessCode *d) {
                testing::type(d->txtUserID, QStringLiteral("N01"));
                if (escape)
                    QTest::keyClick(d->txtAccessCode, Qt::Key_Escape);
                else
                    testing::click(d->cmdOption[1]);
            });
            QCOMPARE(dlg.exec(), int(QDialog::Rejected));
            QCOMPARE(core::SupervisorUserID, QString());
            QCOMPARE(core::ValidationRemark, QString());
        }
        QCOMPARE(messages.count(), 0);
    }
};

// Supplies main() with the application object that the dialogs need. The moc file has to be
// included after the class, which is declared in this source file.
QTEST_MAIN(tst_Validation)
#include "tst_validation.moc"
