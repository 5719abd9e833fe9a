// The sweep: every window the registry of window openers knows, every tab of
// the chart and every page of a tabbed window, opened for a demo patient
// offscreen at the station's font and 96 dpi, and looked at as a nurse sees
// it. A window joins by being registered. Each failure is printed as
// window / control / text / what is wrong / needed and given width.
//
// With NURSE_SCREENS set to a folder, the run also saves pictures of the
// main window, the patient list, each chart tab and the windows named in
// NURSE_SCREENS_WINDOWS there (scripts/screens).

#include "SweepAudit.h"

#include "app/RegisterAllWindows.h"
#include "chart/ChartRoads.h"
#include "chart/actiondata.h"
#include "chart/frmFinal.h"
#include "components/frmSignOn.h"
#include "core/ChartHandOver.h"
#include "core/Globals.h"
#include "core/MainWindowServices.h"
#include "core/WindowOpeners.h"
#include "core/WindowRegistry.h"
#include "mainwindow/InstanceLock.h"
#include "mainwindow/frmSearch.h"
#include "mainwindow/mdiOrMenu.h"
#include "reports/ReportOutput.h"
#include "support/DemoData.h"
#include "support/NurseActions.h"
#include "support/StationScreen.h"
#include "support/TestSupport.h"
#include "ui/CaptionFit.h"
#include "ui/FlexGrid.h"
#include "ui/GridEntryEditor.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QAbstractSpinBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QKeyEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QTimer>

using sweep::Finding;
using testing::TestDatabase;

namespace {

const QString DemoHospitalNumber = QStringLiteral("B2601");
const QString DemoIdNum = QStringLiteral("2601");

QString titleOf(QWidget *w, const QString &fallback)
{
    return w->windowTitle().isEmpty() ? fallback : fallback + QStringLiteral(" (") + w->windowTitle() + QLatin1Char(')');
}

QString fileStem(QString name)
{
    static const QRegularExpression notInName(QStringLiteral("[^A-Za-z0-9]+"));
    return name.replace(notInName, QStringLiteral("-")).toLower();
}

// Where a nurse types in the window: the first box that takes text.
QWidget *firstEntryBox(QWidget *window)
{
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (!w->isVisible() || !w->isEnabled() || !testing::unreachable(w).isEmpty())
            continue;
        if (auto *line = qobject_cast<QLineEdit *>(w); line && !line->isReadOnly() &&
            !qobject_cast<QAbstractSpinBox *>(line->parentWidget()) && !qobject_cast<QComboBox *>(line->parentWidget()))
            return line;
        if (auto *text = qobject_cast<QTextEdit *>(w); text && !text->isReadOnly())
            return text;
        if (auto *plain = qobject_cast<QPlainTextEdit *>(w); plain && !plain->isReadOnly())
            return plain;
    }
    return nullptr;
}

// Notes an Escape that reaches the window itself (no control nor the
// window's key preview took it).
struct EscapeReached : QObject {
    explicit EscapeReached(QWidget *window) : m_window(window) { window->installEventFilter(this); }
    ~EscapeReached() override
    {
        if (m_window)
            m_window->removeEventFilter(this);
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window && event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape)
            seen = true;
        return false;
    }
    QPointer<QWidget> m_window;
    bool seen = false;
};

QString textOf(QWidget *box)
{
    if (auto *line = qobject_cast<QLineEdit *>(box))
        return line->text();
    if (auto *text = qobject_cast<QTextEdit *>(box))
        return text->toPlainText();
    if (auto *plain = qobject_cast<QPlainTextEdit *>(box))
        return plain->toPlainText();
    return {};
}

// The frame a nurse closes: the work area's frame around an MDI child, or
// the window itself.
QWidget *frameOf(QWidget *window)
{
    return qobject_cast<QMdiSubWindow *>(window->parentWidget()) ? window->parentWidget() : window;
}

// Whether the frame shows a close box in its title bar.
bool hasCloseBox(const QWidget *frame)
{
    const Qt::WindowFlags flags = frame->windowFlags();
    if (flags.testFlag(Qt::FramelessWindowHint) || (flags & Qt::WindowType_Mask) == Qt::SplashScreen)
        return false;
    return !flags.testFlag(Qt::CustomizeWindowHint) || flags.testFlag(Qt::WindowCloseButtonHint);
}

