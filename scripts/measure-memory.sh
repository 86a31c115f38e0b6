#!/usr/bin/env bash
# The most memory relvo-convert takes (peak resident size) beside the size of its input, for
# statements of some 30 MB: operation lines as the bank writes them, lines of junk after one
# operation (one reason, then two reasons in turn), the shortest operation lines there are, and
# shapes no layout reads (line ends only, separators, very many columns, a label of 30 MB).
#   scripts/measure-memory.sh [RELVO_CONVERT]
# A measure for people, not a test: it writes its files in a folder of its own and removes them.
set -euo pipefail
convert=${1:-build/src/cli/relvo-convert}
[ -x "$convert" ] || { echo "pas d'exécutable : $convert (construisez-le d'abord)" >&2; exit 2; }
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT

python3 - "$folder" <<'PYTHON'
import sys
folder = sys.argv[1]
heading = "Date\tLibell\xe9\tMontant(EUROS)\r\n06/03/2024\tPRLV SEPA\t-1234,56\r\n"
bodies = {
    "operations": "06/03/2024\tPAIEMENT PAR CARTE X4527 CAFE DES ARTS 01/03\t-3,50\r\n" * 500_000,
    "junk": "x\r\n" * 10_000_000,
    "junk-two-reasons": "x\r\nx\ty\tz\r\n" * 3_000_000,
    "short-operations": "06/03/2024\tA\t1\n" * 2_000_000,
}
# Shapes that no layout reads, or reads badly: line ends only, a line of separators, lines of very
# many columns, a label of megabytes.
odd = {
    "line-ends": "\n" * 30_000_000,
    "separators": ";" * 30_000_000 + "\n",
    "many-columns": ("a;" * 1_000_000 + "\n") * 15,
    "long-label": "Date;Libell\xe9;Montant\r\n06/03/2024;" + "x" * 30_000_000 + ";-1,00\r\n",
}
bodies.update({name: text for name, text in odd.items()})
for name, body in bodies.items():
    with open(f"{folder}/{name}.tsv", "w", encoding="cp1252", newline="") as statement:
        statement.write(body if name in odd else heading + body)
PYTHON

printf '%-18s %-5s %9s %11s %7s\n' "relevé" "cmd" "entrée" "mémoire" "×"
for statement in operations junk junk-two-reasons short-operations line-ends separators many-columns long-label; do
    input="$folder/$statement.tsv"
    bytes=$(stat -c %s "$input")
    for command in qif ofx; do
        options=()
        [ "$command" = ofx ] && options=(--bank 12345 --branch 12345 --account 12345678901 --key 12)
        # A statement refused (no layout reads it) still has its peak measured.
        peak_kb=$(/usr/bin/time -f %M "$convert" "$command" "${options[@]}" "$input" "$folder/out" 2>&1 >/dev/null |
            tail -1 || true)
        rm -f "$folder/out"
        awk -v name="$statement" -v cmd="$command" -v bytes="$bytes" -v kb="$peak_kb" \
            'BEGIN { printf "%-18s %-5s %6.1f Mo %8.1f Mo %7.1f\n", name, cmd, bytes / 1e6, kb * 1024 / 1e6, kb * 1024 / bytes }'
    done
done
