#pragma once
// The key preview of entry windows and dialogs: the window sees every key
// before its controls. An apostrophe typed anywhere in the window is dropped
// (so that it never reaches a statement's text); Escape, when the window asks
// for it, runs the window's cancel and goes no further; Enter in the controls
// the window names moves the focus on as Tab does and is itself dropped.

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <functional>

class QLineEdit;

namespace ui {

// A numeric entry box: only digits, ".", "/" and the control keys (Backspace,
// Enter) reach it; every other typed character is dropped. The filter belongs
// to the box.
void NumericTypedKeys(QLineEdit *box);

class KeyPreview : public QObject {
    Q_OBJECT
public:
    // Previews the keys of window and every control inside it (also those
    // added later). The preview belongs to the window.
    explicit KeyPreview(QWidget *window);

    // Escape anywhere in the window runs cancel; the key is consumed.
    void onEscape(std::function<void()> cancel) { m_escape = std::move(cancel); }
    // Off: apostrophes reach the controls (another preview, or none, rules on them).
    void dropApostrophe(bool on) { m_dropApostrophe = on; }
    // Enter (Return or the keypad's Enter) in this control acts as Tab.
    void enterAsTab(QWidget *control) { m_enterAsTab.insert(control); }
    // Enter in every control of the window acts as Tab.
    void enterAsTabEverywhere(bool on = true) { m_enterEverywhere = on; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<QWidget> m_window;
    std::function<void()> m_escape;
    QSet<QWidget *> m_enterAsTab;
    bool m_enterEverywhere = false;
    bool m_dropApostrophe = true;
};

} // namespace ui
