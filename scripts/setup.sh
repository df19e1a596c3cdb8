#!/usr/bin/env bash
# Installs what building, running and testing Kelvara needs, from Debian 12 packages.
# Idempotent and quiet: packages already present are not installed again.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config ccache
  qt6-base-dev qt6-base-dev-tools qt6-tools-dev qt6-tools-dev-tools
  qt6-l10n-tools qt6-translations-l10n libgl1-mesa-dev
  bash-completion
  libsqlitecpp-dev libsqlite3-dev
  postgresql libpq-dev
  fonts-dejavu-core fontconfig
  zlib1g-dev libpng-dev
  libsodium-dev
  libcurl4-openssl-dev python3-aiosmtpd openssl
  libwmf-bin poppler-utils sqlite3 python3
  clang clang-format
  xvfb xauth x11-utils
  libcap2-bin
  dbus
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  echo "Installing: ${missing[*]}"
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
