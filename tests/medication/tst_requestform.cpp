// The request form that every request window prints: which saved requests
// it lists (the newest save of the admission, department and user, or the
// save of a given key), its values as the viewer receives them, and the
// refresh of the admission's issued medicines that the request checks and
// the administration record read.

#include "core/Database.h"
#include "medication/RequestForm.h"
#include "reports/Report.h"
#include "reports/ReportOutput.h"
#include "reports/ReportTestTools.h"
#include "reports/ReportView.h"
#include "reports/frmReportMedicationsheet.h"
#include "support/TestSupport.h"

#include <QTemporaryDir>
#include <QTest>

using testing::TestDatabase;
using testing::whenModal;

namespace {

// The test's own connection for clearing, patching and reading rows. The code under test works
// through core::Db() instead.
core::Connection &admin() { return TestDatabase::admin(); }

// saveRequests() files its lines under this one admission, and init() deletes by it, so each test
// starts without the lines of the one before.
const char *kAdmission = "RF-1";

// One save: the lines go through the log-book procedure in one transaction.
// Each line is code|description|dosage|quantity|remarks|stat.
QStringList saveRequests(const QString &revenue, const QStringList &lines)
{
    // The numbers come back in the order of the lines, so first[1] in a test is the request number
    // of its second line.
    QStringList numbers;
    // One transaction spans the loop because linesOfOneSaveShareOneKey() expects one key for all
    // lines of a call and another key for the next call.
    core::Transaction t(core::Db());
    for (const QString &line : lines) {
        // Empty parts are kept by split(), so "PARA|PARACETAMOL DROPS|Q4|1||Y" gives an empty f[4]
        // and "Y" in f[5]. A line needs all five bars even when remarks or dosage are blank, or
        // f[5] is out of range.
        const QStringList f = line.split(QLatin1Char('|'));
        // The arguments go by position, and their order is not that of the line: quantity f[3]
        // comes before dosage f[2], and the description f[1] only after the remarks f[4].
        core::Recordset rs = core::Db().OpenProc(
            QStringLiteral("STATION..Nurse_AppendNurseLogBook"),
            {QStringLiteral("H-RF"), QString::fromLatin1(kAdmission), QStringLiteral("I"), f[0], QStringLiteral("10"),
             f[3], f[2], QStringLiteral(" "), QStringLiteral("03/05/2024 02:07:09 PM"), revenue,
             QStringLiteral("D01"), QStringLiteral(" "), QStringLiteral("N01"), f[4], f[1], QStringLiteral("DRA"),
             f[5], QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), 0,
             QStringLiteral("SANTOS, MARIO")});
        numbers << rs.text(QStringLiteral("requestnum"));
    }
    // Until this commit no other connection can see the lines, so it has to come before a test
    // queries them or prints the form.
    t.commit();
    return numbers;
}

// byKey and requestKey are left as the struct sets them, which asks for the newest save. A reprint
// sets both afterwards.
medication::RequestFormValues formValues(const QString &revenue)
{
    medication::RequestFormValues v;
    v.copyLabel = QStringLiteral("ORIGINAL COPY");
    v.patientName = QStringLiteral("GARCIA, BABY GIRL");
    v.hospitalNumber = QStringLiteral("H-RF");
    v.ageSex = QStringLiteral("2 D/F");
    v.account = QStringLiteral("ACC-1");
    v.room = QStringLiteral("N-101");
    v.userName = QStringLiteral("REYES, ANA");
    v.departmentId = revenue;
    // The two trailing blanks are deliberate input: the form must still find the lines saved under
    // plain "RF-1".
    v.admissionNumber = QString::fromLatin1(kAdmission) + QStringLiteral("  ");
    // The same user that saveRequests() passes to the procedure. The newest save is looked up per
    // user, so a different id here would find no lines.
    v.userId = QStringLiteral("N01");
    return v;
}

// Prints through the shared routine and answers the modal viewer: the
// caption, the values the report received and the PDF's text.
struct Printed {
    QString caption;
    QStringList values;
    QString text;
};

