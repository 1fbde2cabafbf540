/*
 * Checks a résumé for things worth pointing out and returns them as findings, each placed by
 * field, item index, page, sub-page and label. findings() walks the résumé section by section
 * through the review functions below, which all share one Collector. Each at() call sets the place
 * that the following add() and spelling() calls copy into their findings, so at() must come before
 * the checks it places. Spelling findings appear only when the options carry a dictionary, and the
 * colour check rates contrast against white paper.
 */
#include "review/Review.h"

#include "core/WebAddress.h"

#include <cmath>

namespace review {

namespace {

// Page names that head each finding's place; Finding::text() joins them with the sub-page and
// label.
const QString kMainPage = QStringLiteral("Dados Principais");
const QString kProfilePage = QStringLiteral("Perfil");
const QString kJobsPage = QStringLiteral("Experiências Profissionais");
const QString kSchoolingPage = QStringLiteral("Escolaridade");
const QString kCoursesPage = QStringLiteral("Cursos");
const QString kInformationPage = QStringLiteral("Informações");
const QString kSentencePage = QStringLiteral("Frase");
const QString kStylePage = QStringLiteral("Estilo");

// Blanks print as nothing: a field of blanks is as empty as an empty one here.
bool filled(const QString& text) { return !text.trimmed().isEmpty(); }

QString shown(const QDate& date) { return date.toString(QStringLiteral("dd/MM/yyyy")); }

QString quoted(const QString& text) { return u'\u201c' + text + u'\u201d'; }

// Counts whole years completed: the year difference, less one until the birthday has come that
// year. Born 15/06/1990 gives 33 on 14/06/2024 and 34 on 15/06/2024; a 29 February birth counts as
// reached only on 1 March in other years.
int ageOn(const QDate& birth, const QDate& today)
{
    int age = today.year() - birth.year();
    if (today.month() < birth.month() || (today.month() == birth.month() && today.day() < birth.day()))
        --age;
    return age;
}

// Copies the current place into each finding it appends, so a later at() never changes findings
// already added.
class Collector {
  public:
    Collector(QList<Finding>& out, const Options& options) : m_out(out), m_options(options) {}

    // The place of the findings that follow.
    void at(Field field, int item, const QString& page, const QString& subpage, const QString& label)
    {
        // The two trailing members stay empty here; add() and spelling() fill them in their own
        // copy.
        m_place = Finding{field, item, page, subpage, label, {}, {}};
    }

    void add(const QString& sentence)
    {
        Finding f = m_place;
        f.sentence = sentence;
        m_out.append(f);
    }

    // Gives one finding for all misspelled words of a text, not one per word. Repeats collapse in
    // order of first appearance, so "teh … recieve … teh" gives "“teh”, “recieve” não estão no
    // dicionário." A text without misspellings, or a review without a dictionary, adds nothing.
    void spelling(const QString& text)
    {
        if (!m_options.spelling)
            return;
        QStringList words;
        for (const spell::WordRange& w : spell::misspelled(text, *m_options.spelling)) {
            const QString word = text.mid(w.start, w.length);
            if (!words.contains(word))
                words.append(word);
        }
        if (words.isEmpty())
            return;
        QStringList shownWords;
        for (const QString& w : std::as_const(words))
            shownWords.append(quoted(w));
        Finding f = m_place;
        f.sentence =
            words.size() == 1
                ? QStringLiteral("%1 não está no dicionário.").arg(shownWords.first())
                : QStringLiteral("%1 não estão no dicionário.").arg(shownWords.join(QStringLiteral(", ")));
        // The bare words, without quotes, travel with the finding next to its sentence.
        f.words = words;
        m_out.append(f);
    }

