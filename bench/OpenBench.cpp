// The Open command: a statement read from its file with its lines for the view and its operation
// count, the lines alone, and an OFX file read and laid out for reading, on a statement of 65 KB
// and one of 10 MB (the window's largest file).
#include <benchmark/benchmark.h>

#include "BenchInputs.h"
#include "ofx/OfxLayout.h"
#include "read/SourceText.h"
#include "read/StatementFormats.h"
#include "text/OpenLimit.h"

namespace relvo::bench {
namespace {

std::int64_t sizeOf(const std::string& bytes) { return static_cast<std::int64_t>(bytes.size()); }

void BM_OpenStatement(benchmark::State& state) {
    const std::string bytes = makeTsvStatement(static_cast<std::size_t>(state.range(0)));
    const BenchFile file(bytes);
    if (!file.ready()) {
        state.SkipWithError("no temporary file");
        return;
    }
    for (auto _ : state) {
        SourceReading reading = readSourceText(file.path(), SourceKind::tsvStatement, kLargestOpenedFile);
        benchmark::DoNotOptimize(reading);
    }
    state.SetBytesProcessed(state.iterations() * sizeOf(bytes));
}

// The lines the view shows and the printout prints, cut by the statement's layout.
void BM_StatementLines(benchmark::State& state) {
    const std::string text = makeTsvStatement(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        auto lines = statementLines(text);
        benchmark::DoNotOptimize(lines);
    }
    state.SetBytesProcessed(state.iterations() * sizeOf(text));
}

// An OFX file opened on the modification tab: read, cut into lines, laid out for the view.
void BM_OpenOfxStatement(benchmark::State& state) {
    const std::string bytes = makeOfxStatement(static_cast<std::size_t>(state.range(0)));
    const BenchFile file(bytes);
    if (!file.ready()) {
        state.SkipWithError("no temporary file");
        return;
    }
    for (auto _ : state) {
        SourceReading reading = readSourceText(file.path(), SourceKind::ofxFile, kLargestOpenedFile);
        std::string laidOut = layoutOfxForDisplay(reading.source.text, reading.source.text);
        benchmark::DoNotOptimize(laidOut);
    }
    state.SetBytesProcessed(state.iterations() * sizeOf(bytes));
}

void BM_LayoutOfxForDisplay(benchmark::State& state) {
    const std::string bytes = makeOfxStatement(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        std::string laidOut = layoutOfxForDisplay(bytes, bytes);
        benchmark::DoNotOptimize(laidOut);
    }
    state.SetBytesProcessed(state.iterations() * sizeOf(bytes));
}

#define RELVO_OPEN_BENCHMARK(name)                    \
    BENCHMARK(name)                                   \
        ->Arg(static_cast<std::int64_t>(kSmallInput)) \
        ->Arg(static_cast<std::int64_t>(kLargeInput)) \
        ->Unit(benchmark::kMicrosecond)

RELVO_OPEN_BENCHMARK(BM_OpenStatement);
RELVO_OPEN_BENCHMARK(BM_StatementLines);
RELVO_OPEN_BENCHMARK(BM_OpenOfxStatement);
RELVO_OPEN_BENCHMARK(BM_LayoutOfxForDisplay);

}  // namespace
}  // namespace relvo::bench
