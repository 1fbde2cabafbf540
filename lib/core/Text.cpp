/*
 * Three text helpers: counting code points, spotting refused control characters, and dropping
 * trailing full stops.
 */
#include "core/Text.h"

namespace core {

qsizetype characterCount(QStringView text)
{
    qsizetype count = text.size();
    // Dropping each low surrogate counts a pair once: a letter plus one pair gives 3 − 1 = 2.
    for (const QChar c : text)
        count -= c.isLowSurrogate();
    return count;
}

bool isRefusedControl(char32_t c)
{
    return (c < 0x20 && c != U'\t' && c != U'\n') || (c >= 0x7F && c < 0xA0);
}

QString withoutFullStop(QString message)
{
    while (message.endsWith(QLatin1Char('.')))
        message.chop(1);
    return message;
}

} // namespace core
