#!/usr/bin/env bash
# Installs the build into a staging folder and checks each file; then builds the .deb, checks its
# content, asks apt (simulation only) whether it would install here, and installs it for real with
# dpkg into a root of its own: the programs start from there, and removing the package leaves
# nothing behind.
set -euo pipefail
build=$1
stage=$(mktemp -d)
root=$(mktemp -d)
trap 'rm -rf "$stage" "$root"' EXIT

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
# A real install, in a root of its own so that the system is not touched; the dependencies are this
# system's (apt said above that they can be met), not the private root's.
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates" "$root/var/lib/dpkg/triggers"
touch "$root/var/lib/dpkg/status" "$root/var/lib/dpkg/available"
in_root=(dpkg --root="$root" --force-not-root --log=/dev/null)
"${in_root[@]}" --force-depends -i "$deb" >/dev/null 2>"$stage/dpkg-install"
"${in_root[@]}" -s relvo | grep -q '^Status: install ok installed$' ||
    { echo "dpkg did not install the package:"; cat "$stage/dpkg-install"; exit 1; }
"$root/usr/bin/relvo-convert" --version | grep -q '^relvo-convert 1.72$'
# The window starts (it would end at once, with another status, if a library or the platform plugin
# were missing) and ends on SIGTERM with 128 + 15.
status=0
HOME="$stage" QT_QPA_PLATFORM=offscreen timeout --preserve-status -s TERM 3 "$root/usr/bin/relvo" \
    >/dev/null 2>"$stage/relvo-stderr" || status=$?
[ "$status" -eq 143 ] || { echo "relvo installed by dpkg: status $status"; cat "$stage/relvo-stderr"; exit 1; }
"${in_root[@]}" --purge relvo >/dev/null
left=$(find "$root" -mindepth 1 -not -path "$root/var" -not -path "$root/var/lib" -not -path "$root/var/lib/dpkg" \
    -not -path "$root/var/lib/dpkg/*")
[ -z "$left" ] || { echo "left after removing the package:"; echo "$left"; exit 1; }
echo "install and package ok: $(basename "$deb"), installed, started and removed by dpkg"
