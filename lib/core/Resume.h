#pragma once

#include "core/Phone.h"

#include <QByteArray>
#include <QDate>
#include <QString>

#include <array>

namespace core {

// A résumé as the entry window holds it, item by item, and as data files keep it. Texts are
// as typed: the empty text is an empty field, blanks count as filled. A list item is the
// list's own text, the empty text while nothing is picked. A date always holds a date, and a
// value made with no arguments is the form as the program starts: every date on its start-up
// one, no list item picked, every phone untouched, no option ticked, no photo.
//
// Beside each date the form asks for, the résumé keeps whether the person confirmed it: edited
// it in its field (even back to the same day), or brought it from a file, a sample or an
// import that stood for a real date. An untouched field's date is a default that looks real on
// paper, and only this mark tells the two apart. The mark starts false, as the form does: a
// value made with no arguments stays equal to the untouched form, and two values that differ
// only in it compare unequal, since a draft or a data file must keep it to tell the same story.

struct Address {
    QString street;
    QString number; // free text: "1.234", "s/n"
    QString complement;
    QString neighbourhood;
    QString city;
    QString state; // the U.F.'s abbreviation ("AC" … "TO")
    friend bool operator==(const Address&, const Address&) = default;
};

struct Person {
    QString name;
    QDate birthDate{1985, 1, 1}; // what the untouched field holds (its start-up date)
    bool birthDateConfirmed = false;
    QString sex;           // "Masculino", "Feminino"
    QString maritalStatus; // "Solteiro", "Casado", "Divorciado", "Viúvo"
    Phone phone1;
    Phone phone2;
    QString email;
    QString birthplace; // the town or state the person comes from
    Address address;
    friend bool operator==(const Person&, const Person&) = default;
};

struct Job {
    QString company;
    QString position;
    QString remark;           // kind of contract, why it ended …
    QDate entry{2009, 5, 24}; // the untouched field's, as for the exit
    // Kept whether or not it is printed: the form keeps a switched-off exit date as it was.
    QDate exit{2009, 5, 24};
    bool entryConfirmed = false;
    bool exitConfirmed = false;
    bool exitShown = false; // "Informar saída": the exit date is printed
    Phone phone;            // the company's
    friend bool operator==(const Job&, const Job&) = default;
};

struct Schooling {
    QString level;  // "1º Grau Incompleto" … "Formação Superior"
    QString course; // what was studied, for higher education ("Engenharia Civil")
    QString school;
    friend bool operator==(const Schooling&, const Schooling&) = default;
};

struct Course {
    QString name;
    QString remark;
    QString school;
    QString duration; // "1 Mes" … "3 Anos"
    friend bool operator==(const Course&, const Course&) = default;
};

struct Documents {
    QString rg;
    QString cpf;
    QString workCard;  // the number of the Carteira Profissional
    QString voterCard; // the Título Eleitoral's
    friend bool operator==(const Documents&, const Documents&) = default;
};

// One row of the profile's languages: the language as picked or typed ("Inglês", "Libras"),
// and its level ("Básico" … "Nativo"); both empty for an unused row.
struct Language {
    QString language;
    QString level;
    bool isEmpty() const { return language.isEmpty() && level.isEmpty(); }
    friend bool operator==(const Language&, const Language&) = default;
};

// What a recruiter reads first: a short summary, the languages, the skills and the web
// addresses. Addresses are kept as the form stores them, with "https://".
struct Profile {
    static constexpr int kLanguages = 4;
    QString summary; // "Resumo profissional", several lines
    std::array<Language, kLanguages> languages;
    QString skills; // one line, items separated by commas or semicolons
    QString linkedin;
    QString website;
    friend bool operator==(const Profile&, const Profile&) = default;
};

// Which closing sentence the résumé ends with: none, one of the three the form offers (its
// options frase1 to frase3, in order), or the person's own (frase4). The form ticks one at most.
enum class ClosingSentence { None, First, Second, Third, Own };

struct Photo {
    // The picture file's bytes, or a picture the program made (a webcam frame) encoded
    // without loss; empty for no photo.
    QByteArray bytes;
    // Their kind as the toolkit's decoders name it: "JPEG", "PNG", "BMP", "GIF" …
    QByteArray format;
    bool isEmpty() const { return bytes.isEmpty(); }
    friend bool operator==(const Photo&, const Photo&) = default;
};

struct Resume {
    static constexpr int kJobs = 5;
    static constexpr int kCourses = 5;

    Person person;
    Profile profile;
    std::array<Job, kJobs> jobs;
    Schooling schooling;
    std::array<Course, kCourses> courses;
    Photo photo;
    Documents documents;
    QString positionSought; // free text, as the salary
    QString salarySought;
    ClosingSentence sentence = ClosingSentence::None;
    // Kept whichever sentence is chosen: the form keeps the text while another is ticked.
    QString ownSentence;

    friend bool operator==(const Resume&, const Resume&) = default;
};

} // namespace core
