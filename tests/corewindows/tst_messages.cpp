// The message dialogs: the exit prompt's answers, its one-button notice
// layout, and the fixed custom message box.

#include "core/Globals.h"
#include "support/NurseActions.h"
#include "corewindows/frmCustomMessage.h"
#include "corewindows/frmMessage.h"
#include "support/TestSupport.h"
#include "core/Twips.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using testing::whenModal;

class tst_Messages : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void answers_data()
    {
        QTest::addColumn<bool>("before");
        QTest::addColumn<int>("action");  // 0 YES, 1 NO, 2 close box
        QTest::addColumn<bool>("save");
        QTest::addColumn<bool>("cancelled");
        // YES and NO each start from the opposite of the expected flag, so a dialog that left
        // SaveOrdersOnExit alone would fail.
        QTest::newRow("YES") << false << 0 << true << false;
        QTest::newRow("NO") << true << 1 << false << false;
        // The flag starts at true to show that the close box resets it instead of keeping the
        // earlier answer.
        QTest::newRow("closed after an earlier YES") << true << 2 << false << true;
    }

    void answers()
    {
        QFETCH(bool, before);
        QFETCH(int, action);
        QFETCH(bool, save);
        QFETCH(bool, cancelled);
        core::SaveOrdersOnExit = before;
        frmMessage m;
        QCOMPARE(m.windowTitle(), QStringLiteral("IMPORTANT MESSAGE"));
        QCOMPARE(m.lblMessage->text().size(), 195);
        QVERIFY(m.lblMessage->text().startsWith(QStringLiteral("  The requests entered are not yet sent")));
        // Set up before exec(), which blocks until the dialog ends. Actions 0 and 1 are also the
        // indexes of the YES and NO buttons.
        whenModal<frmMessage>([action](frmMessage *d) {
            if (action < 2)
                testing::click(d->cmdOption[action]);
            else
                d->close();
        });
        const int result = m.exec();
        QCOMPARE(core::SaveOrdersOnExit, save);
        QCOMPARE(m.Cancelled(), cancelled);
        // YES and NO both end as Accepted, so the result code only tells an answer from a closed
        // box. Which answer it was stands in SaveOrdersOnExit.
        QCOMPARE(result, cancelled ? int(QDialog::Rejected) : int(QDialog::Accepted));
    }

    void noticeLayoutDoesNotCarryOver()
    {
        core::SaveOrdersOnExit = true;
        {
            // The notice is an ordinary frmMessage changed in place. The block destroys it before
            // the prompt is built, which must come up with its design texts and positions.
            frmMessage notice;
            notice.cmdOption[1]->setText(QStringLiteral("OK"));
            notice.cmdOption[1]->move(core::Px(3420), notice.cmdOption[1]->y());
            notice.cmdOption[0]->hide();
            notice.lblMessage->setText(QStringLiteral("ITEM IS TAGGED AS HIGH ALERT."));
            notice.lblMessage->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
            whenModal<frmMessage>([](frmMessage *d) { testing::click(d->cmdOption[1]); });
            notice.exec();
            // OK on a notice is the relabelled NO button, so it clears the flag like NO does. A
            // caller that needs the earlier value must keep it.
            QCOMPARE(core::SaveOrdersOnExit, false);
        }
        frmMessage prompt;
        QCOMPARE(prompt.cmdOption[0]->text(), QStringLiteral("YES"));
        QCOMPARE(prompt.cmdOption[1]->text(), QStringLiteral("NO"));
        // isHidden() is used because the prompt is never shown: isVisible() would be false for its
        // buttons in any case.
        QVERIFY(!prompt.cmdOption[0]->isHidden());
        QCOMPARE(prompt.cmdOption[1]->x(), core::Px(3990));
        QVERIFY(prompt.lblMessage->text().endsWith(QStringLiteral("Press NO Button to cancel the requests.")));
    }

    void customMessageStaysFixed()
    {
        // 40 characters repeated 50 times make 2000 without a line break, far more than the box
        // can show at once, yet its size must not change.
        const QString text = QString(40, QLatin1Char('x')).repeated(50);
        QSize size;
        QString shown;
        bool focusOnOk = false;
        // The size, text and focus are copied out here, while the dialog is open, and compared
        // after ShowCustomMessage returns.
        whenModal<frmCustomMessage>([&](frmCustomMessage *d) {
            size = d->size();
            shown = d->txtMessage->toPlainText();
            d->activateWindow();
            (void)QTest::qWaitForWindowActive(d);
            // Asking for focus on the text box must leave it with the OK button, which is what the
            // next line records.
            d->txtMessage->setFocus();
            focusOnOk = d->focusWidget() == d->Command1;
            testing::click(d->Command1);
        });
        frmCustomMessage::ShowCustomMessage(text);
        QCOMPARE(size, core::PxSize(6555, 1710));
        QCOMPARE(shown, text);
        QVERIFY(focusOnOk);

        // Built directly, without ShowCustomMessage, the form still has its design text, trailing
        // line break included.
        frmCustomMessage design;
        QCOMPARE(design.windowTitle(), QStringLiteral("Message"));
        QCOMPARE(design.txtMessage->toPlainText(), QStringLiteral("Message here.\n"));
        QVERIFY(design.txtMessage->isReadOnly());
    }
};

QTEST_MAIN(tst_Messages)
#include "tst_messages.moc"