// An empty result means no viewer came up. Otherwise the caption and report are taken while the
// viewer is open, and the values and PDF text are worked out after it has closed.
Printed print(const medication::RequestFormValues &values, const QString &caption)
{
    Printed out;
    // This shared pointer keeps the report alive after the viewer has closed, since the parameters
    // and the document are read only then.
    std::shared_ptr<reports::Report> shown;
    // The handler has to be set up before PrintRequestForm(), because that call does not return
    // while the modal viewer is open. Closing the viewer in the handler is what lets it go on.
    whenModal<frmReportMedicationsheet>([&](frmReportMedicationsheet *v) {
        out.caption = v->windowTitle();
        shown = v->CRViewer1->reportSource();
        v->close();
    }, 10000);
    medication::PrintRequestForm(values, caption);
    if (!shown)
        return out;
    const auto &pv = shown->parameterValues();
    // A parameter without a value adds an empty string instead of being skipped, so the positions
    // in out.values stay those of the report's parameters.
    for (size_t i = 0; i < pv.values.size(); ++i)
        out.values << (pv.hasValue(int(i)) ? pv.values[i]->toString() : QString());
    // The directory is deleted with its PDF when this function returns, so the text has to be
    // extracted before that.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("form.pdf"));
    reports::ExportPdf(shown->document(), pdf);
    out.text = reporttest::pdfText(pdf);
    return out;
}

// The tests get only request numbers from saveRequests(), so the key shared by a save is looked up
// in the log book through one of its numbers.
QString requestKey(const QString &requestNum)
{
    return admin()
        .Open(QStringLiteral("SELECT requestkey FROM station.tbnurselogbook WHERE requestnum = ?"), {requestNum})
        .text(QStringLiteral("requestkey"));
}

} // namespace

class tst_requestform : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { TestDatabase::setUp(); }
    // Qt Test runs this before each test function. The log book, the communication file and the
    // issued medicines are all cleared, or an earlier test's save could be taken for the newest
    // one.
    void init()
    {
        admin().Execute(QStringLiteral("DELETE FROM station.tbnursecommunicationfile WHERE idnum = ?"),
                        {QString::fromLatin1(kAdmission)});
        admin().Execute(QStringLiteral("DELETE FROM station.tbnurselogbook WHERE idnum = ?"),
                        {QString::fromLatin1(kAdmission)});
        admin().Execute(QStringLiteral("DELETE FROM station.tbnursepatientmedicines WHERE idnum = ?"),
                        {QString::fromLatin1(kAdmission)});
    }

    void linesOfOneSaveShareOneKey();
    void formListsTheNewestSave();
    void reprintListsTheSaveOfItsKey();
    void supplyFormHasItsOwnTitle();
    void missingTemplateReachesTheCaller();
    void refreshFollowsTheLogBook();
};

void tst_requestform::linesOfOneSaveShareOneKey()
{
    const QStringList first = saveRequests(QStringLiteral("PH"),
                                           {QStringLiteral("AMOX|AMOXICILLIN 250MG|TID|3|after feeding|N"),
                                            QStringLiteral("PARA|PARACETAMOL DROPS|Q4|1||Y")});
    const QStringList second = saveRequests(QStringLiteral("PH"), {QStringLiteral("VITK|VITAMIN K|OD|1||N")});
    // Checked first because two empty keys would also compare equal on the next line.
    QVERIFY(!requestKey(first[0]).isEmpty());
    QCOMPARE(requestKey(first[1]), requestKey(first[0]));
    QVERIFY(requestKey(second[0]) != requestKey(first[0]));
    // The dosage code of a medicine line is kept for the form.
    QCOMPARE(admin().Open(QStringLiteral("SELECT dosage FROM station.tbnurselogbook WHERE requestnum = ?"), {first[0]})
                 .text(QStringLiteral("dosage"))
                 .trimmed(),
             QStringLiteral("TID"));
}

