#!/usr/bin/env bash
# Checks that the working tree's relvo-convert writes exactly what another revision's writes:
#   scripts/compare-builds.sh [BASE_REVISION]
# BASE_REVISION: the argument, else $RELVO_COMPARE_BASE, else HEAD~1 (the last commit's change;
# not the merge-base with main, which on a long-lived branch lies far behind what is refactored).
# Both relvo-convert are built RelWithDebInfo: the base's in a git worktree kept under
# ${XDG_CACHE_HOME:-~/.cache}/relvo-compare/<commit> and reused, the working tree's in build-compare/.
# Generated statements (scripts/generate-statements.py), the repository's test files and OFX files
# written by the base go through every command on both builds (scripts/compare-runs.py). Each run
# happens in a fresh folder, at the same path for both; standard output, standard error, exit status
# and everything left in the folder (files written or rewritten) must be the same, byte for byte.
# Each executable runs from a folder of its own beside the same config_Relvo.ini, with HOME,
# XDG_CONFIG_HOME and TMPDIR in the work folder; --server-time fixes DTSERVER.
# Exit status: 0 nothing differs, 1 something does (the work folder is kept), 2 wrong usage.
# RELVO_COMPARE_COUNT (300): generated statements; RELVO_COMPARE_JOBS (2): parallel jobs.
set -euo pipefail
umask 022

