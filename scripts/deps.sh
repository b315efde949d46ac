#!/usr/bin/env bash
# Installs the Debian packages the game needs, only those that are missing.
# Sourced by scripts/test and scripts/play.
VARDELO_PACKAGES=(
  cmake g++ pkg-config libgtest-dev libgmock-dev libbenchmark-dev
  libicu-dev libpugixml-dev libcurl4-openssl-dev libssl-dev libsqlite3-dev libsodium-dev
  libcpp-httplib-dev libinih-dev libcli11-dev
  libmpv-dev libsdl2-mixer-dev libenet-dev
  libsdl2-dev libsdl2-image-dev libimgui-dev libstb-dev fonts-dejavu-core
  libsecret-1-dev gnome-keyring dbus-x11
  xvfb xauth libgl1-mesa-dri
)

vardelo_install_deps() {
  local missing=()
  local p
  for p in "${VARDELO_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing missing packages: ${missing[*]}"
  if [ "$(id -u)" -ne 0 ]; then
    echo "Not root: please run" >&2
    echo "  sudo apt-get update && sudo apt-get install -y ${missing[*]}" >&2
    return 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq && apt-get install -y -qq --no-install-recommends "${missing[@]}"
}
