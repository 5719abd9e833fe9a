#pragma once
// Stand-ins for the windows the shared look-ups reach (a plain grid, the
// chart, the remarks dialog's options), and program parameters set the way
// the station sets them: a key row and a load.

#include "core/WindowServices.h"
#include "core/clsParameters.h"
#include "support/TestSupport.h"

#include <QButtonGroup>
#include <QMap>
#include <QRadioButton>
#include <QStringList>

#include <memory>
#include <vector>

namespace testing {

// Replaces the rows of one parameter key (none for an empty value) and reloads the parameters.
inline void SetParameter(const QString &key, const QString &value)
{
    TestDatabase::admin().Execute(QStringLiteral("DELETE FROM station.tbnursesetup WHERE field = ?"), {key});
    if (!value.isEmpty())
        TestDatabase::admin().Execute(
            QStringLiteral("INSERT INTO station.tbnursesetup (field, value, status) VALUES (?, ?, '1')"), {key, value});
    core::Parameters().LoadParameters();
}

// A grid of texts: row 0 is the heading row.
class PlainGrid : public core::Grid {
public:
    explicit PlainGrid(int cols = 6, int rows = 2) : m_cols(cols)
    {
        for (int r = 0; r < rows; ++r)
            AddRow();
    }
    // Fills rows from 1: each row's cells from column 0.
    static PlainGrid withRows(int cols, const std::vector<QStringList> &rows)
    {
        PlainGrid g(cols, 1);
        for (const QStringList &cells : rows) {
            g.AddRow();
            for (int c = 0; c < cells.size(); ++c)
                g.SetTextMatrix(g.Rows() - 1, c, cells[c]);
        }
        if (g.Rows() == 1)
            g.AddRow();
        return g;
    }

    int Rows() const override { return int(m_cells.size()); }
    int Cols() const override { return m_cols; }
    QString TextMatrix(int row, int col) const override { return m_cells.at(size_t(row)).value(col); }
    void SetTextMatrix(int row, int col, const QString &text) override
    {
        Q_ASSERT(col < m_cols);
        m_cells.at(size_t(row))[col] = text;
    }
    void AddRow() override
    {
        QStringList row;
        for (int c = 0; c < m_cols; ++c)
            row << QString();
        m_cells.push_back(row);
    }
    void RemoveRow(int row) override { m_cells.erase(m_cells.begin() + row); }

    // Column c of rows 1 to the last.
    QStringList column(int c) const
    {
        QStringList out;
        for (int r = 1; r < Rows(); ++r)
            out << TextMatrix(r, c);
        return out;
    }

private:
    int m_cols;
    std::vector<QStringList> m_cells;
};

// The chart as the shared routines see it.
class FakeChart : public core::ChartWindow {
public:
    QString admission;
    QString baseCaption = QStringLiteral("Clinical Procedure");
    QString caption = baseCaption;
    PlainGrid orders{16, 2};
    QStringList laboratoryList;

    QString AdmissionNumber() const override { return admission; }
    QString BaseCaption() const override { return baseCaption; }
    void SetCaption(const QString &c) override { caption = c; }
    const core::GridReader &OrdersGrid() const override { return orders; }
    int LaboratoryListCount() const override { return int(laboratoryList.size()); }
    void RemoveLaboratoryListItem(int index) override { laboratoryList.removeAt(index); }
    void AddLaboratoryListItem(const QString &text) override { laboratoryList << text; }
};

// The chart with header boxes by name, as the request windows read them.
class HeaderChart : public FakeChart {
public:
    QMap<QString, QString> boxes;
    QString HeaderText(const QString &name) const override { return boxes.value(name); }
};

// The remarks dialog's two priority options, exclusive as option buttons are.
class FakeRemarks : public core::RemarksWindow {
public:
    FakeRemarks()
    {
        m_routine.setText(QStringLiteral("Routine"));
        m_stat.setText(QStringLiteral("Stat"));
        m_group.addButton(&m_routine, 0);
        m_group.addButton(&m_stat, 1);
    }
    QAbstractButton *Option1(int index) override { return index == 0 ? &m_routine : &m_stat; }
    QRadioButton &routine() { return m_routine; }
    QRadioButton &stat() { return m_stat; }

private:
    QRadioButton m_routine;
    QRadioButton m_stat;
    QButtonGroup m_group;
};

} // namespace testing
