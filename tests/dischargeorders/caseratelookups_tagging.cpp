// The case-rate tags of the discharge order window's diagnosis grid: the
// right button's pop-up menu and what it offers, first and second case rate
// and untagging with what follows for the other rows and the doctor grids,
// the fees that follow the tag, the totals with the doctors' minimums, and
// the final description dialogs the menu opens.
// The rows are put into the grid as the diagnosis entry leaves them, over
// packages of this file's own (codes TG...).

#include "CaseRateGridsWindow.h"
#include "OrderFixture.h"

#include "core/modSettings.h"
#include "corewindows/frmCustomMessage.h"
#include "dischargeorders/frmHBPSCaseRate.h"
#include "dischargeorders/frmSpecificDiagnosis.h"
#include "dischargeorders/frmSpecificProcedure.h"
#include "support/NurseActions.h"
#include "support/TestSupport.h"
#include "ui/FlexGrid.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

using dischargeorders::CaseRateTag;
using testing::MessageRecorder;
using testing::TestDatabase;

namespace {

const QColor kWhite(255, 255, 255);
const QColor kLightGreen(192, 255, 192);
const QColor kLightCyan(192, 255, 255);

const QString kFirst = QStringLiteral("PHIC First Case Rate");
const QString kSecond = QStringLiteral("PHIC Second Case Rate");
const QString kUntag = QStringLiteral("Untag");
const QString kEditICD = QStringLiteral("Edit ICD Description");
const QString kEditRVS = QStringLiteral("Edit RVS Description");

core::Connection &admin()
{
    return TestDatabase::admin();
}

// The packages: TG-HALF paid at half as second case rate, TG-WHOLE the same
// figures paid whole, TG-NO2 never a second case rate, TG-ODD with a PF that
// is not whole, TG-BIG with amounts in thousands.
void storePackages()
{
    admin().Execute(QStringLiteral(
        "INSERT INTO medicare.tbmedpackage (packageid, package, amount, pf, hcipercentage, pfpercentage, "
        "caseratepercentage, isallowsecondcr) VALUES "
        "('TG-HALF', 'Tagging half', 320, 96, 35, 15, 50, 1), "
        "('TG-WHOLE', 'Tagging whole', 320, 96, 35, 15, 100, 1), "
        "('TG-NO2', 'Neonatal jaundice', 8000, 2400, NULL, NULL, 100, 0), "
        "('TG-ODD', 'Tagging odd', 400, 48.75, NULL, NULL, 100, 1), "
        "('TG-BIG', 'Tagging big', 22000, 6600, 35, 15, 50, 1) ON CONFLICT DO NOTHING"));
    admin().Execute(QStringLiteral(
        "INSERT INTO medicare.tbmed_medicalcaserates (icdcode, packageid, description, status) VALUES "
        "('TG1.0', 'TG-HALF', 'Half case', '1'), ('TG2.0', 'TG-WHOLE', 'Whole case', '1'), "
        "('TG3.0', 'TG-NO2', 'Jaundice case', '1'), ('TG4.0', 'TG-ODD', 'Odd case', '1'), "
        "('TG5.0', 'TG-BIG', 'Big case', '1')"));
    admin().Execute(QStringLiteral("INSERT INTO medicare.tbmed_procedures (rvscode, packageid, description) "
                                   "VALUES ('TG900', 'TG-HALF', 'Half procedure')"));
}

void removePackages()
{
    admin().Execute(QStringLiteral("DELETE FROM medicare.tbmed_procedures WHERE rvscode = 'TG900'"));
    admin().Execute(QStringLiteral("DELETE FROM medicare.tbmed_medicalcaserates "
                                   "WHERE icdcode IN ('TG1.0', 'TG2.0', 'TG3.0', 'TG4.0', 'TG5.0')"));
    admin().Execute(QStringLiteral("DELETE FROM medicare.tbmedpackage "
                                   "WHERE packageid IN ('TG-HALF', 'TG-WHOLE', 'TG-NO2', 'TG-ODD', 'TG-BIG')"));
}

// A row as the entry leaves it; its fees "9,999" and "1,111" until a
// tagging refreshes them.
void putRow(ui::FlexGrid &icd, int row, const QString &code, const QString &rvs, const QString &package,
            const QString &description = QString())
{
    const QString text = description.isEmpty() ? QStringLiteral("DX ") + code + rvs : description;
    icd.setTextMatrix(row, 0, text);
    icd.setTextMatrix(row, 1, code);
    icd.setTextMatrix(row, 2, rvs);
    icd.setTextMatrix(row, 3, text);
    icd.setTextMatrix(row, 5, package);
    icd.setTextMatrix(row, 6, QStringLiteral("9,999"));
    icd.setTextMatrix(row, 7, QStringLiteral("1,111"));
}

QStringList fees(const ui::FlexGrid &icd, int row)
{
    return {icd.TextMatrix(row, 6), icd.TextMatrix(row, 7)};
}

QStringList amounts(const ui::FlexGrid &doctors)
{
    QStringList out;
    for (int r = 1; r < doctors.Rows(); ++r)
        out << doctors.TextMatrix(r, 2);
    return out;
}

void putDoctors(ui::FlexGrid &doctors, const QStringList &amountTexts)
{
    doctors.setRows(int(amountTexts.size()) + 1);
    for (int r = 1; r <= amountTexts.size(); ++r) {
        doctors.setTextMatrix(r, 0, QStringLiteral("D0%1").arg(r));
        doctors.setTextMatrix(r, 1, QStringLiteral("DOCTOR %1").arg(r));
        doctors.setTextMatrix(r, 2, amountTexts[r - 1]);
    }
}

// One colour when every cell of the row has it; otherwise an invalid colour.
QColor rowColour(const ui::FlexGrid &icd, int row)
{
    const QColor first = icd.CellBackColor(row, 0);
    for (int c = 1; c < icd.Cols(); ++c)
        if (icd.CellBackColor(row, c) != first)
            return {};
    return first;
}

QString tagName(CaseRateTag tag)
{
    switch (tag) {
    case CaseRateTag::First:
        return QStringLiteral("first");
    case CaseRateTag::Second:
        return QStringLiteral("second");
    case CaseRateTag::None:
        break;
    }
    return QStringLiteral("none");
}

// Every row's texts, tag and colour, the doctor grids' amounts and state.
QStringList everything(const frmHBPSCaseRate &w)
{
    QStringList out;
    const ui::FlexGrid &icd = *w.mshflxICD;
    for (int r = 1; r < icd.Rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < icd.Cols(); ++c)
            cells << icd.TextMatrix(r, c);
        out << cells.join(QLatin1Char('|')) + QLatin1Char(' ') + tagName(w.RowTag(r)) + QLatin1Char(' ') +
                   rowColour(icd, r).name();
    }
    out << w.lblCase1->text() << amounts(*w.flxCaseRate1Dr).join(QLatin1Char('|'))
        << amounts(*w.flxCaseRate2Dr).join(QLatin1Char('|'))
        << (w.flxCaseRate2Dr->isEnabled() ? QStringLiteral("2 enabled") : QStringLiteral("2 disabled"));
    return out;
}

