// The sheet windows' shell: the openings in patient and list mode, the
// patient header from the admission, the label sets, the follow-up doctor
// searches and the older window's "Other Instructions" rule. The server's
// clock is pinned to 03/10/2025 09:30:00.

#include "SheetFixture.h"

#include "core/Globals.h"
#include "core/Twips.h"
#include "core/WindowOpeners.h"
#include "support/NurseActions.h"
#include "ui/ImageButton.h"
#include "ui/TabControl.h"

#include <QApplication>
#include <QClipboard>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <functional>
#include <memory>

using sheettest::Admin;
using testing::MessageRecorder;
using testing::TestDatabase;

namespace {

// init() pins the server's clock to this moment and the date boxes are compared with it, so a
// window that took the workstation's own time would fail.
const QDateTime kServerNow(QDate(2025, 3, 10), QTime(9, 30, 0));

// These strings serve twice: whileOpen() passes them to core::OpenWindow, and
// openingShowsTheModesTabs() expects them as the opened window's objectName.
const char *windowName(bool newer)
{
    return newer ? "frmDCRInstructionMedicationSheetNew" : "frmDCRInstructionMedicationSheet";
}

// What a window shows of its tabs: the shown tab and which are enabled.
QString tabState(const ui::TabControl *tabs)
{
    // For example "1:011" means that tab 1 is in front, tab 0 is disabled and tabs 1 and 2 are
    // enabled.
    QString out = QString::number(tabs->currentIndex()) + QLatin1Char(':');
    for (int i = 0; i < tabs->count(); ++i)
        out += tabs->isTabEnabled(i) ? QLatin1Char('1') : QLatin1Char('0');
    return out;
}

using Window = dischargesheets::DischargeSheetWindow;

std::unique_ptr<Window> makeWindow(bool newer)
{
    if (newer)
        return std::make_unique<frmDCRInstructionMedicationSheetNew>();
    return std::make_unique<frmDCRInstructionMedicationSheet>();
}

// The header boxes in a fixed order, for one comparison.
QStringList header(const Window &w)
{
    // The order must match the expected lists in patientModeFillsTheHeader_data(), and the number
    // of boxes must match the 12 empty strings in refusedAdmissionLeavesAnEmptyEntryTab(). The age
    // is left out because it is compared separately.
    return {w.txtIDnum->text(), w.txtADMDate->text(), w.txtADMTime->text(), w.txtDcrDate->text(),
            w.txtDcrTime->text(), w.txtName->text(), w.txtSex->text(), w.txtCS->text(), w.txtDoctors->text(),
            w.txtPhysician->text(), w.txtFinalDiagnosis->toPlainText(), w.txtAdmNum->text()};
}

// Which action labels show ("Close", the draft or the print labels) on tab 1 and 2,
// each only when its picture shows with it.
QString labelsShown(const Window &w)
{
    // The two tabs' labels are joined with a "/" entry between them, so patient mode normally
    // gives "Close|Save as Draft|/|Close|Save As Draft".
    QStringList out;
    const auto add = [&out](QLabel *label, QLabel *picture) {
        // isHidden() is used because isVisible() is false for everything on a tab page that is not
        // in front, while isHidden() tells only whether the widget itself was hidden. This lets
        // both tabs be read without switching between them.
        if (label->isHidden() != picture->isHidden())
            out << QStringLiteral("%1 without its picture").arg(label->objectName());
        else if (!label->isHidden())
            out << label->text();
    };
    // Labels and pictures do not run in parallel: lblExit 0, 1 and 2 go with imgOption 0, 1 and 4.
    for (int i = 0; i < 3; ++i)
        add(w.lblExit[i], w.imgOption[i == 0 ? 0 : i == 1 ? 1 : 4]);
    out << QStringLiteral("/");
    // Here the first two are crossed: lblHomeCare 0, 1 and 2 go with imgOption 3, 2 and 5.
    for (int i = 0; i < 3; ++i)
        add(w.lblHomeCare[i], w.imgOption[i == 0 ? 3 : i == 1 ? 2 : 5]);
    return out.join(QLatin1Char('|'));
}

// Shows the window and makes it the active one, so that its focus moves.
bool showActive(Window &w)
{
    // The window must be shown before it can become active. Without an active window
    // QApplication::focusWidget() stays null and the focus checks mean nothing, so a timeout gives
    // false and open() then returns null.
    w.show();
    QApplication::setActiveWindow(&w);
    return QTest::qWaitForWindowActive(&w);
}

// The nurse's click on a tab of a tab control.
bool clickTab(QTabWidget *tabs, int index)
{
    // The index is checked after the click because a disabled tab swallows it without changing the
    // page. A tab that is already in front also gives true.
    return testing::click(tabs->tabBar(), tabs->tabBar()->tabRect(index).center()) && tabs->currentIndex() == index;
}

} // namespace

