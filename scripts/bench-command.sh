#!/usr/bin/env bash
# The whole command, side by side in one run: hyperfine times `cat` of a statement and the qif,
# ofx and show commands of relvo-convert, of this build and of an older one when given, on the
# tests' sample statement (65 KB, 800 operations) and on a 10 MB statement made from it as
# bench/BenchInputs makes it (the operations over and over, each copy dated a year earlier).
#   scripts/bench-command.sh NOUVEAU/relvo-convert [ANCIEN/relvo-convert]
# Prints each command's mean ± σ in ms, its ratio to `cat` of the same file and, for the new build,
# its ratio to the old one.
set -euo pipefail
if [ $# -lt 1 ] || [ $# -gt 2 ]; then
    echo "usage : $0 NOUVEAU/relvo-convert [ANCIEN/relvo-convert]" >&2
    exit 2
fi
root=$(cd "$(dirname "$0")/.." && pwd)
new=$(realpath "$1")
old=${2:+$(realpath "$2")}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# Each program in a folder of its own with the same preferences beside it (the bank identity).
mkdir nouveau
cp "$new" nouveau/relvo-convert
builds=(nouveau)
if [ -n "$old" ]; then
    mkdir ancien
    cp "$old" ancien/relvo-convert
    builds=(ancien nouveau)
fi
for build in "${builds[@]}"; do
    printf '# CHEMIN\r\n\r\n\r\n#\r\n12345\r\n11111\r\n1234567A123\r\n11\r\n' >"$build/config_Relvo.ini"
done

cp "$root/tests/data/samples/releve-800-operations.tsv" releve-65k.tsv
LC_ALL=C awk -v limit=10000000 '
    !started && /^[0-9][0-9]\/[0-9][0-9]\/[0-9][0-9][0-9][0-9]/ { started = 1 }
    !started { heading = heading $0 "\n"; next }
    { lines[count++] = $0 }
    END {
        printf "%s", heading
        size = length(heading)
        for (back = 0; count > 0; ++back) {
            for (i = 0; i < count; ++i) {
                if (size + length(lines[i]) + 1 > limit) exit
                printf "%s%04d%s\n", substr(lines[i], 1, 6), substr(lines[i], 7, 4) - back, substr(lines[i], 11)
                size += length(lines[i]) + 1
            }
        }
    }' releve-65k.tsv >releve-10m.tsv

serverTime=(--server-time 20070530090507)
for size in 65k 10m; do
    nouveau/relvo-convert ofx "${serverTime[@]}" "releve-$size.tsv" "releve-$size.ofx" >/dev/null
    if [ -n "$old" ]; then
        ancien/relvo-convert ofx "${serverTime[@]}" "releve-$size.tsv" "releve-$size-ancien.ofx" >/dev/null
        if cmp -s "releve-$size.ofx" "releve-$size-ancien.ofx"; then
            echo "releve-$size : les deux constructions écrivent le même OFX."
        else
            echo "releve-$size : les deux constructions écrivent des OFX différents."
        fi
    fi
done

# One hyperfine run per size, every command of it side by side; the table from its CSV export.
measure() {
    local size=$1 warmup=$2 runs=$3
    local file=releve-$size.tsv
    local commands=(-n cat "cat $file")
    for command in "qif $file -" "ofx ${serverTime[*]} $file -" "show releve-$size.ofx"; do
        for build in "${builds[@]}"; do
            commands+=(-n "${command%% *} ($build)" "$build/relvo-convert $command")
        done
    done
    echo
    echo "== $file : $(stat -c %s "$file") octets, $warmup + $runs passages"
    hyperfine -N --style none --warmup "$warmup" --runs "$runs" --export-csv "$size.csv" "${commands[@]}" >/dev/null
    # CSV columns: command, mean, stddev, ... in seconds; `cat` comes first.
    awk -F, 'NR > 1 {
        mean[$1] = $2
        if (NR == 2) cat = $2
        printf "%-16s %9.2f ± %6.2f ms %7.2f × cat", $1, $2 * 1000, $3 * 1000, $2 / cat
        old = $1
        sub(/[(]nouveau[)]/, "(ancien)", old)
        if (old != $1 && old in mean) printf "   %5.2f × ancien", $2 / mean[old]
        printf "\n"
    }' "$size.csv"
}

measure 65k 20 200
measure 10m 2 10
