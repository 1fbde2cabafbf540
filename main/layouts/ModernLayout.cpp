// Filling the modern layout from a résumé. The template's controls have no fixed
// places: the filling stacks what has content from the top of each band, measured in the
// fonts it has just set, so an empty line takes no room; the engine then wraps long texts and
// grows the bands.
#include "Layouts.h"
#include "ModernTemplate.h"

#include "core/Printed.h"
#include "report/Fonts.h"

#include <QFontMetricsF>
#include <QLocale>

#include <algorithm>
#include <memory>
#include <vector>

using report::FontSpec;
using report::Label;

namespace {

const QString kSeparator = QStringLiteral("  ·  ");
const QColor kText = Qt::black;
const QColor kSecondary(0x44, 0x44, 0x44);

constexpr double kPhotoWidth = 96; // smaller than the classic form's 129 x 137, same shape
constexpr double kPhotoHeight = 102;
constexpr double kBesidePhoto = 18; // the room the header's lines keep from the photo
constexpr double kSectionGap = 16;  // above a section's heading
constexpr double kBlockGap = 10;    // between two blocks of one section
constexpr double kAfterCourse = 6;  // between a course and its school on one line

// Fonts' metrics as the engine measures them. A filling meets a handful of fonts; each one is
// measured once per filling.
class Metrics {
  public:
    const QFontMetricsF& operator()(const FontSpec& spec)
    {
        for (const auto& [s, m] : m_known)
            if (s == spec)
                return *m;
        m_known.emplace_back(spec,
                             std::make_unique<QFontMetricsF>(report::toQFont(spec), &report::layoutDevice()));
        return *m_known.back().second;
    }

  private:
    std::vector<std::pair<FontSpec, std::unique_ptr<QFontMetricsF>>> m_known;
};

// Places the rows of a band one under the other from `top`; a row without text is switched
// off and takes no room.
class Stack {
  public:
    Stack(Metrics& metrics, double top) : m_metrics(metrics), m_y(top) {}

    void row(std::initializer_list<Label*> labels, double gap = 0)
    {
        bool any = false;
        for (Label* l : labels)
            any = any || !l->caption.isEmpty();
        if (!any) {
            for (Label* l : labels)
                l->enabled = false;
            return;
        }
        if (m_rows++ > 0)
            m_y += gap;
        // Texts of different sizes on one row share their baseline.
        double ascent = 0;
        for (Label* l : labels)
            ascent = std::max(ascent, m_metrics(l->font()).ascent());
        double bottom = m_y;
        for (Label* l : labels) {
            const QFontMetricsF& fm = m_metrics(l->font());
            l->enabled = !l->caption.isEmpty();
            l->geometry.moveTop(m_y + ascent - fm.ascent());
            l->geometry.setHeight(fm.height());
            bottom = std::max(bottom, l->geometry.bottom());
        }
        m_y = bottom;
    }

    void heading(const ModernHeading& h, bool shown)
    {
        h.titulo->enabled = h.regua->enabled = shown;
        if (!shown)
            return;
        row({h.titulo});
        h.regua->geometry.moveTop(m_y + 2);
        m_y += 10;
    }

    double bottom() const { return m_y; }

