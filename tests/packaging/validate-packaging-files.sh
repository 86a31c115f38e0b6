#!/usr/bin/env bash
set -euo pipefail
folder=$1
desktop-file-validate "$folder/org.relvo.Relvo.desktop"
appstreamcli validate --no-net "$folder/org.relvo.Relvo.metainfo.xml"
# The manual page must format without warnings.
if command -v groff >/dev/null; then
    warnings=$(groff -man -ww -z -K utf8 "$folder/relvo-convert.1" 2>&1)
    [ -z "$warnings" ] || { echo "$warnings"; exit 1; }
fi
echo "packaging files valid"
