#!/usr/bin/env bash
# Makes docs/main-window.png, the README's picture: the main window with the
# standings of the sample season, as the end-to-end test of the tables draws
# it on a virtual display. Run after ./test.sh has built the tests.
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
KORVALO_E2E_PNG="$out/shot.png" QT_QPA_PLATFORM=xcb KORVALO_BACKEND=qt \
  LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp" \
  xvfb-run -a -s "-screen 0 1024x768x24" build/test/tests/e2e_korvalo_tables >/dev/null || true
cp "$out/shot-main-window.png" docs/main-window.png
echo "wrote docs/main-window.png"
