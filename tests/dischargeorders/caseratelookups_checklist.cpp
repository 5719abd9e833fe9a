// The billing checklist of the case-rate discharge order for the chart's
// patient A-1, against the test database's catalogue (items 1 to 6, 4 and 5
// pending by default, a quote in item 2, a percent sign in item 4, item 7
// inactive): the frame, the setting, the pictures and states by clicks, the
// remarks that follow items 1 to 5, the stored states per admission and the
// save procedure's refusals.

#include "components/clsPatientSearch.h"
#include "core/ChartHandOver.h"
#include "core/Database.h"
#include "core/SessionUserInfo.h"
#include "core/Twips.h"
#include "core/WindowOpeners.h"
#include "core/modSettings.h"
#include "dischargeorders/Registrations.h"
#include "dischargeorders/frmHBPSCaseRate.h"
#include "OrderChart.h"
#include "support/NurseActions.h"
#include "support/ReplacedFunction.h"
#include "support/TestSupport.h"
#include "ui/FlexGrid.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

#include <memory>

using testing::MessageRecorder;
using testing::TestDatabase;

namespace {

// Most of the tests open the order window for A-1, find checklist rows by item number and compare
// states, pictures, remarks or stored rows. Grid column 3 holds the item number and column 4 its
// state: 0 is empty with picture 1, 1 is pending with picture 3, 2 is done with picture 2. The
// server clock is pinned to this time before each test; afterwards the window is destroyed, the
// clock released and the stored checklist and notice rows deleted, so no test depends on another.
const QDateTime kServerNow(QDate(2026, 12, 14), QTime(14, 5, 9));

// Plants and reads rows directly. The save procedure is called through core::Db() instead, the
// program's own connection, because it checks who is signed on or validated there.
core::Connection &admin()
{
    return TestDatabase::admin();
}

QString one(const QString &sql, const QVariantList &values = {})
{
    core::Recordset rs = admin().Open(sql, values);
    return rs.EOF_() ? QStringLiteral("<none>") : rs.Fields(0).text();
}

QImage image(const QPixmap &p)
{
    // Both sides of a comparison go through the same format, so a difference means different
    // pixels and not a different way of storing them.
    return p.toImage().convertToFormat(QImage::Format_ARGB32);
}

// The grid row of an item number (0 when not listed).
int rowOf(const ui::FlexGrid &g, int item)
{
    for (int r = 1; r < g.Rows(); ++r)
        if (g.TextMatrix(r, 3) == QString::number(item))
            return r;
    // Row 0 is the heading, so 0 can never be the row of an item.
    return 0;
}

// Item numbers and states, row by row: "1:0 2:0 ...".
QString states(const ui::FlexGrid &g)
{
    // Putting all rows into one string lets a single comparison catch a missing item, an extra
    // one, a changed order or a wrong state.
    QStringList out;
    for (int r = 1; r < g.Rows(); ++r)
        out << g.TextMatrix(r, 3) + QLatin1Char(':') + g.TextMatrix(r, 4);
    return out.join(QLatin1Char(' '));
}

void storeDone(const QString &idNum, int item)
{
    // Writes the row without the save procedure. A row in this table means done; the other states
    // have no row of their own and come from the item's default.
    admin().Execute(QStringLiteral("INSERT INTO station.tbnurse_billingchecklist (idnum, itemno, userid, transdate) "
                                   "VALUES (?, ?, 'N01', timestamp '2026-12-13 10:00')"),
                    {idNum, item});
}

// Returns the database's error text, or an empty string when the procedure succeeded. Only DbError
// is caught; another exception would escape and fail the test.
QString saveError(const QVariantList &arguments)
{
    try {
        core::Db().ExecProc(QStringLiteral("STATION..sp_Nurse_Save_Patient_BillingCheckList"), arguments);
    } catch (const core::DbError &e) {
        return e.description();
    }
    return QString();
}

} // namespace

class tst_caseratechecklist : public QObject {
    Q_OBJECT

