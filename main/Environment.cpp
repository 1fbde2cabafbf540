/*
 * Builds the environment of a running program: the live connection check, the system's spelling
 * dictionary, the word list beside the draft, and the update server from the build's host.
 */
#include "Environment.h"

#include "net/Remote.h"
#include "spell/SpellChecker.h"

#include <QDir>
#include <QStandardPaths>

Environment Environment::system()
{
    Environment env;
    env.connected = [] { return net::remote::isOnline(); };
    env.spellingDictionary = spell::SpellChecker::systemDictionary();
    // Beside the draft, in the user's data folder of the program.
    env.personalWordList = QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
                               .filePath(QStringLiteral("palavras.txt"));
    return env;
}

QUrl Environment::buildUpdateServer()
{
#ifdef SOVRANEL_UPDATE_HOST
    const QString host = QStringLiteral(SOVRANEL_UPDATE_HOST).trimmed();
#else
    const QString host;
#endif
    // A host of blanks alone trims to empty and yields an empty URL.
    return host.isEmpty() ? QUrl() : QUrl(QStringLiteral("http://") + host);
}
