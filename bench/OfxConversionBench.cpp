// The OFX conversion: from the file as the window and the command line run it, from the statement's
// text, and from a statement already read (the records with their FITIDs and the document).
#include <benchmark/benchmark.h>

#include "BenchInputs.h"
#include "convert/OfxFileConversion.h"
#include "ofx/ConvertToOfx.h"
#include "read/StatementFormats.h"

namespace relvo::bench {
namespace {

const BankIdentity kIdentity{"12345", "11111", "1234567A123", "11"};
const LocalDateTime kNow{2024, 4, 15, 12, 0, 0};
// Every amount turned over and the label in NAME: the conversion's longer path.
const OfxConversionOptions kOptions{true, CommentField::name, std::nullopt};

void BM_ConvertFileToOfx(benchmark::State& state) {
    const std::string bytes = makeTsvStatement(static_cast<std::size_t>(state.range(0)));
    const BenchFile file(bytes);
    if (!file.ready()) {
        state.SkipWithError("no temporary file");
        return;
    }
    for (auto _ : state) {
        auto outcome = convertFileToOfx(file.path(), kOptions, kIdentity, kNow);
        benchmark::DoNotOptimize(outcome);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}

void BM_ConvertTextToOfx(benchmark::State& state) {
    const std::string text = makeTsvStatement(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        auto outcome = convertTextToOfx(text, kOptions, kIdentity, kNow);
        benchmark::DoNotOptimize(outcome);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}

void BM_ConvertStatementToOfx(benchmark::State& state) {
    const std::string text = makeTsvStatement(static_cast<std::size_t>(state.range(0)));
    const Statement statement = readStatement(text);
    for (auto _ : state) {
        auto outcome = convertStatementToOfx(statement, kOptions, kIdentity, kNow);
        benchmark::DoNotOptimize(outcome);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}

#define RELVO_OFX_BENCHMARK(name)                     \
    BENCHMARK(name)                                   \
        ->Arg(static_cast<std::int64_t>(kSmallInput)) \
        ->Arg(static_cast<std::int64_t>(kLargeInput)) \
        ->Unit(benchmark::kMicrosecond)

RELVO_OFX_BENCHMARK(BM_ConvertFileToOfx);
RELVO_OFX_BENCHMARK(BM_ConvertTextToOfx);
RELVO_OFX_BENCHMARK(BM_ConvertStatementToOfx);

}  // namespace
}  // namespace relvo::bench