void tst_requestform::formListsTheNewestSave()
{
    // The order of the three saves is the point: vitamin K is the older pharmacy save, the two
    // medicines the newest one, and the gloves are newer still but belong to department CS.
    saveRequests(QStringLiteral("PH"), {QStringLiteral("VITK|VITAMIN K|OD|1||N")});
    saveRequests(QStringLiteral("PH"), {QStringLiteral("AMOX|AMOXICILLIN 250MG|TID|3|after feeding|N"),
                                        QStringLiteral("PARA|PARACETAMOL DROPS|Q4|1||Y")});
    // A later supply request of the same nurse is another department's form.
    saveRequests(QStringLiteral("CS"), {QStringLiteral("GLOVE|EXAM GLOVES||2||N")});

    const Printed p = print(formValues(QStringLiteral("PH")), QStringLiteral("PHARMACY REQUEST FORM"));
    QCOMPARE(p.caption, QStringLiteral("PHARMACY REQUEST FORM"));
    // Positions are checked as well as the count: 0, 3 and 8 carry the copy label, the age and
    // sex, and the department from formValues(). A boolean arrives as the text "false".
    QCOMPARE(p.values.size(), 13);
    QCOMPARE(p.values[0], QStringLiteral("ORIGINAL COPY"));
    QCOMPARE(p.values[3], QStringLiteral("2 D/F"));
    QCOMPARE(p.values[8], QStringLiteral("PH"));
    QCOMPARE(p.values[11], QStringLiteral("false"));
    // The loop passes each expected text to QVERIFY2 as the message, so a failure names the piece
    // that is absent from the page.
    for (const char *s : {"PHARMACY REQUEST FORM", "ORIGINAL COPY", "GARCIA, BABY GIRL", "H-RF", "AMOXICILLIN 250MG",
                          "after feeding", "TID", "PARACETAMOL DROPS", "STAT", "REYES, ANA"})
        QVERIFY2(p.text.contains(QLatin1String(s)), s);
    QVERIFY(!p.text.contains(QStringLiteral("VITAMIN K")));
    QVERIFY(!p.text.contains(QStringLiteral("EXAM GLOVES")));
}

void tst_requestform::reprintListsTheSaveOfItsKey()
{
    const QStringList older = saveRequests(QStringLiteral("PH"), {QStringLiteral("VITK|VITAMIN K|OD|1||N")});
    saveRequests(QStringLiteral("PH"), {QStringLiteral("AMOX|AMOXICILLIN 250MG|TID|3||N")});
    medication::RequestFormValues v = formValues(QStringLiteral("PH"));
    v.copyLabel = QStringLiteral("DUPLICATE COPY");
    // With byKey set, the older vitamin K save must be printed although the amoxicillin save is
    // newer.
    v.byKey = true;
    v.requestKey = requestKey(older[0]);
    const Printed p = print(v, QStringLiteral("PHARMACY REQUEST FORM"));
    QVERIFY(p.text.contains(QStringLiteral("DUPLICATE COPY")));
    QVERIFY(p.text.contains(QStringLiteral("VITAMIN K")));
    QVERIFY(!p.text.contains(QStringLiteral("AMOXICILLIN")));

    // A key of no save prints a form without lines, never the newest save.
    v.requestKey = QStringLiteral("no-such-key");
    QVERIFY(!print(v, QStringLiteral("PHARMACY REQUEST FORM")).text.contains(QStringLiteral("AMOXICILLIN")));
}

void tst_requestform::supplyFormHasItsOwnTitle()
{
    saveRequests(QStringLiteral("CS"), {QStringLiteral("GLOVE|EXAM GLOVES||2||N")});
    const Printed p = print(formValues(QStringLiteral("CS")), QStringLiteral("CSSR REQUEST FORM"));
    QCOMPARE(p.caption, QStringLiteral("CSSR REQUEST FORM"));
    // The title on the page differs from the window caption: the caption is the text passed in,
    // while the page names the central supply.
    QVERIFY(p.text.contains(QStringLiteral("CENTRAL SUPPLY REQUEST FORM")));
    QVERIFY(p.text.contains(QStringLiteral("EXAM GLOVES")));
}

