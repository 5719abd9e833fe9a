// The user-rights window, the user picker and the access-code window,
// driven through their controls against the test database.

#include "core/Globals.h"
#include "core/SessionUserInfo.h"
#include "corewindows/frmAccessCode.h"
#include "corewindows/frmUser.h"
#include "corewindows/frmUserRights.h"
#include "support/BadInput.h"
#include "support/NurseActions.h"
#include "support/TestSupport.h"
#include "ui/FlexGrid.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QTest>

using testing::MessageRecorder;
using testing::TestDatabase;
using testing::whenModal;

namespace {
// The source is a lambda that owns copies of both strings, so it still works when the window asks
// for the session user long after the caller's arguments are gone. A later call replaces it.
void signOn(const QString &employee, const QString &dept = QStringLiteral("DRAV"))
{
    core::SetSessionUserSource([employee, dept] { return core::SessionUserInfo{employee, dept}; });
}

QString storedRights(const QString &employee)
{
    const core::Recordset rs = TestDatabase::admin().Open(
        QStringLiteral("SELECT employeerights, updatedby FROM station.tbnurseuserrights WHERE employeeid = ?"),
        {employee});
    return rs.EOF_() ? QStringLiteral("<none>")
                     : rs.text(QStringLiteral("employeerights")) + QLatin1Char('/') +
                           rs.text(QStringLiteral("updatedby")).trimmed();
}

// Row 0 is the heading, so the search starts at 1 and a found row is greater than 0. Column 1
// holds the employee code. An unknown code gives -1.
int rowOf(ui::FlexGrid *g, const QString &code)
{
    for (int r = 1; r < g->Rows(); ++r) {
        if (g->TextMatrix(r, 1) == code)
            return r;
    }
    return -1;
}

// Compares the ID stored with the item, not its text, because the text also carries the
// description and a long run of blanks. The result is null for an unknown ID, and the tests use it
// unchecked, so pass IDs that the test data contains.
QListWidgetItem *line(QListWidget *list, const QString &id)
{
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->data(frmUserRights::ItemIdRole).toString() == id)
            return list->item(i);
    }
    return nullptr;
}

// The result follows the order of the list, not the order of ticking, so expected values must be
// written in list order.
QStringList ticked(QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->checkState() == Qt::Checked)
            out << list->item(i)->data(frmUserRights::ItemIdRole).toString();
    }
    return out;
}

// Searches and picks an employee by Enter in the grid.
void searchAndPick(frmUserRights &w, const QString &search, const QString &code)
{
    // After a pick the ID box is read-only. The Search button releases it, which lets one test
    // pick several employees in the same window.
    if (w.txtEmployeeID->isReadOnly())
        testing::click(w.cmdSearch);
    w.txtEmployeeID->clear();
    testing::type(w.txtEmployeeID, search);
    QTest::keyClick(w.txtEmployeeID, Qt::Key_Return);
    // A failed QVERIFY returns from this helper and not from the test that called it. The test is
    // marked as failed but its next lines still run.
    QVERIFY(w.fmeUsers->isVisible());
    const int row = rowOf(w.grdUsers, code);
    QVERIFY(row > 0);
    w.grdUsers->setRow(row);
    // Enter acts on the current grid row, so the row has to be set before the key is sent.
    QTest::keyClick(w.grdUsers, Qt::Key_Return);
}
} // namespace

