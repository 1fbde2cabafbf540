#include "fonts/Faces.h"

#include <QFont>
#include <QFontDatabase>
#include <QHash>
#include <QMutex>

namespace fonts {

void installSubstitutes()
{
    static const bool installed = [] {
        QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                                   {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
        QFont::insertSubstitutions(QStringLiteral("Arial"),
                                   {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
        QFont::insertSubstitutions(QStringLiteral("Monotype Corsiva"),
                                   {QStringLiteral("TeX Gyre Chorus"), QStringLiteral("Liberation Serif")});
        QFont::insertSubstitutions(QStringLiteral("Brush Script MT"),
                                   {QStringLiteral("Kaushan Script"), QStringLiteral("Liberation Serif")});
        return true;
    }();
    Q_UNUSED(installed);
}

QStringList installedFaces(const QString& family)
{
    // Asked before the substitutes were in, a family the system lacks would be kept as itself,
    // and the toolkit would draw it in its default face for the rest of the run.
    installSubstitutes();
    static QMutex mutex;
    static QHash<QString, QStringList> known;
    const QMutexLocker lock(&mutex);
    auto it = known.constFind(family);
    if (it == known.constEnd()) {
        QStringList faces;
        if (QFontDatabase::hasFamily(family))
            faces << family;
        else
            for (const QString& substitute : QFont::substitutes(family))
                if (QFontDatabase::hasFamily(substitute))
                    faces << substitute;
        if (faces.isEmpty())
            faces << family;
        it = known.insert(family, faces);
    }
    return *it;
}

} // namespace fonts
