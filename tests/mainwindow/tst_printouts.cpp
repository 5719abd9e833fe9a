// The patient print-outs: each takes the one current patient, hands its
// template the values in order, shows the right viewer, and prints the
// patient's rows; the data sheet is prepared afresh every time.

#include "tst_stationreports_support.h"

#include "components/clsCurrentuser.h"
#include "components/clsListDrugs.h"
#include "core/Globals.h"
#include "core/WindowOpeners.h"
#include "core/modGlobals.h"
#include "core/modSettings.h"
#include "mainwindow/Registrations.h"
#include "reports/modReports.h"

#include "ui/ListView.h"

#include <QPageSize>
#include <QTest>

using namespace reportcommands;
using testing::MessageRecorder;
using testing::TestDatabase;

namespace {

// Pinned as the server's time in initTestCase, so the results do not depend on the day the tests
// run.
const QDateTime Now(QDate(2026, 12, 14), QTime(16, 9));

// The current patient as the patient list sets it: one record, all fields together.
void selectBabyDelaPaz(const QString &idNum = QStringLiteral("A-1"))
{
    // The hospital number and the account number are both H001, so that value turns up more than
    // once in the ledger's list.
    core::CurrentHospitalNumber = QStringLiteral("H001");
    core::CurrentIDNum = idNum;
    core::CurrentPatientName = QStringLiteral("DELA PAZ, BABY BOY LUNA");
    core::CurrentAddress = QStringLiteral("12 Mabini St., San Roque, Marikina");
    core::CurrentAccountNumber = QStringLiteral("H001");
    core::CurrentCompany = QStringLiteral("PERSONAL");
    // This differs from the 06:15 AM expected on the crib tag and the wristband, which shows that
    // those print the time from the patient's rows. The ledger, in contrast, is handed this text
    // as it stands.
    core::CurrentAdmissionDate = QStringLiteral("12/10/2026 06:40 AM");
    // Not discharged yet: the ledger must pass this on as a blank value.
    core::CurrentDischargeDate = QString();
    core::CurrentRoomID = QStringLiteral("NICU-1");
}

} // namespace

// init and cleanup run around each test and each data row, so a test starts with the same current
// patient and no open viewer. The signed-on user, the pinned time and the registered windows are
// set up once and shared.
class tst_Printouts : public QObject {
    Q_OBJECT
    QTemporaryDir m_tmp;

private Q_SLOTS:
    // The order matters: signing on needs the database, and the server time must be pinned before
    // GetServerDate reads it. The windows are registered here because the tests open them by
    // command name.
    void initTestCase()
    {
        TestDatabase::setUp();
        components::SessionUser = std::make_unique<components::clsCurrentuser>();
        components::SessionUser->PasswordDeptCode = QStringLiteral("DRAV");
        // SignOn returns an error text, so an empty string means success. The employee name of
        // this user is later expected among the values of two reports.
        QCOMPARE(components::SessionUser->SignOn(QStringLiteral("tnurse"), QStringLiteral("tnurse")), QString());
        TestDatabase::pinServerTime(Now);
        modGlobals::GetServerDate();
        modSettings::HospitalName = QStringLiteral("ST. AGNES MEDICAL CENTER");
        modSettings::HospitalAddress = QStringLiteral("1 Rizal Avenue, Marikina City");
        mainwindow::RegisterStationReportWindows();
    }

    // The shared connection and the session user are globals that would otherwise outlive the last
    // test, so they are released here.
    void cleanupTestCase()
    {
        core::SetSharedConnection(nullptr);
        components::SessionUser.reset();
    }

    // Restores admission A-1 even after a test that changed it, such as the one with NO-SUCH.
    void init() { selectBabyDelaPaz(); }

    // Runs after a failed test too. Closing the viewers is what lets the next test expect exactly
    // one, and the station code is put back because the ledger test changes it.
    void cleanup()
    {
        closeViewers();
        modGlobals::CurrentReport.reset();
        core::StationCode = QStringLiteral("DRA");
    }