void tst_requestform::missingTemplateReachesTheCaller()
{
    // A template beside the program is found first; one that cannot be read
    // must fail the print, not show an empty viewer.
    const QString path = reporttest::writeTemplate(QStringLiteral("PHCSRequest.RPT"), QByteArray("{ broken"));
    bool failed = false;
    // The exception is caught here so that the broken template is removed on either outcome. Left
    // in place, it would be found by later prints. No viewer handler is set up, since none should
    // open.
    try {
        medication::PrintRequestForm(formValues(QStringLiteral("PH")), QStringLiteral("PHARMACY REQUEST FORM"));
    } catch (const std::exception &) {
        failed = true;
    }
    // This goes before QVERIFY because a failing QVERIFY returns from the function at once and
    // would leave the file behind.
    QFile::remove(path);
    QVERIFY(failed);
}

void tst_requestform::refreshFollowsTheLogBook()
{
    const QStringList n = saveRequests(QStringLiteral("PH"), {QStringLiteral("AMOX|AMOXICILLIN 250MG|TID|5||N"),
                                                              QStringLiteral("PARA|PARACETAMOL DROPS|Q4|1||N"),
                                                              QStringLiteral("VITK|VITAMIN K|OD|1||N")});
    // The laboratory line is marked 'X' below just like the two medicines, so its absence from the
    // result cannot be put down to its status.
    saveRequests(QStringLiteral("LB"), {QStringLiteral("CBC|COMPLETE BLOOD COUNT||1||N")});
    // The pharmacy processed the first two; the third is still pending.
    admin().Execute(QStringLiteral("UPDATE station.tbnurselogbook SET recordstatus = 'X' "
                                   "WHERE idnum = ? AND itemid IN ('AMOX', 'PARA', 'CBC')"),
                    {QString::fromLatin1(kAdmission)});
    // The procedure gets the admission with a trailing blank and must still match the rows stored
    // under "RF-1".
    const auto refresh = [] {
        core::Db().ExecProc(QStringLiteral("STATION..sp_Nurse_InsertMedicines_Into_tbNursePatientMedicines"),
                            {QString::fromLatin1(kAdmission) + QStringLiteral(" ")});
    };
    // Each row becomes one string, such as "AMOX|TID|5|0|0" for quantity 5, none administered and
    // none from the patient. concat_ws leaves out nulls, so a null count would shorten the string
    // and fail the comparison.
    const auto rows = [] {
        core::Recordset rs = admin().Open(
            QStringLiteral("SELECT concat_ws('|', itemid, frequency, quantity::int, qtyadministered::int, "
                           "qtyfrompatient::int) AS r FROM station.tbnursepatientmedicines WHERE idnum = ? "
                           "ORDER BY itemid"),
            {QString::fromLatin1(kAdmission)});
        QStringList out;
        for (; !rs.EOF_(); rs.MoveNext())
            out << rs.text(QStringLiteral("r"));
        return out;
    };
    refresh();
    QCOMPARE(rows(), (QStringList{QStringLiteral("AMOX|TID|5|0|0"), QStringLiteral("PARA|Q4|1|0|0")}));

    // What the nurse recorded stays; the request's counts follow the log book;
    // a request revoked since leaves the list; a second refresh adds nothing.
    admin().Execute(QStringLiteral("UPDATE station.tbnursepatientmedicines SET qtyfrompatient = 1 WHERE requestnum = ?"),
                    {n[0]});
    admin().Execute(QStringLiteral("UPDATE station.tbnurselogbook SET qtyadministered = 2 WHERE requestnum = ?"),
                    {n[0]});
    admin().Execute(QStringLiteral("UPDATE station.tbnurselogbook SET recordstatus = 'R' WHERE requestnum = ?"),
                    {n[1]});
    refresh();
    refresh();
    // The 2 was copied from the log book and the 1 is what was recorded in the medicines table
    // itself. PARA is gone because its request now has status 'R'.
    QCOMPARE(rows(), QStringList{QStringLiteral("AMOX|TID|5|2|1")});
}

// QTEST_MAIN supplies main() with the application object the windows need. The .moc include
// follows because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(tst_requestform)
#include "tst_requestform.moc"
