// Reading a statement: from its text in Windows-1252, from its file as the conversions read it, and
// the decoding of a statement saved again by another program in UTF-8 or UTF-16.
#include <benchmark/benchmark.h>

#include "BenchInputs.h"
#include "read/StatementFormats.h"
#include "text/StatementText.h"
#include "text/Windows1252.h"

namespace relvo::bench {
namespace {

// Google Benchmark counts bytes as int64_t.
std::int64_t sizeOf(const std::string& bytes) { return static_cast<std::int64_t>(bytes.size()); }

// Times parsing only, with the text already in memory.
void BM_ReadStatement(benchmark::State& state) {
    const std::string text = makeTsvStatement(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        Statement statement = readStatement(text);
        benchmark::DoNotOptimize(statement);
    }
    state.SetBytesProcessed(state.iterations() * sizeOf(text));
}

// Adds the file read to the parse, on bytes written once before the loop.
void BM_ReadStatementFile(benchmark::State& state) {
    const std::string bytes = makeTsvStatement(static_cast<std::size_t>(state.range(0)));
    const BenchFile file(bytes);
    if (!file.ready()) {
        state.SkipWithError("no temporary file");
        return;
    }
    for (auto _ : state) {
        auto statement = readStatementFile(file.path());
        benchmark::DoNotOptimize(statement);
    }
    state.SetBytesProcessed(state.iterations() * sizeOf(bytes));
}

// The int64_t underlying type matches state.range(1), through which these values arrive.
enum Saved : std::int64_t { asExported, inUtf8, inUtf16 };

std::string savedStatement(std::size_t size, std::int64_t saved) {
    const std::string bytes = makeTsvStatement(size);
    if (saved == asExported) return bytes;
    if (saved == inUtf8) return windows1252ToUtf8(bytes);
    // UTF-16 little-endian with its byte-order mark FF FE. Each code unit is written low byte
    // first, so 'A' (0x41) becomes 41 00.
    std::string utf16 = "\xFF\xFE";
    for (const char16_t unit : decodeWindows1252(bytes)) {
        utf16 += static_cast<char>(unit & 0xFF);
        utf16 += static_cast<char>(unit >> 8);
    }
    return utf16;
}

void BM_DecodeStatementText(benchmark::State& state) {
    // Throughput counts the saved bytes, so the UTF-16 runs count about twice as many bytes as the
    // exported text.
    const std::string bytes = savedStatement(static_cast<std::size_t>(state.range(0)), state.range(1));
    for (auto _ : state) {
        StatementText statement = decodeStatementText(bytes);
        benchmark::DoNotOptimize(statement);
    }
    state.SetBytesProcessed(state.iterations() * sizeOf(bytes));
}

BENCHMARK(BM_ReadStatement)
    ->Arg(static_cast<std::int64_t>(kSmallInput))
    ->Arg(static_cast<std::int64_t>(kLargeInput))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadStatementFile)
    ->Arg(static_cast<std::int64_t>(kSmallInput))
    ->Arg(static_cast<std::int64_t>(kLargeInput))
    ->Unit(benchmark::kMicrosecond);
// Every size is paired with every encoding: six runs.
BENCHMARK(BM_DecodeStatementText)
    ->ArgsProduct({{static_cast<std::int64_t>(kSmallInput), static_cast<std::int64_t>(kLargeInput)},
                   {asExported, inUtf8, inUtf16}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace relvo::bench
