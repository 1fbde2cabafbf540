// The editable exports of the full résumé, in process: the description built and the file
// written into memory, per format and layout. The counter "bytes" is the file's size (the
// Word file of the résumé without its photo has a budget of 20 KB). JSON Resume too, written
// and read back (the photo's header checked, as without a window).
#include "FullResume.h"

#include "export/JsonResume.h"
#include "export/Writers.h"

#include <QFile>

#include <benchmark/benchmark.h>

namespace {

using exports::Format;
using exports::Layout;

core::Photo samplePhoto()
{
    QFile f(QStringLiteral(SOVRANEL_BENCH_DIR "/samples/foto.jpg"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return {f.readAll(), "JPEG"};
}

void BM_Export(benchmark::State& state, Format format, Layout layout, bool photo)
{
    const core::Resume resume = fullResume(photo ? samplePhoto() : core::Photo());
    const exports::Style style{QStringLiteral("Arial"), QColor(0x1f, 0x4e, 0x79), layout};
    qsizetype size = 0;
    for (auto _ : state)
        size = exports::exportResume(resume, style, format).size();
    state.counters["bytes"] = double(size);
}

void BM_JsonResumeExport(benchmark::State& state)
{
    const core::Resume resume = fullResume(samplePhoto());
    qsizetype size = 0;
    for (auto _ : state)
        size = exports::writeJsonResume(resume).size();
    state.counters["bytes"] = double(size);
}

void BM_JsonResumeImport(benchmark::State& state)
{
    const QByteArray file = exports::writeJsonResume(fullResume(samplePhoto()));
    for (auto _ : state)
        benchmark::DoNotOptimize(exports::readJsonResume(file));
    state.counters["bytes"] = double(file.size());
}

BENCHMARK(BM_JsonResumeExport)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JsonResumeImport)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Export, docx_classico, Format::Docx, Layout::Classico, true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Export, docx_moderno, Format::Docx, Layout::Moderno, true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Export, docx_classico_no_photo, Format::Docx, Layout::Classico, false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Export, docx_moderno_no_photo, Format::Docx, Layout::Moderno, false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Export, odt_classico, Format::Odt, Layout::Classico, true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Export, odt_moderno, Format::Odt, Layout::Moderno, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Export, txt_classico, Format::Text, Layout::Classico, true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Export, txt_moderno, Format::Text, Layout::Moderno, true)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
