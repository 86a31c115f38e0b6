#!/usr/bin/env bash
# Installs the Debian packages that building, testing and running Relvo need.
# Checks first with dpkg, so a machine that already has everything never touches the network.
set -euo pipefail

packages=(
    cmake ninja-build g++ pkg-config ccache
    qt6-base-dev qt6-qpa-plugins qt6-translations-l10n libgl-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    libtomlplusplus-dev
    fonts-liberation fontconfig
    xvfb xauth xfonts-base qt6-gtk-platformtheme
    poppler-utils
    ofx python3-ofxparse libfinance-qif-perl
    skrooge gnucash guile-3.0
    clang libclang-rt-14-dev clang-format
    hyperfine time
    appstream desktop-file-utils dpkg-dev file lintian
    locales
)

missing=()
for package in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true)
    [ "$status" = "installed" ] || missing+=("$package")
done

# The command-line tests check the system's reasons in French (UTF-8) under the French locale.
french_locale_missing() {
    ! locale -a 2>/dev/null | grep -qix 'fr_FR\.utf-\?8'
}

if [ ${#missing[@]} -eq 0 ] && ! french_locale_missing; then
    exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
    as_root=()
elif command -v sudo >/dev/null 2>&1; then
    as_root=(sudo)
else
    echo "Il faut être root (ou disposer de sudo) pour installer : ${missing[*]} fr_FR.UTF-8" >&2
    exit 1
fi

if [ ${#missing[@]} -gt 0 ]; then
    echo "Installation des paquets manquants : ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    "${as_root[@]}" apt-get update -q
    "${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

if french_locale_missing; then
    echo "Création de la locale fr_FR.UTF-8"
    "${as_root[@]}" localedef -i fr_FR -f UTF-8 fr_FR.UTF-8
fi
