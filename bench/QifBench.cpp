// The QIF conversion: from the file as the window and the command line run it, and from a
// statement already read, to tell the reading from the writing of the records.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>

#include "BenchInputs.h"
#include "qif/BuildQifText.h"
#include "text/FileIo.h"

namespace relvo::bench {
namespace {

void BM_BuildQifTextFromFile(benchmark::State& state) {
    const std::string bytes = makeTsvStatement(static_cast<std::size_t>(state.range(0)));
    std::string folder = (std::filesystem::temp_directory_path() / "relvo-bench-XXXXXX").string();
    if (::mkdtemp(folder.data()) == nullptr) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::filesystem::path source = std::filesystem::path(folder) / "releve.tsv";
    writeFileBytes(source, bytes);
    for (auto _ : state) {
        auto outcome = buildQifText(source, {});
        benchmark::DoNotOptimize(outcome);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
    std::filesystem::remove_all(folder);
}

void BM_BuildQifTextFromStatement(benchmark::State& state) {
    const std::string bytes = makeTsvStatement(static_cast<std::size_t>(state.range(0)));
    const TsvStatement statement = parseTsvStatement(bytes);
    QifConversionOptions options;
    options.invertAmounts = true;  // every amount goes through the sign change too
    for (auto _ : state) {
        auto outcome = buildQifTextFromStatement(statement, options);
        benchmark::DoNotOptimize(outcome);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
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
