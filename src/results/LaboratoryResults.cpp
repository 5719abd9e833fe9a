/*
 * Builds a page with two grids in one place, a complete list and a table by day, and the buttons
 * that work on them. LoadLabResults fills both, the list from the results service and the table
 * through the shared LabTabularFormat object. ListClick keeps the row's reference in
 * SelectedLabReference, and ViewClick passes it with the patient's details to the viewer.
 * TabularClick swaps the grids and switches the buttons to suit, and a click in the table can open
 * an examination's graph.
 */
#include "results/LaboratoryResults.h"

#include "chart/frmFinal.h"
#include "components/Labresultviewer.h"
#include "components/clsResults.h"
#include "core/Database.h"
#include "core/MsgBox.h"
#include "core/SessionUserInfo.h"
#include "core/ShutDown.h"
#include "core/Trim.h"
#include "core/Twips.h"
#include "core/WindowOpeners.h"
#include "core/modGlobals.h"
#include "reports/modReports.h"
#include "results/LaboratoryTabular.h"
#include "results/ResultList.h"
#include "ui/CaptionFit.h"
#include "ui/FlexGrid.h"
#include "ui/TabControl.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>

#include <array>

using core::PxRect;
using core::TrimBlanks;

namespace results {

namespace {

constexpr int kPage = 3;

const ResultListLayout &listLayout()
{
    static const ResultListLayout layout{
        7,
        QStringLiteral(" |<Request No.|<Result Date/Time  |<Exam. Code  |<Exam. Name               |<Section Name      "
                       "       |<Reference"),
        {1000, 2000, 1000, 4000, 2000, 1000}};
    return layout;
}

const QVector<ResultColumn> &listColumns()
{
    // Three of these columns are read back by number elsewhere: 1 by ViewClick, 5 for the section
    // colours and 6 by ListClick. Moving one means changing those reads too.
    static const QVector<ResultColumn> columns = {
        {1, QStringLiteral("RequestNum")}, {2, QStringLiteral("Resultdate")},  {3, QStringLiteral("LabExamID")},
        {4, QStringLiteral("LabExam")},    {5, QStringLiteral("SectionName")}, {6, QStringLiteral("Reference")}};
    return columns;
}

QPushButton *addButton(QWidget *parent, const QString &name, const QString &caption, int left, int width)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setGeometry(PxRect(left, 4500, width, 375));
    // A child added to a parent that is already visible stays hidden until it is shown itself.
    b->show();
    return b;
}

// Runs the load with the list's painting restored whatever happens.
struct RedrawOn {
    ui::FlexGrid &grid;
    ~RedrawOn() { grid.setRedraw(true); }
};

} // namespace

std::optional<QColor> LabSectionColor(const QString &sectionName)
{
    struct Entry {
        const char *name;
        int r, g, b;
    };
    static const std::array<Entry, 8> table = {{{"BLOOD CHEMISTRY", 255, 192, 192},
                                                {"HEMATOLOGY", 255, 128, 128},
                                                {"SEROLOGY", 255, 128, 0},
                                                {"HISTOPATHOLOGY", 255, 255, 128},
                                                {"MICBIOLOGY", 128, 255, 128},
                                                {"BLOOD BANK", 128, 255, 255},
                                                {"VIROLOGY", 128, 128, 255},
                                                {"CLINICAL MICROSCOPY", 255, 128, 255}}};
    // Blanks around the name are dropped but letter case counts: " SEROLOGY " gives 255, 128, 0
    // and "Serology" gives no colour.
    const QString name = TrimBlanks(sectionName);
    for (const Entry &e : table)
        if (name == QLatin1String(e.name))
            return QColor(e.r, e.g, e.b);
    // No value tells the caller to leave the row's cells as they are.
    return std::nullopt;
}

QString LabGraphReportPath()
{
    return QCoreApplication::applicationDirPath()
           + QStringLiteral("\\Reports\\LaboratoryResult_InTabularFormat_Graph.rpt");
}

LaboratoryResults *LaboratoryResults::For(frmFinal &chart)
{
    // Finds the page built earlier by its object name among the chart's direct children, so a
    // chart never gets a second one from here.
    if (auto *r = chart.findChild<LaboratoryResults *>(QStringLiteral("LaboratoryResultPage"), Qt::FindDirectChildrenOnly))
        return r;
    return new LaboratoryResults(chart);
}

LaboratoryResults::LaboratoryResults(frmFinal &chart) : QObject(&chart), m_chart(chart)
{
    // Has to match the name For searches by.
    setObjectName(QStringLiteral("LaboratoryResultPage"));
    build();
}

