/*
 * Widens or heightens controls whose captions do not fit, then makes room around them.
 * MeasureCaption compares needed with given pixels, and Fitter walks the widget tree with it,
 * children before parents, pushing neighbours and enlarging containers. Each control's first known
 * geometry is kept as a property on the widget, and later moves are judged against that, so pages
 * fitted at different times share one reference. ShowFitter starts the work from Show events once
 * FitCaptionsOnShow has installed it on the application.
 */
#include "ui/CaptionFit.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QEvent>
#include <QFont>
#include <QFontDatabase>
#include <QHash>
#include <QLabel>
#include <QLayout>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTextDocument>
#include <QToolButton>

#include <algorithm>

namespace ui {

namespace {

// The text a button shows: its access-key ampersands are not drawn.
QString shownText(const QString &text)
{
    // Drops the ampersand and copies the character after it, so "&Save" gives "Save" and "A && B"
    // gives "A & B". A lone ampersand at the very end has nothing to mark and is kept.
    QString out;
    out.reserve(text.size());
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('&') && i + 1 < text.size()) {
            ++i;
        }
        out += text.at(i);
    }
    return out;
}

int textWidth(const QWidget *w, const QString &text)
{
    // A caption with line breaks needs the width of its widest line, not of the whole text.
    int width = 0;
    for (const QString &line : text.split(QLatin1Char('\n')))
        width = std::max(width, w->fontMetrics().horizontalAdvance(shownText(line)));
    return width;
}

// These widgets arrange their own inner parts, so the fit stops at them and leaves their children
// alone.
bool isComposite(const QWidget *w)
{
    return qobject_cast<const QAbstractSpinBox *>(w) || qobject_cast<const QComboBox *>(w) ||
           qobject_cast<const QAbstractItemView *>(w) || qobject_cast<const QTabBar *>(w);
}

} // namespace

// Fills needed and given with widths, or with heights when wrapped is set; the caller picks the
// direction to grow from that flag. An empty result means there is nothing to measure, which is
// not the same as a caption that fits.
std::optional<CaptionNeed> MeasureCaption(const QWidget *control)
{
    if (const auto *label = qobject_cast<const QLabel *>(control)) {
        if (label->text().trimmed().isEmpty() || !label->pixmap().isNull())
            return std::nullopt;
        CaptionNeed need;
        // Rich text is reduced to its plain words, so that markup is not counted when the longest
        // word is measured below.
        if (Qt::mightBeRichText(label->text()) && label->textFormat() != Qt::PlainText) {
            QTextDocument doc;
            doc.setDefaultFont(label->font());
            doc.setDocumentMargin(0);
            doc.setHtml(label->text());
            need.text = doc.toPlainText();
        } else {
            need.text = label->text();
        }
        if (label->wordWrap()) {
            need.wrapped = true;
            need.needed = label->heightForWidth(label->width());
            need.given = label->height();
            // A single word longer than the line cannot wrap: it is cut.
            static const QRegularExpression blanks(QStringLiteral("\\s+"));
            int longest = 0;
            for (const QString &word : need.text.split(blanks, Qt::SkipEmptyParts))
                longest = std::max(longest, label->fontMetrics().horizontalAdvance(word));
            // More height cannot help such a word, so the need becomes a width and wrapped is
            // cleared. With a label 60 wide, 56 of it for contents, and a word of 70, needed is 60
            // + 70 - 56 = 74.
            if (longest > label->contentsRect().width() - 2 * std::max(0, label->margin())) {
                need.wrapped = false;
                need.needed = label->width() + longest - label->contentsRect().width();
                need.given = label->width();
            }
        } else {
            need.needed = label->sizeHint().width();
            need.given = label->width();
        }
        return need;
    }
    const auto *button = qobject_cast<const QAbstractButton *>(control);
    if (!button || button->text().trimmed().isEmpty())
        return std::nullopt;
    CaptionNeed need;
    need.text = button->text();
    need.given = button->width();
    if (qobject_cast<const QCheckBox *>(button) || qobject_cast<const QRadioButton *>(button)) {
        need.needed = button->sizeHint().width();
    } else if (qobject_cast<const QPushButton *>(button)) {
        // The style's own floor for a button's width is not a need.
        QStyle *style = button->style();
        // Adds up text, style margin, both frame sides and any icon instead of asking sizeHint,
        // which may include the style's minimum button width and would make short captions look
        // too wide.
        const int margin = style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button) +
                           2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
        int icon = 0;
        if (!button->icon().isNull())
            icon = button->iconSize().width() + 4;
        need.needed = textWidth(button, need.text) + margin + icon;
    } else {
        need.needed = button->sizeHint().width();
    }
    return need;
}

namespace {

struct Fitter {
    static bool managed(const QWidget *w) { return w->layout() != nullptr; }