    // A row holds the menu command, the admission number, the template, the values handed over,
    // the viewer's caption and group tree, and texts that must be printed. In the values, "*"
    // stands for the signed-on employee's name. Some admission numbers end in a blank to show
    // whether it is trimmed.
    void printoutsHandTheCurrentPatient_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("idNum");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("groupTree");
        QTest::addColumn<QStringList>("printed");
        const QString address = QStringLiteral("1 Rizal Avenue, Marikina City");
        // The name, admission number and hospital number that most of the full-page reports print,
        // shared to keep the rows short.
        const QStringList baby{"DELA PAZ, BABY BOY LUNA", "A-1", "H001"};
        QTest::newRow("crib tag") << "mnuCrib" << "A-1 " << "CribTag.Rpt" << QStringList{"A-1"} << "" << true
            << QStringList{"DELA PAZ", "BABY BOY LUNA", "H001", "A-1", "MALE", "12/10/2026 06:15 AM", "NICU-1"};
        // The wristband is handed the hospital number, not the admission number, yet it must print
        // A-1 as well.
        QTest::newRow("wristband") << "mnuPrintWristBand" << "A-1" << "Wristband.Rpt" << QStringList{"H001"} << "" << true
            << QStringList{"DELA PAZ, BABY BOY LUNA", "HN H001", "AN A-1", "12/10/2026 06:15 AM", "MALE"};
        // The printed count of two agrees with the two requests, R-1 and R-2, that are expected
        // above it.
        QTest::newRow("request status") << "mnuRS" << "A-1 " << "List_of_RequestOrders.Rpt" << QStringList{"A-1"} << "" << true
            << baby + QStringList{"R-1", "R-2", "PENDING", "PROCESSED", "2 requests"};
        // Three values in a fixed order: admission number without its blank, hospital address,
        // employee name.
        QTest::newRow("clinical abstract") << "mnuClinicalAbstract" << "A-1 " << "Clinical_Summary.RPT"
            << QStringList{"A-1", address, "*"} << "Clinical Abstract" << false
            << baby + QStringList{"CLINICAL ABSTRACT", "PRETERM, 34 WEEKS", "RESPIRATORY DISTRESS", "Prepared by:"};
        QTest::newRow("discharge summary") << "mnuDischargeSummary" << "A-1" << "DischargeSummaryMedical.RPT"
            << QStringList{"A-1", address, "*"} << "Discharge Summary" << false
            << baby + QStringList{"DISCHARGE SUMMARY", "Final diagnosis:"};
        // The one row where the trailing blank is kept: the value must be "A-1 ", and the report
        // must still find the patient with it.
        QTest::newRow("apgar keeps the blanks") << "mnuApgar" << "A-1 " << "ApgarScore.rpt" << QStringList{"A-1 "}
            << "Apgar Score" << false << baby + QStringList{"APGAR SCORE", "Respiratory effort"};
        QTest::newRow("classification") << "mnuNewBornClassification" << "A-1" << "ClassificationofNewborn.rpt"
            << QStringList{"A-1"} << "Classification of Newborns" << false << baby;
        QTest::newRow("discharge instructions") << "mnuNewBornDiscInstructions" << "A-1" << "NewbornDischargeInstruction.rpt"
            << QStringList{"A-1"} << "Newborn Discharge Instructions" << false << baby;
        QTest::newRow("maturity") << "mnuMaturity" << "A-1" << "NewbornMaturityRating.rpt"
            << QStringList{"A-1"} << "Newborn Maturity Rating" << false << baby;
        QTest::newRow("screening") << "mnuScreening" << "A-1" << "NewbornScreeningTest.rpt"
            << QStringList{"A-1"} << "New Born Screening Test" << false << baby + QStringList{"I AGREE"};
        QTest::newRow("chemistry") << "mnuLabChemistry" << "A-1" << "LabChemistry.rpt" << QStringList{"A-1"}
            << "LABORATORY RESULT CHEMISTRY" << false << baby + QStringList{"BLOOD GLUCOSE", "2.1", "2.6 - 7.0"};
        QTest::newRow("hematology") << "mnuLabHematology" << "A-1" << "LabHematology.rpt" << QStringList{"A-1"}
            << "LABORATORY RESULT HEMATOLOGY" << false << baby + QStringList{"HEMOGLOBIN", "171", "TEST MEDTECH, RMT"};
        QTest::newRow("immunology") << "mnuLabImmunoSerology" << "A-1" << "LabImmunoSerology.rpt" << QStringList{"A-1"}
            << "LABORATORY RESULT IMMUNOSEROLOGY" << false << baby;
        QTest::newRow("microbiology") << "mnuLabMicrobiology" << "A-1" << "LabMicrobiology.rpt" << QStringList{"A-1"}
            << "LABORATORY RESULT MICROBIOLOGY" << false << baby;
        QTest::newRow("microscopy") << "mnuLabMicroscopic" << "A-1" << "LabMicroscopic.rpt" << QStringList{"A-1"}
            << "LABORATORY RESULT MICROSCOPIC" << false << baby;
    }
    // Follows one print-out from its menu command to the paper: the viewer first, then the values
    // given to the template, then the printed text.
    void printoutsHandTheCurrentPatient()
    {
        QFETCH(QString, command);
        QFETCH(QString, idNum);
        QFETCH(QString, file);
        QFETCH(QStringList, values);
        QFETCH(QString, caption);
        QFETCH(bool, groupTree);
        QFETCH(QStringList, printed);
        // init has already selected A-1; this selects the patient again with the row's own form of
        // the number, with or without the blank.
        selectBabyDelaPaz(idNum);
        MessageRecorder messages;
        QVERIFY(core::OpenWindow(command));
        // Comparing the texts and not just their count makes a failure show what the message said.
        QCOMPARE(messages.texts(), QStringList());
        QCOMPARE(openViewers().size(), 1);
        frmReportViewer *v = openViewers().constFirst();
        QCOMPARE(v->windowTitle(), caption);
        QCOMPARE(v->ShowGroupTree, groupTree);
        QCOMPARE(v->report()->fileName(), file);
        const QVariantList got = valuesOf(*v->report());
        // The sizes must agree before the loop, which uses the same index in both lists.
        QCOMPARE(got.size(), values.size());
        for (int i = 0; i < values.size(); ++i) {
            if (values[i] == QLatin1String("*"))
                QCOMPARE(got[i].toString(), components::SessionUser->EmployeeName());
            else
                QCOMPARE(got[i].toString(), values[i]);
        }
        // Right values do not prove that the template found the patient's rows, so the report is
        // also printed to a PDF and its text read back. The command serves as the file name, which
        // keeps the files of different rows apart.
        const QString text = pdfTextOf(*v->report(), m_tmp.path(), command);
        for (const QString &expected : printed)
            QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral(" missing from:\n") + text));
    }

    // The sizes are width by height in millimetres, and both labels are wider than they are high.
    void labelsPrintOnLabelStock_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QSizeF>("millimetres");
        QTest::newRow("crib tag") << "mnuCrib" << QSizeF(102, 76);
        QTest::newRow("wristband") << "mnuPrintWristBand" << QSizeF(254, 25);
    }
    void labelsPrintOnLabelStock()
    {
        QFETCH(QString, command);
        QFETCH(QSizeF, millimetres);
        core::OpenWindow(command);
        QCOMPARE(openViewers().size(), 1);
        const reports::ReportDocument &doc = openViewers().constFirst()->report()->document();
        // A label must fit on one piece of stock; content running over would feed a second one.
        QCOMPARE(doc.pageCount(), 1);
        const QSizeF size = doc.pageSize.size(QPageSize::Millimeter);
        // Half a millimetre is allowed for rounding to points. For example, 102 mm is about 289.1
        // points, and 289 whole points are 101.95 mm.
        QVERIFY2(qAbs(size.width() - millimetres.width()) < 0.5 && qAbs(size.height() - millimetres.height()) < 0.5,
                 qPrintable(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height())));
    }

    void ledgerHandsSixteenValuesAndDRA()
    {
        // Set to something other than DRA on purpose: the last value handed to the ledger must
        // still be DRA and not this code.
        core::StationCode = QStringLiteral("DRAV");
        core::OpenWindow(QStringLiteral("mnuLedger"));
        QCOMPARE(openViewers().size(), 1);
        frmReportViewer *v = openViewers().constFirst();
        QCOMPARE(v->windowTitle(), QString());
        QVERIFY(!v->ShowGroupTree);
        QCOMPARE(v->report()->fileName(), QStringLiteral("Patient_Ledger.RPT"));
        QStringList got;
        for (const QVariant &value : valuesOf(*v->report()))
            got << value.toString();
        // The template takes its values by position, so the blanks in third and twelfth place must
        // be handed over too. The twelfth is the discharge date; dropping it would move the room
        // and what follows one place forward.
        QCOMPARE(got, (QStringList{"ST. AGNES MEDICAL CENTER", "1 Rizal Avenue, Marikina City", "",
                                   "PATIENT'S NURSERY LEDGER", "DELA PAZ, BABY BOY LUNA",
                                   "12 Mabini St., San Roque, Marikina", "H001", "PERSONAL", "A-1", "H001",
                                   "12/10/2026 06:40 AM", "", "NICU-1", "H001", "A-1", "DRA"}));
        const QString text = pdfTextOf(*v->report(), m_tmp.path(), QStringLiteral("ledger"));
        // The amounts belong together: 480.00 and 350.00 add up to the total of 830.00, so the sum
        // is tested along with the rows.
        for (const QString &expected : {QStringLiteral("PATIENT'S NURSERY LEDGER"), QStringLiteral("AMPICILLIN 250MG VIAL"),
                                        QStringLiteral("480.00"), QStringLiteral("350.00"), QStringLiteral("830.00"),
                                        QStringLiteral("Station:"), QStringLiteral("DRA")})
            QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral(" missing from:\n") + text));
    }

    // Prints the sheet twice with the diagnosis changed in between. The second text begins with
    // the whole of the first, so a sheet left over from the first round would fail for lack of the
    // added SEPSIS RULED OUT.
    void dataSheetIsPreparedEveryTime()
    {
        for (const QString &diagnosis : {QStringLiteral("PRETERM, 34 WEEKS"), QStringLiteral("PRETERM, 34 WEEKS; SEPSIS RULED OUT")}) {
            TestDatabase::admin().Execute(
                QStringLiteral("UPDATE patient_data.tbpatienthistory SET admittingdiagnosis = ? WHERE idnum = 'A-1'"), {diagnosis});
            MessageRecorder messages;
            // Must exist before the command runs, because this report opens as a modal window. It
            // answers the window and keeps its report and caption for the checks.
            DialogAnswerer answers;
            core::OpenWindow(QStringLiteral("mnuPrintDSheet"));
            QCOMPARE(messages.texts(), QStringList());
            QVERIFY(answers.modalReport);
            QCOMPARE(answers.modalCaption, QStringLiteral("DRAV DATA SHEET"));
            QCOMPARE(answers.modalReport->fileName(), QStringLiteral("DataSheet.RPT"));
            QCOMPARE(valuesOf(*answers.modalReport), QVariantList{QStringLiteral("A-1")});
            // The sheet appears in the modal window alone; no ordinary viewer is left open beside
            // it.
            QVERIFY(openViewers().isEmpty());
            const QString text = pdfTextOf(*answers.modalReport, m_tmp.path(), QStringLiteral("datasheet"));
            QVERIFY2(text.contains(diagnosis), qPrintable(text));
            QVERIFY(text.contains(QStringLiteral("DELA PAZ")) && text.contains(QStringLiteral("NICU-1")));
        }
        // One row after two print-outs: preparing the sheet replaces the earlier data and does not
        // add to it.
        QCOMPARE(TestDatabase::admin().Open(QStringLiteral("SELECT count(*) AS n FROM patient_data.tbadmpatientdata"))
                     .Fields(QStringLiteral("n")).toInt(), 1);
    }

    void dataSheetOfAnUnknownAdmissionIsReported()
    {
        // Just the number is changed; name and room still belong to the baby, so the refusal has
        // to come from looking up the admission.
        core::CurrentIDNum = QStringLiteral("NO-SUCH");
        MessageRecorder messages;
        DialogAnswerer answers;
        core::OpenWindow(QStringLiteral("mnuPrintDSheet"));
        QCOMPARE(messages.count(), 1);
        QVERIFY(messages.last().text.startsWith(QStringLiteral("Admission NO-SUCH was not found.")));
        QCOMPARE(messages.last().title, QStringLiteral("Notification"));
        // The message takes the place of the report, so no modal window may have opened.
        QVERIFY(!answers.modalReport);
    }

    // The menu command reaches its window through a registered opener. As long as none is
    // registered for frmFluid, the user is told that the window is not available.
    void fluidSheetOpensThroughItsOpener()
    {
        MessageRecorder messages;
        core::OpenWindow(QStringLiteral("mnuFluidIO"));
        QCOMPARE(messages.texts(), QStringList{core::NotAvailableText()});
        int opened = 0;
        core::RegisterWindowOpener(QStringLiteral("frmFluid"), [&opened] { ++opened; });
        core::OpenWindow(QStringLiteral("mnuFluidIO"));
        // The opener holds a reference to the local counter, so it must be taken out before this
        // test returns. Registering an empty function does that.
        core::RegisterWindowOpener(QStringLiteral("frmFluid"), {});
        QCOMPARE(opened, 1);
        // Still the one message from the first attempt: the second call ran the opener and
        // reported nothing.
        QCOMPARE(messages.count(), 1);
    }

    // Tries the search of the list window directly, then ShowList as a caller uses it, with the
    // modal window answered for it.
    void drugListPicksFromTheCatalogue()
    {
        components::clsListDrugs list;
        {
            // The first argument decides what is offered: with true the FEEDING supply is left
            // out, with false the same search finds it.
            components::frmListDrugs w(true, false);
            w.Search(QStringLiteral("ampi"));
            QCOMPARE(w.lvwItems->ListItemCount(), 1);  // the discontinued one is not offered
            QCOMPARE(w.lvwItems->Cell(1, 1), QStringLiteral("AMPI250"));
            w.Search(QStringLiteral("FEEDING"));
            QCOMPARE(w.lvwItems->ListItemCount(), 0);  // supplies only in the stock list
            // As a wildcard, am% would match whatever begins with AM, including the AMPI250 found
            // above. No hit shows that the percent sign is taken literally.
            w.Search(QStringLiteral("am%"));
            QCOMPARE(w.lvwItems->ListItemCount(), 0);  // typed wildcards are plain text
        }
        {
            components::frmListDrugs stock(false, false);
            stock.Search(QStringLiteral("FEEDING"));
            QCOMPARE(stock.lvwItems->ListItemCount(), 1);
        }
        DialogAnswerer answers;
        // The text the answerer searches for in the open window; ShowList then returns the code of
        // the picked drug.
        answers.drugSearch = QStringLiteral("AMIK");
        QCOMPARE(list.ShowList(QString(), false), QStringLiteral("AMIK100"));
        // No search text is set here, so the window closes without a pick and ShowList returns an
        // empty string. The starting text AMI is not handed back as if it were a code.
        DialogAnswerer cancel;
        QCOMPARE(list.ShowList(QStringLiteral("AMI"), false), QString());
    }
};

// Supplies the main function; the moc file follows because the Q_OBJECT class is defined in this
// source file.
QTEST_MAIN(tst_Printouts)
#include "tst_printouts.moc"
