/*
 * Finds the words of a text box with one shared pattern, asks hunspell about them, and shows the
 * outcome as red or black text or as a menu of replacements. SpellCheck walks the whole document,
 * while GetSuggestions handles the one word at the caret; both use the same digit test and
 * IsCorrect. The first call that needs the dictionary loads it, and that single attempt also
 * settles the encoding for words going in and suggestions coming out.
 */
#include "components/clsPhoneme.h"

#include "core/modGlobals.h"

#include <QAction>
#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>

#include <hunspell/hunspell.hxx>

namespace components {

namespace {

// A word: letters and digits with inner apostrophes ("DON'T"); signs and
// blanks split words. A word with a digit ("500MG", "3X") is not checked.
const QRegularExpression &wordPattern()
{
    // Built once and shared by later calls. In "'BP' 120/80" it finds BP, 120 and 80; the outer
    // quotes and the slash belong to no word.
    static const QRegularExpression re(QStringLiteral("[\\p{L}\\p{N}]+(?:'[\\p{L}\\p{N}]+)*"));
    return re;
}

bool checkable(const QString &word)
{
    for (const QChar c : word)
        if (c.isDigit())
            return false;
    return true;
}

// The word (by the pattern above) that holds or touches the caret's position.
QTextCursor wordAt(QTextEdit *box)
{
    const QTextCursor caret = box->textCursor();
    const QTextBlock block = caret.block();
    const int at = caret.position() - block.position();
    auto it = wordPattern().globalMatch(block.text());
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        // Both ends count, so in "BP LOW" position 2 still gives BP and position 3 gives LOW. A
        // sign or blank parts two matches, so the caret cannot touch two words at once.
        if (m.capturedStart() <= at && at <= m.capturedEnd()) {
            QTextCursor word(box->document());
            word.setPosition(block.position() + int(m.capturedStart()));
            word.setPosition(block.position() + int(m.capturedEnd()), QTextCursor::KeepAnchor);
            return word;
        }
    }
    return {};
}

} // namespace

clsPhoneme::clsPhoneme() = default;
// Defined here, where Hunspell is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete it.
clsPhoneme::~clsPhoneme() = default;

Hunspell *clsPhoneme::speller()
{
    if (m_tried)
        return m_speller.get();
    // Set before the attempt, so a failed load gives null from then on without a second message,
    // and a DictionaryPath changed later has no effect.
    m_tried = true;
    const QString aff = DictionaryPath + QStringLiteral(".aff");
    const QString dic = DictionaryPath + QStringLiteral(".dic");
    if (!QFileInfo(aff).isReadable() || !QFileInfo(dic).isReadable()) {
        modGlobals::ShowErrorMessage(QStringLiteral("The spelling dictionary %1 could not be read.")
                                         .arg(QDir::toNativeSeparators(DictionaryPath)));
        return nullptr;
    }
    m_speller = std::make_unique<Hunspell>(QFile::encodeName(aff).constData(), QFile::encodeName(dic).constData());
    m_utf8 = QString::fromStdString(m_speller->get_dict_encoding()).compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) == 0;
    return m_speller.get();
}

bool clsPhoneme::IsCorrect(const QString &word)
{
    Hunspell *h = speller();
    if (!h || word.isEmpty())
        return true;
    // The bytes must be in the dictionary's own encoding: É goes as the two bytes C3 89 to a UTF-8
    // dictionary and as the single byte C9 otherwise.
    const QByteArray bytes = m_utf8 ? word.toUtf8() : word.toLatin1();
    return h->spell(bytes.toStdString());
}

QStringList clsPhoneme::Suggestions(const QString &word)
{
    QStringList out;
    Hunspell *h = speller();
    if (!h || word.isEmpty())
        return out;
    const QByteArray bytes = m_utf8 ? word.toUtf8() : word.toLatin1();
    for (const std::string &s : h->suggest(bytes.toStdString()))
        out << (m_utf8 ? QString::fromStdString(s) : QString::fromLatin1(s.data(), qsizetype(s.size())));
    return out;
}

void clsPhoneme::SpellCheck(QTextEdit *box)
{
    // Without a dictionary IsCorrect accepts every word, so going on would turn words that are
    // already red black; leaving here keeps the colours.
    if (!box || !speller())
        return;
    QTextDocument *doc = box->document();
    QTextCharFormat black;
    black.setForeground(QColor(Qt::black));
    QTextCharFormat red;
    red.setForeground(QColor(Qt::red));
    QTextCursor edit(doc);
    // The edit block makes the whole recolouring a single undo step.
    edit.beginEditBlock();
    for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
        auto it = wordPattern().globalMatch(block.text());
        while (it.hasNext()) {
            const QRegularExpressionMatch m = it.next();
            edit.setPosition(block.position() + int(m.capturedStart()));
            edit.setPosition(block.position() + int(m.capturedEnd()), QTextCursor::KeepAnchor);
            edit.mergeCharFormat(!checkable(m.captured()) || IsCorrect(m.captured()) ? black : red);
        }
    }
    edit.endEditBlock();
    // What the nurse types next is black, whatever the word before the caret.
    box->setTextColor(QColor(Qt::black));
}

void clsPhoneme::GetSuggestions(QTextEdit *box)
{
    if (!box || !speller())
        return;
    QTextCursor word = wordAt(box);
    if (word.isNull() || !word.hasSelection() || !checkable(word.selectedText()) || IsCorrect(word.selectedText()))
        return;
    const QStringList suggestions = Suggestions(word.selectedText());
    QMenu menu(box);
    menu.setObjectName(QStringLiteral("mnuSpellSuggestions"));
    for (const QString &s : suggestions) {
        QString caption = s;
        // A single & marks a shortcut letter in a menu caption, so it is doubled for display; the
        // action's data keeps the plain word for the insertion.
        menu.addAction(caption.replace(QLatin1Char('&'), QStringLiteral("&&")))->setData(s);
    }
    if (suggestions.isEmpty())
        menu.addAction(QStringLiteral("(no suggestions)"))->setEnabled(false);
    QAction *picked = menu.exec(box->viewport()->mapToGlobal(box->cursorRect().bottomLeft()));
    if (!picked || !picked->isEnabled() || suggestions.isEmpty() || !box->document())
        return;
    // Starting from the word's own format keeps its font and size while the red goes; inserting
    // over the selection replaces the word.
    QTextCharFormat black = word.charFormat();
    black.setForeground(QColor(Qt::black));
    word.insertText(picked->data().toString(), black);
}

} // namespace components
