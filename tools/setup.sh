#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when any is missing.
# Works as root and through sudo.
set -euo pipefail
packages=(build-essential cmake ninja-build pkg-config qt6-base-dev libxlsxwriter-dev
          libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth poppler-utils
          fonts-liberation2 zlib1g-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
