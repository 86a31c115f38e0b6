#!/usr/bin/env bash
# Installs the build into a staging folder and checks each file; then builds the .deb, checks its
# content and asks apt (simulation only) whether it would install here.
set -euo pipefail
build=$1
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT

DESTDIR="$stage" cmake --install "$build" --prefix /usr >/dev/null
for file in usr/bin/relvo usr/bin/relvo-convert usr/share/applications/org.relvo.Relvo.desktop \
    usr/share/icons/hicolor/scalable/apps/relvo.svg usr/share/metainfo/org.relvo.Relvo.metainfo.xml \
    usr/share/man/man1/relvo-convert.1.gz usr/share/man/man1/relvo.1.gz usr/share/doc/relvo/copyright \
    usr/share/doc/relvo/changelog.gz; do
    [ -f "$stage/$file" ] || { echo "missing after install: $file"; exit 1; }
done
"$stage/usr/bin/relvo-convert" --version | grep -q '^relvo-convert 1.72$'

(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/packages/relvo_*.deb | head -n 1)
contents=$(dpkg-deb -c "$deb")
for file in ./usr/bin/relvo ./usr/bin/relvo-convert ./usr/share/applications/org.relvo.Relvo.desktop \
    ./usr/share/man/man1/relvo-convert.1.gz ./usr/share/man/man1/relvo.1.gz ./usr/share/doc/relvo/copyright \
    ./usr/share/doc/relvo/changelog.gz; do
    grep -qF "$file" <<<"$contents" || { echo "missing from the package: $file"; exit 1; }
done
dpkg-deb -f "$deb" Depends | grep -q 'libqt6widgets6'
apt-get install --simulate --no-install-recommends "$deb" >/dev/null
# Debian's own checks, when lintian is installed (scripts/install-deps.sh installs it): no error and
# no warning.
if command -v lintian >/dev/null 2>&1; then
    findings=$(lintian --fail-on none "$deb" | grep -E '^[EW]: ' || true)
    [ -z "$findings" ] || { echo "lintian:"; echo "$findings"; exit 1; }
fi
echo "install and package ok: $(basename "$deb")"
