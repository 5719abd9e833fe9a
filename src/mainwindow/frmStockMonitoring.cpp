/*
 * Asks which of two revenues to report on and opens the stock report for it. The constructor
 * builds the controls, and view() turns the chosen radio button into the report's parameter. The
 * dialog closes with accept() only after the report calls have returned; Close and Escape end it
 * with reject().
 */
#include "mainwindow/frmStockMonitoring.h"

#include "core/FormRegistry.h"
#include "core/MsgBox.h"
#include "core/Twips.h"
#include "core/modGlobals.h"
#include "mainwindow/StationReports.h"
#include "reports/modReports.h"
#include "ui/KeyPreview.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

using core::PxRect;

frmStockMonitoring::frmStockMonitoring(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmStockMonitoring"));
    core::RegisterForm(this);
    setModal(true);
    setWindowTitle(QStringLiteral("Stock Monitoring"));
    setFixedSize(core::PxSize(4215, 2580));

    auto *heading = new QLabel(QStringLiteral("Revenue Selection"), this);
    heading->setObjectName(QStringLiteral("lblHeading"));
    QFont verdana(QStringLiteral("Verdana"));
    verdana.setPointSize(12);
    verdana.setBold(true);
    heading->setFont(verdana);
    heading->setGeometry(PxRect(240, 120, 3735, 420));
    // The order is tied to view(), which reads index 0 as medicines and index 1 as supplies.
    const QString options[2] = {QStringLiteral("DRAV Medicines"), QStringLiteral("DRAV Supplies")};
    for (int i = 0; i < 2; ++i) {
        // Radio buttons with the same parent exclude each other, so at most one is checked. None
        // is checked at the start.
        optLocations[i] = new QRadioButton(options[i], this);
        optLocations[i]->setObjectName(QStringLiteral("optLocations(%1)").arg(i));
        optLocations[i]->setGeometry(PxRect(480, 660 + i * 420, 3255, 345));
    }
    const QString buttons[2] = {QStringLiteral("View"), QStringLiteral("Close")};
    for (int i = 0; i < 2; ++i) {
        cmdBtn[i] = new QPushButton(buttons[i], this);
        cmdBtn[i]->setObjectName(QStringLiteral("cmdBtn(%1)").arg(i));
        cmdBtn[i]->setGeometry(PxRect(1380 + i * 1320, 1740, 1215, 435));
    }
    connect(cmdBtn[0], &QPushButton::clicked, this, &frmStockMonitoring::view);
    connect(cmdBtn[1], &QPushButton::clicked, this, &QDialog::reject);
    auto *keys = new ui::KeyPreview(this);
    keys->onEscape([this] { reject(); });
}

void frmStockMonitoring::view()
{
    QString revenue;
    // The choice becomes the code the report is given: "FM" for the first button, "FF" for the
    // second. With neither checked the text stays empty, and the user is asked to choose while the
    // dialog stays open.
    if (optLocations[0]->isChecked())
        revenue = QStringLiteral("FM");
    else if (optLocations[1]->isChecked())
        revenue = QStringLiteral("FF");
    if (revenue.isEmpty()) {
        core::MsgBox(QStringLiteral("Please select revenue to view stock monitoring."), core::vbInformation,
                     QStringLiteral("Notification"));
        return;
    }
    try {
        // The report is opened with the revenue code as its single parameter; the station is not
        // passed from here.
        modGlobals::OpenReport(StationReports::ReportPath(QStringLiteral("StockMonitoring.RPT")), {revenue});
        modGlobals::ShowReport(false, QStringLiteral("Stocks Monitoring"), false, true);
    } catch (...) {
        modGlobals::ShowErrorMessage();
        // Leaving before accept() keeps the dialog open after an error, so the user can try again
        // or choose the other revenue.
        return;
    }
    accept();
}
