/*
 * Asks for a single date and returns it in the two globals that the range dialog also uses, with
 * both ends set to the same day. The format and the starting date are chosen in showEvent, not in
 * the constructor, so setMode has to be set before the dialog is shown; Ask does this. OK stores
 * the date, while Cancel and Escape leave both globals empty.
 */
#include "mainwindow/frmReportDate.h"

#include "core/FormRegistry.h"
#include "core/Globals.h"
#include "core/Twips.h"
#include "core/modGlobals.h"
#include "mainwindow/StationReports.h"
#include "ui/KeyPreview.h"

#include <QDateEdit>
#include <QLabel>
#include <QPushButton>

using core::PxRect;

frmReportDate::frmReportDate(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmReportDate"));
    core::RegisterForm(this);
    setModal(true);
    setWindowTitle(QStringLiteral("Report Date"));
    setFixedSize(core::PxSize(3600, 1800));

    auto *label = new QLabel(QStringLiteral("Report Date"), this);
    label->setObjectName(QStringLiteral("lblReportDate"));
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSize(12);
    arial.setBold(true);
    label->setFont(arial);
    label->setGeometry(PxRect(240, 180, 3120, 375));
    dtpDate = new QDateEdit(this);
    dtpDate->setObjectName(QStringLiteral("dtpDate"));
    dtpDate->setCalendarPopup(true);
    dtpDate->setGeometry(PxRect(240, 600, 3120, 375));
    const QString captions[2] = {QStringLiteral("OK"), QStringLiteral("Cancel")};
    for (int i = 0; i < 2; ++i) {
        cmdOption[i] = new QPushButton(captions[i], this);
        cmdOption[i]->setObjectName(QStringLiteral("cmdOption(%1)").arg(i));
        cmdOption[i]->setGeometry(PxRect(840 + i * 1320, 1140, 1200, 420));
    }
    cmdOption[0]->setDefault(true);
    connect(cmdOption[0], &QPushButton::clicked, this, [this] {
        // The picker keeps the whole date, also when it shows only month and year.
        const QString picked = StationReports::DialogDateText(dtpDate->date());
        // In mode 1 on 15 March 2024, stepping the month down once stores 15 February 2024 at both
        // ends: the day comes along although the picker does not show it.
        core::ReportDateFrom = picked;
        core::ReportDateTo = picked;
        accept();
    });
    connect(cmdOption[1], &QPushButton::clicked, this, [this] {
        core::ReportDateFrom.clear();
        core::ReportDateTo.clear();
        reject();
    });
    auto *keys = new ui::KeyPreview(this);
    keys->onEscape([this] { cmdOption[1]->click(); });
    core::ReportDateFrom.clear();
    core::ReportDateTo.clear();
}

void frmReportDate::showEvent(QShowEvent *event)
{
    // Cleared again here, so a dialog object shown a second time does not start with its earlier
    // answer.
    core::ReportDateFrom.clear();
    core::ReportDateTo.clear();
    try {
        modGlobals::GetServerDate();
    } catch (...) {
        // The date last read stays; the nurse is told why today may be off.
        modGlobals::ShowErrorMessage();
    }
    // The mode changes only what the picker displays. A value outside 1 to 3 shows the full date.
    switch (setMode) {
    case 1: dtpDate->setDisplayFormat(QStringLiteral("MM/yyyy")); break;
    case 2: dtpDate->setDisplayFormat(QStringLiteral("yyyy")); break;
    case 3: dtpDate->setDisplayFormat(QStringLiteral("yyyy-MM")); break;
    default: dtpDate->setDisplayFormat(QStringLiteral("MM/dd/yyyy")); break;
    }
    // Set after the server date was read, so the picker starts on the new reading when there is
    // one.
    dtpDate->setDate(core::ServerDate.date());
    QDialog::showEvent(event);
}

bool frmReportDate::Ask(int mode)
{
    frmReportDate dialog;
    // Must come before exec, which shows the dialog and so runs showEvent.
    setMode = mode;
    dialog.exec();
    return !(core::ReportDateFrom.isEmpty() && core::ReportDateTo.isEmpty());
}
