/*
 * Turns typed text into a kept web address. An optional http or https scheme is stripped, and the
 * host before any path, query or fragment is checked name by name. A port is range-checked, the
 * scheme is put back, and QUrl's strict parse must accept the result.
 */
#include "core/WebAddress.h"

#include <QUrl>

namespace core {
namespace {

// One name of a host: letters and digits, hyphens inside, at most 63 characters.
bool isHostName(QStringView name)
{
    // An empty name, as in "ana..com", fails here; 63 is the length limit of one DNS name.
    if (name.isEmpty() || name.size() > 63 || name.front() == u'-' || name.back() == u'-')
        return false;
    for (const QChar c : name)
        if (!c.isLetterOrNumber() && c != u'-')
            return false;
    return true;
}

bool startsWithNoCase(QStringView text, QLatin1String prefix)
{
    return text.startsWith(prefix, Qt::CaseInsensitive);
}

} // namespace

std::optional<QString> webAddress(QStringView text)
{
    QStringView rest = text.trimmed();
    QString scheme = QStringLiteral("https://");
    if (startsWithNoCase(rest, QLatin1String("https://"))) {
        rest = rest.mid(8);
    } else if (startsWithNoCase(rest, QLatin1String("http://"))) {
        // Written on purpose: a site that serves no https stays reachable.
        scheme = QStringLiteral("http://");
        rest = rest.mid(7);
    }
    if (rest.isEmpty() || rest.size() > 2000)
        return std::nullopt;
    for (const QChar c : rest)
        if (c.isSpace() || c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            return std::nullopt;

    qsizetype end = 0;
    // The authority ends at the first "/", "?" or "#"; with none of them, it is the whole rest.
    while (end < rest.size() && rest[end] != u'/' && rest[end] != u'?' && rest[end] != u'#')
        ++end;
    QStringView authority = rest.left(end);
    if (authority.contains(u'@'))
        return std::nullopt;
    if (const qsizetype colon = authority.indexOf(u':'); colon >= 0) {
        const QStringView port = authority.mid(colon + 1);
        bool ok = false;
        const int number = port.toInt(&ok);
        // toInt accepts a leading "+", so that is refused apart; "ana.com:" and "ana.com:0" fail
        // too.
        if (port.isEmpty() || port.size() > 5 || !ok || number < 1 || number > 65535 || port.front() == u'+')
            return std::nullopt;
        authority = authority.left(colon);
    }
    if (authority.endsWith(u'.')) // the root's dot, as in "ana.com.br."
        authority.chop(1);
    const QList<QStringView> names = authority.split(u'.');
    // A single name, such as "localhost", is refused; with its root dot chopped, "ana.com." still
    // gives two names.
    if (names.size() < 2)
        return std::nullopt;
    for (const QStringView name : names)
        if (!isHostName(name))
            return std::nullopt;
    const QStringView top = names.back();
    // The last name needs two or more letters: "ana.c" and "ana.com2" both fail.
    if (top.size() < 2)
        return std::nullopt;
    for (const QChar c : top)
        if (!c.isLetter())
            return std::nullopt;

    // The path, query and fragment are kept as typed, behind the chosen scheme.
    QString address = scheme + rest.toString();
    // What the toolkit would refuse to open is refused here too.
    if (!QUrl(address, QUrl::StrictMode).isValid())
        return std::nullopt;
    return address;
}

} // namespace core
