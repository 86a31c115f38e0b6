#!/usr/bin/env bash
# Fails listing every include of src/ that goes from a folder to a higher layer or to one beside
# it, and every Qt include outside src/gui/. The order of the layers is written once, in
# docs/architecture.md, « Organisation des sources » (the line `text < statement < ...`); a group in
# parentheses holds layers side by side, which never include each other. Each folder under src/ is
# one layer, src/gui/ and everything under it the layer gui.
set -euo pipefail
cd "$(dirname "$0")/.."

order_file=docs/architecture.md
order=$(grep -o -m1 '`text <[^`]*`' "$order_file" | tr -d '`') || {
    echo "check-layers : pas d'ordre des couches (\`text < ...\`) dans $order_file" >&2
    exit 2
}

declare -A rank
level=0
IFS='<' read -ra groups <<<"$order"
for group in "${groups[@]}"; do
    group=${group//[() ]/}
    IFS=',' read -ra names <<<"$group"
    for name in "${names[@]}"; do rank[$name]=$level; done
    level=$((level + 1))
done

failures=0
fail() {
    echo "$1" >&2
    failures=$((failures + 1))
}

layer_of() {
    local relative=${1#src/}
    layer=${relative%%/*}
}

while IFS= read -r file; do
    layer_of "$file"
    [ -n "${rank[$layer]+set}" ] || fail "$file : le dossier src/$layer n'est dans aucune couche"
done < <(find src -name '*.h' -o -name '*.cpp' | sort)

while IFS=: read -r file number line; do
    layer_of "$file"
    from=$layer
    [ -n "${rank[$from]+set}" ] || continue
    if [[ $line =~ ^#include\ *\<Q ]]; then
        [ "$from" = gui ] || fail "$file:$number : $line (Qt hors de src/gui)"
    elif [[ $line =~ ^#include\ *\"([^/\"]+)/ ]]; then
        to=${BASH_REMATCH[1]}
        if [ -z "${rank[$to]+set}" ]; then
            fail "$file:$number : $line (src/$to n'est dans aucune couche)"
        elif [ "$to" != "$from" ] && [ "${rank[$to]}" -ge "${rank[$from]}" ]; then
            fail "$file:$number : $line ($from ne peut pas inclure $to)"
        fi
    fi
done < <(grep -rn --include='*.h' --include='*.cpp' '^#include' src | sort -t: -k1,1 -k2,2n)

if [ "$failures" -gt 0 ]; then
    echo "Ordre des couches non respecté ($failures) : $order (écrit dans $order_file, « Organisation des sources »)" >&2
    exit 1
fi
echo "Couches respectées : $order"
