// The discharge order's doctor grids: their floating editors, the click that
// opens one, the keys they take, the copy of typed text into the cell and
// the rule that keeps a doctor out of a grid where he may not stand twice.

#include "dischargeorders/frmHBPSCaseRate.h"

#include "dischargeorders/CaseRateLookups.h"

#include "components/KeyPress.h"
#include "core/LegacyValues.h"
#include "core/Twips.h"
#include "core/modGlobals.h"
#include "ui/FlexGrid.h"

#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

#include <limits>

using core::PxRect;
using dischargeorders::CaseRate1Doctors;
using dischargeorders::CaseRate2Doctors;
using dischargeorders::OtherDoctors;

namespace {

constexpr int kCodeCol = 0;
constexpr int kNameCol = 1;
constexpr int kAmountCol = 2;

// The key-press helper's rule; its plain form before start-up created it.
const components::KeyPress &keyRules()
{
    if (components::KeyPressHelper)
        return *components::KeyPressHelper;
    static const components::KeyPress plain;
    return plain;
}

// A fee editor's keys: Enter to the doctor look-up and the move on, typed and
// pasted characters through the window's filter, every key let go copies the
// text into the cell. Errors of the look-up are told, never thrown out of an event.
class FeeEditorKeys : public QObject {
public:
    FeeEditorKeys(frmHBPSCaseRate *window, ui::FlexGrid *grid, QLineEdit *editor, qint16 kind)
        : QObject(editor), m_window(window), m_grid(grid), m_editor(editor), m_kind(kind)
    {
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
            return keyPress(static_cast<QKeyEvent *>(event));
        case QEvent::KeyRelease:
            guarded([this] { m_window->CommitFeeEntry(m_grid, m_editor); });
            return false;
        case QEvent::MouseButtonRelease:
            // The X11 selection's paste goes the filtered way too.
            if (static_cast<QMouseEvent *>(event)->button() == Qt::MiddleButton) {
                paste(QApplication::clipboard()->text(QClipboard::Selection));
                return true;
            }
            return false;
        default:
            return false;
        }
    }

private:
    bool keyPress(QKeyEvent *key)
    {
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            guarded([this, key] { dischargeorders::EnterDoctorCode(*m_window, key->key(), *m_grid, m_editor, m_kind); });
            return true;
        }
        if (key->matches(QKeySequence::Paste)) {
            paste(QApplication::clipboard()->text());
            return true;
        }
        const QString text = key->text();
        // Backspace and the other control keys are the box's own.
        if (text.isEmpty() || text.at(0).unicode() < 32)
            return false;
        const QString filtered = filter(text);
        if (filtered == text)
            return false;
        m_editor->insert(filtered);
        return true;
    }

    // Each character as if typed; line breaks and apostrophes never enter.
    QString filter(const QString &text) const
    {
        QString out;
        for (QChar ch : text) {
            if (ch.unicode() < 32 || ch == QLatin1Char('\''))
                continue;
            const qint16 passed = m_window->FilterEntryKey(qint16(ch.unicode()), *m_grid);
            if (passed != 0)
                out += QChar(char16_t(passed));
        }
        return out;
    }

    void paste(const QString &text)
    {
        m_editor->insert(filter(text));
        guarded([this] { m_window->CommitFeeEntry(m_grid, m_editor); });
    }

    template <typename F>
    static void guarded(F &&f)
    {
        try {
            f();
        } catch (const std::exception &e) {
            modGlobals::ShowErrorMessage(e);
        }
    }

    frmHBPSCaseRate *m_window;
    ui::FlexGrid *m_grid;
    QLineEdit *m_editor;
    qint16 m_kind;
};

QLineEdit *feeEditor(QGroupBox *frame, const char *name)
{
    auto *e = new QLineEdit(frame);
    e->setObjectName(QString::fromLatin1(name));
    e->setFrame(false);
    e->setMaxLength(std::numeric_limits<int>::max());
    QFont font(QStringLiteral("Arial"), 9);
    font.setBold(true);
    e->setFont(font);
    QPalette pal = e->palette();
    pal.setColor(QPalette::Base, QColor(0xFF, 0xC0, 0xC0));
    e->setPalette(pal);
    e->setAutoFillBackground(true);
    // Text reaches the box only through the filter: no drops, no menu paste.
    e->setAcceptDrops(false);
    e->setContextMenuPolicy(Qt::NoContextMenu);
    e->hide();
    return e;
}

} // namespace