// There are two ways to get a window here. whileOpen() takes the application's modal route by
// name, for what depends on the opening itself, while open() builds and loads the window directly
// so that the test body can drive it. Both read their mode and patient from globals and m_chart,
// which init() and cleanup() reset around each data row.
class tst_sheetwindows : public QObject {
    Q_OBJECT

    sheettest::SheetChart m_chart;
    // Owns the window made by open(). The plain pointer that open() returns is borrowed and ends
    // with the next open() or with cleanup().
    std::unique_ptr<Window> m_window;

    // Opens the window by its name and runs fn on it once it is shown modally; False when none showed.
    bool whileOpen(bool newer, const std::function<void(Window *)> &fn)
    {
        // OpenWindow blocks while the modal window is up, so the work is done by a timer that
        // fires inside the window's own event loop. A QVERIFY within fn would leave only fn and
        // not the test, so callers record values there and compare them afterwards.
        bool shown = false;
        QTimer poll;
        poll.setInterval(20);
        connect(&poll, &QTimer::timeout, this, [&] {
            auto *w = qobject_cast<Window *>(QApplication::activeModalWidget());
            // Another modal widget, such as a message box, fails the cast and the timer simply
            // tries again 20 ms later.
            if (!w || shown)
                return;
            // Set before fn runs, so that a timer tick arriving while fn processes events cannot
            // run it a second time.
            shown = true;
            fn(w);
            // Ends the modal loop. Without it OpenWindow would not return and the test would hang.
            w->reject();
        });
        poll.start();
        core::OpenWindow(QString::fromLatin1(windowName(newer)));
        return shown;
    }

    // A window loaded in the mode the flag gives, shown.
    Window *open(bool newer, bool fromChart)
    {
        // The mode flag has to be in place before the window is built and loaded, because it
        // decides which tabs and labels the window starts with.
        core::DCRSheetFromChart = fromChart;
        m_window = makeWindow(newer);
        m_window->Load();
        return showActive(*m_window) ? m_window.get() : nullptr;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // A failure here makes Qt Test skip the test functions, so none of them runs against a
        // half-prepared database.
        QVERIFY(sheettest::SetUpSheets(m_chart));
        // DS-1 is still admitted: the null QDateTime is its missing discharge. The blanks after
        // both name parts are deliberate, since the header test checks how they are trimmed.
        sheettest::AddAdmission({QStringLiteral("DS-1"), QStringLiteral("HDS1"), QStringLiteral("DELA CRUZ  "),
                                 QStringLiteral("JUAN  "), QString(), QDateTime(QDate(2025, 3, 1), QTime(8, 15)),
                                 QDateTime(), QStringLiteral("D01"), QStringLiteral("NEONATAL JAUNDICE")});
        // DS-2 is the opposite case, with a discharge time and no attending doctor. Its surname
        // has leading blanks, and its afternoon and late evening times show the 12-hour format.
        sheettest::AddAdmission({QStringLiteral("DS-2"), QStringLiteral("HDS2"), QStringLiteral("  SANTOS"),
                                 QStringLiteral("ANA "), QStringLiteral("LIM"),
                                 QDateTime(QDate(2025, 2, 27), QTime(23, 5, 30)),
                                 QDateTime(QDate(2025, 3, 7), QTime(14, 5, 9)), QString(),
                                 QStringLiteral("TRANSIENT TACHYPNEA")});
        // Both surnames start with REY, so typing that finds exactly these two and not VILLANUEVA.
        // The stray blanks in 'REYES ' and ' ANA' must be gone in the list, which shows "REYES,
        // ANA". ON CONFLICT lets the insert run again on a database that already holds the rows.
        Admin().Execute(QStringLiteral("INSERT INTO build_file.tbcodoctor (doctorid, lastname, firstname, middlename) "
                                       "VALUES ('D-RY1', 'REYES ', ' ANA', 'M.'), ('D-RY2', 'REYNA', 'BEA', '') "
                                       "ON CONFLICT DO NOTHING"));
    }
    // Runs before each data row. The chart's box and the stored number both start at DS-1, so
    // either window finds a patient unless the test names another.
    void init()
    {
        TestDatabase::pinServerTime(kServerNow);
        m_chart.txtId = QStringLiteral("DS-1");
        core::DCRSheetIDNo = QStringLiteral("DS-1");
    }
    void cleanup()
    {
        // The window goes first, so that it no longer exists while the clock, the parameters and
        // the providers under it are put back. This also runs after a failed row, which keeps one
        // failure from spoiling the next test.
        m_window.reset();
        TestDatabase::pinServerTime({});
        testing::SetParameter(QStringLiteral("AllowPrintHCPDraft"), QString());
        testing::SetParameter(QStringLiteral("NurseShowDCRInsShowOtherInstructions"), QString());
        components::clsCodeSearch::SetChooser({});
        // Needed after the "no chart under it" row, which installs a provider that returns null.
        core::SetChartWindowProvider([this]() -> core::ChartWindow * { return &m_chart; });
        core::DCRSheetFromChart = false;
    }
    void cleanupTestCase() { sheettest::TearDownSheets(); }

