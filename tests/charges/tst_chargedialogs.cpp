// The charge dialogs against the real server: the doctor's fee picker, the
// doctors' meals popup with the meal amount of an "NR" row, the oxygen PSI
// reading dialog and the pipe oxygen dialog. Grids of the charge entry's
// shape and plain chart and charge windows stand in for the openers.

#include "charges/ChargeDialogParts.h"
#include "support/NurseActions.h"
#include "charges/DoctorsMeal.h"
#include "charges/frmDoctorsFee.h"
#include "charges/frmMeals.h"
#include "charges/frmPSIReading.h"
#include "charges/frmPipe.h"
#include "core/Globals.h"
#include "core/LegacyValues.h"
#include "core/SessionUserInfo.h"
#include "core/Twips.h"
#include "core/WindowServices.h"
#include "core/clsParameters.h"
#include "core/modSettings.h"
#include "support/TestSupport.h"
#include "ui/FlexGrid.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using core::Money;
using testing::MessageRecorder;
using testing::TestDatabase;

namespace {

// Runs one statement on the test database's admin connection, binding values to the ? marks in
// order. The tests use it to seed rows and to read or change tables behind the dialogs' backs.
void admin(const QString &sql, const QVariantList &values = {})
{
    TestDatabase::admin().Execute(sql, values);
}

// Exact amount from a literal such as "1500.5". The result of parse is unwrapped unchecked, so
// pass only text that is a valid number.
Money money(const char *text)
{
    return Money::parse(QString::fromLatin1(text)).value();
}

// Replaces one nurse setup parameter. An empty value only deletes the row, which is how a test
// turns a parameter off. Deleting first keeps a single row per field however often the data rows
// call this.
void setParameter(const QString &field, const QString &value)
{
    admin(QStringLiteral("DELETE FROM station.tbnursesetup WHERE field = ?"), {field});
    if (!value.isEmpty())
        admin(QStringLiteral("INSERT INTO station.tbnursesetup (field, value, status) VALUES (?, ?, '1')"),
              {field, value});
    // The table alone is not enough: the parameters are loaded again so that the dialogs opened
    // next work with the new value.
    core::Parameters().LoadParameters();
}

// An entry grid of the Post Charges shape: 19 columns, row 1 empty.
std::unique_ptr<ui::FlexGrid> entryGrid()
{
    auto grid = std::make_unique<ui::FlexGrid>();
    // Columns 0 to 18. The tests here reach column 17 for the meal remarks and columns 11 to 14
    // for the tank readings, so a narrower grid would not do.
    grid->setCols(19);
    grid->setRows(2);
    return grid;
}

// Texts of one column from row 1 down, leaving out the heading in row 0. A grid of two rows with
// an empty second row gives a list of one empty string, not an empty list.
QStringList column(const ui::FlexGrid *grid, int col)
{
    QStringList texts;
    for (int r = 1; r < grid->Rows(); ++r)
        texts << grid->TextMatrix(r, col);
    return texts;
}

// The four cells of row 1 that the PSI dialog may write: the mark in column 11, then initial
// reading, last reading and tank number, as a saved reading leaves them.
QStringList tankColumns(const ui::FlexGrid &grid)
{
    return {grid.TextMatrix(1, 11), grid.TextMatrix(1, 12), grid.TextMatrix(1, 13), grid.TextMatrix(1, 14)};
}

// Gives the box the focus before the keys go in, so that focus handling runs as it does for a
// nurse. The text is added to what the box holds; clear it first to replace it.
void type(QWidget *box, const QString &text)
{
    box->setFocus();
    testing::type(box, text);
}

// Presses Enter in the box, which is what starts the tank lookup and the check of a single
// reading.
void enter(QWidget *box)
{
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Return);
}

// The chart and the Post Charges window as the pipe dialog reaches them.
class PlainGrid : public core::GridReader {
public:
    // An orders grid with its heading row and nothing else, enough for a chart on which no orders
    // are listed.
    int Rows() const override { return 1; }
    QString TextMatrix(int, int) const override { return {}; }
};

// Chart window whose admission number is set by the test. The caption and laboratory list calls do
// nothing, as no test here looks at them.
class PlainChart : public core::ChartWindow {
public:
    QString txtId;
    QString AdmissionNumber() const override { return txtId; }
    QString BaseCaption() const override { return {}; }
    void SetCaption(const QString &) override {}
    const core::GridReader &OrdersGrid() const override { return m_grid; }
    int LaboratoryListCount() const override { return 0; }
    void RemoveLaboratoryListItem(int) override {}
    void AddLaboratoryListItem(const QString &) override {}

private:
    PlainGrid m_grid;
};

// Charge window with an admission and a hospital number. SetAdmissionNumber keeps what it is
// given, so a test can see that the pipe dialog filled in an empty number.
class PlainChargeWindow : public core::ChargeWindow {
public:
    QString txtId;
    QString txtPno;
    QString AdmissionNumber() const override { return txtId; }
    void SetAdmissionNumber(const QString &idNum) override { txtId = idNum; }
    QString HospitalNumber() const override { return txtPno; }
};

} // namespace

// Qt Test runs the slots in the order they stand here, once per row of the matching _data slot. A
// failed QVERIFY or QCOMPARE returns only from the function or lambda it stands in, so a check
// that fails inside a drive lambda still lets the helper close the dialog and the rest of the slot
// run.
class tst_ChargeDialogs : public QObject {
    Q_OBJECT

    PlainChart m_chart;
    // Both windows are handed out by address through the providers set in initTestCase, so all
    // pipe tests share them. A number set by one test stays until another changes it; set the ones
    // a test depends on.
    PlainChargeWindow m_charge;

    // Shows the PSI dialog for row 1 of the grid (opened as the entry windows
    // open it) and runs drive while it is up.
    void runPSI(ui::FlexGrid &grid, const std::function<void(frmPSIReading *)> &drive)
    {
        // The reading is a global, so it is zeroed here to keep the result of an earlier run out
        // of this one.
        core::PSIConsumed = 0;
        // Column 11 starts as "1" and the three reading columns blank. Afterwards "0" in column 11
        // shows that Close was used, an unchanged "1" with blanks that nothing was written, and
        // "1" with readings that the save went through.
        grid.setTextMatrix(1, 11, QStringLiteral("1"));
        for (int c = 12; c <= 14; ++c)
            grid.setTextMatrix(1, c, QString());
        frmPSIReading dlg;
        dlg.Grid = &grid;
        dlg.SelectedRow = 1;
        dlg.Code = grid.TextMatrix(1, 2);
        dlg.Description = grid.TextMatrix(1, 3);
        bool driven = false;
        // Has to be set up before exec, which does not return until the dialog closes; the
        // callback runs from inside that call.
        testing::whenModal<frmPSIReading>([&](frmPSIReading *shown) {
            drive(shown);
            driven = true;
            // Drives that leave the dialog up, or stop early at a failed check, would keep exec
            // waiting for good. The exit image is used because it writes nothing to the grid and
            // so leaves the results as drive made them.
            if (shown->isVisible())
                testing::click(shown->imgLegend);
        });
        dlg.exec();
        // Without this a dialog that never came up would pass, since none of the checks in drive
        // would have run.
        QVERIFY(driven);
    }

    // Entry grid with an oxygen tank in row 1: section in column 1, item code in column 2,
    // description in column 3. runPSI copies the last two into the dialog; tests that need another
    // item overwrite column 2.
    std::unique_ptr<ui::FlexGrid> oxygenRow()
    {
        auto grid = entryGrid();
        grid->setTextMatrix(1, 1, QStringLiteral("OX"));
        grid->setTextMatrix(1, 2, QStringLiteral("OXT"));
        grid->setTextMatrix(1, 3, QStringLiteral("OXYGEN TANK"));
        return grid;
    }

