// The floor every text operation is compared with: a plain copy of the same bytes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "BenchInputs.h"

namespace {

void BM_PlainCopy(benchmark::State& state) {
    const std::string input = relvo::bench::makeTsvStatement(static_cast<std::size_t>(state.range(0)));
    std::string copy(input.size(), '\0');
    for (auto _ : state) {
        std::memcpy(copy.data(), input.data(), input.size());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(input.size()));
}
BENCHMARK(BM_PlainCopy)->Arg(relvo::bench::kSmallInput)->Arg(relvo::bench::kLargeInput);

}  // namespace
