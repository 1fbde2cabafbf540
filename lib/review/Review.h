#pragma once

#include "core/Resume.h"
#include "spell/Words.h"

#include <QColor>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace review {

// The entry fields a finding can point at, for the window to put the focus there.
enum class Field {
    Name,
    BirthDate,
    Phone1, // where a phone or an e-mail would go when neither is there
    Email,
    Summary, // the page "Perfil"
    Skills,
    LinkedIn,
    Website,
    JobCompany,
    JobPosition,
    JobRemark,
    JobEntry,
    JobExit,
    SchoolingCourse,
    CourseName,
    CourseRemark,
    PositionSought,
    OwnSentence,
    Colour, // the style dialog's
};

// One thing to look at again: where it is, as the form names it, and what is wrong, as one
// Portuguese sentence.
struct Finding {
    Field field = Field::Name;
    int item = -1;   // the job or course, 0 to 4; -1 for the fields that come once
    QString page;    // the tab: "Dados Principais", "Experiências Profissionais" …
    QString subpage; // the inner tab of jobs and courses ("2ª Experiência", "1º Curso"), else empty
    QString label;   // the field's label: "Nascimento", "Nome da Empresa" …
    QString sentence;
    QStringList words; // the misspelled words, for a spelling finding

    // The whole line a list shows: "Experiências Profissionais › 2ª Experiência › Observações: …".
    QString text() const;
    friend bool operator==(const Finding&, const Finding&) = default;
};

struct Options {
    QDate today;                           // ages and dates in the future are measured against it
    const spell::WordCheck* spelling = {}; // no spelling findings without one
    std::optional<QColor> colour;          // the lettering's colour, when it is to be reviewed
};

// Everything worth a second look in `resume`, in the order of the form's pages and fields (the
// colour last); empty when the résumé can go as it is.
QList<Finding> findings(const core::Resume& resume, const Options& options);

// The contrast ratio of `colour` on white paper, 1 to 21, by WCAG 2's relative luminance.
double contrastOnWhite(const QColor& colour);

// Whether `text` reads as an e-mail address: one "@" with something before it, a dot inside the
// domain, and no blank or comma anywhere.
bool isEmailAddress(const QString& text);

// The spell-checked fields of a résumé, and only those: what a person writes in their own
// words. Names of people, companies, schools, streets and places, the e-mail, numbers, dates
// and documents are not, since no dictionary holds them.
bool isSpellChecked(Field field);

} // namespace review