    // Shows the pipe dialog and runs drive while it is up.
    void runPipe(const QString &code, const std::function<void(frmPipe *)> &drive)
    {
        // Unlike the PSI dialog this one gets no grid, only the item. The patient comes from the
        // chart and charge windows, so set their numbers before calling.
        frmPipe dlg;
        dlg.Code = code;
        dlg.Description = QStringLiteral("OXYGEN BY PIPE");
        bool driven = false;
        testing::whenModal<frmPipe>([&](frmPipe *shown) {
            drive(shown);
            driven = true;
            // Same way out as in runPSI: the exit image ends exec for drives that did not save or
            // leave.
            if (shown->isVisible())
                testing::click(shown->imgLegend);
        });
        dlg.exec();
        QVERIFY(driven);
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::setUp();
        // Fixes the signed-on user as N01, the value the pipe tests expect in openby and closeby.
        core::SetSessionUserSource([] { return core::SessionUserInfo{QStringLiteral("N01"), QString()}; });
        // Three doctors for three cases: DF1 with several usable fees, DF2 with a different list
        // for the second showing, and DF3 whose fees are all unusable, one being zero and the
        // other inactive.
        admin(QStringLiteral("INSERT INTO build_file.tbcodoctor (doctorid, lastname, firstname) "
                             "VALUES ('DF1', 'ROXAS', 'MIGUEL'), ('DF2', 'BELTRAN', 'ISABEL'), "
                             "('DF3', 'GUEVARRA', 'PAOLO')"));
        // Amounts out of step with the descriptions, so their order shows.
        admin(QStringLiteral("INSERT INTO build_file.tbcodoctorbill (doctorid, description, amount, status) VALUES "
                             "('DF1', 'CONSULTATION', 2500, 1), ('DF1', 'ATTENDING FEE', 800, 1), "
                             "('DF1', 'RESUSCITATION', 1500.5, 1), ('DF1', 'CIRCUMCISION', 1200, 0), "
                             "('DF1', 'BLOOD EXTRACTION', 0, 1), "
                             "('DF2', 'NEWBORN EXAM', 950, 1), ('DF2', 'CONSULTATION', 700, 1), "
                             "('DF3', 'CARDIAC CONSULTATION', 0, 1), ('DF3', 'ECHO READING', 900, 0)"));
        // The second name column is the one quoted in the tank messages; OXN has none, so its code
        // is quoted instead. For the pipe dialog an item needs section OX and the flag '1': OXP
        // and OXR have both, OXC has flag '0' and NRP the wrong section.
        admin(QStringLiteral("INSERT INTO build_file.tbcootherrevenue (otherrevenueid, description, otherrevenue, "
                             "othersectionid, ratea, isopenclose) VALUES "
                             "('OXT', 'OXYGEN TANK', 'OXYGEN TANK', 'OX', 350, NULL), "
                             "('OXB', 'OXYGEN TANK B', 'OXYGEN TANK (BIG)', 'OX', 400, NULL), "
                             "('OXN', 'OXYGEN NO NAME', NULL, 'OX', NULL, NULL), "
                             "('OXP', 'OXYGEN BY PIPE', 'OXYGEN BY PIPE', 'OX', 25, '1'), "
                             "('OXR', 'PIPE WITHOUT RATE', NULL, 'OX', NULL, '1'), "
                             "('OXC', 'OXYGEN NOT SWITCHED', NULL, 'OX', 25, '0'), "
                             "('NRP', 'NOT OXYGEN', NULL, 'NR', 25, '1')"));
        // Each tank is one case. 1001 was read twice, so the later last reading of 1500 counts;
        // 1002 is down to 0; 1003 has a last reading above its initial one; 3001 was used under
        // two items, OXB being the later; 3002 belongs to an item without a name. Tank 1999 is
        // left out on purpose: the tests use it as a tank never read.
        admin(QStringLiteral(
            "INSERT INTO inventory.tbcsroxygen (itemid, tanknum, transdate, initialr, lastr) VALUES "
            "('OXT', '1001', '2026-12-01 08:00', 2500, 2000), ('OXT', '1001', '2026-12-10 08:00', 2000, 1500), "
            "('OXT', '1002', '2026-12-10 08:00', 1800, 0), "
            "('OXT', '1003', '2026-12-10 08:00', 1000, 1400), "
            "('OXT', '3001', '2026-12-01 08:00', 1900, 1700), ('OXB', '3001', '2026-12-11 08:00', 1700, 1100), "
            "('OXN', '3002', '2026-12-11 08:00', 1700, 1100)"));
        // The providers capture this and return addresses of members, so they must not outlive the
        // test object.
        core::SetChartWindowProvider([this] { return &m_chart; });
        core::SetChargeWindowProvider([this] { return &m_charge; });
    }

    // Takes back what initTestCase installed, so that nothing called after the tests reaches the
    // windows of a destroyed object.
    void cleanupTestCase()
    {
        core::SetChartWindowProvider({});
        core::SetChargeWindowProvider({});
        core::SetSessionUserSource({});
    }

    // --- the doctor's fee picker ---

    void searchRecord_data()
    {
        // A fee counts only if it is active and above zero. DF3 has an active fee of 0 and an
        // inactive one of 900, each failing one condition, so the search must find nothing.
        QTest::addColumn<QString>("doctor");
        QTest::addColumn<bool>("found");
        QTest::newRow("three active fees") << "DF1" << true;
        QTest::newRow("blanks around the code") << "  DF1 " << true;
        QTest::newRow("fees inactive or of no amount") << "DF3" << false;
        QTest::newRow("no fees") << "D01X" << false;
    }
    void searchRecord()
    {
        QFETCH(QString, doctor);
        QFETCH(bool, found);
        // The picker is one shared instance, so the code is set anew for each row; the other
        // fields keep what the last test left in them.
        frmDoctorsFee *fees = frmDoctorsFee::Instance();
        fees->DoctorCode = doctor;
        QCOMPARE(fees->SearchRecord(), found);
    }

