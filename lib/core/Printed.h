#pragma once
// What a résumé prints besides the form's own texts: which personal data the person lets out,
// and the words that agree with the person (a woman's résumé reads "Casada", not "Casado").
// The layouts and the editable exports print through these, so every output says the same.

#include "core/Resume.h"

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace core {

// The personal data a printed or exported résumé shows; what is left out closes up. The data
// file and the JSON Resume keep everything whatever is chosen here.
struct PersonalData {
    bool birthDate = true;
    bool sex = true;
    bool maritalStatus = true;
    bool fullAddress = true; // without it only the city and the U.F. print
    bool documents = true;   // CPF, RG, work book and voter card
    bool photo = true;
    friend bool operator==(const PersonalData&, const PersonalData&) = default;
};

// What each page layout prints until the person chooses: the classic form all of it, the
// modern one neither the sex nor the street address.
inline constexpr PersonalData kClassicPersonalData{};
inline constexpr PersonalData kModernPersonalData{true, false, true, false, true, true};

// The marital status as it prints: the list's item, in the feminine when the sex is
// "Feminino" ("Solteira", "Casada", "Divorciada", "Viúva"); any other text as it is.
QString printedMaritalStatus(const Resume& resume);

// The three closing sentences the form offers, in its order, as they print (in quotes); the
// second agrees with the person ("… ser uma profissional qualificada." for a woman).
std::array<QString, 3> offeredSentences(const Resume& resume);

// The sentence the résumé ends with: the chosen one of those offered, the person's own text,
// or nothing.
QString closingSentence(const Resume& resume);

// The jobs typed in (those with a company), as indexes into the résumé's jobs, newest first by
// entry date; on the same date the one without a printed exit (still going on) comes first,
// then the form's order.
std::vector<size_t> jobsNewestFirst(const Resume& resume);

// The languages that print, "Inglês – Avançado", in the form's order; a row without a
// language prints nothing, one without a level only the language.
QStringList printedLanguages(const Profile& profile);

// The skills one by one, as typed between commas or semicolons, blanks at their ends dropped.
QStringList printedSkills(const Profile& profile);

// A web address as it prints: without "https://" or "http://" and a closing "/".
QString printedLink(const QString& address);

} // namespace core
