#!/usr/bin/env bash
# Installe ce qui manque, vérifie que le dépôt se suffit à lui-même et que le code est mis en forme,
# construit Relvo et ses tests, puis lance tous les tests : les tests de logique sous
# AddressSanitizer et UndefinedBehaviorSanitizer, quelques secondes de fuzzing par cible, puis tous
# les tests (logique, fenêtres, ligne de commande) avec CTest.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
jobs=$(nproc)

echo "== Le dépôt se suffit à lui-même"
./scripts/check-self-contained.sh

echo "== Mise en forme du code (clang-format)"
./scripts/check-format.sh

echo "== Tests de logique avec les sanitizers"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DRELVO_SANITIZE=ON \
    -DRELVO_BUILD_GUI=OFF -DRELVO_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build build-asan
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir build-asan --output-on-failure -j "$jobs"

echo "== Fuzzing (${RELVO_FUZZ_SECONDS:-3} s par cible)"
./fuzz.sh "${RELVO_FUZZ_SECONDS:-3}"

echo "== Tous les tests"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build
ctest --test-dir build --output-on-failure -j "$jobs"
