#pragma once
// A stand-in for the discharge order with case rates, for the tests and the
// benchmark of its grid routines: the diagnosis frame with its grid and first
// search button, the procedure grid and the three doctor grids with their
// editors, laid out as the window lays them out, the duplicate test and the
// cell editor's placing as the window does them, and the editors' Enter key
// through EnterDoctorCode. Typed text reaches the cell under the editor as
// the window's key-up copies it (the amount as typed; the window's own
// copy formats it). Nothing of it ships.

#include "dischargeorders/CaseRateGrids.h"
#include "dischargeorders/CaseRateWindow.h"

#include "core/Twips.h"
#include "ui/FlexGrid.h"

#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>

#include <functional>

namespace ordertest {

class CaseRateHarness : public QWidget, public dischargeorders::CaseRateWindow {
public:
    qint32 FirstCaseRatePF = 0;
    qint32 SecondCaseRatePF = 0;
    bool secondGridEnabled = false;
    QList<int> searchClicks;

    CaseRateHarness()
    {
        using core::PxRect;
        setObjectName(QStringLiteral("CaseRateHarness"));
        resize(core::PxSize(14520, 10500));
        Frame6 = new QGroupBox(QStringLiteral("Final Diagnosis (ICD)"), this);
        Frame6->setGeometry(PxRect(60, 30, 14430, 4140));
        mshflxICD = grid(Frame6, "mshflxICD", PxRect(555, 255, 13770, 3015));
        cmdICDSearch0 = new QPushButton(QStringLiteral("..."), Frame6);
        cmdICDSearch0->setObjectName(QStringLiteral("cmdICDSearch(0)"));
        cmdICDSearch0->setGeometry(PxRect(120, 540, 435, 285));
        QObject::connect(cmdICDSearch0, &QPushButton::clicked, this, [this] { cmdICDSearch_Click(0); });
        auto *operations = new QGroupBox(QStringLiteral("Operation Information"), this);
        operations->setGeometry(PxRect(60, 4200, 10245, 2070));
        flxRVS = grid(operations, "flxRVS", PxRect(90, 240, 10065, 1770));
        auto *fees = new QGroupBox(QStringLiteral("Professional Fees"), this);
        fees->setGeometry(PxRect(7800, 4170 + 2100, 6690, 4005));
        lblCase1 = new QLabel(QStringLiteral("Case Rate 1 Doctor:"), fees);
        lblCase1->setObjectName(QStringLiteral("lblCase1"));
        lblCase1->setGeometry(PxRect(90, 240, 2505, 225));
        flxCaseRate1Dr = grid(fees, "flxCaseRate1Dr", PxRect(105, 480, 6480, 885));
        flxCaseRate2Dr = grid(fees, "flxCaseRate2Dr", PxRect(105, 1590, 6480, 885));
        mshflxPF = grid(fees, "mshflxPF", PxRect(105, 2715, 6480, 1005));
        txtCase1Dr = editor(fees, "txtCase1Dr", *flxCaseRate1Dr, dischargeorders::CaseRate1Doctors);
        txtCase2Dr = editor(fees, "txtCase2Dr", *flxCaseRate2Dr, dischargeorders::CaseRate2Doctors);
        txtEntry = editor(fees, "txtEntry", *mshflxPF, dischargeorders::OtherDoctors);
        format();
    }

    // The layouts the window's load gives the grids.
    void format()
    {
        m_tags.clear();
        layOut(*flxRVS, {"RVS Code", "Description", "RUV Points", "Operation Date", "Hospital Fee",
                         "Professional Fee", "Case Rate"},
               {1000, 4000, 1000, 1300, 1200, 1500, 4000});
        for (ui::FlexGrid *g : {mshflxPF, flxCaseRate1Dr, flxCaseRate2Dr})
            layOut(*g, {"Doctor's ID", "Doctor's Name", "Amount"}, {1000, 4000, 1000});
        layOut(*mshflxICD, {"", "ICD", "RVS Code", "Description/Diagnosis", "RUV Pts.", "Case Rate/Subgroup",
                            "Hosp. Fee", "Prof. Fee", "Operation Date"},
               {0, 1000, 1000, 4300, 1000, 4000, 1000, 1000, 2000});
        mshflxICD->setRows(10);
    }

    dischargeorders::CaseRateTag RowTag(int row) const override { return m_tags.at(row); }
    void SetRowTag(int row, dischargeorders::CaseRateTag tag) override { m_tags.set(*mshflxICD, row, tag); }