  private:
    Metrics& m_metrics;
    double m_y;
    int m_rows = 0;
};

QString joined(const QStringList& parts, const QString& separator = kSeparator)
{
    QStringList filled;
    for (const QString& p : parts)
        if (!p.isEmpty())
            filled << p;
    return filled.join(separator);
}

QString titled(const QString& title, const QString& value)
{
    return value.isEmpty() ? QString() : title + QLatin1Char(' ') + value;
}

QString monthYear(const QDate& date) { return date.toString(QStringLiteral("MM/yyyy")); }

void styleModern(TModerno& m, const FillOptions& options)
{
    report::Report& r = m.report();
    // Lettering: the chosen face for the name and the headings, and for the body too unless
    // it is a script face.
    const QString accent = options.fontName.isEmpty() ? QStringLiteral("Arial") : options.fontName;
    const QString body = isScriptFace(accent) ? QStringLiteral("Arial") : accent;
    r.setFont(FontSpec{body, 10}, kText);
    std::vector<report::Label*> headings = {m.formacao.titulo, m.idiomasTitulo.titulo,
                                            m.habilidadesTitulo.titulo, m.informacoes.titulo};
    std::vector<report::Line*> rules = {m.formacao.regua, m.idiomasTitulo.regua, m.habilidadesTitulo.regua,
                                        m.informacoes.regua};
    for (const ModernJob& job : m.experiencias) {
        headings.push_back(job.heading.titulo);
        rules.push_back(job.heading.regua);
    }
    for (const ModernCourse& course : m.cursos) {
        headings.push_back(course.heading.titulo);
        rules.push_back(course.heading.regua);
    }
    m.nome->setFont(FontSpec{accent, 20, true}, kText);
    // The script faces read smaller than their size says; their headings get a little more.
    const double headingSize = isScriptFace(accent) ? 13 : 11.5;
    for (Label* h : headings)
        h->setFont(FontSpec{accent, headingSize, true}, kText);
    m.cargop->setFont(FontSpec{body, 12}, kSecondary);
    for (Label* l : {m.contato, m.endereco, m.pessoal})
        l->setFont(FontSpec{body, 9}, kSecondary);
    m.resumo->setFont(FontSpec{body, 10}, kText);
    for (const ModernJob& job : m.experiencias) {
        job.cargo->setFont(FontSpec{body, 10.5, true}, kText);
        job.periodo->setFont(FontSpec{body, 9.5}, kSecondary);
        job.empresa->setFont(FontSpec{body, 10}, kSecondary);
        job.obs->setFont(FontSpec{body, 9.5}, kText);
    }
    m.escolaridade->setFont(FontSpec{body, 10.5, true}, kText);
    m.escola->setFont(FontSpec{body, 10}, kSecondary);
    for (const ModernCourse& course : m.cursos) {
        course.curso->setFont(FontSpec{body, 10, true}, kText);
        course.detalhe->setFont(FontSpec{body, 10}, kSecondary);
        course.obs->setFont(FontSpec{body, 9.5}, kText);
    }
    for (Label* l : {m.idiomas, m.habilidades, m.salario, m.carteira, m.identidade})
        l->setFont(FontSpec{body, 10}, kText);
    m.frase->setFont(FontSpec{body, 10, false, true}, kSecondary);
    options.mark(FillStage::Font);

    // Colour: the name, the headings and their rules; the body stays dark, so it reads well in
    // any colour chosen.
    m.nome->setColour(options.colour);
    for (Label* h : headings)
        h->setColour(options.colour);
    for (report::Line* rule : rules)
        rule->pen = options.colour;
    options.mark(FillStage::Colour);

    if (options.setPageCounter)
        m.contador->enabled = options.pageCounter;
    options.mark(FillStage::PageCounter);
}

// The street address on one line: "Rua das Flores, 12, Apto 3 – Centro – Recife/PE".
QString streetAddress(const core::Address& a)
{
    return joined({joined({a.street, a.number, a.complement}, QStringLiteral(", ")), a.neighbourhood,
                   joined({a.city, a.state}, QStringLiteral("/"))},
                  QStringLiteral(" – "));
}

// Returns the web addresses that end the contact line.
QString fillIdentity(const core::Resume& resume, TModerno& m, const core::PersonalData& personal)
{
    // Identity: the name, the position sought, one contact line (with the web addresses) and
    // one personal line; the street address on a line of its own, when the person lets it out
    // (else the contact line names the city), and the personal data the person lets out.
    const core::Person& p = resume.person;
    m.nome->caption = p.name;
    m.cargop->caption = resume.positionSought;
    const QString place =
        personal.fullAddress ? QString() : joined({p.address.city, p.address.state}, QStringLiteral("/"));
    const QString links =
        joined({core::printedLink(resume.profile.linkedin), core::printedLink(resume.profile.website)});
    m.contato->caption = joined({p.phone1.shortPrinted(), p.phone2.shortPrinted(), p.email, place, links});
    m.endereco->caption = personal.fullAddress ? streetAddress(p.address) : QString();
    m.pessoal->caption = joined(
        {personal.birthDate
             ? titled(QStringLiteral("Nascimento:"), QLocale().toString(p.birthDate, QLocale::ShortFormat))
             : QString(),
         personal.sex ? titled(QStringLiteral("Sexo:"), p.sex) : QString(),
         personal.maritalStatus ? titled(QStringLiteral("Estado civil:"), core::printedMaritalStatus(resume))
                                : QString(),
         titled(QStringLiteral("Naturalidade:"), p.birthplace)});
    return links;
}

void fillHeader(const core::Photo& photo, const QImage& decodedPhoto, const QString& links, TModerno& m,
                Metrics& metrics, double width)
{
    // The photo keeps its own shape inside the box at the top right.
    setPhoto(*m.foto, photo, decodedPhoto);
    const QImage& picture = m.foto->picture();
    m.foto->enabled = !picture.isNull();
    double photoHeight = 0;
    if (m.foto->enabled) {
        const double scale = std::min(kPhotoWidth / picture.width(), kPhotoHeight / picture.height());
        const QSizeF size(picture.width() * scale, picture.height() * scale);
        m.foto->geometry = QRectF(QPointF(width - size.width(), 0), size);
        photoHeight = size.height();
    }
    const double textWidth = m.foto->enabled ? width - kPhotoWidth - kBesidePhoto : width;
    Stack header(metrics, 0);
    for (Label* l : {m.nome, m.cargop, m.contato, m.endereco, m.pessoal})
        l->geometry.setWidth(textWidth);
    // An address broken at its "/" reads as two; the addresses go to a line of their own
    // when the contact line cannot hold them.
    QString& contact = m.contato->caption;
    if (!links.isEmpty() && contact.size() > links.size() &&
        metrics(m.contato->font()).horizontalAdvance(contact) > textWidth)
        contact = contact.left(contact.size() - links.size() - kSeparator.size()) + QLatin1Char('\n') + links;
    header.row({m.nome});
    header.row({m.cargop}, 2);
    header.row({m.contato}, 8);
    header.row({m.endereco}, 3);
    header.row({m.pessoal}, 3);
    m.cabecalho->height = std::max(header.bottom(), photoHeight) + 8;
}

// One block per experience typed in, newest first; the first opens the section.
void fillJobs(const core::Resume& resume, TModerno& m, Metrics& metrics, const FillOptions& options)
{
    const std::vector<size_t> order = core::jobsNewestFirst(resume);
    for (size_t i = 0; i < m.experiencias.size(); ++i) {
        const ModernJob& job = m.experiencias[i];
        job.band->enabled = i < order.size();
        if (job.band->enabled) {
            const core::Job& from = resume.jobs[order[i]];
            const bool headed = i > 0;
            Stack s(metrics, headed ? kBlockGap : kSectionGap);
            s.heading(job.heading, !headed);
            const QString& position = from.position;
            const QString& company = from.company;
            job.cargo->caption = position.isEmpty() ? company : position;
            // No exit date printed means the job goes on, or that its end was not given.
            job.periodo->caption = from.exitShown
                                       ? monthYear(from.entry) + QStringLiteral(" – ") + monthYear(from.exit)
                                       : QStringLiteral("desde ") + monthYear(from.entry);
            job.empresa->caption = joined({position.isEmpty() ? QString() : company,
                                           titled(QStringLiteral("Tel."), from.phone.shortPrinted())});
            job.obs->caption = from.remark;
            s.row({job.cargo, job.periodo});
            s.row({job.empresa}, 1);
            s.row({job.obs}, 3);
            job.band->height = s.bottom();
        }
        options.mark(FillStage(int(FillStage::Experience1) + int(i)));
    }
}

// The summary under the header, when there is one.
void fillProfile(const core::Profile& profile, TModerno& m, Metrics& metrics)
{
    m.resumo->caption = profile.summary;
    m.subperfil->enabled = !profile.summary.isEmpty();
    if (m.subperfil->enabled) {
        Stack s(metrics, kBlockGap);
        s.row({m.resumo});
        m.subperfil->height = s.bottom();
    }
}

// A section of one paragraph under its heading, when the paragraph has text.
void fillSection(report::Band* band, const ModernHeading& heading, Label* text, const QString& caption,
                 Metrics& metrics)
{
    text->caption = caption;
    band->enabled = !caption.isEmpty();
    if (band->enabled) {
        Stack s(metrics, kSectionGap);
        s.heading(heading, true);
        s.row({text});
        band->height = s.bottom();
    }
}

void fillSchooling(const core::Schooling& from, TModerno& m, Metrics& metrics)
{
    m.subescolaridade->enabled = !from.level.isEmpty();
    if (m.subescolaridade->enabled) {
        Stack s(metrics, kSectionGap);
        s.heading(m.formacao, true);
        m.escolaridade->caption = joined({from.level, from.course}, QStringLiteral(" – "));
        m.escola->caption = from.school;
        s.row({m.escolaridade});
        s.row({m.escola}, 1);
        m.subescolaridade->height = s.bottom();
    }
}

// One block per course typed in; the first opens the section.
void fillCourses(const core::Resume& resume, TModerno& m, Metrics& metrics, double width,
                 const FillOptions& options)
{
    bool headed = false;
    for (size_t i = 0; i < m.cursos.size(); ++i) {
        const core::Course& from = resume.courses[i];
        const ModernCourse& course = m.cursos[i];
        course.band->enabled = !from.name.isEmpty();
        if (course.band->enabled) {
            Stack s(metrics, headed ? kBlockGap - 2 : kSectionGap);
            s.heading(course.heading, !headed);
            headed = true;
            course.curso->caption = from.name;
            const QString detail = joined({from.school, from.duration});
            course.obs->caption = from.remark;
            // School and duration follow the course on its line when they fit there, and go
            // to a line of their own when they do not.
            const QString inLine = QStringLiteral("·  ") + detail;
            const double courseWidth = metrics(course.curso->font()).horizontalAdvance(course.curso->caption);
            const bool fits =
                courseWidth + kAfterCourse + metrics(course.detalhe->font()).horizontalAdvance(inLine) <=
                width;
            course.detalhe->caption = detail.isEmpty() ? QString() : fits ? inLine : detail;
            course.detalhe->geometry.moveLeft(fits ? courseWidth + kAfterCourse : 0);
            if (fits) {
                s.row({course.curso, course.detalhe});
            } else {
                s.row({course.curso});
                s.row({course.detalhe}, 1);
            }
            s.row({course.obs}, 2);
            course.band->height = s.bottom();
        }
        options.mark(FillStage(int(FillStage::Course1) + int(i)));
    }
}

void fillInformation(const core::Resume& resume, TModerno& m, Metrics& metrics,
                     const core::PersonalData& personal)
{
    // Additional information: the salary and the documents, each only when filled; the voter
    // card goes with the work book and the taxpayer number with the identity card.
    const core::Documents& d = resume.documents;
    m.salario->caption = titled(QStringLiteral("Salário Pretendido:"), resume.salarySought);
    m.carteira->caption = personal.documents && !d.workCard.isEmpty()
                              ? joined({titled(QStringLiteral("Carteira Profissional:"), d.workCard),
                                        titled(QStringLiteral("Título Eleitoral:"), d.voterCard)})
                              : QString();
    m.identidade->caption =
        personal.documents && !d.rg.isEmpty()
            ? joined({titled(QStringLiteral("R.G.:"), d.rg), titled(QStringLiteral("C.P.F.:"), d.cpf)})
            : QString();
    m.subinformacoes->enabled =
        !m.salario->caption.isEmpty() || !m.carteira->caption.isEmpty() || !m.identidade->caption.isEmpty();
    if (m.subinformacoes->enabled) {
        Stack s(metrics, kSectionGap);
        s.heading(m.informacoes, true);
        s.row({m.salario});
        s.row({m.carteira}, 3);
        s.row({m.identidade}, 3);
        m.subinformacoes->height = s.bottom();
    }
}

void fillSentence(const core::Resume& resume, TModerno& m, Metrics& metrics)
{
    // The closing sentence: the one chosen; none chosen prints nothing.
    const QString sentence = core::closingSentence(resume);
    m.frase->caption = sentence;
    m.subfrase->enabled = !sentence.isEmpty();
    if (m.subfrase->enabled) {
        Stack s(metrics, kSectionGap + 6);
        s.row({m.frase});
        m.subfrase->height = s.bottom();
    }
}

} // namespace

