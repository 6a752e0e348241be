#!/usr/bin/env bash
# Installs every Debian package that building, playing and testing Grubdelve needs.
# Idempotent: when everything is there it only checks and returns.
set -euo pipefail

packages=(
  build-essential g++ cmake pkg-config git
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  libglm-dev libbullet-dev libpng-dev nlohmann-json3-dev
  libsdl2-dev libsdl2-mixer-dev libsdl2-ttf-dev libepoxy-dev libx11-dev
  fonts-wqy-microhei
  xvfb xauth libgl1-mesa-dri xdotool
  clang libclang-rt-14-dev
  desktop-file-utils appstream dpkg-dev
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "setup: installing ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
