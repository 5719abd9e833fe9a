/*
 * Replaces a typed key by its upper-cased form through an event filter that swallows the original
 * key press and sends the box a new one.
 */
#include "requests/UpperCaseKeys.h"

#include "components/KeyPress.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QObject>
#include <QWidget>

namespace requests {

namespace {

// The key-press helper's rule; its plain form before start-up created it.
components::KeyPress &keyRules()
{
    if (components::KeyPressHelper)
        return *components::KeyPressHelper;
    static components::KeyPress plain;
    return plain;
}

class UpperCaseFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        const QString text = key->text();
        // Keys without text, such as the arrows, and texts longer than one character pass through
        // unchanged.
        if (text.size() != 1)
            return false;
        const QString upper = QString(QChar(char16_t(keyRules().AllUppers(text.at(0).unicode()))));
        if (text == upper)
            return false;
        QKeyEvent replaced(QEvent::KeyPress, key->key(), key->modifiers(), upper, key->isAutoRepeat(),
                           ushort(key->count()));
        // The box sees the upper-cased key instead of the typed one.
        watched->removeEventFilter(this);
        // sendEvent returns after the box has handled the key, so the local event outlives its use
        // and the filter is back for the next key.
        QCoreApplication::sendEvent(watched, &replaced);
        watched->installEventFilter(this);
        return true;
    }
};

} // namespace

// The box owns the filter, which goes away with it.
void UpperCaseTypedLetters(QWidget *box)
{
    box->installEventFilter(new UpperCaseFilter(box));
}

} // namespace requests