  private:
    QList<Finding>& m_out;
    const Options& m_options;
    Finding m_place;
};

void reviewPerson(const core::Person& p, const Options& options, Collector& c)
{
    c.at(Field::Name, -1, kMainPage, {}, QStringLiteral("Nome"));
    if (!filled(p.name))
        c.add(QStringLiteral("Falta o seu nome."));

    c.at(Field::BirthDate, -1, kMainPage, {}, QStringLiteral("Nascimento"));
    // An unconfirmed date is reported on its own, and the range checks below still run on its
    // current value.
    if (!p.birthDateConfirmed)
        c.add(QStringLiteral("A data de nascimento não foi preenchida: ainda está em %1.")
                  .arg(shown(p.birthDate)));
    // Without a valid today, no age or future check is made. A future date is named as such;
    // otherwise an age under 14 or over 90 asks for the year to be checked, with 0 and 1 worded
    // apart.
    if (options.today.isValid()) {
        const int age = ageOn(p.birthDate, options.today);
        if (p.birthDate > options.today)
            c.add(QStringLiteral("A data de nascimento (%1) ainda não chegou.").arg(shown(p.birthDate)));
        else if (age < 14 || age > 90)
            c.add(QStringLiteral("Por esta data de nascimento você teria %1; confira o ano.")
                      .arg(age == 0   ? QStringLiteral("menos de 1 ano")
                           : age == 1 ? QStringLiteral("1 ano")
                                      : QStringLiteral("%1 anos").arg(age)));
    }

    // A phone counts when it is non-empty at all, an e-mail only when it is not blank. The
    // missing-contact finding is placed on the first phone field.
    const bool email = filled(p.email);
    c.at(Field::Phone1, -1, kMainPage, {}, QStringLiteral("Telefone 1"));
    if (p.phone1.isEmpty() && p.phone2.isEmpty() && !email)
        c.add(QStringLiteral("Não há telefone nem e-mail: a empresa não terá como chamar você."));

    c.at(Field::Email, -1, kMainPage, {}, QStringLiteral("Seu e-mail"));
    // The address is trimmed for both the check and the message, so surrounding blanks alone never
    // make it invalid.
    if (email && !isEmailAddress(p.email.trimmed()))
        c.add(QStringLiteral("%1 não é um endereço de e-mail.").arg(quoted(p.email.trimmed())));
}

void reviewProfile(const core::Profile& p, Collector& c)
{
    c.at(Field::Summary, -1, kProfilePage, {}, QStringLiteral("Resumo profissional"));
    c.spelling(p.summary);
    c.at(Field::Skills, -1, kProfilePage, {}, QStringLiteral("Habilidades"));
    c.spelling(p.skills);
    // Both links share one check. The address test gets the untrimmed text, while the message
    // shows it trimmed.
    const struct {
        Field field;
        const char* label;
        const QString& link;
    } links[] = {{Field::LinkedIn, "LinkedIn", p.linkedin}, {Field::Website, "Site ou portfólio", p.website}};
    for (const auto& l : links) {
        c.at(l.field, -1, kProfilePage, {}, QString::fromUtf8(l.label));
        if (filled(l.link) && !core::isWebAddress(l.link))
            c.add(QStringLiteral("%1 não é um endereço da internet.").arg(quoted(l.link.trimmed())));
    }
}

void reviewJob(const core::Job& job, int n, const Options& options, Collector& c)
{
    const QString sub = QStringLiteral("%1ª Experiência").arg(n + 1);
    // An unused job slot gets no date findings. The company and spelling checks above the return
    // still run for every slot.
    const bool inUse = filled(job.company) || filled(job.position) || filled(job.remark) ||
                       !job.phone.isEmpty() || job.exitShown;

    c.at(Field::JobCompany, n, kJobsPage, sub, QStringLiteral("Nome da Empresa"));
    // A company name is asked for only when the position or remark is filled; a phone alone does
    // not trigger it.
    if (!filled(job.company) && (filled(job.position) || filled(job.remark)))
        c.add(QStringLiteral("Falta o nome da empresa."));

    c.at(Field::JobPosition, n, kJobsPage, sub, QStringLiteral("Cargo que Ocupava / Função que exercia"));
    c.spelling(job.position);
    c.at(Field::JobRemark, n, kJobsPage, sub, QStringLiteral("Observações"));
    c.spelling(job.remark);

    if (!inUse)
        return;
    const bool future = options.today.isValid();
    c.at(Field::JobEntry, n, kJobsPage, sub, QStringLiteral("Admissão (entrada)"));
    if (!job.entryConfirmed)
        c.add(
            QStringLiteral("A data de admissão não foi preenchida: ainda está em %1.").arg(shown(job.entry)));
    if (future && job.entry > options.today)
        c.add(QStringLiteral("A data de admissão (%1) ainda não chegou.").arg(shown(job.entry)));

    // Exit checks run only when the exit date is shown. Exit before entry is reported even when
    // either date is unconfirmed.
    if (!job.exitShown)
        return;
    c.at(Field::JobExit, n, kJobsPage, sub, QStringLiteral("Demissão (saída)"));
    if (!job.exitConfirmed)
        c.add(QStringLiteral("A data de saída não foi preenchida: ainda está em %1.").arg(shown(job.exit)));
    if (job.exit < job.entry)
        c.add(QStringLiteral("A saída (%1) vem antes da admissão (%2).")
                  .arg(shown(job.exit), shown(job.entry)));
    if (future && job.exit > options.today)
        c.add(QStringLiteral("A data de saída (%1) ainda não chegou.").arg(shown(job.exit)));
}

void reviewCourse(const core::Course& course, int n, Collector& c)
{
    const QString sub = QStringLiteral("%1º Curso").arg(n + 1);
    c.at(Field::CourseName, n, kCoursesPage, sub, QStringLiteral("Descrição do Curso"));
    // A course description is missing only when the school or remark is filled. The description's
    // spelling is checked either way.
    if (!filled(course.name) && (filled(course.school) || filled(course.remark)))
        c.add(QStringLiteral("Falta a descrição do curso."));
    c.spelling(course.name);
    c.at(Field::CourseRemark, n, kCoursesPage, sub, QStringLiteral("Observações"));
    c.spelling(course.remark);
}

// Turns an sRGB channel from 0–255 into linear light. Values up to 0.04045 follow the straight
// segment and the rest follow the 2.4 power curve, so 0 gives 0 and 255 gives 1.
double linear(int channel)
{
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

} // namespace

// Joins the place and the sentence, as in "Experiências Profissionais › 2ª Experiência ›
// Observações: …". Without a sub-page, the page is followed straight by the label.
QString Finding::text() const
{
    QString where = page;
    if (!subpage.isEmpty())
        where += QStringLiteral(" › ") + subpage;
    return where + QStringLiteral(" › ") + label + QStringLiteral(": ") + sentence;
}

QList<Finding> findings(const core::Resume& resume, const Options& options)
{
    QList<Finding> out;
    Collector c(out, options);
    reviewPerson(resume.person, options, c);
    reviewProfile(resume.profile, c);
    // The slot index n gives each finding its item and the ordinal in its sub-page name.
    for (int n = 0; n < core::Resume::kJobs; ++n)
        reviewJob(resume.jobs[n], n, options, c);

    c.at(Field::SchoolingCourse, -1, kSchoolingPage, {}, QStringLiteral("Descrição do Curso"));
    c.spelling(resume.schooling.course);

    for (int n = 0; n < core::Resume::kCourses; ++n)
        reviewCourse(resume.courses[n], n, c);

    c.at(Field::PositionSought, -1, kInformationPage, {}, QStringLiteral("Cargo Pretendido"));
    c.spelling(resume.positionSought);

    // The own sentence is printed only while it is the one chosen.
    if (resume.sentence == core::ClosingSentence::Own) {
        c.at(Field::OwnSentence, -1, kSentencePage, {}, QStringLiteral("Sua frase"));
        c.spelling(resume.ownSentence);
    }

    // Only a set, valid colour is rated. A ratio below 3.0 against white adds one finding on the
    // style page.
    if (options.colour && options.colour->isValid() && contrastOnWhite(*options.colour) < 3.0) {
        c.at(Field::Colour, -1, kStylePage, {}, QStringLiteral("Cor da fonte"));
        c.add(QStringLiteral("A cor escolhida fica difícil de ler no papel branco."));
    }
    return out;
}

// Relative luminance weighs the linear channels; the ratio adds 0.05 to both white's luminance of
// 1 and the colour's. Black gives 1.05/0.05 = 21, white gives 1, and grey 128 gives about
// 1.05/0.266 ≈ 3.95.
double contrastOnWhite(const QColor& colour)
{
    const QColor rgb = colour.toRgb();
    const double luminance =
        0.2126 * linear(rgb.red()) + 0.7152 * linear(rgb.green()) + 0.0722 * linear(rgb.blue());
    return 1.05 / (luminance + 0.05);
}

bool isEmailAddress(const QString& text)
{
    for (QChar ch : text) {
        if (ch.isSpace() || ch == u',')
            return false;
    }
    if (text.count(u'@') != 1)
        return false;
    const qsizetype at = text.indexOf(u'@');
    // With '@' last, the slice is empty, indexOf gives -1 and the address fails.
    const QStringView domain = QStringView(text).sliced(at + 1);
    const qsizetype dot = domain.indexOf(u'.');
    return at > 0 && dot > 0 && !domain.endsWith(u'.') && !domain.contains(u"..");
}

// True exactly for the fields on which findings() runs a spelling check; every other field falls
// to false.
bool isSpellChecked(Field field)
{
    switch (field) {
    case Field::Summary:
    case Field::Skills:
    case Field::JobPosition:
    case Field::JobRemark:
    case Field::SchoolingCourse:
    case Field::CourseName:
    case Field::CourseRemark:
    case Field::PositionSought:
    case Field::OwnSentence:
        return true;
    default:
        return false;
    }
}

} // namespace review
