#include "ui/KeyPreview.h"

#include "core/modGlobals.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace ui {

namespace {

class NumericKeys : public QObject {
public:
    explicit NumericKeys(QLineEdit *box) : QObject(box), m_box(box) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_box || event->type() != QEvent::KeyPress)
            return false;
        const QString text = static_cast<QKeyEvent *>(event)->text();
        if (text.size() != 1 || text.at(0).unicode() < 32)
            return false;  // Backspace, Enter and the keys that type nothing
        qint16 key = text.at(0).unicode() > 0x7FFF ? qint16(0) : qint16(text.at(0).unicode());
        modGlobals::FilterNumericKey(key);
        return key == 0;
    }

private:
    QLineEdit *m_box;
};

} // namespace

void NumericTypedKeys(QLineEdit *box)
{
    box->installEventFilter(new NumericKeys(box));
}

KeyPreview::KeyPreview(QWidget *window) : QObject(window), m_window(window)
{
    // Keys go to the focused control first; watching the application and
    // picking out this window's controls lets the window see them before.
    qApp->installEventFilter(this);
}

bool KeyPreview::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride)
        return false;
    auto *w = qobject_cast<QWidget *>(watched);
    if (!w || !m_window || (w != m_window && !m_window->isAncestorOf(w)))
        return false;
    auto *key = static_cast<QKeyEvent *>(event);

    if (key->key() == Qt::Key_Escape && m_escape) {
        if (type == QEvent::ShortcutOverride) {
            key->accept();  // no shortcut takes Escape; the key press follows
            return true;
        }
        m_escape();
        return true;
    }
    if (type != QEvent::KeyPress)
        return false;
    if (m_dropApostrophe && key->text() == QLatin1String("'"))
        return true;
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    if (enter && (m_enterEverywhere || m_enterAsTab.contains(w))) {
        // The next control that Tab would reach (focusNextChild only works in
        // the active window).
        for (QWidget *next = w->nextInFocusChain(); next && next != w; next = next->nextInFocusChain()) {
            if ((next->focusPolicy() & Qt::TabFocus) && next->isEnabled() && next->isVisibleTo(m_window) &&
                (next == m_window || m_window->isAncestorOf(next))) {
                next->setFocus(Qt::TabFocusReason);
                break;
            }
        }
        return true;
    }
    return false;
}

} // namespace ui
