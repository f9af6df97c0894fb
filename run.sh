#!/usr/bin/env bash
# Sets up, builds in release mode and starts the program.
set -euo pipefail
cd "$(dirname "$0")"
tools/setup.sh
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DKORVALO_TESTS=OFF >/dev/null
cmake --build build/release -j "$(nproc)"
exec build/release/korvalo "$@"
