// The pharmacy request window against the real masters: its grid and entry
// box, the item pick by typed code, drug list and generic name, and every
// check that refuses or prices an item; the keys of a row, the dosage and
// quantity; Save in one transaction with its request form, Close and Delete.

#include "components/clsCodeSearch.h"
#include "components/clsDrug.h"
#include "components/clsListDrugs.h"
#include "components/clsPatientSearch.h"
#include "core/ChartOrders.h"
#include "core/Globals.h"
#include "core/LookupTestSupport.h"
#include "core/WindowOpeners.h"
#include "core/Twips.h"
#include "core/WindowServices.h"
#include "core/modSettings.h"
#include "components/clsRequest.h"
#include "corewindows/frmMessage.h"
#include "reports/ReportTestTools.h"
#include "reports/frmReportMedicationsheet.h"
#include "requests/frmRequestingDoctor.h"
#include "support/ValidationAnswers.h"
#include "medication/Registrations.h"
#include "medication/RequestEntry.h"
#include "medication/frmPHEntry.h"
#include "support/NurseActions.h"
#include "support/TestSupport.h"
#include "PHEntryTestTools.h"
#include "ui/ListView.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

using testing::MessageRecorder;
using testing::SetParameter;
using testing::TestDatabase;

using namespace phentrytest;

// Each test opens a real frmPHEntry, drives its grid and its one entry box, and then reads the
// outcome from the grid cells, from the messages held by a MessageRecorder, or from the database
// through TestDatabase::admin(). The window, the chart and several core globals are shared between
// the tests, so settings, parameters and globals that shape the window are put in place before
// open() is called.
class tst_PHEntry : public QObject {
    Q_OBJECT
    HeaderChart m_chart;
    // Owned here and not by the window itself. Save and Close only hide the window, so a test can
    // still ask isVisible() and read the cells after either of them.
    std::unique_ptr<frmPHEntry> w;

    // Puts a new window in place of the one the test may already hold. A test that calls it twice,
    // such as closeAndDelete, starts the second time with an empty grid.
    void open()
    {
        w = std::make_unique<frmPHEntry>();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    }

    // Writes a row as the pick and the keys would have left it.
    void fillRow(int row, const QString &code, const QString &description, const QString &dosage,
                 const QString &quantity, const QString &amount, const QString &remarks = QString(),
                 const QString &generic = QStringLiteral("0"), const QString &unitPrice = QString())
    {
        ui::FlexGrid *g = w->mshflexEntry;
        // The grid grows until the row after this one exists too. A fresh grid has 2 rows, the
        // heading and row 1; filling row 1 makes it 3, and filling row 2 makes it 4, so there is
        // an empty row at the end as there would be after typing.
        while (g->Rows() <= row + 1)
            g->setRows(g->Rows() + 1);
        // The order is that of the grid's columns 0 to 9: row number, code, description, dosage,
        // quantity, amount, remarks, generic flag, unit price and STAT. Without a unit price the
        // amount is used for it, which suits a quantity of one; a row of 2 at 12.5 passes both 25
        // and 12.5.
        const QStringList cells{QString::number(row), code, description, dosage, quantity, amount, remarks, generic,
                                unitPrice.isEmpty() ? amount : unitPrice, QStringLiteral("N")};
        for (int c = 0; c < cells.size(); ++c)
            g->setTextMatrix(row, c, cells.at(c));
        // The empty last row carries its number, and the editor's row counter includes that row.
        // The counter has to be set by hand because writing cells directly goes past the editor
        // that would otherwise count.
        g->setTextMatrix(row + 1, 0, QString::number(row + 1));
        w->Editor()->setRowCounter(qint16(row + 1));
    }

    // The box's text replaced by typing, then Enter.
    void typeEnter(const QString &text) { TypeEnter(w.get(), text); }

    // Two medicines typed through the keys, the first STAT, and the empty row after them.
    void typeTwoRows()
    {
        // The box goes from Code to Dosage, Quantity, Remarks and STAT, and each typeEnter below
        // answers the next of these columns. The empty text is the remark of row 1. Two of the
        // first item at 12.5 make an amount of 25, which saveTwoRows later finds in the log book.
        EnterCode(w.get(), 1, QStringLiteral("20102"));
        typeEnter(QStringLiteral("OD"));
        typeEnter(QStringLiteral("2"));
        typeEnter(QString());
        typeEnter(QStringLiteral("Y"));
        // Enter in STAT of a complete row takes the box to the next row, which was appended when
        // dosage and quantity were both there.
        QCOMPARE(w->mshflexEntry->Row(), 2);
        EnterCode(w.get(), 2, QStringLiteral("123ABC"));
        typeEnter(QStringLiteral("TID"));
        // TID proposes a quantity of 3, so the amount is 3 x 50 = 150 before Quantity has been
        // confirmed. The bare Enter below accepts the proposed 3 as it stands.
        QCOMPARE(w->mshflexEntry->TextMatrix(2, 5), QStringLiteral("150"));
        QTest::keyClick(w->txtEntry, Qt::Key_Return);
        typeEnter(QStringLiteral("BABY'S FEED"));
        typeEnter(QStringLiteral("N"));
        // Heading, two medicines and the empty row make 4. The amount is looked at again to show
        // that passing through Quantity, Remarks and STAT did not price the row a second time.
        QCOMPARE(w->mshflexEntry->Rows(), 4);
        QCOMPARE(w->mshflexEntry->TextMatrix(2, 5), QStringLiteral("150"));
    }

    // A validation that fails is given up (No), never asked again.
    void answerDoctorAndValidate(const QString &user, const QString &code)
    {
        // Call this before the click on Save. The dialogs are modal, so the click does not return
        // until they are answered, and the answers must already be waiting by then.
        requesttest::AnswerDoctorAndValidation(user, code);
    }

    // Counts the lines of admission A-1 only. A refused or rolled-back Save must leave this at
    // zero, so the tests compare it with whole numbers and not with a difference.
    int logBookRows()
    {
        return TestDatabase::admin()
            .Open(QStringLiteral("SELECT count(*) FROM station.tbnurselogbook WHERE idnum = 'A-1'"))
            .Fields(0)
            .toInt();
    }

    // Counts the whole table with no patient in the condition, so a caller expecting zero needs
    // the table empty beforehand. bypassRecords empties it itself at the start of each pass.
    int bypassRows()
    {
        return TestDatabase::admin().Open(QStringLiteral("SELECT count(*) FROM station.tbbilladjustinfo")).Fields(0).toInt();
    }


private Q_SLOTS:
    void initTestCase() { SetUp(m_chart); }

    // Qt Test runs this before each test function and again before each data row. Tests change the
    // chart and leave it so: companyPriceFault ends on admission A-2, while most checks here look
    // for A-1.
    void init() { Reset(m_chart); }

    void cleanup()
    {
        // The window goes before the global is cleared. Qt Test calls cleanup after a failed test
        // as well, so a STAT bypass cannot leak into the next test, where it would mark picked
        // rows Y and close the STAT column to the box.
        w.reset();
        core::IsStatBypass = false;
    }

    // Every value of the sweep in every cell of a picked medicine's row, then Save.
    void badInputInEveryCell_data() { testing::BadInputCases(); }
    void badInputInEveryCell()
    {
        QFETCH(QString, typed);
        open();
        // An item has to be picked first, since the other columns do not take the box while the
        // row has no code.
        EnterCode(w.get(), 1, QStringLiteral("20102"));
        // The helper gets the bad text, the last column to visit, a good dosage and quantity for
        // the two columns that need them, and a callback that readies the answers for Save. The
        // column numbers come from Layout(), not from literals, so the call follows the window's
        // own arrangement.
        requesttest::BadInputThroughTheRow(w.get(), typed, w->Layout().remarks,
                                           {{w->Layout().freq, QStringLiteral("OD")}, {w->Layout().quantity, QStringLiteral("2")}},
                                           [this] {
            answerDoctorAndValidate(QStringLiteral("N01"), QStringLiteral("ana123"));
        });
    }

