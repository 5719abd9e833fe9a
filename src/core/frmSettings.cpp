/*
 * Builds a modal dialog with two check boxes, fills them from the nursing settings table and saves
 * them through a database function. The constructor creates the controls, connects the buttons and
 * ends with Form_Load, so the boxes hold their state before the window is shown. Saving and
 * closing both end in unload, which finishes the dialog and schedules its deletion, so an instance
 * must be created with new. A callback shared by the whole file carries the newborn entry value
 * onward after a successful save.
 */
#include "core/frmSettings.h"

#include "core/Database.h"
#include "core/FormRegistry.h"
#include "core/Twips.h"
#include "core/MsgBox.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace core {

namespace {

// Empty until SetNewBornEntrySwitch is called. Calling an empty std::function throws, so
// cmdSave_Click tests it first.
NewBornEntrySwitch g_newBornEntrySwitch;

const QString kNothingSaved = QStringLiteral(
    "Program Settings were not saved: there is no nursing station settings record to update.");
const QString kNoRight = QStringLiteral("Sorry, you don't have access right for DRAV Program Settings.");

} // namespace

// Holds one callback at a time: a second call replaces the first, and an empty function takes it
// away. It runs later, inside cmdSave_Click, so whatever it captures must still exist then.
void SetNewBornEntrySwitch(NewBornEntrySwitch apply)
{
    g_newBornEntrySwitch = std::move(apply);
}

frmSettings::frmSettings(QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmSettings"));
    setWindowTitle(QStringLiteral("Program Settings"));
    setFixedSize(core::Px(9540), core::Px(2565));
    setModal(true);
    RegisterForm(this);

    const QColor darkBlue(0, 0, 192);

    Frame1 = new QGroupBox(QStringLiteral("Function System Settings"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    // A group box does not fill its background by itself; without this the white Window colour set
    // below would not show.
    Frame1->setAutoFillBackground(true);
    {
        QPalette p = Frame1->palette();
        p.setColor(QPalette::Window, Qt::white);
        p.setColor(QPalette::WindowText, darkBlue);
        Frame1->setPalette(p);
        QFont f(QStringLiteral("Tahoma"), 9);
        f.setBold(true);
        Frame1->setFont(f);
    }

    // Frame1 becomes the parent and owner of each box, so it has to exist before the first call.
    auto makeCheck = [&](const QString &name, const QString &caption) {
        auto *c = new QCheckBox(caption, Frame1);
        c->setObjectName(name);
        c->setFont(QFont(QStringLiteral("Verdana"), 9));
        c->setAutoFillBackground(true);
        QPalette p = c->palette();
        p.setColor(QPalette::Window, Qt::white);
        p.setColor(QPalette::WindowText, darkBlue);
        c->setPalette(p);
        return c;
    };
    chkNewBornEntry = makeCheck(QStringLiteral("chkNewBornEntry"), QStringLiteral("New Born Entry"));
    chkBdayServerDateTime =
        makeCheck(QStringLiteral("chkBdayServerDateTime"), QStringLiteral("Birthday (Server Date/Time)"));

    auto *frameLayout = new QHBoxLayout(Frame1);
    frameLayout->addWidget(chkNewBornEntry);
    frameLayout->addWidget(chkBdayServerDateTime);

    auto makeButton = [&](const QString &name, const QString &caption) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(name);
        QFont f(QStringLiteral("Verdana"));
        f.setPointSizeF(9.75);
        b->setFont(f);
        // Push buttons in a QDialog are auto-default, so Enter pressed on a check box would click
        // one of them. With this off, saving or closing takes a click, Space or the Alt shortcut.
        b->setAutoDefault(false);
        return b;
    };
    cmdSave = makeButton(QStringLiteral("cmdSave"), QStringLiteral("&Save"));
    cmdClose = makeButton(QStringLiteral("cmdClose"), QStringLiteral("&Close"));
    connect(cmdSave, &QPushButton::clicked, this, &frmSettings::cmdSave_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmSettings::cmdClose_Click);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdClose);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Frame1);
    layout->addLayout(buttons);

    // Has to come last, because Form_Load writes to both check boxes.
    Form_Load();
}

