// The sorted check-box list and the tab control with hideable tabs.

#include "ui/CheckListBox.h"
#include "ui/TabControl.h"

#include <QSignalSpy>
#include <QTest>

// Checks a list that sorts its lines and keeps a check mark on each, and a tab control whose tabs
// can be hidden without being removed. Each test builds its own widget, drives it by code calls
// alone and counts the signals it sends with a QSignalSpy.
class tst_CheckListBox : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void lineReturnsUncheckedToItsPlace()
    {
        ui::CheckListBox list;
        for (const char *t : {"delta", "alpha", "charlie", "bravo"})
            list.AddItem(QString::fromLatin1(t));
        QCOMPARE(list.List(0), QStringLiteral("alpha"));
        QCOMPARE(list.List(3), QStringLiteral("delta"));
        QSignalSpy checks(&list, &ui::CheckListBox::ItemCheck);
        list.setSelected(1, true);
        list.setSelected(3, true);
        QCOMPARE(checks.count(), 2);
        QCOMPARE(checks.at(0).at(0).toInt(), 1);

        list.RemoveItem(1);
        // Taking out the checked bravo moves delta from 3 to 2, and adding it again moves delta
        // back to 3: delta must carry its check along, while bravo starts unchecked.
        QCOMPARE(list.AddItem(QStringLiteral("bravo")), 1);
        QVERIFY(!list.Selected(1));
        QVERIFY(list.Selected(3));
        QCOMPARE(list.ListCount(), 4);
        QCOMPARE(checks.count(), 2);  // putting a line back is no check
        QCOMPARE(list.IndexOf(QStringLiteral("charlie")), 2);
        QCOMPARE(list.List(9), QString());
    }

    void tabsSetByCodeClickToo()
    {
        ui::TabControl tabs;
        for (int i = 0; i < 4; ++i)
            tabs.addTab(new QWidget, QString::number(i));
        QSignalSpy clicks(&tabs, &ui::TabControl::Click);
        tabs.setTab(2);
        tabs.setTab(2);
        QCOMPARE(clicks.count(), 1);
        // The one Click carries 0, the index before the move, and not 2; the repeated setTab(2)
        // changes nothing and so sends nothing.
        QCOMPARE(clicks.at(0).at(0).toInt(), 0);
        tabs.setTabVisible(3, false);
        QVERIFY(!tabs.TabVisible(3));
        QCOMPARE(tabs.Tabs(), 4);
        tabs.setTabVisible(3, true);
        tabs.setTab(3);
        QCOMPARE(tabs.Tab(), 3);
    }
};

QTEST_MAIN(tst_CheckListBox)
#include "tst_checklistbox.moc"
