#include <benchmark/benchmark.h>

#include "read/formats/BuiltinFormatTexts.h"
#include "read/formats/FormatFile.h"

namespace relvo::bench {
namespace {

// What reading the built-in format files costs each start of the program (the goal: under 5 ms).
void BM_ReadBuiltinFormatFiles(benchmark::State& state) {
    for (auto _ : state) {
        std::size_t read = 0;
        for (const BuiltinFormatText& file : builtinFormatTexts()) {
            read += readFormatFile(file.text, file.file).format != nullptr;
        }
        benchmark::DoNotOptimize(read);
    }
}
BENCHMARK(BM_ReadBuiltinFormatFiles)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace relvo::bench
