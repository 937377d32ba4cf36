#!/usr/bin/env bash
# Installs the Debian packages the build, the demo and the tests need,
# only when something is missing. Safe to run again.
set -euo pipefail
PKGS=(build-essential cmake pkg-config qt6-base-dev qt6-translations-l10n libgl-dev
      libpq-dev postgresql-15 libxlsxwriter-dev zlib1g-dev fonts-liberation2 poppler-utils
      xvfb xauth locales)
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