    void openingShowsTheModesTabs_data()
    {
        QTest::addColumn<bool>("newer");
        QTest::addColumn<bool>("fromChart");
        QTest::addColumn<QString>("tabs");
        // Patient mode starts on the entry tab with the list tab locked, and list mode is the
        // exact reverse.
        QTest::newRow("older, patient mode") << false << true << "1:011";
        QTest::newRow("newer, patient mode") << true << true << "1:011";
        QTest::newRow("older, list mode") << false << false << "0:100";
        QTest::newRow("newer, list mode") << true << false << "0:100";
    }
    void openingShowsTheModesTabs()
    {
        QFETCH(bool, newer);
        QFETCH(bool, fromChart);
        QFETCH(QString, tabs);
        core::DCRSheetFromChart = fromChart;
        MessageRecorder messages;
        QString seen;
        // Everything is packed into one string, such as "frmDCRInstructionMedicationSheetNew 1:011
        // modal", because the window is gone once whileOpen() returns.
        QVERIFY(whileOpen(newer, [&seen](Window *w) {
            seen = w->objectName() + QLatin1Char(' ') + tabState(w->tabDcr) + QLatin1Char(' ') +
                   (w->isModal() ? QStringLiteral("modal") : QStringLiteral("modeless"));
        }));
        QCOMPARE(seen, QString::fromLatin1(windowName(newer)) + QLatin1Char(' ') + tabs + QStringLiteral(" modal"));
        QCOMPARE(messages.count(), 0);
        // Opening and closing a window must leave the caller's mode flag as it was.
        QVERIFY(core::DCRSheetFromChart == fromChart);
    }

