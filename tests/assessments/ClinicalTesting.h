#pragma once
// The clinical assessment window as the item entry tests open it from the
// chart's hand-off, and the nurse's ways into the entry grid of either
// assessment window (anything with the assessment frame as Frame).

#include "assessments/frmAssessmentClinical.h"
#include "support/NurseActions.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <memory>
#include <utility>

namespace clinicaltest {

using Departments = QList<std::pair<QString, QString>>;

inline Departments StockDepartments()
{
    return {{QStringLiteral("PH"), QStringLiteral("PHARMACY")},
            {QStringLiteral("LB"), QStringLiteral("LABORATORY")},
            {QStringLiteral("OX"), QStringLiteral("OXYGEN")}};
}

inline std::unique_ptr<frmAssessmentClinical> OpenWindow(const QString &roomClass = QStringLiteral("A"),
                                                         const Departments &departments = StockDepartments(),
                                                         const QString &admission = QStringLiteral("O-1"),
                                                         const QString &room = QStringLiteral("NUR-1"))
{
    core::ChartHandOff h;
    h.deptCode = QStringLiteral("DRA");
    h.departments = departments;
    h.header[QStringLiteral("txtId")] = admission;
    h.header[QStringLiteral("txtPno")] = QStringLiteral("OH1");
    h.header[QStringLiteral("txtRoom")] = room;
    h.roomClassID = roomClass;
    auto w = std::make_unique<frmAssessmentClinical>();
    w->Form_Load();
    w->ApplyHandOff(h);
    w->resize(w->Frame->minimumSize());
    w->show();
    QApplication::setActiveWindow(w.get());
    QTest::qWait(1);
    return w;
}

template <class W>
ui::FlexGrid *Grid(const W &w) { return w.Frame->mshflexEntry; }

template <class W>
void Click(W &w, int row, int col)
{
    ui::FlexGrid *g = Grid(w);
    g->scrollTo(g->model()->index(row - 1, col));
    testing::click(g->viewport(), g->visualRect(g->model()->index(row - 1, col)).center());
}

// Into a cell: a click on it, the text typed and Enter.
template <class W>
void EnterAt(W &w, int row, int col, const QString &text)
{
    Click(w, row, col);
    testing::typeEnter(w.Frame->txtEntry, text);
}

// A new line's department and item, typed and entered one after the other.
template <class W>
void EnterLine(W &w, int row, const QString &dept, const QString &item)
{
    EnterAt(w, row, 1, dept);
    QCOMPARE(Grid(w)->Col(), 2);
    testing::typeEnter(w.Frame->txtEntry, item);
}

template <class W>
QStringList Cells(const W &w, int row, const QList<int> &cols)
{
    QStringList out;
    for (int c : cols)
        out << Grid(w)->TextMatrix(row, c);
    return out;
}

template <class W>
QStringList Row(const W &w, int row)
{
    QStringList out;
    for (int c = 0; c < Grid(w)->Cols(); ++c)
        out << Grid(w)->TextMatrix(row, c);
    return out;
}

// A click on a row of the window's list of assessments.
template <class W>
void ClickListRow(W &w, int row)
{
    ui::FlexGrid *list = w.Frame->mshflexList;
    list->scrollTo(list->model()->index(row - 1, 2));
    testing::click(list->viewport(), list->visualRect(list->model()->index(row - 1, 2)).center());
}

// The admission's stored assessment lines, in entry order, as the given
// columns' texts (the column list is the test's own fixed text).
inline QList<QStringList> StoredLines(const QString &idNum, const QString &columns)
{
    QList<QStringList> out;
    for (core::Recordset rs = testing::TestDatabase::admin().Open(
             QStringLiteral("SELECT ") + columns +
                 QStringLiteral(" FROM billing.tbcashassessment WHERE idnum = ? AND revenueid = 'NU' ORDER BY id"),
             {idNum});
         !rs.EOF_(); rs.MoveNext()) {
        QStringList row;
        for (int i = 0; i < rs.fieldCount(); ++i)
            row << rs.Fields(i).text();
        out << row;
    }
    return out;
}

} // namespace clinicaltest