// The window's own way out that a nurse sees: its "Close", "Cancel" or "Exit" button.
QAbstractButton *exitButton(QWidget *window)
{
    static const QStringList leaving{QStringLiteral("close"), QStringLiteral("cancel"), QStringLiteral("exit")};
    for (QAbstractButton *b : window->findChildren<QAbstractButton *>()) {
        if (b->window() == window && leaving.contains(b->text().remove(QLatin1Char('&')).trimmed().toLower()) &&
            b->isVisible() && b->isEnabled() && testing::unreachable(b).isEmpty())
            return b;
    }
    return nullptr;
}

void setTextOf(QWidget *box, const QString &text)
{
    if (auto *line = qobject_cast<QLineEdit *>(box))
        line->setText(text);
    else if (auto *edit = qobject_cast<QTextEdit *>(box))
        edit->setPlainText(text);
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(box))
        plain->setPlainText(text);
}

// Answers "No" (or Cancel) to every question, whatever else as the box's default.
void answerNo(testing::MessageRecorder &questions)
{
    questions.answerWith([](const core::MessageRecord &r) {
        const int buttons = r.style & 7;
        if (buttons == core::vbYesNo || buttons == core::vbYesNoCancel)
            return int(core::vbNo);
        if (buttons == core::vbOKCancel || buttons == core::vbRetryCancel)
            return int(core::vbCancel);
        return core::DefaultAnswer(r.style);
    });
}

// A question the window asks in a dialog of its own (not a message box):
// noted and closed unanswered, so that the row never waits on it.
struct OwnQuestions : QObject {
    explicit OwnQuestions(QWidget *window) : m_window(window)
    {
        m_timer.setInterval(40);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal || modal == m_window || modal->isAncestorOf(m_window))
                return;
            ++count;
            if (auto *dialog = qobject_cast<QDialog *>(modal))
                dialog->reject();
            else
                modal->hide();
        });
        m_timer.start();
    }
    QPointer<QWidget> m_window;
    QTimer m_timer;
    int count = 0;
};

// A dialog whose Close asks before it lets the typed text go; with
// closeBoxAsks its close box asks the same.
struct AskingDialog : QDialog {
    explicit AskingDialog(bool closeBoxAsks) : m_closeBoxAsks(closeBoxAsks)
    {
        setObjectName(QStringLiteral("frmAsking"));
        resize(300, 120);
        auto *box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("txtRemarks"));
        box->setGeometry(10, 10, 200, 24);
        auto *close = new QPushButton(QStringLiteral("&Close"), this);
        close->setObjectName(QStringLiteral("cmdClose"));
        close->setGeometry(10, 60, 90, 30);
        connect(close, &QPushButton::clicked, this, [this] {
            if (leave())
                accept();
        });
    }
    bool leave()
    {
        return core::MsgBox(QStringLiteral("Are you sure?"), core::vbYesNo | core::vbQuestion, QStringLiteral("Confirmation")) ==
               core::vbYes;
    }
    void closeEvent(QCloseEvent *event) override
    {
        if (m_closeBoxAsks && !leave())
            event->ignore();
        else
            QDialog::closeEvent(event);
    }
    bool m_closeBoxAsks;
};

} // namespace

class tst_Sweep : public QObject {
    Q_OBJECT

    mainwindow::mdiOrMenu *m_main = nullptr;
    QTemporaryDir m_dir;
    QList<Finding> m_findings;
    QStringList m_notes;
    QString m_screens = qEnvironmentVariable("NURSE_SCREENS");
    QStringList m_screenWindows = qEnvironmentVariable("NURSE_SCREENS_WINDOWS").split(QLatin1Char(' '), Qt::SkipEmptyParts);
    bool m_escapeRows = true;

