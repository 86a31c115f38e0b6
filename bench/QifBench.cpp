// The QIF conversion: from the file as the window and the command line run it, and from a
// statement already read, to tell the reading from the writing of the records.
#include <benchmark/benchmark.h>

#include "BenchInputs.h"
#include "qif/BuildQifText.h"
#include "read/StatementFormats.h"

namespace relvo::bench {
namespace {

void BM_BuildQifTextFromFile(benchmark::State& state) {
    const std::string bytes = makeTsvStatement(static_cast<std::size_t>(state.range(0)));
    const BenchFile file(bytes);
    if (!file.ready()) {
        state.SkipWithError("no temporary file");
        return;
    }
    for (auto _ : state) {
        auto outcome = buildQifText(file.path(), {});
        benchmark::DoNotOptimize(outcome);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}

void BM_BuildQifTextFromStatement(benchmark::State& state) {
    const std::string text = makeTsvStatement(static_cast<std::size_t>(state.range(0)));
    const Statement statement = readStatement(text);
    QifConversionOptions options;
    options.invertAmounts = true;  // every amount goes through the sign change too
    for (auto _ : state) {
        auto outcome = buildQifTextFromStatement(statement, options);
        benchmark::DoNotOptimize(outcome);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}

BENCHMARK(BM_BuildQifTextFromFile)
    ->Arg(static_cast<std::int64_t>(kSmallInput))
    ->Arg(static_cast<std::int64_t>(kLargeInput))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BuildQifTextFromStatement)
    ->Arg(static_cast<std::int64_t>(kSmallInput))
    ->Arg(static_cast<std::int64_t>(kLargeInput))
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace relvo::bench