    void freshWindow()
    {
        open();
        QCOMPARE(w->windowTitle(), QStringLiteral("Pharmacy Request Entry"));
        // There is no close button in the title bar, which leaves leaving the window to its own
        // Close button and the question that button asks when rows are filled.
        QVERIFY(!(w->windowFlags() & Qt::WindowCloseButtonHint));
        ui::FlexGrid *g = w->mshflexEntry;
        QCOMPARE(g->Rows(), 2);
        QCOMPARE(g->Cols(), 10);
        QCOMPARE(g->TextMatrix(1, 0), QStringLiteral("1"));
        QCOMPARE(g->TextMatrix(0, 9), QStringLiteral("STAT"));
        // Columns 7 and 8, the generic flag and the unit price, are one twip wide: out of sight,
        // but still holding values the tests read. The comparison allows less than one pixel
        // because at 96 dots per inch a pixel is 15 twips; 800 twips become 53 pixels, which read
        // back as 795.
        const int widths[] = {0, 800, 4900, 800, 1000, 800, 2200, 1, 1, 600};
        // Widths in twips, as whole pixels on the screen.
        for (int c = 0; c < 10; ++c)
            QVERIFY2(qAbs(g->ColWidth(c) - widths[c]) < core::TwipsPerPixel, qPrintable(QString::number(c)));
        QCOMPARE(w->lblMessage->text(),
                 QStringLiteral("Type Item Code or first four(4) letters of Item Name then press <Enter>."));
        QCOMPARE(w->cmdMedOption[0]->text(), QStringLiteral("&Save"));
        QVERIFY(!w->txtEntry->isHidden());

        // Only Code takes the box until an item is picked.
        g->setCell(1, 4);
        // Setting the grid's cell is not enough for the box to follow. The tests call
        // EnterCurrentCell after it whenever the box has to be shown, hidden or filled for that
        // cell.
        w->Editor()->EnterCurrentCell();
        QVERIFY(w->txtEntry->isHidden());
        g->setCell(1, 1);
        w->Editor()->EnterCurrentCell();
        QVERIFY(!w->txtEntry->isHidden());
    }

    void hiddenAmountAndSaveCaption_data() { requesttest::AmountAndSaveCaptionCases(); }
    void hiddenAmountAndSaveCaption()
    {
        QFETCH(bool, showAmount);
        QFETCH(QString, hideParameter);
        QFETCH(bool, print);
        QFETCH(int, width);
        QFETCH(QString, caption);
        // Two independent switches bear on the Amount column, a setting and a hospital parameter,
        // and a third decides the caption of Save. They are set before open() because width and
        // caption are checked on the window as it first appears.
        Setting(QStringLiteral("isshowamount"), showAmount);
        Setting(QStringLiteral("printphcsrequest"), print);
        SetParameter(QStringLiteral("NurseHideCSPHRequestAmt"), hideParameter);
        core::IsStatBypass = true;
        open();
        QVERIFY(qAbs(w->mshflexEntry->ColWidth(5) - width) < core::TwipsPerPixel);
        QCOMPARE(w->cmdMedOption[0]->text(), caption);
        MessageRecorder rec;
        EnterCode(w.get(), 1, QStringLiteral("123ABC"));
        QCOMPARE(rec.count(), 0);
        // A hidden Amount still holds the price; a bypass marks the row STAT.
        QCOMPARE(w->mshflexEntry->TextMatrix(1, 5), QStringLiteral("50"));
        QCOMPARE(w->mshflexEntry->TextMatrix(1, 9), QStringLiteral("Y"));
    }

    void typedCodeAndDrugList()
    {
        open();
        MessageRecorder rec;
        // A code the box could not take whole still goes to the look-up unchanged.
        EnterCode(w.get(), 1, QStringLiteral("123ABC"));
        QCOMPARE(rec.count(), 0);
        // A pick fills description, amount, unit price, generic flag and STAT, and leaves dosage,
        // quantity and remarks blank. With no quantity yet, the amount is the price of one, here
        // 50 in both columns. The box then skips Item Description and lands on column 3.
        QCOMPARE(Row(w.get(), 1),
                 (QStringList{"1", "123ABC", "PARACETAMOL DROPS", "", "", "50", "", "0", "50", "N"}));
        QCOMPARE(w->mshflexEntry->Col(), 3);

        // Letters open the drug list with them; cancelling changes nothing.
        w->mshflexEntry->setCell(1, 1);
        w->Editor()->EnterCurrentCell();
        // setText puts the letters in the box without going through its key handling. Enter then
        // has to tell by itself that this is not a code but the start of a name.
        w->txtEntry->setText(QStringLiteral("PARA"));
        QString searched;
        // The handler is registered before Enter is pressed, because the key press blocks while
        // the list is open. For the same reason capturing searched by reference holds: the handler
        // has run by the time keyClick returns.
        testing::whenModal<components::frmListDrugs>([&searched](components::frmListDrugs *l) {
            searched = l->txtSearch->text();
            testing::click(l->cmdCancel);
        });
        QTest::keyClick(w->txtEntry, Qt::Key_Return);
        QCOMPARE(searched, QStringLiteral("PARA"));
        QCOMPARE(Row(w.get(), 1),
                 (QStringList{"1", "123ABC", "PARACETAMOL DROPS", "", "", "50", "", "0", "50", "N"}));
        // The letters stay in the box after a cancel, and the next part of the test depends on it:
        // its Enter sends the same PARA again without retyping.
        QCOMPARE(w->txtEntry->text(), QStringLiteral("PARA"));
        QCOMPARE(rec.count(), 0);

        // A choice from the list is picked as the list's code.
        testing::whenModal<components::frmListDrugs>([](components::frmListDrugs *l) {
            l->Search(QStringLiteral("20102"));
            testing::click(l->cmdSelect);
        });
        QTest::keyClick(w->txtEntry, Qt::Key_Return);
        QCOMPARE(rec.texts(), QStringList());
        QCOMPARE(w->mshflexEntry->TextMatrix(1, 1), QStringLiteral("20102"));
        QCOMPARE(w->mshflexEntry->TextMatrix(1, 5), QStringLiteral("12.5"));
    }

    void generics()
    {
        // Generic mode needs both the setting and the matching list component, and both are in
        // place before the window opens. The stock setting is on as well, so that the first pick
        // can be refused for lack of stock.
        Setting(QStringLiteral("bygeneric"), true);
        Setting(QStringLiteral("allowzeroonhand"), true);
        components::DrugList = std::make_unique<components::clsListGeneric>();
        open();
        MessageRecorder rec;
        // The drug component's current item is a medicine without stock.
        EnterCode(w.get(), 1, QStringLiteral("20106"));
        QCOMPARE(rec.texts(), QStringList{"There is no stock left for VITAMIN K AMPULE. The system can't process the "
                                          "specified item."});
        rec.clear();
        EnterCode(w.get(), 1, QStringLiteral("901"));
        // The generic is taken although the item looked up just before it had no stock. A stock
        // figure left over from the previous look-up must not decide about a generic.
        QCOMPARE(rec.count(), 0);
        // A generic has no price of its own here: amount and unit price are 0, and column 7 holds
        // 1 to mark the row as generic.
        QCOMPARE(Row(w.get(), 1), (QStringList{"1", "901", "PARACETAMOL(ANALGESIC)", "", "", "0", "", "1", "0", "N"}));
        // Taken again in a second row.
        w->mshflexEntry->setTextMatrix(1, 3, QStringLiteral("OD"));
        w->mshflexEntry->setTextMatrix(1, 4, QStringLiteral("1"));
        // AddRow appends the next row once dosage and quantity are filled, which is why both are
        // written by hand first. The same generic is then accepted in row 2, whereas a second row
        // with the same medicine is refused in the duplicate case of refusals.
        w->Editor()->AddRow(1);
        QCOMPARE(w->mshflexEntry->Rows(), 3);
        QCOMPARE(w->mshflexEntry->TextMatrix(2, 0), QStringLiteral("2"));
        EnterCode(w.get(), 2, QStringLiteral("901"));
        QCOMPARE(rec.count(), 0);
        QCOMPARE(w->mshflexEntry->TextMatrix(2, 2), QStringLiteral("PARACETAMOL(ANALGESIC)"));

        // Chosen from the generic list; a stocked item then gets quantity 1.
        w->mshflexEntry->setTextMatrix(2, 3, QStringLiteral("OD"));
        w->mshflexEntry->setTextMatrix(2, 4, QStringLiteral("1"));
        w->Editor()->AddRow(2);
        testing::whenModal<components::frmListDrugs>([](components::frmListDrugs *l) {
            l->Search(QStringLiteral("PARACETAMOL"));
            l->lvwItems->setCurrentItem(l->lvwItems->ListItem(1));
            testing::click(l->cmdSelect);
        });
        EnterCode(w.get(), 3, QStringLiteral("P"));
        QCOMPARE(w->mshflexEntry->TextMatrix(3, 1), QStringLiteral("901"));
        QCOMPARE(w->mshflexEntry->TextMatrix(3, 7), QStringLiteral("1"));
        EnterCode(w.get(), 3, QStringLiteral("20102"));
        QCOMPARE(rec.count(), 0);
        // In generic mode the stocked medicine arrives with quantity 1, so its amount is 1 x 12.5,
        // and column 7 reads 1. In typedCodeAndDrugList, without that mode, a picked medicine has
        // a blank quantity and 0 in column 7.
        QCOMPARE(Row(w.get(), 3), (QStringList{"3", "20102", "AMPICILLIN VIAL", "", "1", "12.5", "", "1", "12.5", "N"}));
    }

