#pragma once
// Reads the rich text in which other departments store their results (RTF)
// as text with its basic formatting: paragraphs, line breaks and tabs, bold,
// italic, underline, size, font and colour, paragraph alignment. Characters
// come as \'hh (Windows-1252) or \uN (with its \ucN fallback skipped).
//
// Everything else is left out, never acted on: destinations the reader does
// not know (and every \* group), pictures, objects, field instructions (a
// field shows only its result text, never a link), style sheets and
// document information. A text that does not begin with "{\rtf" is plain
// text and reads as it stands. Malformed input (unbalanced braces, cut-off
// escapes) reads as far as it goes and never fails.

#include <QColor>
#include <QString>
#include <QVector>

class QTextDocument;

namespace ui {

class RtfReader {
public:
    struct Run {
        QString text;  // a line break inside a paragraph is U+2028
        bool bold = false;
        bool italic = false;
        bool underline = false;
        double pointSize = 12;
        QString family;  // empty: the box's own font
        QColor colour;   // invalid: the box's own colour
    };
    struct Paragraph {
        Qt::Alignment alignment = Qt::AlignLeft;
        QVector<Run> runs;
    };

    // True when the text is RTF (begins with "{\rtf", leading blanks and line breaks allowed).
    static bool IsRtf(const QString &text);
    // The paragraphs of a text; a plain text gives one paragraph per line.
    static QVector<Paragraph> Parse(const QString &text);
    // Replaces the document's contents with the text.
    static void Read(const QString &text, QTextDocument &document);
    // The text alone: paragraphs and line breaks as "\n", tabs as "\t".
    static QString PlainText(const QString &text);
};

} // namespace ui
