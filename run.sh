#!/usr/bin/env bash
# Installe ce qui manque, construit Relvo (Release) et lance la fenêtre principale.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DRELVO_BUILD_TESTS=OFF -DRELVO_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build build-release --target relvo relvo-convert
exec ./build-release/src/gui/app/relvo "$@"