    void refusals_data()
    {
        // The setup column has three readings in refusals(): empty means nothing to prepare, "row
        // 2" means fill row 1 and type in row 2, and other text is run as SQL. The message
        // "pending" is likewise a marker and not the expected wording.
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("icon");
        QTest::newRow("inactive") << "20103" << ""
                                  << "Item is inactive. Please check build file of items." << int(core::vbExclamation);
        QTest::newRow("duplicate") << "20102" << "row 2"
                                   << "Can't request the same medicine! Please check previous requests."
                                   << int(core::vbInformation);
        QTest::newRow("pending request")
            << "20102"
            << "INSERT INTO station.tbnurselogbook (requestnum, idnum, revenueid, itemid, quantity, amount, "
               "recordstatus, requestdate) VALUES ('9001', 'A-1', 'PH', '20102', 1, 12.5, '', '2026-12-15 08:00')"
            << "pending" << int(core::vbOKOnly);
    }
    void refusals()
    {
        QFETCH(QString, code);
        QFETCH(QString, setup);
        QFETCH(QString, message);
        QFETCH(int, icon);
        // The pending-request message is put together from these two globals, so they are set here
        // to something the check can recognise.
        core::PendingExamMessageHead = QStringLiteral("Already requested on ");
        core::PendingExamMessageTail = QStringLiteral(". Please check.");
        open();
        int row = 1;
        if (setup == QLatin1String("row 2")) {
            ui::FlexGrid *g = w->mshflexEntry;
            g->setRows(3);
            // Columns 1 to 5 take the five list entries, index c - 1: code, description, dosage,
            // quantity and amount. Row 1 then holds 20102 as if it had been entered, and typing
            // the same code in row 2 is the duplicate.
            for (int c = 1; c <= 5; ++c)
                g->setTextMatrix(1, c, QStringList{"20102", "AMPICILLIN VIAL", "OD", "1", "12.5"}.at(c - 1));
            g->setTextMatrix(2, 0, QStringLiteral("2"));
            row = 2;
        } else if (!setup.isEmpty()) {
            Admin(setup);
        }
        MessageRecorder rec;
        EnterCode(w.get(), row, code);
        QCOMPARE(rec.count(), 1);
        // Only the start of the pending message is compared, because the text goes on after the
        // head with details of the earlier request.
        if (message == QLatin1String("pending"))
            QVERIFY(rec.last().text.startsWith(QStringLiteral("Already requested on ")));
        else
            QCOMPARE(rec.last().text, message);
        QCOMPARE(rec.last().icon, icon);
        // The row being typed is emptied and the box waits over its Code.
        QCOMPARE(w->mshflexEntry->Rows(), row + 1);
        // After a refusal only the row number is left; even the STAT cell and the unit price are
        // blank. The row count is checked as well, so a refusal neither removes the row nor
        // appends one.
        QCOMPARE(Row(w.get(), row), (QStringList{QString::number(row), "", "", "", "", "", "", "", "", ""}));
        QCOMPARE(w->mshflexEntry->Row(), row);
        QCOMPARE(w->mshflexEntry->Col(), 1);
        QCOMPARE(w->txtEntry->text(), QString());
    }

    void companyPrice()
    {
        // Both the setting and an admission with a company account are needed for the company
        // price. Item 123ABC then costs 45.5 in place of its selling price of 50, in the amount
        // and in the unit price alike.
        Setting(QStringLiteral("iscompanyprice"), true);
        m_chart.admission = QStringLiteral("A-2");
        m_chart.boxes = {{"txtId", "A-2"}, {"txtPno", "H002"}};
        open();
        MessageRecorder rec;
        EnterCode(w.get(), 1, QStringLiteral("123ABC"));
        QCOMPARE(w->mshflexEntry->TextMatrix(1, 5), QStringLiteral("45.5"));
        QCOMPARE(w->mshflexEntry->TextMatrix(1, 8), QStringLiteral("45.5"));
        // No company-price row: the selling price, not the last pick's company price.
        EnterCode(w.get(), 1, QStringLiteral("20102"));
        QCOMPARE(w->mshflexEntry->TextMatrix(1, 5), QStringLiteral("12.5"));
        QCOMPARE(w->mshflexEntry->TextMatrix(1, 8), QStringLiteral("12.5"));
        // The patient's own account pays the selling price.
        m_chart.admission = QStringLiteral("A-1");
        EnterCode(w.get(), 1, QStringLiteral("123ABC"));
        QCOMPARE(w->mshflexEntry->TextMatrix(1, 5), QStringLiteral("50"));
        QCOMPARE(rec.count(), 0);
    }

    void companyPriceFault()
    {
        Setting(QStringLiteral("iscompanyprice"), true);
        m_chart.admission = QStringLiteral("A-2");
        open();
        MessageRecorder rec;
        EnterCode(w.get(), 1, QStringLiteral("20102"));
        // A good row is picked first and kept for comparison. The failing pick is typed over it,
        // so a half-written row would show up as a difference.
        const QStringList before = Row(w.get(), 1);
        {
            // The price function is out of order only within these braces, so the later checks and
            // the other tests have it again.
            BrokenFunction broken(QStringLiteral("inventory.sp_get_companyprice(text, text)"),
                                  QStringLiteral("inventory.sp_get_companyprice"));
            EnterCode(w.get(), 1, QStringLiteral("123ABC"));
        }
        QCOMPARE(rec.count(), 1);
        QVERIFY(rec.last().text.contains(QStringLiteral("sp_get_companyprice")));
        QVERIFY(rec.last().text.endsWith(QStringLiteral("Please notify your IT department.")));
        // The pick that fails on its price changes nothing in the row, which still holds 20102
        // complete. The box keeps the typed code, so the nurse can press Enter again once the
        // database answers.
        QCOMPARE(Row(w.get(), 1), before);
        QCOMPARE(w->txtEntry->text(), QStringLiteral("123ABC"));
        QVERIFY(w->isVisible());
    }