void frmSettings::Form_Load()
{
    // Each step on its own: whatever cannot be read leaves its box unchecked.
    chkNewBornEntry->setChecked(false);
    chkBdayServerDateTime->setChecked(false);
    Recordset rs;
    try {
        // The row with the lowest nursingsettingsid speaks for the whole table, which fits a save
        // that writes the same values into every row.
        rs = Db().Open(QStringLiteral(
            "SELECT * FROM station.tbnursing_settings ORDER BY nursingsettingsid LIMIT 1"));
    } catch (...) {
        return;
    }
    if (rs.EOF_())
        return;
    // Null counts as off. Errors are caught for each box separately, so a column that cannot be
    // read does not keep the other box from loading.
    auto show = [&rs](QCheckBox *box, const char *column) {
        try {
            const Field f = rs.Fields(QString::fromLatin1(column));
            box->setChecked(!f.isNull() && f.toBool());
        } catch (...) {
            box->setChecked(false);
        }
    };
    show(chkNewBornEntry, "isAllowNewBornEntry");
    show(chkBdayServerDateTime, "isBdayServerDateTime");
}

// Ends in one of three ways: a database error, no row changed, or success. Each shows its own
// message and then unloads, so the dialog never stays open for a second try. Only success reaches
// the callback.
void frmSettings::cmdSave_Click()
{
    const bool newBornEntry = chkNewBornEntry->isChecked();
    const bool bdayServerDateTime = chkBdayServerDateTime->isChecked();
    bool saved = false;
    try {
        // Users cannot write the settings table: the database takes the change
        // only from an employee with right 28 who signed in on the spot at
        // this workstation, and writes both switches into every row at once.
        const Recordset changed = Db().Open(QStringLiteral("SELECT station.spnurse_save_programsettings(?, ?) AS n"),
                                            {newBornEntry, bdayServerDateTime});
        // The function answers a number in n: 2 counts as saved, while 0 or an empty result leads
        // to the kNothingSaved message.
        saved = !changed.EOF_() && changed.Fields(QStringLiteral("n")).toIntOr(0) > 0;
    } catch (const DbError &e) {
        // 42501 is PostgreSQL's code for insufficient privilege, so a refusal gets a plain notice
        // and other database errors show their own description.
        if (e.sqlState() == QLatin1String("42501"))
            MsgBox(kNoRight, vbInformation, QStringLiteral("Notification"));
        else
            MsgBox(e.description(), vbCritical, QStringLiteral("Notification."));
        unload();
        return;
    } catch (const std::exception &e) {
        MsgBox(QString::fromUtf8(e.what()), vbCritical, QStringLiteral("Notification."));
        unload();
        return;
    }
    if (!saved) {
        // No row to update: say so rather than report a success, and leave
        // the main window as the database still describes it.
        MsgBox(kNothingSaved, vbExclamation, QStringLiteral("Notification."));
        unload();
        return;
    }

    MsgBox(QStringLiteral("Program Settings successfully updated."), vbInformation, QStringLiteral("SUCCESSFUL."));
    // Called only after the database has confirmed the change, and given only the newborn entry
    // value; the birthday switch is not passed on.
    if (g_newBornEntrySwitch)
        g_newBornEntrySwitch(newBornEntry);
    unload();
}

// Leaves without asking and without writing, so changed boxes are dropped.
void frmSettings::cmdClose_Click()
{
    unload();
}

// Calls done directly because reject is overridden to do nothing. The result is Accepted after
// Save and after Close alike, so it cannot tell a caller whether anything was saved. deleteLater
// waits for the event loop, which lets the button slot that called this finish on a live object.
void frmSettings::unload()
{
    QDialog::done(QDialog::Accepted);
    deleteLater();
}

} // namespace core
