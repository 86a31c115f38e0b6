#!/bin/sh
# Counts, on every statement file of tests/data, the operations whose labels give a card day and a
# payee: ./scripts/count-label-details.sh [build folder] [--each]. Compare two runs with diff.
set -eu
cd "$(dirname "$0")/.."
build=${1:-build}
[ $# -gt 0 ] && shift
cmake --build "$build" --target relvo-label-counts >/dev/null
find tests/data -type f \( -name '*.csv' -o -name '*.tsv' \) | LC_ALL=C sort |
    xargs "$build/tools/label-counts/relvo-label-counts" "$@"
