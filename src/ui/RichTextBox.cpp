/*
 * The text given is kept word for word beside the document that RtfReader builds from it, so
 * TextRTF() returns the source and Text() what is shown.
 */
#include "ui/RichTextBox.h"

#include "ui/RtfReader.h"

#include <QVariant>

namespace ui {

RichTextBox::RichTextBox(QWidget *parent) : QTextEdit(parent)
{
    setReadOnly(true);
    setAcceptRichText(false);
    setUndoRedoEnabled(false);
    setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
}

void RichTextBox::setTextRTF(const QString &text)
{
    m_rtf = text;
    RtfReader::Read(text, *document());
    // Brings the view back to the top for the new text.
    moveCursor(QTextCursor::Start);
}

QString RichTextBox::Text() const
{
    return toPlainText();
}

QVariant RichTextBox::loadResource(int, const QUrl &)
{
    return {};
}

void RichTextBox::insertFromMimeData(const QMimeData *)
{
}

bool RichTextBox::canInsertFromMimeData(const QMimeData *) const
{
    return false;
}

} // namespace ui
