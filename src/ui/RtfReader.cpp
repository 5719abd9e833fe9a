/*
 * RTF becomes a list of paragraphs made of equally formatted runs, and that list becomes either a
 * QTextDocument or a plain string. IsRtf chooses the route; text that is not RTF bypasses the
 * Parser. The Parser walks its input once: run() takes braces and plain characters,
 * controlSymbolOrWord() whatever follows a backslash, and word_() acts on the control words.
 * Characters pass through character(), where the State of the current group decides whether they
 * are shown, collected for a table or dropped.
 */
#include "ui/RtfReader.h"

#include "core/Windows1252.h"

#include <QMap>
#include <cctype>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

#include <vector>

namespace ui {

namespace {

// The Unicode line separator breaks a line inside a text block, whereas a "\n" given to
// QTextCursor::insertText would start a new block.
const QChar kLineBreak(0x2028);

// Where the characters of the current group go: into the paragraphs, nowhere, or into the font or
// colour table.
enum class Destination { Text, Skip, FontTable, ColourTable };

// Everything a "{" saves and its "}" brings back, copied as a whole. A setting that should end
// with its group belongs here; one that outlives the group, such as the tables, belongs in the
// Parser.
struct State {
    Destination dest = Destination::Text;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    // Sizes count in half points, so 24 is 12 pt.
    int halfPoints = 24;
    // No font chosen: -1 is not found in the font table, which leaves the family empty.
    int font = -1;
    int colour = 0;
    int unicodeSkip = 1;
    Qt::Alignment alignment = Qt::AlignLeft;
};

// Groups whose contents are never text: tables, document information,
// pictures, objects and field instructions.
bool isSkippedDestination(const QString &word)
{
    static const QStringList skipped = {
        QStringLiteral("stylesheet"), QStringLiteral("info"), QStringLiteral("pict"), QStringLiteral("object"),
        QStringLiteral("objdata"), QStringLiteral("fldinst"), QStringLiteral("header"), QStringLiteral("headerl"),
        QStringLiteral("headerr"), QStringLiteral("headerf"), QStringLiteral("footer"), QStringLiteral("footerl"),
        QStringLiteral("footerr"), QStringLiteral("footerf"), QStringLiteral("footnote"), QStringLiteral("annotation"),
        QStringLiteral("listtable"), QStringLiteral("listoverridetable"), QStringLiteral("revtbl"),
        QStringLiteral("rsidtbl"), QStringLiteral("filetbl"), QStringLiteral("generator"), QStringLiteral("themedata"),
        QStringLiteral("colorschememapping"), QStringLiteral("latentstyles"), QStringLiteral("datastore"),
        QStringLiteral("xmlnstbl"), QStringLiteral("nonshppict"), QStringLiteral("shp"), QStringLiteral("shpinst"),
        QStringLiteral("bkmkstart"), QStringLiteral("bkmkend"), QStringLiteral("datafield"), QStringLiteral("template"),
        QStringLiteral("pgdsctbl"), QStringLiteral("xe"), QStringLiteral("tc"), QStringLiteral("txe"),
        QStringLiteral("macpict"), QStringLiteral("wmetafile"), QStringLiteral("userprops"), QStringLiteral("private"),
    };
    return skipped.contains(word);
}

// Good for one run() only, since neither the position nor the tables are reset.
class Parser {
public:
    explicit Parser(const QString &text) : m_in(text) {}

