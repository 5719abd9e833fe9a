// The reader of stored result texts and the read-only box that shows them:
// what a nurse reads from the RTF that other departments store (text,
// paragraphs, formatting, escaped characters), what is never shown (pictures,
// objects, field instructions, links), plain texts as they stand, and
// malformed input that must not fail.

#include "ui/RichTextBox.h"
#include "ui/RtfReader.h"

#include <QApplication>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTest>

using ui::RtfReader;

namespace {

// Every fragment of the document as "text" with [b][i][u] marks.
QStringList fragments(const QTextDocument &doc)
{
    QStringList out;
    // One string per text block, so the list length also checks the number of paragraphs.
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        QString line;
        // A fragment is a stretch of text with one character format. Neighbouring text with equal
        // formatting comes back as a single fragment, so the marks show formatting changes and not
        // how the text was inserted.
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            QString marks;
            // Weights above Bold count as bold too. Marks are added in the fixed order b, i, u, so
            // bold italic text reads [bi] whichever was switched on first.
            if (f.fontWeight() >= QFont::Bold)
                marks += QLatin1Char('b');
            if (f.fontItalic())
                marks += QLatin1Char('i');
            if (f.fontUnderline())
                marks += QLatin1Char('u');
            line += marks.isEmpty() ? it.fragment().text()
                                    : QLatin1Char('[') + marks + QLatin1Char(']') + it.fragment().text() +
                                          QStringLiteral("[/]");
        }
        out << line;
    }
    return out;
}

} // namespace

// The data rows feed plainText, which checks text alone; the other slots check formats, parsed
// runs and the widget.
class tst_RtfReader : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void plainText_data();
    void plainText();
    void formattingReachesTheDocument();
    void fontsColoursAndAlignment();
    void boxShowsTextAndLoadsNothing();
};

