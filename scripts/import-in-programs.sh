#!/usr/bin/env bash
# Imports Relvo's QIF and OFX files into the real HomeBank 5.6.2, Grisbi 2.0.5 and KMyMoney 5.1.3 (Debian 12), which
# have no command-line import, and compares what each saved with what Relvo wrote.
#
# Run by hand, not in CI: it drives the programs' import assistants under Xvfb with xdotool (keys where they work,
# a few clicks relative to a dialog where they do not), which takes 20-60 s an import and depends on the programs'
# dialogs staying as they are.
#
# Usage: scripts/import-in-programs.sh [--relvo PATH] [--programs homebank,grisbi,kmymoney] [--variants REGEX]
#                                      [--keep DIR] [STATEMENT...]
#   --relvo PATH     relvo-convert to use (default: build/src/cli/relvo-convert, else built in build-gui-imports)
#   --programs LIST  programs to try (default: homebank,grisbi)
#   --variants REGEX only the variants whose "program/format/variant" name matches (default: all)
#   --keep DIR       work folder to keep (default: a fresh folder under /tmp, kept and printed at the end)
#   STATEMENT...     bank statements to convert (default: the 800-operation sample, releve-court.tsv from
#                    tests/data/samples and tests/data/banks/credit-mutuel.csv); they are copied to the work folder.
# For each statement, program and variant: a fresh HOME, import into a new file, save, quit; reopen, import the
# same file again into the existing account, save, quit; then compare both saved files with Relvo's file.
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
helpers="$repo/scripts/import-in-programs"
relvo=""
programs="homebank,grisbi"
variant_filter="."
work=""
statements=()
while [ $# -gt 0 ]; do
    case "$1" in
        --relvo) relvo=$2; shift 2 ;;
        --programs) programs=$2; shift 2 ;;
        --variants) variant_filter=$2; shift 2 ;;
        --keep) work=$2; shift 2 ;;
        -h|--help) sed -n '2,21p' "$0"; exit 0 ;;
        *) statements+=("$1"); shift ;;
    esac
