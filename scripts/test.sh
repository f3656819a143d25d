#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the Windows program is
# built first, so that the native test run includes its GUI tests under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

scripts/install-packages.sh all

cmake --preset windows
cmake --build --preset windows -j "$jobs"

cmake --preset native
cmake --build --preset native -j "$jobs"
ctest --preset native -j "$jobs"

# The engine and the command line again under AddressSanitizer and UndefinedBehaviorSanitizer
# (the GUI tests need the Windows build and are not repeated).
cmake --preset sanitize
cmake --build --preset sanitize -j "$jobs"
ctest --preset sanitize -j "$jobs"

# The same tests under ThreadSanitizer: pictures run side by side in one process.
cmake --preset tsan
cmake --build --preset tsan -j "$jobs"
ctest --preset tsan -j "$jobs"

# Each fuzz target for a short while, so that they keep building and running.
for target in $(scripts/fuzz.sh --list); do scripts/fuzz.sh "$target" 20; done