    void patientModeFillsTheHeader_data()
    {
        QTest::addColumn<bool>("newer");
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<QStringList>("shown");
        // "DELA CRUZ  " and "JUAN  " lose their trailing blanks, but the separator before the
        // empty middle name remains, hence the one blank after JUAN. With no discharge, both
        // discharge boxes stay empty.
        const QStringList stillIn{"DS-1", "03/01/2025 08:15:00 AM", "08:15:00 AM", "", "", "DELA CRUZ, JUAN ",
                                  "M", "SINGLE", "VILLANUEVA, ROSA", "VILLANUEVA, ROSA", "NEONATAL JAUNDICE", "DS-1"};
        // Leading blanks of a name part stay; no attending doctor empties both boxes.
        const QStringList discharged{"DS-2", "02/27/2025 11:05:30 PM", "11:05:30 PM", "03/07/2025 02:05:09 PM",
                                     "02:05:09 PM", "  SANTOS, ANA LIM", "M", "SINGLE", "", "",
                                     "TRANSIENT TACHYPNEA", "DS-2"};
        QTest::newRow("older, still in") << false << "DS-1" << stillIn;
        QTest::newRow("newer, still in") << true << "DS-1" << stillIn;
        QTest::newRow("older, discharged") << false << "DS-2" << discharged;
        QTest::newRow("newer, discharged") << true << "DS-2" << discharged;
    }
    void patientModeFillsTheHeader()
    {
        QFETCH(bool, newer);
        QFETCH(QString, idNum);
        QFETCH(QStringList, shown);
        // The older window reads the chart's box (with its trailing blank), the newer its stored number.
        m_chart.txtId = idNum + QLatin1Char(' ');
        core::DCRSheetIDNo = idNum;
        MessageRecorder messages;
        Window *w = open(newer, true);
        QVERIFY(w);
        QCOMPARE(header(*w), shown);
        // The age is compared with the admission that was looked up rather than with a fixed text.
        // The next check is needed because two empty strings would also be equal.
        QCOMPARE(w->txtAge->text(), components::PatientSearch->Admission().Age);
        QVERIFY(!w->txtAge->text().isEmpty());
        QCOMPARE(w->dtpOrder->date(), kServerNow.date());
        QCOMPARE(w->dtDocDate->dateTime(), kServerNow);
        QCOMPARE(w->dtReceivedDate->dateTime(), kServerNow);
        // The older window has no dtpFollowUp and its pointer is null there, so it must not be
        // read.
        if (newer)
            QCOMPARE(w->dtpFollowUp->dateTime(), kServerNow);
        QCOMPARE(tabState(w->tabDcr), QStringLiteral("1:011"));
        // A tab page is visible only while it is in front in a shown window, so this confirms the
        // tab index by what the nurse sees.
        QVERIFY(w->tabDcr->widget(1)->isVisible());
        QVERIFY(w->imgPatient->isHidden() && w->lblPatient->isHidden() && w->lblPatient->text().isEmpty());
        QCOMPARE(messages.count(), 0);
    }

    void refusedAdmissionLeavesAnEmptyEntryTab_data()
    {
        QTest::addColumn<bool>("newer");
        QTest::addColumn<bool>("withChart");
        QTest::addColumn<QString>("number");
        QTest::newRow("older, unknown admission") << false << true << "ZZ-404";
        // DS-1 is a valid number and is also put into DCRSheetIDNo, so an empty header here proves
        // that the older window does not fall back on the stored number when the chart is missing.
        QTest::newRow("older, no chart under it") << false << false << "DS-1";
        QTest::newRow("newer, unknown admission") << true << true << "ZZ-404";
        QTest::newRow("newer, no number given") << true << true << "";
    }
    void refusedAdmissionLeavesAnEmptyEntryTab()
    {
        QFETCH(bool, newer);
        QFETCH(bool, withChart);
        QFETCH(QString, number);
        m_chart.txtId = number;
        core::DCRSheetIDNo = number;
        if (!withChart)
            core::SetChartWindowProvider([]() -> core::ChartWindow * { return nullptr; });
        MessageRecorder messages;
        Window *w = open(newer, true);
        QVERIFY(w);
        // The refusal is silent: the nurse gets an empty entry tab and no message.
        QCOMPARE(messages.count(), 0);
        QCOMPARE(header(*w), QStringList(12, QString()));
        QCOMPARE(tabState(w->tabDcr), QStringLiteral("1:011"));
        QCOMPARE(labelsShown(*w), QStringLiteral("Close|Save as Draft|/|Close|Save As Draft"));
    }

    void labelSetsFollowModeAndParameter_data()
    {
        QTest::addColumn<bool>("newer");
        QTest::addColumn<bool>("fromChart");
        QTest::addColumn<bool>("allowPrint");
        QTest::addColumn<QString>("shown");
        // The two tabs spell the draft label differently, "Save as Draft" and "Save As Draft". The
        // comparison is case-sensitive, so both spellings must stay.
        const QString draft = QStringLiteral("Close|Save as Draft|/|Close|Save As Draft");
        const QString print = QStringLiteral("Close|Save & Print|/|Close|Save & Print");
        // Of the four combinations of mode and parameter, only patient mode without the print
        // permission gives the draft labels. Both windows follow the same rule, which makes eight
        // rows.
        for (bool newer : {false, true}) {
            const char *which = newer ? "newer" : "older";
            QTest::addRow("%s, patient mode", which) << newer << true << false << draft;
            QTest::addRow("%s, list mode", which) << newer << false << false << print;
            QTest::addRow("%s, patient mode, print allowed", which) << newer << true << true << print;
            QTest::addRow("%s, list mode, print allowed", which) << newer << false << true << print;
        }
    }
    void labelSetsFollowModeAndParameter()
    {
        QFETCH(bool, newer);
        QFETCH(bool, fromChart);
        QFETCH(bool, allowPrint);
        QFETCH(QString, shown);
        testing::SetParameter(QStringLiteral("AllowPrintHCPDraft"), allowPrint ? QStringLiteral("1") : QString());
        Window *w = open(newer, fromChart);
        QVERIFY(w);
        QCOMPARE(labelsShown(*w), shown);
    }

