#!/usr/bin/env bash
# How long relvo takes from its launch to its main window mapped on screen, on a private Xvfb
# server: RUNS launches (16 by default), each polled with xwininfo until the window "Relvo" is
# viewable, then closed. Prints each time, then the median, the fastest and the slowest, in ms.
#   scripts/measure-startup.sh [RELVO] [RUNS]
# A measure for people, not a test: the times depend on the machine and on its load.
set -euo pipefail
relvo=${1:-build-release/src/gui/app/relvo}
runs=${2:-16}
[ -x "$relvo" ] || { echo "pas d'exécutable : $relvo (construisez-le d'abord)" >&2; exit 2; }
for tool in Xvfb xwininfo; do
    command -v "$tool" >/dev/null || { echo "$tool manque : scripts/install-deps.sh" >&2; exit 2; }
done

display=99
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1366x768x24 -nolisten tcp -noreset >/dev/null 2>&1 &
server=$!
home=$(mktemp -d)
trap 'kill "$server" 2>/dev/null; rm -rf "$home"' EXIT
export DISPLAY=":$display"
until xwininfo -root >/dev/null 2>&1; do sleep 0.05; done

now_ns() { date +%s%N; }
times=()
for ((run = 1; run <= runs; run++)); do
    start=$(now_ns)
    # A home of its own, so that the configuration file is the one of a first start.
    HOME="$home" XDG_CONFIG_HOME="$home/.config" "$relvo" >/dev/null 2>"$home/stderr" &
    program=$!
    until xwininfo -name Relvo 2>/dev/null | grep -q 'Map State: IsViewable'; do
        kill -0 "$program" 2>/dev/null || { echo "relvo s'est arrêté avant d'afficher sa fenêtre :" >&2; cat "$home/stderr" >&2; exit 1; }
    done
    elapsed=$(( ($(now_ns) - start) / 1000000 ))
    times+=("$elapsed")
    echo "lancement $run : $elapsed ms"
    kill "$program"
    wait "$program" 2>/dev/null || true
done

sorted=($(printf '%s\n' "${times[@]}" | sort -n))
count=${#sorted[@]}
if ((count % 2)); then
    median=${sorted[count / 2]}
else
    median=$(( (sorted[count / 2 - 1] + sorted[count / 2]) / 2 ))
fi
echo "médiane $median ms, de ${sorted[0]} à ${sorted[count - 1]} ms ($count lancements)"
