/*
 * Shows the laboratory results of one charge slip in a grid and prints them through a report,
 * either from the window or without it. Show_Results decides which: it prints at once in view mode
 * 1, and otherwise runs the window modally. The window loads its rows in the constructor, so a
 * database error reaches the caller of Show_Results before anything is shown. Grid and report
 * select by the same three trimmed keys: admission, charge slip and request number.
 */
#include "components/frmLabResultViewer.h"

#include "components/Labresultviewer.h"
#include "core/Globals.h"
#include "core/Trim.h"
#include "core/Twips.h"
#include "core/modGlobals.h"
#include "reports/modReports.h"
#include "ui/FieldText.h"
#include "ui/FlexGrid.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

namespace components {

namespace {

// The result column, shown whole in the box under the list.
constexpr int kResultCol = 2;

} // namespace

frmLabResultViewer::frmLabResultViewer(const Labresultviewer &viewer, QWidget *parent)
    : QDialog(parent), m_viewer(viewer)
{
    setObjectName(QStringLiteral("frmLabResultViewer"));
    setWindowTitle(QStringLiteral("Laboratory Result"));
    setFixedSize(core::PxSize(11400, 6900));
    const QString captions[8] = {QStringLiteral("Patient:"),     QStringLiteral("Hospital No.:"),
                                 QStringLiteral("Admission No.:"), QStringLiteral("Room:"),
                                 QStringLiteral("Age:"),         QStringLiteral("Sex:"),
                                 QStringLiteral("Charge Slip:"), QStringLiteral("Request No.:")};
    // Paired with the captions by index, so both lists must keep the same order.
    const QString values[8] = {viewer.Patientname, viewer.HospitalNumber, viewer.IDNumber,  viewer.RoomNumber,
                               viewer.Age,         viewer.Sex,            viewer.CSNumber,  viewer.RequestNum};
    for (int i = 0; i < 8; ++i) {
        // Even indexes go left and odd ones right, two to a line: index 5 (Sex) lands at left 5640
        // + 120 = 5760 and top 120 + 2 * 330 = 780.
        const int left = (i % 2) * 5640 + 120;
        const int top = 120 + (i / 2) * 330;
        auto *caption = new QLabel(captions[i], this);
        caption->setObjectName(QStringLiteral("lblCaption(%1)").arg(i));
        caption->setGeometry(core::PxRect(left, top, 1500, 285));
        lblValue[i] = new QLabel(values[i], this);
        lblValue[i]->setObjectName(QStringLiteral("lblValue(%1)").arg(i));
        lblValue[i]->setGeometry(core::PxRect(left + 1560, top, 3960, 285));
        lblValue[i]->setFrameShape(QFrame::Panel);
        lblValue[i]->setFrameShadow(QFrame::Sunken);
    }

    mshflexResults = new ui::FlexGrid(this);
    mshflexResults->setObjectName(QStringLiteral("mshflexResults"));
    mshflexResults->setGeometry(core::PxRect(120, 1500, 11160, 3540));
    mshflexResults->setCols(8);
    // The heading and one row, which stays blank when the slip has no results.
    mshflexResults->setRows(2);
    mshflexResults->setFormatString(QStringLiteral(" |<Examination|<Result|<Unit|<Normal Values|<Flag|<Result Date|<Section"));
    const int widths[8] = {1, 2600, 1700, 900, 1500, 600, 2000, 1700};
    for (int c = 0; c < 8; ++c)
        mshflexResults->setColWidth(c, widths[c]);

    txtResult = new QPlainTextEdit(this);
    txtResult->setObjectName(QStringLiteral("txtResult"));
    txtResult->setReadOnly(true);
    txtResult->setGeometry(core::PxRect(120, 5130, 11160, 960));

    cmdPrint = new QPushButton(QStringLiteral("&Print"), this);
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    cmdPrint->setGeometry(core::PxRect(8760, 6240, 1200, 420));
    cmdClose = new QPushButton(QStringLiteral("&Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    cmdClose->setGeometry(core::PxRect(10080, 6240, 1200, 420));
    // Printing from the window follows the chart prints' rule (right "16").
    cmdPrint->setEnabled(core::ReportPrintAllowed);
    // Errors are caught inside the handler, because an exception must not pass through Qt's event
    // loop.
    connect(cmdPrint, &QPushButton::clicked, this, [this] {
        try {
            print();
        } catch (const std::exception &e) {
            modGlobals::ShowErrorMessage(e);
        }
    });
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(mshflexResults, &ui::FlexGrid::RowColChange, this, &frmLabResultViewer::showRow);

    if (!viewer.SQLConnection)
        throw core::DbError(QStringLiteral("The laboratory result viewer has no connection."));
    m_rows = viewer.SQLConnection->OpenProc(
        QStringLiteral("STATION..nurse_laboratory_slip_results"),
        {core::TrimBlanks(viewer.IDNumber), core::TrimBlanks(viewer.CSNumber), core::TrimBlanks(viewer.RequestNum)});
    // Field c goes to grid column c + 1, as column 0 is only a narrow margin. "Result" at index 1
    // thus lands in column 2, which kResultCol relies on.
    static const char *const fields[7] = {"LabExam", "Result", "Unit", "NormalValues", "Flag", "Resultdate",
                                          "SectionName"};
    int row = 0;
    for (m_rows.MoveFirst(); !m_rows.EOF_(); m_rows.MoveNext()) {
        ++row;
        // Row 1 already exists, so the grid grows from the second result on: three results end
        // with four rows, the heading included.
        if (row >= mshflexResults->Rows())
            mshflexResults->setRows(row + 1);
        for (int c = 0; c < 7; ++c)
            mshflexResults->setTextMatrix(row, c + 1, ui::FieldText(m_rows.Fields(QString::fromLatin1(fields[c]))));
    }
    mshflexResults->setEnabled(row > 0);
    // showRow is called directly so that the box is filled even if setting row 1 signals no
    // change. With no results the grid stays disabled and the box empty.
    if (row > 0) {
        mshflexResults->setRow(1);
        showRow();
    }
}

// Row 0 holds the headings, so anything below row 1 empties the box instead of showing a heading
// as a result.
void frmLabResultViewer::showRow()
{
    const int row = mshflexResults->Row();
    txtResult->setPlainText(row >= 1 ? mshflexResults->TextMatrix(row, kResultCol) : QString());
}

void frmLabResultViewer::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!PrintOnShow || m_printed)
        return;
    // Set before the print is queued, so hiding and showing the window again does not print a
    // second time, even after a failed print.
    m_printed = true;
    // The zero timer puts the print off until control is back in the event loop, after the show
    // event is done. With this as its context, the call is dropped if the window is destroyed
    // first.
    QTimer::singleShot(0, this, [this] {
        try {
            print();
        } catch (const std::exception &e) {
            modGlobals::ShowErrorMessage(e);
        }
    });
}

// Serves both the button and the automatic print, and checks the right again at the moment of
// printing.
void frmLabResultViewer::print()
{
    if (!core::ReportPrintAllowed)
        return;
    m_viewer.PrintResults();
}

void Labresultviewer::Show_Results()
{
    if (!SQLConnection)
        throw core::DbError(QStringLiteral("The laboratory result viewer has no connection."));
    if (ViewMode == 1) {
        PrintResults();
        return;
    }
    frmLabResultViewer window(*this, QApplication::activeWindow());
    // Must be set before exec, since showEvent reads it when the window appears.
    window.PrintOnShow = AutoPrint && core::ReportPrintAllowed;
    window.exec();
}

// OpenReport comes first, as ShowReport is given no report of its own. An error while showing is
// passed on unchanged after the clean-up, so the callers can still report it.
void Labresultviewer::PrintResults() const
{
    modGlobals::OpenReport(QCoreApplication::applicationDirPath() + QStringLiteral("\\Reports\\LabResultViewer.RPT"),
                           {core::TrimBlanks(IDNumber), core::TrimBlanks(CSNumber), core::TrimBlanks(RequestNum)});
    try {
        modGlobals::ShowReport(false, QStringLiteral("Laboratory Result"), true, false);
    } catch (...) {
        // A print that failed is not left open for the next one.
        modGlobals::CurrentReport.reset();
        throw;
    }
}

} // namespace components
