#!/usr/bin/env bash
# Installs every Debian package that building, running and testing the plug-in needs.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  liblua5.3-dev lua5.3
  libwxgtk3.2-dev
  libboost-dev libboost-thread-dev libboost-system-dev libboost-date-time-dev
  libssl-dev openssl
  libxlsxwriter-dev
  libexpat1-dev
  locales
  libspdlog-dev libfmt-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth x11-apps imagemagick
  openbox libx11-dev
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $sudo_cmd apt-get update -qq
  $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The list tests read numbers under US English (comma thousands separators, point decimal
# mark), whatever the machine's own language: that locale must exist.
if ! locale -a 2>/dev/null | grep -qix 'en_US\.utf-\?8'; then
  sudo_cmd=""
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  $sudo_cmd sed -i 's/^# *\(en_US\.UTF-8 UTF-8\)/\1/' /etc/locale.gen
  grep -qx 'en_US.UTF-8 UTF-8' /etc/locale.gen || echo 'en_US.UTF-8 UTF-8' | $sudo_cmd tee -a /etc/locale.gen >/dev/null
  $sudo_cmd locale-gen
fi
