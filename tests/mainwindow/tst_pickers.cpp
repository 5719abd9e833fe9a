// The pickers against the real server: the code search dialog and its
// class, the current patients picker of the newborn entry and the home care
// plan picker of the discharge sheets, driven as the opening windows drive
// them (plain boxes stand in for the openers' boxes); and the key-press
// helper's rules.

#include "components/KeyPress.h"
#include "core/Database.h"
#include "core/Globals.h"
#include "core/Twips.h"
#include "core/clsParameters.h"
#include "mainwindow/clssearcher.h"
#include "mainwindow/frmSearchCurrentPatients.h"
#include "mainwindow/frmSearchHCP.h"
#include "mainwindow/frmSearcher.h"
#include "support/NurseActions.h"
#include "support/TestSupport.h"
#include "ui/FlexGrid.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using testing::MessageRecorder;
using testing::TestDatabase;

namespace {

// Runs one statement on the admin connection, with values filling the ? marks in order. The empty
// default lets statements without marks, such as the renames in failingSearches, go through the
// same helper.
void admin(const QString &sql, const QVariantList &values = {})
{
    TestDatabase::admin().Execute(sql, values);
}

// Row 0 is the heading, so reading starts at row 1: a grid with Rows() of 3 gives two texts, and
// one with only its heading gives an empty list.
QStringList column(const ui::FlexGrid *grid, int col)
{
    QStringList texts;
    for (int r = 1; r < grid->Rows(); ++r)
        texts << grid->TextMatrix(r, col);
    return texts;
}

// The grid counts its rows from 1 below the heading while the model counts from 0, so row 1 here
// is model row 0. The mouse goes to the middle of the cell, which is why the cell must lie in a
// column that has a width.
void doubleClickRow(ui::FlexGrid *grid, int row)
{
    const QRect cell = grid->visualRect(grid->model()->index(row - 1, 2));
    // A real double click begins with a single one, so the grid first gets the chance to make this
    // row the current one.
    testing::click(grid->viewport(), cell.center());
    testing::doubleClick(grid->viewport(), cell.center());
}

// Deleting before inserting leaves one row at most for the field. An empty value stores nothing,
// so the parameter is then absent, not blank.
void setParameter(const QString &field, const QString &value)
{
    admin(QStringLiteral("DELETE FROM station.tbnursesetup WHERE field = ?"), {field});
    if (!value.isEmpty())
        admin(QStringLiteral("INSERT INTO station.tbnursesetup (field, value, status) VALUES (?, ?, '1')"), {field, value});
    // The change above is made straight in the table, so the parameters the program has loaded
    // must be read again before a picker can see it.
    core::Parameters().LoadParameters();
}

} // namespace

