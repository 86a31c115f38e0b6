#!/usr/bin/env bash
# Mesures de vitesse : construit en Release, lance chaque mesure Google Benchmark (les opérations
# d'un relevé de 65 Ko et de 10 Mo, en octets d'entrée par seconde), puis chronomètre avec hyperfine
# la commande entière, `relvo-convert qif`, `ofx` et `show`, face à `cat` du même fichier, et face
# à une autre construction quand son relvo-convert est donné :
#   ./bench.sh [ANCIEN/relvo-convert]
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DRELVO_BUILD_GUI=OFF -DRELVO_BUILD_TESTS=OFF >/dev/null
cmake --build build-bench -j2 --target relvo_bench relvo-convert

# Chaque mesure dans son propre processus : dans un même processus, le débit d'une mesure dépend de
# celles qui l'ont précédée, par l'état de l'allocateur.
for name in $(./build-bench/bench/relvo_bench --benchmark_list_tests); do
    ./build-bench/bench/relvo_bench --benchmark_filter="^${name}\$" --benchmark_min_time=0.3 2>/dev/null | grep '^BM_'
done

./scripts/bench-command.sh build-bench/src/cli/relvo-convert "$@"