    void doctorSearches_data()
    {
        QTest::addColumn<bool>("newer");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("trigger");  // the button's name, or "Enter"
        QTest::addColumn<bool>("pick");
        QTest::addColumn<bool>("searchedAll");  // the list offered every doctor (an empty search text)
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("focus");
        // The typed REY is ignored here, so the whole doctor list is offered. After the pick the
        // box holds the name without its number and the focus goes on to the date.
        QTest::newRow("older button searches with an empty text")
            << false << "txtDoc" << "cmdShowdoctor" << true << true << "REYES, ANA" << "dtDocDate";
        QTest::newRow("newer button searches with the typed text")
            << true << "txtDoc" << "cmdShowdoctor" << true << false << "REYES, ANA" << "dtDocDate";
        QTest::newRow("older Enter in txtDoc") << false << "txtDoc" << "Enter" << true << false << "REYES, ANA"
                                                << "cmdShowdoctor";
        QTest::newRow("newer Enter in txtDoc") << true << "txtDoc" << "Enter" << true << false << "REYES, ANA"
                                                << "cmdShowdoctor";
        // Without a pick the typed REY stays and so does the focus, so the nurse can correct the
        // text at once.
        QTest::newRow("Enter in txtDoc, nothing picked") << true << "txtDoc" << "Enter" << false << false << "REY"
                                                         << "txtDoc";
        QTest::newRow("newer check-up button") << true << "txtCheckUp" << "cmdSearchDoctor" << true << false
                                               << "REYES, ANA" << "dtpFollowUp";
        // txtCheckUp moves the focus the other way round from txtDoc: it stays in the box after a
        // pick and goes on to the search button when nothing was picked.
        QTest::newRow("newer Enter in txtCheckUp stays after a pick")
            << true << "txtCheckUp" << "Enter" << true << false << "REYES, ANA" << "txtCheckUp";
        QTest::newRow("newer Enter in txtCheckUp moves on without one")
            << true << "txtCheckUp" << "Enter" << false << false << "REY" << "cmdSearchDoctor";
    }
    void doctorSearches()
    {
        QFETCH(bool, newer);
        QFETCH(QString, box);
        QFETCH(QString, trigger);
        QFETCH(bool, pick);
        QFETCH(bool, searchedAll);
        QFETCH(QString, text);
        QFETCH(QString, focus);
        QStringList offered;
        // Stands in for the nurse's choice from the list. It keeps what was offered and returns
        // the row of D-RY1, or -1 for no choice. indexOf also gives -1 when that row is absent,
        // and then the text check fails.
        components::clsCodeSearch::SetChooser([&offered, pick](const QStringList &choices) {
            offered = choices;
            return pick ? int(choices.indexOf(QStringLiteral("D-RY1 - REYES, ANA"))) : -1;
        });
        MessageRecorder messages;
        Window *w = open(newer, true);
        QVERIFY(w);
        auto *entry = w->findChild<QLineEdit *>(box);
        QVERIFY(entry);
        // txtDoc lies on the second page of SSTab1 inside tab 2, and both must be in front before
        // it can be clicked. txtCheckUp is already on the entry tab that opens first.
        if (box == QLatin1String("txtDoc")) {
            QVERIFY(clickTab(w->tabDcr, 2));
            QVERIFY(clickTab(w->SSTab1, 1));
        }
        QVERIFY(testing::click(entry));
        QVERIFY(testing::type(entry, QStringLiteral("REY")));
        QVERIFY(offered.isEmpty());  // typed letters open no search
        if (trigger == QLatin1String("Enter"))
            QTest::keyClick(entry, Qt::Key_Return);
        else
            QVERIFY(testing::click(w->findChild<QPushButton *>(trigger)));
        // An empty list would mean that the trigger started no search or that nothing was found.
        QVERIFY(!offered.isEmpty());
        // VILLANUEVA does not match REY, so her presence tells an unfiltered list from a filtered
        // one.
        QCOMPARE(offered.join(QLatin1Char('|')).contains(QStringLiteral("VILLANUEVA, ROSA")), searchedAll);
        if (!searchedAll)
            QCOMPARE(offered, QStringList({"D-RY1 - REYES, ANA", "D-RY2 - REYNA, BEA"}));
        QCOMPARE(entry->text(), text);
        // Checked first because the next line would otherwise dereference null when no widget has
        // the focus.
        QVERIFY(QApplication::focusWidget());
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        QCOMPARE(messages.count(), 0);
    }

