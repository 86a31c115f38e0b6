// The OFX conversion of a statement's bytes: reading the operations, the records with their FITIDs,
// the label element over the whole list and the laid-out copy for the window.
#include <benchmark/benchmark.h>

#include "BenchInputs.h"
#include "ofx/ConvertTsvToOfx.h"

namespace relvo::bench {
namespace {

void BM_ConvertTsvBytesToOfx(benchmark::State& state) {
    const std::string bytes = makeTsvStatement(static_cast<std::size_t>(state.range(0)));
    const BankIdentity identity{"12345", "11111", "1234567A123", "11"};
    const OfxConversionOptions options{true, CommentField::name, std::nullopt};  // every amount turned over too
    for (auto _ : state) {
        auto outcome = convertTsvBytesToOfx(bytes, options, identity, LocalDateTime{2024, 4, 15, 12, 0, 0});
        benchmark::DoNotOptimize(outcome);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}

BENCHMARK(BM_ConvertTsvBytesToOfx)
    ->Arg(static_cast<std::int64_t>(kSmallInput))
    ->Arg(static_cast<std::int64_t>(kLargeInput))
    ->Unit(benchmark::kMicrosecond);

// Every operation different, as in a real statement, so that the FITID counts hold one entry per
// operation instead of the few of the repeating statement above.
std::string makeDistinctTsvStatement(std::size_t size) {
    std::string text = "Date\tLibell\xE9\tMontant(EUROS)\r\n";
    for (std::size_t index = 0; text.size() < size; ++index) {
        text += "15/05/2007\tCARTE X1234 ACHAT ";
        text += std::to_string(index);
        text += "\t-12,34\r\n";
    }
    return text;
}

void BM_ConvertDistinctTsvBytesToOfx(benchmark::State& state) {
    const std::string bytes = makeDistinctTsvStatement(static_cast<std::size_t>(state.range(0)));
    const BankIdentity identity{"12345", "11111", "1234567A123", "11"};
    const OfxConversionOptions options{false, CommentField::notes, std::nullopt};
    for (auto _ : state) {
        auto outcome = convertTsvBytesToOfx(bytes, options, identity, LocalDateTime{2024, 4, 15, 12, 0, 0});
        benchmark::DoNotOptimize(outcome);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}

BENCHMARK(BM_ConvertDistinctTsvBytesToOfx)
    ->Arg(static_cast<std::int64_t>(kSmallInput))
    ->Arg(static_cast<std::int64_t>(kLargeInput))
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace relvo::bench
