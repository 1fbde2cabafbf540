// In-process figures of the résumé report: filling and preparing the full sample, and
// writing its PDF and HTML.
#include "BenchMain.h"
#include "FormBinding.h"
#include "Layouts.h"
#include "ModernTemplate.h"
#include "Unit1.h"
#include "Unit3.h"

#include "report/Output.h"
#include "report/Template.h"
#include "ui/PictureBox.h"

#include <QBuffer>

namespace {

// Has Form1 fill its résumé in the given layout, then prepares the filled report's pages;
// DoNotOptimize keeps the result from being dropped.
void fillAndPrepare(PageLayout layout = PageLayout::Classico)
{
    FillOptions options;
    options.layout = layout;
    Form1->prepareResume(options);
    benchmark::DoNotOptimize(Form1->filledReport().prepare());
}

void BM_FillAndPrepare(benchmark::State& state)
{
    for (auto _ : state)
        fillAndPrepare();
}
BENCHMARK(BM_FillAndPrepare)->Unit(benchmark::kMillisecond);

// The same in the modern layout.
void BM_FillAndPrepareModern(benchmark::State& state)
{
    for (auto _ : state)
        fillAndPrepare(PageLayout::Moderno);
    fillAndPrepare(); // the other figures are the classic form's
}
BENCHMARK(BM_FillAndPrepareModern)->Unit(benchmark::kMillisecond);

// The same with every item of the profile filled: the résumé is read from the form as the
// generation reads it, given a profile, then filled, counted, titled and prepared.
void fillAndPrepareWithProfile(PageLayout layout)
{
    // Starts from the form's current résumé and overwrites the whole profile with fixed values, so
    // every profile item is printed.
    core::Resume resume = Form1->formData().resume();
    core::Profile& p = resume.profile;
    p.summary =
        QStringLiteral("Gerente de loja com quinze anos de varejo, da frente de caixa à gestão de equipes "
                       "de até doze pessoas. Procuro uma vaga de gerência administrativa em São Paulo.");
    p.languages = {core::Language{QStringLiteral("Inglês"), QStringLiteral("Avançado")},
                   core::Language{QStringLiteral("Espanhol"), QStringLiteral("Intermediário")},
                   core::Language{QStringLiteral("Libras"), QStringLiteral("Básico")},
                   core::Language{QStringLiteral("Francês"), QStringLiteral("Básico")}};
    p.skills = QStringLiteral("Excel, atendimento ao cliente; gestão de estoque, CNH B, negociação");
    p.linkedin = QStringLiteral("https://linkedin.com/in/mariaconceicao");
    p.website = QStringLiteral("https://www.mariaaraujo.com.br");
    FillOptions options;
    options.layout = layout;
    report::Report* r = nullptr;
    // The modern layout fills the shared modernTemplate() and the classic one the Curriculo form,
    // both with Form1's picture; r then points at whichever report was filled, for the title and
    // the preparation.
    if (layout == PageLayout::Moderno) {
        fillModern(modernTemplate(), resume, options, Form1->Image1->image());
        writePageTotal(modernTemplate());
        r = &modernTemplate().report();
    } else {
        fillClassic(*Curriculo, resume, options, Form1->Image1->image());
        writePageTotal(*Curriculo);
        r = &Curriculo->report();
    }
    r->title = resumeTitle(resume.person.name);
    benchmark::DoNotOptimize(r->prepare());
}

void BM_FillAndPrepareProfile(benchmark::State& state)
{
    for (auto _ : state)
        fillAndPrepareWithProfile(PageLayout::Classico);
    // As in BM_FillAndPrepareModern, later benchmarks then start from Form1's own classic filling
    // rather than the profile run's.
    fillAndPrepare();
}
BENCHMARK(BM_FillAndPrepareProfile)->Unit(benchmark::kMillisecond);

void BM_FillAndPrepareProfileModern(benchmark::State& state)
{
    for (auto _ : state)
        fillAndPrepareWithProfile(PageLayout::Moderno);
    fillAndPrepare();
}
BENCHMARK(BM_FillAndPrepareProfileModern)->Unit(benchmark::kMillisecond);

void BM_WritePdf(benchmark::State& state)
{
    // Pages are prepared once, outside the loop, so only the writing is timed; each iteration
    // writes into a fresh buffer so the output does not accumulate.
    const report::PreparedPages pages = Form1->filledReport().prepare();
    for (auto _ : state) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        report::writePdf(pages, buffer);
        benchmark::DoNotOptimize(buffer.data().size());
    }
}
BENCHMARK(BM_WritePdf)->Unit(benchmark::kMillisecond);

void BM_WriteHtml(benchmark::State& state)
{
    // Likewise prepared once, so only the HTML conversion is timed.
    const report::PreparedPages pages = Form1->filledReport().prepare();
    for (auto _ : state)
        benchmark::DoNotOptimize(report::toHtml(pages).size());
}
BENCHMARK(BM_WriteHtml)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Runs before the benchmarks: the modern fill comes first and the classic one second, so the
    // classic filling is what Form1 holds when timing starts.
    return runBenchmarks(argc, argv, [] {
        fillAndPrepare(PageLayout::Moderno); // fonts loaded once, as in a running program
        fillAndPrepare();
    });
}
