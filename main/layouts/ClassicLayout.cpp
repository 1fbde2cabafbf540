// Filling the classic report form from a résumé.
#include "Layouts.h"
#include "Unit3.h"

#include <QLocale>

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
        c.titulo, c.titulo2,     c.titulo3,   c.titulo4,   c.titulo5,      c.nome,  c.nascimento,
        c.sexo,   c.ec,          c.telefone1, c.telefone2, c.naturalidade, c.email, c.rua,
        c.numero, c.complemento, c.bairro,    c.cidade,    c.uf,
    };

    // Font name; the page footer keeps Arial.
    r.setFontFamily(options.fontName);
    for (report::Label* l : styled)
        l->setFontFamily(options.fontName);
    options.mark(FillStage::Font);

    // Colour; the photograph keeps its own.
    const bool all = options.colourTargets == FillOptions::ColourTargets::All;
    for (size_t i = 0; i < (all ? c.linhas.size() : 5); ++i)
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

// The title band: always written, nothing of it hidden.
void fillIdentity(const core::Person& p, TCurriculo& c)
{
    c.nome->caption = p.name;
    c.nascimento->caption = shortDate(p.birthDate);
    c.sexo->caption = p.sex;
    c.ec->caption = p.maritalStatus;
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
void fillInformation(const core::Resume& resume, TCurriculo& c)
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
        item.band->enabled = !item.key.isEmpty();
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
    styleClassic(c, options);
    fillIdentity(resume.person, c);
    options.mark(FillStage::Identity);
    // Without a photo the box draws nothing, but stays.
    setPhoto(*c.foto, resume.photo, decodedPhoto);
    options.mark(FillStage::Photo);
    fillExperiences(resume, c, options);
    fillSchooling(resume.schooling, c);
    options.mark(FillStage::Schooling);
    fillCourses(resume, c, options);
    fillInformation(resume, c);
    options.mark(FillStage::Information);
    // Closing sentence: the one chosen. With none, the band prints its line alone: never the
    // template's full stop, nor the sentence of an earlier résumé.
    c.frase->caption = closingSentence(resume);
    options.mark(FillStage::Sentence);
}
