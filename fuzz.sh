#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for SECONDS (default 60), seeded with the
# tests' fixtures (sample statements included). A crash leaves its input in build-fuzz/crashes/.
set -euo pipefail
cd "$(dirname "$0")"
seconds=${1:-60}
./scripts/install-deps.sh
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined" \
    -DRELVO_BUILD_GUI=OFF -DRELVO_BUILD_TESTS=OFF -DRELVO_BUILD_BENCHMARKS=OFF -DRELVO_BUILD_FUZZERS=ON >/dev/null
cmake --build build-fuzz

seeds=build-fuzz/seeds
rm -rf "$seeds" && mkdir -p "$seeds" build-fuzz/crashes
find tests/data -type f -size -200k -exec cp -t "$seeds" {} + 2>/dev/null || true

status=0
for target in build-fuzz/fuzz/fuzz_*; do
    [ -x "$target" ] || continue
    name=$(basename "$target")
    corpus=build-fuzz/corpus/$name
    mkdir -p "$corpus"
    echo "== $name ($seconds s)"
    if ! "$target" -max_total_time="$seconds" -max_len=200000 -rss_limit_mb=2048 -timeout=10 \
        -artifact_prefix=build-fuzz/crashes/"$name"- -print_final_stats=0 "$corpus" "$seeds" \
        >build-fuzz/"$name".log 2>&1; then
        echo "   ÉCHEC : voir build-fuzz/$name.log"
        tail -n 30 build-fuzz/"$name".log
        status=1
    else
        echo "   ok ($(ls "$corpus" | wc -l) entrées dans le corpus)"
    fi
done
exit $status
