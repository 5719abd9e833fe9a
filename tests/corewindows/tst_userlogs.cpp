// The user logs window and its template over the station log.

#include "core/Globals.h"
#include "core/modSettings.h"
#include "reports/ReportView.h"
#include "reports/frmReportMedicationsheet.h"
#include "corewindows/frmUser.h"
#include "corewindows/frmUserLogs.h"
#include "ui/FlexGrid.h"
#include "reports/modReports.h"
#include "support/TestSupport.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using testing::MessageRecorder;
using testing::TestDatabase;

namespace {

struct Shown {
    bool opened = false;
    QString caption;
    QString text;
    QVariantList values;
};

// Answers the modal viewer that a "View" opens, reading what it shows.
void watchViewer(Shown &shown)
{
    testing::whenModal<frmReportMedicationsheet>([&shown](frmReportMedicationsheet *v) {
        shown.opened = true;
        shown.caption = v->windowTitle();
        auto report = v->CRViewer1->reportSource();
        const reports::ReportDocument &doc = report->document();
        for (int p = 0; p < doc.pageCount(); ++p)
            shown.text += doc.pageText(p) + QLatin1Char('\n');
        for (const auto &value : report->parameterValues().values)
            shown.values << (value ? *value : QVariant());
        v->reject();
    });
}

} // namespace