    QVector<RtfReader::Paragraph> run()
    {
        // text() and closeParagraph() write to the last paragraph, so one must exist before the
        // first character is read.
        m_paragraphs.append(RtfReader::Paragraph{});
        const qsizetype n = m_in.size();
        while (m_pos < n) {
            const QChar c = m_in.at(m_pos);
            if (c == QLatin1Char('{')) {
                ++m_pos;
                m_pendingSkip = 0;
                // Saved before the destination changes, so that the closing brace restores the
                // outer one.
                m_stack.push_back(m_state);
                // "{\*\word": a destination the reader may ignore.
                if (m_in.mid(m_pos, 2) == QLatin1String("\\*"))
                    m_state.dest = Destination::Skip;
            } else if (c == QLatin1Char('}')) {
                ++m_pos;
                m_pendingSkip = 0;
                endGroup();
            } else if (c == QLatin1Char('\\')) {
                ++m_pos;
                controlSymbolOrWord();
            } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
                // Bare line breaks only wrap the source and are not text. They do not count as
                // fallback characters either.
                ++m_pos;
            } else {
                ++m_pos;
                character(c);
            }
        }
        // The closing \par of most writers leaves an empty last paragraph.
        if (m_paragraphs.size() > 1 && m_paragraphs.last().runs.isEmpty())
            m_paragraphs.removeLast();
        // At most one empty paragraph has been taken off: "A\par\par" still gives "A" and one
        // blank paragraph. Groups left open need no closing here, because the text was stored as
        // it came.
        return m_paragraphs;
    }

private:
    void endGroup()
    {
        // Stores a name that has no ";" before its brace, as in "{\f0 Arial}". This has to come
        // before the outer state is restored.
        if (m_state.dest == Destination::FontTable)
            finishFontName();
        if (m_stack.empty())
            return;  // an unbalanced brace: ignored
        const Destination leaving = m_state.dest;
        m_state = m_stack.back();
        m_stack.pop_back();
        // A font entry of its own group keeps the table going.
        if (leaving == Destination::FontTable && m_state.dest == Destination::FontTable)
            m_fontNumber = -1;
    }

    // Expects m_pos just behind the backslash. ASCII letters form a word, with an optional signed
    // number and one blank that belongs to it: "\b0 Text" calls word_("b", true, 0) and goes on at
    // "T". Any other character is a symbol of its own. A backslash at the very end is ignored.
    void controlSymbolOrWord()
    {
        if (m_pos >= m_in.size())
            return;
        const QChar c = m_in.at(m_pos);
        // isLetter() alone would also accept letters such as "é", which cannot be part of a
        // control word.
        if (c.isLetter() && c.unicode() < 128) {
            const qsizetype start = m_pos;
            while (m_pos < m_in.size() && m_in.at(m_pos).isLetter() && m_in.at(m_pos).unicode() < 128)
                ++m_pos;
            const QString word = m_in.mid(start, m_pos - start);
            bool hasParam = false;
            int param = 0;
            const qsizetype numStart = m_pos;
            if (m_pos < m_in.size() && m_in.at(m_pos) == QLatin1Char('-'))
                ++m_pos;
            const qsizetype digitStart = m_pos;
            while (m_pos < m_in.size() && m_in.at(m_pos).unicode() >= '0' && m_in.at(m_pos).unicode() <= '9')
                ++m_pos;
            if (m_pos > digitStart) {
                hasParam = true;
                // Out-of-range numbers stand at the nearest end of the range.
                const QString digits = m_in.mid(digitStart, m_pos - digitStart);
                // Eleven or more digits might overflow even toLongLong(), which would then return
                // 0, so they count as the maximum at once. Ten digits fit 64 bits and are cut by
                // qMin: 9999999999 becomes 2147483647.
                const qint64 value = digits.size() > 10 ? 2147483647LL : digits.toLongLong();
                param = int(qMin<qint64>(value, 2147483647LL)) * (digitStart > numStart ? -1 : 1);
            } else {
                // A "-" without digits is not a parameter; going back lets it be read as text.
                m_pos = numStart;
            }
            // Just one blank is used up as the delimiter; a second one is text.
            if (m_pos < m_in.size() && m_in.at(m_pos) == QLatin1Char(' '))
                ++m_pos;
            word_(word, hasParam, param);
            return;
        }
        ++m_pos;
        switch (c.unicode()) {
        case '\'': {
            qsizetype end = m_pos;
            // Takes two hex digits at most. A non-ASCII character is tested as "x", which is no
            // hex digit, because std::isxdigit is defined only for unsigned char values and EOF.
            while (end < m_in.size() && end - m_pos < 2 && std::isxdigit(m_in.at(end).unicode() < 128 ? m_in.at(end).toLatin1() : 'x'))
                ++end;
            // For "\'e9" this is "e9", so Windows1252::Chr gets 233.
            const QString hex = m_in.mid(m_pos, end - m_pos);
            m_pos = end;
            // A cut-off escape shows nothing.
            if (hex.size() == 2)
                character(core::Windows1252::Chr(hex.toInt(nullptr, 16)));
            break;
        }
        case '\\':
        case '{':
        case '}':
            character(c);
            break;
        case '~':
            // A no-break space.
            character(QChar(0x00A0));
            break;
        case '_':
            // A non-breaking hyphen.
            character(QChar(0x2011));
            break;
        case '\r':
        case '\n':
            // A backslash before a line break acts as \par. Of "\r\n" only the "\r" is taken here;
            // run() passes over the "\n", so there is one break and not two.
            m_pendingSkip = 0;
            paragraphBreak();
            break;
        case '*':
            // run() has already set this for a "{\*"; here it also covers a \* that stands later
            // in its group.
            m_state.dest = Destination::Skip;
            break;
        default:
            break;  // \- (optional hyphen), \| and unknown symbols show nothing
        }
    }

