/*
 * Builds the modern résumé layout as a report template and keeps one shared instance of it. The
 * constructor records itself in the global `Moderno` and runs `buildTemplate`, which adds the
 * bands in print order: header, summary, five job bands, schooling, five course bands, languages,
 * skills, information, closing sentence and page footer. Most labels are created at top 0 with a
 * fixed width and word wrap, so the filling sets their positions and heights. `modernTemplate`
 * creates the instance on first use.
 */
#include "ModernTemplate.h"

#include "Unit3.h"

TModerno* Moderno = nullptr;

using report::Band;
using report::BandKind;
using report::FontSpec;
using report::Label;
using report::Line;

namespace {

// Appends the number to the base, so numbered("cargo", 3) gives "cargo3".
QString numbered(const char* base, int n) { return QString::fromLatin1(base) + QString::number(n); }

// A label of a fixed width that wraps inside it; the filling places it and sets its height.
Label* text(Band* band, const QString& name, double left, double width)
{
    // Every such label starts at top 0 with a height of 16.
    Label* l = band->add<Label>(name, QRectF(left, 0, width, 16), QString());
    l->autoSize = false;
    l->wordWrap = true;
    return l;
}

// Each part's name is its stem plus the suffix, so the suffix "experiencia1" gives
// "tituloexperiencia1" and "reguaexperiencia1". The rule is 1 high and as wide as the heading.
ModernHeading heading(Band* band, const QString& suffix, const char* caption, double width)
{
    ModernHeading h;
    h.titulo = text(band, QStringLiteral("titulo") + suffix, 0, width);
    h.titulo->caption = QString::fromUtf8(caption);
    h.regua = band->add<Line>(QStringLiteral("regua") + suffix, QRectF(0, 0, width, 1));
    return h;
}

} // namespace

PageCounter::PageCounter(Band& band, const QString& name, const QRectF& geometry)
    : Label(band, name, geometry, QStringLiteral("1"))
{
}

QString PageCounter::textOnPage(int pageNumber) const
{
    // The caption holds the total and starts as "1" from the constructor, so page 2 with caption
    // "5" reads "página 2 de 5".
    return QStringLiteral("página %1 de %2").arg(pageNumber).arg(caption);
}

TModerno::TModerno(QObject* parent) : QObject(parent)
{
    // The newest instance replaces any earlier one in the global.
    Moderno = this;
    setObjectName(QStringLiteral("Moderno"));
    buildTemplate();
}

TModerno::~TModerno()
{
    // Clears the global only if it still points here, so destroying an older instance leaves a
    // newer one registered.
    if (Moderno == this)
        Moderno = nullptr;
}

TModerno& modernTemplate()
{
    // The parent is `Curriculo`, so Qt deletes this form with the classic one. The constructor
    // sets `Moderno`, which the next line reads.
    if (!Moderno)
        new TModerno(Curriculo);
    return *Moderno;
}

bool isScriptFace(const QString& family)
{
    // Needs a whole-name, case-insensitive match: "brush script mt" matches, but "Brush Script MT
    // Italic" does not.
    return family.compare(QLatin1String("Monotype Corsiva"), Qt::CaseInsensitive) == 0 ||
           family.compare(QLatin1String("Brush Script MT"), Qt::CaseInsensitive) == 0;
}