if [ $# -gt 1 ] || [[ ${1:-} == -* ]]; then
    sed -n '2,15p' "$0" | sed 's/^# \{0,1\}//'
    [[ ${1:-} == -h || ${1:-} == --help ]] && exit 0
    exit 2
fi

repo=$(cd "$(dirname "$0")/.." && git rev-parse --show-toplevel)
base_revision=${1:-${RELVO_COMPARE_BASE:-HEAD~1}}
base_commit=$(git -C "$repo" rev-parse --verify --quiet "$base_revision^{commit}") || {
    echo "compare-builds: unknown revision: $base_revision" >&2
    exit 2
}
jobs=${RELVO_COMPARE_JOBS:-2}
count=${RELVO_COMPARE_COUNT:-300}
cache=${XDG_CACHE_HOME:-$HOME/.cache}/relvo-compare
server_time=20240515103000

# Builds relvo-convert of the sources in $1 into $1/build-compare. ccache is told to take paths
# relative to the sources, so the base and the working tree share the compilations of unchanged files.
build() {
    local sources=$1
    if [ ! -f "$sources/build-compare/build.ninja" ]; then
        cmake -S "$sources" -B "$sources/build-compare" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
            -DRELVO_BUILD_TESTS=OFF -DRELVO_BUILD_BENCHMARKS=OFF -DRELVO_BUILD_GUI=OFF >/dev/null
    fi
    CCACHE_BASEDIR=$sources CCACHE_NOHASHDIR=1 cmake --build "$sources/build-compare" --target relvo-convert \
        -j "$jobs" >/dev/null
}

base_sources=$cache/$base_commit
if [ ! -e "$base_sources/.git" ]; then
    git -C "$repo" worktree prune
    rm -rf "$base_sources"
    mkdir -p "$cache"
    git -C "$repo" worktree add --detach --quiet "$base_sources" "$base_commit"
fi
echo "building $base_revision ($base_commit) in $base_sources"
build "$base_sources"
echo "building the working tree in $repo/build-compare"
build "$repo"

WORK=$(mktemp -d "${TMPDIR:-/tmp}/relvo-compare.XXXXXX")
keep=${RELVO_COMPARE_KEEP:-0}
trap '[ "$keep" = 1 ] || rm -rf "$WORK"' EXIT
started=$SECONDS

# Each build in a program folder of its own, beside the same configuration file (11 lines,
# CR LF, Windows-1252): a program path with an accented letter and a valid bank identity.
for side in a b; do
    mkdir -p "$WORK/$side/prog" "$WORK/$side/home/.config" "$WORK/$side/tmp"
    printf '%s\r\n' "# CHEMIN DU LOGICIEL DE COMPTABILITE (EX : MONEY OU QUICKEN) #" $'/opt/Comptabilit\xe9/bin/gnucash' \
        "" "# INFORMATION BANCAIRES (RIB) #" 30004 01234 00012345678 90 "" \
        "# FIN DU FICHIER DE CONFIGURATION #" "# NE DETRUISEZ PAS CE FICHIER #" >"$WORK/$side/prog/config_Relvo.ini"
done
cp "$base_sources/build-compare/src/cli/relvo-convert" "$WORK/a/prog/"
cp "$repo/build-compare/src/cli/relvo-convert" "$WORK/b/prog/"
cp "$WORK/a/prog/config_Relvo.ini" "$WORK/config_Relvo.ini"

# The statements: generated ones, the repository's own, and OFX files the base build writes.
inputs=$WORK/inputs
python3 "$repo/scripts/generate-statements.py" --count "$count" "$inputs"
for file in "$repo"/tests/data/samples/*.tsv "$repo"/tests/data/statements/* "$repo"/tests/data/qif/*.tsv \
    "$repo"/tests/data/ofx/conversion/*.tsv "$repo"/tests/data/ofx/*/*.ofx; do
    cp "$file" "$inputs/repo-$(basename "$file")"
done
index=0
for file in "$inputs"/*; do
    index=$((index + 1))
    case $file in *.ofx) continue ;; esac
    [ $((index % 5)) -eq 0 ] || continue
    options=()
    [ $((index % 10)) -eq 0 ] && options=(--name --invert)
    (cd "$inputs" && HOME=$WORK/a/home XDG_CONFIG_HOME=$WORK/a/home/.config "$WORK/a/prog/relvo-convert" ofx \
        --server-time "$server_time" "${options[@]}" -- "$(basename "$file")" "written-$index.ofx" \
        >/dev/null 2>&1) || true
done

# The plan: one run a line, fields separated by 0x1F: number, mode, input file ("-" for none),
# then the arguments, "@" standing for the input file's name.
plan=$WORK/plan
{
    run=0
    add() {
        local mode=$1 input=$2 IFS=$'\x1f'
        shift 2
        run=$((run + 1))
        printf '%s\n' "$run$IFS$mode$IFS$input$IFS$*"
    }
    st=(--server-time "$server_time")
    for file in "$inputs"/*; do
        name=$(basename "$file")
        if [[ $name == *.ofx ]]; then
            add normal "$name" show @
            add normal "$name" modify-ofx @
            add normal "$name" modify-ofx --name @
            add normal "$name" modify-ofx --comma @
            add normal "$name" modify-ofx --name --comma @
            add normal "$name" modify-ofx --preview @
            add normal "$name" modify-ofx --preview --name --comma @
            add normal "$name" qif @ -
            add normal "$name" ofx "${st[@]}" @ -
            continue
        fi
        add normal "$name" qif @
        add normal "$name" qif --first 1 @ out.qif
        add normal "$name" qif --first 3 @ -
        add normal "$name" qif --first 100000 @ -
        add normal "$name" qif --comma @ -
        add normal "$name" qif --payee @ -
        add normal "$name" qif --invert @ -
        add normal "$name" qif --no-cheque-number @ -
        add normal "$name" qif --utf8 @ -
        add normal "$name" qif --first 3 --comma --payee --invert --no-cheque-number @ -
        add normal "$name" qif --utf8 --payee --invert --comma @ out.qif
        add normal "$name" ofx "${st[@]}" @
        add normal "$name" ofx "${st[@]}" --invert @ -
        add normal "$name" ofx "${st[@]}" --name @ -
        add normal "$name" ofx "${st[@]}" --balance "-1 234,56" @ -
        add normal "$name" ofx "${st[@]}" --balance abc @ -
        add normal "$name" ofx "${st[@]}" --invert --name --balance 12,345 @ out.ofx
        add normal "$name" show @
    done
    # Identities refused or taken from the command line, and no identity at all.
    sample="repo-releve-court.tsv"
    add no-identity "$sample" ofx "${st[@]}" @ -
    add no-identity "$sample" ofx "${st[@]}" @
    add no-identity "$sample" ofx "${st[@]}" --bank 12345 --branch 11111 --account 1234567A123 --key 11 @ -
    add normal "$sample" ofx "${st[@]}" --bank 1234 @ -
    add normal "$sample" ofx "${st[@]}" --bank 1234X @ -
    add normal "$sample" ofx "${st[@]}" --key "" @ -
    add normal "$sample" ofx "${st[@]}" --account "A<B" @ -
    add normal "$sample" ofx "${st[@]}" --branch $'\xe9' @ -
    add normal "$sample" ofx "${st[@]}" --account 1234567890123456 @ -
    # Wrong command lines, files that cannot be read or written, the destination being the source.
    add normal - ""
    add normal - --help
    add normal - --version
    add normal - convert
    add normal "$sample" qif
    add normal "$sample" qif --first @
    add normal "$sample" qif --first -1 @ -
    add normal "$sample" qif --first abc @ -
    add normal "$sample" qif --first 0 @ -
    add normal "$sample" qif --first 2x @ -
    add normal "$sample" qif --bogus @ -
    add normal "$sample" qif @ a.qif b.qif
    add normal "$sample" qif @ @
    add normal "$sample" qif @ ./@
    add normal "$sample" qif @ missing/out.qif
    add normal "$sample" qif @ .
    add normal "$sample" qif absent.tsv
    add normal "$sample" qif -- @ -
    add normal - qif . -
    add normal "$sample" ofx @
    add normal "$sample" ofx "${st[@]}" @ @
    add normal "$sample" ofx "${st[@]}" @ missing/out.ofx
    add normal "$sample" ofx "${st[@]}" absent.tsv -
    add normal "$sample" ofx --server-time 2024 @ -
    add normal "$sample" ofx --server-time 20241301000000 @ -
    add normal "$sample" ofx "${st[@]}" --balance @
    add normal "$sample" ofx "${st[@]}" --balance "" @ -
    add normal "$sample" ofx "${st[@]}" --balance $'1\xa0234,5' @ -
    add normal "$sample" ofx "${st[@]}" --balance "1 234,567" @ -
    add normal "$sample" ofx "${st[@]}" --bogus @ -
    add normal "$sample" ofx "${st[@]}" --bank @
    add normal "$sample" ofx "${st[@]}" @ a.ofx b.ofx
    add normal - show
    add normal - show absent.ofx
    add normal - show a.ofx b.ofx
    add normal - show --bogus a.ofx
    add normal - modify-ofx
    add normal - modify-ofx absent.ofx
    add normal - modify-ofx a.ofx b.ofx
    add normal - modify-ofx --bogus a.ofx
    add normal "$sample" modify-ofx @
    add read-only repo-releve.ofx modify-ofx --name @
    add read-only repo-releve.ofx modify-ofx --preview --comma @
    add read-only "$sample" qif @ -
} >"$plan"

# The runs (scripts/compare-runs.py: each run's output, status and folder, compared).
echo "running $(wc -l <"$plan") command lines on both builds ($jobs jobs)"
python3 "$repo/scripts/compare-runs.py" "$WORK" "$jobs" >"$WORK/results"

# The bytes of file $1 around offset $2 (from 1), control characters shown as ^X, LF as \n.
excerpt() {
    tail -c +"$(($2 > 24 ? $2 - 24 : 1))" "$1" | head -c 64 | cat -v | sed -z 's/\n/\\n/g'
}

# Prints how run $1 differs between the builds; with $2 set to 1, the first bytes that differ too.
report() {
    local id=$1 details=$2 command=$3 entry path offset
    shift 3
    echo "DIFFERS: run $id: $command"
    for entry in "$@"; do
        echo "  $entry"
        path=${entry%: bytes}
        if [ "$details" = 1 ] && [ "$path" != "$entry" ]; then
            local base=$WORK/differing/$id/base/$path tree=$WORK/differing/$id/tree/$path
            echo "    $(cmp "$base" "$tree" 2>&1 | sed "s#$WORK/differing/$id/##g")"
            offset=$(cmp "$base" "$tree" 2>&1 | sed -n 's/.* byte \([0-9]*\).*/\1/p') || true
            echo "    base: $(excerpt "$base" "${offset:-1}")"
            echo "    tree: $(excerpt "$tree" "${offset:-1}")"
        fi
    done
}