    void feeListAndPicks()
    {
        frmDoctorsFee *fees = frmDoctorsFee::Instance();
        QCOMPARE(fees, frmDoctorsFee::Instance());
        fees->DoctorCode = QStringLiteral(" DF1 ");
        fees->DoctorName = QStringLiteral("ROXAS, MIGUEL");
        // Starts from zero so that a value found after the dialog can only come from the pick made
        // below.
        fees->SelectedDoctorFee = Money();

        QStringList listed, amounts, widths;
        QString heading;
        bool escapeClosed = true;
        testing::whenModal<frmDoctorsFee>([&](frmDoctorsFee *dlg) {
            // The lists are copied while the dialog is up and compared after exec, where a failed
            // check ends the test slot itself and not only the callback.
            listed = column(dlg->mshFlexDoctorsFee, 1);
            amounts = column(dlg->mshFlexDoctorsFee, 2);
            for (int c = 0; c < 3; ++c)
                widths << QString::number(dlg->mshFlexDoctorsFee->ColWidth(c));
            heading = dlg->lblDoctor->text();
            // With fees listed only a pick leaves the dialog.
            QTest::keyClick(dlg->mshFlexDoctorsFee, Qt::Key_Escape);
            escapeClosed = !dlg->isVisible();
            // Row 3 is the third fee by description, RESUSCITATION at 1500.5. Enter takes the fee
            // of the current row and accepts the dialog.
            dlg->mshFlexDoctorsFee->setCell(3, 1);
            QTest::keyClick(dlg->mshFlexDoctorsFee, Qt::Key_Return);
        });
        QCOMPARE(fees->exec(), int(QDialog::Accepted));
        // Sorted by description, not by amount or order of entry. CIRCUMCISION is inactive and
        // BLOOD EXTRACTION is 0, so neither is listed.
        QCOMPARE(listed, (QStringList{"ATTENDING FEE", "CONSULTATION", "RESUSCITATION"}));
        QCOMPARE(amounts, (QStringList{"800", "2500", "1500.5"}));
        // Column 0 has no width: it is in the grid but the nurse doesn't see it.
        QCOMPARE(widths, (QStringList{"0", QString::number(core::Twips(core::Px(4000))),
                                      QString::number(core::Twips(core::Px(1000)))}));
        QCOMPARE(heading, QStringLiteral("List of Professional Fees of ROXAS, MIGUEL"));
        QVERIFY(!escapeClosed);
        QCOMPARE(fees->SelectedDoctorFee, money("1500.5"));

        // Shown again for another doctor: its own list and heading; the last
        // pick stays until a new one (here a double-click on the second fee).
        fees->DoctorCode = QStringLiteral("DF2");
        fees->DoctorName = QStringLiteral("BELTRAN, ISABEL");
        Money beforePick;
        testing::whenModal<frmDoctorsFee>([&](frmDoctorsFee *dlg) {
            listed = column(dlg->mshFlexDoctorsFee, 1);
            heading = dlg->lblDoctor->text();
            // Read before anything is clicked, to show that opening the list for another doctor
            // does not touch the earlier pick.
            beforePick = fees->SelectedDoctorFee;
            // The model counts rows without the heading, the grid with it: model row 1 is grid row
            // 2, here NEWBORN EXAM at 950. Index 2 would be past the end of this list of two.
            const QRect cell = dlg->mshFlexDoctorsFee->visualRect(dlg->mshFlexDoctorsFee->model()->index(1, 1));
            testing::click(dlg->mshFlexDoctorsFee->viewport(), cell.center());
            testing::doubleClick(dlg->mshFlexDoctorsFee->viewport(), cell.center());
        });
        fees->exec();
        QCOMPARE(listed, (QStringList{"CONSULTATION", "NEWBORN EXAM"}));
        QCOMPARE(heading, QStringLiteral("List of Professional Fees of BELTRAN, ISABEL"));
        QCOMPARE(beforePick, money("1500.5"));
        QCOMPARE(fees->SelectedDoctorFee, money("950"));
    }

    void feePickerWithoutFees()
    {
        // Shown anyway for a doctor without fees: nothing to pick, and
        // Escape lets the nurse out with no fee.
        frmDoctorsFee *fees = frmDoctorsFee::Instance();
        fees->DoctorCode = QStringLiteral("DF3");
        fees->DoctorName = QStringLiteral("GUEVARRA, PAOLO");
        // A fee left over from another doctor. It must be gone once the empty list is closed, or
        // that doctor's 950 could be charged for this one.
        fees->SelectedDoctorFee = money("950");
        QVERIFY(!fees->SearchRecord());
        bool enabled = true;
        QStringList listed;
        int rows = 0;
        // An empty list is still two rows, the heading and one blank line, and the grid is
        // disabled. The blank texts of columns 1 and 2 make up the two empty strings compared
        // below.
        testing::whenModal<frmDoctorsFee>([&](frmDoctorsFee *dlg) {
            enabled = dlg->mshFlexDoctorsFee->isEnabled();
            rows = dlg->mshFlexDoctorsFee->Rows();
            listed = column(dlg->mshFlexDoctorsFee, 1) + column(dlg->mshFlexDoctorsFee, 2);
            QTest::keyClick(dlg->mshFlexDoctorsFee, Qt::Key_Return);  // no pick from an empty list
            QTest::keyClick(dlg, Qt::Key_Escape);
        });
        QCOMPARE(fees->exec(), int(QDialog::Rejected));
        QVERIFY(!enabled);
        QCOMPARE(rows, 2);
        QCOMPARE(listed, (QStringList{"", ""}));
        QCOMPARE(fees->SelectedDoctorFee, Money());
    }

    // Rows with a message expect no dialog at all, so their pick of 0 is never used. The contact
    // is the only thing that differs between the last two rows; it ends up in the message text.
    void feeStep_data()
    {
        QTest::addColumn<QString>("doctor");
        QTest::addColumn<QString>("contact");
        QTest::addColumn<int>("pick");  // the row Enter is pressed on
        QTest::addColumn<QString>("fee");  // empty: no fee
        QTest::addColumn<QString>("message");
        const QString none = QStringLiteral("No Record(s) found in the Doctor's Fee table! \r\nPlease contact ");
        QTest::newRow("third fee") << "DF1" << frmDoctorsFee::ITDepartment() << 3 << "1500.5" << "";
        QTest::newRow("no fee, charge entry") << "DF3" << frmDoctorsFee::ITDepartment() << 0 << ""
                                              << none + "IT Department for further assistance.";
        QTest::newRow("no fee, assessments") << "DF3" << frmDoctorsFee::EDP() << 0 << ""
                                             << none + "EDP for further assistance.";
    }
    void feeStep()
    {
        QFETCH(QString, doctor);
        QFETCH(QString, contact);
        QFETCH(int, pick);
        QFETCH(QString, fee);
        QFETCH(QString, message);
        MessageRecorder box;
        // Leaves an old fee in the shared picker, so that PickFee returning it for a doctor
        // without fees would be caught.
        frmDoctorsFee::Instance()->SelectedDoctorFee = money("950");
        bool shown = false;
        // When a message is expected the dialog should not come up, so the wait for it is cut from
        // 5000 to 300 ms.
        testing::whenModal<frmDoctorsFee>([&](frmDoctorsFee *dlg) {
            shown = true;
            dlg->mshFlexDoctorsFee->setCell(pick, 1);
            QTest::keyClick(dlg->mshFlexDoctorsFee, Qt::Key_Return);
        }, message.isEmpty() ? 5000 : 300);
        const frmDoctorsFee::FeeChoice picked =
            frmDoctorsFee::PickFee(doctor, QStringLiteral("ROXAS, MIGUEL"), contact);
        // Outlasts the 300 ms wait above. A wait still pending could otherwise catch the dialog of
        // the next data row and press Enter in it.
        if (!message.isEmpty())
            QTest::qWait(350);
        QCOMPARE(shown, message.isEmpty());
        QCOMPARE(picked.listed, message.isEmpty());
        // No fee is told apart from a fee of zero: the optional is empty, and it is read only when
        // it holds a value.
        QCOMPARE(picked.fee.has_value(), !fee.isEmpty());
        if (picked.fee)
            QCOMPARE(*picked.fee, money(qPrintable(fee)));
        QCOMPARE(box.count(), message.isEmpty() ? 0 : 1);
        if (!message.isEmpty()) {
            QCOMPARE(box.last().text, message);
            QCOMPARE(box.last().icon, int(core::vbCritical));
            QCOMPARE(box.last().title, QStringLiteral("Notification"));
        }
    }

    // --- doctors' meals ---