QStringList listed(const ui::FlexGrid &g)
{
    QStringList out;
    for (int r = 1; r < g.Rows(); ++r)
        out << g.TextMatrix(r, 0);
    return out;
}

QPoint cellCentre(const ui::FlexGrid &g, int row, int col)
{
    return g.visualRect(g.model()->index(row - 1, col)).center();
}

// What a press on the grid brought up.
struct MenuSeen {
    bool shown = false;
    QStringList offered;  // the visible entries, in order
};

// Presses the button over the row's description (or, for row 0, over its
// heading) and, when the pop-up menu comes up, notes its entries and picks
// the one captioned `pick` with `pickButton`; without such an entry the
// nurse presses Escape.
MenuSeen pressRow(frmHBPSCaseRate &w, int row, const QString &pick = QString(),
                  Qt::MouseButton button = Qt::RightButton, Qt::MouseButton pickButton = Qt::LeftButton)
{
    auto seen = std::make_shared<MenuSeen>();
    auto over = std::make_shared<bool>(false);
    auto poll = std::make_shared<std::function<void()>>();
    *poll = [seen, over, poll, pick, pickButton] {
        if (*over)
            return;
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu) {
            QTimer::singleShot(10, qApp, *poll);
            return;
        }
        seen->shown = true;
        QAction *chosen = nullptr;
        for (QAction *a : menu->actions()) {
            if (!a->isVisible())
                continue;
            seen->offered << a->text();
            if (a->text() == pick)
                chosen = a;
        }
        if (!chosen) {
            QTest::keyClick(menu, Qt::Key_Escape);  // a key, not typed text
            return;
        }
        const QPoint at = menu->actionGeometry(chosen).center();
        if (pickButton == Qt::RightButton)
            testing::rightClick(menu, at);
        else
            testing::click(menu, at);
    };
    QTimer::singleShot(0, qApp, *poll);
    ui::FlexGrid *icd = w.mshflxICD;
    if (row == 0) {
        QHeaderView *heading = icd->horizontalHeader();
        const QPoint at(heading->sectionViewportPosition(3) + heading->sectionSize(3) / 2, heading->height() / 2);
        testing::rightClick(heading, at);
    } else if (button == Qt::RightButton) {
        testing::rightClick(icd->viewport(), cellCentre(*icd, row, 3));
    } else {
        testing::click(icd->viewport(), cellCentre(*icd, row, 3));
    }
    *over = true;
    QApplication::processEvents();
    return *seen;
}

