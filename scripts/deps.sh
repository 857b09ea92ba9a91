#!/usr/bin/env bash
# Installs every Debian package the game and its tests need, only if something is missing.
# Scripts with needs of their own name them as arguments: bash scripts/deps.sh xvfb valgrind
set -euo pipefail
PKGS=(build-essential cmake pkg-config
      libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev
      libbox2d-dev nlohmann-json3-dev libboost1.81-dev libcli11-dev
      libgtest-dev libgmock-dev libbenchmark-dev fonts-dejavu-core fontconfig
      dpkg-dev desktop-file-utils appstream man-db groff-base librsvg2-bin libxml2-utils
      "$@")
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "installing: ${missing[*]}"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
