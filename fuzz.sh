#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for SECONDS (default 60), seeded with the
# tests' fixtures (sample statements included). A crash leaves its input in BUILD/crashes/.
#   ./fuzz.sh [SECONDS] [BUILD]
# BUILD (default build-fuzz) is configured here unless it already is, with the fuzzers
# (test.sh gives its sanitized build, which builds them beside the tests).
# With RELVO_FUZZ_RUNS=N each target instead makes N runs from a fixed seed on a fresh corpus:
# a slow machine tries as many inputs as a fast one, from the same start, so the tests' run looks
# where it looked here; a run by hand for SECONDS explores further from the corpus kept in BUILD.
set -euo pipefail
cd "$(dirname "$0")"
seconds=${1:-60}
build=${2:-build-fuzz}
./scripts/install-deps.sh
if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
        -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined" \
        -DRELVO_BUILD_GUI=OFF -DRELVO_BUILD_TESTS=OFF -DRELVO_BUILD_BENCHMARKS=OFF -DRELVO_BUILD_FUZZERS=ON >/dev/null
fi
cmake --build "$build"

seeds=$build/seeds
rm -rf "$seeds" && mkdir -p "$seeds" "$build"/crashes
find tests/data -type f -size -200k -exec cp -t "$seeds" {} + 2>/dev/null || true

if [ -n "${RELVO_FUZZ_RUNS:-}" ]; then
    rm -rf "$build"/corpus
    limit=(-runs="$RELVO_FUZZ_RUNS" -seed=1)
    description="$RELVO_FUZZ_RUNS essais"
else
    limit=(-max_total_time="$seconds")
    description="$seconds s"
fi

status=0
for target in "$build"/fuzz/fuzz_*; do
    [ -x "$target" ] || continue
    name=$(basename "$target")
    corpus=$build/corpus/$name
    mkdir -p "$corpus"
    echo "== $name ($description)"
    if ! "$target" "${limit[@]}" -max_len=200000 -rss_limit_mb=2048 -timeout=10 \
        -artifact_prefix="$build"/crashes/"$name"- -print_final_stats=0 "$corpus" "$seeds" \
        >"$build/$name".log 2>&1; then
        echo "   ÉCHEC : voir $build/$name.log"
        tail -n 30 "$build/$name".log
        status=1
    else
        echo "   ok ($(ls "$corpus" | wc -l) entrées dans le corpus)"
    fi
done
exit $status