// Tags the row through the menu; fails the test when the entry was not offered.
bool choose(frmHBPSCaseRate &w, int row, const QString &entry, Qt::MouseButton pickButton = Qt::LeftButton)
{
    const MenuSeen seen = pressRow(w, row, entry, Qt::RightButton, pickButton);
    if (!seen.offered.contains(entry)) {
        qWarning("%s was not offered on row %d: %s", qPrintable(entry), row, qPrintable(seen.offered.join(", ")));
        return false;
    }
    return true;
}

} // namespace

class tst_caseratetagging : public QObject {
    Q_OBJECT

    ordertest::OrderChart m_chart;
    std::unique_ptr<frmHBPSCaseRate> m_w;

    frmHBPSCaseRate &window()
    {
        m_w = ordertest::CaseRateGridsWindow();
        m_w->show();
        m_w->activateWindow();
        if (!QTest::qWaitForWindowActive(m_w.get()))
            qFatal("the case-rate window was not shown");
        return *m_w;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(ordertest::SetUpAdmissionA1(m_chart));
        storePackages();
    }
    void cleanup()
    {
        m_w.reset();
        modSettings::UseICDNurseDischarge = false;
    }
    void cleanupTestCase()
    {
        removePackages();
        core::SetChartWindowProvider({});
        components::PatientSearch.reset();
    }