    void mealAmount_data()
    {
        // The row starts with quantity 1 at 100, so a shown popup must leave 100 plus the meal: 50
        // gives 150, 75 gives 175. "1/2" counts as its leading number, 1, giving 101. An emptied
        // box is stored as "0" and keeps the remarks, while the clear box empties those too. Where
        // the popup is not shown, a meal of 50 already in column 16 stays there but is not added.
        QTest::addColumn<QString>("department");
        QTest::addColumn<bool>("parameter");
        QTest::addColumn<QString>("meal");      // columns 16 and 17 before
        QTest::addColumn<QString>("remarks");
        QTest::addColumn<QString>("action");    // what the nurse does in the popup
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QString>("shownAmount");
        QTest::addColumn<QString>("amount");    // columns 6, 16 and 17 after
        QTest::addColumn<QString>("newMeal");
        QTest::addColumn<QString>("newRemarks");
        QTest::newRow("meal of 50") << "NR" << true << "" << "" << "type 50" << true << "0" << "150" << "50" << "";
        QTest::newRow("reopened unchanged") << "NR" << true << "75" << "DR. ROXAS" << "ok" << true << "75" << "175"
                                            << "75" << "DR. ROXAS";
        QTest::newRow("read by its leading number") << "NR" << true << "" << "" << "type 1/2" << true << "0" << "101"
                                                    << "1" << "";
        QTest::newRow("emptied box") << "NR" << true << "75" << "LUNCH" << "empty" << true << "75" << "100" << "0"
                                     << "LUNCH";
        QTest::newRow("cleared") << "NR" << true << "75" << "LUNCH" << "clear" << true << "75" << "100" << "0" << "";
        QTest::newRow("another department") << "PH" << true << "50" << "" << "" << false << "" << "100" << "50" << "";
        QTest::newRow("lower-case nr") << "nr" << true << "50" << "" << "" << false << "" << "100" << "50" << "";
        QTest::newRow("parameter off") << "NR" << false << "50" << "" << "" << false << "" << "100" << "50" << "";
    }
    void mealAmount()
    {
        QFETCH(QString, department);
        QFETCH(bool, parameter);
        QFETCH(QString, meal);
        QFETCH(QString, remarks);
        QFETCH(QString, action);
        QFETCH(bool, shown);
        QFETCH(QString, shownAmount);
        QFETCH(QString, amount);
        QFETCH(QString, newMeal);
        QFETCH(QString, newRemarks);
        // Off is tested as a missing parameter row, since an empty value makes setParameter delete
        // without inserting.
        setParameter(QStringLiteral("ShowNRMealDoctors"), parameter ? QStringLiteral("1") : QString());
        auto grid = entryGrid();
        // Columns 0 to 6 of a charge row: department in 1, code in 2, description in 3, quantity
        // in 4, price in 5 and amount in 6. Meal and remarks are set apart in 16 and 17.
        const QStringList row{"", department, "NRM", "DOCTORS MEAL", "1", "100", "100"};
        for (int c = 0; c < row.size(); ++c)
            grid->setTextMatrix(1, c, row.at(c));
        grid->setTextMatrix(1, 16, meal);
        grid->setTextMatrix(1, 17, remarks);
        // Works directly on the cells of this grid, which therefore has to stay alive as long as
        // meals does.
        charges::DoctorsMeal meals(*grid);

        bool popupShown = false;
        QString seenAmount, seenRemarks, seenProcedure;
        testing::whenModal<frmMeals>([&](frmMeals *popup) {
            popupShown = true;
            seenAmount = popup->txtAmount->text();
            seenRemarks = popup->txtRemarks->text();
            seenProcedure = popup->lblProcedure->text();
            // The caret belongs behind the amount with nothing selected, so that typing adds to
            // it. This is retried because the focus change as the popup opens may still be under
            // way when the callback starts.
            QTRY_VERIFY(!popup->txtAmount->hasSelectedText());
            QCOMPARE(popup->txtAmount->cursorPosition(), int(seenAmount.size()));
            if (action.startsWith(QLatin1String("type "))) {
                popup->txtAmount->clear();
                type(popup->txtAmount, action.mid(5));
            } else if (action == QLatin1String("empty")) {
                popup->txtAmount->clear();
            } else if (action == QLatin1String("clear")) {
                // The check box acts as a button: one click clears the amount and the remarks and
                // the box goes back to unchecked.
                testing::click(popup->chkClear);
                QVERIFY(!popup->chkClear->isChecked());
            }
            testing::click(popup->cmdOK);
        }, shown ? 5000 : 300);
        // Returns once the popup is closed, and tells whether the row called for one. Department
        // and parameter decide that; the department must be "NR" in capitals.
        QCOMPARE(meals.EnterMeal(1), shown);
        // As in feeStep, lets the short wait for a popup run out before the next data row opens
        // one.
        if (!shown)
            QTest::qWait(350);
        QCOMPARE(popupShown, shown);
        if (shown) {
            QCOMPARE(seenAmount, shownAmount);
            QCOMPARE(seenRemarks, remarks);
            QCOMPARE(seenProcedure, QStringLiteral("Procedure: DOCTORS MEAL"));
        }
        QCOMPARE(grid->TextMatrix(1, 6), amount);
        // A later computation of the amount (quantity x price again) adds the meal as well.
        grid->setTextMatrix(1, 6, QStringLiteral("100"));
        // AddMealAmount checks the same conditions as the popup: the PH row with 50 in column 16
        // stays at 100, while the NR row with 50 comes to 150 again.
        meals.AddMealAmount(1);
        QCOMPARE(grid->TextMatrix(1, 6), amount);
        QCOMPARE(grid->TextMatrix(1, 16), newMeal);
        QCOMPARE(grid->TextMatrix(1, 17), newRemarks);
        // For a row without a popup the member stays zero even if column 16 holds an amount; it
        // reflects what was entered, not what the grid has.
        QCOMPARE(meals.MealAmount, shown ? legacy::ValMoney(newMeal) : Money());
    }

    void mealCountsOnce()
    {
        // The quantity step: the amount is quantity x price, then the meal
        // step adds the meal once, however often the popup opens.
        setParameter(QStringLiteral("ShowNRMealDoctors"), QStringLiteral("1"));
        auto grid = entryGrid();
        grid->setTextMatrix(1, 1, QStringLiteral("NR"));
        grid->setTextMatrix(1, 3, QStringLiteral("DOCTORS MEAL"));
        grid->setTextMatrix(1, 5, QStringLiteral("100"));
        charges::DoctorsMeal meals(*grid);
        // One pass of the quantity step. Column 6 is worked out anew before the popup opens, and
        // that is what keeps the meal from piling up: EnterMeal adds to the amount it finds. An
        // empty typed text means the nurse just presses OK on the amount shown.
        const auto quantityStep = [&](const QString &quantity, const QString &typed) {
            grid->setTextMatrix(1, 4, quantity);
            grid->setTextMatrix(1, 6, legacy::ValMoney(grid->TextMatrix(1, 5))
                                             .times(legacy::ValMoney(quantity))
                                             .toPlainString());
            testing::whenModal<frmMeals>([&](frmMeals *popup) {
                if (!typed.isEmpty()) {
                    popup->txtAmount->clear();
                    type(popup->txtAmount, typed);
                }
                testing::click(popup->cmdOK);
            });
            QVERIFY(meals.EnterMeal(1));
        };
        quantityStep(QStringLiteral("1"), QStringLiteral("50"));
        QCOMPARE(grid->TextMatrix(1, 6), QStringLiteral("150"));
        // The popup brings back the 50 stored in column 16, so 2 x 100 + 50 = 250.
        quantityStep(QStringLiteral("2"), QString());
        QCOMPARE(grid->TextMatrix(1, 6), QStringLiteral("250"));
        // The same step once more. Adding to the old total would give 300 here.
        quantityStep(QStringLiteral("2"), QString());
        QCOMPARE(grid->TextMatrix(1, 6), QStringLiteral("250"));

        // An "NR" row without a meal keeps quantity x price.
        grid->setTextMatrix(1, 16, QString());
        grid->setTextMatrix(1, 6, QStringLiteral("200"));
        meals.AddMealAmount(1);
        QCOMPARE(grid->TextMatrix(1, 6), QStringLiteral("200"));
    }