    void word_(const QString &w, bool hasParam, int param)
    {
        // For switches such as \b: "\b" and "\b1" turn it on, "\b0" turns it off.
        const bool on = !hasParam || param != 0;
        if (w == QLatin1String("u")) {
            m_pendingSkip = 0;
            if (hasParam) {
                // A signed 16-bit value; anything outside is no character.
                if (param >= -32768 && param <= 65535)
                    character(QChar(char16_t(param < 0 ? param + 65536 : param)));
                m_pendingSkip = m_state.unicodeSkip;
            }
            return;
        }
        m_pendingSkip = 0;
        if (w == QLatin1String("bin")) {
            // Binary data of a picture or object: never read as text.
            m_pos = qMin(m_in.size(), m_pos + qMax(0, param));
            return;
        }
        if (isSkippedDestination(w)) {
            // Holds until the closing brace restores the outer state.
            m_state.dest = Destination::Skip;
            return;
        }
        // Keeps the words of a dropped group without effect; a \fonttbl in it would otherwise
        // switch the destination away from Skip.
        if (m_state.dest == Destination::Skip)
            return;
        if (w == QLatin1String("fonttbl")) {
            m_state.dest = Destination::FontTable;
            // Characters that come before the first \f of the table belong to no entry and are not
            // stored.
            m_fontNumber = -1;
            return;
        }
        if (w == QLatin1String("colortbl")) {
            m_state.dest = Destination::ColourTable;
            m_red = m_green = m_blue = 0;
            m_colourSet = false;
            return;
        }
        if (m_state.dest == Destination::FontTable) {
            // Inside the table \f opens an entry instead of choosing a font. The entry before it
            // is finished first, in case its ";" is absent.
            if (w == QLatin1String("f") && hasParam) {
                finishFontName();
                m_fontNumber = param;
            }
            return;
        }
        if (m_state.dest == Destination::ColourTable) {
            if (w == QLatin1String("red"))
                m_red = param, m_colourSet = true;
            else if (w == QLatin1String("green"))
                m_green = param, m_colourSet = true;
            else if (w == QLatin1String("blue"))
                m_blue = param, m_colourSet = true;
            return;
        }
        // Section and page ends show as plain paragraph ends.
        if (w == QLatin1String("par") || w == QLatin1String("sect") || w == QLatin1String("page"))
            paragraphBreak();
        else if (w == QLatin1String("line"))
            text(QString(kLineBreak));
        else if (w == QLatin1String("tab"))
            text(QStringLiteral("\t"));
        else if (w == QLatin1String("b"))
            m_state.bold = on;
        else if (w == QLatin1String("i"))
            m_state.italic = on;
        else if (w == QLatin1String("ul"))
            m_state.underline = on;
        else if (w == QLatin1String("ulnone"))
            m_state.underline = false;
        else if (w == QLatin1String("fs") && hasParam && param > 0)
            m_state.halfPoints = qMin(param, 3276);
        else if (w == QLatin1String("f") && hasParam)
            m_state.font = param;
        else if (w == QLatin1String("cf") && hasParam)
            m_state.colour = param;
        else if (w == QLatin1String("plain")) {
            m_state.bold = m_state.italic = m_state.underline = false;
            m_state.halfPoints = 24;
            m_state.font = m_defaultFont;
            m_state.colour = 0;
        } else if (w == QLatin1String("deff") && hasParam) {
            // Only the number is kept, so \deff0 may stand ahead of the table that names font 0;
            // text() looks the name up when it is needed.
            m_defaultFont = param;
            m_state.font = param;
        } else if (w == QLatin1String("pard"))
            m_state.alignment = Qt::AlignLeft;
        else if (w == QLatin1String("ql"))
            m_state.alignment = Qt::AlignLeft;
        else if (w == QLatin1String("qr"))
            m_state.alignment = Qt::AlignRight;
        else if (w == QLatin1String("qc"))
            m_state.alignment = Qt::AlignHCenter;
        else if (w == QLatin1String("qj"))
            m_state.alignment = Qt::AlignJustify;
        else if (w == QLatin1String("uc") && hasParam)
            m_state.unicodeSkip = qBound(0, param, 10);
        else if (w == QLatin1String("emdash"))
            text(QString(QChar(0x2014)));
        else if (w == QLatin1String("endash"))
            text(QString(QChar(0x2013)));
        else if (w == QLatin1String("bullet"))
            text(QString(QChar(0x2022)));
        else if (w == QLatin1String("lquote"))
            text(QString(QChar(0x2018)));
        else if (w == QLatin1String("rquote"))
            text(QString(QChar(0x2019)));
        else if (w == QLatin1String("ldblquote"))
            text(QString(QChar(0x201C)));
        else if (w == QLatin1String("rdblquote"))
            text(QString(QChar(0x201D)));
        // Every other word (\rtf, \ansi, \field, \fldrslt, ...) changes nothing shown.
    }

