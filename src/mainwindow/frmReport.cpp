/*
 * Asks for a range of dates and leaves it as text in two globals, which stay empty when no range
 * was chosen. The constructor clears them and puts both pickers on the server date. From there
 * view checks the order, stores both ends and accepts, while Close and Escape clear the globals
 * and reject. Ask wraps this in one modal call and judges by the globals, not by the result of
 * exec.
 */
#include "mainwindow/frmReport.h"

#include "core/FormRegistry.h"
#include "core/Globals.h"
#include "core/MsgBox.h"
#include "core/Twips.h"
#include "mainwindow/StationReports.h"
#include "ui/KeyPreview.h"

#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

using core::PxRect;

frmReport::frmReport(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmReport"));
    core::RegisterForm(this);
    setModal(true);
    setWindowTitle(QStringLiteral("ENTER Report Date"));
    setFixedSize(core::PxSize(3945, 2205));

    fraFrom = new QGroupBox(this);
    fraFrom->setObjectName(QStringLiteral("fraFrom"));
    fraFrom->setGeometry(PxRect(120, 60, 3705, 1335));
    auto *lblFrom = new QLabel(QStringLiteral("FROM"), fraFrom);
    lblFrom->setGeometry(PxRect(180, 300, 900, 315));
    auto *lblTo = new QLabel(QStringLiteral("TO"), fraFrom);
    lblTo->setGeometry(PxRect(180, 780, 900, 315));
    for (QLabel *l : {lblFrom, lblTo}) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    // Places the pickers inside fraFrom, so the frame must exist before the first call and the
    // positions count from its corner.
    auto picker = [this](const QString &name, int top) {
        auto *d = new QDateEdit(fraFrom);
        d->setObjectName(name);
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
        d->setGeometry(PxRect(1140, top, 2340, 345));
        return d;
    };
    dtpFrom = picker(QStringLiteral("dtpFrom"), 285);
    dtpTo = picker(QStringLiteral("dtpTo"), 765);

    const QString captions[2] = {QStringLiteral("&View"), QStringLiteral("&Close")};
    for (int i = 0; i < 2; ++i) {
        cmdOption[i] = new QPushButton(captions[i], this);
        cmdOption[i]->setObjectName(QStringLiteral("cmdOption(%1)").arg(i));
        // A step of 1260 against a width of 1215 leaves a gap of 45: View starts at 1320 and Close
        // at 2580.
        cmdOption[i]->setGeometry(PxRect(1320 + i * 1260, 1500, 1215, 495));
    }
    cmdOption[0]->setDefault(true);
    connect(cmdOption[0], &QPushButton::clicked, this, &frmReport::view);
    connect(cmdOption[1], &QPushButton::clicked, this, [this] {
        core::ReportDateFrom.clear();
        core::ReportDateTo.clear();
        reject();
    });
    auto *keys = new ui::KeyPreview(this);
    // Escape clicks Close, so the globals are cleared on that way out as well.
    keys->onEscape([this] { cmdOption[1]->click(); });

    // The dialog works on the server date as last read; no later day can be picked.
    core::ReportDateFrom.clear();
    core::ReportDateTo.clear();
    const QDate today = core::ServerDate.date();
    for (QDateEdit *d : {dtpFrom, dtpTo}) {
        // A date edit pulls later dates back to its maximum, so neither end can pass this day.
        // Both start on it, which makes View without changes a one-day range.
        d->setMaximumDate(today);
        d->setDate(today);
    }
}

bool frmReport::Ask(const QString &caption)
{
    frmReport dialog;
    dialog.setWindowTitle(caption);
    dialog.exec();
    return !(core::ReportDateFrom.isEmpty() && core::ReportDateTo.isEmpty());
}

// Clears the globals first, so a refused range leaves them empty while the dialog stays open for
// correction. Equal dates pass the check and mean a single day.
void frmReport::view()
{
    core::ReportDateFrom.clear();
    core::ReportDateTo.clear();
    if (dtpFrom->date() > dtpTo->date()) {
        core::MsgBox(QStringLiteral("Invalid dates."), core::vbInformation, QStringLiteral("Notification"));
        return;
    }
    core::ReportDateFrom = StationReports::DialogDateText(dtpFrom->date());
    core::ReportDateTo = StationReports::DialogDateText(dtpTo->date());
    accept();
}
