/*
 * Turns a résumé's stored fields into the words that print: the marital status in the feminine,
 * the chosen closing sentence, jobs ordered newest first, and languages, skills and links cleaned
 * of blanks, separators and schemes. The functions share only isWoman() and do not depend on one
 * another's calls, so they can be called in any order.
 */
#include "core/Printed.h"

#include <algorithm>

namespace core {

namespace {

// Only the exact text "Feminino" counts, so an empty, differently cased or typed sex reads as
// masculine everywhere below.
bool isWoman(const Resume& resume) { return resume.person.sex == QLatin1String("Feminino"); }

} // namespace

QString printedMaritalStatus(const Resume& resume)
{
    const QString& status = resume.person.maritalStatus;
    if (!isWoman(resume))
        return status;
    // The list's items and their feminine; a typed text is the person's own.
    static const std::pair<QString, QString> kFeminine[] = {
        {QStringLiteral("Solteiro"), QStringLiteral("Solteira")},
        {QStringLiteral("Casado"), QStringLiteral("Casada")},
        {QStringLiteral("Divorciado"), QStringLiteral("Divorciada")},
        {QStringLiteral("Viúvo"), QStringLiteral("Viúva")},
    };
    // Only an exact match changes; "casado" in lower case prints unchanged.
    for (const auto& [item, feminine] : kFeminine)
        if (status == item)
            return feminine;
    return status;
}

std::array<QString, 3> offeredSentences(const Resume& resume)
{
    return {
        QStringLiteral("\"Coloco-me à disposição para uma entrevista ou possível contratação.\""),
        isWoman(resume)
            ? QStringLiteral(
                  "\"Busco novas experiências e conhecimentos para ser uma profissional qualificada.\"")
            : QStringLiteral(
                  "\"Busco novas experiências e conhecimentos para ser um profissional qualificado.\""),
        QStringLiteral(
            "\"Buscarei contribuir com o meu conhecimento e experiência para o crescimento da empresa.\""),
    };
}

QString closingSentence(const Resume& resume)
{
    switch (resume.sentence) {
    case ClosingSentence::None:
        return QString();
    case ClosingSentence::Own:
        return resume.ownSentence;
    case ClosingSentence::First:
    case ClosingSentence::Second:
    case ClosingSentence::Third:
        // Relies on First, Second and Third being consecutive in the enum: Second gives 2 − 1 = 1,
        // the second offered sentence.
        return offeredSentences(resume)[size_t(int(resume.sentence) - int(ClosingSentence::First))];
    }
    // Reached only for a value outside the enum's named ones.
    return QString();
}

std::vector<size_t> jobsNewestFirst(const Resume& resume)
{
    std::vector<size_t> order;
    for (size_t i = 0; i < resume.jobs.size(); ++i)
        if (!resume.jobs[i].company.isEmpty())
            order.push_back(i);
    // Being stable, the sort leaves jobs that tie on entry date and exit flag in the form's order.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        const Job& x = resume.jobs[a];
        const Job& y = resume.jobs[b];
        if (x.entry != y.entry)
            return x.entry > y.entry;
        // With entries tied, jobs 0 (exit shown) and 1 (no exit) come out as 1, 0; equal flags
        // return false, which keeps them tied.
        return !x.exitShown && y.exitShown;
    });
    return order;
}

QStringList printedLanguages(const Profile& profile)
{
    QStringList out;
    for (const Language& l : profile.languages) {
        const QString language = l.language.trimmed();
        if (language.isEmpty())
            continue;
        const QString level = l.level.trimmed();
        out << (level.isEmpty() ? language : language + QStringLiteral(" – ") + level);
    }
    return out;
}

QStringList printedSkills(const Profile& profile)
{
    QStringList out;
    QString item;
    // Trims each item and drops empty ones, so "a,,b ;" gives "a" and "b".
    auto close = [&] {
        item = item.trimmed();
        if (!item.isEmpty())
            out << item;
        item.clear();
    };
    for (const QChar c : profile.skills) {
        if (c == u',' || c == u';')
            close();
        else
            item += c;
    }
    close();
    return out;
}

QString printedLink(const QString& address)
{
    QString link = address.trimmed();
    for (const QLatin1String scheme : {QLatin1String("https://"), QLatin1String("http://")})
        if (link.startsWith(scheme, Qt::CaseInsensitive)) {
            link = link.mid(scheme.size());
            break;
        }
    if (link.endsWith(u'/'))
        link.chop(1);
    return link;
}

} // namespace core