void TModerno::buildTemplate()
{
    report::Report& r = m_report;
    r.frame = false;
    r.setFont(FontSpec{QStringLiteral("Arial"), 10}, Qt::black);
    // Every full-width label and rule below takes this band width.
    const double width = r.bandWidth();

    // The header: what the filling shows of it is stacked from the top; the photo sits at the
    // top right and the lines beside it end before it.
    cabecalho = r.addBand(BandKind::Title, QStringLiteral("cabecalho"), 120);
    nome = text(cabecalho, QStringLiteral("nome"), 0, width);
    cargop = text(cabecalho, QStringLiteral("cargop"), 0, width);
    contato = text(cabecalho, QStringLiteral("contato"), 0, width);
    endereco = text(cabecalho, QStringLiteral("endereco"), 0, width);
    pessoal = text(cabecalho, QStringLiteral("pessoal"), 0, width);
    // Right edge at the band width, 96 wide.
    foto = cabecalho->add<report::Image>(QStringLiteral("foto"), QRectF(width - 96, 0, 96, 102));

    subperfil = r.addBand(BandKind::SubDetail, QStringLiteral("subperfil"), 40);
    resumo = text(subperfil, QStringLiteral("resumo"), 0, width);

    for (int n = 1; n <= 5; ++n) {
        // Maps n = 1..5 to array indices 0..4.
        ModernJob& job = experiencias[size_t(n - 1)];
        job.band = r.addBand(BandKind::SubDetail, numbered("subexperiencia", n), 60);
        job.heading = heading(job.band, numbered("experiencia", n), "Experiência Profissional", width);
        job.cargo = text(job.band, numbered("cargo", n), 0, width - 200);
        // The position ends at width - 200 and the dates start at width - 190, leaving a 10-point
        // gap between them.
        job.periodo = text(job.band, numbered("periodo", n), width - 190, 190);
        job.periodo->alignment = Qt::AlignRight;
        job.empresa = text(job.band, numbered("empresa", n), 0, width);
        job.obs = text(job.band, numbered("obs", n), 0, width);
    }

    subescolaridade = r.addBand(BandKind::SubDetail, QStringLiteral("subescolaridade"), 60);
    formacao = heading(subescolaridade, QStringLiteral("formacao"), "Formação", width);
    escolaridade = text(subescolaridade, QStringLiteral("escolaridade"), 0, width);
    escola = text(subescolaridade, QStringLiteral("escola"), 0, width);

    for (int n = 1; n <= 5; ++n) {
        ModernCourse& course = cursos[size_t(n - 1)];
        course.band = r.addBand(BandKind::SubDetail, numbered("subcurso", n), 50);
        course.heading = heading(course.band, numbered("curso", n), "Cursos", width);
        // The course and what follows it on its line size themselves; the filling places the
        // school and the duration after the course's own width.
        course.curso = course.band->add<Label>(numbered("cudescricao", n), QRectF(0, 0, 0, 16), QString());
        // Zero width and no `autoSize = false`, so these labels size themselves to their text.
        course.detalhe = course.band->add<Label>(numbered("cudetalhe", n), QRectF(0, 0, 0, 16), QString());
        course.obs = text(course.band, numbered("cuobs", n), 0, width);
    }

    subidiomas = r.addBand(BandKind::SubDetail, QStringLiteral("subidiomas"), 50);
    idiomasTitulo = heading(subidiomas, QStringLiteral("idiomas"), "Idiomas", width);
    idiomas = text(subidiomas, QStringLiteral("idiomas"), 0, width);

    subhabilidades = r.addBand(BandKind::SubDetail, QStringLiteral("subhabilidades"), 50);
    habilidadesTitulo = heading(subhabilidades, QStringLiteral("habilidades"), "Habilidades", width);
    habilidades = text(subhabilidades, QStringLiteral("habilidades"), 0, width);

    subinformacoes = r.addBand(BandKind::SubDetail, QStringLiteral("subinformacoes"), 60);
    informacoes = heading(subinformacoes, QStringLiteral("informacoes"), "Informações Adicionais", width);
    salario = text(subinformacoes, QStringLiteral("sp"), 0, width);
    carteira = text(subinformacoes, QStringLiteral("cp"), 0, width);
    identidade = text(subinformacoes, QStringLiteral("rg"), 0, width);

    subfrase = r.addBand(BandKind::SubDetail, QStringLiteral("subfrase"), 40);
    frase = text(subfrase, QStringLiteral("frase"), 0, width);

    // The footer keeps some room above its line, so a full page never runs into it.
    rodape = r.addBand(BandKind::PageFooter, QStringLiteral("rodape"), 22);
    sovranel =
        rodape->add<Label>(QStringLiteral("sovranel"), QRectF(0, 9, 0, 12), QStringLiteral("Sovranel 3.1"));
    // The fourth field is italic, as in the classic footer's FontSpec.
    sovranel->setFont(FontSpec{QStringLiteral("Arial"), 8, false, true}, QColor(0x80, 0x80, 0x80));
    contador = rodape->add<PageCounter>(QStringLiteral("contador"), QRectF(width - 200, 9, 200, 12));
    contador->autoSize = false;
    // Word wrap is off, so the counter stays on one right-aligned line within its 200 width.
    contador->wordWrap = false;
    contador->alignment = Qt::AlignRight;
    contador->setFont(FontSpec{QStringLiteral("Arial"), 8}, QColor(0x55, 0x55, 0x55));
}