    ordertest::OrderChart m_chart;
    // A fixture member, so cleanup destroys the window even when a check ends the test early.
    std::unique_ptr<frmHBPSCaseRate> m_window;

    frmHBPSCaseRate *open(bool checklist = true)
    {
        // Set before the window is built and loaded, since the load decides whether the checklist
        // is filled.
        modSettings::IsAllowBillingCheckListEntry = checklist;
        // The new window is constructed before the assignment destroys the old one, so a test that
        // opens twice resets m_window in between.
        m_window = std::make_unique<frmHBPSCaseRate>();
        if (!m_window->Load())
            return nullptr;
        m_window->show();
        if (!QTest::qWaitForWindowExposed(m_window.get()))
            return nullptr;
        return m_window.get();
    }

    // A nurse's click on the item's description.
    static bool clickItem(frmHBPSCaseRate *w, int item)
    {
        ui::FlexGrid &g = *w->mshFlexCheckList;
        const int r = rowOf(g, item);
        if (r < 1)
            return false;
        // The model does not count the heading, so grid row 6 is model row 5. visualRect gives
        // viewport coordinates, which is why the click goes to the viewport and not to the grid
        // itself.
        return testing::click(g.viewport(), g.visualRect(g.model()->index(r - 1, 2)).center());
    }

    static QImage pictureOf(frmHBPSCaseRate *w, int item)
    {
        // The picture sits in column 1, beside the description that is clicked in column 2.
        return image(w->mshFlexCheckList->CellPicture(rowOf(*w->mshFlexCheckList, item), 1));
    }

private Q_SLOTS:
    void initTestCase()
    {
        if (!core::HasDb())
            TestDatabase::setUp();
        core::SetSessionUserSource([] { return core::SessionUserInfo{QStringLiteral("N01"), QStringLiteral("DRA")}; });
        components::PatientSearch = std::make_unique<components::clsPatientSearch>();
        QString server;
        QVERIFY(components::PatientSearch->InitConnection(core::Db(), server));
        QVERIFY(components::PatientSearch->ValidateAdmission(QStringLiteral("A-1")));
        core::SetChartWindowProvider([this]() -> core::ChartWindow * { return &m_chart; });
        // Needed by the test that opens the window by its name through core::OpenWindow.
        dischargeorders::RegisterDischargeOrderWindows();
    }
    void init() { TestDatabase::pinServerTime(kServerNow); }
    void cleanup()
    {
        // The window goes first, while the pinned time and the setting it was opened under still
        // hold.
        m_window.reset();
        TestDatabase::pinServerTime({});
        modSettings::IsAllowBillingCheckListEntry = false;
        // Deletes the rows of every admission, because one test also stores states for A-2.
        admin().Execute(QStringLiteral("DELETE FROM station.tbnurse_billingchecklist"));
        admin().Execute(QStringLiteral("DELETE FROM station.tbnursedischargenotice WHERE idnum = 'A-1'"));
    }
    void cleanupTestCase()
    {
        // The provider captured this fixture and would return a pointer to a destroyed chart if it
        // stayed.
        core::SetChartWindowProvider({});
        components::PatientSearch.reset();
    }

