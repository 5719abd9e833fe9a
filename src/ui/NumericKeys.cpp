/*
 * A line edit gets an event filter that offers each single typed character to
 * modGlobals::FilterNumericKey and swallows the key press when the key comes back as 0.
 */
#include "ui/NumericKeys.h"

#include "core/modGlobals.h"

#include <QEvent>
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
        // A code above 0x7FFF does not fit the signed 16-bit key, so it goes in as 0, the value
        // that stands for a dropped key.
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

} // namespace ui
