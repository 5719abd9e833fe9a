/*
 * Builds four department result pages inside a chart window and fills, shows and prints their
 * contents. For finds or creates the one object per chart, whose constructor makes the controls
 * and connects their signals. Each Get_ method passes its layout and column map to loadList, which
 * empties the page, reads the department's records and fills the grid. Click handlers and prints
 * then read the grid's current row by column number, not the database, so layouts, column maps and
 * those numbers must change together. Button handlers catch errors and show them, while the Get_
 * and View methods let them through.
 */
#include "results/DepartmentResults.h"

#include "chart/frmFinal.h"
#include "core/Database.h"
#include "core/Trim.h"
#include "core/Twips.h"
#include "core/clsParameters.h"
#include "core/modGlobals.h"
#include "core/modSettings.h"
#include "reports/modReports.h"
#include "results/ResultList.h"
#include "results/departmentdata.h"
#include "ui/FlexGrid.h"
#include "ui/TabControl.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <functional>

using core::PxRect;
using results::departmentdata::Department;

namespace results {

namespace {

// These are zero-based page indexes for tabSSTab2->widget(), so they must follow the order of the
// tabs in the chart's shell.
enum Tab { RehabilitationTab = 5, NuclearTab = 6, PulmonaryTab = 7, NeurologyTab = 8 };

// The column count includes the blank leading column 0, while the widths start at column 1. Eight
// columns therefore go with seven widths, and loadList finds nothing left to hide.
const ResultListLayout &rehabilitationLayout()
{
    static const ResultListLayout layout{
        8,
        QStringLiteral(" |<REF. NO |<REQ. NO |<EXAM. NAME |<RESULT DATE |<RESULT |<INITIALEVALUATION |<ENDORSEMENT "),
        {1000, 1000, 2500, 1200, 2000, 2000, 2000}};
    return layout;
}

// Shared by the nuclear and pulmonary lists: a blank column 0 and eight headings, in the order of
// examColumns(). A "<" marks a left-aligned column.
const QString kExamFormat = QStringLiteral(
    " |<Trans. No |<Exam. Name               |<Trans. Date        |<Result Date       |<DR. Lastname |<DR. Firstname "
    "|<DR. Middlename |<Interpretation");

const ResultListLayout &nuclearLayout()
{
    static const ResultListLayout layout{9, kExamFormat, {1000, 3000, 2000, 2000, 1500, 1500, 1500, 1500}};
    return layout;
}

// Column 9 (hidden) carries the form type.
const ResultListLayout &pulmonaryLayout()
{
    // With eight widths, the hiding loop in loadList starts at column 9 and runs to the last of
    // the ten, so just the form type gets width 0.
    static const ResultListLayout layout{10, kExamFormat, {1000, 3000, 2000, 2000, 1500, 1500, 1500, 1500}};
    return layout;
}

const ResultListLayout &neurologyLayout()
{
    // Columns 6 (section) and 7 (file number) choose the report and its parameter in NeuroView, so
    // moving them here means changing the numbers there.
    static const ResultListLayout layout{
        8,
        QStringLiteral(" |<Exam. No  |<Exam. Name               |<Trans. Date        |<Charge Slip|<Request No.|<Section"
                       "|<File Number"),
        {1000, 3000, 2000, 1000, 1000, 1000, 1000}};
    return layout;
}

// Pairs each grid column with the name of the record field that fills it. showExamDetails reads
// the same columns by number, so a new order must be repeated there.
QVector<ResultColumn> examColumns()
{
    return {{1, QStringLiteral("TRANS. NO.")},    {2, QStringLiteral("EXAM. NAME")},
            {3, QStringLiteral("TRANS. DATE")},   {4, QStringLiteral("RESULT DATE")},
            {5, QStringLiteral("DR. LASTNAME")},  {6, QStringLiteral("DR. FIRSTNAME")},
            {7, QStringLiteral("Dr. MiddleName")}, {8, QStringLiteral("Interpretation")}};
}

QString indexed(const char *name, int index)
{
    // For example, indexed("fraPT", 2) gives "fraPT(2)".
    return QString::fromLatin1(name) + QLatin1Char('(') + QString::number(index) + QLatin1Char(')');
}

// Each control is shown as it is made: the page may be showing already.
template <typename W>
W *place(W *w, const QString &name, const QRect &rect)
{
    w->setObjectName(name);
    w->setGeometry(rect);
    w->show();
    return w;
}

QPlainTextEdit *detailBox(QWidget *parent, const QString &name, const QRect &rect, bool readOnly)
{
    auto *box = place(new QPlainTextEdit(parent), name, rect);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setReadOnly(readOnly);
    return box;
}

// The details of a nuclear or pulmonary result: five captions (labels 0 to
// 4, texts by label) and their value labels 5 to 9, each value under its
// caption, in two lines: transaction number, result date and doctor first,
// transaction date and examination below.
void addExamDetails(QWidget *parent, const char *name, QLabel **labels, const QString (&captions)[5],
                    const int (&order)[5], int left, int top, int width)
{
    // order: the caption labels of transaction number, result date, doctor,
    // transaction date and examination; value label = caption's value.
    const int valueOf[5] = {5, 7, 9, 6, 8};
    // Positions and widths here are in twips; PxRect turns them into pixels, and the measured date
    // text is converted to twips to match.
    const int gap = 90;
    // A date with its time shows whole; the doctor and the examination take the rest.
    const int dateWidth =
        qMax(width * 36 / 100,
             core::Twips(QFontMetrics(parent->font()).horizontalAdvance(QStringLiteral("00/00/0000 00:00:00 PM")) + 10));
    const int numberWidth = width * 21 / 100;
    struct Slot {
        int x, w, line;
    };
    // The last slot of each line takes what the others leave, so both lines end at width. For the
    // nuclear page's 5840, when the 36 percent share decides the date width, the first line is
    // 1226 + 90 + 2102 + 90 + 2332 = 5840 and the second 2102 + 90 + 3648 = 5840.
    const Slot places[5] = {{0, numberWidth, 0},
                           {numberWidth + gap, dateWidth, 0},
                           {numberWidth + dateWidth + 2 * gap, width - numberWidth - dateWidth - 2 * gap, 0},
                           {0, dateWidth, 1},
                           {dateWidth + gap, width - dateWidth - gap, 1}};
    // Captions are numbered differently on the two pages, but value labels are not. The result
    // date is caption 4 on the nuclear page and 2 on the pulmonary one, yet its value is label 7
    // on both, which lets showExamDetails serve both.
    for (int i = 0; i < 5; ++i) {
        const int c = order[i];
        // A caption of 240 and a value of 300 fill 540 of the 600 per line, leaving 60 between the
        // two lines.
        const int y = top + places[i].line * 600;
        labels[c] = place(new QLabel(captions[c], parent), indexed(name, c), PxRect(left + places[i].x, y, places[i].w, 240));
        QLabel *value = place(new QLabel(parent), indexed(name, valueOf[i]),
                              PxRect(left + places[i].x, y + 240, places[i].w, 300));
        value->setFrameShape(QFrame::Panel);
        value->setFrameShadow(QFrame::Sunken);
        labels[valueOf[i]] = value;
    }
}

// Only the value labels 5 to 9 are emptied; 0 to 4 hold the fixed captions. The labels must
// already exist, so this may run only after addExamDetails.
void clearExamDetails(QLabel *const *labels, QPlainTextEdit *box)
{
    for (int i = 5; i <= 9; ++i)
        labels[i]->clear();
    box->clear();
}

// Steps of a load shared by the four pages: the list cleared to its header
// and one empty row, the result read, an empty one leaving the grid disabled.
bool loadList(ui::FlexGrid &grid, const ResultListLayout &layout, Department department, const QString &admission,
              const QVector<ResultColumn> &columns, const std::function<void()> &clearDetails)
{
    ResetResultList(grid, layout);
    // Columns beyond the tabled widths are hidden.
    for (int c = int(layout.widths.size()) + 1; c < layout.cols; ++c)
        grid.setColWidth(c, 0);
    // List and details are emptied before the read, so a failing query cannot leave an earlier
    // result on the page.
    clearDetails();
    core::Recordset records = departmentdata::ReadResults(department, admission);
    if (records.EOF_()) {
        // A disabled grid takes no mouse clicks, so the empty row cannot be picked. The next load
        // that finds records enables it again.
        grid.setEnabled(false);
        return false;
    }
    grid.setEnabled(true);
    FillResultList(grid, records, columns);
    return true;
}

// Wraps the work started by signals, because an exception must not escape from a slot into Qt's
// event loop. It shows the message of a std::exception and then returns normally.
void reportErrors(const std::function<void()> &action)
{
    try {
        action();
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
    }
}

QString reportPath(const char *relative)
{
    return QCoreApplication::applicationDirPath() + QString::fromLatin1(relative);
}

} // namespace

// The object name is the lookup key and must equal the one set in the constructor; otherwise each
// call would build a second set of pages over the first.
DepartmentResults *DepartmentResults::For(frmFinal &chart)
{
    if (auto *r = chart.findChild<DepartmentResults *>(QStringLiteral("DepartmentResultPages"), Qt::FindDirectChildrenOnly))
        return r;
    return new DepartmentResults(chart);
}

// The chart is the QObject parent and so deletes this object, which keeps the m_chart reference
// valid during its use. The chart's tabs, pulmonary frame, list and buttons must exist before the
// first call of For, since the build methods use them at once.
DepartmentResults::DepartmentResults(frmFinal &chart) : QObject(&chart), m_chart(chart)
{
    setObjectName(QStringLiteral("DepartmentResultPages"));
    buildRehabilitation();
    buildNuclear();
    buildPulmonary();
    buildNeurology();
}

void DepartmentResults::buildRehabilitation()
{
    QWidget *tab = m_chart.tabSSTab2->widget(RehabilitationTab);
    mshflexPT = place(new ui::FlexGrid(tab), QStringLiteral("mshflexPT"), PxRect(60, 120, 11440, 2280));
    const QString titles[3] = {QStringLiteral("Result"), QStringLiteral("Initial Evaluation"),
                               QStringLiteral("Endorsement")};
    // The boxes start at 60, 3900 and 7740, and the last ends at 11500, level with the right edge
    // of the list above.
    for (int i = 0; i < 3; ++i) {
        fraPT[i] = place(new QGroupBox(titles[i], tab), indexed("fraPT", i), PxRect(60 + i * 3840, 2460, 3760, 2280));
        txtPT[i] = detailBox(fraPT[i], indexed("txtPT", i), PxRect(90, 300, 3580, 1890), true);
    }
    connect(mshflexPT, &ui::FlexGrid::Click, this, [this] { reportErrors([this] { PTClick(); }); });
}

void DepartmentResults::buildNuclear()
{
    QWidget *tab = m_chart.tabSSTab2->widget(NuclearTab);
    mshflexNuclear = place(new ui::FlexGrid(tab), QStringLiteral("mshflexNuclear"), PxRect(60, 120, 5400, 4260));
    const QString captions[5] = {QStringLiteral("Trans. No."), QStringLiteral("Exam Name"),
                                 QStringLiteral("Trans. Date"), QStringLiteral("Attending Dr."),
                                 QStringLiteral("Result Date")};
    addExamDetails(tab, "lblNuclearInfo", lblNuclearInfo, captions, {0, 4, 3, 2, 1}, 5600, 120, 5840);
    fraInterpretation = place(new QGroupBox(QStringLiteral("Interpretation"), tab), QStringLiteral("fraInterpretation"),
                              PxRect(5600, 1380, 5840, 3000));
    txtNucInterp = detailBox(fraInterpretation, QStringLiteral("txtNucInterp"), PxRect(90, 300, 5660, 2610), true);
    cmdNuclear[0] = place(new QPushButton(QStringLiteral("Refresh"), tab), indexed("cmdNuclear", 0),
                          PxRect(10440, 4500, 1000, 375));
    connect(mshflexNuclear, &ui::FlexGrid::Click, this, [this] { reportErrors([this] { NuclearClick(); }); });
    // Connected without reportErrors because NuclearButton wraps its own work; the click handler
    // above does not.
    connect(cmdNuclear[0], &QPushButton::clicked, this, [this] { NuclearButton(0); });
}

void DepartmentResults::buildPulmonary()
{
    // This page fills a frame that the shell owns. The frame's size is read once, here, so it must
    // already be final: the controls do not follow a later resize.
    QWidget *frame = m_chart.fraPulmo;
    const QString captions[5] = {QStringLiteral("Trans. No."), QStringLiteral("Trans. Date"),
                                 QStringLiteral("Result Date"), QStringLiteral("Exam Name"), QStringLiteral("Doctor")};
    addExamDetails(frame, "lblPulmoInfo", lblPulmoInfo, captions, {0, 2, 4, 1, 3}, 90, 240,
                   core::Twips(frame->width()) - 180);
    // The details start at 240 and take two lines of 600, so the text box begins at 1440 and fills
    // the rest of the frame down to a margin of 90.
    const int boxTop = 240 + 1200;
    txtPulmoInterpretation = detailBox(frame, QStringLiteral("txtPulmoInterpretation"),
                                       PxRect(90, boxTop, core::Twips(frame->width()) - 180,
                                              core::Twips(frame->height()) - boxTop - 90),
                                       false);
    connect(m_chart.mshflexPulmo, &ui::FlexGrid::Click, this, [this] { reportErrors([this] { PulmoClick(); }); });
    // Only buttons 0 and 2 are enabled and connected, matching the indexes PulmoButton handles;
    // button 1 stays as the shell left it.
    for (int i : {0, 2}) {
        m_chart.cmdPulmo[i]->setEnabled(true);
        connect(m_chart.cmdPulmo[i], &QPushButton::clicked, this, [this, i] { PulmoButton(i); });
    }
}

void DepartmentResults::buildNeurology()
{
    QWidget *tab = m_chart.tabSSTab2->widget(NeurologyTab);
    mshflexNeuro = place(new ui::FlexGrid(tab), QStringLiteral("mshflexNeuro"), PxRect(60, 120, 11440, 4260));
    const QString captions[2] = {QStringLiteral("Refresh"), QStringLiteral("View")};
    for (int i = 0; i < 2; ++i) {
        cmdNeuro[i] = place(new QPushButton(captions[i], tab), indexed("cmdNeuro", i),
                            PxRect(9340 + i * 1100, 4500, 1000, 375));
        connect(cmdNeuro[i], &QPushButton::clicked, this, [this, i] { NeuroButton(i); });
    }
    // View waits for a clicked result.
    cmdNeuro[1]->setEnabled(false);
    connect(mshflexNeuro, &ui::FlexGrid::Click, this, [this] { NeuroClick(); });
}

void DepartmentResults::Get_PTResults()
{
    // Fields 5 to 7 supply the three text boxes, which PTClick fills from column 5 + i.
    loadList(*mshflexPT, rehabilitationLayout(), Department::Rehabilitation, m_chart.txtId->text(),
             {{1, QStringLiteral("REF. NO")},
              {2, QStringLiteral("REQ. NO")},
              {3, QStringLiteral("EXAM. NAME")},
              {4, QStringLiteral("RESULT DATE")},
              {5, QStringLiteral("result")},
              {6, QStringLiteral("INITIALEVALUATION")},
              {7, QStringLiteral("Endorsement")}},
             [this] {
                 for (QPlainTextEdit *box : txtPT)
                     box->clear();
             });
}

void DepartmentResults::Get_NuclearResults()
{
    loadList(*mshflexNuclear, nuclearLayout(), Department::Nuclear, m_chart.txtId->text(), examColumns(),
             [this] { clearExamDetails(lblNuclearInfo, txtNucInterp); });
}

void DepartmentResults::Get_PulmoResults()
{
    // Without the print parameter column 9 is not filled, the form type test in PulmoView fails,
    // and View does nothing.
    QVector<ResultColumn> columns = examColumns();
    // Only the print layout carries the form type that View reads.
    if (core::Parameters().EnablePulmoResultPrint())
        columns << ResultColumn{9, QStringLiteral("FormType")};
    loadList(*m_chart.mshflexPulmo, pulmonaryLayout(), Department::Pulmonary, m_chart.txtId->text(), columns,
             [this] { clearExamDetails(lblPulmoInfo, txtPulmoInterpretation); });
}

void DepartmentResults::Get_NeuroResults()
{
    // The page has no detail controls, so the clearing step is empty. The result of loadList is
    // needed only to switch View off when the list is empty.
    const bool found = loadList(*mshflexNeuro, neurologyLayout(), Department::Neurology, m_chart.txtId->text(),
                                {{1, QStringLiteral("Code")},
                                 {2, QStringLiteral("Description")},
                                 {3, QStringLiteral("Request Date/Time")},
                                 {4, QStringLiteral("Charge Slip")},
                                 {5, QStringLiteral("Request No.")},
                                 {6, QStringLiteral("Section")},
                                 {7, QStringLiteral("File Number")}},
                                [] {});
    // A load that finds rows leaves View as it was.
    if (!found)
        cmdNeuro[1]->setEnabled(false);
}

void DepartmentResults::PTClick()
{
    for (QPlainTextEdit *box : txtPT)
        box->clear();
    const int row = mshflexPT->Row();
    // Box 0 takes column 5 (result), box 1 column 6 (initial evaluation) and box 2 column 7
    // (endorsement).
    for (int i = 0; i < 3; ++i)
        txtPT[i]->setPlainText(mshflexPT->TextMatrix(row, 5 + i));
}

void DepartmentResults::showExamDetails(const ui::FlexGrid &grid, QLabel *const *labels, QPlainTextEdit *box)
{
    // Clearing comes first so that the early return for a grid with only its header row leaves
    // blank details, not those of the previous click.
    clearExamDetails(labels, box);
    if (grid.Rows() < 2)
        return;
    const int row = grid.Row();
    // Label and column numbers do not run in parallel: labels 5 to 8 take columns 1, 3, 4 and 2,
    // following the places set by addExamDetails.
    labels[5]->setText(grid.TextMatrix(row, 1));
    labels[6]->setText(grid.TextMatrix(row, 3));
    labels[7]->setText(grid.TextMatrix(row, 4));
    labels[8]->setText(grid.TextMatrix(row, 2));
    // Gives "LAST , FIRST MIDDLE". The separators are added even when a name part is empty.
    labels[9]->setText(grid.TextMatrix(row, 5) + QStringLiteral(" , ") + grid.TextMatrix(row, 6) + QLatin1Char(' ')
                       + grid.TextMatrix(row, 7));
    box->setPlainText(grid.TextMatrix(row, 8));
}

void DepartmentResults::NuclearClick()
{
    showExamDetails(*mshflexNuclear, lblNuclearInfo, txtNucInterp);
}

void DepartmentResults::PulmoClick()
{
    showExamDetails(*m_chart.mshflexPulmo, lblPulmoInfo, txtPulmoInterpretation);
}

// Only enables the button; NeuroView reads the row itself when View is pressed, so it prints
// whichever row is current then.
void DepartmentResults::NeuroClick()
{
    cmdNeuro[1]->setEnabled(true);
}

void DepartmentResults::NuclearButton(int index)
{
    if (index == 0)
        reportErrors([this] { Get_NuclearResults(); });
}

// The view button is index 2 here but 1 on the neurology page. Other indexes are ignored.
void DepartmentResults::PulmoButton(int index)
{
    if (index == 0)
        reportErrors([this] { Get_PulmoResults(); });
    else if (index == 2)
        reportErrors([this] { PulmoView(); });
}

void DepartmentResults::NeuroButton(int index)
{
    if (index == 0)
        reportErrors([this] { Get_NeuroResults(); });
    else if (index == 1)
        reportErrors([this] { NeuroView(); });
}

void DepartmentResults::PulmoView()
{
    // Reads the list's current row, not the detail controls, so text typed into the interpretation
    // box does not reach the report.
    const ui::FlexGrid &grid = *m_chart.mshflexPulmo;
    const int row = grid.Row();
    // Only an ABG result prints; the form type is compared as stored.
    if (grid.TextMatrix(row, 9) != QLatin1String("A"))
        return;
    // The chart's own patient: the patient list may show another one by now.
    modGlobals::OpenReport(reportPath("\\Reports\\ABGResult.Rpt"),
                           {grid.TextMatrix(row, 1), core::TrimBlanks(m_chart.txtPno->text()),
                            core::TrimBlanks(modSettings::HospitalAddress)});
    modGlobals::ShowReport(false, QStringLiteral("ABG RESULT"), false, false);
}

void DepartmentResults::NeuroView()
{
    const ui::FlexGrid &grid = *mshflexNeuro;
    const int row = grid.Row();
    // File number and section are trimmed before use, unlike the form type in PulmoView, so a
    // section stored as "A " still selects the EEG report.
    const QString fileNumber = core::TrimBlanks(grid.TextMatrix(row, 7));
    if (core::TrimBlanks(grid.TextMatrix(row, 6)) == QLatin1String("A")) {
        modGlobals::OpenReport(reportPath("\\Reports\\EEGReport.Rpt"), {fileNumber});
    } else {
        // The hospital number goes only to the two subreports; the main report is opened with the
        // file number alone. Any section other than "A", a blank one included, takes this branch.
        const QString hospitalNumber = core::TrimBlanks(m_chart.txtPno->text());
        modGlobals::OpenReport(reportPath("\\Reports\\EMG-NCVReport.Rpt"), {fileNumber});
        modGlobals::OpenSubreport(QStringLiteral("NCVDataReport"), {fileNumber, hospitalNumber});
        modGlobals::OpenSubreport(QStringLiteral("EMGDataReport"), {fileNumber, hospitalNumber});
    }
    // ShowReport is given no report name, only a title, so it must follow the OpenReport and
    // OpenSubreport calls of either branch.
    modGlobals::ShowReport(false, QStringLiteral("Neurology Results Viewing"), false, false);
}

} // namespace results