    void pictures()
    {
        const dischargeorders::CheckListImages list;
        QCOMPARE(list.Count(), 3);
        QCOMPARE((QStringList{list.Key(1), list.Key(2), list.Key(3)}),
                 (QStringList{"Unchecked", "Checked", "Crossed"}));
        for (int i = 1; i <= 3; ++i)
            QCOMPARE(list.Picture(i).size(), QSize(20, 18));
        // A tick is green, a cross red, the empty box neither.
        const auto has = [&list](int i, bool (*colour)(QRgb)) {
            // Looks for at least one pixel of the colour. The alpha limit of 200 passes over faint
            // edge pixels, and no pixel can count as both: green needs a red part below 60, red
            // one above 180.
            const QImage img = image(list.Picture(i));
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x)
                    if (colour(img.pixel(x, y)))
                        return true;
            return false;
        };
        const auto green = [](QRgb c) { return qAlpha(c) > 200 && qGreen(c) > 120 && qRed(c) < 60 && qBlue(c) < 60; };
        const auto red = [](QRgb c) { return qAlpha(c) > 200 && qRed(c) > 180 && qGreen(c) < 60 && qBlue(c) < 60; };
        QVERIFY(!has(1, green) && !has(1, red));
        QVERIFY(has(2, green) && !has(2, red));
        QVERIFY(has(3, red) && !has(3, green));
        // Pictures are numbered from 1, so with three of them 4 is the first number past the end
        // and gives a null pixmap.
        QVERIFY(list.Picture(4).isNull());
    }

    void settingOffLeavesTheGridEmptyAndDisabled()
    {
        MessageRecorder messages;
        frmHBPSCaseRate *w = open(false);
        QVERIFY(w);
        ui::FlexGrid &g = *w->mshFlexCheckList;
        QVERIFY(!g.isEnabled());
        // At most the heading and one blank row, so no item was listed.
        QVERIFY(g.Rows() <= 2);
        for (int r = 0; r < g.Rows(); ++r)
            for (int c = 0; c < g.Cols(); ++c)
                QVERIFY(g.TextMatrix(r, c).isEmpty());
        // The frame as the nurse sees it, whatever the setting.
        QCOMPARE(w->fraCheckList->title(), QStringLiteral("Billing Checklist"));
        QCOMPARE(w->lblMessage[0]->text(), QStringLiteral("Guideline: Click on the item to Select/Unselect"));
        QCOMPARE(w->lblMessage[1]->text(), QStringLiteral("Checked/Done"));
        QCOMPARE(w->lblMessage[2]->text(), QStringLiteral("Pending"));
        QCOMPARE(w->lblMessage[3]->text(), QStringLiteral("LEGEND:"));
        QCOMPARE(w->lblMessage[3]->palette().color(QPalette::WindowText), QColor(0xFF, 0, 0));
        // The legend must use the same pictures as the rows: number 2 for done and number 3 for
        // pending.
        QCOMPARE(image(w->imgLegend[0]->pixmap()), image(w->ImageList1.Picture(2)));
        QCOMPARE(image(w->imgLegend[1]->pixmap()), image(w->ImageList1.Picture(3)));
        for (QWidget *shown : std::initializer_list<QWidget *>{&g, w->lblMessage[0], w->lblMessage[3], w->imgLegend[0],
                                                               w->imgLegend[1]})
            QVERIFY(shown->isVisible());
        // A click the disabled grid swallows (driven directly: a nurse cannot click it).
        QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, QPoint(30, 10));
        QVERIFY(g.TextMatrix(1, 4).isEmpty());
        QVERIFY(w->txtRemarks->toPlainText().isEmpty());
        QCOMPARE(messages.count(), 0);
    }

    void loadShowsTheActiveItemsWithTheirPictures()
    {
        MessageRecorder messages;
        frmHBPSCaseRate *w = open();
        QVERIFY(w);
        QCOMPARE(messages.count(), 0);
        ui::FlexGrid &g = *w->mshFlexCheckList;
        QVERIFY(g.isEnabled() && w->fraCheckList->isEnabled());
        // Nothing is stored for A-1 here, so these are the catalogue's defaults. Item 7 is
        // inactive and must not appear.
        QCOMPARE(states(g), QStringLiteral("1:0 2:0 3:0 4:1 5:1 6:0"));
        QCOMPARE(g.TextMatrix(2, 2), QStringLiteral("PATIENT'S ID"));
        // Widths are in twips. Columns 0, 3 and 4 are hidden by width 0, though 3 and 4 carry the
        // item number and state that the other tests read. A difference below one pixel is
        // accepted, as a width rounded to whole pixels cannot match exactly.
        const QList<int> widths{0, 300, 3400, 0, 0};
        for (int c = 0; c < widths.size(); ++c)
            QVERIFY2(qAbs(g.ColWidth(c) - widths[c]) < core::TwipsPerPixel, qPrintable(QString::number(c)));
        for (int r = 1; r < g.Rows(); ++r)
            QVERIFY(qAbs(g.RowHeight(r) - 280) < core::TwipsPerPixel);
        for (int c = 0; c < g.Cols(); ++c)
            QVERIFY(g.TextMatrix(0, c).isEmpty());
        QCOMPARE(pictureOf(w, 1), image(w->ImageList1.Picture(1)));
        QCOMPARE(pictureOf(w, 4), image(w->ImageList1.Picture(3)));
        QCOMPARE(pictureOf(w, 5), image(w->ImageList1.Picture(3)));
        // Blank remarks take the first pending item 4 or 5, only that one.
        QCOMPARE(w->txtRemarks->toPlainText(), QStringLiteral("PROOF OF 100% PAYMENT"));
        // Drawing must be on again after the load, or later changes would not be painted.
        QVERIFY(g.Redraw());
    }

    void clicksCycleEmptyPendingDonePending()
    {
        frmHBPSCaseRate *w = open();
        QVERIFY(w);
        const QImage unchecked = image(w->ImageList1.Picture(1));
        const QImage checked = image(w->ImageList1.Picture(2));
        const QImage crossed = image(w->ImageList1.Picture(3));
        QCOMPARE(pictureOf(w, 6), unchecked);
        // Starting from state 0, three clicks give 1, 2 and 1. An item once clicked moves between
        // pending and done and does not return to empty.
        const QList<std::pair<QString, QImage>> expected{{"1", crossed}, {"2", checked}, {"1", crossed}};
        for (const auto &[state, picture] : expected) {
            QVERIFY(clickItem(w, 6));
            QCOMPARE(w->mshFlexCheckList->TextMatrix(rowOf(*w->mshFlexCheckList, 6), 4), state);
            QCOMPARE(pictureOf(w, 6), picture);
            // The click lands on column 2, yet the current column ends at 1, the picture's column.
            QCOMPARE(w->mshFlexCheckList->Col(), 1);
            // Item 6 never touches the remarks.
            QCOMPARE(w->txtRemarks->toPlainText(), QStringLiteral("PROOF OF 100% PAYMENT"));
        }
        QVERIFY(w->mshFlexCheckList->Redraw());
        // The other rows keep their states.
        QCOMPARE(states(*w->mshFlexCheckList), QStringLiteral("1:0 2:0 3:0 4:1 5:1 6:1"));
    }

    // The item made pending by clicks, the remarks then put in as a stored
    // notice brings them (typing would upper-case them and drop a quote),
    // then a click to done and one back to pending.
    void remarksFollowTheItem_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("remarks");
        QTest::addColumn<QString>("done");
        QTest::addColumn<QString>("pendingAgain");
        // Each occurrence is taken out and the ends are trimmed, but the two blanks left around
        // the middle one stay: "BABY OK  END". Pending again appends the description after one
        // blank.
        QTest::newRow("item 3 wherever it stands")
            << 3 << "CLAIM FORM 2 BABY OK CLAIM FORM 2 END CLAIM FORM 2" << "BABY OK  END"
            << "BABY OK  END CLAIM FORM 2";
        // The search respects letter case, so the lower-case text is not found and stays. Going
        // back to pending then adds the upper-case description behind it.
        QTest::newRow("other letter case stays")
            << 3 << "claim form 2 typed" << "claim form 2 typed" << "claim form 2 typed CLAIM FORM 2";
        QTest::newRow("quote in the description")
            << 2 << "SEE PATIENT'S ID" << "SEE" << "SEE PATIENT'S ID";
        // If the percent sign acted as a wildcard, "100%" would match "1000" and the whole remark
        // would be removed. It has to stay, and the real description is appended.
        QTest::newRow("percent sign is no wildcard")
            << 4 << "PROOF OF 1000 PAYMENT" << "PROOF OF 1000 PAYMENT"
            << "PROOF OF 1000 PAYMENT PROOF OF 100% PAYMENT";
        QTest::newRow("percent sign removed as itself")
            << 4 << "PROOF OF 100% PAYMENT" << "" << "PROOF OF 100% PAYMENT";
        // Blanks alone count as no remarks: done leaves an empty text, and pending puts in the
        // description without a blank before it.
        QTest::newRow("blank remarks take the description alone")
            << 1 << "   " << "" << "PHILHEALTH MEMBER DATA RECORD";
        // The outer blanks are part of the check; even a trim would show that the remarks had been
        // touched.
        QTest::newRow("item 6 leaves the remarks") << 6 << " ANY TEXT " << " ANY TEXT " << " ANY TEXT ";
    }
    void remarksFollowTheItem()
    {
        QFETCH(int, item);
        QFETCH(QString, remarks);
        QFETCH(QString, done);
        QFETCH(QString, pendingAgain);
        frmHBPSCaseRate *w = open();
        QVERIFY(w);
        ui::FlexGrid &g = *w->mshFlexCheckList;
        const int row = rowOf(g, item);
        QVERIFY(row > 0);
        // Items 1, 2, 3 and 6 start at 0 and need one click, item 4 is already pending and needs
        // none.
        while (g.TextMatrix(row, 4) != QLatin1String("1"))
            QVERIFY(clickItem(w, item));
        // Must follow the loop, since a click that makes an item pending writes its description
        // into the remarks and would alter the text under test.
        w->txtRemarks->setPlainText(remarks);
        QVERIFY(clickItem(w, item));
        QCOMPARE(g.TextMatrix(row, 4), QStringLiteral("2"));
        QCOMPARE(w->txtRemarks->toPlainText(), done);
        QVERIFY(clickItem(w, item));
        QCOMPARE(g.TextMatrix(row, 4), QStringLiteral("1"));
        QCOMPARE(w->txtRemarks->toPlainText(), pendingAgain);
    }

    void noticeRemarksStayOnLoad()
    {
        // Items 4 and 5 are pending on this load too, but remarks that are not blank are kept and
        // no description is added.
        admin().Execute(QStringLiteral("INSERT INTO station.tbnursedischargenotice (idnum, recordstatus, noticedate, "
                                       "userid, remarks) VALUES ('A-1', 'S', '2026-12-13 16:20:05', 'N01', "
                                       "'FOR FOLLOW-UP')"));
        frmHBPSCaseRate *w = open();
        QVERIFY(w);
        QCOMPARE(w->txtRemarks->toPlainText(), QStringLiteral("FOR FOLLOW-UP"));
        QCOMPARE(states(*w->mshFlexCheckList), QStringLiteral("1:0 2:0 3:0 4:1 5:1 6:0"));
    }

    void storedStatesFollowTheLastSendOfTheAdmission()
    {
        storeDone(QStringLiteral("A-1"), 1);
        storeDone(QStringLiteral("A-1"), 4);
        storeDone(QStringLiteral("A-2"), 2);
        storeDone(QStringLiteral("A-2"), 5);
        frmHBPSCaseRate *w = open();
        QVERIFY(w);
        // Item 4 is done although its default is pending, so a stored row wins over the default.
        // Item 5 stays at 1 and item 2 at 0 because their done rows belong to A-2.
        QCOMPARE(states(*w->mshFlexCheckList), QStringLiteral("1:2 2:0 3:0 4:2 5:1 6:0"));
        QCOMPARE(pictureOf(w, 1), image(w->ImageList1.Picture(2)));
        QCOMPARE(pictureOf(w, 4), image(w->ImageList1.Picture(2)));
        // Item 4 is done, so item 5 is the pending one the remarks take.
        QCOMPARE(w->txtRemarks->toPlainText(), QStringLiteral("CF4 CLINICAL RECORD"));
        // A done item clicked becomes pending.
        QVERIFY(clickItem(w, 1));
        QCOMPARE(pictureOf(w, 1), image(w->ImageList1.Picture(3)));
        m_window.reset();

        // Another workstation sends A-1 with item 3 done and item 1 no longer.
        auto other = TestDatabase::connectAs(QStringLiteral("tnurse"), QStringLiteral("tnurse"),
                                             QStringLiteral("workstation2"));
        {
            // The delete and the new row become visible together at the commit, so no reader sees
            // A-1 with its old states gone and the new one not yet stored.
            core::Transaction send(*other);
            other->Execute(QStringLiteral("DELETE FROM station.tbnurse_billingchecklist WHERE idnum = 'A-1'"));
            // The number carries the trailing blank of the chart's header; the row must still be
            // found for A-1 when the window is opened again.
            other->ExecProc(QStringLiteral("STATION..sp_Nurse_Save_Patient_BillingCheckList"),
                            {QStringLiteral("A-1 "), 3, QStringLiteral("N01")});
            send.commit();
        }
        w = open();
        QVERIFY(w);
        // Item 1 is back at 0 and item 4 back at its pending default, because their done rows were
        // deleted. Item 3 shows the row the other connection stored.
        QCOMPARE(states(*w->mshFlexCheckList), QStringLiteral("1:0 2:0 3:2 4:1 5:1 6:0"));
    }

    void saveStoresOneRowAndRefusesWhatIsNotKnown()
    {
        // The blanks around the admission and the user must be gone in the stored row, and its
        // time must be the pinned one.
        QCOMPARE(saveError({QStringLiteral(" A-1 "), 2, QStringLiteral(" N01 ")}), QString());
        QCOMPARE(one("SELECT concat_ws('|', idnum, itemno, userid, transdate) FROM station.tbnurse_billingchecklist"),
                 QStringLiteral("A-1|2|N01|2026-12-14 14:05:09"));
        // Emptied here so that the final count of 0 proves neither refused call left a row.
        admin().Execute(QStringLiteral("DELETE FROM station.tbnurse_billingchecklist"));
        const QString unknownItem = saveError({QStringLiteral("A-1"), 99, QStringLiteral("N01")});
        QVERIFY2(unknownItem.contains(QLatin1String("no item 99")), qPrintable(unknownItem));
        // C01 is neither signed on here nor validated in this session.
        const QString stranger = saveError({QStringLiteral("A-1"), 2, QStringLiteral("C01")});
        QVERIFY2(stranger.contains(QLatin1String("not validated")), qPrintable(stranger));
        QCOMPARE(one("SELECT count(*) FROM station.tbnurse_billingchecklist"), QStringLiteral("0"));
    }

    void failingReadFailsTheLoad()
    {
        // The replacement keeps the parameter name and the result columns, since PostgreSQL does
        // not let CREATE OR REPLACE change either. The body raises an error instead of returning
        // rows.
        testing::ReplacedFunction broken(
            QStringLiteral("station.sp_nurse_get_patient_billingchecklist(code)"),
            QStringLiteral("CREATE OR REPLACE FUNCTION station.sp_nurse_get_patient_billingchecklist(p_idnum code) "
                           "RETURNS TABLE (picture text, description text, itemno integer, state text) "
                           "LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION 'the checklist cannot be read'; END $$"));
        // Set directly because this test does not use open(); with the setting off the checklist
        // would not be filled.
        modSettings::IsAllowBillingCheckListEntry = true;
        MessageRecorder messages;
        bool shown = false;
        // Queued before the window is opened. If it were shown as modal, its event loop would run
        // this, which notes the fact and closes it, so the test fails at the check below and does
        // not hang.
        QTimer::singleShot(0, this, [&shown] {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                shown = true;
                modal->close();
            }
        });
        // The result is true although the load fails; the failure shows only in the message and in
        // the window not appearing.
        QVERIFY(core::OpenWindow(QStringLiteral("frmHBPSCaseRate")));
        QVERIFY(!shown);
        // Exactly one message, so the error is neither swallowed nor reported twice on its way up.
        QCOMPARE(messages.count(), 1);
        QVERIFY(messages.last().text.contains(QStringLiteral("the checklist cannot be read")));
    }
};

int RunCaseRateChecklistTests(int argc, char **argv)
{
    // As with the CF4 tests, the application object must exist beforehand, and the result is the
    // number of failures.
    tst_caseratechecklist tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "caseratelookups_checklist.moc"