void LaboratoryResults::build()
{
    QWidget *page = m_chart.tabSSTab2->widget(kPage);
    mshflexLab = new ui::FlexGrid(page);
    mshflexLab->setObjectName(QStringLiteral("mshflexLab"));
    mshflexLabTabular = new ui::FlexGrid(page);
    mshflexLabTabular->setObjectName(QStringLiteral("mshflexLabTabular"));
    for (ui::FlexGrid *g : {mshflexLab, mshflexLabTabular})
        g->setGeometry(PxRect(60, 360, 11400, 4000));
    mshflexLab->show();
    // TabularClick works out its direction from this hidden state, so the table starts hidden to
    // agree with the caption "View Tabular Format".
    mshflexLabTabular->hide();
    // Gives the list its headings and widths before the first load.
    ResetResultList(*mshflexLab, listLayout());

    // Left to right under the grids; Refresh at the right edge.
    cmdPrintTab = addButton(page, QStringLiteral("cmdPrintTab"), QStringLiteral("Print Tabular Format"), 60, 2100);
    cmdTabular = addButton(page, QStringLiteral("cmdTabular"), QStringLiteral("View Tabular Format"), 2280, 2100);
    cmdLabView[1] = addButton(page, QStringLiteral("cmdLabView(1)"), QStringLiteral("View Result Per ChargeSlip"), 4500,
                              2700);
    cmdLabView[0] = addButton(page, QStringLiteral("cmdLabView(0)"), QStringLiteral("View Result Per Exam"), 7320, 2300);
    cmdExitResultL[1] = addButton(page, QStringLiteral("cmdExitResultL(1)"), QStringLiteral("Refresh"), 10260, 1200);
    cmdPrintTab->setEnabled(false);
    // Stays disabled until a load finds an examination for the table.
    cmdTabular->setEnabled(false);
    // Comes after the last button is made, so that all of them are on the page when it is gone
    // through.
    ui::FitCaptions(page);

    connect(cmdExitResultL[1], &QPushButton::clicked, this, &LaboratoryResults::RefreshClick);
    connect(mshflexLab, &ui::FlexGrid::Click, this, &LaboratoryResults::ListClick);
    for (int i = 0; i < 2; ++i)
        connect(cmdLabView[i], &QPushButton::clicked, this, [this, i] { ViewClick(i); });
    connect(cmdTabular, &QPushButton::clicked, this, &LaboratoryResults::TabularClick);
    connect(mshflexLabTabular, &ui::FlexGrid::Click, this, &LaboratoryResults::TabularGridClick);
    // PrintLabTabular catches its own errors, so the slot needs no handler.
    connect(cmdPrintTab, &QPushButton::clicked, this, [this] { PrintLabTabular(m_chart); });
}

void LaboratoryResults::LoadLabResults()
{
    // Both view buttons depend on a clicked row, and the reset below removes the rows. Doing this
    // first keeps them disabled when the load fails further down.
    cmdLabView[0]->setEnabled(false);
    cmdLabView[1]->setEnabled(false);
    ui::FlexGrid &grid = *mshflexLab;
    ResetResultList(grid, listLayout());
    {
        // Painting is off while rows are filled and coloured. The guard's destructor turns it on
        // again at the end of this block, before the table is loaded, and also when the missing
        // service or the read throws.
        grid.setRedraw(false);
        const RedrawOn redraw{grid};
        if (!components::ResultsService)
            throw core::DbError(QStringLiteral("The results service is not available."));
        core::Recordset records = components::ResultsService->GetResults(core::Db().ConnectionString(),
                                                                         m_chart.txtId->text(), QStringLiteral("4"));
        // An empty list is disabled, so it takes no clicks and the view buttons stay off.
        grid.setEnabled(records.RecordCount() > 0);
        FillResultList(grid, records, listColumns());
        // Row 0 holds the headings. The section is read back from column 5 of the filled grid, so
        // the colouring has to follow the fill.
        for (int r = 1; r < grid.Rows(); ++r) {
            const std::optional<QColor> colour = LabSectionColor(grid.TextMatrix(r, 5));
            if (!colour)
                continue;
            // Column 0 is left out and keeps its own look.
            for (int c = 1; c <= 6; ++c)
                grid.setCellBackColor(r, c, *colour);
        }
    }
    // One object serves every chart and is made by the first load. Its clean-up step is added in
    // the same branch, so it is registered once however often pages are loaded.
    if (!LabTabularFormat) {
        LabTabularFormat = std::make_unique<clsLaboratoryTabularFormat>();
        core::AddShutDownStep([] { LabTabularFormat.reset(); });
    }
    // The object is shared and may still hold another chart's admission, so the number is set
    // before each load.
    LabTabularFormat->setAdmissionNumber(m_chart.txtId->text());
    LabTabularFormat->Load_Results(mshflexLabTabular);
    // With results, row 0 is the heading, row 1 the first section and row 2 its first examination,
    // whose name starts with a blank and is never empty. Without results BuildLabTable still makes
    // three rows, all empty, so this cell exists and the button is disabled.
    cmdTabular->setEnabled(!mshflexLabTabular->TextMatrix(2, 0).isEmpty());
}