    // Kind 1 compares the other doctors but the row and both case-rate
    // grids; kind 2 the other doctors and case rate 1 but the row; kind 3
    // the other doctors and case rate 2 but the row. Heading rows included.
    bool IsDoctorListed(const QString &code, int row, qint16 kind) const override
    {
        const auto listedIn = [&code](const ui::FlexGrid &g, int except) {
            for (int r = 0; r < g.Rows(); ++r) {
                const QString cell = g.TextMatrix(r, 0);
                if (r != except && !cell.isEmpty() && cell != QLatin1String("0") &&
                    cell.toUpper() == code.toUpper())
                    return true;
            }
            return false;
        };
        using namespace dischargeorders;
        return listedIn(*mshflxPF, kind == OtherDoctors ? row : -1) ||
               (kind != CaseRate2Doctors && listedIn(*flxCaseRate1Dr, kind == CaseRate1Doctors ? row : -1)) ||
               (kind != CaseRate1Doctors && listedIn(*flxCaseRate2Dr, kind == CaseRate2Doctors ? row : -1));
    }

    void ShowCellEditor(int col, int row, ui::FlexGrid *g, QPlainTextEdit *e) override
    {
        const int left = core::Twips(g->x()) + g->ColPos(col) + 50;
        const int top = core::Twips(g->y()) + g->RowPos(row) + 25;
        e->setGeometry(core::PxRect(left, top, g->ColWidth(col) - 50, g->RowHeight(row) - 50));
        e->setPlainText(g->TextMatrix(row, col));
        e->moveCursor(QTextCursor::End);
        e->setVisible(true);
        e->raise();
    }

    qint32 CaseRate1DoctorMinimum() const override { return FirstCaseRatePF; }
    qint32 CaseRate2DoctorMinimum() const override { return SecondCaseRatePF; }
    void EnableSecondCaseRateGrid(bool enabled) override
    {
        secondGridEnabled = enabled;
        flxCaseRate2Dr->setEnabled(enabled);
    }
    void cmdICDSearch_Click(int index) override { searchClicks << index; }

    // Shows the editor over a cell of its grid, as the window's click does.
    void edit(ui::FlexGrid &g, int row, int col)
    {
        g.setCell(row, col);
        QPlainTextEdit *e = &g == mshflxPF ? txtEntry : &g == flxCaseRate1Dr ? txtCase1Dr : txtCase2Dr;
        ShowCellEditor(col, row, &g, e);
        e->setFocus();
    }

private:
    static ui::FlexGrid *grid(QWidget *parent, const char *name, const QRect &at)
    {
        auto *g = new ui::FlexGrid(parent);
        g->setObjectName(QString::fromLatin1(name));
        g->setGeometry(at);
        g->setFixedCols(0);
        return g;
    }

    static void layOut(ui::FlexGrid &g, const QStringList &headings, const QList<int> &widths)
    {
        g.Clear();
        g.setCols(int(headings.size()));
        g.setRows(2);
        for (int c = 0; c < headings.size(); ++c) {
            g.setTextMatrix(0, c, headings[c]);
            g.setColWidth(c, widths[c]);
        }
    }

    // The Enter key goes to EnterDoctorCode; a key let go copies the text
    // of the name or amount into the cell.
    class Keys : public QObject {
    public:
        Keys(CaseRateHarness *w, ui::FlexGrid &g, QPlainTextEdit *e, qint16 kind)
            : QObject(e), m_w(w), m_grid(g), m_editor(e), m_kind(kind)
        {
        }
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::KeyRelease) {
                if (m_editor->isVisible() && m_grid.Col() != 0)
                    m_grid.setTextMatrix(m_grid.Row(), m_grid.Col(), m_editor->toPlainText());
                return false;
            }
            if (event->type() != QEvent::KeyPress)
                return false;
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key != Qt::Key_Return && key != Qt::Key_Enter)
                return false;
            dischargeorders::EnterDoctorCode(*m_w, key, m_grid, m_editor, m_kind);
            return true;
        }

    private:
        CaseRateHarness *m_w;
        ui::FlexGrid &m_grid;
        QPlainTextEdit *m_editor;
        qint16 m_kind;
    };

    QPlainTextEdit *editor(QWidget *parent, const char *name, ui::FlexGrid &g, qint16 kind)
    {
        auto *e = new QPlainTextEdit(parent);
        e->setObjectName(QString::fromLatin1(name));
        e->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        e->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        e->setLineWrapMode(QPlainTextEdit::NoWrap);
        e->installEventFilter(new Keys(this, g, e, kind));
        e->hide();
        return e;
    }

    dischargeorders::CaseRateRowTags m_tags;
};

} // namespace ordertest
