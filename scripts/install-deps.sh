#!/usr/bin/env bash
# Installs the Debian packages the project needs, only those missing; with
# package names as arguments, those too (scripts/fuzz.sh asks for clang).
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-base-dev-tools libgl1-mesa-dev
  qt6-base-private-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core fonts-urw-base35 fontconfig
  adwaita-icon-theme hicolor-icon-theme
  xvfb xdotool xdg-utils x11-apps netpbm
  at-spi2-core python3-pyatspi dbus-x11
  g++-mingw-w64-x86-64 g++-mingw-w64-i686 wine64 fonts-wine googletest
  "$@"
)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