void LaboratoryResults::RefreshClick()
{
    try {
        LoadLabResults();
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
    }
}

void LaboratoryResults::ListClick()
{
    SelectedLabReference = TrimBlanks(mshflexLab->TextMatrix(mshflexLab->Row(), 6));
    cmdLabView[0]->setEnabled(true);
    cmdLabView[1]->setEnabled(true);
}

void LaboratoryResults::ViewClick(int index)
{
    try {
        // A missing viewer is raised as an error so that it reaches the handler below like any
        // other failure.
        if (!components::LabResultViewer)
            throw core::DbError(QStringLiteral("The laboratory result viewer is not available."));
        components::Labresultviewer &v = *components::LabResultViewer;
        v.CSNumber = SelectedLabReference;
        // The viewer object outlives this call, so the per-charge-slip case empties the request
        // number instead of leaving one from an earlier view. Index 0 narrows the view to one
        // request and also turns AutoPrint on.
        v.RequestNum = index == 0 ? TrimBlanks(mshflexLab->TextMatrix(mshflexLab->Row(), 1)) : QString();
        v.AutoPrint = index == 0;
        v.ViewMode = 0;
        // The sign-on component's connection is the shared one.
        v.SQLConnection = &core::Db();
        v.HospitalNumber = TrimBlanks(m_chart.txtPno->text());
        v.IDNumber = TrimBlanks(m_chart.txtId->text());
        v.RoomNumber = TrimBlanks(m_chart.txtRoom->text());
        v.Patientname = m_chart.txtPatient->text();
        v.Age = m_chart.txtAge->text();
        v.Sex = m_chart.txtSex->text();
        v.Status = QString();
        v.UserID = core::SessionUser().EmployeeCode;
        v.StationID = QStringLiteral("ER");
        // The window takes no arguments here, so the viewer's fields have to be set before it
        // opens. A window that cannot be opened is told by the return value and gets a notice, not
        // an error.
        if (!core::OpenWindow(QStringLiteral("frmLabResultViewer")))
            core::MsgBox(core::NotAvailableText(), core::vbInformation, QStringLiteral("Notification"));
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
    }
}

void LaboratoryResults::TabularClick()
{
    // isHidden tells whether the grid itself was hidden, even while the whole page is out of
    // sight; isVisible would be false for both grids then.
    const bool toTable = mshflexLabTabular->isHidden();
    mshflexLabTabular->setVisible(toTable);
    mshflexLab->setVisible(!toTable);
    cmdTabular->setText(toTable ? QStringLiteral("View Complete List") : QStringLiteral("View Tabular Format"));
    cmdLabView[0]->setEnabled(!toTable);
    cmdLabView[1]->setEnabled(!toTable);
    cmdPrintTab->setEnabled(toTable);
    // The two captions differ in length, so the fit is done again after the text changes.
    ui::FitCaptions(cmdTabular->parentWidget());
}

void LaboratoryResults::TabularGridClick()
{
    try {
        ui::FlexGrid &grid = *mshflexLabTabular;
        const int row = grid.Row();
        // Row 0 holds the day headings, and a section row fills column 0 only, so its empty normal
        // value ends the click here.
        if (row < 1 || TrimBlanks(grid.TextMatrix(row, 1)).isEmpty())
            return;
        if (core::MsgBox(QStringLiteral("View Graph?"), core::vbYesNo, QStringLiteral("Confirmation")) != core::vbYes)
            return;
        // The last column holds the examination's code at zero width. With 5 days the grid has 8
        // columns and the code is in column 7.
        modGlobals::OpenReport(LabGraphReportPath(), {TrimBlanks(m_chart.txtId->text()),
                                                      TrimBlanks(grid.TextMatrix(row, grid.Cols() - 1))});
        modGlobals::ShowReport(false, QString(), false, false);
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
    }
}

} // namespace results