    // Takes direct children only. Windows fit themselves when shown, and hidden widgets, such as
    // the pages of a stack that are not current, wait for their own showing.
    QList<QWidget *> controlsOf(QWidget *parent) const
    {
        QList<QWidget *> out;
        for (QObject *o : parent->children()) {
            auto *w = qobject_cast<QWidget *>(o);
            if (w && !w->isWindow() && !w->isHidden())
                out << w;
        }
        return out;
    }

    // Children first, so that a frame that grew pushes its own neighbours.
    void fit(QWidget *container)
    {
        if (isComposite(container))
            return;
        const QList<QWidget *> controls = controlsOf(container);
        // Every sibling's place is recorded before any of them is fitted, because fitting a frame
        // can resize it and its original geometry would then be lost.
        for (QWidget *c : controls)
            remember(c);
        for (QWidget *c : controls)
            fit(c);
        // The children have been visited by now, but the sizes and places at this level belong to
        // the layout or the stack, which would override changes made here.
        if (managed(container) || qobject_cast<QStackedWidget *>(container))
            return;
        QList<QWidget *> moved;
        for (QWidget *c : controls) {
            // A child that already differs from its recorded place, for instance a frame that grew
            // during its own fit, must push its neighbours even if its own caption fits.
            if (c->geometry().size() != originalOf(c).size() || c->geometry().topLeft() != originalOf(c).topLeft())
                moved << c;
            const auto need = MeasureCaption(c);
            if (!need || need->fits())
                continue;
            if (need->wrapped)
                c->resize(c->width(), need->needed);
            else
                c->resize(need->needed, c->height());
            if (c->maximumWidth() < c->width())
                c->setMaximumWidth(c->width());
            if (c->maximumHeight() < c->height())
                c->setMaximumHeight(c->height());
            if (!moved.contains(c))
                moved << c;
        }
        // What a grown control now covers moves on, rightwards when it stood
        // beside it, downwards when it stood below it.
        for (int i = 0; i < moved.size() && i < 4 * controls.size() + 16; ++i) {
            QWidget *a = moved.at(i);
            const QRect was = originalOf(a);
            for (QWidget *b : controls) {
                if (b == a || !b->geometry().intersects(a->geometry()))
                    continue;
                const QRect bWas = originalOf(b);
                if (bWas.intersects(was))
                    continue; // they overlapped as built: not ours to part
                // The original gap is kept. If the first control ended at 59 and its neighbour
                // began at 70, the gap is 10; once the first ends at 79, the neighbour moves to 79
                // + 1 + 10 = 90. This test comes first, so a control both right of and below the
                // other goes right.
                if (bWas.left() > was.right())
                    b->move(a->geometry().right() + 1 + (bWas.left() - was.right() - 1), b->y());
                else if (bWas.top() > was.bottom())
                    b->move(b->x(), a->geometry().bottom() + 1 + (bWas.top() - was.bottom() - 1));
                else
                    continue;
                if (!moved.contains(b))
                    moved << b;
            }
        }
        // The container holds what it holds, with the margins it was built with.
        remember(container);
        const QSize built = originalOf(container).size();
        int right = container->width(), bottom = container->height();
        for (QWidget *c : controls) {
            if (!moved.contains(c))
                continue;
            const QRect was = originalOf(c);
            const QRect now = c->geometry();
            // A control grows into the room it had; past it, the container
            // grows, keeping the margin it had to the edge (a few pixels at most).
            const int marginRight = std::clamp(built.width() - 1 - was.right(), 0, 8);
            const int marginBottom = std::clamp(built.height() - 1 - was.bottom(), 0, 8);
            if (now.right() > was.right() && was.right() < built.width())
                right = std::max(right, now.right() + 1 + marginRight);
            if (now.bottom() > was.bottom() && was.bottom() < built.height())
                bottom = std::max(bottom, now.bottom() + 1 + marginBottom);
        }
        if (right > container->width() || bottom > container->height()) {
            // A page takes its size from its stack, so the extra room is added to the stack's
            // parent instead, by exactly the overflow, and the page follows from there.
            auto *stack = qobject_cast<QStackedWidget *>(container->parentWidget());
            QWidget *tabs = stack ? stack->parentWidget() : nullptr;
            if (tabs && !managed(tabs)) {
                tabs->resize(tabs->width() + std::max(0, right - container->width()),
                             tabs->height() + std::max(0, bottom - container->height()));
                return;
            }
            if (container->maximumWidth() < right)
                container->setMaximumWidth(right);
            if (container->maximumHeight() < bottom)
                container->setMaximumHeight(bottom);
            if (container->minimumWidth() == container->maximumWidth() || container->isWindow())
                container->setMinimumSize(std::min(container->minimumWidth(), right),
                                          std::min(container->minimumHeight(), bottom));
            // A maximised MDI child has the work area's size: growing it
            // would only restore it to its small normal size.
            if (auto *sub = qobject_cast<QMdiSubWindow *>(container->parentWidget()); sub && sub->isMaximized())
                return;
            const QSize before = container->size();
            container->resize(std::max(right, container->width()), std::max(bottom, container->height()));
            // An MDI child's frame grows by as much as the window it holds.
            if (auto *sub = qobject_cast<QMdiSubWindow *>(container->parentWidget()))
                sub->resize(sub->size() + (container->size() - before));
        }
    }