void fillModern(TModerno& m, const core::Resume& resume, const FillOptions& options,
                const QImage& decodedPhoto)
{
    const double width = m.report().bandWidth();
    Metrics metrics;
    const core::PersonalData personal = options.personalData();
    styleModern(m, options);
    const QString links = fillIdentity(resume, m, personal);
    options.mark(FillStage::Identity);
    fillHeader(personal.photo ? resume.photo : core::Photo(), decodedPhoto, links, m, metrics, width);
    fillProfile(resume.profile, m, metrics);
    options.mark(FillStage::Photo);
    fillJobs(resume, m, metrics, options);
    fillSchooling(resume.schooling, m, metrics);
    options.mark(FillStage::Schooling);
    fillCourses(resume, m, metrics, width, options);
    fillSection(m.subidiomas, m.idiomasTitulo, m.idiomas,
                core::printedLanguages(resume.profile).join(QStringLiteral(" · ")), metrics);
    fillSection(m.subhabilidades, m.habilidadesTitulo, m.habilidades,
                core::printedSkills(resume.profile).join(QStringLiteral(" · ")), metrics);
    fillInformation(resume, m, metrics, personal);
    options.mark(FillStage::Information);
    fillSentence(resume, m, metrics);
    options.mark(FillStage::Sentence);
}