done
if [ ${#statements[@]} -eq 0 ]; then
    statements=("$repo/tests/data/samples/releve-800-operations.tsv" "$repo/tests/data/samples/releve-court.tsv"
                "$repo/tests/data/banks/credit-mutuel.csv")
fi

# --- 1. What the script needs, installed when missing (as root, or through sudo). ---
packages=(homebank grisbi kmymoney xvfb xdotool xauth imagemagick dbus-daemon)
missing=()
for package in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true)
    [ "$status" = "installed" ] || missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
    if [ "$(id -u)" -eq 0 ]; then as_root=(); elif command -v sudo >/dev/null; then as_root=(sudo); else
        echo "Need root or sudo to install: ${missing[*]}" >&2; exit 1; fi
    export DEBIAN_FRONTEND=noninteractive
    "${as_root[@]}" apt-get update -q
    "${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
locale -a | grep -qix 'fr_FR\.utf-\?8' || { echo "The fr_FR.UTF-8 locale is missing (scripts/install-deps.sh makes it)" >&2; exit 1; }

# --- 2. relvo-convert. ---
if [ -z "$relvo" ]; then
    relvo="$repo/build/src/cli/relvo-convert"
    if [ ! -x "$relvo" ]; then
        cmake -S "$repo" -B "$repo/build-gui-imports" -G Ninja -DCMAKE_BUILD_TYPE=Release \
            -DRELVO_BUILD_TESTS=OFF -DRELVO_BUILD_BENCHMARKS=OFF >/dev/null
        cmake --build "$repo/build-gui-imports" --target relvo-convert >/dev/null
        relvo="$repo/build-gui-imports/src/cli/relvo-convert"
    fi
fi
[ -x "$relvo" ] || { echo "No relvo-convert at $relvo" >&2; exit 1; }

# --- 3. Work folder, statements copied into it. ---
[ -n "$work" ] || work=$(mktemp -d /tmp/relvo-gui-imports.XXXXXX)
mkdir -p "$work/in" "$work/files" "$work/runs" "$work/shots"
for statement in "${statements[@]}"; do cp "$statement" "$work/in/"; done
results="$work/results.tsv"
: > "$results"

# --- 4. Xvfb on a free display; everything we start is stopped on exit by its process id. ---
display=90
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
export DISPLAY=":$display"
program_pid=""
cleanup() {
    [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null || true
    kill "$xvfb_pid" 2>/dev/null || true
}
trap cleanup EXIT
sleep 1

# --- Small X helpers. ---
shot() { import -window root "$work/shots/$1.png" 2>/dev/null || true; }
# Window id of the first visible window whose title matches REGEX, waiting up to SECONDS; empty when none.
wait_window() {
    local regex=$1 seconds=${2:-20} id
    for _ in $(seq $((seconds * 4))); do
        for id in $(xdotool search --onlyvisible --name "$regex" 2>/dev/null); do echo "$id"; return 0; done
        sleep 0.25
    done
    return 1
}
window_gone() {  # Waits until no visible window title matches REGEX.
    for _ in $(seq $((${2:-20} * 4))); do
        xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 || return 0
        sleep 0.25
    done
    return 1
}
# Without a window manager, X gives the keyboard to the window under the pointer, and GTK only notices when the
# pointer enters it: move away, then to X Y (screen) or to X Y inside window W.
point_at() { xdotool mousemove 1270 1015; sleep 0.2; xdotool mousemove "$@"; sleep 0.3; }
# Types PATH in a GTK file chooser. Its inline completion races with typed keys ("/tmp/p/gi/…"): type a
# sentinel, go Home, type the path before it, then delete the sentinel, so completion never sees the cursor at the end.
gtk_type_path() {  # PATH CHOOSER_TITLE_REGEX: retried when a key was lost (the chooser then stays open)
    local attempt
    for attempt in 1 2 3; do
        sleep 1
        xdotool key ctrl+l; sleep 0.4
        xdotool key ctrl+a BackSpace
        xdotool type --delay 40 '#'; xdotool key Home
        xdotool type --delay 40 "$1"
        xdotool key End BackSpace; sleep 0.4
        xdotool key Return; sleep 1.5
        xdotool search --onlyvisible --name "$2" >/dev/null 2>&1 || return 0
        xdotool key Return; sleep 0.5   # "Valider" under "Le contenu du dossier ne peut pas être affiché"
    done
    return 1
}
# Starts a program with a fresh HOME (kept in the run folder) and the French locale.
start_program() {
    local home=$1; shift
    mkdir -p "$home"
    (cd "$home" && exec env HOME="$home" LANG=fr_FR.UTF-8 LC_ALL=fr_FR.UTF-8 LANGUAGE=fr NO_AT_BRIDGE=1 \
        dbus-run-session -- "$@" >>"$home/../program.log" 2>&1) &
    program_pid=$!
}
stop_program() {  # After the program's own Quit: wait, then stop what is left of the session we started.
    for _ in $(seq 40); do kill -0 "$program_pid" 2>/dev/null || break; sleep 0.25; done
    kill "$program_pid" 2>/dev/null || true
    wait "$program_pid" 2>/dev/null || true
    program_pid=""
}

# --- 5. HomeBank. Preferences written before start: no welcome dialog, the date order and OFX options wanted. ---
# DateFmt: 0 m-j-a (HomeBank's default), 1 j-m-a. OfxName: 1 NAME into the memo (default), 2 NAME into the payee.
homebank_prefs() {
    mkdir -p "$1/.config/homebank"
    printf '[General]\nShowSplash=false\nShowWelcome=false\nLoadLast=false\n[Exchange]\nDateFmt=%s\nOfxName=%s\nOfxMemo=2\n' \
        "$2" "$3" > "$1/.config/homebank/preferences"
}
# One import: FILE into the open HomeBank, TARGET "new" or "existing"; then save to SAVE_AS (or in place).
homebank_import() {
    local file=$1 target=$2 save_as=$3 main assistant title
    main=$(wait_window ' - HomeBank$' 30) || return 1
    point_at 400 300
    xdotool key F10; sleep 0.5
    xdotool key Down Down Down Down Down Return   # Fichier → Importer… (no shortcut in 5.6.2)
    wait_window '^Open File$' 10 >/dev/null || return 1
    gtk_type_path "$file" '^Open File$' || return 1
    sleep 1; xdotool key alt+s; sleep 2        # "Suivant": the file is read, the operations page opens
    if [ "$target" = existing ]; then
        # The account combo lists <nouveau compte (global)>, <Nouveau compte>, the accounts, <Sauter ce compte>.
        xdotool key alt+v; sleep 0.5; xdotool key Down Down Return; sleep 1
    fi
    shot "$(basename "$save_as" .xhb)-operations"
    xdotool key alt+s; sleep 1.5
    assistant=$(xdotool search --onlyvisible --name '^Confirmation$' 2>/dev/null | head -1 || true)
    if [ -z "$assistant" ]; then
        # "Suivant" greyed: HomeBank refuses the file (dates it cannot read in the chosen order).
        echo "refused" > "$save_as.status"
        xdotool key Escape; sleep 1
        return 0
    fi
    xdotool key Return; sleep 2                 # "Appliquer"
    point_at 400 300
    if [ -e "$save_as" ]; then xdotool key ctrl+s; sleep 2; else
        xdotool key ctrl+s
        wait_window '^Enregistrer le fichier HomeBank sous' 10 >/dev/null || return 1
        sleep 1; xdotool key ctrl+a; xdotool type --delay 0 "$save_as"; xdotool key Return; sleep 2
    fi
    echo "imported" > "$save_as.status"
}
homebank_run() {  # RUN_DIR FILE DATEFMT OFXNAME
    local run=$1 file=$2 first="$1/first.xhb" second="$1/second.xhb"
    homebank_prefs "$run/home1" "$3" "$4"
    start_program "$run/home1" homebank
    homebank_import "$file" new "$first" || shot "$(basename "$run")-failed1"
    point_at 400 300; xdotool key ctrl+q; stop_program
    [ -f "$first" ] || return 0
    cp "$first" "$second"
    homebank_prefs "$run/home2" "$3" "$4"
    start_program "$run/home2" homebank "$second"
    homebank_import "$file" existing "$second" || shot "$(basename "$run")-failed2"
    point_at 400 300; xdotool key ctrl+q; stop_program
}

# --- 6. Grisbi. Its configuration written before start so its first-use assistant does not open. ---
grisbi_prefs() {
    mkdir -p "$1/.config/grisbi"
    printf '[Root]\nfirst-use=false\n[File]\ndernier-fichier-auto=false\n' > "$1/.config/grisbi/grisbi.conf"
}
# One import; with no file open, Grisbi's import first runs its new-file assistant (6 pages, defaults kept:
# the file is "$HOME/Mes comptes.gsb"), then the import assistant.
grisbi_import() {
    local file=$1 target=$2 new_file=$3 assistant
    wait_window 'Grisbi$' 30 >/dev/null || return 1
    sleep 1; point_at 500 300; xdotool key ctrl+i
    if [ "$new_file" = yes ]; then
        wait_window "^Aide à l'importation de fichiers" 10 >/dev/null || return 1
        for _ in 1 2 3 4 5; do xdotool key alt+s; sleep 1; done
        xdotool key alt+f; sleep 1.5   # "Fermer", with "À partir de données … d'un fichier bancaire" chosen
    fi
    assistant=$(wait_window '^Importation des opérations par Grisbi' 10) || return 1
    xdotool key alt+s; sleep 1.2
    # "Ajouter un ou des fichiers…" has no mnemonic and its focus varies: click it, relative to the assistant.
    xdotool mousemove --window "$assistant" 400 124 click 1
    wait_window '^Sélectionner les fichiers à importer' 10 >/dev/null || return 1
    gtk_type_path "$file" '^XXX-not-checked$'
    # Grisbi may leave its chooser mapped under the assistant once the file is added: not waited for.
    sleep 2; point_at --window "$assistant" 400 300
    xdotool key alt+s; sleep 2                      # files read: "Félicitations !"
    shot "grisbi-$(basename "$file")-$target-read"
    xdotool key alt+s; sleep 1.5                    # the account page: "Créer un nouveau compte" is chosen
    if [ "$target" = existing ]; then xdotool key Down; sleep 0.5; fi   # "Ajouter les opérations à un compte"
    shot "grisbi-$(basename "$file")-$target-account"
    xdotool key alt+s; sleep 1.5
    xdotool key alt+f; sleep 3                      # "Fermer" imports
    point_at 500 300; xdotool key ctrl+s; sleep 1.5
    xdotool key Return; sleep 2                     # "Enregistrer" in "Sauver les modifications … ?" when asked
}
grisbi_run() {  # RUN_DIR FILE
    local run=$1 file=$2 saved
    grisbi_prefs "$run/home1"
    start_program "$run/home1" grisbi
    grisbi_import "$file" new yes || shot "$(basename "$run")-failed1"
    point_at 500 300; xdotool key ctrl+q; sleep 1; xdotool key Return; stop_program
    saved="$run/home1/Mes comptes.gsb"
    [ -f "$saved" ] || return 0
    cp "$saved" "$run/first.gsb"
    grisbi_prefs "$run/home2"
    cp "$saved" "$run/home2/Mes comptes.gsb"
    start_program "$run/home2" grisbi "$run/home2/Mes comptes.gsb"
    grisbi_import "$file" existing no || shot "$(basename "$run")-failed2"
    point_at 500 300; xdotool key ctrl+q; sleep 1; xdotool key Return; stop_program
    cp "$run/home2/Mes comptes.gsb" "$run/second.gsb"
}

# --- 7. KMyMoney (Qt): not driven yet. Reached by hand: its first-run wizard (keys with the pointer over it), the
# storage type (XML), Qt's "Enregistrer sous" (a typed full path works), Fichier → Importation → QIF… (alt+f, i, q
# after `xdotool windowfocus` on the main window); the QIF dialog's path field then lost keys to Qt's completer
# popup. The saved .kmy is gzipped XML, which compare.py already reads. ---
kmymoney_run() {
    echo "kmymoney: not driven (see the report)" >&2
}

# --- 8. The variants: PROGRAM FORMAT VARIANT "RELVO OPTIONS" TRANSFORM SETTINGS ---
# TRANSFORM: none, mdy (QIF dates month first), utf8 (OFX header ENCODING:UTF-8 + CHARSET:NONE, UTF-8 body).
rib=(--bank 30004 --branch 01234 --account 00012345678 --key 90)
variants=(
    "homebank qif utf8-jma-default    --utf8            none 0 1"
    "homebank qif utf8-mja            --utf8            mdy  0 1"
    "homebank qif utf8-jma-pref-jma   --utf8            none 1 1"
    "homebank qif for-homebank        --for=homebank    none 1 1"
    "homebank ofx default             -                 none 0 1"
    "homebank ofx utf8                -                 utf8 0 1"
    "homebank ofx clean-name-to-payee --clean           utf8 0 2"
    "homebank ofx for-homebank        --for=homebank    none 0 2"
    "grisbi   qif utf8                --utf8            none - -"
    "grisbi   qif for-grisbi          --for=grisbi      none - -"
    "grisbi   ofx default-1252        -                 none - -"
    "grisbi   ofx utf8                -                 utf8 - -"
    "grisbi   ofx clean-utf8          --clean           utf8 - -"
    "grisbi   ofx for-grisbi          --for=grisbi      none - -"
)

convert() {  # FORMAT "OPTIONS" TRANSFORM SOURCE DESTINATION
    local format=$1 options=$2 transform=$3 source=$4 destination=$5 extra=()
    [ "$options" = - ] || read -ra extra <<< "${options//=/ }"
    if [ "$format" = ofx ]; then extra+=("${rib[@]}"); fi
    "$relvo" "$format" "${extra[@]}" "$source" "$destination.raw" >/dev/null 2>>"$work/relvo.log"
    python3 "$helpers/transform.py" "$transform" "$destination.raw" "$destination"
}

for statement in "$work"/in/*; do
    name=$(basename "${statement%.*}")
    for line in "${variants[@]}"; do
        read -r program format variant options transform datefmt ofxname <<< "$line"
        [[ ",$programs," == *",$program,"* ]] || continue
        [[ "$program/$format/$variant" =~ $variant_filter ]] || continue
        file="$work/files/$name-$program-$variant.$format"
        convert "$format" "$options" "$transform" "$statement" "$file" || { echo "relvo-convert failed: $line" >&2; continue; }
        run="$work/runs/$name-$program-$variant"
        rm -rf "$run"; mkdir -p "$run"
        echo "== $name / $program / $format / $variant" >&2
        start=$(date +%s)
        case $program in
            homebank) homebank_run "$run" "$file" "$datefmt" "$ofxname"; ext=xhb ;;
            grisbi) grisbi_run "$run" "$file"; ext=gsb ;;
            kmymoney) kmymoney_run "$run" "$file"; ext=kmy ;;
        esac
        seconds=$(( $(date +%s) - start ))
        order=dmy; [ "$transform" = mdy ] && order=mdy
        if [ -f "$run/first.$ext" ] && ! grep -qs refused "$run/first.$ext.status"; then
            second=""; [ -f "$run/second.$ext" ] && second="$run/second.$ext"
            row=$(python3 "$helpers/compare.py" "$file" "$order" "$program" "$run/first.$ext" $second) \
                || row="comparison failed"
        elif grep -qs refused "$run/first.$ext.status"; then
            row="$(python3 "$helpers/compare.py" --count "$file")	refusé par l'assistant"
        else
            row="pas de fichier enregistré (voir $work/shots)"
        fi
        printf '%s\t%s\t%s\t%s\t%s\t%ss\n' "$name" "$program" "$format" "$variant" "$row" "$seconds" | tee -a "$results" >&2
    done
done

# --- 9. The table. ---
echo
{
    printf 'relevé\tlogiciel\tformat\tvariante\técrites\tlues\tdates justes\tmontants justes\taccents justes\tchèques justes\ttiers/mémo\ttiers distincts\tdoublons à la 2e import.\tdurée\n'
    cat "$results"
} | column -t -s $'\t'
echo
echo "Work folder: $work"
