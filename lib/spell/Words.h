#pragma once

#include <QList>
#include <QString>
#include <QStringView>

namespace spell {

// Judges one word. The spelling checker is one; the review takes any, so that it runs (and is
// tested) without a dictionary.
class WordCheck {
  public:
    virtual ~WordCheck() = default;
    virtual bool isCorrect(QStringView word) const = 0;
};

// A word's place in its text, in UTF-16 units as QString counts them.
struct WordRange {
    int start = 0;
    int length = 0;
    friend bool operator==(const WordRange&, const WordRange&) = default;
};

// Where the cursor stands while the person types in the text; kNotTyping once the field is left.
inline constexpr int kNotTyping = -1;

// The words of `text` that deserve a look: runs of letters, joined by inner hyphens and
// apostrophes ("coloco-me", "d'água"). Left out, as no dictionary holds them: single letters,
// words with digits ("4x4", "2º"), all-capital abbreviations ("CNH", "TI"), e-mail addresses and
// web addresses (the whole blank-separated piece they stand in), and the word being typed: the
// one whose start or end touches `typingAt` (the next key may still change it).
QList<WordRange> wordsToCheck(QStringView text, int typingAt = kNotTyping);

// Those of them that `check` finds misspelled.
QList<WordRange> misspelled(QStringView text, const WordCheck& check, int typingAt = kNotTyping);

} // namespace spell