runs=$(sed -n 1p "$WORK/results")
statuses=$(sed -n 2p "$WORK/results")
differ=0
while IFS=$'\t' read -r -a fields; do
    differ=$((differ + 1))
    report "${fields[0]}" $((differ <= 20)) "${fields[@]:1}"
done < <(tail -n +3 "$WORK/results")
echo "exit statuses of the base build, by command: $statuses"
# Runs that never reach a conversion (a configuration not read, say) would prove nothing.
failed=0
for done_status in qif:0 ofx:0 modify-ofx:0 show:0; do
    if [[ " $statuses" != *" $done_status="* ]]; then
        echo "FAILED: no run gave $done_status: the runs did not reach the conversions"
        failed=1
    fi
done

# After every run: the configuration files and the HOME and TMPDIR folders are as they were.
runs=$((runs + 1))
for side in a b; do
    rm "$WORK/$side/prog/relvo-convert"
done
if ! diff -r "$WORK/a" "$WORK/b" >/dev/null || ! cmp -s "$WORK/a/prog/config_Relvo.ini" "$WORK/config_Relvo.ini" ||
    [ -n "$(find "$WORK/a/home" "$WORK/a/tmp" -mindepth 1 -not -path "$WORK/a/home/.config")" ]; then
    differ=$((differ + 1))
    echo "DIFFERS: after all runs, the program folders, HOME or TMPDIR were changed"
    diff -r "$WORK/a" "$WORK/b" | head -20 || true
    find "$WORK/a/home" "$WORK/a/tmp" -mindepth 1 | head -20
fi

echo "compared $runs runs: $differ differ ($((SECONDS - started)) s after the builds)"
if [ "$differ" -ne 0 ] || [ "$failed" -ne 0 ]; then
    keep=1
    echo "the results of the differing runs are in $WORK/differing"
    exit 1
fi