class tst_UserLogs : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::setUp();
        TestDatabase::pinServerTime(QDateTime(QDate(2026, 12, 11), QTime(14, 30)));
        modSettings::HospitalName = QStringLiteral("TEST GENERAL HOSPITAL");
        modSettings::HospitalAddress = QStringLiteral("1 Rizal Avenue");
        TestDatabase::admin().Execute(QStringLiteral(
            "INSERT INTO station.tbstationlogs (idnum, transdate, remarks, userid, hostname, stationid) VALUES "
            "('A-1', '2026-12-10 08:00', 'Send Request: CBC for A-1', 'N01', 'WS-01', 'DRA'),"
            "('A-2', '2026-12-11 23:59', 'SEND REQUEST: chest x-ray', 'C01', 'WS-02', 'DRA'),"
            "('A-1', '2026-12-11 10:00', 'Change Diet: NPO', 'N01', 'WS-01', 'DRA'),"
            "('A-1', '2026-12-12 00:00', 'Send Request: after the period', 'N01', 'WS-01', 'DRA'),"
            "('A-1', '2026-12-09 23:59', 'Send Request: before the period', 'N01', 'WS-01', 'DRA')"));
        core::CurrentHospitalNumber = QStringLiteral("H001");
    }

    void opensOnTheServerDateInTransactionMode()
    {
        frmUserLogs w;
        w.show();
        for (QDateEdit *d : {w.dtpStartDate, w.dtpEndDate, w.dtpStartUser, w.dtpEndUser})
            QCOMPARE(d->date(), QDate(2026, 12, 11));
        QVERIFY(w.Option1[0]->isChecked());
        QVERIFY(w.fTransactions->isVisible());
        QVERIFY(!w.fUser->isEnabled());
        QCOMPARE(w.fUser->x(), 4710 / 15);
        QVERIFY(w.fUser->x() >= w.width());
        QCOMPARE(w.cboTransactions->count(), 8);
        QCOMPARE(w.cboTransactions->currentText(), QString());
        w.Option1[1]->click();
        QVERIFY(!w.fTransactions->isVisible());
        QVERIFY(w.fUser->isEnabled());
        QCOMPARE(w.fUser->x(), w.fTransactions->x());
    }

    void missingChoicesAreAskedFor()
    {
        frmUserLogs w;
        w.show();
        MessageRecorder messages;
        Shown shown;
        QTest::mouseClick(w.lblSearch, Qt::LeftButton);
        QCOMPARE(messages.count(), 1);
        QCOMPARE(messages.last().text, QStringLiteral("Please select transaction type."));
        QCOMPARE(messages.last().title, QStringLiteral("Notification"));
        QCOMPARE(messages.last().icon, int(core::vbInformation));

        // An employee picker closed without a pick empties the choice.
        w.Option1[1]->click();
        w.txtEmployee->setText(QStringLiteral("SOMEONE"));
        w.txtCode->setText(QStringLiteral("X1"));
        testing::whenModal<frmUser>([](frmUser *p) { QTest::mouseClick(p->cmdClose, Qt::LeftButton); });
        w.cmdSearch->click();
        QCOMPARE(w.txtEmployee->text(), QString());
        QCOMPARE(w.txtCode->text(), QString());
        QTest::mouseClick(w.lblViewUser, Qt::LeftButton);
        QCOMPARE(messages.count(), 2);
        QCOMPARE(messages.last().text, QStringLiteral("Please select employee."));
        QCOMPARE(messages.last().title, QStringLiteral("Notification"));

        // Text that is no entry prints nothing and says nothing.
        w.Option1[0]->click();
        w.cboTransactions->setEditText(QStringLiteral("Send Requests"));
        QTest::mouseClick(w.lblSearch, Qt::LeftButton);
        QCoreApplication::processEvents();
        QCOMPARE(messages.count(), 2);
        QVERIFY(!modGlobals::CurrentReport);
    }

    void closeEndsTheWindow()
    {
        QPointer<frmUserLogs> w = new frmUserLogs;
        w->show();
        QTest::mouseClick(w->lblClose, Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(w.isNull());
    }

    void transactionCodes_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("code");
        QTest::newRow("cancel") << "Cancel Request" << "A";
        QTest::newRow("height") << "CHANGE HEIGHT AND WEIGHT" << "C";
        QTest::newRow("lower case") << "send request" << "F";
        QTest::newRow("newborn request") << "Revoke New Born Admission Request" << "H";
        QTest::newRow("trailing blank") << "Send Request " << "";
    }
    void transactionCodes()
    {
        QFETCH(QString, entry);
        QFETCH(QString, code);
        QCOMPARE(frmUserLogs::TransactionCode(entry), code);
    }

    void byTransactionPrintsThatTypeOverThePeriod()
    {
        frmUserLogs w;
        w.show();
        w.cboTransactions->setFocus();
        QTest::keyClicks(w.cboTransactions->lineEdit(), QStringLiteral("send request"));
        w.dtpStartDate->setDate(QDate(2026, 12, 10));
        MessageRecorder messages;
        Shown shown;
        watchViewer(shown);
        QTest::mouseClick(w.lblSearch, Qt::LeftButton);
        QVERIFY(testing::waitFor([&] { return shown.opened; }));
        QCOMPARE(messages.count(), 0);
        QCOMPARE(shown.caption, QStringLiteral("Nurse Log"));
        QVERIFY2(shown.text.contains(QStringLiteral("Send Request: CBC for A-1")), qPrintable(shown.text));
        QVERIFY(shown.text.contains(QStringLiteral("SEND REQUEST: chest x-ray")));
        QVERIFY(!shown.text.contains(QStringLiteral("NPO")));
        QVERIFY(!shown.text.contains(QStringLiteral("period")));
        QVERIFY(shown.text.contains(QStringLiteral("TEST GENERAL HOSPITAL")));
        QVERIFY(shown.text.contains(QStringLiteral("From December 10, 2026 to December 11, 2026")));
        QVERIFY(shown.text.contains(QStringLiteral("12/10/2026 08:00 AM")));
        QVERIFY(shown.text.contains(QStringLiteral("Total entries: 2")));
        QVERIFY(shown.text.contains(QStringLiteral("Page 1 of 1")));
        QCOMPARE(shown.values.size(), 7);
        QCOMPARE(shown.values[0].toString(), QStringLiteral("H001"));
        QCOMPARE(shown.values[1].toString(), QStringLiteral("1 Rizal Avenue"));
        QCOMPARE(shown.values[2].toString(), QStringLiteral("F"));
        QCOMPARE(shown.values[3].toDate(), QDate(2026, 12, 10));
        QCOMPARE(shown.values[4].toDate(), QDate(2026, 12, 11));
        QCOMPARE(shown.values[5].toString(), QString());
        QVERIFY(!modGlobals::CurrentReport);
        // The window stays, in its mode, with its choices.
        QVERIFY(w.isVisible());
        QVERIFY(w.fTransactions->isVisible());
        QCOMPARE(w.cboTransactions->currentText().toLower(), QStringLiteral("send request"));
    }

    void byEmployeePrintsThatEmployeesRows()
    {
        frmUserLogs w;
        w.show();
        w.Option1[1]->click();
        // The user picker: search, then double-click the employee.
        testing::whenModal<frmUser>([](frmUser *p) {
            QTest::keyClicks(p->txtEmployeeID, QStringLiteral("reyes"));
            QTest::keyClick(p->txtEmployeeID, Qt::Key_Return);
            QWidget *vp = p->grdUsers->viewport();
            const QPoint at = p->grdUsers->visualItemRect(p->grdUsers->item(0, 2)).center();
            QTest::mouseClick(vp, Qt::LeftButton, {}, at);
            QTest::mouseDClick(vp, Qt::LeftButton, {}, at);
        });
        w.cmdSearch->click();
        QCOMPARE(w.txtCode->text(), QStringLiteral("N01"));
        QCOMPARE(w.txtEmployee->text(), QStringLiteral("REYES, ANA CRUZ"));
        w.dtpStartUser->setDate(QDate(2026, 12, 10));
        Shown shown;
        watchViewer(shown);
        QTest::mouseClick(w.lblViewUser, Qt::LeftButton);
        QVERIFY(testing::waitFor([&] { return shown.opened; }));
        QVERIFY2(shown.text.contains(QStringLiteral("CBC for A-1")), qPrintable(shown.text));
        QVERIFY(shown.text.contains(QStringLiteral("Change Diet: NPO")));
        QVERIFY(!shown.text.contains(QStringLiteral("chest x-ray")));
        QVERIFY(shown.text.contains(QStringLiteral("User: REYES, ANA CRUZ")));
        QCOMPARE(shown.values[2].toString(), QStringLiteral("V"));
        QCOMPARE(shown.values[5].toString(), QStringLiteral("N01"));
        QVERIFY(w.fUser->isEnabled());
    }
};

QTEST_MAIN(tst_UserLogs)
#include "tst_userlogs.moc"