void tst_RtfReader::plainText_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    // The space after a control word ends it and is not text, so "\b normal" gives "normal". \par
    // becomes a newline, the font table's "Arial" stays out, and \'f1 is byte 0xF1, ñ in
    // Windows-1252.
    QTest::newRow("paragraphs, bold and a Windows-1252 escape")
        << QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 IMPRESSION: \\b normal\\b0\\par No effusion.\\'f1}")
        << QStringLiteral("IMPRESSION: normal\nNo effusion.\u00f1");
    // 8212 is U+2014, the em dash. The "?" after it is for readers without Unicode and is skipped,
    // one character being the default count.
    QTest::newRow("\\u with its fallback") << QStringLiteral("{\\rtf1 A\\u8212?B}") << QStringLiteral("A\u2014B");
    QTest::newRow("\\uc2 skips two fallback characters, an escape counting as one")
        << QStringLiteral("{\\rtf1\\uc2 x\\u233\\'e9?y}") << QStringLiteral("x\u00e9y");
    QTest::newRow("negative \\u (a surrogate pair)") << QStringLiteral("{\\rtf1 \\u-10179?\\u-8694?}")
                                                    << QStringLiteral("\U0001F60A");
    // These bytes are curly quotes and the euro sign in Windows-1252 but control characters in
    // Latin-1, so a Latin-1 decoder would fail here.
    QTest::newRow("1252 escapes of 0x80..0x9F") << QStringLiteral("{\\rtf1 \\'93ok\\'94 \\'80}")
                                                << QStringLiteral("\u201cok\u201d \u20ac");
    QTest::newRow("tabs and line breaks") << QStringLiteral("{\\rtf1 a\\tab b\\line c}") << QStringLiteral("a\tb\nc");
    QTest::newRow("a picture shows nothing")
        << QStringLiteral("{\\rtf1 before {\\pict\\pngblip\\picw10\\pich10 89504e470d0a1a0a}after}")
        << QStringLiteral("before after");
    // The \result group of an object is dropped with it, unlike the \fldrslt group of a field,
    // which is shown.
    QTest::newRow("an object shows nothing, its result neither")
        << QStringLiteral("{\\rtf1 a{\\object\\objemb{\\*\\objclass Excel}{\\*\\objdata 0105}{\\result{x}}}b}")
        << QStringLiteral("ab");
    // The four bytes after \bin4 and its space are "}{}\", to be skipped by count. Read as RTF,
    // the first brace would end the picture early and upset the nesting; "par" is then ordinary
    // picture content and the next brace closes the group.
    QTest::newRow("binary data is skipped") << QStringLiteral("{\\rtf1 a{\\pict\\bin4 }{}\\par}b}")
                                             << QStringLiteral("ab");
    QTest::newRow("a hyperlink field shows only its text")
        << QStringLiteral("{\\rtf1 see {\\field{\\*\\fldinst{HYPERLINK \"http://evil.example/x\"}}"
                          "{\\fldrslt{\\ul\\cf1 the report}}} now}")
        << QStringLiteral("see the report now");
    // The instruction must be dropped because of its own name, since no \* marks it as ignorable.
    QTest::newRow("a field instruction without \\* is not shown either")
        << QStringLiteral("{\\rtf1 {\\field{\\fldinst INCLUDEPICTURE \"file:///etc/passwd\"}{\\fldrslt pic}}}")
        << QStringLiteral("pic");
    // An unknown group marked \* disappears with its content, whereas an unknown control word is
    // skipped alone and the text after it stays. The style sheet and info groups carry no \* and
    // are hidden all the same.
    QTest::newRow("ignorable and unknown destinations")
        << QStringLiteral("{\\rtf1{\\*\\generator Writer;}{\\stylesheet{\\s0 Normal;}}{\\info{\\author X}}"
                          "{\\*\\unknowngroup junk}\\unknownword text}")
        << QStringLiteral("text");
    QTest::newRow("escaped braces and backslash") << QStringLiteral("{\\rtf1 a\\{b\\}c\\\\d}")
                                                   << QStringLiteral("a{b}c\\d");
    // CR and LF are dropped without leaving a space, hence "onetwo"; only \par starts a new line.
    QTest::newRow("line breaks in the source are not text")
        << QStringLiteral("{\\rtf1 one\r\ntwo\\par\r\nthree}") << QStringLiteral("onetwo\nthree");
    QTest::newRow("plain text as it stands") << QStringLiteral("NO ACUTE FINDINGS") << QStringLiteral("NO ACUTE FINDINGS");
    // Without an RTF header the input is returned unchanged, so "\b" here is text and not a bold
    // switch.
    QTest::newRow("plain text with braces and backslashes")
        << QStringLiteral("Heart {normal} \\b size") << QStringLiteral("Heart {normal} \\b size");
    QTest::newRow("empty") << QString() << QString();
    // Surplus closing braces are ignored and reading goes on, so " b" after them still shows.
    QTest::newRow("unbalanced: too many closing braces") << QStringLiteral("{\\rtf1 a}}} b}") << QStringLiteral("a b");
    // The end of input has to deliver the text still pending in open groups, or "b" would be lost.
    QTest::newRow("unbalanced: never closed") << QStringLiteral("{\\rtf1 {\\b a{\\i b") << QStringLiteral("ab");
    // One hex digit is not enough for an escape, so nothing is emitted for it and "a" remains.
    QTest::newRow("cut-off escapes") << QStringLiteral("{\\rtf1 a\\'4") << QStringLiteral("a");
    QTest::newRow("cut-off control word") << QStringLiteral("{\\rtf1 a\\") << QStringLiteral("a");
    QTest::newRow("huge parameters") << QStringLiteral("{\\rtf1\\fs99999999999999\\uc99999999999 a\\u99999999999?b}")
                                     << QStringLiteral("a");
}

void tst_RtfReader::plainText()
{
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    // Each row is checked through the static conversion and again through the widget, so the two
    // cannot drift apart unnoticed.
    QCOMPARE(RtfReader::PlainText(stored), shown);
    ui::RichTextBox box;
    box.setTextRTF(stored);
    QCOMPARE(box.Text(), shown);
}

void tst_RtfReader::formattingReachesTheDocument()
{
    // One document serves all three reads. The expected lists hold just the latest text, so Read
    // must replace the former content and not append to it.
    QTextDocument doc;
    RtfReader::Read(QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 IMPRESSION: \\b normal\\b0\\par "
                                   "No effusion.\\'f1}"),
                    doc);
    QCOMPARE(fragments(doc), (QStringList{QStringLiteral("IMPRESSION: [b]normal[/]"),
                                          QStringLiteral("No effusion.\u00f1")}));
    RtfReader::Read(QStringLiteral("{\\rtf1 {\\i slanted} \\ul under\\ulnone  \\b\\i both\\b0\\i0 . \\plain done}"), doc);
    QCOMPARE(fragments(doc),
             (QStringList{QStringLiteral("[i]slanted[/] [u]under[/] [bi]both[/]. done")}));
    // A group ends its formatting.
    RtfReader::Read(QStringLiteral("{\\rtf1 {\\b bold}plain}"), doc);
    QCOMPARE(fragments(doc), QStringList{QStringLiteral("[b]bold[/]plain")});
}

