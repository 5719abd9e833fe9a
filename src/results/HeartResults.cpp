/*
 * Builds one page of the chart window and answers its clicks: a list of examinations, six value
 * labels and two buttons. Get_HeartResults fills the list, ListClick copies the current row into
 * the labels and enables View, and view prints that row through the form table or hands a package
 * to PrintHeartStationResult. A double click takes a separate path and writes a report row. The
 * labels are shared state: printing and report rows read both doctors from labels 10 and 11, so
 * those hold whatever the last ListClick put there.
 */
#include "results/HeartResults.h"

#include "chart/frmFinal.h"
#include "core/Database.h"
#include "core/Trim.h"
#include "core/Twips.h"
#include "core/WindowServices.h"
#include "core/modGlobals.h"
#include "core/modSettings.h"
#include "results/HeartPrint.h"
#include "results/ResultList.h"
#include "results/heartdata.h"
#include "ui/FlexGrid.h"
#include "ui/TabControl.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using core::PxRect;

namespace results {

namespace {

constexpr int kPage = 4;

const ResultListLayout &listLayout()
{
    // The format string's closing bar makes a ninth column without a
    // heading, which keeps the grid's default width.
    static const ResultListLayout layout{
        9,
        QStringLiteral(" |<Trans. No |<Exam. Name               |<Trans. Date        |<Result Date       |<FORM "
                       "|<ATTN. DOCTOR             |<CARDIOLOGIST             |"),
        {1000, 3000, 2000, 2000, 1000, 4000, 4000}};
    return layout;
}

const QVector<ResultColumn> &listColumns()
{
    // Each entry pairs a grid column with the recordset field that fills it. The numbers follow
    // the order of the headings in listLayout, where column 0 is the blank one.
    static const QVector<ResultColumn> columns = {
        {1, QStringLiteral("Request No.")}, {2, QStringLiteral("EXAMINATION NAME")}, {3, QStringLiteral("TRANS. DATE")},
        {4, QStringLiteral("RESULT DATE")}, {5, QStringLiteral("Form")},             {6, QStringLiteral("ATTN. DOCTOR")},
        {7, QStringLiteral("CARDIOLOGIST")}};
    return columns;
}

// Value label i + 6 shows column kValueColumn[i] of the clicked row.
constexpr int kValueColumn[6] = {1, 3, 4, 2, 6, 7};

QString indexed(const char *name, int index)
{
    // The name "lblHEart" with index 7 gives "lblHEart(7)".
    return QString::fromLatin1(name) + QLatin1Char('(') + QString::number(index) + QLatin1Char(')');
}

// A search result field as the report row takes it: its text and one blank.
QString starred(const core::Recordset &r, const char *field)
{
    // A null field becomes a single blank, and "sinus" becomes "sinus " with the blank behind it.
    const core::Field f = r.Fields(QString::fromLatin1(field));
    return (f.isNull() ? QString() : f.text()) + QLatin1Char(' ');
}

} // namespace

HeartResults *HeartResults::For(frmFinal &chart)
{
    // The chart's own child list serves as the register of pages, so no separate map has to be
    // kept in step when a chart closes.
    if (auto *h = chart.findChild<HeartResults *>(QStringLiteral("HeartResultPage"), Qt::FindDirectChildrenOnly))
        return h;
    return new HeartResults(chart);
}

HeartResults::HeartResults(frmFinal &chart) : QObject(&chart), m_chart(chart)
{
    // For finds the page by this name; without it every call would build another set of controls
    // on the same tab.
    setObjectName(QStringLiteral("HeartResultPage"));
    build();
}

void HeartResults::build()
{
    // The controls belong to the tab, while this object belongs to the chart.
    QWidget *tab = m_chart.tabSSTab2->widget(kPage);
    // The page may be showing already (built on its first showing): each
    // control is shown as it is made.
    mshflexHeart = new ui::FlexGrid(tab);
    mshflexHeart->setObjectName(QStringLiteral("mshflexHeart"));
    mshflexHeart->setGeometry(PxRect(60, 120, 11340, 2640));
    mshflexHeart->show();

    fraHeart = new QGroupBox(tab);
    fraHeart->setObjectName(QStringLiteral("fraHeart"));
    fraHeart->setGeometry(PxRect(60, 2820, 11340, 1560));
    fraHeart->show();
    const char *const captions[6] = {"Request No.", "Exam Date", "Result Date", "Exam Name", "Attending Doctor",
                                     "Cardiologist"};
    // Widths here are in twips. The widest caption is measured in pixels with 8 added and then
    // converted, so a larger font widens all captions alike; 1300 is the least width.
    int captionWidth = 1300;
    for (const char *c : captions)
        captionWidth = qMax(captionWidth,
                            core::Twips(QFontMetrics(fraHeart->font()).horizontalAdvance(QString::fromLatin1(c)) + 8));
    // Two columns of three: number, exam name and exam date on the left;
    // result date and the two doctors on the right.
    const int slot[6][2] = {{0, 0}, {0, 2}, {1, 0}, {0, 1}, {1, 1}, {1, 2}};
    const int half = 11340 / 2;
    // For i = 4 the slot {1, 1} gives left 120 + 5670 = 5790 and top 300 + 390 = 690. With
    // captions 1300 wide the value box starts at 7150 and is 4130 wide, so it ends at 11280, 60
    // short of the frame's right edge.
    for (int i = 0; i < 6; ++i) {
        const int left = 120 + slot[i][0] * half;
        const int top = 300 + slot[i][1] * 390;
        auto *caption = new QLabel(QString::fromLatin1(captions[i]), fraHeart);
        caption->setObjectName(indexed("lblHEart", i));
        caption->setGeometry(PxRect(left, top, captionWidth, 285));
        caption->show();
        lblHEart[i] = caption;
        auto *value = new QLabel(fraHeart);
        value->setObjectName(indexed("lblHEart", i + 6));
        const int valueLeft = left + captionWidth + 60;
        value->setGeometry(PxRect(valueLeft, top, left + half - 180 - valueLeft, 285));
        value->setFrameShape(QFrame::Panel);
        value->setFrameShadow(QFrame::Sunken);
        value->show();
        lblHEart[i + 6] = value;
    }

    // Entry 0 only keeps the indexes equal to the numbers ButtonClick expects; the loop starts at
    // 1 and cmdExitResultE[0] stays null.
    const char *const buttons[3] = {nullptr, "Refresh", "View"};
    for (int i = 1; i <= 2; ++i) {
        auto *b = new QPushButton(QString::fromLatin1(buttons[i]), tab);
        b->setObjectName(indexed("cmdExitResultE", i));
        b->setGeometry(PxRect(i == 1 ? 8900 : 10200, 4500, 1200, 375));
        b->show();
        cmdExitResultE[i] = b;
        connect(b, &QPushButton::clicked, this, [this, i] { ButtonClick(i); });
    }
    // View needs a clicked row, and there is none yet.
    cmdExitResultE[2]->setEnabled(false);

    connect(mshflexHeart, &ui::FlexGrid::Click, this, &HeartResults::ListClick);
    connect(mshflexHeart, &ui::FlexGrid::DblClick, this, &HeartResults::ListDoubleClick);
}

void HeartResults::Get_HeartResults()
{
    // The list and labels are emptied before the read, so a read that fails leaves no details of
    // an earlier load on the page.
    ResetResultList(*mshflexHeart, listLayout());
    for (int i = 6; i <= 11; ++i)
        lblHEart[i]->clear();
    core::Recordset records = heartdata::ReadList(m_chart.txtId->text());
    // Must come before the fill, which walks the records and would leave the end-of-records test
    // meaning something else. A disabled grid takes no mouse clicks, so an empty list cannot
    // enable View.
    mshflexHeart->setEnabled(!records.EOF_());
    FillResultList(*mshflexHeart, records, listColumns());
}

void HeartResults::ListClick()
{
    for (int i = 6; i <= 11; ++i)
        lblHEart[i]->clear();
    const int row = mshflexHeart->Row();
    // For i = 3, label 9 beside the caption "Exam Name" gets column 2.
    for (int i = 0; i < 6; ++i)
        lblHEart[i + 6]->setText(mshflexHeart->TextMatrix(row, kValueColumn[i]));
    cmdExitResultE[2]->setEnabled(true);
}

void HeartResults::ButtonClick(int index)
{
    try {
        if (index == 1) {
            Get_HeartResults();
            // Get_HeartResults leaves the button alone, so it is disabled here: the refilled list
            // has no clicked row yet.
            cmdExitResultE[2]->setEnabled(false);
        } else if (index == 2) {
            view();
        }
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
    }
}

HeartPrintSource HeartResults::source(const QString &requestNumber) const
{
    // The values are matched to the struct's members by position, and all of them are strings, so
    // the compiler would not notice two that were swapped. The doctors come from the labels, not
    // from the list row.
    return {requestNumber,          m_chart.txtPatient->text(), core::ChartPatientAddress,
            m_chart.txtAge->text(), m_chart.txtSex->text(),     m_chart.txtRoom->text(),
            lblHEart[10]->text(),   lblHEart[11]->text()};
}

void HeartResults::view()
{
    const int row = mshflexHeart->Row();
    const QString letter = mshflexHeart->TextMatrix(row, 5);
    const QString request = core::TrimBlanks(mshflexHeart->TextMatrix(row, 1));
    // An empty letter marks a package request, whose members carry the letters. A letter that is
    // filled but has no form prints nothing.
    if (letter.isEmpty()) {
        PrintHeartStationResult(m_chart.txtId->text(), request);
    } else if (const HeartForm *form = HeartFormOf(letter)) {
        // For letters other than "G" the empty string makes PrintHeartForm use the path from the
        // table.
        const QString first = letter == QLatin1String("G")
                                  ? ViewRenalArteryTemplate(modSettings::ClientCode, mshflexHeart->TextMatrix(1, 8))
                                  : QString();
        PrintHeartForm(*form, source(request), first);
    }
    // View has to be earned again by a new click. An exception from a single form skips this line,
    // but a failure inside a package is caught in PrintHeartStationResult and still gets here.
    cmdExitResultE[2]->setEnabled(false);
}

void HeartResults::PrintHeartStationResult(const QString &admission, const QString &requestNumber)
{
    try {
        core::Recordset members =
            heartdata::ReadPackageMembers(core::TrimBlanks(admission), core::TrimBlanks(requestNumber));
        for (members.MoveFirst(); !members.EOF_(); members.MoveNext()) {
            // Members are trimmed before the lookup because HeartFormOf compares exactly. A member
            // without a form is passed over and the walk goes on. Only the request number changes
            // from member to member: the patient and both doctors are the same for the whole
            // package.
            const QString letter = core::TrimBlanks(members.text(QStringLiteral("FormType")));
            const QString request = core::TrimBlanks(members.text(QStringLiteral("RequestNum")));
            // A member "G" prints the renal artery's first template at every client.
            if (const HeartForm *form = HeartFormOf(letter))
                PrintHeartForm(*form, source(request));
        }
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
    }
}

void HeartResults::ListDoubleClick()
{
    try {
        writeReportRow();
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
    }
}

void HeartResults::writeReportRow()
{
    const int row = mshflexHeart->Row();
    const QString kind = core::TrimBlanks(mshflexHeart->TextMatrix(row, 8));
    // Other kinds leave here, before the database is asked.
    if (kind != QLatin1String("E") && kind != QLatin1String("R"))
        return;
    const core::Recordset r = heartdata::SearchResult(kind, core::TrimBlanks(mshflexHeart->TextMatrix(row, 1)));
    if (r.EOF_())
        return;
    // The date is the list's text as shown, not a field of the record found.
    const QString resultDate = mshflexHeart->TextMatrix(row, 4);
    if (kind == QLatin1String("E")) {
        // The twenty-one values are matched by position. Fields of the found record go through
        // starred and end in a blank; the chart's texts, the date and the doctor labels go in
        // unchanged.
        heartdata::AddEcgReport({starred(r, "rhythm"), starred(r, "atrial"), starred(r, "ventric"),
                                 starred(r, "pwave"), starred(r, "pr_inter"), starred(r, "qrs"),
                                 starred(r, "st_seg"), starred(r, "twave"), starred(r, "qt_inter"),
                                 starred(r, "interpret"), m_chart.txtPatient->text(), m_chart.txtId->text(),
                                 m_chart.txtAge->text(), resultDate, starred(r, "ExamTime"),
                                 m_chart.txtRoom->text(), lblHEart[10]->text(), lblHEart[11]->text(),
                                 starred(r, "ResidentID"), starred(r, "bp"), starred(r, "WT")});
    } else {
        // The third value's column is not part of this list: it stays empty.
        heartdata::AddPulmonaryReport({m_chart.txtPatient->text(), m_chart.txtAge->text(), QString(),
                                       m_chart.txtRoom->text(), m_chart.txtSex->text(), lblHEart[10]->text(),
                                       starred(r, "Transtime"), starred(r, "Height"), resultDate,
                                       starred(r, "result"), lblHEart[11]->text(), m_chart.txtId->text()});
    }
}

} // namespace results
