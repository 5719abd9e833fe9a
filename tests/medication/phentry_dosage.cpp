// The pharmacy request window on its dosage layout (frmPHEntrywithDosage):
// the grid and window of the layout, and the plain window's pick and keys on
// its columns.

#include "PHEntryTestTools.h"
#include "core/Twips.h"
#include "medication/RequestLayout.h"

#include <QPushButton>

#include <memory>

using testing::MessageRecorder;
using namespace phentrytest;

class tst_PHEntryDosage : public QObject {
    Q_OBJECT
    HeaderChart m_chart;
    std::unique_ptr<frmPHEntry> w;

    void open()
    {
        w = std::make_unique<frmPHEntry>(medication::DosageLayout());
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    }

private Q_SLOTS:
    void initTestCase() { SetUp(m_chart); }
    void init() { Reset(m_chart); }
    void cleanup()
    {
        w.reset();
        core::IsStatBypass = false;
    }

    void windowAndGrid()
    {
        open();
        QCOMPARE(w->objectName(), QStringLiteral("frmPHEntrywithDosage"));
        QCOMPARE(w->windowTitle(), QStringLiteral("Pharmacy Request Entry"));
        QVERIFY(w->windowFlags() & Qt::WindowCloseButtonHint);
        QVERIFY(w->windowFlags() & Qt::WindowMaximizeButtonHint);
        QVERIFY(w->minimumSize() != w->maximumSize());
        QCOMPARE(w->size(), core::PxSize(12675, 6825));
        ui::FlexGrid *g = w->mshflexEntry;
        QCOMPARE(g->Cols(), 11);
        const QStringList headers{"#", "Code", "Item Description", "Freq.", "Dosage", "Quantity", "Amount", "Remarks",
                                  "", "", "STAT"};
        const int widths[] = {0, 800, 4900, 800, 800, 1000, 800, 2200, 1, 1, 600};
        for (int c = 0; c < 11; ++c) {
            QCOMPARE(g->TextMatrix(0, c).trimmed(), headers.at(c));
            QVERIFY2(qAbs(g->ColWidth(c) - widths[c]) < core::TwipsPerPixel, qPrintable(QString::number(c)));
        }
        QCOMPARE(w->Editor()->ExemptList(), (QVector<int>{0, 0, 6, 8, 9, 9, 0, 0, 0, 0, 0}));
        QCOMPARE(w->Editor()->MaxLength(4), 20);
        QCOMPARE(w->Editor()->MaxLength(5), 3);

        // The buttons stand under the grid's right half and keep their places.
        const QPoint close = w->cmdMedOption[1]->pos();
        QVERIFY(w->cmdMedOption[0]->x() < w->cmdMedOption[2]->x());
        QVERIFY(w->cmdMedOption[2]->x() < close.x());
        QVERIFY(w->cmdMedOption[0]->x() > g->x() + g->width() / 2);
        QVERIFY(close.x() + w->cmdMedOption[1]->width() <= g->x() + g->width());
        w->resize(w->width() + 200, w->height() + 100);
        QCOMPARE(w->cmdMedOption[1]->pos(), close);
    }

    void pickOnTheLayoutsColumns()
    {
        open();
        MessageRecorder rec;
        EnterCode(w.get(), 1, QStringLiteral("123ABC"));
        QCOMPARE(rec.count(), 0);
        QCOMPARE(Row(w.get(), 1),
                 (QStringList{"1", "123ABC", "PARACETAMOL DROPS", "", "", "", "50", "", "0", "50", "N"}));
        QCOMPARE(w->mshflexEntry->Col(), 3);
        QCOMPARE(w->Editor()->ExemptList().at(1), 2);
    }
};

int RunPHEntryDosageTests(int argc, char **argv)
{
    tst_PHEntryDosage tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "phentry_dosage.moc"
