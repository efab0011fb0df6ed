#!/usr/bin/env bash
# Installs the Debian packages and locales that building, running and testing need.
# Runs apt-get update only when something is missing. With --bench (bench.sh) it adds what only
# bench/compare.js needs.
set -euo pipefail

packages=(
    build-essential cmake ninja-build ccache pkg-config clang-format git
    qt6-base-dev qt6-base-private-dev qt6-svg-dev libqt6sql6-sqlite libqt6svgwidgets6
    qt6-image-formats-plugins
    # The stand-in of the web service that the cloud tests and the sync benchmark talk to (the
    # HTTP server package needs the WebSockets package to be found but does not pull it in)
    qt6-httpserver-dev qt6-websockets-dev
    libgl-dev zlib1g-dev libbenchmark-dev
    clang libclang-rt-dev llvm
    locales
    fonts-liberation2 fonts-crosextra-caladea fonts-urw-base35 fonts-dejavu-core
    xvfb xauth xdotool imagemagick
    # Consumers that the markup exports are checked with: pdflatex with amsmath (latex-base)
    # and mathtools (latex-recommended, the smallest package that holds it), and xmllint with
    # the MathML 3 DTD.
    texlive-latex-base texlive-latex-recommended libxml2-utils w3c-sgml-lib
)
# RDKit's Python drawing, which bench/compare.js times the structure drawings against; the tests
# do not need it.
if [ "${1:-}" = "--bench" ]; then packages+=(python3-rdkit); fi

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi

# The machine image may bring its own Node.js; take Debian's only when there is none.
if ! command -v node >/dev/null 2>&1; then missing+=(nodejs); fi
if ! command -v npm >/dev/null 2>&1; then missing+=(npm); fi

if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    "${sudo_cmd[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends \
        "${missing[@]}"
fi

# Tests pin an English and a German locale.
need_locales=0
for l in en_US.utf8 de_DE.utf8; do
    locale -a 2>/dev/null | grep -qx "$l" || need_locales=1
done
if [ "$need_locales" -eq 1 ]; then
    for l in "en_US.UTF-8 UTF-8" "de_DE.UTF-8 UTF-8"; do
        grep -qx "$l" /etc/locale.gen 2>/dev/null || echo "$l" | "${sudo_cmd[@]}" tee -a /etc/locale.gen >/dev/null
    done
    "${sudo_cmd[@]}" locale-gen >/dev/null
fi

# JavaScript checkers used by the tests (KaTeX parses every LaTeX export, mathjs works out the
# values of pasted formulas), and temml and mhchem's parser, which bench/compare.js times beside
# them. Installed again whenever the lock file is newer than what npm last
# installed, so a checker added later reaches machines that already had the folder.
top="$(cd "$(dirname "$0")/.." && pwd)"
js="$top/tests/js"
if [ -f "$js/package.json" ] && { [ ! -f "$js/node_modules/.package-lock.json" ] \
    || [ "$js/package-lock.json" -nt "$js/node_modules/.package-lock.json" ]; }; then
    (cd "$js" && npm install --no-audit --no-fund --silent)
fi
