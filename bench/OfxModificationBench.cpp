#include <benchmark/benchmark.h>

#include "BenchInputs.h"
#include "ofx/ModifyOfxStatement.h"

namespace relvo::bench {
namespace {

// Both substitutions and the layout of the view, on a converted statement read as the Open command
// reads it (one line, its header's LF being no line end, followed by CR LF).
void BM_ModifyOfxStatement(benchmark::State& state) {
    const std::string sourceText = makeOfxStatement(static_cast<std::size_t>(state.range(0))) + "\r\n";
    for (auto _ : state) {
        auto statement = modifyOfxStatement(sourceText, CommentField::name, DecimalSeparator::comma);
        benchmark::DoNotOptimize(statement);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(sourceText.size()));
}

BENCHMARK(BM_ModifyOfxStatement)
    ->Arg(static_cast<std::int64_t>(kSmallInput))
    ->Arg(static_cast<std::int64_t>(kLargeInput))
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace relvo::bench