    // A character of the text (plain, \'hh or \u); a pending \u fallback
    // uses up plain and \'hh characters alike.
    void character(QChar c)
    {
        // Tested ahead of the destination, so fallback characters stay out of font names too.
        if (m_pendingSkip > 0) {
            --m_pendingSkip;
            return;
        }
        switch (m_state.dest) {
        case Destination::Text:
            text(QString(c));
            break;
        case Destination::FontTable:
            if (c == QLatin1Char(';'))
                finishFontName();
            else
                m_fontName += c;
            break;
        case Destination::ColourTable:
            if (c == QLatin1Char(';')) {
                // Each ";" ends one entry, and its position is the number \cf uses.
                // "\colortbl;\red255\green0\blue0;" gives an invalid colour at 0, meaning the
                // box's own, and red at 1. Components are held within 0 to 255.
                m_colours.append(m_colourSet ? QColor(qBound(0, m_red, 255), qBound(0, m_green, 255),
                                                      qBound(0, m_blue, 255))
                                             : QColor());
                m_red = m_green = m_blue = 0;
                m_colourSet = false;
            }
            break;
        case Destination::Skip:
            break;
        }
    }

    // Stores the name only if a \f number is open and the name is not blank, then clears both. A
    // second call for the same entry, first from ";" and then from "}", therefore does nothing.
    void finishFontName()
    {
        if (m_fontNumber >= 0 && !m_fontName.trimmed().isEmpty())
            m_fonts.insert(m_fontNumber, m_fontName.trimmed());
        m_fontName.clear();
        m_fontNumber = -1;
    }

    void text(const QString &t)
    {
        if (m_state.dest != Destination::Text)
            return;
        RtfReader::Run run;
        run.bold = m_state.bold;
        run.italic = m_state.italic;
        run.underline = m_state.underline;
        // Divided by 2.0 to keep half sizes: 23 gives 11.5 pt.
        run.pointSize = m_state.halfPoints / 2.0;
        run.family = m_fonts.value(m_state.font);
        // Colour 0 and numbers beyond the table leave the run's colour invalid.
        if (m_state.colour > 0 && m_state.colour < m_colours.size())
            run.colour = m_colours.at(m_state.colour);
        RtfReader::Paragraph &p = m_paragraphs.last();
        p.alignment = m_state.alignment;
        // Text arrives mostly character by character. Joining it to a last run of the same format
        // keeps a word in one piece: "{\b ab}c" gives a bold "ab" and a normal "c".
        if (!p.runs.isEmpty()) {
            RtfReader::Run &last = p.runs.last();
            if (last.bold == run.bold && last.italic == run.italic && last.underline == run.underline &&
                last.pointSize == run.pointSize && last.family == run.family && last.colour == run.colour) {
                last.text += t;
                return;
            }
        }
        run.text = t;
        p.runs.append(run);
    }

