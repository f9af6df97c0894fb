#!/usr/bin/env bash
# Installs the Debian packages that the build, the tests and the program need,
# when any is missing. Does nothing when everything is there.
set -euo pipefail

# git lists the sources for the format check; the IPA faces stand in for
# the Japanese system fonts; Qt's print support prints, and poppler-utils
# (pdftoppm, pdfinfo, pdftotext) lets the tests look at printed PDF files;
# xvfb (with xauth for xvfb-run) and xdotool run the end-to-end tests;
# xdg-utils opens the help pages in the user's browser; libxcb1-dev lets
# the platform layer speak to the X server under Qt's own connection.
packages=(
  g++ cmake ninja-build clang-format git
  libgtest-dev
  qt6-base-dev qt6-qpa-plugins libqt6printsupport6 libxcb1-dev poppler-utils
  fonts-ipafont-mincho fonts-ipafont-gothic
  xvfb xauth xdotool
  xdg-utils
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "setup: installing ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  sudo=()
elif command -v sudo >/dev/null; then
  sudo=(sudo)
else
  echo "setup: need root or sudo to install: ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
