// The package list with packages, items and stock made here: what it lists,
// how the nurse marks items, what Accept writes into the opener's grids and
// when it refuses, the stock checks, the browsing road of the main window and
// the Post Charges button that opens it.

#include "ChargeTestTools.h"
#include "charges/Registrations.h"
#include "charges/frmCharge.h"
#include "charges/frmListPackage.h"
#include "core/LookupTestSupport.h"
#include "core/MainWindowServices.h"
#include "core/Twips.h"
#include "core/WindowOpeners.h"
#include "core/modSettings.h"
#include "support/NurseActions.h"
#include "support/TestSupport.h"

#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QPushButton>
#include <QToolButton>
#include <QTest>

#include <memory>
#include <utility>

using testing::MessageRecorder;
using testing::SetParameter;
using testing::TestDatabase;

namespace {

// The full text of the stock box for AMPI250. stockAtLoad() compares it letter for letter, once
// when the package is chosen and again when the short item is clicked.
const QString kShortAmpi =
    QStringLiteral("There is no stock left for AMPICILLIN 250MG VIAL. The item will not be included in the request.");
// The text colour of the chosen package and of un-used items. The tests also use it the other way
// round, to prove that a row is not marked.
const QColor kRed(255, 0, 0);

// Runs fixture SQL on the admin connection, which also carries the REVOKE and GRANT of
// databaseFailures(). The values are bound to the question marks in order.
void Admin(const QString &sql, const QVariantList &values = {}) { TestDatabase::admin().Execute(sql, values); }

// The argument is put straight after FROM, so a caller may add a WHERE clause to the table name,
// as browsingFromViewPackages() does. Pass only text written in the tests.
int Count(const QString &table)
{
    return TestDatabase::admin().Open(QStringLiteral("SELECT count(*) AS n FROM ") + table).Fields(0).toInt();
}

// The flag goes unchanged into allowzeroonhand. The tests expect stock messages when it is true
// and none when it is false, so read the column by that effect and not by its name.
void SetStockChecks(bool on)
{
    // The row is replaced and not updated, so exactly one hospital row is left whatever was there
    // before.
    Admin(QStringLiteral("DELETE FROM patient_data.tbhospitalinfo"));
    Admin(QStringLiteral("INSERT INTO patient_data.tbhospitalinfo (company, isshowamount, allowzeroonhand) "
                         "VALUES ('TEST HOSPITAL', true, ?)"),
          {on});
}

// PK1: an un-used item before three selected ones (a service, a quantity
// of 0); PK2: one item with exactly its stock, one short; PK3: no items;
// PK4: one service; PK9: a package of another kind, never listed.
void MakePackages()
{
    // The ids below are inserted again before every test, so the old packages have to go first.
    // The row counts in the tests hold only if no items of an earlier run are left either.
    Admin(QStringLiteral("DELETE FROM station.tbnurseadmpackage"));
    Admin(QStringLiteral("INSERT INTO station.tbnurseadmpackage (packageid, description, grossamount, packagekind) VALUES "
                         "('PK1', 'NEWBORN PACKAGE', 2450.50, 5), ('PK2', 'STOCK PACKAGE', 350, 5), "
                         "('PK3', 'EMPTY PACKAGE', 100, 5), ('PK4', 'SCREENING PACKAGE', 500, 5), "
                         "('PK9', 'ADULT PACKAGE', 900, 1)"));
    // A defaultstate of '1' starts an item as selected and '2' as un-used. The amount covers the
    // whole quantity, so 150 for 3 vials is 50 each. Every locationid is NULL, yet the tests
    // expect DRAVM for the medicines and a blank for the services.
    Admin(QStringLiteral(
        "INSERT INTO station.tbnurseadmpackageitem (packageid, itemid, revenueid, description, quantity, amount, "
        "locationid, defaultstate, dosageid) VALUES "
        "('PK1', 'AMPI250', 'FM', 'AMPICILLIN 250MG VIAL', 3, 150, NULL, '2', 'IV'),"
        "('PK1', 'AMIK100', 'FM', 'AMIKACIN 100MG/2ML', 2, 1, NULL, '1', 'IM'),"
        "('PK1', 'CBC', 'LB', 'COMPLETE BLOOD COUNT', 3, 100, NULL, '1', NULL),"
        "('PK1', 'BTYP', 'LB', 'BLOOD TYPING', 0, 120, NULL, '1', NULL),"
        "('PK2', 'AMIK100', 'FM', 'AMIKACIN 100MG/2ML', 4, 200, NULL, '1', NULL),"
        "('PK2', 'AMPI250', 'FM', 'AMPICILLIN 250MG VIAL', 3, 150, NULL, '1', NULL),"
        "('PK4', 'CRP', 'LB', 'C-REACTIVE PROTEIN', 1, 500, NULL, '1', NULL),"
        "('PK9', 'CBC', 'LB', 'COMPLETE BLOOD COUNT', 1, 300, NULL, '1', NULL)"));
    // Cleared so that the two rows below are the only stock. onHandAndLabSection() adds rows of
    // its own, which must not reach the next test.
    Admin(QStringLiteral("DELETE FROM inventory.tbinvonhand"));
    // 3.5 reads as 4 (equal to PK2's quantity), 2.5 as 2 (short of 3).
    Admin(QStringLiteral("INSERT INTO inventory.tbinvonhand (locationid, itemid, onhand) VALUES "
                         "('DRAVM', 'AMIK100', 3.5), ('DRAVM', 'AMPI250', 2.5)"));
}

// The opener's two grids as the charge entry lays them out: 19 and 8 columns, one empty row.
struct Opener {
    // As the tests read it, column 0 is the line number, 1 the revenue code, 2 the item, 3 the
    // description, 4 the quantity, 5 the unit price, 6 the amount, 7 the location, 10 the unit
    // price again, 15 the package and 18 the dosage.
    ui::FlexGrid entry;
    // Takes the un-used items: 1 is the item, 2 the revenue code, 3 the description, 4 the
    // quantity, 5 the unit price, 6 the location and 7 the package.
    ui::FlexGrid items;
    Opener()
    {
        entry.setCols(19);
        entry.setRows(2);
        // Row 0 is the heading, so two rows mean one line to fill. The line number carries a
        // leading space, which the tests compare as well.
        entry.setTextMatrix(1, 0, QStringLiteral(" 1"));
        items.setCols(8);
        items.setRows(2);
    }
    // Writes a charge as if it had been entered before the package list opened. The cells start at
    // column 1, and the grid grows until the row exists.
    void fill(int row, const QStringList &cells, const QString &package = QString())
    {
        while (entry.Rows() <= row)
            entry.setRows(entry.Rows() + 1);
        entry.setTextMatrix(row, 0, QLatin1Char(' ') + QString::number(row));
        for (int c = 0; c < cells.size(); ++c)
            entry.setTextMatrix(row, c + 1, cells[c]);
        // Written even when blank: a filled row with no package here stands for an ordinary
        // charge, which mixingPackages() needs.
        entry.setTextMatrix(row, 15, package);
    }
};

// Opens the list without blocking, so the test can go on and click in it. The grids are set before
// Form_Load(), and without an opener they stay unset. Declare the Opener before the dialog, as the
// tests do, so that the grids outlive it.
std::unique_ptr<frmListPackage> Show(Opener *opener)
{
    auto d = std::make_unique<frmListPackage>();
    if (opener) {
        d->SourceGrid = &opener->entry;
        d->PackageGrid = &opener->items;
    }
    d->Form_Load();
    d->show();
    return d;
}

// The grid counts its heading as row 0 while the model starts at the first data row, so grid row 2
// is model row 1. Columns match. Choose a column that has a width, since a hidden one has no area
// to click.
void Click(ui::FlexGrid *g, int row, int col)
{
    const QRect r = g->visualRect(g->model()->index(row - 1, col));
    testing::click(g->viewport(), r.center());
}

// Finds the grid row by package code, starting below the heading. Gives -1 when the package is not
// listed, which ChoosePackage() turns into a failure.
int PackageRow(frmListPackage *d, const QString &id)
{
    for (int r = 1; r < d->mshflexPackage->Rows(); ++r)
        if (d->mshflexPackage->TextMatrix(r, 1) == id)
            return r;
    return -1;
}

// Selects a package by clicking its description, which loads its items. A failed check returns
// from this helper only, so the calling test still runs on to its next lines.
void ChoosePackage(frmListPackage *d, const QString &id)
{
    const int row = PackageRow(d, id);
    QVERIFY2(row > 0, qPrintable(id));
    Click(d->mshflexPackage, row, 2);
}

// Reads the cells from one column to another, both ends included, so a whole row can be compared
// at once.
QStringList Row(const ui::FlexGrid &g, int row, int from, int to)
{
    QStringList out;
    for (int c = from; c <= to; ++c)
        out << g.TextMatrix(row, c);
    return out;
}

// Column 8 holds the current state of the item, "1" for selected and "2" for un-used, in the same
// coding as defaultstate.
QString StateOf(frmListPackage *d, int row) { return d->mshflexPackageItems->TextMatrix(row, 8); }

// The cache key identifies shared image data, not equal pixels. The check therefore holds only
// while the cell shows the very picture that ListImage() hands out, and not a second copy loaded
// from the same source.
bool Shows(frmListPackage *d, int row, const QString &image)
{
    return d->mshflexPackageItems->CellPicture(row, 1).cacheKey() == d->ListImage(image).cacheKey();
}

} // namespace

