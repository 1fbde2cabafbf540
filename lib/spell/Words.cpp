/*
 * Splits a text into the words a dictionary can judge and asks a WordCheck about each of them. The
 * text is walked one blank-separated piece at a time: a piece that looks like an address is
 * skipped whole. Otherwise, runs of letters, digits and marks are gathered, crossing a hyphen or
 * apostrophe only when a word character follows it. A run is dropped when it touches the typing
 * position or fails isJudged().
 */
#include "spell/Words.h"

namespace spell {

namespace {

// Marks count as word characters, so a decomposed accent stays inside its word.
bool isWordChar(QChar c) { return c.isLetterOrNumber() || c.isMark(); }

bool isJoiner(QChar c) { return c == u'-' || c == u'\'' || c == u'\u2019'; }

// An e-mail or a web address, which is the whole blank-separated piece it stands in: any "@",
// a scheme, "www.", or a dot between two letters or digits ("sovranel.com.br").
bool isAddress(QStringView piece)
{
    if (piece.contains(u'@') || piece.contains(u"://") || piece.startsWith(u"www.", Qt::CaseInsensitive))
        return true;
    // The loop starts at 1 and stops before the last character so that both neighbours exist;
    // "fim." at the end of a sentence is therefore not an address.
    for (qsizetype i = 1; i + 1 < piece.size(); ++i) {
        if (piece[i] == u'.' && piece[i - 1].isLetterOrNumber() && piece[i + 1].isLetterOrNumber())
            return true;
    }
    return false;
}

// Whether a word found in a text is one a dictionary could judge.
bool isJudged(QStringView word)
{
    int letters = 0;
    bool lower = false;
    for (QChar c : word) {
        if (c.isDigit() || c.isNumber())
            return false;
        if (c.isLetter()) {
            ++letters;
            lower = lower || !c.isUpper();
        }
    }
    // A word needs at least two letters and at least one letter that is not upper case: "a" and
    // "TI" are dropped, while "Ti" is kept.
    return letters > 1 && lower;
}

} // namespace

QList<WordRange> wordsToCheck(QStringView text, int typingAt)
{
    QList<WordRange> words;
    const qsizetype size = text.size();
    qsizetype i = 0;
    while (i < size) {
        while (i < size && text[i].isSpace())
            ++i;
        qsizetype pieceEnd = i;
        while (pieceEnd < size && !text[pieceEnd].isSpace())
            ++pieceEnd;
        if (isAddress(text.sliced(i, pieceEnd - i))) {
            i = pieceEnd;
            continue;
        }
        while (i < pieceEnd) {
            if (!isWordChar(text[i])) {
                ++i;
                continue;
            }
            const qsizetype start = i;
            while (i < pieceEnd) {
                if (isWordChar(text[i]))
                    ++i;
                else if (isJoiner(text[i]) && i + 1 < pieceEnd && isWordChar(text[i + 1]))
                    i += 2;
                else
                    break;
            }
            // Both ends are inclusive, so a cursor just past the last letter still counts as
            // typing: for "casa" at 0 with typingAt 4, start is 0 and i is 4.
            const bool typed = typingAt >= start && typingAt <= i;
            if (!typed && isJudged(text.sliced(start, i - start)))
                words.append({int(start), int(i - start)});
        }
    }
    return words;
}

QList<WordRange> misspelled(QStringView text, const WordCheck& check, int typingAt)
{
    QList<WordRange> wrong;
    for (const WordRange& w : wordsToCheck(text, typingAt)) {
        if (!check.isCorrect(text.sliced(w.start, w.length)))
            wrong.append(w);
    }
    return wrong;
}

} // namespace spell