    // A control's place as its window built it, kept from the first fit on,
    // so that a page fitted later still knows what grew.
    static void remember(QWidget *w)
    {
        if (!w->property(builtGeometry).isValid())
            w->setProperty(builtGeometry, w->geometry());
    }
    static QRect originalOf(QWidget *w)
    {
        // Without a record the current geometry is returned, so the control counts as unmoved.
        const QVariant v = w->property(builtGeometry);
        return v.isValid() ? v.toRect() : w->geometry();
    }
    static constexpr const char *builtGeometry = "_ui_builtGeometry";
};

// Fits widgets as their Show event passes through the application. Every path returns false, so
// the event still reaches its widget.
class ShowFitter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Show || !watched->isWidgetType())
            return false;
        auto *w = static_cast<QWidget *>(watched);
        if (auto *sub = qobject_cast<QMdiSubWindow *>(w)) {
            if (sub->widget())
                FitCaptions(sub->widget());
        } else if (w->isWindow()) {
            FitCaptions(w);
        } else if (auto *stack = qobject_cast<QStackedWidget *>(w->parentWidget())) {
            // A page built at its first showing: when it grew its tab
            // control, the window makes room for that in turn.
            QWidget *tabs = stack->parentWidget() ? stack->parentWidget() : stack;
            const QSize before = tabs->size();
            FitCaptions(w);
            if (tabs->size() != before) {
                // Climbs to the top-level window, or to the widget directly inside an MDI child,
                // and fits from there, since the fit of the page alone does not enlarge what
                // surrounds the tab control.
                QWidget *top = tabs;
                while (!top->isWindow() && top->parentWidget() &&
                       !qobject_cast<QMdiSubWindow *>(top->parentWidget()))
                    top = top->parentWidget();
                FitCaptions(top);
            }
        }
        return false;
    }
};

} // namespace

// Works on the first run of three or more spaces and does nothing without one. Caption and box
// must share a parent, because the box is moved in the coordinates of the caption's own position.
void PlaceInBlanks(QLabel *caption, QWidget *box)
{
    static const QRegularExpression blanks(QStringLiteral(" {3,}"));
    const QString text = caption->text();
    const QRegularExpressionMatch m = blanks.match(text);
    if (!m.hasMatch())
        return;
    int start = 0, end = 0;
    const auto measure = [&] {
        const QFontMetrics fm = caption->fontMetrics();
        start = fm.horizontalAdvance(text.left(m.capturedStart()));
        end = fm.horizontalAdvance(text.left(m.capturedEnd()));
    };
    measure();
    const int room = box->width() + 1;
    if (end - start < room) {
        QFont wider = caption->font();
        // Rounds the shortage up per blank. Six blanks measuring 18 for a box of 30 need 31: (13 +
        // 6 - 1) / 6 = 3 more each, giving 36.
        const int perBlank = (room - (end - start) + int(m.capturedLength()) - 1) / int(m.capturedLength());
        wider.setWordSpacing(wider.wordSpacing() + perBlank);
        caption->setFont(wider);
        // Word spacing also widens single spaces before the run, so both its ends are measured
        // again with the new font.
        measure();
        const int needed = caption->contentsMargins().left() + caption->contentsMargins().right() +
                           caption->fontMetrics().horizontalAdvance(text) + 2 * caption->margin();
        if (caption->width() < needed)
            caption->resize(needed, caption->height());
    }
    const int origin = caption->x() + caption->contentsRect().left();
    box->move(origin + start + std::max(1, (end - start - box->width()) / 2), box->y());
}

void UseStationFont()
{
    QFont design = QApplication::font();
    if (QFontDatabase::hasFamily(QStringLiteral("Liberation Sans")))
        design.setFamily(QStringLiteral("Liberation Sans"));
    // The size applies even when the family is not installed and the default face stays.
    design.setPointSize(8);
    QApplication::setFont(design);
}

void FitCaptions(QWidget *root)
{
    if (!root)
        return;
    Fitter f;
    f.fit(root);
}

void FitCaptionsOnShow(QApplication *app)
{
    // Later calls return at once, since a second filter would fit every shown window twice. The
    // application owns the filter as its parent.
    static ShowFitter *fitter = nullptr;
    if (fitter)
        return;
    fitter = new ShowFitter(app);
    app->installEventFilter(fitter);
}

} // namespace ui
