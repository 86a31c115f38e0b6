// The text helpers every reader and writer goes through: line cutting, replacement and the
// Windows-1252 boundary of the views.
#include <benchmark/benchmark.h>

#include "BenchInputs.h"
#include "text/Lines.h"
#include "text/TextReplace.h"
#include "text/Windows1252.h"

namespace relvo::bench {
namespace {

// Google Benchmark counts bytes as int64_t.
std::int64_t sizeOf(const std::string& bytes) { return static_cast<std::int64_t>(bytes.size()); }

void BM_SplitAndJoinLines(benchmark::State& state) {
    const std::string bytes = makeTsvStatement(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        // A round trip: cuts the statement into lines, then rejoins them with CR LF.
        std::string text = joinWithCrLf(splitLines(bytes));
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(state.iterations() * sizeOf(bytes));
}

// Every line break replaced, the densest replacement the layout makes.
void BM_ReplaceAllLineBreaks(benchmark::State& state) {
    const std::string bytes = makeTsvStatement(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        // Each LF grows by one byte, so the output exceeds the input by one byte per LF.
        std::string text = replaceAll(bytes, "\n", "\r\n");
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(state.iterations() * sizeOf(bytes));
}

void BM_DecodeWindows1252(benchmark::State& state) {
    const std::string bytes = makeTsvStatement(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        // Every byte becomes one UTF-16 code unit, so the result holds as many units as the input
        // has bytes.
        std::u16string text = decodeWindows1252(bytes);
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(state.iterations() * sizeOf(bytes));
}

void BM_EncodeWindows1252(benchmark::State& state) {
    const std::string bytes = makeTsvStatement(static_cast<std::size_t>(state.range(0)));
    // Decoding happens before the loop, so only the encoding is timed.
    const std::u16string text = decodeWindows1252(bytes);
    for (auto _ : state) {
        auto encoded = encodeWindows1252(text);
        benchmark::DoNotOptimize(encoded);
    }
    // Throughput is measured against the Windows-1252 bytes, not the UTF-16 text.
    state.SetBytesProcessed(state.iterations() * sizeOf(bytes));
}

// Runs each benchmark on the sample-sized and the largest statement, reported in microseconds.
#define RELVO_TEXT_BENCHMARK(name)                    \
    BENCHMARK(name)                                   \
        ->Arg(static_cast<std::int64_t>(kSmallInput)) \
        ->Arg(static_cast<std::int64_t>(kLargeInput)) \
        ->Unit(benchmark::kMicrosecond)

RELVO_TEXT_BENCHMARK(BM_SplitAndJoinLines);
RELVO_TEXT_BENCHMARK(BM_ReplaceAllLineBreaks);
RELVO_TEXT_BENCHMARK(BM_DecodeWindows1252);
RELVO_TEXT_BENCHMARK(BM_EncodeWindows1252);

}  // namespace
}  // namespace relvo::bench