void frmHBPSCaseRate::setUpFeeEntry()
{
    txtCase1Dr = feeEditor(frmGridPF, "txtCase1Dr");
    txtCase2Dr = feeEditor(frmGridPF, "txtCase2Dr");
    txtEntry = feeEditor(frmGridPF, "txtEntry");
    // The second case rate's doctors wait for a diagnosis tagged second.
    flxCaseRate2Dr->setEnabled(false);
    struct Wiring {
        ui::FlexGrid *grid;
        QLineEdit *editor;
        qint16 kind;
    };
    const Wiring wirings[] = {{mshflxPF, txtEntry, OtherDoctors},
                              {flxCaseRate1Dr, txtCase1Dr, CaseRate1Doctors},
                              {flxCaseRate2Dr, txtCase2Dr, CaseRate2Doctors}};
    for (const Wiring &w : wirings) {
        w.editor->installEventFilter(new FeeEditorKeys(this, w.grid, w.editor, w.kind));
        connect(w.grid, &ui::FlexGrid::Click, this, [this, w] {
            flxDx_Click(w.grid, w.editor);
            for (QLineEdit *other : {txtEntry, txtCase1Dr, txtCase2Dr})
                if (other != w.editor)
                    other->hide();
        });
        connect(w.grid, &ui::FlexGrid::Scroll, w.editor, &QWidget::hide);
    }
}

void frmHBPSCaseRate::ShowCellEditor(int col, int row, ui::FlexGrid *grid, QLineEdit *editor)
{
    const int left = core::Twips(grid->x()) + grid->ColPos(col) + 50;
    const int top = core::Twips(grid->y()) + grid->RowPos(row) + 25;
    editor->setGeometry(PxRect(left, top, grid->ColWidth(col) - 50, grid->RowHeight(row) - 50));
    editor->setVisible(true);
    editor->raise();
    editor->setText(grid->TextMatrix(row, col));
}

void frmHBPSCaseRate::flxDx_Click(ui::FlexGrid *grid, QLineEdit *editor)
{
    const int row = grid->Row();
    const int col = grid->Col();
    if (grid->TextMatrix(row, kCodeCol) != QLatin1String("0") && col == kNameCol) {
        editor->hide();
    } else if (!grid->TextMatrix(row, kNameCol).trimmed().isEmpty() || col != kAmountCol) {
        ShowCellEditor(col, row, grid, editor);
        editor->setFocus();
        editor->end(false);
    } else {
        editor->hide();
    }
}

qint16 frmHBPSCaseRate::FilterEntryKey(qint16 keyAscii, const ui::FlexGrid &grid) const
{
    if (grid.Col() == kAmountCol) {
        // Only plain digits and Backspace make an amount; a character the
        // digit rule's code cannot hold is not one of them.
        if (keyAscii < 0 || keyAscii > 0xFF)
            return 0;
        modGlobals::FilterDigitKey(keyAscii);
    }
    return qint16(keyRules().AllUppers(keyAscii));
}

void frmHBPSCaseRate::CommitFeeEntry(ui::FlexGrid *grid, QLineEdit *editor)
{
    const int row = grid->Row();
    const int col = grid->Col();
    if (col == kNameCol || col == kAmountCol) {
        QString text = editor->text();
        grid->setTextMatrix(row, col, text);
        // Separators anywhere: a digit typed behind "1,234" gives "1,2345", which regroups.
        const QString bare = QString(text).remove(QLatin1Char(','));
        if (text != QLatin1String("0") && legacy::IsNumeric(bare)) {
            text = legacy::FormatNumber(legacy::NumericText(bare), QStringLiteral("#,###"));
            if (editor->text() != text)
                editor->setText(text);
            grid->setTextMatrix(row, col, text);
        }
        editor->end(false);
    } else if (col == kCodeCol && grid->TextMatrix(row, kCodeCol) != editor->text()) {
        // A code changed: the row waits empty for the doctor Enter confirms.
        for (int c = kCodeCol; c <= kAmountCol; ++c)
            grid->setTextMatrix(row, c, QString());
    }
}

bool frmHBPSCaseRate::IsDoctorListed(const QString &code, int row, qint16 kind) const
{
    const QString wanted = code.toUpper();
    const auto listedIn = [&wanted](const ui::FlexGrid &g, int from, int skipped) {
        for (int r = from; r < g.Rows(); ++r) {
            if (r == skipped)
                continue;
            const QString cell = g.TextMatrix(r, kCodeCol);
            if (!cell.isEmpty() && cell != QLatin1String("0") && cell.toUpper() == wanted)
                return true;
        }
        return false;
    };
    // The other doctors from their heading row on, the case-rate grids from their first doctor.
    if (listedIn(*mshflxPF, 0, kind == OtherDoctors ? row : -1))
        return true;
    if ((kind == OtherDoctors || kind == CaseRate1Doctors) &&
        listedIn(*flxCaseRate1Dr, 1, kind == CaseRate1Doctors ? row : -1))
        return true;
    return (kind == OtherDoctors || kind == CaseRate2Doctors) &&
           listedIn(*flxCaseRate2Dr, 1, kind == CaseRate2Doctors ? row : -1);
}
