// Filling the classic report form from a résumé.
#include "Layouts.h"
#include "Unit3.h"

#include "core/Printed.h"

#include <QLocale>

#include <cmath>

namespace {

FillStage after(FillStage first, int index) { return FillStage(int(first) + index); }

// A date as the form's date fields show it, in the session's short format.
QString shortDate(const QDate& date) { return QLocale().toString(date, QLocale::ShortFormat); }

// The report font, colour and page counter the options ask for.
void styleClassic(TCurriculo& c, const FillOptions& options)
{
    report::Report& r = c.report();
    // The labels that take the font and colour themselves; the others follow the report font.
    const std::initializer_list<report::Label*> styled = {
        c.titulo, c.titulo2,    c.titulo3, c.titulo4,     c.titulo5,   c.titulo6,   c.titulo7,
        c.nome,   c.nascimento, c.sexo,    c.ec,          c.telefone1, c.telefone2, c.naturalidade,
        c.email,  c.rua,        c.numero,  c.complemento, c.bairro,    c.cidade,    c.uf,
    };

    // Font name; the page footer keeps Arial.
    r.setFontFamily(options.fontName);
    for (report::Label* l : styled)
        l->setFontFamily(options.fontName);
    options.mark(FillStage::Font);

    // Colour; the photograph keeps its own.
    const bool all = options.colourTargets == FillOptions::ColourTargets::All;
    // The save dialog colours only the lines that open a section: linha1 to linha5, linha14, linha15.
    for (size_t i = 0; i < c.linhas.size(); ++i)
        if (all || i < 5 || i >= 13)
            c.linhas[i]->pen = options.colour;
    if (all)
        for (report::Label* l : {c.txt1, static_cast<report::Label*>(c.txt2), c.txt3, c.txt4, c.sovranel})
            l->setColour(options.colour);
    r.frameColour = options.colour;
    r.setFontColour(options.colour);
    for (report::Label* l : styled)
        l->setColour(options.colour);
    options.mark(FillStage::Colour);

    if (options.setPageCounter)
        for (report::Label* l : {c.txt1, static_cast<report::Label*>(c.txt2), c.txt3, c.txt4})
            l->enabled = options.pageCounter;
    options.mark(FillStage::PageCounter);
}

// Whether a pair of the title band prints with these choices; the identity proper (name,
// birthplace, phones, e-mail, city and U.F.) always does.
bool shown(const IdentityPair& pair, const TCurriculo& c, const core::PersonalData& personal)
{
    const report::Label* value = pair.values.front();
    if (value == c.nascimento)
        return personal.birthDate;
    if (value == c.sexo)
        return personal.sex;
    if (value == c.ec)
        return personal.maritalStatus;
    if (value == c.rua || value == c.numero || value == c.complemento || value == c.bairro)
        return personal.fullAddress;
    return true;
}

// Puts the title band's pairs in their places, leaving out those the person keeps off the
// résumé: what stays on a line slides left into the room of what went, keeping its distances,
// and a line left empty gives its room back, the lines below it moving up. The band ends as far
// below its last line as the template's does, and never above the photo's box while one prints.
void placeIdentity(TCurriculo& c, const core::PersonalData& personal)
{
    constexpr double kSameLine = 0.5;
    constexpr double kBelowPhoto = 14;
    const std::vector<IdentityPair>& pairs = c.identidade;
    double lift = 0;    // how far the lines met so far have moved up
    double lastTop = 0; // the last printed line's top, where it now stands
    for (size_t from = 0; from < pairs.size();) {
        const double top = pairs[from].titleAt.y();
        size_t to = from;
        while (to < pairs.size() && std::abs(pairs[to].titleAt.y() - top) < kSameLine)
            ++to;
        double slide = -1; // how far left what stays on this line moves; none stays yet
        for (size_t i = from; i < to; ++i) {
            const IdentityPair& pair = pairs[i];
            const bool on = shown(pair, c, personal);
            if (on && slide < 0)
                slide = pair.titleAt.x() - pairs[from].titleAt.x();
            const QPointF by = on ? QPointF(-slide, -lift) : QPointF();
            pair.title->enabled = on;
            pair.title->geometry.moveTopLeft(pair.titleAt + by);
            for (size_t v = 0; v < pair.values.size(); ++v) {
                pair.values[v]->enabled = on;
                pair.values[v]->geometry.moveTopLeft(pair.valuesAt[v] + by);
            }
        }
        if (slide >= 0)
            lastTop = top - lift;
        else if (to < pairs.size())
            lift += pairs[to].titleAt.y() - top;
        from = to;
    }
    double height = TCurriculo::kTitleBandHeight - pairs.back().titleAt.y() + lastTop;
    if (c.foto->enabled)
        height = std::max(height, c.foto->geometry.bottom() + kBelowPhoto);
    c.subprincipal->height = height;
}

// The title band: always written; the pairs left out are not drawn and their room closes up.
void fillIdentity(const core::Resume& resume, TCurriculo& c)
{
    const core::Person& p = resume.person;
    c.nome->caption = p.name;
    c.nascimento->caption = shortDate(p.birthDate);
    c.sexo->caption = p.sex;
    c.ec->caption = core::printedMaritalStatus(resume);
    // A phone left empty prints nothing, and the "/" only stands between two numbers.
    const QString tel1 = p.phone1.printed();
    const QString tel2 = p.phone2.printed();
    c.telefone1->caption = tel1.isEmpty() ? tel2 : tel1;
    c.barra->caption = tel1.isEmpty() || tel2.isEmpty() ? QString() : QStringLiteral("/");
    c.telefone2->caption = tel1.isEmpty() ? QString() : tel2;
    c.naturalidade->caption = p.birthplace;
    c.email->caption = p.email;
    c.rua->caption = p.address.street;
    c.numero->caption = p.address.number;
    c.complemento->caption = p.address.complement;
    c.bairro->caption = p.address.neighbourhood;
    c.cidade->caption = p.address.city;
    c.uf->caption = p.address.state;
}

// Stacks a band's rows that have a value from `top`, `pitch` apart, each title with its value;
// the others are not drawn. Returns the top of the last row placed, or `top - pitch` for none.
double stackRows(std::initializer_list<std::pair<report::Label*, report::Label*>> rows, double top,
                 double pitch)
{
    double y = top - pitch;
    for (const auto& [title, value] : rows) {
        const bool on = !value->caption.isEmpty();
        if (title)
            title->enabled = on;
        value->enabled = on;
        if (!on)
            continue;
        y += pitch;
        const double by = y - value->geometry.top();
        value->geometry.translate(0, by);
        if (title)
            title->geometry.translate(0, by);
    }
    return y;
}

constexpr double kFirstRow = 48;  // under a section's heading
constexpr double kRowPitch = 24;  // from one line of a section to the next
constexpr double kAfterRows = 30; // from a section's last line to its band's end

// The profile, when anything of it is filled: the summary as a paragraph, then the addresses.
void fillProfile(const core::Profile& profile, TCurriculo& c)
{
    c.resumo->caption = profile.summary;
    c.linkedin->caption = core::printedLink(profile.linkedin);
    c.site->caption = core::printedLink(profile.website);
    const double last = stackRows({{nullptr, c.resumo}, {c.QRLabel140, c.linkedin}, {c.QRLabel141, c.site}},
                                  kFirstRow, kRowPitch);
    c.subperfil->enabled = last >= kFirstRow;
    c.subperfil->height = last + kAfterRows;
}

// Languages and skills, when either is filled.
void fillLanguages(const core::Profile& profile, TCurriculo& c)
{
    c.idiomas->caption = core::printedLanguages(profile).join(QStringLiteral(" · "));
    c.habilidades->caption = core::printedSkills(profile).join(QStringLiteral(", "));
    const double last =
        stackRows({{c.QRLabel142, c.idiomas}, {c.QRLabel143, c.habilidades}}, kFirstRow, kRowPitch);
    c.subidiomas->enabled = last >= kFirstRow;
    c.subidiomas->height = last + kAfterRows;
}

// One band per experience typed in, each ticked off as it is filled. The experiences take the
// bands from the first on, so the section's heading, which opens the first band, comes with
// the first experience that prints, whichever its number.
void fillExperiences(const core::Resume& resume, TCurriculo& c, const FillOptions& options)
{
    size_t used = 0;
    for (size_t i = 0; i < resume.jobs.size(); ++i) {
        const core::Job& job = resume.jobs[i];
        if (!job.company.isEmpty()) {
            ExperienceBlock& block = c.experiencias[used++];
            block.empresa->caption = job.company;
            block.cargo->caption = job.position;
            block.admissao->caption = shortDate(job.entry);
            block.demissaoTitulo()->enabled = job.exitShown;
            block.demissao->caption = job.exitShown ? shortDate(job.exit) : QString();
            block.tel->caption = job.phone.printed();
            block.obs->caption = job.remark;
        }
        options.mark(after(FillStage::Experience1, int(i)));
    }
    for (size_t i = 0; i < c.experiencias.size(); ++i)
        c.experiencias[i].subexperiencia->enabled = i < used;
}

// The schooling band, shown when a level is chosen.
void fillSchooling(const core::Schooling& s, TCurriculo& c)
{
    c.subescolaridade->enabled = !s.level.isEmpty();
    if (c.subescolaridade->enabled) {
        c.escolaridade->caption = s.level;
        c.descricao->caption = s.course;
        c.escola->caption = s.school;
    }
}

// One band per course typed in, each ticked off as it is filled; as with the experiences, the
// heading comes with the first course that prints.
void fillCourses(const core::Resume& resume, TCurriculo& c, const FillOptions& options)
{
    size_t used = 0;
    for (size_t i = 0; i < resume.courses.size(); ++i) {
        const core::Course& course = resume.courses[i];
        if (!course.name.isEmpty()) {
            CourseBlock& block = c.cursos[used++];
            block.cudescricao->caption = course.name;
            block.cuobs->caption = course.remark;
            block.cuescola->caption = course.school;
            block.cuduracao->caption = course.duration;
        }
        options.mark(after(FillStage::Course1, int(i)));
    }
    for (size_t i = 0; i < c.cursos.size(); ++i)
        c.cursos[i].subcurso->enabled = i < used;
}

// Additional information: the heading shows when any item does. The voter card goes with
// the work book, the taxpayer number with the identity card.
void fillInformation(const core::Resume& resume, TCurriculo& c, const core::PersonalData& personal)
{
    c.subinformacoes->enabled = false;
    struct Item {
        const QString& key;
        report::Band* band;
        report::Label* value;
        const QString* pairedValue;
        report::Label* paired;
    };
    const core::Documents& d = resume.documents;
    const Item items[] = {
        {d.workCard, c.subcp, c.cp, &d.voterCard, c.te},
        {d.rg, c.subrg, c.rg, &d.cpf, c.cpf},
        {resume.positionSought, c.subcargo, c.cargop, nullptr, nullptr},
        {resume.salarySought, c.subsalario, c.sp, nullptr, nullptr},
    };
    for (const Item& item : items) {
        const bool document = item.band == c.subcp || item.band == c.subrg;
        item.band->enabled = !item.key.isEmpty() && (personal.documents || !document);
        if (!item.band->enabled)
            continue;
        c.subinformacoes->enabled = true;
        item.value->caption = item.key;
        if (item.paired)
            item.paired->caption = *item.pairedValue;
    }
}

} // namespace

void fillClassic(TCurriculo& c, const core::Resume& resume, const FillOptions& options,
                 const QImage& decodedPhoto)
{
    const core::PersonalData personal = options.personalData();
    styleClassic(c, options);
    fillIdentity(resume, c);
    fillProfile(resume.profile, c);
    options.mark(FillStage::Identity);
    // Without a photo the box draws nothing, but stays; a photo left out takes its box along,
    // so the texts beside it may use the room.
    setPhoto(*c.foto, personal.photo ? resume.photo : core::Photo(), decodedPhoto);
    c.foto->enabled = personal.photo;
    placeIdentity(c, personal);
    options.mark(FillStage::Photo);
    fillExperiences(resume, c, options);
    fillSchooling(resume.schooling, c);
    options.mark(FillStage::Schooling);
    fillCourses(resume, c, options);
    fillLanguages(resume.profile, c);
    fillInformation(resume, c, personal);
    options.mark(FillStage::Information);
    // Closing sentence: the one chosen. With none, the band prints its line alone: never the
    // template's full stop, nor the sentence of an earlier résumé.
    c.frase->caption = core::closingSentence(resume);
    options.mark(FillStage::Sentence);
}
