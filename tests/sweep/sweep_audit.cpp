#include "SweepAudit.h"

#include "ui/CaptionFit.h"
#include "ui/FlexGrid.h"
#include "ui/FlexGridSliver.h"
#include "ui/GridEntryEditor.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMenuBar>
#include <QRegularExpression>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>

#include <cstdlib>

#include "support/NurseActions.h"

namespace sweep {

QString Finding::key() const
{
    return QStringLiteral("%1 / %2 / \"%3\" / %4").arg(window, control, text, what);
}

QString Finding::line() const
{
    QString out = key() + detail;
    if (needed || given)
        out += QStringLiteral(" / needed %1 px, given %2 px").arg(needed).arg(given);
    return out;
}

namespace {

QString nameOf(const QWidget *w)
{
    QString name = w->objectName();
    if (!name.isEmpty())
        return name;
    // An unnamed control: its class and where it sits in its named parent.
    QString path = QString::fromLatin1(w->metaObject()->className());
    for (const QWidget *p = w->parentWidget(); p; p = p->parentWidget())
        if (!p->objectName().isEmpty() && !p->objectName().startsWith(QLatin1String("qt_"))) {
            path = p->objectName() + QLatin1Char('.') + path;
            break;
        }
    return path;
}

// Qt's own parts of a composite control (a spin box's editor, a grid's
// scroll bars, a tab bar's buttons) are not controls of the window.
bool insideComposite(const QWidget *w, const QWidget *window)
{
    for (const QWidget *p = w->parentWidget(); p && p != window; p = p->parentWidget()) {
        if (qobject_cast<const QAbstractSpinBox *>(p) || qobject_cast<const QComboBox *>(p) ||
            qobject_cast<const QAbstractItemView *>(p) || qobject_cast<const QTabBar *>(p) ||
            qobject_cast<const QMdiArea *>(p) || qobject_cast<const QToolBar *>(p) ||
            qobject_cast<const QMenuBar *>(p) || qobject_cast<const QStatusBar *>(p))
            return true;
        if (p->objectName().startsWith(QLatin1String("qt_")) &&
            !p->objectName().startsWith(QLatin1String("qt_tabwidget_stackedwidget")) &&
            !p->objectName().startsWith(QLatin1String("qt_scrollarea_viewport")))
            return true;
    }
    return false;
}

bool inScrolledContent(const QWidget *w, const QWidget *window)
{
    for (const QWidget *p = w->parentWidget(); p && p != window; p = p->parentWidget())
        if (auto *area = qobject_cast<const QAbstractScrollArea *>(p->parentWidget()); area && area->viewport() == p)
            return true;
    return false;
}

bool isControl(const QWidget *w)
{
    return !w->objectName().startsWith(QLatin1String("qt_"));
}

void headings(QWidget *w, const QString &window, QList<Finding> &out)
{
    if (auto *grid = qobject_cast<ui::FlexGrid *>(w)) {
        static const QRegularExpression dateTime(
            QStringLiteral("^\\d\\d/\\d\\d/\\d{4} \\d{1,2}:\\d\\d(:\\d\\d)? ?[AP]M$"));
        for (int c = 0; c < grid->Cols(); ++c) {
            if (grid->isColumnHidden(c) || grid->ColWidth(c) <= 0 || ui::ColumnKeptOutOfSight(*grid, c))
                continue;
            const QString heading = grid->TextMatrix(0, c).trimmed();
            if (!heading.isEmpty() && grid->FitWidth(heading) > grid->ColWidth(c))
                out << Finding{window, QStringLiteral("%1 heading %2").arg(nameOf(w)).arg(c), heading, QStringLiteral("cut"),
                               grid->FitWidth(heading) / 15, grid->ColWidth(c) / 15};
            // A date and time is read whole or not at all.
            for (int r = 1; r < grid->Rows(); ++r) {
                const QString cell = grid->TextMatrix(r, c).trimmed();
                if (dateTime.match(cell).hasMatch() && grid->FitWidth(cell) > grid->ColWidth(c)) {
                    out << Finding{window, QStringLiteral("%1 column %2").arg(nameOf(w)).arg(c), cell,
                                   QStringLiteral("cut"), grid->FitWidth(cell) / 15, grid->ColWidth(c) / 15};
                    break;
                }
            }
        }
        return;
    }
    auto *view = qobject_cast<QAbstractItemView *>(w);
    if (!view)
        return;
    QHeaderView *header = nullptr;
    if (auto *tree = qobject_cast<QTreeView *>(view))
        header = tree->header();
    else if (auto *table = qobject_cast<QTableView *>(view))
        header = table->horizontalHeader();
    if (header && header->isVisible()) {
        const int margin = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        for (int s = 0; s < header->count(); ++s) {
            if (header->isSectionHidden(s) || header->sectionSize(s) <= 0)
                continue;
            const QString text = view->model()->headerData(s, Qt::Horizontal).toString().trimmed();
            const int need = header->fontMetrics().horizontalAdvance(text) + margin;
            if (!text.isEmpty() && need > header->sectionSize(s))
                out << Finding{window, QStringLiteral("%1 heading %2").arg(nameOf(w)).arg(s), text, QStringLiteral("cut"),
                               need, header->sectionSize(s)};
        }
    }
    // The lines of a list: a department's name read whole.
    if (auto *list = qobject_cast<QListWidget *>(view)) {
        const int room = list->viewport()->width();
        for (int i = 0; i < list->count(); ++i) {
            QListWidgetItem *item = list->item(i);
            const QRect r = list->visualItemRect(item);
            const int textLeft = r.left() + ((item->flags() & Qt::ItemIsUserCheckable)
                                                 ? list->style()->pixelMetric(QStyle::PM_IndicatorWidth) + 8
                                                 : 4);
            // A line padded out to carry its code beyond the list's edge is read up to the padding.
            static const QRegularExpression padding(QStringLiteral("\\s{3,}"));
            const QString read = item->text().trimmed().section(padding, 0, 0);
            const int need = textLeft + list->fontMetrics().horizontalAdvance(read) + 2;
            if (need > room && !read.isEmpty()) {
                out << Finding{window, QStringLiteral("%1 line %2").arg(nameOf(w)).arg(i), read,
                               QStringLiteral("cut"), need, room};
            }
        }
    }
}

// The size a tab asks for with its whole text (a protected member, reached
// through a pointer to it).
struct TabPeek : QTabBar {
    static QSize hint(const QTabBar *bar, int i)
    {
        QSize (QTabBar::*sizeHint)(int) const = &TabPeek::tabSizeHint;
        return (bar->*sizeHint)(i);
    }
};

void tabs(QTabBar *bar, const QString &window, QList<Finding> &out)
{
    for (int i = 0; i < bar->count(); ++i) {
        if (!bar->isTabVisible(i))
            continue;
        const QRect r = bar->tabRect(i);
        const QString text = bar->tabText(i);
        // The tab's own need, and the bar's room for it.
        const int need = TabPeek::hint(bar, i).width();
        const QString tab = QStringLiteral("%1 tab %2").arg(nameOf(bar->parentWidget() ? bar->parentWidget() : bar)).arg(i);
        if (need > r.width())
            out << Finding{window, tab, text, QStringLiteral("cut"), need, r.width()};
        else if (!bar->rect().contains(r))
            out << Finding{window, tab, text, QStringLiteral("outside its bar's visible area"), need,
                           std::max(0, std::min(r.right(), bar->width() - 1) - std::max(r.left(), 0) + 1)};
    }
}

// A caption with a run of blanks that makes room for a box ("Ht.   cm."):
// the box standing wholly in those blanks covers nothing of the text.
bool inBlanks(const QWidget *label, const QWidget *box)
{
    const auto *caption = qobject_cast<const QLabel *>(label);
    if (!caption || (caption->alignment() & Qt::AlignHorizontal_Mask) != Qt::AlignLeft)
        return false;
    static const QRegularExpression blanks(QStringLiteral(" {3,}"));
    const QString text = caption->text();
    const QRegularExpressionMatch m = blanks.match(text);
    if (!m.hasMatch())
        return false;
    const QFontMetrics fm = caption->fontMetrics();
    const int origin = caption->x() + caption->contentsRect().left();
    const int start = origin + fm.horizontalAdvance(text.left(m.capturedStart()));
    const int end = origin + fm.horizontalAdvance(text.left(m.capturedEnd()));
    return box->x() >= start && box->geometry().right() < end;
}

// A locked message box drawn over an empty grid ("No Assessment Entered")
// stands in for its rows: the grid shows nothing it could cover.
bool messageOverEmptyGrid(const QWidget *message, const QWidget *list)
{
    const auto *box = qobject_cast<const QLineEdit *>(message);
    const auto *grid = qobject_cast<const ui::FlexGrid *>(list);
    if (!box || !grid || !box->isReadOnly() || !grid->geometry().contains(box->geometry()))
        return false;
    for (int r = 1; r < grid->Rows(); ++r)
        for (int c = 0; c < grid->Cols(); ++c)
            if (!grid->TextMatrix(r, c).trimmed().isEmpty())
                return false;
    return true;
}

// The entry editor's box over the current cell of its own grid: the box is
// laid over the cell on purpose, so the two are one control to the nurse.
// So is a button or spinner the window sets against the box in that cell.
bool editorOverItsGrid(const QWidget *box, const QWidget *other)
{
    const auto *grid = qobject_cast<const ui::FlexGrid *>(other);
    if (!grid || !grid->geometry().contains(box->geometry()))
        return false;
    for (const auto *editor : grid->window()->findChildren<ui::GridEntryEditor *>()) {
        if (editor->Grid() != grid)
            continue;
        const QWidget *entry = editor->txtEntry;
        if (entry == box)
            return true;
        if (entry && entry->isVisible() && entry->parentWidget() == box->parentWidget()) {
            const QRect e = entry->geometry();
            const QRect b = box->geometry();
            const bool sameCell = b.top() >= e.top() - 2 && b.bottom() <= e.bottom() + 2;
            const bool against = std::abs(b.left() - e.right() - 1) <= 2 || std::abs(e.left() - b.right() - 1) <= 2;
            if (sameCell && against)
                return true;
        }
    }
    return false;
}

// A band, shape or picture drawn as a background: a filled plain widget or
// frame, or a label that shows a picture or a fill and no text, with no
// controls of its own and no focus.
bool isDecoration(const QWidget *w)
{
    if (w->focusPolicy() != Qt::NoFocus || !w->findChildren<QWidget *>(Qt::FindDirectChildrenOnly).isEmpty())
        return false;
    if (const auto *label = qobject_cast<const QLabel *>(w))
        return label->text().isEmpty() && label->frameShape() == QFrame::NoFrame &&
               (!label->pixmap().isNull() || label->autoFillBackground());
    const char *cls = w->metaObject()->className();
    return (qstrcmp(cls, "QWidget") == 0 || qstrcmp(cls, "QFrame") == 0) && w->autoFillBackground();
}

// A control drawn whole on a decoration beneath it (a caption on its button
// picture, a title on its band) is not a collision; one hidden under it is.
bool onDecoration(const QWidget *control, const QWidget *decoration)
{
    if (!isDecoration(decoration) || !decoration->geometry().contains(control->geometry()))
        return false;
    const QObjectList &stack = decoration->parentWidget()->children();
    return stack.indexOf(decoration) < stack.indexOf(control);
}

} // namespace

QList<Finding> Audit(QWidget *window, const QString &windowName)
{
    QList<Finding> out;
    if (!window || !window->isVisible())
        return out;
    const QList<QWidget *> all = window->findChildren<QWidget *>();
    for (QWidget *w : all) {
        if (!w->isVisible() || w->isWindow() || insideComposite(w, window))
            continue;
        if (auto *bar = qobject_cast<QTabBar *>(w)) {
            tabs(bar, windowName, out);
            continue;
        }
        if (!isControl(w))
            continue;
        headings(w, windowName, out);
        if (const auto need = ui::MeasureCaption(w); need && !need->fits()) {
            out << Finding{windowName, nameOf(w), need->text,
                           need->wrapped ? QStringLiteral("cut (wrapped height)") : QStringLiteral("cut"), need->needed,
                           need->given};
        }
        if (!inScrolledContent(w, window) && testing::visiblePart(w) != w->rect()) {
            const QRect part = testing::visiblePart(w);
            QString text;
            if (const auto need = ui::MeasureCaption(w))
                text = need->text;
            out << Finding{windowName, nameOf(w), text, QStringLiteral("outside its parent's visible area"),
                           w->width(), part.width()};
        }
    }
    // Overlaps, frame by frame.
    QList<QWidget *> frames{window};
    for (QWidget *w : all)
        if (w->isVisible() && !w->isWindow() && !insideComposite(w, window) && !w->findChildren<QWidget *>().isEmpty())
            frames << w;
    for (QWidget *frame : frames) {
        if (frame->layout() || qobject_cast<QAbstractItemView *>(frame) || qobject_cast<QTabBar *>(frame) ||
            qobject_cast<QAbstractSpinBox *>(frame) || qobject_cast<QComboBox *>(frame))
            continue;
        QList<QWidget *> controls;
        for (QObject *o : frame->children()) {
            auto *w = qobject_cast<QWidget *>(o);
            if (w && w->isVisible() && !w->isWindow() && isControl(w) && !qobject_cast<QMdiArea *>(frame))
                controls << w;
        }
        for (int i = 0; i < controls.size(); ++i)
            for (int j = i + 1; j < controls.size(); ++j) {
                if (inBlanks(controls[i], controls[j]) || inBlanks(controls[j], controls[i]) ||
                    messageOverEmptyGrid(controls[i], controls[j]) || messageOverEmptyGrid(controls[j], controls[i]) ||
                    editorOverItsGrid(controls[i], controls[j]) || editorOverItsGrid(controls[j], controls[i]) ||
                    onDecoration(controls[i], controls[j]) || onDecoration(controls[j], controls[i]))
                    continue;
                const QRect overlap = controls[i]->geometry() & controls[j]->geometry();
                // Edges that meet by a pixel are the twips' rounding, not an overlap.
                if (overlap.width() <= 1 || overlap.height() <= 1)
                    continue;
                QString text;
                if (const auto need = ui::MeasureCaption(controls[i]))
                    text = need->text;
                out << Finding{windowName, nameOf(controls[i]), text, QStringLiteral("overlaps %1").arg(nameOf(controls[j])),
                               0, 0, QStringLiteral(" by %1 x %2 px").arg(overlap.width()).arg(overlap.height())};
            }
    }
    return out;
}

} // namespace sweep