// Qt Test runs the slots in the order they are declared, and a slot ending in _data supplies the
// rows for its namesake. Dialogs and searchers are built afresh in each test, but the core globals
// and the database are shared, so what one test leaves there is seen by the next.
class tst_Pickers : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs once, before the tests. The hospital number set here is the one
    // emptyHospitalKeyOpensTheDialogAtOnce expects on the dialog's label; motherPicker later ends
    // with it empty, so that test has to stay ahead of it.
    void initTestCase()
    {
        TestDatabase::setUp();
        core::CurrentHospitalNumber = QStringLiteral("H001");
    }

    // Each row gives a key code, whether it counts as a digit, and the code it becomes in
    // capitals. Codes that are not small letters must come back unchanged.
    void keyPressRules_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("number");
        QTest::addColumn<int>("upper");
        QTest::newRow("digit 0") << int('0') << true << int('0');
        QTest::newRow("digit 9") << int('9') << true << int('9');
        QTest::newRow("small letter") << int('r') << false << int('R');
        QTest::newRow("capital") << int('Q') << false << int('Q');
        // A letter outside ASCII: 0xF1 becomes 0xD1, the same step of 0x20 that separates r (0x72)
        // from R (0x52). A rule limited to a to z would miss it.
        QTest::newRow("enye") << 0xF1 << false << 0xD1;
        QTest::newRow("comma") << int(',') << false << int(',');
        // Backspace is not a number, so a box that drops whatever IsNumber refuses has to let code
        // 8 through itself.
        QTest::newRow("backspace") << 8 << false << 8;
        // Slash is code 47, directly below '0' at 48, and so tests the lower edge of the digit
        // range.
        QTest::newRow("slash") << int('/') << false << int('/');
    }

    void keyPressRules()
    {
        QFETCH(int, key);
        QFETCH(bool, number);
        QFETCH(int, upper);
        // The helper is made from its registered name, so the registration is tested as well. A
        // name that yields nothing stops at the QVERIFY, before the pointer is used.
        auto helper = components::CreateComponentAs<components::KeyPress>(QStringLiteral("Vintreq.KeyPress"));
        QVERIFY(helper);
        QCOMPARE(helper->IsNumber(key), number);
        QCOMPARE(helper->AllUppers(key), upper);
    }

    // --- the code search ---

    void admissionTypeLookUps()
    {
        MessageRecorder box;
        clssearcher search;
        // Exactly one row: taken without the dialog.
        QVERIFY(search.SearchAdmissionType(QStringLiteral("nb")));
        // The key matched without regard to case and as a whole code. NBP also begins with these
        // letters, yet it did not turn the result into two rows, which would have opened the
        // dialog.
        QCOMPARE(search.Code(), QStringLiteral("NB"));
        QCOMPARE(search.Description(), QStringLiteral("NEWBORN"));
        QCOMPARE(box.count(), 0);

        QVERIFY(!search.SearchAdmissionType(QStringLiteral("XX")));
        // With no row at all the dialog stays away and the user gets a message. The wording
        // belongs to this search; the hospital search says "No record found." instead.
        QCOMPARE(box.last().text, QStringLiteral("Invalid code."));
        QCOMPARE(box.last().icon, int(core::vbCritical));
        QCOMPARE(box.last().title, QStringLiteral("Notification"));
        // A failed search keeps the last pick.
        QCOMPARE(search.Code(), QStringLiteral("NB"));

        // Several rows: the dialog lists them; Enter on the second picks it.
        QString caption;
        QStringList listed;
        // The handler must be set before the search starts, because the search does not return
        // until the dialog closes. It only copies values into locals: a failing QCOMPARE inside it
        // would leave the lambda, not the test.
        testing::whenModal<frmSearcher>([&](frmSearcher *dlg) {
            caption = dlg->windowTitle();
            listed = column(dlg->grdDispWindow, 1);
            dlg->grdDispWindow->setFocus();
            // Row 1 is NEWBORN and row 2 NEWBORN, PATHOLOGIC, so a pick that ignored the current
            // row would give NB instead of NBP.
            dlg->grdDispWindow->setRow(2);
            QTest::keyClick(dlg->grdDispWindow, Qt::Key_Return);
        });
        QVERIFY(search.SearchAdmissionType(QStringLiteral("NEW")));
        QCOMPARE(caption, QStringLiteral("Admission Types"));
        QCOMPARE(listed, (QStringList{QStringLiteral("NEWBORN"), QStringLiteral("NEWBORN, PATHOLOGIC")}));
        QCOMPARE(search.Code(), QStringLiteral("NBP"));
        QCOMPARE(search.Description(), QStringLiteral("NEWBORN, PATHOLOGIC"));
    }

    // Keys with characters that mean something in SQL or in LIKE patterns; they must be looked for
    // as plain text.
    void hospitalLookUps_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("code");     // empty: nothing taken
        QTest::addColumn<QString>("message");
        // The key stops right after the apostrophe, so the beginning of a name is enough, provided
        // that one hospital alone has it.
        QTest::newRow("apostrophe") << "ST. LUKE'" << "H1" << "";
        QTest::newRow("percent matches itself") << "100%" << "H4" << "";
        // As a wildcard the underscore would stand for one character, so 100_ would also match the
        // 100% that the row above finds in H4. Finding nothing shows it is taken literally.
        QTest::newRow("underscore matches itself") << "100_" << "" << "No record found.";
        // If the key were pasted into the statement, its quote would end the text and OR 1=1 would
        // be true for each row. As a plain value it matches no hospital.
        QTest::newRow("quote trick") << "' OR 1=1 --" << "" << "No record found.";
        QTest::newRow("no hospital") << "NOWHERE" << "" << "No record found.";
    }

    void hospitalLookUps()
    {
        QFETCH(QString, key);
        QFETCH(QString, code);
        QFETCH(QString, message);
        MessageRecorder box;
        clssearcher search;
        // The search returns true exactly when a code is expected. On a fresh searcher a failed
        // look-up leaves Code() empty, which is why the next check can use the same column.
        QCOMPARE(search.SearchHospital(key), !code.isEmpty());
        QCOMPARE(search.Code(), code);
        QCOMPARE(box.count(), message.isEmpty() ? 0 : 1);
        if (!message.isEmpty()) {
            QCOMPARE(box.last().text, message);
            QCOMPARE(box.last().icon, int(core::vbCritical));
        }
    }

    // An empty key asks for no direct match: the dialog opens with five hospitals listed, and the
    // user narrows the list from there.
    void emptyHospitalKeyOpensTheDialogAtOnce()
    {
        clssearcher search;
        QStringList listed;
        QString hospitalShown;
        int found = 0;
        testing::whenModal<frmSearcher>([&](frmSearcher *dlg) {
            listed = column(dlg->grdDispWindow, 1);
            hospitalShown = dlg->lblHospital->text();
            // The apostrophe typed in the dialog's own box is searched like any text.
            dlg->txtSearchStr->setFocus();
            // The box is emptied first so that the typed text is the whole search, whatever the
            // dialog put there when it opened.
            dlg->txtSearchStr->clear();
            testing::type(dlg->txtSearchStr, QStringLiteral("st. luke'"));
            QTest::keyClick(dlg->txtSearchStr, Qt::Key_Return);
            // Rows() includes the heading, so a single hit gives Rows() of 2 and found of 1. It is
            // read before the double click, which closes the dialog.
            found = dlg->grdDispWindow->Rows() - 1;
            doubleClickRow(dlg->grdDispWindow, 1);
        });
        QVERIFY(search.SearchHospital(QString()));
        QCOMPARE(listed.size(), 5);
        QCOMPARE(found, 1);
        QCOMPARE(hospitalShown, QStringLiteral("H001"));
        QCOMPARE(search.Code(), QStringLiteral("H1"));
        QCOMPARE(search.Description(), QStringLiteral("ST. LUKE'S MEDICAL CENTER"));
    }

    // The vessel list does not follow the search text. MT is enough for a direct take of V3, yet
    // searching for MT inside the dialog still shows V1, V2 and V3.
    void vesselDialogKeepsItsFullList()
    {
        clssearcher search;
        QVERIFY(search.SearchVessel(QStringLiteral("MT")));
        QCOMPARE(search.Code(), QStringLiteral("V3"));
        QStringList before, after;
        testing::whenModal<frmSearcher>([&](frmSearcher *dlg) {
            before = column(dlg->grdDispWindow, 2);
            dlg->txtSearchStr->setText(QStringLiteral("MT"));
            QTest::keyClick(dlg->txtSearchStr, Qt::Key_Return);
            after = column(dlg->grdDispWindow, 2);
            testing::click(dlg->cmdCancel);
        });
        // Cancelling makes the search return false, and Code() still holds V3 from the direct take
        // above. An opener therefore has to look at the return value before it uses the code.
        QVERIFY(!search.SearchVessel(QStringLiteral("MV PACIFIC")));
        QCOMPARE(before, (QStringList{QStringLiteral("V1"), QStringLiteral("V2"), QStringLiteral("V3")}));
        QCOMPARE(after, before);
        QCOMPARE(search.Code(), QStringLiteral("V3"));
    }

    // Drives the dialog without clssearcher, giving it caption, criteria and query directly. With
    // nothing found, neither a double click nor Enter may close it, and Select stays disabled
    // until a search brings a row.
    void dialogWithoutResultTakesNothing()
    {
        frmSearcher dlg;
        dlg.setSearchCaption(QStringLiteral("Hospitals"));
        dlg.setCriteria(QStringLiteral("NOWHERE"));
        // The query gives the name first and the code second, and the grid shows them in columns 1
        // and 2 in that order. Both ## marks stand for the same text, so H2 is found through
        // hospitalid although no name equals it.
        dlg.setQuery(QStringLiteral("SELECT hospitalname, hospitalid FROM build_file.tbcohospital "
                                    "WHERE hospitalname = ## OR hospitalid = ##"));
        // The flags start at the opposite of what is expected, so the checks fail if the handler
        // does not run.
        bool selectEnabled = true;
        bool stillOpen = false;
        QStringList codes;
        bool selectAfter = false;
        testing::whenModal<frmSearcher>([&](frmSearcher *d) {
            selectEnabled = d->cmdSelect->isEnabled();
            doubleClickRow(d->grdDispWindow, 1);
            QTest::keyClick(d->grdDispWindow, Qt::Key_Return);
            stillOpen = d->isVisible();
            // Each "##" takes the typed text.
            d->txtSearchStr->setText(QStringLiteral("H2"));
            QTest::keyClick(d->txtSearchStr, Qt::Key_Return);
            codes = column(d->grdDispWindow, 2);
            selectAfter = d->cmdSelect->isEnabled();
            testing::click(d->cmdSelect);
        });
        dlg.exec();
        QVERIFY(!selectEnabled);
        QVERIFY(stillOpen);
        QCOMPARE(codes, QStringList{QStringLiteral("H2")});
        QVERIFY(selectAfter);
        QVERIFY(dlg.Valid());
        QCOMPARE(dlg.Code(), QStringLiteral("H2"));
        QCOMPARE(dlg.Description(), QStringLiteral("ST. JUDE HOSPITAL"));

        // Shown again and closed by the close box: no pick this time.
        testing::whenModal<frmSearcher>([](frmSearcher *d) { d->close(); });
        dlg.exec();
        // The same dialog object returned H2 a moment ago. Valid() has to fall back to false when
        // it is shown again, or closing the window would look like a second pick of H2.
        QVERIFY(!dlg.Valid());
        QCOMPARE(dlg.FunctionType(), QString());
    }

    void failingSearches()
    {
        // An error of the first search reaches the opener before anything is shown.
        frmSearcher dlg;
        dlg.setQuery(QStringLiteral("SELECT name, code FROM build_file.no_such_table WHERE name = ##"));
        // No modal handler is set here, because the exception must leave exec() before a window
        // appears; a dialog that did open would wait for input.
        QVERIFY_THROWS_EXCEPTION(core::DbError, dlg.exec());

        // The class reports it and takes nothing.
        MessageRecorder box;
        // With the table renamed, the search's own query fails on the server. The name is put back
        // before the first check, since a failing check leaves the test at once and later tests
        // need the table.
        admin(QStringLiteral("ALTER TABLE build_file.tbcohospital RENAME TO tbcohospital_gone"));
        clssearcher search;
        const bool taken = search.SearchHospital(QStringLiteral("ST"));
        admin(QStringLiteral("ALTER TABLE build_file.tbcohospital_gone RENAME TO tbcohospital"));
        QVERIFY(!taken);
        QCOMPARE(box.count(), 1);
        // Just the ending is compared, so the text in front of it may differ.
        QVERIFY(box.last().text.endsWith(QStringLiteral("Please notify your IT department.")));
    }

    // --- the current patients picker ---

    void motherPicker_data()
    {
        QTest::addColumn<bool>("getMotherName");
        QTest::newRow("GetMotherName off") << false;
        QTest::newRow("GetMotherName on") << true;
    }

    // Runs once with the parameter on and once with it off. The picker lists admitted women whose
    // names match, and a pick fills the opener's boxes and leaves the current patient globals
    // empty.
    void motherPicker()
    {
        QFETCH(bool, getMotherName);
        // The third patient also begins with O and is admitted like the others, so his sex is the
        // one thing that can keep him off the list. The doubled quote stores O'NEIL. The rows stay
        // in the table after the first run, hence ON CONFLICT DO NOTHING for the second.
        admin(QStringLiteral("INSERT INTO patient_data.tbmaster (hospnum, lastname, firstname, middlename, sex) VALUES "
                             "('MO1', 'O''NEIL', 'GRACE', 'SANTOS', 'F'), ('MO2', 'OCAMPO', 'LIZA', 'REYES', 'F'), "
                             "('MO3', 'ORTEGA', 'RAMON', 'LIM', 'M') ON CONFLICT DO NOTHING"));
        admin(QStringLiteral("INSERT INTO patient_data.tbpatient (idnum, hospnum, admdate, stationid) VALUES "
                             "('MA-1', 'MO1', '2026-12-15 08:00', 'OBW'), ('MA-2', 'MO2', '2026-12-15 09:00', 'OBW'), "
                             "('MA-3', 'MO3', '2026-12-15 10:00', 'OBW') ON CONFLICT DO NOTHING"));
        setParameter(QStringLiteral("DRAVGetMotherName"), getMotherName ? QStringLiteral("1") : QString());

        QLineEdit txtMother, txtMotherIDnum, txtLName, txtMName;
        // A marker: it has to survive with the parameter off and be replaced with it on.
        txtMName.setText(QStringLiteral("KEEP"));
        // The three globals start filled so that their clearing by the picker can be seen.
        core::CurrentHospitalNumber = QStringLiteral("H001");
        core::CurrentIDNum = QStringLiteral("A-1");
        core::PatientListRow = 4;

        frmSearchCurrentPatients picker;
        picker.setSearchKey(QStringLiteral("O"));
        // The order is mother's name, her admission number, last name, middle name.
        picker.setOpenerBoxes({&txtMother, &txtMotherIDnum, &txtLName, &txtMName});
        QStringList listed, afterTyping;
        testing::whenModal<frmSearchCurrentPatients>([&](frmSearchCurrentPatients *p) {
            listed = column(p->MSHFlexList, 2);
            // The list follows the typing; the apostrophe is searched like any text.
            p->txtSearch_0->setFocus();
            // The typing adds to the O already given as the search key, making O'N. That still
            // fits O'NEIL but no longer OCAMPO, so two rows become one.
            testing::type(p->txtSearch_0, QStringLiteral("'N"));
            afterTyping = column(p->MSHFlexList, 2);
            doubleClickRow(p->MSHFlexList, 1);
        });
        picker.exec();
        QCOMPARE(listed, (QStringList{QStringLiteral("MA-1"), QStringLiteral("MA-2")}));   // mothers only
        QCOMPARE(afterTyping, QStringList{QStringLiteral("MA-1")});
        QCOMPARE(core::CurrentHospitalNumber, QString());
        QCOMPARE(core::CurrentIDNum, QString());
        QCOMPARE(core::PatientListRow, 0);
        // The full name is built as last name, comma, first name, middle name.
        QCOMPARE(picker.strName, QStringLiteral("O'NEIL, GRACE SANTOS"));
        QCOMPARE(txtMother.text(), picker.strName);
        QCOMPARE(txtMotherIDnum.text(), QStringLiteral("MA-1"));
        // The fifth column holds the last name, the sixth the middle name.
        QCOMPARE(picker.findChild<ui::FlexGrid *>(QStringLiteral("MSHFlexList"))->TextMatrix(1, 5), QStringLiteral("O'NEIL"));
        // With the parameter on, the mother's middle name SANTOS goes into the last name box and
        // her last name O'NEIL into the middle name box. With it off, the last name box gets
        // O'NEIL and the middle name box is not touched.
        if (getMotherName) {
            QCOMPARE(txtLName.text(), QStringLiteral("SANTOS"));
            QCOMPARE(txtMName.text(), QStringLiteral("O'NEIL"));
        } else {
            QCOMPARE(txtLName.text(), QStringLiteral("O'NEIL"));
            QCOMPARE(txtMName.text(), QStringLiteral("KEEP"));
        }
        setParameter(QStringLiteral("DRAVGetMotherName"), QString());
    }

    void motherPickerClosedWithoutAPick()
    {
        QLineEdit txtMother, txtMotherIDnum, txtLName;
        txtMother.setText(QStringLiteral("TYPED"));
        frmSearchCurrentPatients picker;
        picker.setSearchKey(QString());
        // The null pointer stands for an opener without a middle name box, which the picker has to
        // accept.
        picker.setOpenerBoxes({&txtMother, &txtMotherIDnum, &txtLName, nullptr});
        int listed = 0;
        testing::whenModal<frmSearchCurrentPatients>([&](frmSearchCurrentPatients *p) {
            listed = p->MSHFlexList->Rows() - 1;
            p->close();
        });
        picker.exec();
        // A lower limit and not an exact count, because the patients added by motherPicker are
        // still in the tables.
        QVERIFY(listed >= 2);
        QCOMPARE(picker.strName, QString());
        QCOMPARE(txtMother.text(), QStringLiteral("TYPED"));
        QCOMPARE(txtMotherIDnum.text(), QString());
    }

    // --- the home care plan picker ---

    void homeCarePlanPicker()
    {
        // Two sheets with the same box names: the pick lands in the opener only.
        QLineEdit openerSearch, openerCode, otherSearch;
        QPlainTextEdit activity, diet, treatments, observe, consideration;
        otherSearch.setText(QStringLiteral("UNTOUCHED"));
        frmSearchHCP picker;
        picker.txtSearchStr->setText(QStringLiteral("JAUNDICE"));
        // The order is code, search text, activity, diet, treatments, observe, consideration. Two
        // neighbours swapped here would still compile, as the boxes share their types.
        picker.setOpenerBoxes({&openerCode, &openerSearch, &activity, &diet, &treatments, &observe, &consideration});
        QStringList codes, status;
        bool enabled = false;
        QString heading;
        // The code width starts at -1 because 0, the expected width of a hidden column, would
        // prove nothing if the handler did not run.
        int descriptionWidth = 0, codeWidth = -1;
        bool openAfterEnter = false;
        testing::whenModal<frmSearchHCP>([&](frmSearchHCP *p) {
            // Column 1 holds the code and column 3 the status. The code can be read although its
            // column has no width.
            codes = column(p->grdDispWindow, 1);
            status = column(p->grdDispWindow, 3);
            enabled = p->grdDispWindow->isEnabled();
            heading = p->grdDispWindow->TextMatrix(0, 2);
            descriptionWidth = p->grdDispWindow->ColWidth(2);
            codeWidth = p->grdDispWindow->ColWidth(1);
            // Enter in the search box starts nothing.
            QTest::keyClick(p->txtSearchStr, Qt::Key_Return);
            openAfterEnter = p->isVisible();
            doubleClickRow(p->grdDispWindow, 1);
        });
        picker.exec();
        QCOMPARE(heading, QStringLiteral("Description"));
        // Widths are given in twips but drawn in whole pixels, so 5200 may come back slightly
        // changed, by less than one pixel's worth of twips.
        QVERIFY(qAbs(descriptionWidth - 5200) < core::TwipsPerPixel);
        QCOMPARE(codeWidth, 0);
        QVERIFY(openAfterEnter);
        // Active plans of this station only.
        QCOMPARE(codes, QStringList{QStringLiteral("C1")});
        QCOMPARE(status, QStringList{QStringLiteral("ACTIVE")});
        QVERIFY(enabled);
        QCOMPARE(openerCode.text(), QStringLiteral("C1"));
        // The opener's search box receives the description of the picked plan, not the JAUNDICE
        // that was searched for.
        QCOMPARE(openerSearch.text(), QStringLiteral("JAUNDICE CARE"));
        QCOMPARE(activity.toPlainText(), QStringLiteral("act 1"));
        QCOMPARE(diet.toPlainText(), QStringLiteral("diet 1"));
        QCOMPARE(treatments.toPlainText(), QStringLiteral("treat 1"));
        QCOMPARE(observe.toPlainText(), QStringLiteral("observe 1"));
        QCOMPARE(consideration.toPlainText(), QStringLiteral("consider 1"));
        QCOMPARE(otherSearch.text(), QStringLiteral("UNTOUCHED"));
    }

    // A text without a match lists nothing, while an empty text sets no limit and lists both C1
    // and C4.
    void homeCarePlanPickerWithoutMatch_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("codes");
        QTest::newRow("nothing") << "NOTHING LIKE IT" << QStringList();
        QTest::newRow("empty text") << "" << QStringList{QStringLiteral("C1"), QStringLiteral("C4")};
    }

    void homeCarePlanPickerWithoutMatch()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, codes);
        QLineEdit openerSearch;
        openerSearch.setText(text);
        frmSearchHCP picker;
        picker.txtSearchStr->setText(text);
        // Only the search box is handed over; it is the one whose text must outlive a cancelled
        // picker.
        frmSearchHCP::OpenerBoxes boxes;
        boxes.txtSearch = &openerSearch;
        picker.setOpenerBoxes(boxes);
        QStringList listed;
        bool enabled = true;
        bool open = false;
        testing::whenModal<frmSearchHCP>([&](frmSearchHCP *p) {
            enabled = p->grdDispWindow->isEnabled();
            listed = column(p->grdDispWindow, 1);
            if (codes.isEmpty()) {
                // The grid is disabled with nothing listed: driven directly to prove it picks nothing.
                const QRect cell = p->grdDispWindow->visualRect(p->grdDispWindow->model()->index(0, 2));
                // QTest sends these events straight to the viewport.
                QTest::mouseClick(p->grdDispWindow->viewport(), Qt::LeftButton, {}, cell.center());
                QTest::mouseDClick(p->grdDispWindow->viewport(), Qt::LeftButton, {}, cell.center());
                open = p->isVisible();
            }
            testing::click(p->cmdCancel);
        });
        picker.exec();
        if (codes.isEmpty()) {
            QVERIFY(!enabled);
            QVERIFY(open);
            // Without a match the grid still has one blank row below its heading, so column()
            // gives one empty text and not an empty list. A row count above 1 is therefore no sign
            // of a match in this picker.
            QCOMPARE(listed, QStringList{QString()});
        } else {
            QVERIFY(enabled);
            QCOMPARE(listed, codes);
        }
        // Cancel gives no pick even when plans were listed, and the opener's text stays as it was.
        QVERIFY(!picker.Picked());
        QCOMPARE(openerSearch.text(), text);
    }
};

// Builds the main function that runs the class. The moc file has to be included below it because a
// class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(tst_Pickers)
#include "tst_pickers.moc"
