#!/usr/bin/env bash
# Installs every Debian package that building, playing and testing Grubdelve needs.
# Idempotent: when everything is there it only checks and returns.
set -euo pipefail

packages=(
  build-essential g++ cmake ninja-build pkg-config git
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  libglm-dev libbullet-dev libpng-dev nlohmann-json3-dev
  libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev libepoxy-dev libx11-dev
  fonts-wqy-microhei
  xvfb xauth libgl1-mesa-dri xdotool
  clang libclang-rt-14-dev
  desktop-file-utils appstream dpkg-dev
  emscripten chromium python3-fonttools
)

# The web build compiles Debian's own sources of the libraries with Emscripten
# (scripts/web-deps.sh), so apt needs the source entries matching the binary ones.
debian_sources_missing() {
  ! grep -rqs '^deb-src\|^Types:.*deb-src' /etc/apt/sources.list /etc/apt/sources.list.d/
}

# The browser tests drive chromium from Node.js (puppeteer-core from the npm registry).
node_missing() {
  ! command -v node >/dev/null || ! command -v npm >/dev/null
}

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if node_missing; then
  missing+=(nodejs npm)
fi

if [ ${#missing[@]} -eq 0 ] && ! debian_sources_missing; then
  exit 0
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi
if debian_sources_missing; then
  codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
  echo "setup: adding Debian's source packages for $codename to apt"
  $sudo tee /etc/apt/sources.list.d/grubdelve-deb-src.sources >/dev/null <<SOURCES
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: $codename $codename-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb-src
URIs: http://deb.debian.org/debian-security
Suites: $codename-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
fi

export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
