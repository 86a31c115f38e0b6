#!/usr/bin/env bash
# Mesures de vitesse : construit en Release, lance les mesures Google Benchmark de chaque
# conversion et opération sur le texte (65 000 octets et 10 Mo), puis chronomètre avec hyperfine
# les conversions en ligne de commande d'un relevé de 65 000 octets, face à `cat` du même fichier.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/install-deps.sh
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DRELVO_BUILD_GUI=OFF -DRELVO_BUILD_TESTS=OFF >/dev/null
cmake --build build-bench --target relvo_bench relvo-convert

# Chaque mesure dans son propre processus : dans un même processus, le débit d'une mesure dépend de
# celles qui l'ont précédée, par l'état de l'allocateur.
for name in $(./build-bench/bench/relvo_bench --benchmark_list_tests); do
    ./build-bench/bench/relvo_bench --benchmark_filter="^${name}\$" --benchmark_min_time=0.3 "$@" 2>/dev/null | grep '^BM_'
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# A statement of at most 65 000 bytes: the sample's heading and as many operations as fit.
awk 'BEGIN { size = 0 } { size += length($0) + 1; if (size > 65000) exit; print }' \
    tests/data/samples/releve-800-operations.tsv >"$work/releve.tsv"
printf '# CHEMIN\r\n\r\n\r\n#\r\n12345\r\n11111\r\n1234567A123\r\n11\r\n' >"$work/config_Relvo.ini"
cp build-bench/src/cli/relvo-convert "$work/"
cd "$work"
./relvo-convert ofx releve.tsv releve.ofx 2>/dev/null || true
echo "Fichier mesuré : $(stat -c %s releve.tsv) octets"
hyperfine --warmup 20 --runs 200 -N \
    "cat releve.tsv" \
    "./relvo-convert qif releve.tsv /dev/null" \
    "./relvo-convert ofx --server-time 20070530090507 releve.tsv /dev/null" \
    "./relvo-convert show releve.ofx"
