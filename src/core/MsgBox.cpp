/*
 * Turns a numeric style into a modal Qt box and the pressed button back into a numeric answer.
 * MsgBox first packs the call into a MessageRecord; an installed responder receives that record
 * and its return value becomes the answer, so no widget is made. Otherwise buttonsOf supplies the
 * button and answer pairs that build the box, choose its default and translate the result of
 * exec().
 */
#include "core/MsgBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace core {

namespace {
MsgBoxResponder g_responder;

struct ButtonSpec {
    QMessageBox::StandardButton button;
    int answer;
};

// The order of the pairs matters: DefaultAnswer indexes into it, and MsgBox takes the last pair
// for Escape and as its fallback. The list is never empty, since the values without a case, 6 and
// 7, give OK alone.
std::vector<ButtonSpec> buttonsOf(int style)
{
    switch (style & 7) {
    case vbOKCancel: return {{QMessageBox::Ok, vbOK}, {QMessageBox::Cancel, vbCancel}};
    case vbAbortRetryIgnore:
        return {{QMessageBox::Abort, vbAbort}, {QMessageBox::Retry, vbRetry}, {QMessageBox::Ignore, vbIgnore}};
    case vbYesNoCancel:
        return {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}, {QMessageBox::Cancel, vbCancel}};
    case vbYesNo: return {{QMessageBox::Yes, vbYes}, {QMessageBox::No, vbNo}};
    case vbRetryCancel: return {{QMessageBox::Retry, vbRetry}, {QMessageBox::Cancel, vbCancel}};
    default: return {{QMessageBox::Ok, vbOK}};
    }
}
} // namespace

QString AppTitle()
{
    return QStringLiteral("Nurse Station");
}

int DefaultAnswer(int style)
{
    const auto b = buttonsOf(style);
    size_t index = 0;
    if (style & vbDefaultButton2)
        index = 1;
    else if (style & vbDefaultButton3)
        index = 2;
    // Style 292 (4 + 32 + 256) is Yes/No with index 1, so vbNo. The cap keeps the index inside the
    // list: vbDefaultButton3 on a Yes/No box also gives vbNo.
    return b[std::min(index, b.size() - 1)].answer;
}

void SetMsgBoxResponder(MsgBoxResponder responder)
{
    g_responder = std::move(responder);
}

bool HasMsgBoxResponder()
{
    return bool(g_responder);
}

int MsgBox(const QString &text, int style, const QString &title)
{
    MessageRecord rec;
    rec.text = text;
    rec.title = title.isEmpty() ? AppTitle() : title;
    rec.style = style;
    rec.buttons = style & 7;
    rec.icon = style & 0x70;
    if (g_responder)
        return g_responder(rec);

    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(rec.title);
    box.setText(text);
    // The icon values share bits (48 is 16 + 32), so the masked field is compared whole, not bit
    // by bit.
    switch (rec.icon) {
    case vbCritical: box.setIcon(QMessageBox::Critical); break;
    case vbQuestion: box.setIcon(QMessageBox::Question); break;
    case vbExclamation: box.setIcon(QMessageBox::Warning); break;
    case vbInformation: box.setIcon(QMessageBox::Information); break;
    default: box.setIcon(QMessageBox::NoIcon); break;
    }
    const auto specs = buttonsOf(style);
    QMessageBox::StandardButtons all;
    for (const auto &s : specs)
        all |= s.button;
    box.setStandardButtons(all);
    const int def = DefaultAnswer(style);
    for (const auto &s : specs) {
        if (s.answer == def)
            box.setDefaultButton(s.button);
    }
    // Escape: Cancel where there is one, else the last button (No), else OK.
    box.setEscapeButton(specs.back().button);
    const int pressed = box.exec();
    for (const auto &s : specs) {
        if (pressed == s.button)
            return s.answer;
    }
    return specs.back().answer;
}

} // namespace core
