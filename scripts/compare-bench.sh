#!/usr/bin/env bash
# Compares two builds of the measures, each measure in a process of its own (in one process, a
# measure's figure depends on those run before it, through the allocator's state):
#   scripts/compare-bench.sh OLD/relvo_bench NEW/relvo_bench [REGEX]
# Each measure runs three rounds, the old and the new build in turn, of three repetitions of
# 0.3 s; the best figure of each build is printed, in megabytes of input per second. Taking turns
# and the best figure keeps the comparison fair on a machine shared with others, whose speed can
# change by a tenth from one minute to the next.
set -euo pipefail
if [ $# -lt 2 ]; then
    echo "usage : $0 ANCIEN/relvo_bench NOUVEAU/relvo_bench [FILTRE]" >&2
    exit 2
fi
old=$1
new=$2
filter=${3:-.}

# The best figure of one measure over three repetitions, in MB/s.
best() {
    "$1" --benchmark_filter="^$2\$" --benchmark_min_time=0.3 --benchmark_repetitions=3 --benchmark_format=csv \
        2>/dev/null | grep '^"' | grep -v '_mean\|_median\|_stddev\|_cv' |
        awk -F, 'BEGIN { best = 0 } { if ($6 > best) best = $6 } END { printf "%.0f", best / 1e6 }'
}

printf '%-50s %10s %10s\n' "mesure" "ancien" "nouveau"
for name in $("$new" --benchmark_list_tests | grep -E "$filter"); do
    oldBest=0
    newBest=0
    for _ in 1 2 3; do
        if "$old" --benchmark_list_tests | grep -qx "$name"; then
            figure=$(best "$old" "$name")
            [ "$figure" -gt "$oldBest" ] && oldBest=$figure
        fi
        figure=$(best "$new" "$name")
        [ "$figure" -gt "$newBest" ] && newBest=$figure
    done
    printf '%-50s %10s %10s\n' "$name" "$oldBest" "$newBest"
done
