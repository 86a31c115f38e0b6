#!/usr/bin/env bash
# relvo without a reachable display: a French message and an error status, never a crash.
set -u
program=$1
for display in "" ":7345"; do
    output=$(env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY="$display" "$program" 2>&1)
    status=$?
    if [ "$status" -ne 1 ]; then
        echo "DISPLAY='$display': exit status $status, expected 1"; echo "$output"; exit 1
    fi
    grep -q "Relvo : .*affichage graphique" <<<"$output" || { echo "no French message:"; echo "$output"; exit 1; }
done
echo "no display: reported in French, status 1"
