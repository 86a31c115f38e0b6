#!/usr/bin/env bash
# Configures a copy of the tracked tree placed alone in an empty temporary folder and looks in what
# CMake generated for any path that leads outside that copy's source or build folder. A build that
# reads a file beside the repository (a sample, a shared header) fails here, not on a fresh clone.
set -euo pipefail
cd "$(dirname "$0")/.."

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
copy="$work/relvo"
mkdir "$copy"
git ls-files -z | xargs -0 cp --parents -t "$copy"
# Also the files not committed yet, so the check sees the tree as it is being tested.
git ls-files -z --others --exclude-standard | xargs -0 -r cp --parents -t "$copy"

cmake -S "$copy" -B "$copy/build" -G Ninja -DRELVO_BUILD_BENCHMARKS=ON >"$work/configure.log" 2>&1 || {
    cat "$work/configure.log"
    echo "La copie seule du projet ne se configure pas." >&2
    exit 1
}

# Paths under the temporary folder but outside the copy, written plainly or through "..".
outside=$(grep -rhoE "$work/[^\"' ;]*" "$copy/build" --include=build.ninja --include='*.cmake' \
    --include=compile_commands.json 2>/dev/null |
    grep -vE "^$copy(/|$)" | grep -v "^$work\$" | sort -u || true)
escaping=$(grep -rhoE "$copy/[^\"' ;]*\.\./[^\"' ;]*" "$copy/build" --include=build.ninja --include='*.cmake' \
    --include=compile_commands.json 2>/dev/null | while read -r path; do
    resolved=$(realpath -m "$path")
    case "$resolved" in "$copy"/* | "$copy") ;; *) echo "$path" ;; esac
done | sort -u || true)

if [ -n "$outside$escaping" ]; then
    echo "La construction lit des chemins hors du dépôt :" >&2
    printf '%s\n' $outside $escaping >&2
    exit 1
fi
echo "La construction ne lit rien hors du dépôt."
