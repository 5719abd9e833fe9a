/*
 * Builds the x-ray, ultrasound and CT pages of a chart's results and answers their clicks. For
 * finds or creates the one object of a chart, whose constructor lays out all three pages. Load
 * then fills a page's list from the results service, ListClick shows the chosen row and enables
 * View, and View gathers the print values from that row and the chart's header and hands them to
 * PrintRadiologyResult. The Page value ties it together: it is the tab index, the index into
 * kPages and the index of the print member.
 */
#include "results/RadiologyResults.h"

#include "chart/frmFinal.h"
#include "components/clsResults.h"
#include "core/Database.h"
#include "core/Globals.h"
#include "core/MsgBox.h"
#include "core/Trim.h"
#include "core/Twips.h"
#include "core/WindowOpeners.h"
#include "core/WindowServices.h"
#include "core/modGlobals.h"
#include "core/modUserRights.h"
#include "results/RadiologyPrint.h"
#include "results/ResultList.h"
#include "results/radiologydata.h"
#include "ui/FlexGrid.h"
#include "ui/RichTextBox.h"
#include "ui/TabControl.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using core::PxRect;

namespace results {

namespace {

// What differs between the pages. Both label arrays are indexed by the Value enum and hold indexes
// into lblXrayInfo, so code asks for spec.values[ExamName] and need not know a page's own
// numbering.
struct PageSpec {
    const char *grid;
    const char *box;
    // The results service's number for the section, which is not RadiologyPrintMember::kind:
    // ultrasound is 2 and CT 3 here, but 3 and 2 there.
    const char *kind;
    radiologydata::Department department;
    // Value labels: transaction number, transaction date, result date,
    // examination name, number of films, reading doctor; and their captions.
    int values[6];
    int captions[6];
    const char *doctorCaption;
};

// Rows stand in Page order. Ultrasound and CT number their labels downwards: on the CT page
// ExamName (3) gives value label 26 and caption label 32. The three rows together use each index
// from 0 to 35 once.
const PageSpec kPages[3] = {
    {"mshflexXray", "txtXrayInterp", "1", radiologydata::Department::Xray, {6, 7, 8, 9, 10, 11}, {0, 1, 2, 3, 4, 5},
     "Radiologist"},
    {"mshflexUltra", "txtUltraInterp", "2", radiologydata::Department::Ultrasound, {17, 16, 15, 14, 13, 12},
     {23, 22, 21, 20, 19, 18}, "Sonologist"},
    {"mshflexCT", "txtCTInterp", "3", radiologydata::Department::CT, {29, 28, 27, 26, 25, 24},
     {35, 34, 33, 32, 31, 30}, "Radiologist"},
};

enum Value { TransNo = 0, TransDate = 1, ResultDate = 2, ExamName = 3, Films = 4, Doctor = 5 };

// The headings fix the column numbers that ListClick and View read: 1 transaction number, 2
// examination, 3 transaction date, 4 result date, 5 to 7 the doctor's names. A column moved here
// must be moved in listColumns and in both of those.
const ResultListLayout &listLayout()
{
    static const ResultListLayout layout{
        9,
        QStringLiteral(" |<Trans. No |<Exam. Name               |<Trans. Date        |<Result Date       |<DR. Lastname "
                       "|<DR. Firstname |<DR. Middlename |<Interpretation"),
        {1000, 3000, 2000, 2000, 1500, 1500, 1500, 1500}};
    return layout;
}

// Pairs each grid column with the recordset field that fills it. For ultrasound and CT the middle
// name goes in at position 6, between the first name and the interpretation; for x-ray no field is
// assigned to column 7.
QVector<ResultColumn> listColumns(RadiologyResults::Page page)
{
    QVector<ResultColumn> columns = {{1, QStringLiteral("TRANS. NO")},     {2, QStringLiteral("EXAM. NAME")},
                                     {3, QStringLiteral("TRANS. DATE")},   {4, QStringLiteral("RESULT DATE")},
                                     {5, QStringLiteral("DR. LASTNAME")},  {6, QStringLiteral("DR. FIRSTNAME")},
                                     {8, QStringLiteral("Interpretation"), true}};
    // The x-ray list leaves the middle name out.
    if (page != RadiologyResults::Xray)
        columns.insert(6, ResultColumn{7, QStringLiteral("Dr. MiddleName")});
    return columns;
}

QString indexed(const char *name, int index)
{
    return QString::fromLatin1(name) + QLatin1Char('(') + QString::number(index) + QLatin1Char(')');
}

// A width in twips that is at least `twips` and holds the text whole.
int fitting(const QWidget *w, const QString &text, int twips)
{
    return qMax(twips, core::Twips(QFontMetrics(w->font()).horizontalAdvance(text) + 8));
}

} // namespace

// The lookup goes by the object name the constructor sets. If the two names differed, every call
// would build another set of controls on the same tabs. The new object is a child of the chart and
// is deleted with it.
RadiologyResults *RadiologyResults::For(frmFinal &chart)
{
    if (auto *r = chart.findChild<RadiologyResults *>(QStringLiteral("RadiologyResultPages"), Qt::FindDirectChildrenOnly))
        return r;
    return new RadiologyResults(chart);
}

RadiologyResults::RadiologyResults(frmFinal &chart) : QObject(&chart), m_chart(chart)
{
    setObjectName(QStringLiteral("RadiologyResultPages"));
    build();
}

void RadiologyResults::build()
{
    // These two grids must exist before the buildPage loop, which connects to each page's grid.
    // The x-ray grid belongs to the chart's shell and lends them its geometry.
    mshflexUltra = new ui::FlexGrid(m_chart.tabSSTab2->widget(Ultrasound));
    mshflexUltra->setObjectName(QStringLiteral("mshflexUltra"));
    mshflexCT = new ui::FlexGrid(m_chart.tabSSTab2->widget(CT));
    mshflexCT->setObjectName(QStringLiteral("mshflexCT"));
    for (ui::FlexGrid *g : {mshflexUltra, mshflexCT}) {
        g->setGeometry(m_chart.mshflexXray->geometry());
        g->show();
    }
    for (int p = Xray; p <= CT; ++p)
        buildPage(Page(p));
}

void RadiologyResults::buildPage(Page page)
{
    const PageSpec &spec = kPages[page];
    QWidget *tab = m_chart.tabSSTab2->widget(page);
    const QString captions[6] = {QStringLiteral("Trans. No."),  QStringLiteral("Trans.Date"),
                                 QStringLiteral("Result Date"), QStringLiteral("Exam Name"),
                                 QStringLiteral("No. of Films"), QString::fromLatin1(spec.doctorCaption)};
    // The details stand right of the list, the interpretation below them. The
    // page may be showing already (built on its first showing): each control
    // is shown as it is made.
    const int left = 5900;
    // All captions of a page share the width of the longest, with 1300 twips as the minimum. At
    // that minimum the values start at 5900 + 1300 + 60 = 7260 and are 4080 wide; a wider caption
    // narrows them, so the right edge stays at 11340.
    int captionWidth = 1300;
    for (const QString &c : captions)
        captionWidth = fitting(tab, c, captionWidth);
    const int valueLeft = left + captionWidth + 60;
    const int valueWidth = 11340 - valueLeft;
    for (int i = 0; i < 6; ++i) {
        const int top = 360 + i * 330;
        auto *caption = new QLabel(captions[i], tab);
        caption->setObjectName(indexed("lblXrayInfo", spec.captions[i]));
        caption->setGeometry(PxRect(left, top, captionWidth, 285));
        caption->show();
        lblXrayInfo[spec.captions[i]] = caption;
        auto *value = new QLabel(tab);
        value->setObjectName(indexed("lblXrayInfo", spec.values[i]));
        value->setGeometry(PxRect(valueLeft, top, valueWidth, 285));
        value->setFrameShape(QFrame::Panel);
        value->setFrameShadow(QFrame::Sunken);
        value->show();
        lblXrayInfo[spec.values[i]] = value;
    }
    auto *box = new ui::RichTextBox(tab);
    box->setObjectName(QString::fromLatin1(spec.box));
    // Above the Refresh and View buttons of the shell (top 4500).
    const int boxTop = 360 + 6 * 330 + 60;
    // The box starts at 360 + 1980 + 60 = 2400 and is 4500 - 60 - 2400 = 2040 high, so it ends at
    // 4440, 60 twips above the buttons.
    box->setGeometry(PxRect(left, boxTop, 11340 - left, 4500 - 60 - boxTop));
    box->show();
    (page == Xray ? txtXrayInterp : page == Ultrasound ? txtUltraInterp : txtCTInterp) = box;

    ui::FlexGrid *grid = Grid(page);
    // The page is captured by value, so one handler serves all three grids. Having this object as
    // context ends the connection when it is destroyed.
    connect(grid, &ui::FlexGrid::Click, this, [this, page] { clickFromGrid(page); });
    for (int i = 0; i < 3; ++i) {
        if (QPushButton *b = Button(page, i))
            connect(b, &QPushButton::clicked, this, [this, page, i] { ButtonClick(page, i); });
    }
}

ui::FlexGrid *RadiologyResults::Grid(Page page) const
{
    return page == Xray ? m_chart.mshflexXray : page == Ultrasound ? mshflexUltra : mshflexCT;
}

ui::RichTextBox *RadiologyResults::Interpretation(Page page) const
{
    return page == Xray ? txtXrayInterp : page == Ultrasound ? txtUltraInterp : txtCTInterp;
}

QPushButton *RadiologyResults::Button(Page page, int index) const
{
    // Guards the three-element button arrays of the chart against an index outside 0 to 2.
    if (index < 0 || index > 2)
        return nullptr;
    return page == Xray ? m_chart.cmdResultX[index] : page == Ultrasound ? m_chart.cmdResultU[index]
                                                                         : m_chart.cmdCTExit[index];
}

void RadiologyResults::Get_XrayResults()
{
    Load(Xray);
}

void RadiologyResults::Get_UltrasoundResults()
{
    Load(Ultrasound);
}

void RadiologyResults::Get_CTResults()
{
    Load(CT);
}

// The old list and interpretation are cleared before the service is asked, so a failure leaves an
// empty page and not the rows of an earlier load.
void RadiologyResults::Load(Page page)
{
    if (page == Xray) {
        // Labels 6 to 17 are the x-ray and ultrasound values, 24 to 29 the CT values. The ranges
        // between and around them are captions and must keep their text.
        for (int i = 6; i <= 17; ++i)
            lblXrayInfo[i]->clear();
        for (int i = 24; i <= 29; ++i)
            lblXrayInfo[i]->clear();
    }
    ui::FlexGrid &grid = *Grid(page);
    ResetResultList(grid, listLayout());
    Interpretation(page)->setTextRTF(QString());
    if (!components::ResultsService)
        throw core::DbError(QStringLiteral("The results service is not available."));
    core::Recordset records = components::ResultsService->GetResults(
        core::Db().ConnectionString(), m_chart.txtId->text(), QString::fromLatin1(kPages[page].kind));
    FillResultList(grid, records, listColumns(page));
}

// Runs as a signal handler, and Qt does not support exceptions passing out of one, so errors end
// here.
void RadiologyResults::clickFromGrid(Page page)
{
    // The loaders and clicks trap nothing; the chart reports and goes on.
    try {
        ListClick(page);
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
    }
}

// Blanks the former examination first, so that neither an empty list nor a failed read leaves its
// text on show. View is enabled last: if reading the interpretation throws, the button keeps the
// state it had.
void RadiologyResults::ListClick(Page page)
{
    const PageSpec &spec = kPages[page];
    for (int v : {TransNo, TransDate, ResultDate, ExamName, Doctor})
        lblXrayInfo[spec.values[v]]->clear();
    ui::RichTextBox *box = Interpretation(page);
    box->setTextRTF(QString());
    ui::FlexGrid &grid = *Grid(page);
    QPushButton *view = Button(page, 2);
    const int row = grid.Row();
    // A list counts as empty when it has just the header and one row with no transaction number. A
    // row below 1 is the header or no selection.
    if ((grid.TextMatrix(1, 1).isEmpty() && grid.Rows() == 2) || row < 1) {
        view->setEnabled(false);
        return;
    }
    lblXrayInfo[spec.values[TransNo]]->setText(grid.TextMatrix(row, 1));
    lblXrayInfo[spec.values[TransDate]]->setText(grid.TextMatrix(row, 3));
    lblXrayInfo[spec.values[ResultDate]]->setText(grid.TextMatrix(row, 4));
    lblXrayInfo[spec.values[ExamName]]->setText(grid.TextMatrix(row, 2));
    lblXrayInfo[spec.values[Doctor]]->setText(grid.TextMatrix(row, 5) + QStringLiteral(" , ") +
                                              grid.TextMatrix(row, 6) + QLatin1Char(' ') + grid.TextMatrix(row, 7));
    const core::Recordset stored =
        radiologydata::ReadInterpretation(spec.department, core::TrimBlanks(grid.TextMatrix(row, 1)));
    // With no stored row the box stays empty, yet the details remain and View is still enabled.
    if (!stored.EOF_()) {
        const core::Field f = stored.Fields(QStringLiteral("Interpretation"));
        box->setTextRTF(f.isNull() ? QString() : f.text());
    }
    view->setEnabled(true);
}

void RadiologyResults::ButtonClick(Page page, int index)
{
    try {
        // Set before the action, because View opens the viewer that the switch governs. It stands
        // inside the try, so a failing rights check is reported and neither reload nor print
        // follows. Button 1 does nothing beyond this.
        core::ReportPrintAllowed = modGlobals::HasUserRight(QStringLiteral("16"), QString(), 0);
        if (index == 0) {
            Load(page);
        } else if (index == 2) {
            View(page);
        }
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
    }
}

void RadiologyResults::View(Page page)
{
    // Must stay in Page order, since it is indexed with the page below.
    static const RadiologyPrintMember *const members[3] = {&ChartXrayMember(), &ChartUltrasoundMember(),
                                                           &ChartCTMember()};
    ui::FlexGrid &grid = *Grid(page);
    const int row = grid.Row();
    // Every value comes from the open chart: the patient list may have moved
    // on to another patient since the chart opened.
    RadiologyPrintSource source;
    source.transactionNumber = core::TrimBlanks(grid.TextMatrix(row, 1));
    source.admission = m_chart.txtId->text();
    source.values[1] = m_chart.txtPatient->text();
    source.values[2] = m_chart.txtPno->text();
    source.values[3] = m_chart.txtDoctor2->text();
    source.values[4] = grid.TextMatrix(row, 2);
    source.values[5] = m_chart.txtStatus->text();
    source.values[6] = m_chart.txtAge->text();
    source.values[7] = m_chart.txtSex->text();
    source.values[8] = m_chart.txtId->text();
    source.values[10] = m_chart.txtRoom->text();
    source.values[11] = grid.TextMatrix(row, 3);
    source.values[13] = grid.TextMatrix(row, 5) + QStringLiteral(", ") + grid.TextMatrix(row, 6) + QLatin1Char(' ')
                        + grid.TextMatrix(row, 7);
    source.values[14] = core::ChartPatientAddress;
    PrintRadiologyResult(*members[page], source, false);
    // Another print needs a new click on the list, which enables the button again. An exception
    // from the print skips this line.
    Button(page, 2)->setEnabled(false);
}

} // namespace results
