#pragma once
// The one message box of the program. Every message goes through MsgBox, so a
// test can install a responder that records each message and answers it.

#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

namespace core {

// Buttons, icons and default button, combined with |, as the windows give them.
enum MsgBoxStyle : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton1 = 0,
    vbDefaultButton2 = 256,
    vbDefaultButton3 = 512,
};

// Answers.
enum MsgBoxResult : int {
    vbOK = 1,
    vbCancel = 2,
    vbAbort = 3,
    vbRetry = 4,
    vbIgnore = 5,
    vbYes = 6,
    vbNo = 7,
};

struct MessageRecord {
    QString text;
    QString title;
    int buttons = 0;   // style & 7
    int icon = 0;      // style & 0x70
    int style = 0;
    int answer = 0;
};

// Shows a modal message box and returns the button pressed. An empty title
// gives the program's name. Escape answers Cancel (or No, or OK for OK only).
int MsgBox(const QString &text, int style = vbOKOnly, const QString &title = QString());

// The program's title in message boxes without one.
QString AppTitle();

// Test hook: while set, MsgBox shows nothing and asks the responder instead.
using MsgBoxResponder = std::function<int(const MessageRecord &)>;
void SetMsgBoxResponder(MsgBoxResponder responder);
bool HasMsgBoxResponder();

// The first button of a style, which a box without a scripted answer gets.
int DefaultAnswer(int style);

} // namespace core