// The tests share one database and one session user source. initTestCase adds the lasting rows
// once, and init puts back what single tests change, so a test can rely on N01 being signed on and
// on an empty rights table.
class tst_UserRightsWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::setUp();
        core::StationCode = QStringLiteral("DRA");
        core::Connection &admin = TestDatabase::admin();
        // N02 is the employee the tests search for, by last name or by code. The windows show the
        // three name fields joined as "LIM, CARLA DY".
        admin.Execute(QStringLiteral(
            "INSERT INTO build_file.tbcoemployee (employeeid, loginname, lastname, firstname, middlename, station, "
            "position) VALUES ('N02', 'tnurse2', 'LIM', 'CARLA', 'DY', 'DRA', 'STAFF NURSE')"));
        // Adds a right with a three-character ID, so that saving and loading are also tested with
        // an ID longer than "1" or "22".
        admin.Execute(QStringLiteral("INSERT INTO station.tbnurseusersettings (itemid, description) "
                                     "VALUES ('100', 'Test Right One Hundred')"));
    }

    void init()
    {
        signOn(QStringLiteral("N01"));
        TestDatabase::admin().Execute(QStringLiteral("DELETE FROM station.tbnurseuserrights"));
    }

    // The first row ticks 22, 1, 3 and expects "|1|3|22", so the stored order does not depend on
    // the order of ticking. With nothing ticked a row is still written, with empty rights and the
    // saving user.
    void savesTheTickedRightsOfThePickedEmployee_data()
    {
        QTest::addColumn<QStringList>("tick");
        QTest::addColumn<QString>("stored");
        QTest::newRow("1, 3, 22") << QStringList{QStringLiteral("22"), QStringLiteral("1"), QStringLiteral("3")}
                                  << QStringLiteral("|1|3|22/N01");
        QTest::newRow("nothing") << QStringList{} << QStringLiteral("/N01");
        QTest::newRow("three-character code") << QStringList{QStringLiteral("100")} << QStringLiteral("|100/N01");
    }

    void savesTheTickedRightsOfThePickedEmployee()
    {
        QFETCH(QStringList, tick);
        QFETCH(QString, stored);
        MessageRecorder messages;
        frmUserRights w;
        w.show();
        // Before a pick there is no employee to save for, so both the button and the frame around
        // the rights must be disabled.
        QVERIFY(!w.cmdSave->isEnabled());
        QVERIFY(!w.findChild<QGroupBox *>(QStringLiteral("fraRights"))->isEnabled());
        QVERIFY(line(w.lstRights, QStringLiteral("22"))->text().endsWith(QString(120, QLatin1Char(' ')) +
                                                                          QStringLiteral("22")));
        // The search text is lower case while the stored last name is "LIM", so this also checks
        // that the search ignores case.
        searchAndPick(w, QStringLiteral("lim"), QStringLiteral("N02"));
        QCOMPARE(w.txtEmployeeID->text(), QStringLiteral("N02"));
        QCOMPARE(w.txtEmployee->text(), QStringLiteral("LIM, CARLA DY"));
        QVERIFY(w.txtEmployeeID->isReadOnly());
        QVERIFY(!w.fmeUsers->isVisible());
        QVERIFY(w.cmdSave->isEnabled());
        for (const QString &id : tick)
            line(w.lstRights, id)->setCheckState(Qt::Checked);
        testing::click(w.cmdSave);
        QCOMPARE(messages.texts(), QStringList{QStringLiteral("User rights successfully updated.")});
        QCOMPARE(messages.last().icon, int(core::vbInformation));
        QCOMPARE(messages.last().title, QStringLiteral("Notification"));
        QVERIFY(!w.isVisible());
        QCOMPARE(storedRights(QStringLiteral("N02")), stored);
        // N01 is the signed-on user and may appear as updatedby only. A row under N01 would mean
        // the rights went to the wrong employee.
        QCOMPARE(storedRights(QStringLiteral("N01")), QStringLiteral("<none>"));
    }

    // Every value of the sweep in every box a nurse can type into, then
    // Enter and Save: nothing raw from the server, no right written, and the
    // search still finds and picks an employee.
    void badInputInEveryBox_data() { testing::BadInputCases(); }
    void badInputInEveryBox()
    {
        QFETCH(QString, typed);
        MessageRecorder messages;
        testing::DialogCloser closer;
        frmUserRights w;
        closer.keep(&w);
        w.show();
        for (QWidget *box : testing::TypingBoxes(&w)) {
            box->setFocus();
            // The cast gives null for a box that is not a line edit, and such a box is typed into
            // without being cleared first.
            if (auto *edit = qobject_cast<QLineEdit *>(box))
                edit->clear();
            testing::TypeKeys(box, typed);
            QTest::keyClick(box, Qt::Key_Return);
        }
        // Save is enabled only if one of the typed values led to a pick, so the click depends on
        // the state the sweep left behind.
        if (w.cmdSave->isEnabled())
            testing::click(w.cmdSave);
        const QStringList raw = testing::RawServerErrors(messages);
        QVERIFY2(raw.isEmpty(), qPrintable(raw.join(QLatin1Char('\n'))));
        QCOMPARE(storedRights(QStringLiteral("N02")), QStringLiteral("<none>"));
        searchAndPick(w, QStringLiteral("lim"), QStringLiteral("N02"));
        QCOMPARE(w.txtEmployee->text(), QStringLiteral("LIM, CARLA DY"));
    }

    // Stored rights are split at the bars and each piece is trimmed. In 'x|1| 22 |100|zz' the
    // pieces x and zz match no list item and are passed over, which leaves 1, 22 and 100 ticked.
    void pickShowsTheEmployeesRights()
    {
        core::Connection &admin = TestDatabase::admin();
        // The insert names no columns, so it depends on the employee ID and the rights being the
        // first two columns of the table.
        admin.Execute(QStringLiteral("INSERT INTO station.tbnurseuserrights VALUES ('N01', 'x|1| 22 |100|zz')"));
        admin.Execute(QStringLiteral("INSERT INTO station.tbnurseuserrights VALUES ('N02', '|3')"));
        frmUserRights w;
        w.show();
        // "N0" matches the codes N01 and N02, so the grid offers both and the helper picks by
        // code.
        searchAndPick(w, QStringLiteral("N0"), QStringLiteral("N01"));
        QCOMPARE(ticked(w.lstRights), (QStringList{QStringLiteral("1"), QStringLiteral("22"), QStringLiteral("100")}));
        // A second pick in the same opening shows only the second employee's rights.
        searchAndPick(w, QStringLiteral("N0"), QStringLiteral("N02"));
        QCOMPARE(ticked(w.lstRights), QStringList{QStringLiteral("3")});

        w.chkSelectAll->setChecked(true);
        QCOMPARE(ticked(w.lstRights).size(), w.lstRights->count());
        // Clearing the box unticks the whole list. The right 3 that was loaded for N02 is not
        // brought back.
        w.chkSelectAll->setChecked(false);
        QCOMPARE(ticked(w.lstRights), QStringList());
    }

    // Going back to the search must drop the picked employee completely: the ID box opens for
    // typing, the name is emptied and Save is disabled, so nothing can be saved for the earlier
    // pick.
    void aNewSearchReleasesThePick()
    {
        MessageRecorder messages;
        frmUserRights w;
        w.show();
        searchAndPick(w, QStringLiteral("N0"), QStringLiteral("N02"));
        testing::click(w.cmdSearch);
        QVERIFY(!w.txtEmployeeID->isReadOnly());
        QVERIFY(!w.cmdSave->isEnabled());
        QVERIFY(w.txtEmployee->text().isEmpty());
        // Nothing found: an empty, disabled grid in a visible frame; no message.
        // A typed wildcard is a plain character.
        w.txtEmployeeID->setText(QStringLiteral("%"));
        QTest::keyClick(w.txtEmployeeID, Qt::Key_Return);
        QVERIFY(w.fmeUsers->isVisible());
        QVERIFY(!w.fmeUsers->isEnabled());
        QVERIFY(!w.grdUsers->isEnabled());
        // The grid keeps one blank row below the heading when nothing is found, so row 1 can be
        // read and is empty.
        QCOMPARE(w.grdUsers->TextMatrix(1, 1), QString());
        QCOMPARE(messages.count(), 0);
        // Down arrow goes into the grid only when it has an employee.
        QTest::keyClick(w.txtEmployeeID, Qt::Key_Down);
        QVERIFY(w.focusWidget() != w.grdUsers);
        w.txtEmployeeID->setText(QStringLiteral("N0"));
        QTest::keyClick(w.txtEmployeeID, Qt::Key_Return);
        // Puts the focus back in the ID box, so that the check below shows the Down key moving it
        // into the grid and not the search itself.
        w.txtEmployeeID->setFocus();
        QTest::keyClick(w.txtEmployeeID, Qt::Key_Down);
        QCOMPARE(w.focusWidget(), static_cast<QWidget *>(w.grdUsers));
        QCOMPARE(w.grdUsers->TextMatrix(0, 2), QStringLiteral(" Employee Name "));
        QVERIFY(w.grdUsers->ColWidth(1) >= 1200);  // a given width is a minimum: the heading grows it
    }

    // A refused save must lose nothing: the window stays open with its ticks and no row is
    // written.
    void aFailedSaveKeepsTheWindow()
    {
        // The saving user must be the one signed on to the database session.
        signOn(QStringLiteral("C01"));
        MessageRecorder messages;
        frmUserRights w;
        w.show();
        searchAndPick(w, QStringLiteral("N0"), QStringLiteral("N02"));
        line(w.lstRights, QStringLiteral("29"))->setCheckState(Qt::Checked);
        testing::click(w.cmdSave);
        QCOMPARE(messages.count(), 1);
        // Checks just the end of the message, since the text before it comes from the error.
        QVERIFY(messages.last().text.endsWith(QStringLiteral("Please notify your IT department.")));
        QVERIFY(w.isVisible());
        QCOMPARE(ticked(w.lstRights), QStringList{QStringLiteral("29")});
        QCOMPARE(storedRights(QStringLiteral("N02")), QStringLiteral("<none>"));
    }

    void userPicker()
    {
        frmUser picker;
        // exec() blocks until the dialog closes, so the steps are handed to whenModal first and
        // run while the dialog is open. The same picker object is opened twice to show that the
        // second opening starts without the first pick.
        whenModal<frmUser>([](frmUser *p) {
            testing::type(p->txtEmployeeID, QStringLiteral("lim"));
            QTest::keyClick(p->txtEmployeeID, Qt::Key_Return);
            QTest::keyClick(p->grdUsers, Qt::Key_Return);  // Enter does not pick
            QWidget *vp = p->grdUsers->viewport();
            // item() counts employees from 0 without the heading, unlike TextMatrix(), so item(0,
            // 2) is the first employee.
            const QPoint at = p->grdUsers->visualItemRect(p->grdUsers->item(0, 2)).center();
            testing::click(vp, at);
            testing::doubleClick(vp, at);
        });
        QCOMPARE(picker.exec(), int(QDialog::Accepted));
        QCOMPARE(core::SelectedUserCode, QStringLiteral("N02"));
        QCOMPARE(core::SelectedUserName, QStringLiteral("LIM, CARLA DY"));

        // Closed without a pick: nothing picked, whatever an earlier opening picked.
        whenModal<frmUser>([](frmUser *p) {
            QTest::keyClick(p->txtEmployeeID, Qt::Key_Return);
            testing::click(p->cmdClose);
        });
        // The first opening left N02 in both globals. They must be empty now, or a caller would
        // take the old pick for a new one.
        QCOMPARE(picker.exec(), int(QDialog::Rejected));
        QCOMPARE(core::SelectedUserCode, QString());
        QCOMPARE(core::SelectedUserName, QString());
    }

    void accessCodeWindow_data()
    {
        QTest::addColumn<QString>("dept");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("opens");
        // The code is typed in lower case with blanks around it and still opens the window, so
        // case and outer blanks do not count. The next row shows that a right code is not enough
        // outside department "00".
        QTest::newRow("right code, department 00") << QStringLiteral("00") << QStringLiteral(" rights2026 ") << true;
        QTest::newRow("right code, other department") << QStringLiteral("DRAV") << QStringLiteral("RIGHTS2026")
                                                      << false;
        QTest::newRow("wrong code") << QStringLiteral("00") << QStringLiteral("RIGHTS2027") << false;
    }

    void accessCodeWindow()
    {
        QFETCH(QString, dept);
        QFETCH(QString, typed);
        QFETCH(bool, opens);
        signOn(QStringLiteral("N01"), dept);
        MessageRecorder messages;
        bool rightsShown = false;
        bool stillOpen = false;
        frmAccessCode w;
        whenModal<frmAccessCode>([&](frmAccessCode *a) {
            // The rights window opens modally inside the Enter key below, so its probe must be
            // armed before the key is sent. The probe closes the window, which lets the key click
            // return.
            whenModal<frmUserRights>([&](frmUserRights *r) {
                rightsShown = true;
                testing::click(r->cmdClose);
            }, 1000);
            testing::type(a->txtAccessCode, typed);
            QTest::keyClick(a->txtAccessCode, Qt::Key_Return);
            stillOpen = a->isVisible();
            if (stillOpen)
                QTest::keyClick(a->txtAccessCode, Qt::Key_Escape);
        });
        w.exec();
        // The probe waits up to 1000 ms and refers to local variables of this test. Waiting 1100
        // ms ends it while they still exist and also catches a rights window that opens late.
        if (!opens)
            QTest::qWait(1100);  // let the rights-window probe time out
        QCOMPARE(rightsShown, opens);
        QCOMPARE(stillOpen, !opens);
        // A refusal is silent: the access-code window stays open and shows no message.
        QCOMPARE(messages.count(), 0);
    }
};

// Supplies main() with an application object, which the widgets need. The moc file is included
// below because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(tst_UserRightsWindow)
#include "tst_userrightswindow.moc"