void tst_RtfReader::fontsColoursAndAlignment()
{
    // \deff1 makes font 1 the default, so the title is Arial with no \f of its own. The colour
    // table opens with an empty entry, which makes red index 1 and blue index 2.
    const auto paragraphs = RtfReader::Parse(QStringLiteral(
        "{\\rtf1\\ansi\\deff1{\\fonttbl{\\f0\\froman\\fcharset0 Times New Roman;}{\\f1\\fswiss{\\*\\panose 0} Arial;}}"
        "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}"
        "\\pard\\qc\\fs32 TITLE\\par\\pard\\qr\\f0\\cf1\\fs20 red\\cf2 blue\\cf0 auto\\par\\pard\\qj text}"));
    QCOMPARE(paragraphs.size(), 3);
    QCOMPARE(paragraphs.at(0).alignment, Qt::AlignHCenter);
    QCOMPARE(paragraphs.at(0).runs.at(0).family, QStringLiteral("Arial"));
    // \fs counts half-points: 32 is 16 pt, and 20 below is 10 pt.
    QCOMPARE(paragraphs.at(0).runs.at(0).pointSize, 16.0);
    QCOMPARE(paragraphs.at(1).alignment, Qt::AlignRight);
    const auto &runs = paragraphs.at(1).runs;
    // Each \cf change starts a new run, so one paragraph with three colours yields three runs.
    QCOMPARE(runs.size(), 3);
    QCOMPARE(runs.at(0).text, QStringLiteral("red"));
    QCOMPARE(runs.at(0).family, QStringLiteral("Times New Roman"));
    QCOMPARE(runs.at(0).pointSize, 10.0);
    QCOMPARE(runs.at(0).colour, QColor(255, 0, 0));
    QCOMPARE(runs.at(1).colour, QColor(0, 0, 255));
    // \cf0 picks the empty first entry, reported as an invalid QColor, meaning that no explicit
    // colour is set.
    QVERIFY(!runs.at(2).colour.isValid());
    QCOMPARE(paragraphs.at(2).alignment, Qt::AlignJustify);
}

void tst_RtfReader::boxShowsTextAndLoadsNothing()
{
    ui::RichTextBox box;
    QVERIFY(box.isReadOnly());
    // A long interpretation shows whole.
    QString longText;
    // The phrase has 27 characters, so the loop stops at 75 copies (2025) and the cut to 2000 ends
    // the text in "Lu". Ending in a letter, the text has no trailing space that could blur the
    // comparison.
    while (longText.size() < 2000)
        longText += QStringLiteral("Lungs clear, heart normal. ");
    longText.truncate(2000);
    box.setTextRTF(QStringLiteral("{\\rtf1\\ansi ") + longText + QStringLiteral("}"));
    QCOMPARE(box.Text(), longText);
    // The same text without an RTF wrapper takes the plain-text path and must come through at full
    // length as well.
    box.setTextRTF(longText);
    QCOMPARE(box.Text(), longText);
    // No link, image or resource comes into the document.
    box.setTextRTF(QStringLiteral("{\\rtf1 {\\field{\\*\\fldinst HYPERLINK \"http://x.example\"}{\\fldrslt click}}"
                                  "{\\pict\\jpegblip ffd8ff}}"));
    QCOMPARE(box.Text(), QStringLiteral("click"));
    const QString html = box.document()->toHtml();
    // The exported HTML is searched for links and images; on failure it is printed so the
    // offending markup can be seen.
    QVERIFY2(!html.contains(QLatin1String("href")) && !html.contains(QLatin1String("<img")), qPrintable(html));
    QVERIFY(box.document()->allFormats().size() > 0);
    // The same rule is checked on the formats themselves, fragment by fragment, without relying on
    // how toHtml writes them.
    for (QTextBlock b = box.document()->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            QVERIFY(!it.fragment().charFormat().isAnchor() && !it.fragment().charFormat().isImageFormat());
    // An empty string must clear the box, which still holds "click" from the step before.
    box.setTextRTF(QString());
    QCOMPARE(box.Text(), QString());
}

// The text documents and the widget need a running application object, which the main() generated
// here creates before the tests start.
QTEST_MAIN(tst_RtfReader)
#include "tst_rtfreader.moc"
