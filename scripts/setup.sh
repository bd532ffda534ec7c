#!/usr/bin/env bash
# Installs what Telvora needs to build and test (Debian, as root or with
# sudo), then configures and builds it.
#   Usage: scripts/setup.sh [--package NAME]... [PRESET [TARGET...]]
# Without targets everything is built, the tests too; naming targets builds
# only those (and what they need), as the demo does to start quickly.
# --package adds a Debian package to those installed when missing.
set -euo pipefail
cd "$(dirname "$0")/.."

# dpkg-dev, man-db, systemd and lintian for the package test: dpkg-shlibdeps
# for the package's dependencies, man -l for the manual page, systemd-analyze
# verify for the unit (it needs no running systemd), lintian for the package.
# iaxmodem: the soft modem one end-to-end test pages through (skipped without it).
# libmosquitto-dev and nlohmann-json3-dev for the MQTT client; mosquitto and
# mosquitto-clients for its tests, which start a broker of their own.
packages=(g++ cmake make pkg-config libncurses-dev libgtest-dev libgmock-dev tmux dpkg-dev man-db groff-base systemd
  lintian iaxmodem libmosquitto-dev nlohmann-json3-dev mosquitto mosquitto-clients)
while [ "${1:-}" = --package ] && [ $# -ge 2 ]; do
  packages+=("$2")
  shift 2
done
missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -q
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -q "${missing[@]}"
fi

preset=${1:-default}
shift $(($# ? 1 : 0))
targets=()
(($#)) && targets=(--target "$@")
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j"$(nproc)" "${targets[@]}"