    void olderCheckUpHasNoSearch()
    {
        bool asked = false;
        components::clsCodeSearch::SetChooser([&asked](const QStringList &) {
            asked = true;
            return -1;
        });
        Window *w = open(false, true);
        QVERIFY(w);
        // The two windows share one base class, and a control that a window lacks is a null
        // pointer. Code working on the base must test cmdSearchDoctor, dtpFollowUp and txtDiet
        // before using them.
        QVERIFY(w->txtCheckInOn && !w->cmdSearchDoctor && !w->dtpFollowUp && !w->txtDiet);
        QVERIFY(testing::type(w->txtCheckUp, QStringLiteral("REY")));
        QTest::keyClick(w->txtCheckUp, Qt::Key_Return);
        // The chooser would have set the flag, so this shows that Enter in the older window's box
        // starts no search.
        QVERIFY(!asked);
        QCOMPARE(w->txtCheckUp->text(), QStringLiteral("REY"));
    }

    void typedTextStaysAsTyped()
    {
        Window *w = open(true, true);
        QVERIFY(w);
        QVERIFY(testing::type(w->txtCheckUp, QStringLiteral("O'BRIEN")));
        QCOMPARE(w->txtCheckUp->text(), QStringLiteral("O'BRIEN"));
        QVERIFY(clickTab(w->tabDcr, 2));
        QVERIFY(clickTab(w->SSTab1, 1));
        // This makes 2000 characters with the apostrophe last, so a shorter length limit would cut
        // off just that one, and doubling or dropping quotes would show as well.
        const QString pasted = QString(1999, QLatin1Char('R')) + QLatin1Char('\'');
        // Pasting goes through the real clipboard, so running this test replaces whatever was on
        // it.
        QApplication::clipboard()->setText(pasted);
        QVERIFY(testing::click(w->txtDoc));
        QTest::keyClick(w->txtDoc, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(w->txtDoc->text(), pasted);
        // Escape leaves nothing: the window has no control box.
        QTest::keyClick(w->txtDoc, Qt::Key_Escape);
        QVERIFY(w->isVisible());
        QCOMPARE(w->txtDoc->text(), pasted);
    }

    void otherInstructionsFrame_data()
    {
        QTest::addColumn<bool>("shown");
        QTest::newRow("setting off") << false;
        QTest::newRow("setting on") << true;
    }
    void otherInstructionsFrame()
    {
        QFETCH(bool, shown);
        testing::SetParameter(QStringLiteral("NurseShowDCRInsShowOtherInstructions"),
                              shown ? QStringLiteral("1") : QString());
        Window *w = open(false, true);
        QVERIFY(w);
        QCOMPARE(w->fraDCROtherInstructions->isVisible(), shown);
        // With the setting off both frames have their full height of 6675. With it on they must
        // differ from that, but the exact smaller height is not fixed here.
        for (QGroupBox *f : {w->fraDCRInstructions, w->fraDCRMedications})
            QCOMPARE(f->height() == core::Px(6675), !shown);
        for (QTextEdit *box : {w->txtDCRInstructions, w->txtDCRMedications})
            QCOMPARE(box->height() == core::Px(6285), !shown);
        // Either way the frames stay inside the entry tab, above the follow-up row.
        for (QGroupBox *f : {w->fraDCRInstructions, w->fraDCRMedications, w->fraDCROtherInstructions})
            QVERIFY(f->geometry().bottom() < w->txtCheckUp->geometry().top());
    }

    void newerKeepsItsNumberBetweenOpenings()
    {
        core::DCRSheetIDNo = QStringLiteral("DS-1");
        core::DCRSheetFromChart = true;
        QStringList seen;
        // In list mode txtIDnum is empty, so the entry starts with the blank: " 0:100".
        const auto record = [&seen](Window *w) { seen << w->txtIDnum->text() + QLatin1Char(' ') + tabState(w->tabDcr); };
        QVERIFY(whileOpen(true, record));
        core::DCRSheetFromChart = false;
        QVERIFY(whileOpen(true, record));
        // The opening in list mode showed no number but must not have cleared the stored one.
        QCOMPARE(core::DCRSheetIDNo, QStringLiteral("DS-1"));
        // The next opener from the chart gives its own number.
        frmDCRInstructionMedicationSheetNew::SetIDNo(QStringLiteral("DS-2"));
        core::DCRSheetFromChart = true;
        QVERIFY(whileOpen(true, record));
        QCOMPARE(seen, QStringList({"DS-1 1:011", " 0:100", "DS-2 1:011"}));
    }

    void failingServerDateIsReportedOnce_data()
    {
        QTest::addColumn<bool>("newer");
        QTest::addColumn<bool>("fromChart");
        QTest::newRow("older, patient mode") << false << true;
        QTest::newRow("newer, list mode") << true << false;
    }
    void failingServerDateIsReportedOnce()
    {
        QFETCH(bool, newer);
        QFETCH(bool, fromChart);
        // Replaces the time that init() pinned with text that cannot be read as one, so asking for
        // the server's date fails. The false makes the value last for the session rather than one
        // transaction, so it has to be set on the connection the windows use. cleanup() pins anew.
        core::Db().Execute(QStringLiteral("SELECT set_config('nurse.pinned_now', 'no time', false)"));
        MessageRecorder messages;
        core::DCRSheetFromChart = fromChart;
        bool shown = false;
        QVERIFY(whileOpen(newer, [&shown](Window *w) { shown = w->isVisible(); }));
        // The failed date must not keep the window from opening.
        QVERIFY(shown);
        // Several boxes start from the server's date, yet the nurse must see one message and not
        // one for each box.
        QCOMPARE(messages.count(), 1);
        QVERIFY(messages.last().text.endsWith(QStringLiteral("Please notify your IT department.")));
        QCOMPARE(messages.last().title, QStringLiteral("Notification"));
    }

    void onlyTheEntryButtonsLightUp()
    {
        Window *w = open(false, true);
        QVERIFY(w);
        // Gives one digit per button, so "100" means that only the first is lit.
        const auto hot = [w] {
            return QString::fromLatin1("%1%2%3").arg(w->ExitButton[0]->IsHot()).arg(w->ExitButton[1]->IsHot())
                .arg(w->ExitButton[2]->IsHot());
        };
        QTest::mouseMove(w->lblExit[0]);
        // Hover changes arrive as events after the mouse has moved, so the state is polled for up
        // to a second rather than read at once.
        QVERIFY(testing::waitFor([&] { return hot() == QLatin1String("100"); }, 1000));
        // Moving to the third label must clear the first button without lighting its own.
        QTest::mouseMove(w->lblExit[2]);
        QVERIFY(testing::waitFor([&] { return hot() == QLatin1String("000"); }, 1000));
        // Lights the first button again, so that the final "000" can only come from moving onto
        // the tab page and is not left over from the step before.
        QTest::mouseMove(w->lblExit[0]);
        QVERIFY(testing::waitFor([&] { return hot() == QLatin1String("100"); }, 1000));
        // The tab control's own surface gives both their normal look again.
        QTest::mouseMove(w->tabDcr->widget(1), QPoint(5, w->tabDcr->widget(1)->height() - 5));
        QVERIFY(testing::waitFor([&] { return hot() == QLatin1String("000"); }, 1000));
    }
};

// Widgets need a QApplication, which is not created here, so the caller must have one before
// calling. The result is qExec's: 0 when all passed, otherwise not 0.
int RunSheetWindowTests(int argc, char **argv)
{
    tst_sheetwindows tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "dischargesheets_windows.moc"