    void mealPopupKeys()
    {
        auto grid = entryGrid();
        charges::DoctorsMeal meals(*grid);
        // Built directly and shown without exec, so the keys can be tried without a callback;
        // meals is passed in because OK hands the entries back to it.
        frmMeals popup(meals);
        QVERIFY(popup.windowFlags() & Qt::FramelessWindowHint);
        QVERIFY((popup.windowFlags() & Qt::WindowType_Mask) == Qt::Tool);
        QCOMPARE(popup.lblTitle->text(), QStringLiteral("Additional Amount (Doctors' Meals)"));
        popup.setAmount(Money());
        QCOMPARE(popup.txtAmount->text(), QStringLiteral("0"));
        QCOMPARE(popup.txtAmount->cursorPosition(), 1);
        popup.show();
        popup.txtAmount->clear();
        // Digits, point and slash get through; letters, minus and apostrophe are dropped, which
        // leaves 12.5/3 of the ten keys typed.
        type(popup.txtAmount, QStringLiteral("1a-2.5/x3'"));
        QCOMPARE(popup.txtAmount->text(), QStringLiteral("12.5/3"));
        // The box stops at ten characters. It holds six, so only 4567 of 45678 fits.
        type(popup.txtAmount, QStringLiteral("45678"));
        QCOMPARE(popup.txtAmount->text(), QStringLiteral("12.5/34567"));
        popup.txtRemarks->setText(QString(501, QLatin1Char('R')));
        QCOMPARE(popup.txtRemarks->text().size(), 500);
        // Neither Escape nor closing the window gets rid of the popup. OK is the way out, so the
        // meal step cannot be skipped halfway.
        QTest::keyClick(popup.txtRemarks, Qt::Key_Escape);
        QVERIFY(popup.isVisible());
        popup.close();
        QVERIFY(popup.isVisible());
        testing::click(popup.cmdOK);
        QVERIFY(!popup.isVisible());
        // The text "12.5/34567" counts as 12.5, the number before the slash.
        QCOMPARE(meals.MealAmount, money("12.5"));
        QCOMPARE(meals.MealRemarks.size(), 500);
    }

    // --- the PSI reading dialog ---

    void tankLookup_data()
    {
        // Without a client code the history is searched by tank and item: 3001 under OXT offers
        // 1700, although OXB read the tank later. With WUA the latest reading of the tank counts
        // whatever the item, so the same entry is refused and only OXB gets 1100. A tank used up
        // or with a last reading above its initial one counts as never read, except that WUA
        // rejects a used-up one. A refused lookup never offers an initial reading.
        QTest::addColumn<QString>("client");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("tank");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("tankAfter");
        QTest::addColumn<QString>("initial");
        QTest::addColumn<QString>("states");  // initial, last: E enabled, W editable, - not
        QTest::addColumn<QString>("focus");
        QTest::newRow("history") << "" << "OXT" << "1001" << "" << "1001" << "1500" << "--/EW" << "txtLastReading";
        QTest::newRow("never read") << "" << "OXT" << "1999" << "" << "1999" << "" << "EW/EW" << "txtInitialReading";
        QTest::newRow("used up") << "" << "OXT" << "1002" << "" << "1002" << "" << "EW/EW" << "txtInitialReading";
        QTest::newRow("reading above the initial") << "" << "OXT" << "1003" << "" << "1003" << "" << "EW/EW"
                                                   << "txtInitialReading";
        QTest::newRow("other clients match the item") << "" << "OXT" << "3001" << "" << "3001" << "1700" << "--/EW"
                                                      << "txtLastReading";
        QTest::newRow("WUA used up") << "WUA" << "OXT" << "1002"
                                     << "This Tank # is already consumed. Please enter a new Tank #." << "" << ""
                                     << "-W/-W" << "txtTank";
        QTest::newRow("WUA tank of another item")
            << "WUA" << "OXT" << "3001"
            << "This tank number is for OXYGEN TANK (BIG). Please make sure the right tank is entered and the "
               "corresponding measurement is correct."
            << "3001" << "" << "E-/E-" << "txtTank";
        QTest::newRow("WUA item without a name")
            << "WUA" << "OXT" << "3002"
            << "This tank number is for OXN. Please make sure the right tank is entered and the corresponding "
               "measurement is correct."
            << "3002" << "" << "E-/E-" << "txtTank";
        QTest::newRow("WUA any item") << "WUA" << "OXB" << "3001" << "" << "3001" << "1100" << "--/EW"
                                      << "txtLastReading";
        QTest::newRow("no tank number") << "" << "OXT" << "" << "Please enter Tank #." << "" << "" << "E-/E-"
                                        << "txtTank";
    }
    void tankLookup()
    {
        QFETCH(QString, client);
        QFETCH(QString, code);
        QFETCH(QString, tank);
        QFETCH(QString, message);
        QFETCH(QString, tankAfter);
        QFETCH(QString, initial);
        QFETCH(QString, states);
        QFETCH(QString, focus);
        // A global that changes the lookup rules for every later dialog. It is cleared after
        // runPSI, which is reached even when a check inside the lambda fails.
        modSettings::ClientCode = client;
        auto grid = oxygenRow();
        grid->setTextMatrix(1, 2, code);
        MessageRecorder box;
        runPSI(*grid, [&](frmPSIReading *dlg) {
            QCOMPARE(dlg->lblCode->text(), QStringLiteral(" ") + code);
            QCOMPARE(dlg->lblDescription->text(), QStringLiteral(" OXYGEN TANK"));
            // Both readings are locked until a tank number has been looked up; the rows with
            // states "E-/E-" show that they stay so when the lookup is refused.
            QVERIFY(dlg->txtInitialReading->isReadOnly() && dlg->txtLastReading->isReadOnly());
            type(dlg->txtTank, tank);
            enter(dlg->txtTank);
            QCOMPARE(box.count(), message.isEmpty() ? 0 : 1);
            if (!message.isEmpty()) {
                QCOMPARE(box.last().text, message);
                QCOMPARE(box.last().icon, int(core::vbInformation));
                QCOMPARE(box.last().title, QStringLiteral("Notification"));
            }
            QCOMPARE(dlg->txtTank->text(), tankAfter);
            QCOMPARE(dlg->txtInitialReading->text(), initial);
            // Two letters per box, since enabled and editable are separate: "E-" can take the
            // focus but not text, and "-W" is not read-only yet disabled.
            const auto state = [](QLineEdit *b) {
                return QString(b->isEnabled() ? QLatin1Char('E') : QLatin1Char('-')) +
                       (b->isReadOnly() ? QLatin1Char('-') : QLatin1Char('W'));
            };
            QCOMPARE(state(dlg->txtInitialReading) + QLatin1Char('/') + state(dlg->txtLastReading), states);
            QCOMPARE(dlg->focusWidget() ? dlg->focusWidget()->objectName() : QString(), focus);
            // Only for tank 1001, whose initial reading came from the history: 1500 less 1200
            // shows 300 consumed without the nurse having typed the first figure.
            if (initial == QLatin1String("1500")) {
                type(dlg->txtLastReading, QStringLiteral("1200"));
                enter(dlg->txtLastReading);
                QCOMPARE(dlg->lblConsumed->text(), QStringLiteral("300"));
            }
        });
        modSettings::ClientCode.clear();
        QCOMPARE(tankColumns(*grid), (QStringList{"1", "", "", ""}));  // left by the exit image
        QCOMPARE(core::PSIConsumed, qint16(0));
    }

