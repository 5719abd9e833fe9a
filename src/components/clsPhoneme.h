#pragma once
// The spell checker (ProgID "Yonderix.clsPhoneme"), over hunspell. It marks
// the misspelled words of a rich-text box and offers suggestions for the word
// under the caret; the box's text itself is never changed by a check.

#include "components/ServiceComponent.h"

#include <QString>
#include <QStringList>

#include <memory>

class Hunspell;
class QTextEdit;

namespace components {

class clsPhoneme : public ServiceComponent {
    Q_OBJECT
public:
    clsPhoneme();
    ~clsPhoneme() override;

    // Colours every misspelled word of the box red and every other word
    // black, by character format only; the caret and the text stay.
    virtual void SpellCheck(QTextEdit *box);
    // Shows the suggestions for the misspelled word under the caret in a menu
    // (objectName "mnuSpellSuggestions"); a pick replaces the word. Nothing
    // shows for a word spelled right.
    virtual void GetSuggestions(QTextEdit *box);

    // Whether the word is spelled right; true while no dictionary can be read.
    bool IsCorrect(const QString &word);
    QStringList Suggestions(const QString &word);

    // The dictionary: the path of its .aff and .dic files without extension.
    QString DictionaryPath = QStringLiteral("/usr/share/hunspell/en_US");

private:
    // Loads the dictionary on first use; a dictionary that cannot be read is
    // reported once, and the boxes then work unchecked.
    Hunspell *speller();

    std::unique_ptr<Hunspell> m_speller;
    bool m_tried = false;
    bool m_utf8 = true;
};

inline std::unique_ptr<clsPhoneme> SpellChecker;

} // namespace components