    void settle(int ms = 30)
    {
        QTest::qWait(ms);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void shoot(QWidget *w, const QString &name)
    {
        if (m_screens.isEmpty())
            return;
        QDir().mkpath(m_screens);
        const QPixmap picture = w->isWindow() && w->screen() && name == QLatin1String("main-window")
                                    ? w->screen()->grabWindow(0)
                                    : w->grab();
        // Few colours keep the pictures small; scripts/screens squeezes them further.
        QImage image = picture.toImage().convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
        image.save(QDir(m_screens).filePath(fileStem(name) + QStringLiteral(".png")));
    }

    // The window, then each page of each of its tab controls in turn.
    void look(QWidget *window, const QString &name, bool pictures)
    {
        m_findings << sweep::Audit(window, name);
        if (pictures)
            shoot(window, name);
        QSet<QTabWidget *> seen;
        lookAtTabs(window, window, name, seen, pictures);
    }

    void lookAtTabs(QWidget *window, QWidget *within, const QString &name, QSet<QTabWidget *> &seen, bool pictures)
    {
        for (QTabWidget *tabs : within->findChildren<QTabWidget *>()) {
            if (seen.contains(tabs) || !tabs->isVisible())
                continue;
            seen.insert(tabs);
            QPointer<QTabWidget> guard(tabs);
            const int kept = tabs->currentIndex();
            for (int i = 0; guard && i < tabs->count(); ++i) {
                if (!tabs->isTabVisible(i) || !tabs->isTabEnabled(i))
                    continue;
                tabs->setCurrentIndex(i);
                settle();
                if (!guard)
                    break;
                const QString page = name + QStringLiteral(" / ") + tabs->objectName() + QStringLiteral(" \"") +
                                     tabs->tabText(i).remove(QLatin1Char('&')) + QLatin1Char('"');
                m_findings << sweep::Audit(window, page);
                if (pictures)
                    shoot(window, page);
                lookAtTabs(window, tabs->widget(i), name, seen, pictures);
            }
            if (guard)
                tabs->setCurrentIndex(kept);
        }
    }

    // What the box holds once "12" is typed into it (unchanged where it takes no typing).
    static QString typeInto(QWidget *box)
    {
        box->setFocus();
        QTest::keyClicks(box, QStringLiteral("12"));
        return textOf(box);
    }

    // Typing in the window's first box and pressing Escape, answering "No"
    // to any question: the window stays and keeps what was typed.
    void escapeRow(QWidget *window, const QString &name)
    {
        if (!m_escapeRows)
            return;
        QWidget *box = firstEntryBox(window);
        if (!box)
            return;
        const QString before = textOf(box);
        const QString typed = typeInto(box);
        if (typed == before)
            return;
        QPointer<QWidget> guardWindow(window), guardBox(box);
        testing::MessageRecorder questions;
        answerNo(questions);
        // A window whose own key preview takes Escape runs its exit rule; the
        // key reaching the window itself is Qt's default for a dialog, which
        // is no key the window was given.
        EscapeReached reached(window);
        QTest::keyClick(box, Qt::Key_Escape);
        settle(50);
        const bool stayed = guardWindow && guardWindow->isVisible() && guardBox;
        if (!reached.seen && !stayed)
            return; // the window's own leaving key
        if (!stayed || textOf(guardBox) != typed) {
            m_findings << Finding{name, box->objectName(), typed,
                                  stayed ? QStringLiteral("Escape changed what was typed")
                                         : QStringLiteral("Escape dropped what was typed%1")
                                               .arg(questions.count() ? QStringLiteral(" (after answering No)")
                                                                      : QStringLiteral(", without a question"))};
        }
        if (guardBox && stayed)
            setTextOf(guardBox, before); // back as it was for the closing
    }

    // The close box, on a window with typed text: when the window's own way
    // out (its Close, Cancel or Exit) asks before it lets what was typed go,
    // the close box asks the same, and "No" keeps the window and the text.
    // A window without a close box has nothing here to click.
    void closeBoxRow(QWidget *window, const QString &name)
    {
        if (!m_escapeRows)
            return;
        QPointer<QWidget> guardWindow(window), guardFrame(frameOf(window));
        if (!hasCloseBox(guardFrame))
            return;
        QWidget *box = firstEntryBox(window);
        QAbstractButton *leave = exitButton(window);
        if (!box || !leave)
            return;
        const QString before = textOf(box);
        const QString typed = typeInto(box);
        if (typed == before)
            return;
        QPointer<QWidget> guardBox(box);
        testing::MessageRecorder questions;
        answerNo(questions);
        OwnQuestions own(window);
        // The window's own exit rule first; when it lets the window go, or
        // asks nothing, there is no question for the close box to keep.
        if (!testing::click(leave))
            return;
        settle(50);
        if (!guardWindow || !guardWindow->isVisible() || !guardBox || !(questions.count() + own.count)) {
            if (guardBox && guardWindow && guardWindow->isVisible())
                setTextOf(guardBox, before);
            return;
        }
        const QString asked = questions.count() ? questions.last().text : QStringLiteral("of its own window");
        const int askedBefore = questions.count() + own.count;
        if (textOf(guardBox) != typed)
            setTextOf(guardBox, typed);
        guardFrame->close();
        settle(50);
        const bool stayed = guardWindow && guardWindow->isVisible() && guardBox;
        const bool questioned = questions.count() + own.count > askedBefore;
        if (!stayed || textOf(guardBox) != typed) {
            m_findings << Finding{name, box->objectName(), typed,
                                  !stayed ? (questioned ? QStringLiteral("the close box dropped what was typed (after answering No)")
                                                        : QStringLiteral("the close box dropped what was typed, without the question \"%1\"")
                                                              .arg(asked))
                                          : QStringLiteral("the close box changed what was typed")};
        }
        if (stayed)
            setTextOf(guardBox, before);
    }

    // Modal windows opened with exec(): looked at from a timer inside their
    // own loop, then closed without their exit rules.
    struct ModalWatch {
        QTimer timer;
        QSet<QWidget *> handled;
        QString opener;
    };

    void watchModals(ModalWatch &watch)
    {
        watch.timer.setInterval(20);
        connect(&watch.timer, &QTimer::timeout, this, [this, &watch] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal || watch.handled.contains(modal))
                return;
            watch.handled.insert(modal);
            QPointer<QWidget> guard(modal);
            settle();
            const QString name = titleOf(modal, watch.opener + QStringLiteral(" > ") +
                                                    (modal->objectName().isEmpty()
                                                         ? QString::fromLatin1(modal->metaObject()->className())
                                                         : modal->objectName()));
            if (guard && guard->isVisible()) {
                look(modal, name, m_screenWindows.contains(watch.opener));
                if (guard)
                    escapeRow(modal, name);
                if (guard && guard->isVisible())
                    closeBoxRow(modal, name);
            }
            if (guard && guard->isVisible()) {
                if (auto *dialog = qobject_cast<QDialog *>(guard.data()))
                    dialog->QDialog::done(QDialog::Rejected);
                else
                    guard->hide();
            }
        });
        watch.timer.start();
    }

    frmFinal *openDemoChart()
    {
        if (frmFinal *chart = frmFinal::Loaded())
            return chart;
        core::CurrentHospitalNumber = DemoHospitalNumber;
        core::CurrentIDNum = DemoIdNum;
        // As the patient list opens a chart, for the result pages: each is
        // built and loaded when first shown.
        core::ChartReloadFlags &f = core::Reload;
        f.ReloadXrayResults = f.ReloadUltrasoundResults = f.ReloadCTResults = f.ReloadLabResults = true;
        f.ReloadHeartResults = f.ReloadPTResults = f.ReloadNuclearResults = f.ReloadPulmoResults = true;
        f.ReloadNeuroResults = true;
        core::OpenChart(DemoHospitalNumber, DemoIdNum, 0);
        frmFinal *chart = frmFinal::Loaded();
        if (chart) {
            testing::waitFor([chart] { return !chart->Timer1->isActive(); });
            // The work area sizes its new child once the events of the opening have run.
            testing::waitFor([chart] { return chart->width() > 200 && chart->height() > 200; }, 3000);
        }
        settle(100);
        return chart;
    }

    QList<QWidget *> openWindows() const
    {
        QList<QWidget *> out;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->isVisible() && w != m_main)
                out << w;
        for (QMdiSubWindow *sub : m_main->workArea->subWindowList())
            if (sub->isVisible() && sub->widget())
                out << sub->widget();
        return out;
    }

    void closeWindow(QWidget *w)
    {
        QPointer<QWidget> guard(w);
        QWidget *frame = qobject_cast<QMdiSubWindow *>(w->parentWidget()) ? w->parentWidget() : w;
        QPointer<QWidget> frameGuard(frame);
        frame->close();
        settle();
        if (frameGuard && frameGuard->isVisible()) {
            frameGuard->hide();
            frameGuard->deleteLater();
            settle();
        }
    }

    // What the sweep found on windows not mended yet, one finding a line
    // without its measures; the list only shrinks.
    static QSet<QString> unmended()
    {
        QSet<QString> out;
        QFile file(QStringLiteral(NURSE_SOURCE_DIR "/tests/sweep/unmended.txt"));
        if (file.open(QIODevice::ReadOnly | QIODevice::Text))
            for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n')))
                if (!line.trimmed().isEmpty() && !line.startsWith(QLatin1Char('#')))
                    out.insert(line.trimmed());
        return out;
    }

    void report(const QString &what)
    {
        static const QSet<QString> known = unmended();
        QStringList lines;
        for (const Finding &f : std::as_const(m_findings)) {
            if (known.contains(f.key()))
                qInfo("still to mend: %s", qPrintable(f.line()));
            else
                lines << f.line();
        }
        lines.removeDuplicates();
        for (const QString &note : std::as_const(m_notes))
            qInfo("note: %s", qPrintable(note));
        for (const QString &line : std::as_const(lines))
            qWarning("%s", qPrintable(line));
        m_findings.clear();
        m_notes.clear();
        if (!lines.isEmpty())
            QFAIL(qPrintable(QStringLiteral("%1: %2 failures (listed above)").arg(what).arg(lines.size())));
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestDatabase::setUp();
        const QString failed = testing::LoadDemo();
        QVERIFY2(failed.isEmpty(), qPrintable(failed));
        ui::UseStationFont();
        ui::FitCaptionsOnShow(qApp);
        mainwindow::InstanceLock::SetPath(m_dir.filePath(QStringLiteral("run.lock")));
        app::RegisterAllWindows();
        reports::SetPrinterSetup([this](QPrinter &printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(m_dir.filePath(QStringLiteral("print.pdf")));
        });
        testing::whenModal<components::frmSignOn>([](components::frmSignOn *d) {
            d->txtUserID->setText(QStringLiteral("tnurse"));
            d->txtPassword->setText(QStringLiteral("tnurse"));
            testing::click(d->cmdOK);
        });
        m_main = new mainwindow::mdiOrMenu;
        QVERIFY(m_main->Form_Load());
        core::ShowMaximized(m_main);
        // The main window's start (its splash, then the patient list) runs a
        // second after it shows; a window opened before it would lose the work
        // area to the patient list, as a nurse's never does.
        QVERIFY(testing::waitFor([] { return frmSearch::Instance() != nullptr; }, 15000));
        settle(200);
    }

    void cleanupTestCase()
    {
        if (frmFinal *chart = frmFinal::Loaded())
            chart->Unload();
        settle();
        delete m_main;
        m_main = nullptr;
        settle();
    }

    void chartTabs()
    {
        frmFinal *chart = openDemoChart();
        QVERIFY(chart);
        look(chart, QStringLiteral("frmFinal"), true);
        escapeRow(chart, QStringLiteral("frmFinal"));
        report(QStringLiteral("the chart"));
    }

    void mainWindowAndPatientList()
    {
        look(m_main, QStringLiteral("mdiOrMenu"), false);
        shoot(m_main, QStringLiteral("main-window"));
        // What the main window opens by itself (the patient list).
        for (QMdiSubWindow *sub : m_main->workArea->subWindowList())
            if (sub->isVisible() && sub->widget())
                look(sub->widget(), sub->widget()->objectName(), true);
        report(QStringLiteral("the main window"));
    }

    // Opens one window through its opener and looks at whatever it shows.
    void sweepOpener(const QString &name, const std::function<void()> &open)
    {
        // What the patient list leaves for the windows it opens.
        if (!openDemoChart())
            m_notes << name + QStringLiteral(": the demo chart could not be opened first");
        core::CurrentHospitalNumber = DemoHospitalNumber;
        core::CurrentIDNum = DemoIdNum;
        // What the pharmacy and supplies menu hands the return window: the chart's admission.
        core::ReturnPatientID = DemoIdNum;
        core::ReturnOrAdjustment = 1;
        const QList<QWidget *> before = openWindows();
        testing::MessageRecorder messages;
        ModalWatch watch;
        watch.opener = name;
        watchModals(watch);
        try {
            open();
        } catch (const std::exception &e) {
            m_notes << name + QStringLiteral(": could not open: ") + QString::fromLocal8Bit(e.what());
        } catch (...) {
            m_notes << name + QStringLiteral(": could not open");
        }
        settle(100);
        watch.timer.stop();
        int opened = int(watch.handled.size());
        for (QWidget *w : openWindows()) {
            if (before.contains(w))
                continue;
            ++opened;
            QPointer<QWidget> guard(w);
            const QString shown = titleOf(w, name);
            ModalWatch inner;
            inner.opener = name;
            watchModals(inner);
            look(w, shown, m_screenWindows.contains(name));
            if (guard)
                escapeRow(w, shown);
            if (guard && guard->isVisible())
                closeBoxRow(w, shown);
            inner.timer.stop();
            if (guard)
                closeWindow(w);
        }
        if (!opened)
            m_notes << name + QStringLiteral(": opened no window of its own") +
                           (messages.count() ? QStringLiteral(" (said \"%1\")").arg(messages.last().text) : QString());
    }

    void registeredWindows()
    {
        QVERIFY(openDemoChart());
        const QStringList names = core::RegisteredWindows();
        QVERIFY(!names.isEmpty());
        for (const QString &name : names)
            sweepOpener(name, [name] { core::OpenWindow(name); });
        // The discharge sheets as the chart's button opens them, for its patient.
        for (const QString &name : {QStringLiteral("frmDCRInstructionMedicationSheet"),
                                    QStringLiteral("frmDCRInstructionMedicationSheetNew")}) {
            sweepOpener(name + QStringLiteral("-patient-mode"), [name] {
                core::DCRSheetFromChart = true;
                core::DCRSheetIDNo = DemoIdNum;
                core::OpenWindow(name);
                core::DCRSheetFromChart = false;
            });
        }
        // The windows the chart opens with what its header holds.
        for (const QString &name : core::RegisteredHandOffWindows()) {
            sweepOpener(name, [name] {
                if (frmFinal *chart = frmFinal::Loaded())
                    core::OpenHandOffWindow(name, chart::HeaderHandOff(*chart, name, chart::data::ReadChargingCodes()));
            });
        }
        report(QStringLiteral("the registered windows"));
    }

    // The audit itself, on a frame built wrong on purpose: a caption too
    // wide for its button, a check box outside its frame, two boxes over
    // each other. The fit mends the caption only.
    void auditSeesWhatIsWrong()
    {
        QWidget window;
        window.setObjectName(QStringLiteral("frmSelfTest"));
        window.resize(300, 200);
        auto *frame = new QGroupBox(&window);
        frame->setObjectName(QStringLiteral("fraTest"));
        frame->setGeometry(10, 10, 200, 100);
        auto *button = new QPushButton(QStringLiteral("Medicines Administered"), frame);
        button->setObjectName(QStringLiteral("cmdCut"));
        button->setGeometry(10, 20, 40, 24);
        auto *outside = new QCheckBox(QStringLiteral("X"), frame);
        outside->setObjectName(QStringLiteral("chkOutside"));
        outside->setGeometry(180, 70, 60, 20);
        auto *a = new QLineEdit(frame);
        a->setObjectName(QStringLiteral("txtA"));
        a->setGeometry(10, 50, 60, 20);
        auto *b = new QLineEdit(frame);
        b->setObjectName(QStringLiteral("txtB"));
        b->setGeometry(60, 50, 60, 20);
        window.show();
        settle();
        // As built wrong: the fit on showing mended the caption; undo that.
        frame->setGeometry(10, 10, 200, 100);
        button->setGeometry(10, 20, 40, 24);
        outside->setGeometry(180, 70, 60, 20);

        auto lines = [&] {
            QStringList out;
            for (const Finding &f : sweep::Audit(&window, QStringLiteral("frmSelfTest")))
                out << f.control + QLatin1Char(' ') + f.what.section(QLatin1Char(' '), 0, 1);
            return out;
        };
        const QStringList before = lines();
        QVERIFY2(before.contains(QStringLiteral("cmdCut cut")), qPrintable(before.join(QLatin1Char('\n'))));
        QVERIFY2(before.contains(QStringLiteral("chkOutside outside its")), qPrintable(before.join(QLatin1Char('\n'))));
        QVERIFY2(before.contains(QStringLiteral("txtA overlaps txtB")), qPrintable(before.join(QLatin1Char('\n'))));

        ui::FitCaptions(&window);
        const QStringList after = lines();
        QVERIFY2(!after.contains(QStringLiteral("cmdCut cut")), qPrintable(after.join(QLatin1Char('\n'))));
        QCOMPARE(button->text(), QStringLiteral("Medicines Administered"));
        QVERIFY(button->width() > 40);
        QVERIFY(after.contains(QStringLiteral("chkOutside outside its")));
        // The button grew into the frame's free room: the boxes below it stay where they were.
        QCOMPARE(a->geometry(), QRect(10, 50, 60, 20));
    }

    // The close-box row: a close box that lets typed text go without the
    // question its window's Close asks is found; one that asks is not.
    void closeBoxRowSeesADroppedEntry()
    {
        for (const bool asks : {false, true}) {
            AskingDialog dialog(asks);
            dialog.show();
            settle();
            closeBoxRow(&dialog, QStringLiteral("frmAsking"));
            QStringList found;
            for (const Finding &f : std::as_const(m_findings))
                found << f.key();
            m_findings.clear();
            if (asks)
                QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
            else
                QCOMPARE(found, QStringList{QStringLiteral(
                                    "frmAsking / txtRemarks / \"12\" / the close box dropped what was typed, without "
                                    "the question \"Are you sure?\"")});
        }
    }

    // What lies over another on purpose and what does not: a title on its
    // band and the entry editor's box over its own grid are no collision; a
    // picture laid over a box, or the editor's box over another grid, is.
    void auditTellsLayersFromCollisions()
    {
        QWidget window;
        window.setObjectName(QStringLiteral("frmSelfTest"));
        window.resize(400, 300);
        auto *band = new QFrame(&window);
        band->setObjectName(QStringLiteral("Shape1"));
        band->setAutoFillBackground(true);
        band->setGeometry(0, 0, 400, 30);
        auto *title = new QLabel(QStringLiteral("Title"), &window);
        title->setObjectName(QStringLiteral("lblTitle"));
        title->setGeometry(10, 5, 100, 20);
        auto *box = new QLineEdit(&window);
        box->setObjectName(QStringLiteral("txtUnder"));
        box->setGeometry(10, 40, 100, 20);
        auto *picture = new QLabel(&window);
        picture->setObjectName(QStringLiteral("imgOver"));
        QPixmap pm(120, 30);
        pm.fill(Qt::blue);
        picture->setPixmap(pm);
        picture->setGeometry(5, 35, 120, 30);
        auto *grid = new ui::FlexGrid(&window);
        grid->setObjectName(QStringLiteral("mshflexEntry"));
        grid->setGeometry(10, 80, 300, 100);
        auto *editor = new ui::GridEntryEditor(grid, nullptr, ui::EntryPolicy{});
        editor->txtEntry->setGeometry(40, 100, 60, 18);
        editor->txtEntry->show();
        editor->txtEntry->raise();
        auto *other = new ui::FlexGrid(&window);
        other->setObjectName(QStringLiteral("mshflexOther"));
        other->setGeometry(10, 190, 300, 100);
        window.show();
        settle();

        auto lines = [&] {
            QStringList out;
            for (const Finding &f : sweep::Audit(&window, QStringLiteral("frmSelfTest")))
                if (f.what.startsWith(QLatin1String("overlaps")))
                    out << f.control + QLatin1Char(' ') + f.what;
            return out;
        };
        QStringList found = lines();
        QVERIFY2(!found.contains(QStringLiteral("Shape1 overlaps lblTitle")), qPrintable(found.join(QLatin1Char('\n'))));
        QVERIFY2(found.contains(QStringLiteral("txtUnder overlaps imgOver")), qPrintable(found.join(QLatin1Char('\n'))));
        QVERIFY2(!found.join(QLatin1Char('\n')).contains(QLatin1String("txtEntry")), qPrintable(found.join(QLatin1Char('\n'))));

        // The band laid over its title hides it: a collision again.
        band->raise();
        // The editor's box over the other grid.
        editor->txtEntry->setGeometry(40, 210, 60, 18);
        found = lines();
        QVERIFY2(found.contains(QStringLiteral("lblTitle overlaps Shape1")), qPrintable(found.join(QLatin1Char('\n'))));
        QVERIFY2(found.join(QLatin1Char('\n')).contains(QLatin1String("txtEntry")), qPrintable(found.join(QLatin1Char('\n'))));
    }
};

int main(int argc, char *argv[])
{
    // One screen of 1280 x 1024 at 96 dpi, unless the run has a display of its own.
    QTemporaryDir config;
    if (qEnvironmentVariableIsSet("NURSE_SCREENS_DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    else
        testing::UseStationScreen(config);
    QApplication app(argc, argv);
    tst_Sweep test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_sweep.moc"
