#!/usr/bin/env bash
# Installs the Debian packages the build, the demo and the tests need,
# only when something is missing. Safe to run again.
set -euo pipefail
PKGS=(build-essential cmake pkg-config qt6-base-dev qt6-translations-l10n libgl-dev
      libpq-dev postgresql-15 libxlsxwriter-dev zlib1g-dev fonts-liberation2 poppler-utils
      xvfb xauth locales ccache desktop-file-utils file)
missing=()
for p in "${PKGS[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [ "$status" = "install ok installed" ] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null 2>&1; then
    echo "Installing packages needs root and sudo is not installed. As root, run:" >&2
    echo "    apt-get update && apt-get install -y --no-install-recommends ${missing[*]}" >&2
    exit 1
  fi
  SUDO="sudo"
fi
# sudo drops the environment, so the front end is passed on the command line.
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get update -qq
$SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