    void formulary_data()
    {
        QTest::addColumn<bool>("noByPass");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("taken");
        // With the bypass forbidden the message is a plain notice with only OK to answer, and the
        // item is refused. Without that parameter the same item raises a question, and the answer
        // alone decides whether the row is filled.
        QTest::newRow("refused outright") << true << int(core::vbOK) << "Item is not under PNF list." << false;
        QTest::newRow("asked, Yes") << false << int(core::vbYes)
                                    << "Item is not under PNF list. Would you like to continue?" << true;
        QTest::newRow("asked, No") << false << int(core::vbNo)
                                   << "Item is not under PNF list. Would you like to continue?" << false;
    }
    void formulary()
    {
        QFETCH(bool, noByPass);
        QFETCH(int, answer);
        QFETCH(QString, message);
        QFETCH(bool, taken);
        // The formulary check is tried with a membership record for the patient. ON CONFLICT DO
        // NOTHING lets the same insert run for each of the three data rows, whether or not the
        // record is still there.
        Admin(QStringLiteral("INSERT INTO patient_data.tbpatientphic (idnum, phicnumber, eligible) "
                             "VALUES ('A-1', '01-0000', true) ON CONFLICT DO NOTHING"));
        SetParameter(QStringLiteral("CheckPNF"), QStringLiteral("1"));
        SetParameter(QStringLiteral("NoPNFByPass"), noByPass ? QStringLiteral("1") : QString());
        open();
        MessageRecorder rec;
        rec.answer(answer);
        EnterCode(w.get(), 1, QStringLiteral("20104"));
        QCOMPARE(rec.texts(), QStringList{message});
        QCOMPARE(w->mshflexEntry->TextMatrix(1, 1), taken ? QStringLiteral("20104") : QString());
        QCOMPARE(w->mshflexEntry->TextMatrix(1, 2), taken ? QStringLiteral("CEFTRIAXONE VIAL") : QString());
        // An item on the list is not asked about.
        rec.clear();
        // Typed into the same row whether or not the first item was taken, so a listed item must
        // replace a filled row as quietly as it fills an empty one.
        EnterCode(w.get(), 1, QStringLiteral("20102"));
        QCOMPARE(rec.count(), 0);
    }

    void stockLeft_data()
    {
        QTest::addColumn<bool>("checked");
        QTest::newRow("stock checks on") << true;
        QTest::newRow("stock checks off") << false;
    }
    void stockLeft()
    {
        QFETCH(bool, checked);
        // Take care with this setting, since its name suggests the reverse: with allowzeroonhand
        // true the stock is checked and an item with none left is refused, and with false the item
        // is taken without a word.
        Setting(QStringLiteral("allowzeroonhand"), checked);
        open();
        MessageRecorder rec;
        EnterCode(w.get(), 1, QStringLiteral("20106"));
        if (checked) {
            QCOMPARE(rec.texts(), QStringList{"There is no stock left for VITAMIN K AMPULE. The system can't process "
                                              "the specified item."});
            QCOMPARE(rec.last().icon, int(core::vbCritical));
            QCOMPARE(w->mshflexEntry->TextMatrix(1, 1), QString());
        } else {
            QCOMPARE(rec.count(), 0);
            QCOMPARE(w->mshflexEntry->TextMatrix(1, 1), QStringLiteral("20106"));
        }
    }

    void highAlertNotice()
    {
        Setting(QStringLiteral("highalert"), true);
        open();
        QString shown;
        bool oneButton = false;
        int okLeft = 0;
        // The real message window is caught here and not a recorded message, because the test is
        // about its buttons: the first is hidden, the second reads OK and stands 3420 twips from
        // the left. The click also releases EnterCode, which waits below while the notice is open.
        testing::whenModal<frmMessage>([&](frmMessage *m) {
            shown = m->lblMessage->text();
            oneButton = m->cmdOption[0]->isHidden() && !m->cmdOption[1]->isHidden() &&
                        m->cmdOption[1]->text() == QLatin1String("OK");
            okLeft = m->cmdOption[1]->x();
            testing::click(m->cmdOption[1]);
        });
        EnterCode(w.get(), 1, QStringLiteral("20105"));
        QCOMPARE(shown, QStringLiteral("ITEM IS TAGGED AS HIGH ALERT AND REFRIGERATED."));
        QVERIFY(oneButton);
        QCOMPARE(okLeft, core::Px(3420));
        QCOMPARE(w->mshflexEntry->TextMatrix(1, 1), QStringLiteral("20105"));
    }

    void unusedMedicines()
    {
        Setting(QStringLiteral("validateunusedmedclearance"), true);
        // An earlier request for 4 of the same item, whose status is X and not the blank one of
        // the pending case in refusals. The one message that follows is about unused medicines and
        // not about a pending request.
        Admin(QStringLiteral("INSERT INTO station.tbnurselogbook (requestnum, idnum, revenueid, itemid, quantity, "
                             "amount, recordstatus, requestdate) VALUES ('9002', 'A-1', 'PH', '20102', 4, 50, 'X', "
                             "'2026-12-14 08:00')"));
        open();
        MessageRecorder rec;
        EnterCode(w.get(), 1, QStringLiteral("20102"));
        QCOMPARE(rec.texts(), QStringList{"Please administer previously requested medicines before requesting "
                                          "again. \r\nPlease check list of medicines for this patient."});
        QCOMPARE(w->mshflexEntry->TextMatrix(1, 1), QString());
        // The patient's medicine list was refreshed first.
        QVERIFY(!TestDatabase::admin()
                     .Open(QStringLiteral("SELECT 1 FROM station.tbnursepatientmedicines WHERE idnum = 'A-1'"))
                     .EOF_());
        // Another medicine passes.
        rec.clear();
        // The block is per medicine: an outstanding quantity of 20102 does not hold up a request
        // for another item.
        EnterCode(w.get(), 1, QStringLiteral("123ABC"));
        QCOMPARE(rec.count(), 0);
    }

    void typedKeys()
    {
        open();
        ui::FlexGrid *g = w->mshflexEntry;
        // A sixth character is not taken into Code; an apostrophe never.
        testing::type(w->txtEntry, QStringLiteral("12'3ABC"));
        QCOMPARE(w->txtEntry->text(), QStringLiteral("123AB"));
        EnterCode(w.get(), 1, QStringLiteral("123ABC"));
        g->setCell(1, 4);
        w->Editor()->EnterCurrentCell();
        QVERIFY(!w->txtEntry->isHidden());
        // Letter, hyphen and apostrophe are dropped, and the final point is not taken after 1/2.
        // The second try shows that a point as such is allowed: in 1/. it is the third character,
        // which fits a limit of three. Slash and point may thus be typed but are refused on Enter,
        // as quantityRefusals shows.
        testing::type(w->txtEntry, QStringLiteral("a-'1/2."));
        QCOMPARE(w->txtEntry->text(), QStringLiteral("1/2"));
        w->txtEntry->clear();
        testing::type(w->txtEntry, QStringLiteral("1/."));
        QCOMPARE(w->txtEntry->text(), QStringLiteral("1/."));
        QCOMPARE(w->lblMessage->text(), QStringLiteral("Type Quantity to request then Press <Enter>."));
        g->setCell(1, 6);
        w->Editor()->EnterCurrentCell();
        testing::type(w->txtEntry, QStringLiteral("abc'd"));
        QCOMPARE(w->txtEntry->text(), QStringLiteral("ABCD"));
        // Amount and Item Description never take the box once an item is picked.
        for (int c : {2, 5}) {
            g->setCell(1, c);
            w->Editor()->EnterCurrentCell();
            QVERIFY(w->txtEntry->isHidden());
        }
    }

    void restrictedItem_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("restricted");
        QTest::newRow("missing from the master") << "NOSUCH" << false;
        QTest::newRow("Unrestricted null") << "20104" << true;
        QTest::newRow("Unrestricted 0") << "20105" << true;
        QTest::newRow("unrestricted") << "20102" << false;
    }
    void restrictedItem()
    {
        QFETCH(QString, item);
        QFETCH(bool, restricted);
        open();
        MessageRecorder rec;
        // Both a null flag and a 0 count as restricted, so only an item explicitly marked
        // unrestricted is free. A code the master does not have is reported as not restricted, and
        // without a message.
        QCOMPARE(medication::IsRestrictedItem(item), restricted);
        QCOMPARE(rec.count(), 0);
    }

    void restrictedForCashBasisAtQVR()
    {
        Admin(QStringLiteral("UPDATE patient_data.tbhospitalinfo SET clientname = 'QVR'"));
        Admin(QStringLiteral("UPDATE patient_data.tbpatient2 SET okeydrav = false WHERE idnum = 'A-1'"));
        // The hospital's name is part of the loaded settings, so changing the table has no effect
        // until they are loaded again. The restriction needs three things together: this client
        // name, a patient without the approval flag, and a restricted item such as 20104.
        modSettings::LoadSettings();
        open();
        MessageRecorder rec;
        EnterCode(w.get(), 1, QStringLiteral("20104"));
        QCOMPARE(rec.texts(), QStringList{"This ITEM/SERVICE/EXAM is restricted for cash basis patients."});
        QCOMPARE(w->mshflexEntry->TextMatrix(1, 1), QString());
        // The approval is given back because the other tests request for the same admission and
        // expect 20104 to pass or fail for their own reasons.
        Admin(QStringLiteral("UPDATE patient_data.tbpatient2 SET okeydrav = true WHERE idnum = 'A-1'"));
    }

    // --- entry keys, dosage and quantity