    // The fees of a row in each state, for a package paid at half or whole
    // as second case rate; a procedure row takes its RVS code's package over
    // its diagnosis's (TG3.0's package would refuse the second case rate).
    void feesFollowTheTag_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("rvs");
        QTest::addColumn<QStringList>("asSecond");
        QTest::newRow("paid at half") << "TG1.0" << "" << QStringList{"112", "48"};
        QTest::newRow("paid whole") << "TG2.0" << "" << QStringList{"224", "96"};
        QTest::newRow("procedure row") << "TG3.0" << "TG900" << QStringList{"112", "48"};
    }
    void feesFollowTheTag()
    {
        QFETCH(QString, code);
        QFETCH(QString, rvs);
        QFETCH(QStringList, asSecond);
        frmHBPSCaseRate &w = window();
        ui::FlexGrid &icd = *w.mshflxICD;
        putRow(icd, 1, code, rvs, QStringLiteral("TAGGING"));
        putRow(icd, 2, code, rvs, QStringLiteral("TAGGING"));
        const QStringList firstFees{"224", "96"};

        QVERIFY(choose(w, 2, kFirst));
        QCOMPARE(fees(icd, 2), firstFees);
        QCOMPARE(fees(icd, 1), firstFees);  // untagged, refreshed
        QVERIFY(choose(w, 1, kSecond));
        QCOMPARE(fees(icd, 1), asSecond);
        QCOMPARE(fees(icd, 2), firstFees);
        QCOMPARE(w.RowTag(2), CaseRateTag::First);
        QVERIFY(choose(w, 1, kUntag));
        QCOMPARE(fees(icd, 1), firstFees);
        QCOMPARE(w.RowTag(1), CaseRateTag::None);
        QCOMPARE(icd.Col(), 1);
    }

    // The totals and minimums follow the tagged rows' shown whole numbers,
    // separators and all; untagged rows never count.
    void totalsOfTheTaggedRows()
    {
        frmHBPSCaseRate &w = window();
        ui::FlexGrid &icd = *w.mshflxICD;
        putRow(icd, 1, QStringLiteral("TG1.0"), QString(), QStringLiteral("TAGGING"));
        putRow(icd, 2, QStringLiteral("TG1.0"), QString(), QStringLiteral("TAGGING"));
        putRow(icd, 3, QStringLiteral("TG2.0"), QString(), QStringLiteral("TAGGING"));
        w.ComputeCaseRateTotals();
        QCOMPARE(w.lblHF->text(), QString());
        QCOMPARE(w.lblPF->text(), QString());
        QCOMPARE(w.FirstCaseRatePF, 0);

        QVERIFY(choose(w, 1, kFirst));
        QVERIFY(choose(w, 2, kSecond, Qt::RightButton));  // an entry takes the right button too
        QCOMPARE(w.lblHF->text(), QStringLiteral("336"));
        QCOMPARE(w.lblPF->text(), QStringLiteral("144"));
        QCOMPARE(w.FirstCaseRatePF, 96);
        QCOMPARE(w.SecondCaseRatePF, 48);
        QCOMPARE(w.CaseRate1DoctorMinimum(), 96);
        QCOMPARE(w.CaseRate2DoctorMinimum(), 48);

        // A fee of 48.75 shows 49, and 49 is what the minimum and total take.
        putRow(icd, 4, QStringLiteral("TG4.0"), QString(), QStringLiteral("TAGGING"));
        putRow(icd, 5, QStringLiteral("TG5.0"), QString(), QStringLiteral("TAGGING"));
        QVERIFY(choose(w, 4, kFirst));
        QVERIFY(choose(w, 5, kSecond));
        QCOMPARE(fees(icd, 4), (QStringList{"351", "49"}));
        QCOMPARE(fees(icd, 5), (QStringList{"7,700", "3,300"}));
        QCOMPARE(w.FirstCaseRatePF, 49);
        QCOMPARE(w.SecondCaseRatePF, 3300);
        QCOMPARE(w.lblHF->text(), QStringLiteral("8,051"));
        QCOMPARE(w.lblPF->text(), QStringLiteral("3,349"));

        QVERIFY(choose(w, 4, kUntag));
        QVERIFY(choose(w, 5, kUntag));
        QCOMPARE(w.lblHF->text(), QString());
        QCOMPARE(w.lblPF->text(), QString());
        QCOMPARE(w.FirstCaseRatePF, 0);
        QCOMPARE(w.SecondCaseRatePF, 0);
    }

    // A first case rate moves: the row tagged before turns white, the
    // second case rate stays, the first doctors' amounts go.
    void tagFirstMovesTheFirstTag()
    {
        frmHBPSCaseRate &w = window();
        ui::FlexGrid &icd = *w.mshflxICD;
        for (int r : {1, 2, 4})
            putRow(icd, r, QStringLiteral("TG1.0"), QString(), QStringLiteral("TAGGING"));
        putDoctors(*w.flxCaseRate1Dr, {"60", "36"});
        QVERIFY(choose(w, 1, kSecond));
        putDoctors(*w.flxCaseRate2Dr, {"48"});
        QVERIFY(choose(w, 2, kFirst));
        putDoctors(*w.flxCaseRate1Dr, {"60", "36"});
        w.lblCase1->setText(QStringLiteral("Case Rate 1 Doctors:"));

        QVERIFY(choose(w, 4, kFirst));
        QCOMPARE(rowColour(icd, 2), kWhite);
        QCOMPARE(w.RowTag(2), CaseRateTag::None);
        QCOMPARE(rowColour(icd, 4), kLightGreen);
        QCOMPARE(w.RowTag(4), CaseRateTag::First);
        QCOMPARE(w.lblCase1->text(), QStringLiteral("Case Rate1 Doctor:"));
        QCOMPARE(amounts(*w.flxCaseRate1Dr), (QStringList{"", ""}));
        QCOMPARE(rowColour(icd, 1), kLightCyan);
        QCOMPARE(fees(icd, 1), (QStringList{"112", "48"}));
        QCOMPARE(amounts(*w.flxCaseRate2Dr), QStringList{"48"});
        QVERIFY(w.flxCaseRate2Dr->isEnabled());

        // Tagged first again: the doctors' amounts stay.
        putDoctors(*w.flxCaseRate1Dr, {"96"});
        QVERIFY(choose(w, 4, kFirst));
        QCOMPARE(amounts(*w.flxCaseRate1Dr), QStringList{"96"});
    }

    // The first case rate retagged second, and back.
    void retagBetweenFirstAndSecond()
    {
        frmHBPSCaseRate &w = window();
        ui::FlexGrid &icd = *w.mshflxICD;
        putRow(icd, 1, QStringLiteral("TG1.0"), QString(), QStringLiteral("TAGGING"));
        putRow(icd, 3, QStringLiteral("TG1.0"), QString(), QStringLiteral("TAGGING"));
        QVERIFY(choose(w, 3, kSecond));
        QVERIFY(choose(w, 1, kFirst));
        putDoctors(*w.flxCaseRate1Dr, {"96"});
        putDoctors(*w.flxCaseRate2Dr, {"40", "8"});

        QVERIFY(choose(w, 1, kSecond));
        QCOMPARE(w.lblCase1->text(), QStringLiteral("Attending Doctor:"));
        QCOMPARE(amounts(*w.flxCaseRate1Dr), QStringList{""});
        QVERIFY(w.flxCaseRate2Dr->isEnabled());
        QCOMPARE(amounts(*w.flxCaseRate2Dr), (QStringList{"", ""}));
        QCOMPARE(rowColour(icd, 1), kLightCyan);
        QCOMPARE(fees(icd, 1), (QStringList{"112", "48"}));
        QCOMPARE(rowColour(icd, 3), kWhite);  // the former second
        QCOMPARE(fees(icd, 3), (QStringList{"224", "96"}));
        for (int r = 1; r < icd.Rows(); ++r)
            QVERIFY(w.RowTag(r) != CaseRateTag::First);

        putDoctors(*w.flxCaseRate2Dr, {"48"});
        QVERIFY(choose(w, 1, kFirst));
        QVERIFY(!w.flxCaseRate2Dr->isEnabled());
        QCOMPARE(amounts(*w.flxCaseRate2Dr), QStringList{""});
        QCOMPARE(w.lblCase1->text(), QStringLiteral("Case Rate1 Doctor:"));
        QCOMPARE(rowColour(icd, 1), kLightGreen);
        QCOMPARE(fees(icd, 1), (QStringList{"224", "96"}));
        QCOMPARE(w.SecondCaseRatePF, 0);
    }

    // Untagging takes only the first doctor row's amount.
    void untagEmptiesTheFirstDoctorRowOnly()
    {
        frmHBPSCaseRate &w = window();
        ui::FlexGrid &icd = *w.mshflxICD;
        putRow(icd, 1, QStringLiteral("TG1.0"), QString(), QStringLiteral("TAGGING"));
        putRow(icd, 2, QStringLiteral("TG1.0"), QString(), QStringLiteral("TAGGING"));
        QVERIFY(choose(w, 1, kFirst));
        QVERIFY(choose(w, 2, kSecond));
        putDoctors(*w.flxCaseRate1Dr, {"60", "36"});
        putDoctors(*w.flxCaseRate2Dr, {"40", "8"});

        QVERIFY(choose(w, 2, kUntag));
        QVERIFY(!w.flxCaseRate2Dr->isEnabled());
        QCOMPARE(amounts(*w.flxCaseRate2Dr), (QStringList{"", "8"}));
        QCOMPARE(rowColour(icd, 2), kWhite);
        QCOMPARE(fees(icd, 2), (QStringList{"224", "96"}));
        QCOMPARE(w.lblCase1->text(), QStringLiteral("Case Rate1 Doctor:"));

        QVERIFY(choose(w, 1, kUntag));
        QCOMPARE(w.lblCase1->text(), QStringLiteral("Attending Doctor:"));
        QCOMPARE(amounts(*w.flxCaseRate1Dr), (QStringList{"", "36"}));
        QCOMPARE(rowColour(icd, 1), kWhite);
    }

    // A package that is never a second case rate: told in the message
    // window with its name in capitals; nothing changes.
    void secondRefusedForAPackageWithoutIt()
    {
        frmHBPSCaseRate &w = window();
        ui::FlexGrid &icd = *w.mshflxICD;
        putRow(icd, 1, QStringLiteral("TG1.0"), QString(), QStringLiteral("TAGGING"));
        putRow(icd, 2, QStringLiteral("TG3.0"), QString(), QStringLiteral("Neonatal jaundice"));
        QVERIFY(choose(w, 1, kFirst));
        putDoctors(*w.flxCaseRate1Dr, {"96"});
        putRow(icd, 3, QStringLiteral("TG1.0"), QString(), QStringLiteral("TAGGING"));
        const QStringList before = everything(w);

        QString shown;
        testing::whenModal<frmCustomMessage>([&](frmCustomMessage *d) {
            shown = d->txtMessage->toPlainText();
            testing::click(d->Command1);
        });
        QVERIFY(choose(w, 2, kSecond));
        QCOMPARE(shown, QStringLiteral("Case rate NEONATAL JAUNDICE is not allowed for PHIC Second Case Rate."));
        QCOMPARE(everything(w), before);
        QCOMPARE(icd.Col(), 1);
        QCOMPARE(w.FirstCaseRatePF, 96);
    }

    // What the menu offers by row kind and tag; where no menu comes up and
    // where it closes without a choice, nothing changes.
    void menuOffersWhatTheRowAllows_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("rvs");
        QTest::addColumn<QString>("package");
        QTest::addColumn<bool>("tagged");
        QTest::addColumn<int>("button");
        QTest::addColumn<QStringList>("offered");  // empty: no menu
        const int right = Qt::RightButton;
        QTest::newRow("diagnosis") << 2 << "TG1.0" << "" << "TAGGING" << false << right
                                   << QStringList{kFirst, kSecond, kEditICD};
        QTest::newRow("tagged diagnosis") << 2 << "TG1.0" << "" << "TAGGING" << true << right
                                          << QStringList{kFirst, kSecond, kUntag, kEditICD};
        QTest::newRow("procedure") << 2 << "" << "TG900" << "TAGGING" << false << right
                                   << QStringList{kFirst, kSecond, kEditRVS};
        QTest::newRow("procedure of a diagnosis") << 2 << "TG3.0" << "TG900" << "TAGGING" << true << right
                                                  << QStringList{kFirst, kSecond, kUntag, kEditICD, kEditRVS};
        QTest::newRow("no case rate") << 2 << "TG1.0" << "" << "No case rate." << false << right
                                      << QStringList{kEditICD};
        QTest::newRow("no case rate, other case, tagged") << 2 << "TG1.0" << "" << "NO CASE RATE." << true << right
                                                          << QStringList{kUntag, kEditICD};
        QTest::newRow("no package") << 2 << "TG1.0" << "" << "" << false << right << QStringList{kEditICD};
        QTest::newRow("left button") << 2 << "TG1.0" << "" << "TAGGING" << true << int(Qt::LeftButton)
                                     << QStringList{};
        QTest::newRow("heading") << 0 << "TG1.0" << "" << "TAGGING" << true << right << QStringList{};
        QTest::newRow("row without description") << 3 << "TG1.0" << "" << "TAGGING" << true << right
                                                 << QStringList{};
    }
    void menuOffersWhatTheRowAllows()
    {
        QFETCH(int, row);
        QFETCH(QString, code);
        QFETCH(QString, rvs);
        QFETCH(QString, package);
        QFETCH(bool, tagged);
        QFETCH(int, button);
        QFETCH(QStringList, offered);
        frmHBPSCaseRate &w = window();
        ui::FlexGrid &icd = *w.mshflxICD;
        putRow(icd, 2, code, rvs, package);
        putRow(icd, 3, code, rvs, package, QStringLiteral(" "));
        icd.setTextMatrix(3, 3, QString());
        if (tagged) {
            w.SetRowTag(2, CaseRateTag::First);
            w.SetRowTag(3, CaseRateTag::First);
        }
        w.ShowCellEditor(2, 1, w.flxCaseRate1Dr, w.txtCase1Dr);
        const QStringList before = everything(w);

        const MenuSeen seen = pressRow(w, row, QString(), Qt::MouseButton(button));
        QCOMPARE(seen.shown, !offered.isEmpty());
        QCOMPARE(seen.offered, offered);
        QCOMPARE(everything(w), before);
        if (seen.shown) {
            QCOMPARE(icd.Row(), row);
            QVERIFY(!w.txtCase1Dr->isVisible());
            QVERIFY(!w.txtDiagEntry->isVisible());
        }
    }

    // A look-up failing half-way through a tagging: the error is told and
    // every row, label and doctor grid stays as it was.
    void failingLookUpKeepsEveryRow()
    {
        frmHBPSCaseRate &w = window();
        ui::FlexGrid &icd = *w.mshflxICD;
        putRow(icd, 1, QStringLiteral("TG1.0"), QString(), QStringLiteral("TAGGING"));
        putRow(icd, 2, QStringLiteral("TG1.0"), QString(), QStringLiteral("TAGGING"));
        putRow(icd, 3, QString(), QStringLiteral("TG900"), QStringLiteral("TAGGING"));
        QVERIFY(choose(w, 2, kSecond));
        QVERIFY(choose(w, 3, kFirst));
        putDoctors(*w.flxCaseRate1Dr, {"96"});
        putDoctors(*w.flxCaseRate2Dr, {"48"});
        const QStringList before = everything(w);

        admin().Execute(QStringLiteral("ALTER TABLE medicare.tbmed_procedures RENAME TO tbmed_procedures_off"));
        const auto restore = qScopeGuard([] {
            admin().Execute(QStringLiteral("ALTER TABLE medicare.tbmed_procedures_off RENAME TO tbmed_procedures"));
        });
        MessageRecorder messages;
        QVERIFY(choose(w, 1, kFirst));
        QCOMPARE(messages.count(), 1);
        QVERIFY2(messages.last().text.contains(QStringLiteral("tbmed_procedures")), qPrintable(messages.last().text));
        QCOMPARE(everything(w), before);
        QCOMPARE(w.FirstCaseRatePF, 96);
        QCOMPARE(w.SecondCaseRatePF, 48);
    }

    // "Edit ICD Description": the row's code and final wording, the code's
    // possible descriptions (its insurer sub-descriptions when it has a
    // package, else its ICD-10 description); Cancel leaves the row.
    void editICDDescriptionOpensWithTheRowsWording_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("rvs");
        QTest::addColumn<QString>("finalText");
        QTest::addColumn<QStringList>("list");
        QTest::newRow("diagnosis with a package")
            << "J18.9" << "" << "PNEUMONIA WITH EFFUSION"
            << QStringList{"Bronchopneumonia", "Pneumonia, lobar", "Pneumonia, unspecified organism"};
        QTest::newRow("procedure row, code without package")
            << "J12.9" << "10060" << "VIRAL PNEUMONIA, WITH DRAINAGE" << QStringList{"VIRAL PNEUMONIA, UNSPECIFIED"};
    }
    void editICDDescriptionOpensWithTheRowsWording()
    {
        QFETCH(QString, code);
        QFETCH(QString, rvs);
        QFETCH(QString, finalText);
        QFETCH(QStringList, list);
        frmHBPSCaseRate &w = window();
        ui::FlexGrid &icd = *w.mshflxICD;
        putRow(icd, 1, QStringLiteral("TG1.0"), QString(), QStringLiteral("TAGGING"));
        putRow(icd, 2, code, rvs, QStringLiteral("SOME PACKAGE"));
        // The final wording: column 3 of a diagnosis row, hidden column 0 of a procedure row.
        icd.setTextMatrix(2, rvs.isEmpty() ? 3 : 0, QLatin1Char(' ') + finalText + QLatin1Char(' '));
        icd.setRow(1);
        w.blnCancelled = false;
        const QStringList before = everything(w);

        QStringList seen;
        testing::whenModal<frmSpecificDiagnosis>([&](frmSpecificDiagnosis *d) {
            seen << d->txtICD->text() << d->txtFinal->toPlainText()
                 << (d->txtFinal->isEnabled() ? QStringLiteral("enabled") : QStringLiteral("disabled"))
                 << listed(*d->flxDiagnoses);
            testing::click(d->cmdCancel);
        });
        QVERIFY(choose(w, 2, kEditICD));
        QCOMPARE(seen, QStringList({code, finalText, QStringLiteral("enabled")}) + list);
        QVERIFY(w.blnCancelled);
        QCOMPARE(everything(w), before);
        QCOMPARE(icd.Row(), 2);
        QCOMPARE(icd.Col(), 1);
    }

    // "Edit RVS Description": the code, its own description for reference and
    // the row's wording with the caret after it; what the nurse adds there
    // goes into the row she right-clicked.
    void editRVSDescriptionWritesTheClickedRow()
    {
        frmHBPSCaseRate &w = window();
        ui::FlexGrid &icd = *w.mshflxICD;
        putRow(icd, 1, QStringLiteral("TG1.0"), QString(), QStringLiteral("TAGGING"));
        putRow(icd, 2, QString(), QStringLiteral("10060"), QStringLiteral("SOME PACKAGE"),
               QStringLiteral("DRAINAGE OF THE CHEST WALL "));
        icd.setRow(1);

        QStringList seen;
        testing::whenModal<frmSpecificProcedure>([&](frmSpecificProcedure *d) {
            seen << d->txtRVS->text() << d->txtOriginalProcedure->toPlainText() << d->txtProcedure->toPlainText();
            const bool caretAtEnd = d->txtProcedure->textCursor().position() == d->txtProcedure->toPlainText().size();
            seen << (caretAtEnd ? QStringLiteral("caret at end") : QStringLiteral("caret elsewhere"));
            testing::type(d->txtProcedure, QStringLiteral(", LEFT"));
            testing::click(d->cmdOk);
        });
        QVERIFY(choose(w, 2, kEditRVS));
        QCOMPARE(seen, (QStringList{"10060", "INCISION AND DRAINAGE, SIMPLE", "DRAINAGE OF THE CHEST WALL",
                                    "caret at end"}));
        QCOMPARE(icd.TextMatrix(2, 3), QStringLiteral("DRAINAGE OF THE CHEST WALL, LEFT"));
        QCOMPARE(icd.TextMatrix(1, 3), QStringLiteral("DX TG1.0"));
        QCOMPARE(icd.Col(), 1);
    }

    // The load's totals: the stored first case rate of A-1's posted
    // procedure 10060 (CR-full) with the operation grid's fees.
    void loadTotalsTheStoredTags()
    {
        admin().Execute(QStringLiteral(
            "INSERT INTO billing.tbbillorprocedure (idnum, rvscode, description, ruvpoints, operationdate, "
            "hospitalfee, professionalfee, caserate) VALUES ('A-1', '10060', 'DRAINAGE', '5', "
            "'2026-12-11 08:00', 7000, 3000, 'PNEUMONIA')"));
        const auto restore = qScopeGuard(
            [] { admin().Execute(QStringLiteral("DELETE FROM billing.tbbillorprocedure WHERE idnum = 'A-1'")); });
        modSettings::UseICDNurseDischarge = true;
        m_w = std::make_unique<frmHBPSCaseRate>();
        QVERIFY(m_w->Load());
        QCOMPARE(m_w->lblHF->text(), QStringLiteral("7,000"));
        QCOMPARE(m_w->lblPF->text(), QStringLiteral("3,000"));
        QCOMPARE(m_w->FirstCaseRatePF, 3000);
        QCOMPARE(m_w->SecondCaseRatePF, 0);
    }
};

int RunCaseRateTaggingTests(int argc, char **argv)
{
    tst_caseratetagging tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "caseratelookups_tagging.moc"
