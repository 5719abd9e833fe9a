#pragma once
// What the report and print-out tests share: the viewers a command left open,
// the text of a report as printed to PDF, and the signed-on test nurse.

#include "core/SessionUserInfo.h"
#include "support/NurseActions.h"
#include "reports/ReportOutput.h"
#include "components/clsListDrugs.h"
#include "mainwindow/frmLocation.h"
#include "mainwindow/frmReport.h"
#include "mainwindow/frmReportDate.h"
#include "reports/ReportView.h"
#include "reports/frmReportMedicationsheet.h"
#include "reports/frmReportViewer.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFileDialog>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QProcess>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

namespace reportcommands {

inline QList<frmReportViewer *> openViewers()
{
    QList<frmReportViewer *> out;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *v = qobject_cast<frmReportViewer *>(w); v && v->isVisible())
            out << v;
    return out;
}

inline void closeViewers()
{
    for (frmReportViewer *v : openViewers())
        v->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The values a report was opened with, Null for a field without a value.
inline QVariantList valuesOf(const reports::Report &report)
{
    QVariantList out;
    for (const auto &v : report.parameterValues().values)
        out << (v ? *v : QVariant());
    return out;
}

// Compares the values a report was opened with to the values handed over:
// a date field against the dialog's text for it ("mm/dd/yyyy"), anything
// else as text.
inline void compareOpenedValues(const QVariantList &got, const QVariantList &expected)
{
    QCOMPARE(got.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        if (expected[i].typeId() == QMetaType::QString && got[i].typeId() == QMetaType::QDate)
            QCOMPARE(got[i].toDate().toString(QStringLiteral("MM/dd/yyyy")), expected[i].toString());
        else
            QCOMPARE(got[i].toString(), expected[i].toString());
    }
}

// Prints the report to a PDF file and reads its text back.
inline QString pdfTextOf(reports::Report &report, const QString &folder, const QString &name)
{
    const QString path = folder + QLatin1Char('/') + name + QStringLiteral(".pdf");
    reports::ExportPdf(report.document(), path);
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The one viewer a command left open shows the template with these values,
// caption and group tree, and its PDF holds every printed text.
inline void checkShownReport(const QString &file, const QVariantList &values, const QString &caption, bool groupTree,
                             const QStringList &printed, const QString &folder, const QString &pdfName)
{
    const QList<frmReportViewer *> viewers = openViewers();
    QCOMPARE(viewers.size(), 1);
    frmReportViewer *v = viewers.first();
    QCOMPARE(v->windowTitle(), caption);
    QCOMPARE(v->ShowGroupTree, groupTree);
    QCOMPARE(v->report()->fileName(), file);
    compareOpenedValues(valuesOf(*v->report()), values);
    const QString text = pdfTextOf(*v->report(), folder, pdfName);
    for (const QString &expected : printed)
        QVERIFY2(text.contains(expected), qPrintable(expected + QStringLiteral(" missing from:\n") + text));
}

// The test nurse N01 signed on, holding the given rights ("|18|21").
inline void signOnWithRights(const QString &rights)
{
    core::SetSessionUserSource([] { return core::SessionUserInfo{QStringLiteral("N01"), QStringLiteral("DRAV")}; });
    testing::TestDatabase::admin().Execute(QStringLiteral("DELETE FROM station.tbnurseuserrights WHERE employeeid = 'N01'"));
    testing::TestDatabase::admin().Execute(
        QStringLiteral("INSERT INTO station.tbnurseuserrights (employeeid, employeerights) VALUES ('N01', ?)"), {rights});
}

// Answers the dialogs a command shows, one after the other, while it lives:
// the range dialog with From and To (or Close), the single-date dialog with OK
// (or Cancel), the location and drug pick lists by text (empty: cancel), the
// save dialog with a file (empty: cancel); the modal viewer is read and closed.
class DialogAnswerer {
public:
    QDate from, to;
    bool cancelDates = false;
    QString location;
    QString drugSearch;
    QString saveAs;
    QStringList shown;  // objectNames of the dialogs, in order
    std::shared_ptr<reports::Report> modalReport;
    QString modalCaption;

    DialogAnswerer()
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { poll(); });
        m_timer.start();
    }

private:
    void poll()
    {
        QWidget *w = QApplication::activeModalWidget();
        if (!w || w == m_last)
            return;
        m_last = w;
        shown << w->objectName();
        if (auto *d = qobject_cast<frmReport *>(w)) {
            d->dtpFrom->setDate(from);
            d->dtpTo->setDate(to);
            d->cmdOption[cancelDates ? 1 : 0]->click();
        } else if (auto *d = qobject_cast<frmReportDate *>(w)) {
            d->cmdOption[cancelDates ? 1 : 0]->click();
        } else if (auto *d = qobject_cast<frmLocation *>(w)) {
            if (location.isEmpty()) {
                d->cmdCommand[0]->click();
            } else {
                d->cboLocation->setCurrentIndex(d->cboLocation->findText(location));
                d->cmdCommand[1]->click();
            }
        } else if (auto *d = qobject_cast<components::frmListDrugs *>(w)) {
            if (drugSearch.isEmpty()) {
                d->cmdCancel->click();
            } else {
                testing::type(d->txtSearch, drugSearch);
                d->cmdSelect->click();
            }
        } else if (auto *d = qobject_cast<QFileDialog *>(w)) {
            if (saveAs.isEmpty()) {
                d->reject();
            } else {
                d->selectFile(saveAs);
                static_cast<QDialog *>(d)->accept();
            }
        } else if (auto *d = qobject_cast<frmReportMedicationsheet *>(w)) {
            modalReport = d->CRViewer1->reportSource();
            modalCaption = d->windowTitle();
            d->reject();
        }
    }

    QTimer m_timer;
    QPointer<QWidget> m_last;
};

} // namespace reportcommands