void dosageProposesQuantity()
    {
        open();
        MessageRecorder rec;
        EnterCode(w.get(), 1, QStringLiteral("20102"));
        QCOMPARE(w->mshflexEntry->Col(), 3);
        // An unknown dosage code is refused on Enter: the cell stays blank and the box keeps the
        // text so it can be corrected in place.
        w->txtEntry->setText(QStringLiteral("ZZZ"));
        QTest::keyClick(w->txtEntry, Qt::Key_Return);
        QCOMPARE(rec.texts(), QStringList{"Dosage code does not exist."});
        QCOMPARE(w->txtEntry->text(), QStringLiteral("ZZZ"));
        QCOMPARE(w->mshflexEntry->TextMatrix(1, 3), QString());
        rec.clear();
        w->txtEntry->setText(QStringLiteral("TID"));
        QTest::keyClick(w->txtEntry, Qt::Key_Return);
        QCOMPARE(rec.count(), 0);
        QCOMPARE(w->mshflexEntry->TextMatrix(1, 3), QStringLiteral("TID"));
        // The dosage's frequency becomes the quantity: TID gives 3, and 3 x 12.5 = 37.5. With
        // dosage and quantity both present the row counts as complete, so the grid grows from 2 to
        // 3 rows before Quantity is confirmed.
        QCOMPARE(w->mshflexEntry->TextMatrix(1, 4), QStringLiteral("3"));
        // The proposed quantity prices the row at once.
        QCOMPARE(w->mshflexEntry->TextMatrix(1, 5), QStringLiteral("37.5"));
        // The editor moves on to Quantity holding the proposed frequency; the
        // complete row appended the next one.
        QCOMPARE(w->mshflexEntry->Col(), 4);
        QCOMPARE(w->txtEntry->text(), QStringLiteral("3"));
        QCOMPARE(w->mshflexEntry->Rows(), 3);
        // Confirming the proposed 3 must leave 37.5 alone. The amount is worked out from the unit
        // price in column 8 and not from the amount already shown, which would give 112.5.
        QTest::keyClick(w->txtEntry, Qt::Key_Return);
        QCOMPARE(w->mshflexEntry->TextMatrix(1, 5), QStringLiteral("37.5"));
        QCOMPARE(w->mshflexEntry->Col(), 6);
    }

    void quantityRefusals_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        // Slash and point are refused for their form before the value matters, so 1/2 and 1.5 get
        // the whole-number message. An empty box is treated like a typed 0.
        QTest::newRow("decimal point") << "1.5" << "You are only allowed to enter whole number for quantity.";
        QTest::newRow("slash") << "1/2" << "You are only allowed to enter whole number for quantity.";
        QTest::newRow("zero") << "0" << "Quantity should be greater than zero(0).";
        QTest::newRow("empty") << "" << "Quantity should be greater than zero(0).";
    }
    void quantityRefusals()
    {
        QFETCH(QString, typed);
        QFETCH(QString, message);
        open();
        EnterCode(w.get(), 1, QStringLiteral("20102"));
        // The cell holds 2 before the bad entry. After the refusal both the cell and the box show
        // 2 again, so a wrong entry never costs the nurse the earlier quantity.
        w->mshflexEntry->setTextMatrix(1, 4, QStringLiteral("2"));
        w->mshflexEntry->setCell(1, 4);
        w->Editor()->EnterCurrentCell();
        MessageRecorder rec;
        w->txtEntry->setText(typed);
        QTest::keyClick(w->txtEntry, Qt::Key_Return);
        QCOMPARE(rec.texts(), QStringList{message});
        QCOMPARE(w->mshflexEntry->Col(), 4);
        QVERIFY(!w->txtEntry->isHidden());
        QCOMPARE(w->txtEntry->text(), QStringLiteral("2"));
        QCOMPARE(w->mshflexEntry->TextMatrix(1, 4), QStringLiteral("2"));
    }

    void quantityAgainstTheRowsOwnStock()
    {
        Setting(QStringLiteral("allowzeroonhand"), true);
        Admin(QStringLiteral("UPDATE inventory.tbinvstock SET onhand = 5 WHERE itemid = '123ABC'"));
        open();
        MessageRecorder rec;
        ui::FlexGrid *g = w->mshflexEntry;
        EnterCode(w.get(), 1, QStringLiteral("123ABC"));
        g->setTextMatrix(1, 3, QStringLiteral("OD"));
        // Moves the box to Quantity of the given row and enters the number there, in whatever
        // order the rows are visited. The last step of the test needs this, as it returns to row 1
        // after row 2 was picked.
        const auto quantity = [&](int row, const QString &q) {
            g->setCell(row, 4);
            w->Editor()->EnterCurrentCell();
            w->txtEntry->setText(q);
            QTest::keyClick(w->txtEntry, Qt::Key_Return);
        };
        const QString refusal = QStringLiteral("Stock is not enough for the quantity entered. Remaining stock is: 5");
        quantity(1, QStringLiteral("6"));
        QCOMPARE(rec.texts(), QStringList{refusal});
        QCOMPARE(g->TextMatrix(1, 4), QString());
        QCOMPARE(w->txtEntry->text(), QString());
        QCOMPARE(g->Col(), 4);
        // Asking for exactly the stock left is allowed: 5 of 5 passes and costs 5 x 50 = 250,
        // while 6 was refused.
        quantity(1, QStringLiteral("5"));
        QCOMPARE(rec.count(), 1);
        QCOMPARE(g->TextMatrix(1, 5), QStringLiteral("250"));
        // Row 2's item (stock 100) was looked up last; row 1 still counts its own.
        QCOMPARE(g->Rows(), 3);
        EnterCode(w.get(), 2, QStringLiteral("20102"));
        QCOMPARE(rec.count(), 1);
        quantity(1, QStringLiteral("6"));
        QCOMPARE(rec.texts(), (QStringList{refusal, refusal}));
        // A quantity beyond the stock blanks the cell even though it held a valid 5, which differs
        // from the malformed entries of quantityRefusals, where the old quantity comes back.
        QCOMPARE(g->TextMatrix(1, 4), QString());
        // The stock goes back up so that later tests with this item are not held to 5.
        Admin(QStringLiteral("UPDATE inventory.tbinvstock SET onhand = 40 WHERE itemid = '123ABC'"));
    }

    // A dosage's proposed quantity prices the row as a typed one does, and
    // is saved so without another Enter.
    void proposedQuantityPricesTheRow()
    {
        open();
        EnterCode(w.get(), 1, QStringLiteral("20102"));
        typeEnter(QStringLiteral("TID"));
        QCOMPARE(Row(w.get(), 1),
                 (QStringList{"1", "20102", "AMPICILLIN VIAL", "TID", "3", "37.5", "", "0", "12.5", "N"}));
        MessageRecorder rec;
        rec.answer(core::vbNo);
        answerDoctorAndValidate(QStringLiteral("N02"), QStringLiteral("raf456"));
        // Save is clicked while the box still stands over Quantity with the proposed 3
        // unconfirmed. The log book line must nevertheless have the quantity 3 and the amount 37.5
        // that the grid showed.
        testing::click(w->cmdMedOption[0]);
        QCOMPARE(rec.count(), 0);
        QVERIFY(!w->isVisible());
        QCOMPARE(TestDatabase::admin()
                     .Open(QStringLiteral("SELECT quantity::text || '|' || amount::text FROM station.tbnurselogbook "
                                          "WHERE idnum = 'A-1'"))
                     .Fields(0)
                     .text(),
                 QStringLiteral("3.0000|37.5000"));
    }

    // The prompt names the column the box was moved to, also when that
    // cell is empty like the one the box left.
    void promptFollowsTheBox()
    {
        open();
        EnterCode(w.get(), 1, QStringLiteral("20102"));
        QCOMPARE(w->mshflexEntry->Col(), 3);
        QCOMPARE(w->lblMessage->text(),
                 QStringLiteral("Type Dosage Code or first letters of Dosage Name then Press <Enter>."));
        typeEnter(QStringLiteral("OD"));
        typeEnter(QStringLiteral("2"));
        QCOMPARE(w->mshflexEntry->Col(), 6);
        QCOMPARE(w->lblMessage->text(), QStringLiteral("Type additional remarks and then press <Enter>."));
    }

    void escapeKeepsTheRows()
    {
        open();
        EnterCode(w.get(), 1, QStringLiteral("20102"));
        requesttest::EscapeKeepsTheWindow(w.get(), w->txtEntry, w->mshflexEntry);
        // Close is tried on the same window right after Escape. It can only ask its question if
        // Escape left both the window and the filled row as they were.
        requesttest::CloseAsksFirst(w.get(), w->cmdMedOption[1]);
    }

    void statColumn()
    {
        open();
        MessageRecorder rec;
        ui::FlexGrid *g = w->mshflexEntry;
        EnterCode(w.get(), 1, QStringLiteral("20102"));
        g->setCell(1, 9);
        w->Editor()->EnterCurrentCell();
        QVERIFY(!w->txtEntry->isHidden());
        w->txtEntry->setText(QStringLiteral("X"));
        QTest::keyClick(w->txtEntry, Qt::Key_Return);
        // An entry other than Y or N leaves the cell at its old N, while the box keeps the X and
        // stays in the column to be corrected.
        QCOMPARE(rec.texts(), QStringList{"Invalid entry. Please enter <Y> STAT and <N> Non STAT."});
        QCOMPARE(g->TextMatrix(1, 9), QStringLiteral("N"));
        QCOMPARE(w->txtEntry->text(), QStringLiteral("X"));
        QCOMPARE(g->Col(), 9);
        w->txtEntry->setText(QStringLiteral("Y"));
        QTest::keyClick(w->txtEntry, Qt::Key_Return);
        QCOMPARE(g->TextMatrix(1, 9), QStringLiteral("Y"));
        // Without a bypass Enter in STAT goes on to Code of the row.
        QCOMPARE(g->Col(), 1);
    }

    void navigation_data()
    {
        QTest::addColumn<bool>("bypass");
        QTest::newRow("STAT bypass") << true;
        QTest::newRow("no bypass") << false;
    }
    void navigation()
    {
        QFETCH(bool, bypass);
        core::IsStatBypass = bypass;
        open();
        ui::FlexGrid *g = w->mshflexEntry;
        EnterCode(w.get(), 1, QStringLiteral("20102"));
        // Home from Code stays in Code.
        g->setCell(1, 1);
        w->Editor()->EnterCurrentCell();
        QTest::keyClick(w->txtEntry, Qt::Key_Home);
        QCOMPARE(g->Col(), 1);
        // End steps from 1 to 3, 4 and 6, passing over Item Description and Amount, which do not
        // take the box. It goes by column only: dosage and quantity are still blank at this point,
        // and nothing is refused for that.
        QTest::keyClick(w->txtEntry, Qt::Key_End);
        QCOMPARE(g->Col(), 3);
        QTest::keyClick(w->txtEntry, Qt::Key_End);
        QCOMPARE(g->Col(), 4);
        QTest::keyClick(w->txtEntry, Qt::Key_End);
        QCOMPARE(g->Col(), 6);
        // End from Remarks stays.
        QTest::keyClick(w->txtEntry, Qt::Key_End);
        QCOMPARE(g->Col(), 6);
        // Dosage and quantity are filled in directly so that Enter in Remarks meets a complete row
        // and appends row 3 of the grid, the empty row 2 of the list.
        g->setTextMatrix(1, 3, QStringLiteral("OD"));
        g->setTextMatrix(1, 4, QStringLiteral("1"));
        w->txtEntry->setText(QStringLiteral("AFTER FEEDING"));
        QTest::keyClick(w->txtEntry, Qt::Key_Return);
        QCOMPARE(g->TextMatrix(1, 6), QStringLiteral("AFTER FEEDING"));
        QCOMPARE(g->Rows(), 3);
        // Under a bypass the row is STAT already, so Enter in Remarks skips that column for Code
        // of the next row, and the box cannot be put on STAT by hand either. Otherwise the box
        // goes to STAT of the same row.
        if (bypass) {
            QCOMPARE(g->Row(), 2);
            QCOMPARE(g->Col(), 1);
            g->setCell(1, 9);
            w->Editor()->EnterCurrentCell();
            QVERIFY(w->txtEntry->isHidden());
        } else {
            QCOMPARE(g->Row(), 1);
            QCOMPARE(g->Col(), 9);
            QVERIFY(!w->txtEntry->isHidden());
        }
    }

    // --- Save, Close and Delete

    void saveRefusals()
    {
        open();
        MessageRecorder rec;
        testing::click(w->cmdMedOption[0]);
        QCOMPARE(rec.texts(), QStringList{"Please enter medicines to request."});
        fillRow(1, "20102", "AMPICILLIN VIAL", "OD", "1", "12.5");
        // The complete row 1 comes before the one without a dosage. The refusal names the second
        // medicine, and the log book must stay empty, so the whole list is checked before the
        // first line is written.
        fillRow(2, "123ABC", "PARACETAMOL DROPS", "", "1", "50");
        rec.clear();
        testing::click(w->cmdMedOption[0]);
        QCOMPARE(rec.texts(), QStringList{"Please provide dosage for PARACETAMOL DROPS."});
        QCOMPARE(logBookRows(), 0);
        QVERIFY(w->isVisible());
    }

    void saveTwoRows()
    {
        // The request time comes from the server, so it is pinned to compare exact text: 14:07:09
        // is stored and read back as 02:07:09 PM on both lines.
        TestDatabase::pinServerTime(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
        open();
        typeTwoRows();
        MessageRecorder rec;
        rec.answer(core::vbNo);
        answerDoctorAndValidate(QStringLiteral("N02"), QStringLiteral("raf456"));
        testing::click(w->cmdMedOption[0]);
        QCOMPARE(rec.count(), 0);
        QVERIFY(!w->isVisible());
        // Ordering by logid gives the lines in the order they were written, which must be that of
        // the grid's rows.
        core::Recordset rs = TestDatabase::admin().Open(QStringLiteral(
            "SELECT itemid, revenueid, quantity::text AS quantity, amount::text AS amount, userid, doctorid, "
            "doctorname, stat, ampickup, remarks, description, dosage, requestkey, "
            "to_char(requestdate, 'MM/DD/YYYY HH12:MI:SS AM') AS requestdate "
            "FROM station.tbnurselogbook WHERE idnum = 'A-1' ORDER BY logid"));
        QCOMPARE(rs.RecordCount(), 2);
        QStringList lines;
        QString key;
        for (; !rs.EOF_(); rs.MoveNext()) {
            QStringList cells;
            for (const char *c : {"itemid", "revenueid", "dosage", "userid", "doctorid", "doctorname", "stat",
                                  "ampickup", "remarks", "description", "requestdate"})
                cells << rs.text(QString::fromLatin1(c)).trimmed();
            // The numbers are reduced to their shortest form before comparison, so a stored 2.0000
            // reads 2 and 37.5000 would read 37.5.
            cells << QString::number(rs.Fields(QStringLiteral("quantity")).toMoney().toDouble())
                  << QString::number(rs.Fields(QStringLiteral("amount")).toMoney().toDouble());
            lines << cells.join(QLatin1Char('|'));
            // One key for the whole save.
            if (key.isEmpty())
                key = rs.text(QStringLiteral("requestkey"));
            QCOMPARE(rs.text(QStringLiteral("requestkey")), key);
        }
        QVERIFY(!key.isEmpty());
        // The amounts are 2 x 12.5 = 25 and 3 x 50 = 150. The user on both lines is the nurse who
        // validated the save, and the remark has lost its apostrophe, which the box does not take.
        QCOMPARE(lines, (QStringList{
                            "20102|PH|OD|N02|D01|VILLANUEVA, ROSA|Y|0||AMPICILLIN VIAL|03/05/2024 02:07:09 PM|2|25",
                            "123ABC|PH|TID|N02|D01|VILLANUEVA, ROSA|N|0|BABYS FEED|PARACETAMOL DROPS|03/05/2024 "
                            "02:07:09 PM|3|150"}));
        // Both wait in the chart's list of pending requests.
        core::Recordset pending = components::clsRequest().GetRequests(QString(), QStringLiteral("A-1"), "2");
        QCOMPARE(pending.RecordCount(), 2);
        QCOMPARE(bypassRows(), 0);
        // A null time ends the pinning, so the tests after this one do not run on the 2024 date.
        TestDatabase::pinServerTime(QDateTime());
    }

    void saveRollsBack()
    {
        open();
        typeTwoRows();
        MessageRecorder rec;
        {
            // The refused item is the second row, so the line for row 1 has been accepted by the
            // time the fault comes. Finding 0 lines afterwards, and not 1, is what shows that both
            // are in one transaction.
            requesttest::RefusedLogBookItem refused(QStringLiteral("123ABC"));
            rec.answer(core::vbNo);
            answerDoctorAndValidate(QStringLiteral("N01"), QStringLiteral("ana123"));
            testing::click(w->cmdMedOption[0]);
        }
        QCOMPARE(rec.count(), 1);
        QVERIFY(rec.last().text.startsWith(QStringLiteral("Error While Saving Pharmacy Requests  ")));
        QVERIFY(rec.last().text.contains(QStringLiteral("the log book refused the line")));
        QCOMPARE(rec.last().buttons, int(core::vbOKOnly));
        QCOMPARE(logBookRows(), 0);
        QVERIFY(w->isVisible());
        QCOMPARE(w->mshflexEntry->TextMatrix(1, 1), QStringLiteral("20102"));
        QCOMPARE(w->mshflexEntry->TextMatrix(2, 1), QStringLiteral("123ABC"));
        // Saved again, it goes through.
        rec.clear();
        rec.answer(core::vbNo);
        // The second Save asks for doctor and validation afresh, so the answers have to be readied
        // again. Nothing is retyped: the rows kept in the window after the fault are what gets
        // saved.
        answerDoctorAndValidate(QStringLiteral("N01"), QStringLiteral("ana123"));
        testing::click(w->cmdMedOption[0]);
        QCOMPARE(rec.count(), 0);
        QCOMPARE(logBookRows(), 2);
    }

    void validationRefused()
    {
        open();
        typeTwoRows();
        MessageRecorder rec;
        testing::whenModal<frmRequestingDoctor>([](frmRequestingDoctor *d) { testing::click(d->cmdOption); });
        auto asked = std::make_shared<int>(0);
        // The counter tells the two questions apart. Escape in the first validation brings
        // question one, answered Yes, which asks for validation again; the handler readied just
        // before that return cancels it. Question two is then answered No, and the save is given
        // up with the rows still in the window.
        rec.answerWith([asked](const core::MessageRecord &) {
            if ((*asked)++ == 0) {
                testing::cancelValidation();
                return int(core::vbYes);
            }
            return int(core::vbNo);
        });
        testing::whenModal<frmTransaction_UserValidation>([](frmTransaction_UserValidation *d) {
            QTest::keyClick(d, Qt::Key_Escape);
        });
        testing::click(w->cmdMedOption[0]);
        QCOMPARE(rec.texts(), (QStringList{"Entered request(s) will not be saved! \r\nDo you want to save and send "
                                           "the request(s)?",
                                           "Entered request(s) will not be saved! \r\nDo you want to save and send "
                                           "the request(s)?"}));
        QCOMPARE(rec.last().icon, int(core::vbInformation));
        QCOMPARE(logBookRows(), 0);
        QVERIFY(w->isVisible());
    }

    void bypassRecords()
    {
        for (bool bypass : {true, false}) {
            // Both passes run inside one test function, so init() does not come between them and
            // the tables have to be emptied here.
            Admin(QStringLiteral("DELETE FROM station.tbbilladjustinfo"));
            Admin(QStringLiteral("DELETE FROM station.tbnurselogbook WHERE idnum = 'A-1'"));
            core::IsStatBypass = bypass;
            // The supervisor and the remark are set in both passes, and only the bypass flag
            // differs. That makes the flag, and not a supervisor left in the global, decide
            // whether bypass records are written.
            core::SupervisorUserID = QStringLiteral("N03");
            core::ValidationRemark = QStringLiteral("Allowed ");
            open();
            // A generic in two rows: each gets its own request number.
            fillRow(1, "901", "PARACETAMOL(ANALGESIC)", "OD", "1", "0", "", "1", "0");
            fillRow(2, "901", "PARACETAMOL(ANALGESIC)", "BID", "2", "0", "", "1", "0");
            fillRow(3, "20102", "AMPICILLIN VIAL", "OD", "2", "25", "", "0", "12.5");
            MessageRecorder rec;
            rec.answer(core::vbNo);
            answerDoctorAndValidate(QStringLiteral("N03"), QStringLiteral("liz789"));
            testing::click(w->cmdMedOption[0]);
            QCOMPARE(rec.count(), 0);
            // The join is on the request number alone, so a shared number would show in the count.
            // If the two generic rows had the same one, they would pair up as 2 x 2 lines, plus
            // one for the third row, and give 5 instead of 3.
            core::Recordset rs = TestDatabase::admin().Open(QStringLiteral(
                "SELECT b.revenueid, b.itemid, b.amount::text AS amount, b.quantity::text AS quantity, b.supervisorid, "
                "b.remarks, b.requestnum = l.requestnum AS own FROM station.tbbilladjustinfo b "
                "JOIN station.tbnurselogbook l ON l.requestnum = b.requestnum ORDER BY l.logid"));
            if (!bypass) {
                // A supervisor left from an earlier approval files nothing.
                QCOMPARE(rs.RecordCount(), 0);
                QCOMPARE(logBookRows(), 3);
                continue;
            }
            QCOMPARE(rs.RecordCount(), 3);
            QStringList lines;
            for (; !rs.EOF_(); rs.MoveNext())
                lines << QStringList{rs.text(QStringLiteral("revenueid")), rs.text(QStringLiteral("itemid")),
                                     QString::number(rs.Fields(QStringLiteral("amount")).toMoney().toDouble()),
                                     QString::number(rs.Fields(QStringLiteral("quantity")).toMoney().toDouble()),
                                     rs.text(QStringLiteral("supervisorid")), rs.text(QStringLiteral("remarks"))}
                             .join(QLatin1Char('|'));
            // The supervisor's remark is put straight in front of the fixed note, so the space
            // between them comes from the end of "Allowed ".
            const QString note = QStringLiteral("N03|Allowed Note: By pass Cash Basis Condition For STAT Request.");
            QCOMPARE(lines, (QStringList{"PH|901|0|1|" + note, "PH|901|0|2|" + note, "PH|20102|25|2|" + note}));
            QCOMPARE(TestDatabase::admin()
                         .Open(QStringLiteral("SELECT count(DISTINCT requestnum) FROM station.tbbilladjustinfo"))
                         .Fields(0)
                         .toInt(),
                     3);
            // The approval served this save only.
            QCOMPARE(core::SupervisorUserID, QString());
        }
    }

    void closeAndDelete()
    {
        open();
        MessageRecorder rec;
        // An empty list closes without a question.
        testing::click(w->cmdMedOption[1]);
        QCOMPARE(rec.count(), 0);
        QVERIFY(!w->isVisible());

        open();
        // The grid's current row decides what Delete acts on. On a fresh grid that row is empty,
        // so it gets a notice and no question.
        w->mshflexEntry->setCell(1, 1);
        testing::click(w->cmdMedOption[2]);
        QCOMPARE(rec.texts(), QStringList{"Row cannot be deleted because there are no entries yet."});
        fillRow(1, "20102", "AMPICILLIN VIAL", "OD", "2", "25");
        fillRow(2, "123ABC", "PARACETAMOL DROPS", "OD", "1", "50");
        rec.clear();
        rec.answer(core::vbNo);
        w->mshflexEntry->setCell(2, 3);
        testing::click(w->cmdMedOption[2]);
        QCOMPARE(rec.texts(), QStringList{"Are you sure to delete PARACETAMOL DROPS?"});
        // After No the 4 rows remain: heading, two medicines and the empty row. After Yes below
        // there are 3, the empty row moves up and is numbered 2, and the row counter goes back to
        // 2 with it.
        QCOMPARE(w->mshflexEntry->Rows(), 4);
        rec.clear();
        rec.answer(core::vbYes);
        // F3 does what Delete does.
        w->mshflexEntry->setCell(2, 3);
        QTest::keyClick(w.get(), Qt::Key_F3);
        QCOMPARE(rec.texts(), QStringList{"Are you sure to delete PARACETAMOL DROPS?"});
        QCOMPARE(w->mshflexEntry->Rows(), 3);
        QCOMPARE(w->mshflexEntry->TextMatrix(1, 0), QStringLiteral("1"));
        QCOMPARE(w->mshflexEntry->TextMatrix(2, 0), QStringLiteral("2"));
        QCOMPARE(w->mshflexEntry->TextMatrix(1, 1), QStringLiteral("20102"));
        QCOMPARE(w->mshflexEntry->TextMatrix(2, 1), QString());
        QCOMPARE(w->Editor()->RowCounter(), 2);

        // Close asks while row 1 holds an item; No keeps the window.
        rec.clear();
        // Row 2 is empty by now, so the single item in row 1 is enough to make Close ask. Nothing
        // reaches the log book on this way out.
        requesttest::CloseAsksFirst(w.get(), w->cmdMedOption[1]);
        QCOMPARE(logBookRows(), 0);
    }

    void remarksTyped()
    {
        open();
        EnterCode(w.get(), 1, QStringLiteral("20102"));
        w->mshflexEntry->setCell(1, 6);
        w->Editor()->EnterCurrentCell();
        testing::type(w->txtEntry, QStringLiteral("baby's feed"));
        QCOMPARE(w->txtEntry->text(), QStringLiteral("BABYS FEED"));
        w->txtEntry->clear();
        // The 31st character is not taken, and lower case turns into capitals as it is typed.
        // These keys go through the box's own handling, which setText would pass by.
        testing::type(w->txtEntry, QString(31, QLatin1Char('x')));
        QCOMPARE(w->txtEntry->text(), QString(30, QLatin1Char('X')));
    }

    void requestForm()
    {
        Setting(QStringLiteral("printphcsrequest"), true);
        FillHeader(m_chart);
        // An earlier save of the same nurse is not on this form.
        open();
        fillRow(1, "20106", "VITAMIN K AMPULE", "OD", "1", "45");
        MessageRecorder earlier;
        earlier.answer(core::vbNo);
        answerDoctorAndValidate(QStringLiteral("N02"), QStringLiteral("raf456"));
        // With printing on, Save also opens the report viewer, which is modal. This handler closes
        // it, since otherwise the click on Save below would not return.
        testing::whenModal<frmReportMedicationsheet>([](frmReportMedicationsheet *v) { v->close(); }, 10000);
        testing::click(w->cmdMedOption[0]);
        QCOMPARE(logBookRows(), 1);

        open();
        QCOMPARE(w->cmdMedOption[0]->text(), QStringLiteral("Save/&Print"));
        typeTwoRows();
        MessageRecorder rec;
        rec.answer(core::vbNo);
        answerDoctorAndValidate(QStringLiteral("N02"), QStringLiteral("raf456"));
        // Has to be called before Save is clicked, as the form appears during the click. What it
        // returns is filled in at that point and read only afterwards.
        const auto shown = requesttest::CatchRequestForm();
        testing::click(w->cmdMedOption[0]);
        QCOMPARE(rec.count(), 0);
        QVERIFY(!w->isVisible());
        QCOMPARE(shown->caption, QStringLiteral("PHARMACY REQUEST FORM"));
        // The viewer had a report.
        QVERIFY(!shown->values.isEmpty());
        const QStringList &values = shown->values;
        // The values are checked by position, so their number is fixed first; reading an entry by
        // index relies on all 13 being there.
        QCOMPARE(values.size(), 13);
        QCOMPARE(values[0], QStringLiteral("ORIGINAL COPY"));
        QCOMPARE(values[3], QStringLiteral("7 D/M"));
        QCOMPARE(values[8], QStringLiteral("PH"));
        QCOMPARE(values[10], QStringLiteral("N02"));
        QCOMPARE(values[11], QStringLiteral("false"));
        QCOMPARE(values[12], QString());
        const QString &text = shown->text;
        for (const char *s : {"DELA PAZ, BABY BOY", "AMPICILLIN VIAL", "PARACETAMOL DROPS", "BABYS FEED", "TID"})
            QVERIFY2(text.contains(QLatin1String(s)), s);
        // The earlier save was for the same patient and by the same nurse, so neither of these can
        // be what selects the lines of a form. Only the lines of the save just made may be
        // printed.
        QVERIFY(!text.contains(QStringLiteral("VITAMIN K")));
        // STAT only on the line the nurse marked so.
        QVERIFY2(requesttest::PrintedLine(text, QStringLiteral("AMPICILLIN VIAL")).contains(QStringLiteral("STAT")),
                 qPrintable(text));
        QVERIFY2(!requesttest::PrintedLine(text, QStringLiteral("PARACETAMOL DROPS")).contains(QStringLiteral("STAT")),
                 qPrintable(text));
    }

    void requestFormFails()
    {
        Setting(QStringLiteral("printphcsrequest"), true);
        // A template that cannot be parsed makes the form fail after the request itself was in
        // order. The fault therefore has to end in a warning and not undo the save.
        const QString path = reporttest::writeTemplate(QStringLiteral("PHCSRequest.RPT"), QByteArray("{ broken"));
        open();
        fillRow(1, "20102", "AMPICILLIN VIAL", "OD", "2", "25");
        MessageRecorder rec;
        rec.answer(core::vbNo);
        answerDoctorAndValidate(QStringLiteral("N01"), QStringLiteral("ana123"));
        testing::click(w->cmdMedOption[0]);
        // The broken template is removed before the checks. A failing check leaves the function at
        // once, and the file would otherwise remain for later tests that print.
        QFile::remove(path);
        QCOMPARE(rec.count(), 1);
        QVERIFY(rec.last().text.endsWith(QStringLiteral("\r\n\r\nPlease notify your IT Department.")));
        QCOMPARE(rec.last().title, QStringLiteral("Warning"));
        QCOMPARE(rec.last().icon, int(core::vbInformation));
        // The requests stay saved and the window is gone.
        QCOMPARE(logBookRows(), 1);
        QVERIFY(!w->isVisible());
    }

    void chartRoad()
    {
        // The chart opens windows by name, so this holds only while the window is registered under
        // exactly this text.
        QVERIFY(core::IsWindowAvailable(QStringLiteral("frmPHEntry")));
    }
};

// The other layouts' tests share this executable (phentry_<layout>.cpp).
int RunPHEntryDosageTests(int argc, char **argv);
int RunPHEntryRouteTests(int argc, char **argv);

// Written out by hand because three sets of tests run in one program and share one QApplication,
// which the usual Qt Test macro for a single class does not provide for.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    // A fixed 96 dots per inch keeps the conversion from twips to pixels the same on different
    // screens; the width and button checks depend on it.
    app.setAttribute(Qt::AA_Use96Dpi, true);
    QTEST_SET_MAIN_SOURCE_PATH
    int status = 0;
    {
        // The inner braces destroy this test object, and with it a window it may still hold,
        // before the tests of the other layouts begin.
        tst_PHEntry plain;
        // The results are joined with |=, so a failure in one set is kept while the others still
        // run. Results of 2, 0 and 1, for example, end as 3, and only three zeros give 0.
        status |= QTest::qExec(&plain, argc, argv);
    }
    status |= RunPHEntryDosageTests(argc, argv);
    status |= RunPHEntryRouteTests(argc, argv);
    return status;
}

#include "tst_phentry.moc"