    void readingEnter_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("initial");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("consumed");
        // Zero is refused as an initial reading but fine as a last one, as a tank may be drained:
        // 500 to 0 consumes 500. Equal readings are refused. The decimals row needs exact
        // arithmetic, 1001.3 - 850.1 = 151.2, where binary floating point could show stray digits.
        QTest::newRow("initial of 0") << "initial" << "0" << "" << "INVALID Initial Reading! It should be > 0" << "";
        QTest::newRow("initial below the last") << "initial" << "500" << "600"
                                                << "INVALID Initial Reading! It should be > Last Reading" << "";
        QTest::newRow("last of 0") << "last" << "500" << "0" << "" << "500";
        QTest::newRow("last equal to the initial") << "last" << "500" << "500"
                                                   << "INVALID Last Reading! It should be < Initial Reading" << "";
        QTest::newRow("decimals") << "last" << "1001.3" << "850.1" << "" << "151.2";
    }
    void readingEnter()
    {
        QFETCH(QString, box);
        QFETCH(QString, initial);
        QFETCH(QString, last);
        QFETCH(QString, message);
        QFETCH(QString, consumed);
        auto grid = oxygenRow();
        MessageRecorder messages;
        runPSI(*grid, [&](frmPSIReading *dlg) {
            // A tank without history leaves both readings open for typing; with 1001 the initial
            // one would be disabled.
            type(dlg->txtTank, QStringLiteral("1999"));
            enter(dlg->txtTank);
            type(dlg->txtInitialReading, initial);
            type(dlg->txtLastReading, last);
            QLineEdit *entered = box == QLatin1String("initial") ? dlg->txtInitialReading : dlg->txtLastReading;
            enter(entered);
            if (message.isEmpty()) {
                QCOMPARE(messages.count(), 0);
                // An accepted reading passes the focus on, a refused one keeps it in the same box
                // for correction.
                QVERIFY(dlg->focusWidget() != entered);
            } else {
                QCOMPARE(messages.last().text, message);
                QCOMPARE(messages.last().icon, int(core::vbCritical));
                QCOMPARE(dlg->focusWidget(), entered);
            }
            QCOMPARE(dlg->lblConsumed->text(), consumed);
        });
    }

    void save_data()
    {
        QTest::addColumn<QString>("initial");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("message");  // empty: saved
        QTest::addColumn<int>("consumed");
        // The global takes a whole number and halves go to the even neighbour: 1000.5 - 850 =
        // 150.5 becomes 150, 1001.5 - 850 = 151.5 becomes 152. Always rounding up would fail the
        // first row, cutting off the second.
        QTest::newRow("150.5 to even") << "1000.5" << "850" << "" << 150;
        QTest::newRow("151.5 to even") << "1001.5" << "850" << "" << 152;
        // 40000 - 1 = 39999 does not fit the 16-bit PSIConsumed, which ends at 32767. The save
        // must stop with nothing written rather than wrap round to a negative figure.
        QTest::newRow("overflow") << "40000" << "1" << "Overflow" << 0;
        QTest::newRow("equal readings") << "2000" << "2000"
                                        << "INVALID Last Reading! It should be less than the Initial Reading" << 0;
        // An empty last reading is not taken as 0, although a typed 0 would be valid. The nurse
        // has to state that the tank is empty.
        QTest::newRow("no last reading") << "1000" << ""
                                         << "INVALID Last Reading! It should be zero or equal to zero(0)." << 0;
        QTest::newRow("no initial reading") << "" << "0"
                                            << "INVALID Initial Reading! It should be greater than zero(0)" << 0;
        QTest::newRow("last above the initial")
            << "500" << "600" << "INVALID Initial Reading! It should be greater than the Last Reading" << 0;
    }
    void save()
    {
        QFETCH(QString, initial);
        QFETCH(QString, last);
        QFETCH(QString, message);
        QFETCH(int, consumed);
        auto grid = oxygenRow();
        MessageRecorder box;
        bool open = false;
        runPSI(*grid, [&](frmPSIReading *dlg) {
            type(dlg->txtTank, QStringLiteral("1999"));
            enter(dlg->txtTank);
            // Set without Enter, so the checks made box by box do not run and the ones of Save are
            // tested alone.
            dlg->txtInitialReading->setText(initial);
            dlg->txtLastReading->setText(last);
            testing::click(dlg->lblExit[1]);
            // Noted here because runPSI closes a dialog that is still open right after this
            // returns.
            open = dlg->isVisible();
        });
        if (message.isEmpty()) {
            QCOMPARE(box.count(), 0);
            QVERIFY(!open);
            // The grid gets the readings as typed, decimals included; rounding applies only to
            // PSIConsumed.
            QCOMPARE(tankColumns(*grid), (QStringList{"1", initial, last, "1999"}));
        } else {
            QCOMPARE(box.count(), 1);
            QVERIFY(box.last().text.startsWith(message));
            QCOMPARE(box.last().title, QStringLiteral("Notification"));
            QCOMPARE(box.last().icon, message == QLatin1String("Overflow") ? int(core::vbInformation)
                                                                           : int(core::vbCritical));
            QVERIFY(open);
            // A refused save must not leave half a reading behind: all three columns are still
            // blank, and the mark is the one runPSI set.
            QCOMPARE(tankColumns(*grid), (QStringList{"1", "", "", ""}));
        }
        QCOMPARE(int(core::PSIConsumed), consumed);
    }

    void historyReadingToCorrect()
    {
        // The initial reading from the tank's history is disabled: its text
        // is selected and the nurse corrects the last reading.
        auto grid = oxygenRow();
        MessageRecorder box;
        runPSI(*grid, [&](frmPSIReading *dlg) {
            type(dlg->txtTank, QStringLiteral("1001"));
            enter(dlg->txtTank);
            type(dlg->txtLastReading, QStringLiteral("1600"));
            testing::click(dlg->lblExit[1]);
            // 1600 is above the 1500 from the history. The message blames the initial reading even
            // though only the last one can be changed.
            QCOMPARE(box.last().text, QStringLiteral("INVALID Initial Reading! It should be greater than the Last Reading"));
            QCOMPARE(dlg->txtInitialReading->selectedText(), QStringLiteral("1500"));
            // A disabled box cannot take the focus, so it stays where the nurse can type.
            QCOMPARE(dlg->focusWidget(), dlg->txtLastReading);
            QVERIFY(dlg->isVisible());
        });
    }

    void closeAndExit()
    {
        auto grid = oxygenRow();
        runPSI(*grid, [&](frmPSIReading *dlg) {
            type(dlg->txtTank, QStringLiteral("1001"));
            enter(dlg->txtTank);
            type(dlg->txtLastReading, QStringLiteral("1200"));
            enter(dlg->txtLastReading);
            // Some value other than zero, as only then does the zero checked below prove that
            // Close reset it.
            core::PSIConsumed = 9;
            testing::click(dlg->lblExit[0]);
            QVERIFY(!dlg->isVisible());
        });
        // Close tells the opener that no reading was made: the mark goes from "1" to "0", and the
        // readings typed before are not written.
        QCOMPARE(tankColumns(*grid), (QStringList{"0", "", "", ""}));
        QCOMPARE(core::PSIConsumed, qint16(0));

        // The exit image writes nothing: the opener's marks stay.
        runPSI(*grid, [&](frmPSIReading *dlg) {
            type(dlg->txtTank, QStringLiteral("1001"));
            enter(dlg->txtTank);
            type(dlg->txtLastReading, QStringLiteral("1200"));
            QCOMPARE(dlg->imgLegend->toolTip(), QStringLiteral("Exit"));
            testing::click(dlg->imgLegend);
            QVERIFY(!dlg->isVisible());
        });
        QCOMPARE(tankColumns(*grid), (QStringList{"1", "", "", ""}));
        QCOMPARE(core::PSIConsumed, qint16(0));
    }

    void readingKeys_data()
    {
        QTest::addColumn<QString>("box");
        QTest::newRow("tank") << "txtTank";
        QTest::newRow("initial") << "txtInitialReading";
        QTest::newRow("last") << "txtLastReading";
    }
    void readingKeys()
    {
        QFETCH(QString, box);
        auto grid = oxygenRow();
        runPSI(*grid, [&](frmPSIReading *dlg) {
            // Opened by hand, as no tank is looked up here and a read-only box would take no keys.
            dlg->txtInitialReading->setReadOnly(false);
            dlg->txtLastReading->setReadOnly(false);
            auto *edit = dlg->findChild<QLineEdit *>(box);
            QVERIFY(edit);
            type(edit, QStringLiteral("1a-2'.5/B3"));
            QCOMPARE(edit->text(), QStringLiteral("12.5/3"));
            // Control keys have to pass the filter, or a wrong digit could not be removed.
            QTest::keyClick(edit, Qt::Key_Backspace);
            QCOMPARE(edit->text(), QStringLiteral("12.5/"));
            QTest::keyClick(edit, Qt::Key_Escape);
            QVERIFY(dlg->isVisible());
        });
    }

    void imageButtons()
    {
        auto grid = oxygenRow();
        runPSI(*grid, [&](frmPSIReading *dlg) {
            const QSize size = dlg->imgOption[1]->size();
            const QImage normal = ui::ImageButton::Picture4(size).toImage();
            const QImage hot = ui::ImageButton::Picture5(size).toImage();
            // The comparisons below mean nothing if the two pictures are alike, for instance if
            // both came out empty.
            QVERIFY(normal != hot);
            QCOMPARE(dlg->lblExit[1]->text(), QStringLiteral("Save"));
            QCOMPARE(dlg->lblExit[0]->text(), QStringLiteral("Close"));
            QCOMPARE(dlg->imgOption[1]->pixmap().toImage(), normal);
            // The event goes to the label, not to the picture under test: the text in front of the
            // image has to light up the image that belongs to it, and no other.
            QEnterEvent in(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
            QApplication::sendEvent(dlg->lblExit[1], &in);
            QCOMPARE(dlg->imgOption[1]->pixmap().toImage(), hot);
            QCOMPARE(dlg->imgOption[0]->pixmap().toImage(), normal);
            // A move over a bare corner of the dialog puts the normal picture back; the label
            // itself gets no leave event here.
            QTest::mouseMove(dlg, QPoint(3, dlg->height() - 3));
            QCOMPARE(dlg->imgOption[1]->pixmap().toImage(), normal);
        });
    }

    void tankLookupError()
    {
        auto grid = oxygenRow();
        MessageRecorder box;
        runPSI(*grid, [&](frmPSIReading *dlg) {
            type(dlg->txtTank, QStringLiteral("1999"));
            enter(dlg->txtTank);
            type(dlg->txtInitialReading, QStringLiteral("900"));
            type(dlg->txtLastReading, QStringLiteral("100"));
            // Taking the table away makes the next lookup fail in the database. It is renamed back
            // before the first check, because a failed check would leave the lambda and the tests
            // after it would find no table.
            admin(QStringLiteral("ALTER TABLE inventory.tbcsroxygen RENAME TO tbcsroxygen_away"));
            enter(dlg->txtTank);
            admin(QStringLiteral("ALTER TABLE inventory.tbcsroxygen_away RENAME TO tbcsroxygen"));
            QCOMPARE(box.count(), 1);
            QVERIFY(box.last().text.endsWith(QStringLiteral("Please notify your IT department.")));
            // A failed lookup keeps what was already typed; only one that succeeds may replace the
            // readings.
            QCOMPARE(dlg->txtInitialReading->text(), QStringLiteral("900"));
            QCOMPARE(dlg->txtLastReading->text(), QStringLiteral("100"));
            QVERIFY(dlg->isVisible());
        });
    }

    // --- pipe oxygen ---

    void pipeSwitchedOn()
    {
        // The chart's number has a trailing blank and the charge window's has none. They must
        // count as the same patient, and the row is looked up below under the trimmed number.
        m_chart.txtId = QStringLiteral("P-1 ");
        m_charge.txtId = QStringLiteral("P-1");
        m_charge.txtPno = QStringLiteral("HP-1");
        const QDateTime now(QDate(2026, 12, 16), QTime(9, 15, 42));
        // With the server clock held still, the opening time shown and stored can be compared to
        // the second.
        TestDatabase::pinServerTime(now);
        // Counts afresh on each call, over the admin connection, so it sees what the dialog has
        // stored by then.
        const auto tanks = [] {
            return TestDatabase::admin()
                .Open(QStringLiteral("SELECT count(*) AS n FROM station.tbopenclosetank WHERE idnum = 'P-1'"))
                .Fields(0)
                .toInt();
        };
        // Leaving through Exit writes nothing.
        runPipe(QStringLiteral("OXP"), [&](frmPipe *dlg) {
            testing::click(dlg->lblExit[0]);
            QVERIFY(!dlg->isVisible());
        });
        QCOMPARE(tanks(), 0);

        MessageRecorder box;
        runPipe(QStringLiteral("OXP"), [&](frmPipe *dlg) {
            QCOMPARE(dlg->lblCode->text(), QStringLiteral(" OXP"));
            QCOMPARE(dlg->lblDescription->text(), QStringLiteral(" OXYGEN BY PIPE"));
            // For pipe oxygen this box shows the item's rate, 25, and not a tank number.
            QCOMPARE(dlg->txtTank->text(), QStringLiteral("25"));
            // Option1[0] opens and Option1[1] closes. With nothing open for the patient only
            // opening is offered.
            QVERIFY(!dlg->Option1[1]->isEnabled());
            QVERIFY(dlg->Option1[0]->isEnabled());
            const QLocale here = QLocale::system();
            // The date follows the system's short format. For the time only minutes and seconds
            // are compared, as these read the same on a 12-hour and a 24-hour clock.
            QVERIFY(dlg->txtStart->text().startsWith(here.toString(now.date(), QLocale::ShortFormat)));
            QVERIFY(dlg->txtStart->text().contains(QStringLiteral("15:42")));
            QVERIFY(dlg->txtEnd->text().isEmpty());
            testing::click(dlg->Option1[0]);
            testing::click(dlg->lblSave);
            QVERIFY(!dlg->isVisible());
        });
        QCOMPARE(box.count(), 0);
        const core::Recordset rs = TestDatabase::admin().Open(QStringLiteral(
            "SELECT hospnum, itemid, stationid, openby, status, to_char(openingtime, 'YYYY-MM-DD HH24:MI:SS') AS t "
            "FROM station.tbopenclosetank WHERE idnum = 'P-1'"));
        QCOMPARE(rs.RecordCount(), 1);
        // Code columns are trimmed before comparing, so blanks padding them in the table do not
        // matter.
        QCOMPARE(QStringList({rs.text("hospnum").trimmed(), rs.text("itemid").trimmed(),
                              rs.text("stationid").trimmed(), rs.text("openby").trimmed(), rs.text("status"),
                              rs.text("t")}),
                 (QStringList{"HP-1", "OXP", core::StationCode, "N01", "1", "2026-12-16 09:15:42"}));

        // A tank opened meanwhile elsewhere: the switch refuses a second one.
        m_chart.txtId = QStringLiteral("P-9");
        m_charge.txtId = QStringLiteral("P-9");
        // The dialog comes up while P-9 has no open tank, so opening is offered. The row inserted
        // behind it means that the save itself must look again; what the dialog saw at the start
        // is out of date.
        runPipe(QStringLiteral("OXP"), [&](frmPipe *dlg) {
            admin(QStringLiteral("INSERT INTO station.tbopenclosetank (idnum, status, openingtime) "
                                 "VALUES ('P-9', 1, '2026-12-16 09:00')"));
            testing::click(dlg->Option1[0]);
            testing::click(dlg->lblSave);
            QVERIFY(dlg->isVisible());
        });
        QCOMPARE(box.count(), 1);
        QVERIFY(box.last().text.startsWith(QStringLiteral("Sorry, patient still has an open oxygen tank.")));
        QCOMPARE(box.last().title, QStringLiteral("Notification"));
        // A null time releases the pinned clock, which would otherwise hold for the tests that
        // follow.
        TestDatabase::pinServerTime(QDateTime());
    }

    void pipeRunning_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QTime>("opened");
        QTest::addColumn<QTime>("now");
        QTest::addColumn<QString>("amount");
        // The charge is the rate for each full hour on the clock that is passed, not for time
        // elapsed. From 8:30 to 11:10 that is 9, 10 and 11 o'clock, 3 x 25 = 75. Two minutes over
        // 11:00 cost 25, while 59 minutes from 10:00 cost nothing. An item without a rate gives 0.
        QTest::newRow("three boundaries") << "OXP" << QTime(8, 30) << QTime(11, 10) << "75";
        QTest::newRow("one boundary") << "OXP" << QTime(10, 59) << QTime(11, 1) << "25";
        QTest::newRow("within the hour") << "OXP" << QTime(10, 0) << QTime(10, 59) << "0";
        QTest::newRow("no rate") << "OXR" << QTime(8, 30) << QTime(11, 10) << "0";
    }
    void pipeRunning()
    {
        QFETCH(QString, item);
        QFETCH(QTime, opened);
        QFETCH(QTime, now);
        QFETCH(QString, amount);
        const QDate day(2026, 12, 16);
        // All rows use patient P-2, so the tank of the row before is removed to leave exactly one.
        admin(QStringLiteral("DELETE FROM station.tbopenclosetank WHERE idnum = 'P-2'"));
        admin(QStringLiteral("INSERT INTO station.tbopenclosetank (idnum, hospnum, itemid, status, openingtime) "
                             "VALUES ('P-2', 'HP-2', ?, 1, ?)"),
              {item, QDateTime(day, opened)});
        TestDatabase::pinServerTime(QDateTime(day, now));
        m_chart.txtId = QStringLiteral("P-2");
        // Empty on purpose: the dialog has to copy the chart's number into the charge window, as
        // checked below.
        m_charge.txtId.clear();
        m_charge.txtPno = QStringLiteral("HP-2");
        runPipe(item, [&](frmPipe *dlg) {
            QVERIFY(dlg->txtEnd->text().contains(now.toString(QStringLiteral("m:ss"))));
            QVERIFY(dlg->txtStart->text().contains(opened.toString(QStringLiteral("m:ss"))));
            QCOMPARE(dlg->lblConsumed->text(), amount);
            // With a tank running the choice is the reverse of pipeSwitchedOn: closing is offered
            // and opening is not.
            QVERIFY(!dlg->Option1[0]->isEnabled());
            QVERIFY(dlg->Option1[1]->isEnabled());
            QCOMPARE(m_charge.txtId.trimmed(), QStringLiteral("P-2"));
            testing::click(dlg->Option1[1]);
            testing::click(dlg->lblSave);
            QVERIFY(!dlg->isVisible());
        });
        const core::Recordset rs = TestDatabase::admin().Open(QStringLiteral(
            "SELECT status, closeby, to_char(closingtime, 'HH24:MI') AS t FROM station.tbopenclosetank "
            "WHERE idnum = 'P-2'"));
        // Closing updates the opened row, with status 0, user and time, and does not add a second
        // one.
        QCOMPARE(rs.RecordCount(), 1);
        QCOMPARE(rs.text("status"), QStringLiteral("0"));
        QCOMPARE(rs.text("closeby").trimmed(), QStringLiteral("N01"));
        QCOMPARE(rs.text("t"), now.toString(QStringLiteral("HH:mm")));
        TestDatabase::pinServerTime(QDateTime());
    }

    void pipeOtherItems_data()
    {
        // Each row fails one condition: the flag, the section, or being in the table at all.
        QTest::addColumn<QString>("item");
        QTest::newRow("not switched by the pipe") << "OXC";
        QTest::newRow("not oxygen") << "NRP";
        QTest::newRow("unknown") << "NONE";
    }
    void pipeOtherItems()
    {
        QFETCH(QString, item);
        m_chart.txtId = QStringLiteral("P-3");
        // runPipe passes a code and a description each time, yet the labels stay empty, because
        // the dialog fills them only for an item that qualifies. The start time is shown
        // regardless. The helper closes the dialog.
        runPipe(item, [&](frmPipe *dlg) {
            QCOMPARE(dlg->lblCode->text(), QString());
            QCOMPARE(dlg->lblDescription->text(), QString());
            QCOMPARE(dlg->txtTank->text(), QString());
            QVERIFY(!dlg->txtStart->text().isEmpty());
        });
    }

    void switchProcedure()
    {
        // Closing without an open tank changes nothing; an unknown switch is refused.
        core::Connection &db = core::Db();
        // Called directly, since the dialog does not offer closing without an open tank. The last
        // value is the switch, "1" to close, and the time is passed as text with the month first.
        // The count of 0 shows that no row was made up for P-4.
        db.ExecProc(QStringLiteral("Station..sp_OpenCloseTank"),
                    {core::StationCode, QStringLiteral("HP-4"), QStringLiteral("P-4"), QStringLiteral("OXP"),
                     QStringLiteral("12/16/2026 09:00:00 AM"), QStringLiteral("N01"), QStringLiteral("1")});
        QCOMPARE(TestDatabase::admin()
                     .Open(QStringLiteral("SELECT count(*) FROM station.tbopenclosetank WHERE idnum = 'P-4'"))
                     .Fields(0)
                     .toInt(),
                 0);
        // A switch of "2" must raise a database error, so that a wrong call shows up and is not
        // passed over in silence.
        QVERIFY_THROWS_EXCEPTION(core::DbError,
                                 db.ExecProc(QStringLiteral("Station..sp_OpenCloseTank"),
                                             {core::StationCode, QStringLiteral("HP-4"), QStringLiteral("P-4"),
                                              QStringLiteral("OXP"), QStringLiteral("12/16/2026 09:00:00 AM"),
                                              QStringLiteral("N01"), QStringLiteral("2")}));
    }
};

// Supplies main with the QApplication that the widgets need. The moc file has to be included after
// it, or at least after the class, because the Q_OBJECT class is defined in this source and not in
// a header.
QTEST_MAIN(tst_ChargeDialogs)
#include "tst_chargedialogs.moc"