// Qt Test runs initTestCase() once and init() before each test and each data row, so a test may
// change packages, stock and the parameters reset there without putting them back.
class tst_packages : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::setUp();
        // browsingFromViewPackages() and fromPostCharges() open their windows by name, which needs
        // this registration first.
        charges::RegisterChargeWindows();
    }

    void init()
    {
        MakePackages();
        SetStockChecks(false);
        // These are the parameters that the tests switch on. Resetting them here keeps the setting
        // of one data row out of the next; a test that uses a further parameter should add it to
        // this list.
        for (const char *key : {"NoPackageItemExclude", "DontMixPackages", "HidePackageItemPrice",
                                "DRAVDontAllowINCPackage", "DisablePackageIfNotTagged"})
            SetParameter(QString::fromLatin1(key), QString());
    }

    void opensWithTheListOfPackages()
    {
        MessageRecorder rec;
        auto d = Show(nullptr);
        // The size is given in twips. At the 96 dpi set in main() a pixel is 15 twips, so the
        // window is 716 by 445 pixels.
        QCOMPARE(d->size(), core::PxSize(10740, 6675));
        QVERIFY(d->windowFlags().testFlag(Qt::FramelessWindowHint));
        QCOMPARE(d->lblPSI->text(), QStringLiteral("NURSERY/DRAV PACKAGE"));
        QCOMPARE(d->imgLegend[1]->toolTip(), QStringLiteral("Exit"));
        QCOMPARE(d->cmdOption[1]->text(), QStringLiteral("Accept "));
        QCOMPARE(d->cmdOption[0]->text(), QStringLiteral("Close"));
        QCOMPARE(frmListPackage::ImageKeys(),
                 QStringList({QStringLiteral("Unchecked"), QStringLiteral("Checked"), QStringLiteral("Crossed"),
                              QStringLiteral("lt")}));
        ui::FlexGrid *g = d->mshflexPackage;
        QVERIFY(g->isEnabled());
        QCOMPARE(g->Cols(), 4);
        QCOMPARE(Row(*g, 0, 1, 2), QStringList({QStringLiteral("Code"), QStringLiteral("Description")}));
        // The gross amount sits in a column of no width: the nurse does not see it in the list,
        // but it is still there to be read, as the next check does.
        QCOMPARE(g->ColWidth(3), 0);
        // Only packages of the station's kind, in code order.
        QCOMPARE(Row(*g, 1, 1, 3),
                 QStringList({QStringLiteral("PK1"), QStringLiteral("NEWBORN PACKAGE"), QStringLiteral("2450.5")}));
        // The heading and PK1 to PK4. PK9 has packagekind 1 and must be missing.
        QCOMPARE(g->Rows(), 5);
        // Accept stays disabled until a package with items has been chosen; the same button is
        // checked again after the click on PK1.
        QVERIFY(!d->cmdOption[1]->isEnabled());

        ChoosePackage(d.get(), QStringLiteral("PK1"));
        QCOMPARE(d->lblInfo[1]->text(), QStringLiteral("(PK1)NEWBORN PACKAGE"));
        QCOMPARE(d->lblInfo[2]->text(), QStringLiteral("Gross: 2450.5"));
        QVERIFY(d->cmdOption[1]->isEnabled());
        QCOMPARE(g->CellForeColor(1, 2), kRed);
        QVERIFY(g->CellFontUnderline(1, 2));
        QVERIFY(g->CellForeColor(2, 2) != kRed);
        ui::FlexGrid *items = d->mshflexPackageItems;
        QCOMPARE(items->Cols(), 11);
        // The heading and the four items of PK1, the un-used one included.
        QCOMPARE(items->Rows(), 5);
        QCOMPARE(Row(*items, 0, 2, 7),
                 QStringList({QStringLiteral("Code"), QStringLiteral("Revenue"), QStringLiteral("Description"),
                              QStringLiteral("Qty"), QStringLiteral("Amt"), QStringLiteral("Location")}));
        // The medicine shows DRAVM although its stored location is NULL. The last three cells are
        // the state, an empty column and the dosage.
        QCOMPARE(Row(*items, 1, 1, 10),
                 QStringList({QStringLiteral("PK1"), QStringLiteral("AMPI250"), QStringLiteral("FM"),
                              QStringLiteral("AMPICILLIN 250MG VIAL"), QStringLiteral("3"), QStringLiteral("150"),
                              QStringLiteral("DRAVM"), QStringLiteral("2"), QString(), QStringLiteral("IV")}));
        // The expected height goes to pixels and back to twips, so it carries the same rounding as
        // a height held in whole pixels.
        QCOMPARE(items->RowHeight(1), core::Twips(core::Px(280)));
        QVERIFY(Shows(d.get(), 1, QStringLiteral("Crossed")));
        QVERIFY(Shows(d.get(), 2, QStringLiteral("Checked")));
        // Choosing another package moves the mark.
        ChoosePackage(d.get(), QStringLiteral("PK2"));
        QVERIFY(!g->CellFontUnderline(1, 2));
        QVERIFY(g->CellFontUnderline(2, 2));
        QCOMPARE(rec.count(), 0);
    }

    // With nothing to list, the grid and Accept are disabled without a message. Close must still
    // work, end as rejected and leave the opener's row as it was.
    void noPackageListedThenCloseWorks()
    {
        MessageRecorder rec;
        Admin(QStringLiteral("DELETE FROM station.tbnurseadmpackage"));
        Opener o;
        auto d = Show(&o);
        QVERIFY(!d->mshflexPackage->isEnabled());
        QVERIFY(!d->cmdOption[1]->isEnabled());
        testing::click(d->cmdOption[0]);
        QVERIFY(!d->isVisible());
        QCOMPARE(d->result(), int(QDialog::Rejected));
        QCOMPARE(rec.count(), 0);
        QCOMPARE(o.entry.Rows(), 2);
        QVERIFY(o.entry.TextMatrix(1, 1).isEmpty());
    }

    // Runs with and without the refusal of incomplete packages, because a package with no items
    // has to give the same result in both cases.
    void packageWithoutItemsKeepsAcceptDisabled_data()
    {
        QTest::addColumn<QString>("dontAllowIncomplete");
        QTest::newRow("plain") << QString();
        QTest::newRow("incomplete packages refused") << QStringLiteral("1");
    }
    void packageWithoutItemsKeepsAcceptDisabled()
    {
        QFETCH(QString, dontAllowIncomplete);
        SetParameter(QStringLiteral("DRAVDontAllowINCPackage"), dontAllowIncomplete);
        MessageRecorder rec;
        Opener o;
        auto d = Show(&o);
        ChoosePackage(d.get(), QStringLiteral("PK3"));
        QVERIFY(!d->mshflexPackageItems->isEnabled());
        QVERIFY(!d->cmdOption[1]->isEnabled());
        // An empty item list keeps one blank row below the heading, so a row count of 2 does not
        // mean that there is an item.
        QCOMPARE(d->mshflexPackageItems->Rows(), 2);
        QCOMPARE(rec.count(), 0);
    }

    // Each row takes away one database function, so that the failure comes at a different step: on
    // load, on choosing a package, or while its stock is read.
    void databaseFailures_data()
    {
        QTest::addColumn<QString>("function");
        QTest::addColumn<QString>("package");  // empty: the failure comes at load
        QTest::newRow("listing packages") << QStringLiteral("station.sp_get_admpackages(integer)") << QString();
        QTest::newRow("listing items") << QStringLiteral("station.sp_get_admpackage_items(text, integer)")
                                       << QStringLiteral("PK1");
        QTest::newRow("reading stock") << QStringLiteral("inventory.drug_invent(text, text)") << QStringLiteral("PK2");
    }
    // A failure at any step must give one message, leave the grid concerned and Accept disabled,
    // and write nothing to the opener.
    void databaseFailures()
    {
        QFETCH(QString, function);
        QFETCH(QString, package);
        // Without the stock checks the third data row would not get as far as reading stock.
        SetStockChecks(true);
        // Taken from PUBLIC and from the role, because in PostgreSQL a right held through either
        // one is enough to run the function.
        Admin(QStringLiteral("REVOKE EXECUTE ON FUNCTION %1 FROM PUBLIC, nurse_station").arg(function));
        MessageRecorder rec;
        Opener o;
        auto d = Show(&o);
        if (!package.isEmpty())
            ChoosePackage(d.get(), package);
        // Given back before the first check. A failed QCOMPARE leaves the test at once, and the
        // function would then stay blocked for the tests that follow.
        Admin(QStringLiteral("GRANT EXECUTE ON FUNCTION %1 TO PUBLIC, nurse_station").arg(function));
        // Exactly one box. PK2 has two medicines to check, so a failed stock read must not be
        // reported again for the second.
        QCOMPARE(rec.count(), 1);
        QVERIFY(rec.last().text.endsWith(QStringLiteral("Please notify your IT department.")));
        // A failure on load disables the package list, while a failure after choosing a package
        // disables the item list.
        QVERIFY(!(package.isEmpty() ? d->mshflexPackage : d->mshflexPackageItems)->isEnabled());
        QVERIFY(!d->cmdOption[1]->isEnabled());
        QVERIFY(o.entry.TextMatrix(1, 1).isEmpty());
    }

    // Checks every cell that Accept writes. Selected items go to the entry grid with a unit price
    // worked out from the amount, and un-used ones go to the opener's second grid.
    void acceptIntoAnEmptyEntryGrid()
    {
        MessageRecorder rec;
        Opener o;
        // Leftovers in row 1 that the package overwrites, and the meal columns it leaves alone.
        for (int c : {8, 9, 11, 12, 13, 14})
            o.entry.setTextMatrix(1, c, QStringLiteral("X"));
        // Row 1 still counts as empty with these cells filled, because its revenue code, item and
        // description are blank. The first package item therefore goes into it and not below it.
        o.entry.setTextMatrix(1, 16, QStringLiteral("M16"));
        o.entry.setTextMatrix(1, 17, QStringLiteral("M17"));
        auto d = Show(&o);
        ChoosePackage(d.get(), QStringLiteral("PK1"));
        testing::click(d->cmdOption[1]);
        QVERIFY(!d->isVisible());
        QCOMPARE(rec.count(), 0);

        // The heading and the three selected items: one in the empty row 1 and two in added rows.
        QCOMPARE(o.entry.Rows(), 4);
        // A null string, which compares equal to an empty cell.
        const QString e;
        // 2 for 1 gives ".5", 100 for 3 "33.3333333333333", 120 for a quantity of 0 the amount.
        const QList<QStringList> expected = {
            {QStringLiteral(" 1"), QStringLiteral("FM"), QStringLiteral("AMIK100"), QStringLiteral("AMIKACIN 100MG/2ML"),
             QStringLiteral("2"), QStringLiteral(".5"), QStringLiteral("1"), QStringLiteral("DRAVM"), e, e,
             QStringLiteral(".5"), e, e, e, e, QStringLiteral("PK1"), QStringLiteral("M16"), QStringLiteral("M17"),
             QStringLiteral("IM")},
            {QStringLiteral(" 2"), QStringLiteral("LB"), QStringLiteral("CBC"), QStringLiteral("COMPLETE BLOOD COUNT"),
             QStringLiteral("3"), QStringLiteral("33.3333333333333"), QStringLiteral("100"), e, e, e,
             QStringLiteral("33.3333333333333"), e, e, e, e, QStringLiteral("PK1"), e, e, e},
            {QStringLiteral(" 3"), QStringLiteral("LB"), QStringLiteral("BTYP"), QStringLiteral("BLOOD TYPING"),
             QStringLiteral("0"), QStringLiteral("120"), QStringLiteral("120"), e, e, e, QStringLiteral("120"), e, e,
             e, e, QStringLiteral("PK1"), e, e, e},
        };
        for (int r = 1; r <= 3; ++r)
            QCOMPARE(Row(o.entry, r, 0, 18), expected[r - 1]);
        // The un-used item listed before the first selected one; 150 for 3 gives "50".
        QCOMPARE(o.items.Rows(), 2);
        QCOMPARE(Row(o.items, 1, 0, 7),
                 QStringList({e, QStringLiteral("AMPI250"), QStringLiteral("FM"), QStringLiteral("AMPICILLIN 250MG VIAL"),
                              QStringLiteral("3"), QStringLiteral("50"), QStringLiteral("DRAVM"), QStringLiteral("PK1")}));
        // Nothing is written to the database.
        QCOMPARE(Count(QStringLiteral("station.tbnursepackageitemsunused")), 0);
    }

    // Both refusals must leave the dialog open and the grids unchanged, so that the nurse can
    // choose again.
    void refusals()
    {
        MessageRecorder rec;
        // One opener serves both dialogs. PK4, written by the first, is what the second has to
        // find.
        Opener o;
        {
            auto d = Show(&o);
            ChoosePackage(d.get(), QStringLiteral("PK4"));
            testing::click(d->cmdOption[1]);
            QVERIFY(!d->isVisible());
        }
        // The single item of PK4 went into the empty row 1, so no row was added.
        QCOMPARE(o.entry.Rows(), 2);
        auto d = Show(&o);
        ChoosePackage(d.get(), QStringLiteral("PK4"));
        testing::click(d->cmdOption[1]);
        QVERIFY(d->isVisible());
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("Package was previously added to the list of charges.")});
        QCOMPARE(rec.last().icon, int(core::vbInformation));
        QCOMPARE(rec.last().title, QStringLiteral("Notification"));
        QCOMPARE(o.entry.Rows(), 2);

        // Every item marked un-used.
        rec.clear();
        // The same dialog goes on after the refusal, and a different package can be chosen in it.
        ChoosePackage(d.get(), QStringLiteral("PK1"));
        // AMPI250 in row 1 starts as un-used, so turning rows 2 to 4 leaves nothing selected.
        for (int r = 2; r <= 4; ++r)
            Click(d->mshflexPackageItems, r, 2);
        QCOMPARE(StateOf(d.get(), 4), QStringLiteral("2"));
        testing::click(d->cmdOption[1]);
        QVERIFY(d->isVisible());
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("Please select package items.")});
        QCOMPARE(rec.last().icon, int(core::vbCritical));
        QCOMPARE(rec.last().title, QStringLiteral("Notification"));
        QCOMPARE(o.entry.Rows(), 2);
        QCOMPARE(o.entry.TextMatrix(1, 15), QStringLiteral("PK4"));
        QVERIFY(o.items.TextMatrix(1, 1).isEmpty());
    }

    // A blank package with row 1 filled means an ordinary charge. In the refused rows
    // firstPackageRow is 0 and is not looked at.
    void mixingPackages_data()
    {
        QTest::addColumn<QString>("dontMix");
        QTest::addColumn<QString>("rowOnePackage");  // "-" leaves row 1 empty
        QTest::addColumn<bool>("chargeBelow");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<int>("firstPackageRow");
        const QString mix = QStringLiteral("Please don't mix non-package and package items.");
        const QString two = QStringLiteral("Please don't mix two or more packages in a single chargeslip.");
        QTest::newRow("non-package row 1 refused") << QStringLiteral("1") << QString() << false << mix << 0;
        QTest::newRow("package row 1 refused") << QStringLiteral("1") << QStringLiteral("PK4") << false << two << 0;
        QTest::newRow("non-package row 1 without the parameter") << QString() << QString() << false << QString() << 2;
        QTest::newRow("package row 1 without the parameter")
            << QString() << QStringLiteral("PK4") << false << QString() << 2;
        // Row 2 holds an ordinary charge and the parameter is on, yet no refusal is expected: it
        // is row 1 that decides, and here it is empty.
        QTest::newRow("empty row 1 with charges below")
            << QStringLiteral("1") << QStringLiteral("-") << true << QString() << 1;
    }
    void mixingPackages()
    {
        QFETCH(QString, dontMix);
        QFETCH(QString, rowOnePackage);
        QFETCH(bool, chargeBelow);
        QFETCH(QString, refusal);
        QFETCH(int, firstPackageRow);
        SetParameter(QStringLiteral("DontMixPackages"), dontMix);
        MessageRecorder rec;
        Opener o;
        if (rowOnePackage != QLatin1String("-"))
            o.fill(1, {QStringLiteral("LB"), QStringLiteral("CRP"), QStringLiteral("C-REACTIVE PROTEIN")},
                   rowOnePackage);
        if (chargeBelow)
            o.fill(2, {QStringLiteral("PH"), QStringLiteral("AMPI250"), QStringLiteral("AMPICILLIN 250MG VIAL")});
        // Taken before the dialog opens, since the expected row count depends on how many charges
        // were already there.
        const int rowsBefore = o.entry.Rows();
        auto d = Show(&o);
        ChoosePackage(d.get(), QStringLiteral("PK1"));
        testing::click(d->cmdOption[1]);
        // A refused package must leave both grids as they were. The checks after this block are
        // for accepted packages only.
        if (!refusal.isEmpty()) {
            QCOMPARE(rec.texts(), QStringList{refusal});
            QCOMPARE(rec.last().icon, int(core::vbInformation));
            QCOMPARE(rec.last().title, QStringLiteral("Notification"));
            QVERIFY(d->isVisible());
            QCOMPARE(o.entry.Rows(), rowsBefore);
            QVERIFY(o.items.TextMatrix(1, 1).isEmpty());
            return;
        }
        QCOMPARE(rec.count(), 0);
        QVERIFY(!d->isVisible());
        // AMIK100 is the first selected item of PK1, so it shows where the package begins.
        QCOMPARE(o.entry.TextMatrix(firstPackageRow, 2), QStringLiteral("AMIK100"));
        QCOMPARE(o.entry.TextMatrix(firstPackageRow, 0), QLatin1Char(' ') + QString::number(firstPackageRow));
        // The other items follow the last row.
        QCOMPARE(o.entry.Rows(), rowsBefore + 3 - (firstPackageRow == 1 ? 1 : 0));
        QCOMPARE(o.entry.TextMatrix(o.entry.Rows() - 1, 2), QStringLiteral("BTYP"));
        QCOMPARE(o.entry.TextMatrix(o.entry.Rows() - 1, 15), QStringLiteral("PK1"));
        // The older charge keeps its place; the package goes around it and does not push it down.
        if (chargeBelow)
            QCOMPARE(o.entry.TextMatrix(2, 2), QStringLiteral("AMPI250"));
    }

    void stockAtLoad_data()
    {
        QTest::addColumn<bool>("stockChecks");
        QTest::addColumn<QString>("dontAllowIncomplete");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("shortState");
        QTest::addColumn<bool>("acceptEnabled");
        QTest::newRow("checked") << true << QString() << QStringList{kShortAmpi} << QStringLiteral("2") << true;
        QTest::newRow("incomplete refused")
            << true << QStringLiteral("1") << QStringList{kShortAmpi} << QStringLiteral("2") << false;
        // With the stock checks off, the refusal of incomplete packages has no effect: the short
        // item stays selected and Accept is enabled.
        QTest::newRow("no stock checks") << false << QStringLiteral("1") << QStringList() << QStringLiteral("1") << true;
    }
    // PK2 asks for 4 AMIK100 with 4 in stock, which passes, and for 3 AMPI250 with 2 in stock,
    // which is short. The short item is turned to un-used when the package loads, before any click
    // on it.
    void stockAtLoad()
    {
        QFETCH(bool, stockChecks);
        QFETCH(QString, dontAllowIncomplete);
        QFETCH(QStringList, messages);
        QFETCH(QString, shortState);
        QFETCH(bool, acceptEnabled);
        SetStockChecks(stockChecks);
        SetParameter(QStringLiteral("DRAVDontAllowINCPackage"), dontAllowIncomplete);
        MessageRecorder rec;
        Opener o;
        auto d = Show(&o);
        ChoosePackage(d.get(), QStringLiteral("PK2"));
        QCOMPARE(rec.texts(), messages);
        if (!messages.isEmpty()) {
            QCOMPARE(rec.last().icon, int(core::vbCritical));
            QCOMPARE(rec.last().title, QStringLiteral("Notification"));
        }
        // A quantity equal to the stock passes.
        QCOMPARE(StateOf(d.get(), 1), QStringLiteral("1"));
        QVERIFY(Shows(d.get(), 1, QStringLiteral("Checked")));
        QCOMPARE(StateOf(d.get(), 2), shortState);
        QVERIFY(Shows(d.get(), 2, shortState == QLatin1String("2") ? QStringLiteral("Crossed") : QStringLiteral("Checked")));
        // Where incomplete packages are refused, one short item is enough to disable Accept,
        // although AMIK100 is still selected.
        QCOMPARE(d->cmdOption[1]->isEnabled(), acceptEnabled);
        if (!stockChecks)
            return;

        // A click on the short item shows the box again and leaves it un-used.
        rec.clear();
        // The item is un-used, so this click would normally select it. The stock is checked again
        // first and the change is refused.
        Click(d->mshflexPackageItems, 2, 2);
        QCOMPARE(rec.texts(), QStringList{kShortAmpi});
        QCOMPARE(StateOf(d.get(), 2), QStringLiteral("2"));
        QVERIFY(Shows(d.get(), 2, QStringLiteral("Crossed")));
        QCOMPARE(d->cmdOption[1]->isEnabled(), acceptEnabled);
        if (!acceptEnabled)
            return;
        // Only AMIK100 becomes a charge. The short item is treated like one that the nurse marked
        // un-used, with 150 for 3 written as 50 each.
        testing::click(d->cmdOption[1]);
        QCOMPARE(Row(o.entry, 1, 1, 2), QStringList({QStringLiteral("FM"), QStringLiteral("AMIK100")}));
        QCOMPARE(o.entry.Rows(), 2);
        QCOMPARE(Row(o.items, 1, 1, 5), QStringList({QStringLiteral("AMPI250"), QStringLiteral("FM"),
                                                      QStringLiteral("AMPICILLIN 250MG VIAL"), QStringLiteral("3"),
                                                      QStringLiteral("50")}));
    }

    void onHandAndLabSection()
    {
        Admin(QStringLiteral("INSERT INTO inventory.tbinvonhand (locationid, itemid, onhand) VALUES ('PHARM', 'X1', 0.5), "
                             "('PHARM', 'X2', -1.5)"));
        // The spaces around the section must be gone from the result. An exam with no section and
        // an exam that does not exist both give an empty string.
        Admin(QStringLiteral("UPDATE build_file.tbcolabexam SET labsectionid = ' HE ' WHERE labexamid = 'CBC'"));
        Admin(QStringLiteral("UPDATE build_file.tbcolabexam SET labsectionid = NULL WHERE labexamid = 'BTYP'"));
        // Form_Load() is not called: the two lookups have to work without a loaded list or an
        // opener.
        frmListPackage d;
        // Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4, and the same holds
        // below 1 and below zero. An item without a stock row counts as 0.
        const QList<std::pair<QStringList, qint32>> onHand = {
            {{QStringLiteral("DRAVM"), QStringLiteral("AMPI250")}, 2},  // 2.5
            {{QStringLiteral("DRAVM"), QStringLiteral("AMIK100")}, 4},  // 3.5
            {{QStringLiteral("PHARM"), QStringLiteral("X1")}, 0},       // 0.5
            {{QStringLiteral("PHARM"), QStringLiteral("X2")}, -2},      // -1.5
            {{QStringLiteral("PHARM"), QStringLiteral("NONE")}, 0},
        };
        for (const auto &[args, expected] : onHand)
            QCOMPARE(d.GetOnHand(args[0], args[1]), expected);
        QCOMPARE(d.GetLabSectionID(QStringLiteral("CBC")), QStringLiteral("HE"));
        QCOMPARE(d.GetLabSectionID(QStringLiteral("BTYP")), QString());
        QCOMPARE(d.GetLabSectionID(QStringLiteral("NO-SUCH-EXAM")), QString());
    }

    void markingItems()
    {
        MessageRecorder rec;
        Opener o;
        auto d = Show(&o);
        ChoosePackage(d.get(), QStringLiteral("PK1"));
        ui::FlexGrid *items = d->mshflexPackageItems;
        // The normal widths of the picture and amount columns. itemsThatCannotBeExcluded() and
        // hiddenItemPricesAreStillWritten() expect 0 for them.
        QCOMPARE(items->ColWidth(1), core::Twips(core::Px(350)));
        QCOMPARE(items->ColWidth(6), core::Twips(core::Px(800)));
        // A click on the description is enough to turn the item; it need not hit the picture.
        Click(items, 2, 4);
        QCOMPARE(StateOf(d.get(), 2), QStringLiteral("2"));
        QVERIFY(Shows(d.get(), 2, QStringLiteral("Crossed")));
        // The whole row turns red, not just the clicked cell. Column 0 is left out of the check.
        for (int c = 1; c < items->Cols(); ++c)
            QCOMPARE(items->CellForeColor(2, c), kRed);
        Click(items, 2, 4);
        QCOMPARE(StateOf(d.get(), 2), QStringLiteral("1"));
        QVERIFY(Shows(d.get(), 2, QStringLiteral("Checked")));
        QVERIFY(items->CellForeColor(2, 3) != kRed);
        // An un-used item becomes selected.
        Click(items, 1, 4);
        QCOMPARE(StateOf(d.get(), 1), QStringLiteral("1"));
        QCOMPARE(rec.count(), 0);
        QVERIFY(d->cmdOption[1]->isEnabled());
    }

    // With the parameter on, the picture column is hidden and clicks change nothing in either
    // direction: the selected item stays selected and the un-used one stays un-used.
    void itemsThatCannotBeExcluded()
    {
        SetParameter(QStringLiteral("NoPackageItemExclude"), QStringLiteral("1"));
        MessageRecorder rec;
        Opener o;
        auto d = Show(&o);
        ChoosePackage(d.get(), QStringLiteral("PK1"));
        ui::FlexGrid *items = d->mshflexPackageItems;
        QCOMPARE(items->ColWidth(1), 0);
        Click(items, 2, 4);
        Click(items, 1, 4);
        QCOMPARE(StateOf(d.get(), 1), QStringLiteral("2"));
        QCOMPARE(StateOf(d.get(), 2), QStringLiteral("1"));
        QVERIFY(items->CellForeColor(2, 3) != kRed);
        QCOMPARE(rec.count(), 0);
    }

    void hiddenItemPricesAreStillWritten()
    {
        SetParameter(QStringLiteral("HidePackageItemPrice"), QStringLiteral("1"));
        Opener o;
        auto d = Show(&o);
        ChoosePackage(d.get(), QStringLiteral("PK4"));
        // Only the width is taken away. The amount stays in the cell, and Accept still reads it to
        // write the price and the amount.
        QCOMPARE(d->mshflexPackageItems->ColWidth(6), 0);
        testing::click(d->cmdOption[1]);
        QCOMPARE(Row(o.entry, 1, 4, 6), QStringList({QStringLiteral("1"), QStringLiteral("500"), QStringLiteral("500")}));
        QCOMPARE(o.entry.TextMatrix(1, 10), QStringLiteral("500"));
    }

    // Opened by name and not by a charge window, the list is for looking only: Accept is hidden,
    // and marking an item changes the screen but not the database.
    void browsingFromViewPackages()
    {
        MessageRecorder rec;
        const int unusedRows = Count(QStringLiteral("station.tbnursepackageitemsunused"));
        bool seen = false;
        // Set up before the window opens, because OpenWindow() does not return until the dialog
        // has been closed by the last click in here.
        testing::whenModal<frmListPackage>([&seen](frmListPackage *d) {
            seen = true;
            QVERIFY(!d->cmdOption[1]->isVisible());
            QVERIFY(!d->SourceGrid && !d->PackageGrid);
            ChoosePackage(d, QStringLiteral("PK1"));
            Click(d->mshflexPackageItems, 2, 4);
            QCOMPARE(StateOf(d, 2), QStringLiteral("2"));
            // Accept has no grids to write into, even when reached.
            // Hidden in this mode: driven directly to prove it writes nothing.
            QTest::mouseClick(d->cmdOption[1], Qt::LeftButton);
            QVERIFY(d->isVisible());
            testing::click(d->imgLegend[1]);
        });
        QVERIFY(core::OpenWindow(QStringLiteral("frmListPackage")));
        // Without this the test would pass even if the dialog never came up, as the checks inside
        // would simply not run.
        QVERIFY(seen);
        QCOMPARE(rec.count(), 0);
        QCOMPARE(Count(QStringLiteral("station.tbnursepackageitemsunused")), unusedRows);
        // AMPI250 is the only un-used item stored for PK1. A count of 2 would mean that the mark
        // set on AMIK100 had been saved.
        QCOMPARE(Count(QStringLiteral("station.tbnurseadmpackageitem WHERE packageid = 'PK1' AND defaultstate = '2'")), 1);
    }

    void legendPicturesClose_data()
    {
        QTest::addColumn<int>("picture");
        QTest::newRow("un-used legend") << 0;
        QTest::newRow("exit") << 1;
        QTest::newRow("selected legend") << 2;
    }
    // All three pictures close the list, the two legends as well as Exit. Accept is enabled at
    // that point, so the empty row proves that closing does not write the package.
    void legendPicturesClose()
    {
        QFETCH(int, picture);
        Opener o;
        auto d = Show(&o);
        ChoosePackage(d.get(), QStringLiteral("PK4"));
        testing::click(d->imgLegend[picture]);
        QVERIFY(!d->isVisible());
        QVERIFY(o.entry.TextMatrix(1, 1).isEmpty());
    }

    // Goes the whole way from the charge window: the refusal for an untagged patient, then a
    // package accepted into the window's own grids, and last the state the entry grid is left in.
    void fromPostCharges()
    {
        auto main = chargetest::makeMainWindow();
        core::ChartHandOff h;
        h.caption = QStringLiteral("POST CHARGES");
        h.deptCode = QStringLiteral("DRA");
        // The two departments match FM and LB, the revenue codes of the items in PK1.
        h.departments = {{QStringLiteral("FM"), QStringLiteral("DRAV MEDICINES")}, {QStringLiteral("LB"), QStringLiteral("LAB")}};
        h.header[QStringLiteral("txtId")] = QStringLiteral("T950");
        h.header[QStringLiteral("txtPno")] = QStringLiteral("H950");
        QVERIFY(core::OpenHandOffWindow(QStringLiteral("frmCharge"), h));
        frmCharge *w = charges::ChargeWindow();
        QVERIFY(w);
        MessageRecorder rec;

        // A package must be tagged first where the site says so; the refusal
        // leaves no entry box over the grid.
        SetParameter(QStringLiteral("DisablePackageIfNotTagged"), QStringLiteral("1"));
        // Opens the entry box on purpose, so that the refusal below has a box to take away.
        w->mshflexEntry->setCell(1, 1);
        w->Editor()->EnterCurrentCell();
        QVERIFY(w->txtEntry->isVisible());
        testing::click(w->Command1[1]);
        QCOMPARE(rec.texts(), QStringList{QStringLiteral("Sorry, no package was tagged for this patient.\r\n\r\n"
                                                         "Please call the Admitting Department.")});
        QCOMPARE(rec.last().icon, int(core::vbInformation));
        QVERIFY(!w->txtEntry->isVisible());
        SetParameter(QStringLiteral("DisablePackageIfNotTagged"), QString());
        rec.clear();

        // Must be in place before the button is clicked, as that click returns only after the
        // dialog has closed.
        testing::whenModal<frmListPackage>([w](frmListPackage *d) {
            QCOMPARE(d->SourceGrid.data(), w->mshflexEntry);
            QCOMPARE(d->PackageGrid.data(), w->mshflexPackageItems);
            ChoosePackage(d, QStringLiteral("PK1"));
            testing::click(d->cmdOption[1]);
        });
        testing::click(w->Command1[1]);
        QCOMPARE(rec.count(), 0);
        ui::FlexGrid *g = w->mshflexEntry;
        // The three package rows, then the empty row that leaving a complete row adds.
        QCOMPARE(g->Rows(), 5);
        for (int r = 1; r <= 3; ++r)
            for (int c = 1; c <= 18; ++c)
                QCOMPARE(g->CellBackColor(r, c), QColor(255, 192, 192));
        // The blank row that follows does not belong to the package and must not take its colour.
        QVERIFY(g->CellBackColor(4, 1) != QColor(255, 192, 192));
        QCOMPARE(Row(*g, 4, 0, 2), QStringList({QStringLiteral(" 4"), QString(), QString()}));
        // The cursor ends on the new row with the entry box open and the row counter in step, so
        // the nurse can go on typing the next charge.
        QCOMPARE(g->Row(), 4);
        QCOMPARE(g->Col(), 1);
        QVERIFY(w->txtEntry->isVisible());
        QCOMPARE(w->Editor()->RowCounter(), qint16(4));
        QCOMPARE(w->mshflexPackageItems->TextMatrix(1, 1), QStringLiteral("AMPI250"));
        QVERIFY(w->HasPackageItems());

        // Takes back the registered main window while it still exists, so that later tests do not
        // reach a window that is gone.
        core::SetMainWindow(nullptr, nullptr);
    }
};

// The charge posting tests share this executable (chargesave_tests.cpp).
int RunChargeSaveTests(int argc, char **argv);

// Written out in place of the usual Qt Test macro, because two sets of tests run one after the
// other under a single application object.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // Fixes the resolution, so that the twips and pixel sizes the tests compare do not depend on
    // the screen.
    app.setAttribute(Qt::AA_Use96Dpi, true);
    QTEST_SET_MAIN_SOURCE_PATH
    int status = 0;
    {
        // The inner block destroys this test object before the charge posting tests begin.
        tst_packages packages;
        status = QTest::qExec(&packages, argc, argv);
    }
    // Both runs take place even when the first one fails. The result is 0 only if both are 0, but
    // it is not a total of failures: 1 and 3 together give 3.
    return status | RunChargeSaveTests(argc, argv);
}

#include "tst_packages.moc"