    void paragraphBreak()
    {
        // A backslash with a line break gets here from every destination; inside a table or a
        // dropped group it must not split the text.
        if (m_state.dest != Destination::Text)
            return;
        // Must come before the append, since it writes to the last paragraph.
        closeParagraph();
        m_paragraphs.append(RtfReader::Paragraph{});
    }

    // A paragraph takes the alignment in effect at its \par (or its last text).
    void closeParagraph() { m_paragraphs.last().alignment = m_state.alignment; }

    // A reference, not a copy: the string must outlive the Parser.
    const QString &m_in;
    qsizetype m_pos = 0;
    State m_state;
    // One saved state for each group still open.
    std::vector<State> m_stack;
    QVector<RtfReader::Paragraph> m_paragraphs;
    QMap<int, QString> m_fonts;
    QString m_fontName;
    // -1 while no font entry is open.
    int m_fontNumber = -1;
    int m_defaultFont = -1;
    QVector<QColor> m_colours;
    int m_red = 0, m_green = 0, m_blue = 0;
    bool m_colourSet = false;
    int m_pendingSkip = 0;
};

} // namespace

// Compares with regard to case. A text too short for the mark, or empty, is simply not RTF.
bool RtfReader::IsRtf(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && (text.at(i) == QLatin1Char(' ') || text.at(i) == QLatin1Char('\r') ||
                               text.at(i) == QLatin1Char('\n') || text.at(i) == QLatin1Char('\t')))
        ++i;
    return text.mid(i, 5) == QLatin1String("{\\rtf");
}

QVector<RtfReader::Paragraph> RtfReader::Parse(const QString &text)
{
    if (IsRtf(text))
        return Parser(text).run();
    QVector<Paragraph> out;
    QString plain = text;
    // Pairs go first: with the single "\r" replaced before them, "a\r\nb" would get a blank
    // paragraph in the middle.
    plain.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    plain.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // A blank line gives a paragraph without runs, and an empty text gives one such paragraph.
    for (const QString &line : plain.split(QLatin1Char('\n'))) {
        Paragraph p;
        if (!line.isEmpty()) {
            Run r;
            r.text = line;
            p.runs.append(r);
        }
        out.append(p);
    }
    return out;
}

void RtfReader::Read(const QString &text, QTextDocument &document)
{
    document.clear();
    if (!IsRtf(text)) {
        document.setPlainText(text);
        return;
    }
    const QVector<Paragraph> paragraphs = Parse(text);
    QTextCursor cursor(&document);
    // Bundles all the insertions into one change of the document.
    cursor.beginEditBlock();
    for (int i = 0; i < paragraphs.size(); ++i) {
        const Paragraph &p = paragraphs.at(i);
        QTextBlockFormat block;
        block.setAlignment(p.alignment);
        // A cleared document still has one block, which the first paragraph takes over; inserting
        // a block for it would leave a blank line on top.
        if (i == 0)
            cursor.setBlockFormat(block);
        else
            cursor.insertBlock(block);
        for (const Run &r : p.runs) {
            // Starts empty for each run, so nothing carries over from the run before. Family and
            // colour are set only where known.
            QTextCharFormat f;
            f.setFontWeight(r.bold ? QFont::Bold : QFont::Normal);
            f.setFontItalic(r.italic);
            f.setFontUnderline(r.underline);
            f.setFontPointSize(r.pointSize);
            if (!r.family.isEmpty())
                f.setFontFamilies({r.family});
            if (r.colour.isValid())
                f.setForeground(r.colour);
            cursor.insertText(r.text, f);
        }
    }
    cursor.endEditBlock();
}

QString RtfReader::PlainText(const QString &text)
{
    if (!IsRtf(text))
        return text;
    QStringList lines;
    for (const Paragraph &p : Parse(text)) {
        QString line;
        for (const Run &r : p.runs)
            line += r.text;
        // "a\line b\par c" thus gives "a\nb\nc", with no line break after the last paragraph.
        line.replace(kLineBreak, QLatin1Char('\n'));
        lines.append(line);
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace ui
