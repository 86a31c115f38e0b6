#!/usr/bin/env bash
# Installe ce qui manque, vérifie que le dépôt se suffit à lui-même, que les sources respectent l'ordre
# de leurs couches et que le code est mis en forme, construit Relvo et ses tests, puis lance tous les
# tests : les tests de logique sous AddressSanitizer et UndefinedBehaviorSanitizer, un fuzzing
# reproductible de chaque cible, puis les tests des fenêtres, des programmes et du paquet avec CTest.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
jobs=$(nproc)

echo "== Le dépôt se suffit à lui-même"
./scripts/check-self-contained.sh

echo "== Les couches des sources"
./scripts/check-layers.sh

echo "== Mise en forme du code (clang-format)"
./scripts/check-format.sh

echo "== Tests de logique avec les sanitizers, et les cibles de fuzzing (clang)"
# Une seule construction pour les deux : la logique n'est compilée qu'une fois, avec les sanitizers
# et la couverture que suit libFuzzer. -O1 compile deux fois plus vite que -O2 -g ; les numéros de
# ligne suffisent aux rapports des sanitizers.
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link" -DCMAKE_CXX_FLAGS_DEBUG="-O1 -gline-tables-only" \
    -DRELVO_SANITIZE=ON -DRELVO_BUILD_FUZZERS=ON -DRELVO_BUILD_GUI=OFF -DRELVO_BUILD_BENCHMARKS=OFF >/dev/null
cmake --build build-sanitize
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    ctest --test-dir build-sanitize --output-on-failure -j "$jobs"

echo "== Fuzzing (${RELVO_FUZZ_RUNS:=1500} essais par cible)"
# Un nombre d'essais à partir d'une graine fixe plutôt qu'une durée : une machine lente essaie
# autant d'entrées qu'une rapide, en partant du même point.
# Pour chercher plus loin, à la main : ./fuzz.sh SECONDES.
RELVO_FUZZ_RUNS=$RELVO_FUZZ_RUNS ./fuzz.sh 0 build-sanitize

echo "== Les fenêtres, les programmes et le paquet"
# Les tests de logique sont passés plus haut : cette construction-ci y ajoute les fenêtres, les
# programmes et leurs tests, en -O1 sans informations de débogage (deux fois plus vite compilé).
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O1 -DNDEBUG" \
    -DRELVO_BUILD_LOGIC_TESTS=OFF >/dev/null
cmake --build build
ctest --test-dir build --output-on-failure -j "$jobs"
