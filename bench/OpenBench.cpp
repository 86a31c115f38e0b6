// Opening statements: the TSV reading of the converters, the count and the source text of the Open
// command, and the OFX layout, on the window's largest file and on a 10 MB one.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>

#include "BenchInputs.h"
#include "ofx/OfxLayout.h"
#include "text/FileIo.h"
#include "text/Lines.h"
#include "text/SourceText.h"
#include "tsv/TsvStatement.h"

namespace relvo::bench {
namespace {

std::int64_t sizeOf(const std::string& bytes) { return static_cast<std::int64_t>(bytes.size()); }

// A file of the bytes in a folder of its own, removed when the object goes.
class BenchFile {
public:
    explicit BenchFile(const std::string& bytes) {
        std::string pattern = (std::filesystem::temp_directory_path() / "relvo-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) return;
        folder_ = pattern;
        if (!writeFileBytes(folder_ / "releve", bytes)) folder_.clear();
    }
    ~BenchFile() {
        std::error_code error;
        if (!folder_.empty()) std::filesystem::remove_all(folder_, error);
    }
    bool ready() const { return !folder_.empty(); }
    std::filesystem::path path() const { return folder_ / "releve"; }

private:
    std::filesystem::path folder_;
};

void BM_ParseTsvStatement(benchmark::State& state) {
    const std::string bytes = makeTsvStatement(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        TsvStatement statement = parseTsvStatement(bytes);
        benchmark::DoNotOptimize(statement);
    }
    state.SetBytesProcessed(state.iterations() * sizeOf(bytes));
}

void BM_ReadTsvStatement(benchmark::State& state) {
    const std::string bytes = makeTsvStatement(static_cast<std::size_t>(state.range(0)));
    const BenchFile file(bytes);
    if (!file.ready()) {
        state.SkipWithError("no temporary file");
        return;
    }
    for (auto _ : state) {
        std::optional<TsvStatement> statement = readTsvStatement(file.path());
        benchmark::DoNotOptimize(statement);
    }
    state.SetBytesProcessed(state.iterations() * sizeOf(bytes));
}

void BM_ReadSourceText(benchmark::State& state) {
    const std::string bytes = makeTsvStatement(static_cast<std::size_t>(state.range(0)));
    const BenchFile file(bytes);
    if (!file.ready()) {
        state.SkipWithError("no temporary file");
        return;
    }
    for (auto _ : state) {
        std::optional<SourceText> source = readSourceText(file.path());
        benchmark::DoNotOptimize(source);
    }
    state.SetBytesProcessed(state.iterations() * sizeOf(bytes));
}

// The count as the Open command takes it: the lines of the bytes, then the count.
void BM_CountStatementOperations(benchmark::State& state) {
    const std::string bytes = makeTsvStatement(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        int count = countStatementOperations(splitLines(bytes));
        benchmark::DoNotOptimize(count);
    }
    state.SetBytesProcessed(state.iterations() * sizeOf(bytes));
}

// The slowest count: no line is dated, so every line goes through the date test.
void BM_CountStatementOperationsWithoutDate(benchmark::State& state) {
    std::string bytes;
    while (bytes.size() < static_cast<std::size_t>(state.range(0))) bytes += "Solde au 15/04/2024 :\t9854,11\r\n";
    const auto lines = splitLines(bytes);
    for (auto _ : state) {
        int count = countStatementOperations(lines);
        benchmark::DoNotOptimize(count);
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

RELVO_OPEN_BENCHMARK(BM_ParseTsvStatement);
RELVO_OPEN_BENCHMARK(BM_ReadTsvStatement);
RELVO_OPEN_BENCHMARK(BM_ReadSourceText);
RELVO_OPEN_BENCHMARK(BM_CountStatementOperations);
RELVO_OPEN_BENCHMARK(BM_CountStatementOperationsWithoutDate);
RELVO_OPEN_BENCHMARK(BM_LayoutOfxForDisplay);

}  // namespace
}  // namespace relvo::bench
